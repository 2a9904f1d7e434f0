#pragma once

#include <string_view>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/variant.h"

namespace platform::com {

// Late-bound calls as a script makes them: failures are raised as RunTimeError, with the
// original's numbers. No object: 91. No such member or no such access: 438. A type that does
// not convert: 13. Overflow: 6. Wrong number of arguments: 450. A run-time error inside the
// member: that error. Any other failure: 440 (automation error) with the result code.

DispId GetDispId(IDispatch* object, std::string_view name);

Variant GetProperty(IDispatch* object, DispId id);
Variant GetProperty(IDispatch* object, std::string_view name);

void PutProperty(IDispatch* object, DispId id, const Variant& value);
void PutProperty(IDispatch* object, std::string_view name, const Variant& value);

// One property of one object put over and over, as a progress display's Value is once per row
// of a compile: the object and its member are resolved once and the argument list is kept,
// so a put costs the call itself. It raises what PutProperty raises; a put made while another
// is still running (from a handler the member yielded to) takes PutProperty's own road.
class PropertyPut {
public:
    PropertyPut(IDispatch* object, DispId id);
    void operator()(const Variant& value);

private:
    ComPtr<IDispatch> m_object;
    DispId m_id;
    std::vector<Variant> m_args;
    bool m_busy = false;
};

// The arguments come back as the method left them (by reference).
Variant CallMethod(IDispatch* object, DispId id, std::vector<Variant>& args);
Variant CallMethod(IDispatch* object, DispId id, std::vector<Variant>&& args = {});
Variant CallMethod(IDispatch* object, std::string_view name, std::vector<Variant>&& args = {});

// Raises the run-time error a failed dispatch call stands for; does nothing on success.
void RaiseForDispatch(HRESULT hr, const ExcepInfo& excep);

} // namespace platform::com
