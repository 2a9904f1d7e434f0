/*
 * Runs the built regsvr tool (`QV_REGSVR`) through a shell against a test server library
 * (`QV_TEST_SERVER`), then inspects the registry file it wrote with `Registry::Load`.
 * `QV_REGISTRY_FILE` points each run at a registry inside a fresh temporary folder. One exception
 * is the last test, which unsets the variable and runs under other user ids to check the
 * home-folder fallback.
 */
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"

namespace {

using platform::registry::Registry;
namespace fs = std::filesystem;

struct Outcome {
    int exitCode;
    // Filled from a single pipe, so lines from the two streams may interleave.
    std::string output; // stdout and stderr together
};

class Regsvr : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qv-regsvr-test-XXXXXX";
        folder = ::mkdtemp(pattern);
        registry = folder + "/registry.txt";
    }
    void TearDown() override { fs::remove_all(folder); }

    Outcome Call(const std::string& arguments) const { return Call(arguments, registry); }

    static Outcome Call(const std::string& arguments, const std::string& registryFile)
    {
        // The macros are string literals joined at compile time. Each path is single-quoted so
        // that blanks survive the shell, and `2>&1` sends error text into `output`.
        return Run("QV_REGISTRY_FILE='" + registryFile + "' '" QV_REGSVR "' " + arguments +
                   " 2>&1");
    }

    // A shell command, its output and exit code.
    static Outcome Run(const std::string& command)
    {
        // `exitCode` stays -1 unless the shell exits normally, for example when it is killed by a
        // signal.
        Outcome run{-1, ""};
        FILE* pipe = ::popen(command.c_str(), "r");
        std::array<char, 256> buf{};
        // Reads until end of file, which comes when the command's output is closed.
        while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe))
            run.output.append(buf.data(), n);
        int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::string folder;
    std::string registry;
};

TEST_F(Regsvr, RegistersAndUnregistersALibrary)
{
    Outcome reg = Call("'" QV_TEST_SERVER "'");
    EXPECT_EQ(reg.exitCode, 0) << reg.output;
    const Registry after = Registry::Load(registry);
    ASSERT_NE(after.FindClass("{7D1C2B3A-0000-4000-8000-00000000AA02}"), nullptr);
    EXPECT_EQ(after.FindClass("{7D1C2B3A-0000-4000-8000-00000000AA02}")->library,
              fs::canonical(QV_TEST_SERVER).string());

    Outcome unreg = Call("-u '" QV_TEST_SERVER "'");
    EXPECT_EQ(unreg.exitCode, 0) << unreg.output;
    // After unregistering, the file loads as an empty registry.
    EXPECT_EQ(Registry::Load(registry), Registry());
}

// A registry whose other entries hold line ends of every kind, a lone CR inside a value among
// them: registering and unregistering still succeed, and the other entries stay readable.
TEST_F(Regsvr, RegistersIntoARegistryWithStrayLineEnds)
{
    // Mixed line ends: CRLF, a lone CR inside the `Library` value, a lone CR ending a line, LF,
    // and no line end at the end.
    std::ofstream(registry, std::ios::binary)
        << "[Class {11111111-2222-3333-4444-555555555555}]\r\n"
           "Library=/opt/other/lib\rOther.so\r"
           "Name=Dial\n"
           "[ProgId Other.Dial]\rClass={11111111-2222-3333-4444-555555555555}";
    const Registry before = Registry::Load(registry);
    ASSERT_NE(before.FindClass("{11111111-2222-3333-4444-555555555555}"), nullptr);

    Outcome reg = Call("'" QV_TEST_SERVER "'");
    EXPECT_EQ(reg.exitCode, 0) << reg.output;
    const Registry after = Registry::Load(registry);
    EXPECT_NE(after.FindClass("{7D1C2B3A-0000-4000-8000-00000000AA02}"), nullptr);
    // Another class's entry must come through regsvr's load and save unchanged.
    EXPECT_EQ(*after.FindClass("{11111111-2222-3333-4444-555555555555}"),
              *before.FindClass("{11111111-2222-3333-4444-555555555555}"));
    EXPECT_EQ(after.ClassOfProgId("Other.Dial"), "{11111111-2222-3333-4444-555555555555}");

    Outcome unreg = Call("-u '" QV_TEST_SERVER "'");
    EXPECT_EQ(unreg.exitCode, 0) << unreg.output;
    // Unregistering takes out only this server's entries and leaves what was loaded before.
    EXPECT_EQ(Registry::Load(registry), before);
}

