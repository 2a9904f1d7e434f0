/*
 * Tests the test library's in-process server exports and the object creation path built on the
 * registry. The fixture resolves QV_TEST_SERVER to an absolute path, opens it with dlopen and
 * looks up the four Dll exports, while temp holds the registry file the tests work on. The tests
 * register and unregister the library and compare the whole registry, and create objects through
 * CreateObject by class or programmatic identifier. They also check DllCanUnloadNow against live
 * objects and locks, and the run-time error 429 that failed creation raises.
 */
#include <climits>
#include <dlfcn.h>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/com/com.h"
#include "platform/registry/registry.h"
#include "temp_registry.h"
#include "test_support.h"

namespace {

using namespace platform::com;
using platform::registry::ClassEntry;
using platform::registry::ProgIdEntry;
using platform::registry::Registry;
using platform::registry::TypeLibEntry;

constexpr Guid kCounter = MakeGuid("{7D1C2B3A-0000-4000-8000-00000000AA02}");
constexpr const char* kCounterText = "{7D1C2B3A-0000-4000-8000-00000000AA02}";
constexpr const char* kLibId = "{7D1C2B3A-0000-4000-8000-00000000AA01}";
// Classes of the broken library, by how it answers.
constexpr const char* kNoFactoryText = "{7D1C2B3A-0000-4000-8000-00000000AB01}";
constexpr const char* kNoObjectText = "{7D1C2B3A-0000-4000-8000-00000000AB02}";
constexpr const char* kStrayPointerText = "{7D1C2B3A-0000-4000-8000-00000000AB03}";

// Registers clsid as served by the broken test library, with no programmatic identifier or type
// library, so creation reaches that library's DllGetClassObject.
void RegisterBroken(const char* clsid)
{
    Registry reg;
    reg.SetClass({clsid, QV_BROKEN_SERVER, "Broken", "", "", ""});
    reg.Save();
}

class InProcessServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        char resolved[PATH_MAX];
        // library keeps the absolute path, which the registration tests expect to find in the
        // entries the server writes.
        ASSERT_NE(::realpath(QV_TEST_SERVER, resolved), nullptr);
        library = resolved;
        // RTLD_NOW resolves every symbol at load time, so a library with unresolved symbols fails
        // here rather than at a later call.
        handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << ::dlerror();
        registerServer = Export<DllRegisterServerFunction>("DllRegisterServer");
        unregisterServer = Export<DllUnregisterServerFunction>("DllUnregisterServer");
        getClassObject = Export<DllGetClassObjectFunction>("DllGetClassObject");
        canUnloadNow = Export<DllCanUnloadNowFunction>("DllCanUnloadNow");
    }
    void TearDown() override
    {
        // handle stays null if SetUp failed before dlopen succeeded, and then nothing is closed.
        if (handle)
            ::dlclose(handle);
    }

    // Uses EXPECT rather than ASSERT so every missing export is reported; the pointer returned for
    // a missing export is null.
    template <class F> F Export(const char* name)
    {
        auto f = reinterpret_cast<F>(::dlsym(handle, name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }

    // Entries of another library that registration must leave alone.
    static Registry Neighbours()
    {
        Registry reg;
        reg.SetClass({"{11111111-2222-3333-4444-555555555555}", "/opt/other/libOther.so", "Dial",
                      "Other.Dial", "{11111111-2222-3333-4444-000000000000}", ""});
        reg.SetProgId({"Other.Dial", "{11111111-2222-3333-4444-555555555555}"});
        reg.SetTypeLib(
            {"{11111111-2222-3333-4444-000000000000}", "Other", 1, 0, 0, "/opt/other/libOther.so"});
        return reg;
    }

    TempRegistry temp;
    std::string library;
    void* handle = nullptr;
    DllRegisterServerFunction registerServer = nullptr;
    DllUnregisterServerFunction unregisterServer = nullptr;
    DllGetClassObjectFunction getClassObject = nullptr;
    DllCanUnloadNowFunction canUnloadNow = nullptr;
};

// Registration must add exactly one class, one programmatic identifier and one type library beside
// the neighbour's, hence the counts of 2. Registering a second time must change nothing, and
// unregistration must return the registry exactly to the saved neighbours.
TEST_F(InProcessServer, RegistrationAddsAndRemovesExactlyItsEntries)
{
    const Registry before = Neighbours();
    before.Save();
    ASSERT_EQ(registerServer(), S_OK) << LastRegistrationError();

    Registry after = Registry::Load();
    ASSERT_NE(after.FindClass(kCounterText), nullptr);
    EXPECT_EQ(
        *after.FindClass(kCounterText),
        (ClassEntry{kCounterText, library, "Counter", "QvTest.Counter", kLibId, "resource:30000"}));
    EXPECT_EQ(after.ClassOfProgId("QvTest.Counter"), kCounterText);
    ASSERT_NE(after.FindTypeLib(kLibId), nullptr);
    EXPECT_EQ(*after.FindTypeLib(kLibId), (TypeLibEntry{kLibId, "QvTest", 2, 5, 0x409, library}));
    EXPECT_EQ(after.Classes().size(), 2u);
    EXPECT_EQ(after.ProgIds().size(), 2u);
    EXPECT_EQ(after.TypeLibs().size(), 2u);

    ASSERT_EQ(registerServer(), S_OK) << "registering twice changes nothing";
    EXPECT_EQ(Registry::Load(), after);

    ASSERT_EQ(unregisterServer(), S_OK) << LastRegistrationError();
    EXPECT_EQ(Registry::Load(), before);
}

// After the class entry is moved to a different library path, unregistering keeps that class and
// its programmatic identifier. The type library is still removed, because its entry names this
// library.
TEST_F(InProcessServer, UnregistrationLeavesWhatAnotherCopyTookOver)
{
    ASSERT_EQ(registerServer(), S_OK);
    Registry reg = Registry::Load();
    ClassEntry moved = *reg.FindClass(kCounterText);
    moved.library = "/opt/dist/libQvTest.so"; // registered again from the program folder
    reg.SetClass(moved);
    reg.Save();

    ASSERT_EQ(unregisterServer(), S_OK);
    Registry after = Registry::Load();
    ASSERT_NE(after.FindClass(kCounterText), nullptr);
    EXPECT_EQ(after.FindClass(kCounterText)->library, "/opt/dist/libQvTest.so");
    EXPECT_EQ(after.ClassOfProgId("QvTest.Counter"), kCounterText);
    EXPECT_EQ(after.FindTypeLib(kLibId), nullptr) << "the type library was still ours";
}

// Programmatic identifier lookup ignores case. Putting through identifier 1 and then reading "max"
// shows that both reach the same property, and Add raises Changed with its argument to the
// connected handler.
TEST_F(InProcessServer, CreatesByProgrammaticIdentifierThroughDlopen)
{
    ASSERT_EQ(registerServer(), S_OK);
    ComPtr<IDispatch> counter = CreateObject("qvtest.COUNTER");
    ASSERT_TRUE(counter);
    EXPECT_EQ(GetProperty(counter.get(), "Caption").ToString(), "Counter");
    PutProperty(counter.get(), 1, Variant(250));
    EXPECT_EQ(GetProperty(counter.get(), "max").ToDouble(), 250);

    std::vector<std::string> events;
    std::uint32_t cookie = 0;
    ComPtr<IEventSource> source = counter.As<IEventSource>();
    ASSERT_TRUE(source);
    source->Advise(
        [&](const Event& e) {
            events.push_back(std::string(e.name) + " " + e.args.at(0).ToString());
        },
        &cookie);
    EXPECT_EQ(CallMethod(counter.get(), "Add", {Variant(2.5)}).ToDouble(), 2.5);
    EXPECT_EQ(events, std::vector<std::string>{"Changed 2.5"});

    ComPtr<IDispatch> byClass = CreateObject(kCounterText);
    EXPECT_TRUE(byClass);
    EXPECT_NE(byClass, counter) << "each creation makes a new object";
}

// DllCanUnloadNow answers S_FALSE while an object created through the library lives or a
// LockServer(true) is outstanding. The lock is counted apart from the factory, so releasing the
// factory does not undo it.
TEST_F(InProcessServer, CannotUnloadWhileAnObjectLivesOrTheServerIsLocked)
{
    ASSERT_EQ(registerServer(), S_OK);
    EXPECT_EQ(canUnloadNow(), S_OK);
    ComPtr<IUnknown> object = CreateObjectByClass(kCounter);
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    object.Reset();
    EXPECT_EQ(canUnloadNow(), S_OK);

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(GetClassObject(kCounter, IClassFactory::iid, factory.put_void()), S_OK);
    factory->LockServer(true);
    factory.Reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE) << "a lock outlives the factory";
    ASSERT_EQ(GetClassObject(kCounter, IClassFactory::iid, factory.put_void()), S_OK);
    factory->LockServer(false);
    factory.Reset();
    EXPECT_EQ(canUnloadNow(), S_OK);
}

