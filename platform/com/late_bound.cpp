/*
 * Turns late-bound gets, puts and method calls into Invoke calls on an IDispatch. Every call goes
 * through Require and then Call, and each failure becomes a RunTimeError through RaiseForDispatch.
 * The by-name overloads first resolve a DispId with GetDispId and then take the same path.
 */
#include "late_bound.h"

#include "platform/errors/run_time_error.h"

namespace platform::com {

namespace {

// Raises error 91 for a null object, so no Invoke is ever made on it.
IDispatch* Require(IDispatch* object)
{
    if (!object)
        Raise(91);
    return object;
}

Variant Call(IDispatch* object, DispId id, std::uint16_t flags, std::vector<Variant>& args)
{
    Variant result;
    ExcepInfo excep;
    HRESULT hr = Require(object)->Invoke(id, flags, args, &result, &excep);
    RaiseForDispatch(hr, excep);
    return result;
}

// Object and picture values are assigned by reference, like a Set statement; every other value is
// assigned by value.
std::uint16_t PutFlags(const Variant& value)
{
    return value.Type() == VarType::Object || value.Type() == VarType::Picture
               ? DISPATCH_PROPERTYPUTREF
               : DISPATCH_PROPERTYPUT;
}

} // namespace

void RaiseForDispatch(HRESULT hr, const ExcepInfo& excep)
{
    if (Succeeded(hr))
        return;
    // A member's own error number, when it is filled in, wins over the mapping of the result code
    // below.
    if (excep.number != 0)
        throw RunTimeError(excep.number, excep.description);
    if (hr == DISP_E_UNKNOWNNAME || hr == DISP_E_MEMBERNOTFOUND)
        Raise(438);
    if (hr == DISP_E_TYPEMISMATCH)
        Raise(13);
    if (hr == DISP_E_OVERFLOW)
        Raise(6);
    if (hr == E_OUTOFMEMORY)
        Raise(7);
    if (hr == DISP_E_BADPARAMCOUNT)
        throw RunTimeError(450, "Wrong number of arguments or invalid property assignment");
    throw RunTimeError(440, "Automation error " + HResultText(hr));
}

DispId GetDispId(IDispatch* object, std::string_view name)
{
    DispId id = DISPID_UNKNOWN;
    // An empty exception record, so only the result code is mapped.
    RaiseForDispatch(Require(object)->GetIDsOfNames(name, &id), ExcepInfo{});
    return id;
}

Variant GetProperty(IDispatch* object, DispId id)
{
    std::vector<Variant> args;
    // Both flags are passed, so a parameterless method can also be read like a property.
    return Call(object, id, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args);
}

Variant GetProperty(IDispatch* object, std::string_view name)
{
    return GetProperty(object, GetDispId(object, name));
}

void PutProperty(IDispatch* object, DispId id, const Variant& value)
{
    std::vector<Variant> args{value};
    Call(object, id, PutFlags(value), args);
}

PropertyPut::PropertyPut(IDispatch* object, DispId id)
    : m_object(object)
    , m_id(id)
{
}

void PropertyPut::operator()(const Variant& value)
{
    // A reentrant put builds a fresh argument list, leaving m_args untouched while the outer
    // Invoke may still hold it by reference.
    if (m_busy) {
        PutProperty(m_object.get(), m_id, value);
        return;
    }
    // Clears m_busy when the call returns or throws, so a failed put does not send later puts down
    // the reentrant road.
    struct Busy {
        bool& flag;
        explicit Busy(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~Busy() { flag = false; }
    } busy(m_busy);
    // A member takes its arguments by reference and may have changed or dropped this one.
    if (m_args.size() == 1)
        m_args.front() = value;
    else
        m_args.assign(1, value);
    Call(m_object.get(), m_id, PutFlags(value), m_args);
}

void PutProperty(IDispatch* object, std::string_view name, const Variant& value)
{
    PutProperty(object, GetDispId(object, name), value);
}

Variant CallMethod(IDispatch* object, DispId id, std::vector<Variant>& args)
{
    return Call(object, id, DISPATCH_METHOD, args);
}

Variant CallMethod(IDispatch* object, DispId id, std::vector<Variant>&& args)
{
    // The rvalue binds as an lvalue here, so Call can pass it by reference; whatever the method
    // changes is dropped with it.
    return Call(object, id, DISPATCH_METHOD, args);
}

Variant CallMethod(IDispatch* object, std::string_view name, std::vector<Variant>&& args)
{
    return Call(object, GetDispId(object, name), DISPATCH_METHOD, args);
}

} // namespace platform::com
