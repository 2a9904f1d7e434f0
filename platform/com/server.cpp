/*
 * Writes and removes a library's registry entries inside Guarded. Guarded loads the per-user
 * registry, runs the change and saves it. Any exception becomes SELFREG_E_CLASS, and the reason is
 * kept per thread for LastRegistrationError.
 */
#include "server.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <exception>

#include "platform/registry/registry.h"

namespace platform::com {

namespace {

thread_local std::string t_lastError;

using registry::Registry;

template <class Body> HRESULT Guarded(const std::string& libraryPath, Body body)
{
    // Cleared first, so the text stays empty after a successful call.
    t_lastError.clear();
    try {
        // ModuleFileOf gives an empty path when it fails, so only an absolute path is accepted for
        // writing into entries.
        if (libraryPath.empty() || libraryPath.front() != '/') {
            t_lastError = "the library cannot tell its own path";
            return SELFREG_E_CLASS;
        }
        Registry reg = Registry::Load();
        body(reg);
        // Reached only when the body returns, so changes made by a body that throws are not saved
        // by this call.
        reg.Save();
        return S_OK;
    } catch (const std::exception& e) {
        t_lastError = e.what();
    } catch (...) {
        t_lastError = "unexpected failure";
    }
    return SELFREG_E_CLASS;
}

} // namespace

HRESULT RegisterServer(const ServerDescription& server, const std::string& libraryPath)
{
    return Guarded(libraryPath, [&](Registry& reg) {
        const std::string libid = server.typeLib.libid.ToString();
        for (const ServerClass& c : server.classes) {
            const std::string clsid = c.clsid.ToString();
            // A null progId, display name or toolbox picture is written as empty text.
            const std::string progId = c.progId ? c.progId : "";
            reg.SetClass({clsid, libraryPath, c.displayName ? c.displayName : "", progId, libid,
                          c.toolboxPicture ? c.toolboxPicture : ""});
            if (!progId.empty())
                reg.SetProgId({progId, clsid});
        }
        reg.SetTypeLib({libid, server.typeLib.name, server.typeLib.major, server.typeLib.minor,
                        server.typeLib.locale, libraryPath});
    });
}

HRESULT UnregisterServer(const ServerDescription& server, const std::string& libraryPath)
{
    return Guarded(libraryPath, [&](Registry& reg) {
        for (const ServerClass& c : server.classes) {
            const std::string clsid = c.clsid.ToString();
            const registry::ClassEntry* entry = reg.FindClass(clsid);
            // A class whose entry names another library file stays registered, and so does its
            // programmatic identifier.
            if (!entry || entry->library != libraryPath)
                continue;
            reg.RemoveClass(clsid);
            if (c.progId && *c.progId) {
                auto target = reg.ClassOfProgId(c.progId);
                // The identifier is removed only while it still maps to this class; an unparsable
                // target gives nullopt, which compares unequal.
                if (target && Guid::Parse(*target) == c.clsid)
                    reg.RemoveProgId(c.progId);
            }
        }
        const std::string libid = server.typeLib.libid.ToString();
        const registry::TypeLibEntry* lib = reg.FindTypeLib(libid);
        if (lib && lib->library == libraryPath)
            reg.RemoveTypeLib(libid);
    });
}

std::string LastRegistrationError()
{
    return t_lastError;
}

std::string ModuleFileOf(const void* address)
{
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname || !*info.dli_fname)
        return "";
    char resolved[PATH_MAX];
    // realpath makes the name that dladdr reports absolute and resolves links; any failure gives
    // an empty path.
    if (!::realpath(info.dli_fname, resolved))
        return "";
    return resolved;
}

} // namespace platform::com
