// A library that answers the loader as a broken or hostile one might: success with no class
// object, a factory that answers success with no object, and a failure that leaves a stray
// pointer behind. Any class it is not asked about by name gets the first answer.

#include "platform/com/com.h"

namespace {

using namespace platform::com;

constexpr Guid kNoObject = MakeGuid("{7D1C2B3A-0000-4000-8000-00000000AB02}");
constexpr Guid kStrayPointer = MakeGuid("{7D1C2B3A-0000-4000-8000-00000000AB03}");

class EmptyFactory final : public ComObject<IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown*, const Guid&, void** out) override
    {
        *out = nullptr;
        return S_OK;
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

} // namespace

extern "C" __attribute__((visibility("default"))) HRESULT
DllGetClassObject(const Guid* clsid, const Guid* iid, void** out)
{
    if (*clsid == kNoObject)
        return MakeObject<EmptyFactory>()->QueryInterface(*iid, out);
    if (*clsid == kStrayPointer) {
        *out = reinterpret_cast<void*>(0x10);
        return E_FAIL;
    }
    *out = nullptr;
    return S_OK;
}
