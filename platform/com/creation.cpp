/*
 * Finds and creates objects that registered libraries serve. CreateObject turns a programmatic
 * identifier into a class identifier through the registry, then CreateInstance asks GetClassObject
 * for the class factory and has it make the object. GetClassObject looks up the class's library
 * path, loads the library through LoadLibrary's shared cache and calls its DllGetClassObject. Each
 * step reports a result code and, through Tell, a sentence; RaiseCannotCreate turns a failure into
 * run-time error 429.
 */
#include "creation.h"

#include <dlfcn.h>
#include <exception>
#include <map>
#include <mutex>

#include "platform/com/server.h"
#include "platform/errors/run_time_error.h"
#include "platform/registry/registry.h"

namespace platform::com {

namespace {

// A null `error` means the caller wants no text, so the sentence is dropped.
void Tell(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

// Loaded libraries by path; never closed, since objects and factories may still point into
// them long after the last creation.
void* LoadLibrary(const std::string& path, std::string* error)
{
    // The mutex guards the shared map, so concurrent creations of classes from one library find a
    // single cached handle.
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;
    std::lock_guard lock(mutex);
    auto it = loaded.find(path);
    if (it != loaded.end())
        return it->second;
    // RTLD_NOW resolves every symbol at load, so a library with unresolved symbols fails here and
    // not in mid-call; RTLD_LOCAL keeps one library's symbols from binding another's.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        Tell(error,
             "its library " + path + " could not be loaded (" + (why ? why : "unknown") + ")");
        return nullptr;
    }
    loaded.emplace(path, handle);
    return handle;
}

// What a library handed out: a success must come with an object, and whatever a failure left
// in `out` is not one, so nothing may call it (a release of it included).
HRESULT Checked(HRESULT hr, void** out, std::string* error, const std::string& none)
{
    // Clearing `*out` keeps a caller's ComPtr from releasing whatever the failed call left there.
    if (Failed(hr)) {
        *out = nullptr;
        return hr;
    }
    // A success with no object becomes CO_E_ERRORINDLL, with `none` as the explanation.
    if (!*out) {
        Tell(error, none);
        return CO_E_ERRORINDLL;
    }
    return hr;
}

[[noreturn]] void RaiseCannotCreate(std::string_view name, HRESULT hr, const std::string& why)
{
    std::string text = "ActiveX component can't create object: class " + std::string(name);
    // The unregistered case ignores `why`; a library failure with no sentence falls back to the
    // result code's text.
    if (hr == REGDB_E_CLASSNOTREG || hr == CO_E_CLASSSTRING)
        text += " is not registered; register its library with regsvr";
    else if (hr == CO_E_DLLNOTFOUND || hr == CO_E_ERRORINDLL)
        text += ": " + why + "; register the library again with regsvr";
    else
        text += ": " + (why.empty() ? "its library refused it " + HResultText(hr) : why);
    throw RunTimeError(429, text);
}

template <class T> ComPtr<T> Create(const Guid& clsid, std::string_view name)
{
    ComPtr<T> object;
    std::string why;
    // On failure `object` stays null and the reason is in `why`.
    HRESULT hr = CreateInstance(clsid, T::iid, object.put_void(), &why);
    if (Failed(hr))
        RaiseCannotCreate(name, hr, why);
    return object;
}

} // namespace

HRESULT ClsidFromProgId(std::string_view progId, Guid* clsid, std::string* error)
{
    if (!clsid)
        return E_POINTER;
    *clsid = Guid{};
    try {
        auto text = registry::Registry::Load().ClassOfProgId(progId);
        // A missing entry and an unparsable one both give CO_E_CLASSSTRING.
        auto parsed = text ? Guid::Parse(*text) : std::nullopt;
        if (!parsed) {
            Tell(error, "no class is registered as " + std::string(progId));
            return CO_E_CLASSSTRING;
        }
        *clsid = *parsed;
        return S_OK;
    } catch (const std::exception& e) {
        Tell(error, e.what());
        return E_FAIL;
    }
}

HRESULT GetClassObject(const Guid& clsid, const Guid& iid, void** out, std::string* error)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    std::string library;
    try {
        // The registry is read on every call, so a registration made while the process runs takes
        // effect at the next creation.
        const registry::Registry reg = registry::Registry::Load();
        const registry::ClassEntry* entry = reg.FindClass(clsid.ToString());
        if (!entry || entry->library.empty()) {
            Tell(error, "class " + clsid.ToString() + " is not registered");
            return REGDB_E_CLASSNOTREG;
        }
        library = entry->library;
        // `library` is non-empty here, as the check above returns otherwise, so front() is valid.
        if (library.front() != '/') {
            // A relative path would be looked up along the loader's search path, which
            // could find another library than the one registered.
            Tell(error, "its library path " + library + " is not absolute");
            return CO_E_DLLNOTFOUND;
        }
    } catch (const std::exception& e) {
        Tell(error, e.what());
        return E_FAIL;
    }
    void* handle = LoadLibrary(library, error);
    if (!handle)
        return CO_E_DLLNOTFOUND;
    auto getClassObject =
        reinterpret_cast<DllGetClassObjectFunction>(::dlsym(handle, "DllGetClassObject"));
    if (!getClassObject) {
        Tell(error, "its library " + library + " has no DllGetClassObject");
        return CO_E_ERRORINDLL;
    }
    return Checked(getClassObject(&clsid, &iid, out), out, error,
                   "its library " + library + " answered DllGetClassObject with no class object");
}

HRESULT CreateInstance(const Guid& clsid, const Guid& iid, void** out, std::string* error)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    ComPtr<IClassFactory> factory;
    // The factory reference is released when `factory` goes out of scope; the created object holds
    // its own references.
    HRESULT hr = GetClassObject(clsid, IClassFactory::iid, factory.put_void(), error);
    if (Failed(hr))
        return hr;
    return Checked(factory->CreateInstance(nullptr, iid, out), out, error,
                   "its class factory answered CreateInstance with no object");
}

ComPtr<IDispatch> CreateObject(std::string_view classOrProgId)
{
    // A braced class identifier is tried first; any other text is taken for a programmatic
    // identifier.
    std::optional<Guid> clsid = Guid::Parse(classOrProgId);
    if (!clsid) {
        Guid found;
        std::string why;
        HRESULT hr = ClsidFromProgId(classOrProgId, &found, &why);
        if (Failed(hr))
            RaiseCannotCreate(classOrProgId, hr, why);
        clsid = found;
    }
    return Create<IDispatch>(*clsid, classOrProgId);
}

ComPtr<IUnknown> CreateObjectByClass(const Guid& clsid)
{
    // The braced form of the class identifier is what the error message names.
    return Create<IUnknown>(clsid, clsid.ToString());
}

} // namespace platform::com
