/*
 * A gtest fixture that loads the built library with dlopen as a host would, resolves its four
 * server exports into function pointers, and gives each test its own temporary registry. SetUp
 * starts the test application, turns the library path into an absolute path, opens the library and
 * looks up the exports. TearDown closes the handle. Tests compare registry entries against path,
 * so it must be the resolved form.
 */
#pragma once

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

#include <gtest/gtest.h>

#include "platform/com/server.h"
#include "tests/platform/com/temp_registry.h"
#include "tests/platform/forms/app.h"

// The built libKolvetra.so loaded with dlopen, as a host loads it, with its four exports and a
// temporary registry of its own.
class LoadedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        formstest::App();
        char resolved[PATH_MAX];
        // realpath gives the canonical absolute path that registration is expected to write.
        ASSERT_NE(::realpath(QV_KOLVETRA, resolved), nullptr);
        path = resolved;
        // RTLD_NOW makes any unresolved symbol fail at load time, and RTLD_LOCAL keeps the
        // library's symbols out of the global namespace.
        handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << ::dlerror();
        registerServer = Export<platform::com::DllRegisterServerFunction>("DllRegisterServer");
        unregisterServer =
            Export<platform::com::DllUnregisterServerFunction>("DllUnregisterServer");
        getClassObject = Export<platform::com::DllGetClassObjectFunction>("DllGetClassObject");
        canUnloadNow = Export<platform::com::DllCanUnloadNowFunction>("DllCanUnloadNow");
    }
    void TearDown() override
    {
        // The handle stays null if dlopen failed, and then nothing is closed.
        if (handle)
            ::dlclose(handle);
    }
    // Uses EXPECT rather than ASSERT because gtest allows ASSERT only in functions that return
    // void. A missing export is recorded as a failure and comes back as null.
    template <class F> F Export(const char* name)
    {
        auto f = reinterpret_cast<F>(::dlsym(handle, name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }

    // Declared first, so the temporary registry exists before SetUp runs and lasts until after
    // TearDown.
    TempRegistry temp;
    std::string path;
    void* handle = nullptr;
    platform::com::DllRegisterServerFunction registerServer = nullptr;
    platform::com::DllUnregisterServerFunction unregisterServer = nullptr;
    platform::com::DllGetClassObjectFunction getClassObject = nullptr;
    platform::com::DllCanUnloadNowFunction canUnloadNow = nullptr;
};
