/*
 * Tests for the registry: where `Registry::DefaultPath` puts the file for each mix of environment
 * variables, and how `Save` and `Load` behave. The save and load tests cover round trips,
 * case-blind lookups, replacing and removing entries, and skipping lines the reader does not know.
 * They also check that a failed save leaves the old bytes, that the writer never writes through
 * entries it did not create, that line ends of every kind survive, and that anything other than a
 * regular file is refused. `Environment` changes variables for one case and restores them when it
 * is destroyed. `RegistryFile` gives each test a fresh folder and removes it afterwards.
 */
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/errors/run_time_error.h"
#include "platform/registry/registry.h"

namespace {

using namespace platform::registry;
namespace fs = std::filesystem;

// Sets or clears environment variables for one test and puts them back afterwards.
class Environment {
public:
    // Only the first `Set` of a name records the earlier value, so setting a name twice still
    // restores the value from before the test; a null `value` unsets the variable.
    void Set(const char* name, const char* value)
    {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            // `nullopt` records that the variable was absent, so the destructor unsets it rather
            // than setting it to an empty string.
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Restores every recorded name, whether it was set or unset in between.
    ~Environment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

class RegistryFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // `mkdtemp` fills in the trailing X's of this writable array and returns a pointer into
        // it, which `folder` copies.
        char pattern[] = "/tmp/qv-registry-test-XXXXXX";
        folder = ::mkdtemp(pattern);
        // The "sub" folder does not exist at the start, so `Save` must create it; tests that write
        // the file themselves create it first.
        path = folder + "/sub/registry.txt";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Two classes that share one library and type library, a prog id naming the first class, and
    // the type library itself; the second class leaves two fields empty.
    static Registry Sample()
    {
        Registry reg;
        reg.SetClass({"{2C124F7E-DBA8-11D8-BA1B-000000000000}", "/opt/q/libKolvetra.so",
                      "ProgressBar", "Kolvetra.ProgressBar",
                      "{2C124F7C-DBA8-11D8-BA1B-000000000000}", "resource:30000"});
        reg.SetClass({"{AC358272-F241-4A42-87A8-5778928CD6C0}", "/opt/q/libKolvetra.so",
                      "PgbAllgemein", "", "{2C124F7C-DBA8-11D8-BA1B-000000000000}", ""});
        reg.SetProgId({"Kolvetra.ProgressBar", "{2C124F7E-DBA8-11D8-BA1B-000000000000}"});
        reg.SetTypeLib({"{2C124F7C-DBA8-11D8-BA1B-000000000000}", "Kolvetra", 12, 0, 0x409,
                        "/opt/q/libKolvetra.so"});
        return reg;
    }

    static std::string Read(const std::string& file)
    {
        // Binary mode keeps CR bytes as they are, so a byte-for-byte comparison of the file is
        // exact.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string folder;
    std::string path;
};

// Expected order of precedence: a non-empty `QV_REGISTRY_FILE` first, then an absolute
// `XDG_DATA_HOME`, then an absolute `HOME`, and last the home directory from the account database.
// For example, XDG_DATA_HOME=/data gives /data/quorvel/registry.txt.
TEST(RegistryPath, EnvironmentDecidesWhereTheFileIs)
{
    struct Case {
        const char* name;
        const char* file;
        const char* dataHome;
        const char* home;
        std::string expected;
    };
    // Read from the account database, so this value is expected whenever `HOME` is unset, empty or
    // relative.
    const std::string own =
        std::string(::getpwuid(::getuid())->pw_dir) + "/.local/share/quorvel/registry.txt";
    const Case cases[] = {
        {"override wins", "/tmp/r.txt", "/data", "/home/u", "/tmp/r.txt"},
        {"empty override ignored", "", "/data", "/home/u", "/data/quorvel/registry.txt"},
        {"data home", nullptr, "/data", "/home/u", "/data/quorvel/registry.txt"},
        {"relative data home ignored", nullptr, "rel", "/home/u",
         "/home/u/.local/share/quorvel/registry.txt"},
        {"home fallback", nullptr, nullptr, "/home/u", "/home/u/.local/share/quorvel/registry.txt"},
        {"no HOME: the account's own home", nullptr, nullptr, nullptr, own},
        {"empty HOME: the account's own home", nullptr, "", "", own},
        {"relative HOME: the account's own home", nullptr, nullptr, "rel", own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new `Environment` in each iteration restores all three variables before the next case
        // starts.
        Environment env;
        env.Set("QV_REGISTRY_FILE", c.file);
        env.Set("XDG_DATA_HOME", c.dataHome);
        env.Set("HOME", c.home);
        EXPECT_EQ(Registry::DefaultPath(), c.expected);
    }
}

// Besides the round trip, the folder must hold only registry.txt afterwards, so whatever the
// writer uses on the way must be renamed or removed.
TEST_F(RegistryFile, SavedRegistryLoadsBackEqual)
{
    const Registry reg = Sample();
    reg.Save(path);
    EXPECT_EQ(Registry::Load(path), reg);
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename(), "registry.txt") << "a temporary file was left";
}

TEST_F(RegistryFile, MissingFileIsAnEmptyRegistry)
{
    // Neither the file nor its "sub" folder exists here, and loading gives an empty registry
    // instead of an error.
    EXPECT_EQ(Registry::Load(path), Registry());
}

TEST_F(RegistryFile, LookupsIgnoreLetterCase)
{
    const Registry reg = Sample();
    // The stored GUID is in capitals, so this lowercase lookup must still find it.
    ASSERT_NE(reg.FindClass("{2c124f7e-dba8-11d8-ba1b-000000000000}"), nullptr);
    EXPECT_EQ(reg.FindClass("{2c124f7e-dba8-11d8-ba1b-000000000000}")->displayName, "ProgressBar");
    // The prog id is matched regardless of case, but the class is returned in its stored spelling.
    EXPECT_EQ(reg.ClassOfProgId("KOLVETRA.progressbar"), "{2C124F7E-DBA8-11D8-BA1B-000000000000}");
    EXPECT_FALSE(reg.ClassOfProgId("Kolvetra.ProgressWheel").has_value());
    EXPECT_NE(reg.FindTypeLib("{2c124f7c-dba8-11d8-ba1b-000000000000}"), nullptr);
}

TEST_F(RegistryFile, SetReplacesInPlaceAndRemoveTakesOnlyItsEntry)
{
    Registry reg = Sample();
    ClassEntry moved = reg.Classes()[0];
    // Only the letter case differs from the stored clsid, so `SetClass` must replace that entry in
    // place. The count stays 2 and index 0 now holds the new library.
    moved.clsid = "{2c124f7e-dba8-11d8-ba1b-000000000000}";
    moved.library = "/new/libKolvetra.so";
    reg.SetClass(moved);
    ASSERT_EQ(reg.Classes().size(), 2u);
    EXPECT_EQ(reg.Classes()[0].library, "/new/libKolvetra.so");

    EXPECT_TRUE(reg.RemoveClass("{AC358272-F241-4A42-87A8-5778928CD6C0}"));
    // The second removal of the same clsid finds nothing and returns false.
    EXPECT_FALSE(reg.RemoveClass("{AC358272-F241-4A42-87A8-5778928CD6C0}"));
    EXPECT_EQ(reg.Classes().size(), 1u);
    // Removing the second class leaves the prog id that names the first class.
    EXPECT_EQ(reg.ProgIds().size(), 1u);
}

TEST_F(RegistryFile, UnknownLinesAreSkipped)
{
    fs::create_directories(fs::path(path).parent_path());
    // CRLF line ends, a comment, a line with no key, a key the reader does not know, and an
    // unknown section.
    std::ofstream(path) << "# comment\r\n"
                           "garbage line\r\n"
                           "[Class {2C124F7E-DBA8-11D8-BA1B-000000000000}]\r\n"
                           "Library=/a/lib.so\r\n"
                           "Colour=blue\r\n"
                           "[Mystery thing]\r\n"
                           "Library=/not/this.so\r\n"
                           "[ProgId A.B]\r\n"
                           "Class={2C124F7E-DBA8-11D8-BA1B-000000000000}\r\n";
    Registry reg = Registry::Load(path);
    ASSERT_EQ(reg.Classes().size(), 1u);
    // The `Library` under "[Mystery thing]" must not be applied to the class above it.
    EXPECT_EQ(reg.Classes()[0].library, "/a/lib.so");
    EXPECT_EQ(reg.ClassOfProgId("A.B"), "{2C124F7E-DBA8-11D8-BA1B-000000000000}");
}

TEST_F(RegistryFile, FailedSaveLeavesTheOldFileAndNamesThePath)
{
    // Saving a good registry first gives the failing saves below an existing file to damage.
    Sample().Save(path);
    const std::string before = Read(path);

    struct Case {
        const char* name;
        std::function<void()> save;
        int error;
    };
    const std::string blocked = folder + "/blocker/registry.txt";
    // A plain file named "blocker" means `blocked` can never get its parent folder.
    std::ofstream(folder + "/blocker") << "a file where a folder should be";
    const Case cases[] = {
        {"file where a folder should be", [&] { Sample().Save(blocked); }, 76},
        {"line break in a value",
         [&] {
             Registry reg = Sample();
             // A line break inside a prog id name has to be refused, because the file format ends
             // a line there.
             reg.SetProgId({"Bad\nName", "{X}"});
             reg.Save(path);
         },
         5},
        {"path is a folder", [&] { Sample().Save(folder + "/sub"); }, 75},
        {"lone CR in a value",
         [&] {
             Registry reg = Sample();
             reg.SetClass({"{C}", "/lib\rx.so", "", "", "", ""});
             reg.Save(path);
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.save();
            // Reached only when nothing was thrown; an exception of another type escapes and fails
            // the test.
            ADD_FAILURE() << "saved";
        } catch (const platform::RunTimeError& e) {
            EXPECT_EQ(e.number(), c.error) << e.description();
        }
    }
    // Two of the cases save to `path` itself, yet its bytes must be exactly as they were before.
    EXPECT_EQ(Read(path), before);
}

// The folder of the registry may hold entries the writer did not make; none of them may
// receive the new registry's bytes.
TEST_F(RegistryFile, SaveNeverWritesThroughAnEntryItDidNotMake)
{
    fs::create_directories(fs::path(path).parent_path());
    const std::string victim = folder + "/victim";
    std::ofstream(victim) << "precious";
    // The folder holds symlinks to `victim` at the temporary names `path.tmp<pid>` and `path.tmp`,
    // plus a regular file whose name ends in a literal ".XXXXXX".
    const std::string predictable = path + ".tmp" + std::to_string(::getpid());
    fs::create_symlink(victim, predictable);
    fs::create_symlink(victim, path + ".tmp");
    std::ofstream(predictable + ".XXXXXX") << "a stranger's file";

    Sample().Save(path);
    EXPECT_EQ(Registry::Load(path), Sample());
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_EQ(Read(predictable + ".XXXXXX"), "a stranger's file");
    // The writer leaves the link it did not make in place and puts a regular file, not a link, at
    // `path`.
    EXPECT_TRUE(fs::is_symlink(predictable));
    EXPECT_FALSE(fs::is_symlink(path));
    // The saved file must have mode rw-r--r--, whatever the links or the stray file held.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// Whatever the file holds, what loads saves again and loads back the same: the reader ends a
// line wherever the writer would refuse a value for holding a line end.
TEST_F(RegistryFile, WhatLoadsSavesAndLoadsBackTheSame)
{
    // Each case loads raw text, saves what loaded to a second file and loads that again. The two
    // loaded registries must be equal; the test does not fix how each line end is read.
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string header = "[Class {2C124F7E-DBA8-11D8-BA1B-000000000000}]";
    const Case cases[] = {
        {"lone CR inside a value", header + "\nLibrary=/a/lib\rb.so\nName=Bar\n"},
        {"lone CR ends every line", header + "\rLibrary=/a/lib.so\rName=Bar\r"},
        {"CR LF ends every line", header + "\r\nLibrary=/a/lib.so\r\nName=Bar\r\n"},
        {"CR CR LF", header + "\r\r\nLibrary=/a/lib.so\r\r\n"},
        {"LF CR", header + "\n\rLibrary=/a/lib.so\n\rName=x\n\r"},
        {"no line end at the end", header + "\nLibrary=/a/lib.so"},
        {"lone CR in a header", "[Class {A}\r]\nLibrary=/a/lib.so\n[ProgId P\rQ]\nClass={A}\n"},
        {"lone CR in a type library's values",
         "[TypeLib {L}]\nName=N\rx\nVersion=1.2\r\nLocale=0x409\rLibrary=/l\r.so\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(fs::path(path).parent_path());
        // Binary mode writes each CR and LF exactly as written in the case.
        std::ofstream(path, std::ios::binary) << c.text;
        const Registry loaded = Registry::Load(path);
        const std::string again = folder + "/again.txt";
        try {
            loaded.Save(again);
        } catch (const platform::RunTimeError& e) {
            ADD_FAILURE() << "cannot save what loaded: " << e.description();
            // A failed save has nothing to reload, so the comparison is skipped.
            continue;
        }
        EXPECT_EQ(Registry::Load(again), loaded);
    }
}

TEST_F(RegistryFile, AwkwardValuesSaveAndLoadBack)
{
    struct Case {
        const char* name;
        std::string value;
    };
    // Each value goes into every field of every entry: an empty value, blanks at both ends,
    // characters the format uses for syntax, high bytes, a NUL inside, and 5000 characters.
    const Case cases[] = {
        {"empty", ""},
        {"blanks around", "  two blanks\t"},
        {"equals signs", "a=b=c"},
        {"comment sign first", "#not a comment"},
        {"brackets", "[Class {X}]"},
        {"semicolon", ";x"},
        {"CP1252 and UTF-8 bytes", "Caf\xE9 M\xC3\xB6we"},
        {"a NUL inside", std::string("a\0b", 3)},
        {"long", std::string(5000, 'v')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Registry reg;
        // Keys get a fixed prefix, so even the empty case keeps a non-empty clsid, prog id and
        // library.
        reg.SetClass({"{K}" + c.value, "/lib/" + c.value, c.value, c.value, c.value, c.value});
        reg.SetProgId({"P" + c.value, c.value});
        reg.SetTypeLib({"{L}" + c.value, c.value, 1, 2, 0x409, c.value});
        reg.Save(path);
        EXPECT_EQ(Registry::Load(path), reg);
    }
}

// A pipe or a device where the file belongs is refused at once, naming the path, and never
// read: a pipe nobody writes would hold the program's start for good.
TEST_F(RegistryFile, OnlyARegularFileIsRead)
{
    fs::create_directories(fs::path(path).parent_path());
    const std::string fifo = folder + "/fifo";
    // A FIFO and a symlink to it; `/dev/null` supplies a device case.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = folder + "/link";
    fs::create_symlink(fifo, link);
    struct Case {
        const char* name;
        std::string path;
        bool pipe;
    };
    // The reader closes the pipe without reading, so the writer's write may meet no reader:
    // that must be EPIPE for the writer, not a signal that ends the test program.
    const auto oldPipeAction = std::signal(SIGPIPE, SIG_IGN);
    // `Load` must throw error 75 for all three cases, with the given path in the text.
    const Case cases[] = {
        {"a pipe", fifo, true},
        {"a link to a pipe", link, true},
        {"a device", "/dev/null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Something writes a registry into the pipe, so that a reader that opens it gets an
        // answer instead of waiting; released below when no reader came.
        std::thread writer([&] {
            if (!c.pipe)
                return;
            // Opening a FIFO for writing blocks until some reader opens it. This thread therefore
            // waits until either `Load` opens the pipe or the release open below does.
            const int fd = ::open(fifo.c_str(), O_WRONLY);
            const std::string text = "[ProgId A.B]\nClass={X}\n";
            if (fd >= 0 && ::write(fd, text.data(), text.size()) >= 0)
                ::close(fd);
        });
        try {
            Registry::Load(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const platform::RunTimeError& e) {
            EXPECT_EQ(e.number(), 75);
            // The link case must name the link's own path, not the FIFO it points to.
            EXPECT_NE(e.description().find(c.path), std::string::npos) << e.description();
        }
        // A non-blocking read-only open returns at once and lets the writer's open finish. Its
        // write fits in the pipe buffer, so the thread can end and be joined.
        const int release = c.pipe ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        writer.join();
        // Closed only after `join`, so the writer's write always finds this reader.
        if (release >= 0)
            ::close(release);
    }
    // Restores the SIGPIPE action that was in effect before the test.
    std::signal(SIGPIPE, oldPipeAction);
}

TEST_F(RegistryFile, UnreadableFileRaisesNamingThePath)
{
    // A folder stands at the registry path; only the path in the error text is checked, not the
    // error number.
    fs::create_directories(path);
    try {
        Registry::Load(path);
        FAIL() << "loaded";
    } catch (const platform::RunTimeError& e) {
        EXPECT_NE(e.description().find(path), std::string::npos) << e.description();
    }
}

} // namespace