// Checks the export's contract. An unknown class clears out and gives CLASS_E_CLASSNOTAVAILABLE,
// and a null out gives E_POINTER. The factory refuses any outer object with CLASS_E_NOAGGREGATION
// and an interface the object lacks with E_NOINTERFACE.
TEST_F(InProcessServer, ClassObjectExportAnswersInTheOneShape)
{
    void* out = reinterpret_cast<void*>(0x1);
    const Guid unknown = MakeGuid("{00000000-0000-0000-0000-0000000000FF}");
    EXPECT_EQ(getClassObject(&unknown, &IClassFactory::iid, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(getClassObject(&kCounter, &IClassFactory::iid, nullptr), E_POINTER);

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(&kCounter, &IClassFactory::iid, factory.put_void()), S_OK);
    ComPtr<IUnknown> outer = factory.As<IUnknown>();
    out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(factory->CreateInstance(outer.get(), IUnknown::iid, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IClassFactory::iid, &out), E_NOINTERFACE);
    EXPECT_EQ(factory->CreateInstance(nullptr, IDispatch::iid, &out), S_OK);
    // out holds a raw reference from CreateInstance with no ComPtr owning it, so it is released by
    // hand.
    static_cast<IDispatch*>(out)->Release();
}

// Every failure must raise 429 with a description that starts with the fixed text, names the class
// or identifier as requested and states the cause; several causes also mention regsvr.
TEST_F(InProcessServer, CreationFailuresRaise429NamingTheClass)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* classOrProgId;
        std::vector<const char*> mentions;
    };
    const std::string lib = library;
    const Case cases[] = {
        {"nothing registered",
         [] {},
         "QvTest.Counter",
         {"class QvTest.Counter is not registered", "regsvr"}},
        {"unregistered class identifier",
         [] {},
         kCounterText,
         {kCounterText, "is not registered", "regsvr"}},
        {"library file gone",
         [] {
             Registry reg;
             reg.SetClass(
                 {kCounterText, "/nonexistent/libQvTest.so", "Counter", "QvTest.Counter", "", ""});
             reg.SetProgId({"QvTest.Counter", kCounterText});
             reg.Save();
         },
         "QvTest.Counter",
         {"QvTest.Counter", "/nonexistent/libQvTest.so", "regsvr"}},
        {"relative library path, though the loader would find it",
         [lib] {
             Registry reg;
             // Only the file name is registered; creation refuses it as not absolute even though
             // dlopen could resolve the bare name.
             const std::string bare = std::filesystem::path(lib).filename().string();
             reg.SetClass({kCounterText, bare, "Counter", "QvTest.Counter", "", ""});
             reg.SetProgId({"QvTest.Counter", kCounterText});
             reg.Save();
         },
         "QvTest.Counter",
         {"QvTest.Counter", "is not absolute", "regsvr"}},
        {"progid names a class that is gone",
         [] {
             Registry reg;
             reg.SetProgId({"QvTest.Counter", kCounterText});
             reg.Save();
         },
         "QvTest.Counter",
         {"QvTest.Counter", "not registered"}},
        {"library answers success with no class object",
         [] { RegisterBroken(kNoFactoryText); },
         kNoFactoryText,
         {kNoFactoryText, "no class object"}},
        {"class factory answers success with no object",
         [] { RegisterBroken(kNoObjectText); },
         kNoObjectText,
         {kNoObjectText, "no object"}},
        {"library fails and leaves a stray pointer",
         [] { RegisterBroken(kStrayPointerText); },
         kStrayPointerText,
         {kStrayPointerText, "refused"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the registry file lets each case start from only what its prepare step writes.
        std::filesystem::remove(temp.path());
        c.prepare();
        try {
            CreateObject(c.classOrProgId);
            // Reached only if CreateObject returned without raising.
            ADD_FAILURE() << "created";
        } catch (const platform::RunTimeError& e) {
            EXPECT_EQ(e.number(), 429);
            EXPECT_EQ(e.description().rfind("ActiveX component can't create object", 0), 0u);
            for (const char* m : c.mentions)
                EXPECT_NE(e.description().find(m), std::string::npos) << e.description();
        }
    }
}

// A plain file sits where the registry's folder has to be, so the registry cannot be saved.
// Registration then returns SELFREG_E_CLASS, and LastRegistrationError names that path.
TEST_F(InProcessServer, RegistrationReportsARegistryItCannotWrite)
{
    const std::string blocker = temp.folder() + "/blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    temp.Use(blocker + "/registry.txt");
    EXPECT_EQ(registerServer(), SELFREG_E_CLASS);
    EXPECT_NE(LastRegistrationError().find(blocker), std::string::npos) << LastRegistrationError();
}

} // namespace
