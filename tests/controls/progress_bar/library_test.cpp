// The built libKolvetra.so, loaded as a host loads it: its exports, its registration and
// its identity.

#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "controls/progress_bar/identity.h"
#include "loaded_library.h"
#include "platform/com/com.h"
#include "platform/registry/registry.h"

namespace {

using namespace platform::com;
using platform::registry::ClassEntry;
using platform::registry::Registry;
using platform::registry::TypeLibEntry;

const std::string kBarClsid = kolvetra::kCLSID_ProgressBar.ToString();
const std::string kLibId = kolvetra::kLIBID_Kolvetra.ToString();

using Library = LoadedLibrary;

// Runs the command through the shell and collects its standard output in chunks of up to 511
// characters. A failed popen returns an empty string, and the exit status from pclose is ignored,
// so a failing command shows up only as empty or short output.
std::string Output(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    ::pclose(pipe);
    return out;
}

TEST_F(Library, ExportsOnlyTheFourServerFunctions)
{
    // Lists only the symbols that the library defines in its dynamic table. The path is wrapped in
    // single quotes so the shell passes it as one argument.
    const std::string listing = Output("nm -D --defined-only '" + path + "'");
    ASSERT_FALSE(listing.empty());
    std::set<std::string> names;
    // Splits the listing into lines and keeps the text after each line's last space as the symbol
    // name, e.g. "0000000000012340 T DllGetClassObject" gives "DllGetClassObject". A last line
    // with no newline is still read through the npos branch, and a line with no space is skipped.
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        const std::string line = listing.substr(start, end - start);
        const std::size_t lastSpace = line.rfind(' ');
        if (lastSpace != std::string::npos)
            names.insert(line.substr(lastSpace + 1));
        start = end + 1;
    }
    // A set comparison ignores order and duplicates, but any extra or missing export fails. The
    // raw listing is printed to show what was found.
    EXPECT_EQ(names, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject",
                                            "DllRegisterServer", "DllUnregisterServer"}))
        << listing;
}

TEST_F(Library, RegistersItsTwoPublishedClassesAndRemovesThemAgain)
{
    // Seeds the temporary registry with an unrelated class and its ProgId before registering, so
    // the check at the end can show that unregistering leaves other entries alone.
    Registry neighbours;
    neighbours.SetClass({"{11111111-2222-3333-4444-555555555555}", "/opt/other/libOther.so", "Dial",
                         "Other.Dial", "", ""});
    neighbours.SetProgId({"Other.Dial", "{11111111-2222-3333-4444-555555555555}"});
    neighbours.Save();

    ASSERT_EQ(registerServer(), S_OK) << LastRegistrationError();
    const Registry reg = Registry::Load();
    ASSERT_NE(reg.FindClass(kBarClsid), nullptr);
    EXPECT_EQ(*reg.FindClass(kBarClsid),
              (ClassEntry{kBarClsid, path, "ProgressBar", "Kolvetra.ProgressBar", kLibId,
                          "resource:30000"}));
    EXPECT_EQ(reg.ClassOfProgId("Kolvetra.ProgressBar"), kBarClsid);
    ASSERT_NE(reg.FindTypeLib(kLibId), nullptr);
    EXPECT_EQ(*reg.FindTypeLib(kLibId), (TypeLibEntry{kLibId, "Kolvetra", 12, 0, 0x409, path}));

    // Only ProgressBar and its page are published: the private controls have no entries.
    std::set<std::string> ours;
    // Collects every class whose library field is this library's path, so a private control
    // registered by mistake would appear here.
    for (const ClassEntry& c : reg.Classes()) {
        if (c.library == path)
            ours.insert(c.clsid);
    }
    EXPECT_EQ(ours, (std::set<std::string>{kBarClsid, kolvetra::kCLSID_PgbAllgemein.ToString()}));
    for (const char* hidden : {"Kolvetra.ProgressWheel", "Kolvetra.ProgressSlider",
                               "Kolvetra.ProgressCounter", "Kolvetra.PgbAllgemein"})
        EXPECT_FALSE(reg.ClassOfProgId(hidden)) << hidden;

    ASSERT_EQ(unregisterServer(), S_OK) << LastRegistrationError();
    // Equality with the seeded registry requires unregistration to remove every entry the library
    // added and to touch nothing else.
    EXPECT_EQ(Registry::Load(), neighbours);
}