TEST_F(Regsvr, RelativePathIsRegisteredAbsolute)
{
    const fs::path lib = fs::canonical(QV_TEST_SERVER);
    // Runs from the library's own folder with just the file name; `system` is enough, since only
    // the exit status matters here.
    const std::string command = "cd '" + lib.parent_path().string() + "' && QV_REGISTRY_FILE='" +
                                registry + "' '" QV_REGSVR "' " + lib.filename().string() +
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Registry after = Registry::Load(registry);
    ASSERT_EQ(after.Classes().size(), 1u);
    EXPECT_EQ(after.Classes()[0].library, lib.string());
}

TEST_F(Regsvr, FailuresSayWhatWentWrongAndExitNonZero)
{
    const std::string notLibrary = folder + "/notes.so";
    std::ofstream(notLibrary) << "not a library";
    const std::string blocker = folder + "/blocker";
    std::ofstream(blocker) << "x";
    const std::string plainLibrary =
        (fs::path(QV_TEST_SERVER).parent_path() / "libplatform_registry.so").string();
    struct Case {
        const char* name;
        std::string arguments;
        int exitCode;
        std::string mention;
    };
    // clang-format off
    const Case cases[] = {
        {"no argument",                 "",                            2, "usage: regsvr"},
        {"unknown option",              "-x lib.so",                   2, "usage: regsvr"},
        {"missing file",                "'" + folder + "/nothing.so'", 1, "cannot find"},
        {"not a library",               "'" + notLibrary + "'",        1, "cannot load"},
        {"library without the exports", "'" + plainLibrary + "'",      1, "has no DllRegisterServer export"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome run = Call(c.arguments);
        // Exit code 2 for misuse with usage text, and 1 for each failure to find or load the
        // library.
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.mention), std::string::npos) << run.output;
    }
    // No failing case created the registry file.
    EXPECT_FALSE(fs::exists(registry));

    // A registry that cannot be written: DllRegisterServer fails and regsvr says why.
    Outcome run = Call("'" QV_TEST_SERVER "'", blocker + "/registry.txt");
    // The failure to save comes back through `DllRegisterServer`, and the output names both the
    // error and the blocking file.
    EXPECT_EQ(run.exitCode, 1);
    const std::string& output = run.output;
    EXPECT_NE(output.find("SELFREG_E_CLASS"), std::string::npos) << output;
    EXPECT_NE(output.find(blocker), std::string::npos) << output;
}

// Without HOME the registry is the one in the account database's home of the user, and a
// user the database does not know has none: regsvr says so and never writes a shared folder.
TEST_F(Regsvr, WithoutHomeOnlyTheAccountsOwnHomeIsUsed)
{
    struct Case {
        const char* name;
        const char* user; // a uid for setpriv
        const char* home; // HOME for the run, nullptr to unset it
        std::string mention;
    };
    // The account database entry for uid 65534; its home is the folder the first three cases must
    // mention.
    const struct passwd* nobody = ::getpwuid(65534);
    ASSERT_NE(nobody, nullptr);
    const std::string nobodyHome = nobody->pw_dir;
    const Case cases[] = {
        {"HOME unset, account known", "65534", nullptr, nobodyHome + "/.local/share/quorvel"},
        {"HOME empty, account known", "65534", "", nobodyHome + "/.local/share/quorvel"},
        {"HOME relative, account known", "65534", "rel", nobodyHome + "/.local/share/quorvel"},
        {"HOME unset, no account", "54321", nullptr, "Cannot find a registry file"},
    };
    // The last case needs a uid without an account, so the test stops if 54321 has one.
    ASSERT_EQ(::getpwuid(54321), nullptr) << "the test needs a uid without an account";
    // The run starts in a folder of its own, so a relative path would land there.
    ::chmod(folder.c_str(), 0777);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string env = "env -u QV_REGISTRY_FILE -u XDG_DATA_HOME ";
        // `env -u` removes a variable; otherwise `HOME` gets the case's value, which may be empty
        // or relative.
        env += c.home ? std::string("HOME='") + c.home + "' " : std::string("-u HOME ");
        const std::string command = "cd '" + folder + "' && " + env + "setpriv --reuid=" + c.user +
                                    " --regid=" + c.user +
                                    " --clear-groups '" QV_REGSVR "' '" QV_TEST_SERVER "' 2>&1";
        const Outcome run = Run(command);
        // Every case exits 1, and the output names either the account's home folder or says that
        // no registry file can be found.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.mention), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("/tmp/quorvel"), std::string::npos) << run.output;
        // The run's working folder stays empty, so nothing was written through a relative path.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0);
    }
}

} // namespace