TEST_F(Library, CreatesTheBarByProgrammaticIdentifier)
{
    ASSERT_EQ(registerServer(), S_OK);
    Guid clsid;
    ASSERT_EQ(ClsidFromProgId("Kolvetra.ProgressBar", &clsid), S_OK);
    EXPECT_EQ(clsid, MakeGuid("{2C124F7E-DBA8-11D8-BA1B-000000000000}"));

    ComPtr<IDispatch> bar = CreateObject("Kolvetra.ProgressBar");
    ASSERT_TRUE(bar);
    // Writes by numeric dispatch identifier and reads by name, so the checks pass only if each
    // number and name reach the same property. The lowercase "value" also expects name lookup to
    // ignore case.
    PutProperty(bar.get(), 0x68030006, Variant(250.0));
    PutProperty(bar.get(), 0x68030003, Variant(125.0));
    EXPECT_EQ(GetProperty(bar.get(), "Max").ToDouble(), 250.0);
    EXPECT_EQ(GetProperty(bar.get(), "value").ToDouble(), 125.0);

    void* defaultInterface = nullptr;
    ASSERT_EQ(bar->QueryInterface(kolvetra::kIID_ProgressBar, &defaultInterface), S_OK);
    // Release balances the reference that a successful QueryInterface hands out.
    static_cast<IUnknown*>(defaultInterface)->Release();
}

TEST_F(Library, CanUnloadOnlyWithNoObjectNoFactoryAndNoLock)
{
    EXPECT_EQ(canUnloadNow(), S_OK);
    void* raw = nullptr;
    ASSERT_EQ(getClassObject(&kolvetra::kCLSID_ProgressBar, &IClassFactory::iid, &raw), S_OK);
    ComPtr<IClassFactory> factory = ComPtr<IClassFactory>::Attach(static_cast<IClassFactory*>(raw));
    // A live factory alone is enough to keep the library from unloading.
    EXPECT_EQ(canUnloadNow(), S_FALSE) << "the factory is an object of the library";

    void* object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::iid, &object), S_OK);
    ComPtr<IDispatch> bar = ComPtr<IDispatch>::Attach(static_cast<IDispatch*>(object));
    // The lock is taken before the factory and the bar are released, so from then on only the lock
    // keeps canUnloadNow at S_FALSE.
    factory->LockServer(true);
    factory.Reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    bar.Reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE) << "still locked";

    // The first factory is already released, so a new one is fetched to release the lock; S_OK
    // follows only after both the unlock and the release of that factory.
    ASSERT_EQ(getClassObject(&kolvetra::kCLSID_ProgressBar, &IClassFactory::iid, &raw), S_OK);
    factory = ComPtr<IClassFactory>::Attach(static_cast<IClassFactory*>(raw));
    factory->LockServer(false);
    factory.Reset();
    EXPECT_EQ(canUnloadNow(), S_OK);

    constexpr Guid kUnknownClass = MakeGuid("{2C124F7D-DBA8-11D8-BA1B-000000000000}");
    // The out pointer is preset to a non-null value so the test can prove that the failure path
    // clears it. This class differs from the bar's CLSID only in its first field.
    raw = reinterpret_cast<void*>(1);
    EXPECT_EQ(getClassObject(&kUnknownClass, &IClassFactory::iid, &raw), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(raw, nullptr);
}

TEST_F(Library, CarriesItsVersionBlockAndToolboxBitmap)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(bytes.find(std::string("FileVersion=1.0.0.11\0", 21)), std::string::npos);
    EXPECT_NE(bytes.find("OLESelfRegister"), std::string::npos);

    // Readable as a resource once the library is loaded.
    const QImage toolbox(kolvetra::kToolboxResourcePath);
    ASSERT_FALSE(toolbox.isNull());
    EXPECT_EQ(toolbox.size(), QSize(16, 15));
    // The bitmap must be exactly 16 by 15 pixels and use 8-bit indexed colour.
    EXPECT_EQ(toolbox.format(), QImage::Format_Indexed8);
}

} // namespace
