// The start of the program after a kill trusts no intent record it has not made itself: a
// record that names files outside the program folder, other hidden names than a write makes,
// that is no regular file or has a form this build does not know is left as it is, the user
// is told once, and the start goes on without touching a file outside.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/temp_folder.h"
#include "window_fixture.h"

namespace {

constexpr const char* kRecord = ".quorvel-commit";

std::string Hex(std::uint64_t value)
{
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
    return hex;
}

// A record as the build before this one wrote it: a list of moves, each an operation letter
// and three paths, and a closing line with the list's hash.
struct Prepared {
    std::string list;
    Prepared& Move(char op, const std::string& target, const std::string& temp,
                   const std::string& backup)
    {
        list += op + target + '\0' + temp + '\0' + backup + '\0';
        return *this;
    }
    std::string Cut() const { return "QVC1\n" + list; }
    std::string Whole() const
    {
        const std::string listed = Cut();
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : listed) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        return listed + "C" + Hex(hash) + "\n";
    }
};

class PreparedRecord : public mainwin_test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (const char* name : {"key", "notes", ".key.qv~old", ".notes.qv~new"})
            m_outside.Put(name, std::string("outside ") + name);
        m_tmp.Put("projects/Mod/misc/own.txt", "own");
        if (!::getcwd(m_cwd, sizeof m_cwd))
            m_cwd[0] = '\0';
    }
    void TearDown() override
    {
        if (::chdir(m_cwd) != 0)
            ADD_FAILURE() << "cwd";
        WindowTest::TearDown();
    }

public:
    std::string Out(const std::string& name) const { return m_outside / name; }
    // The outside folder as the program folder's sibling would name it.
    std::string Up(const std::string& name) const
    {
        return "../" + m_outside.path().substr(m_outside.path().rfind('/') + 1) + "/" + name;
    }
    bool OutsideAsItWas() const
    {
        for (const char* name : {"key", "notes", ".key.qv~old", ".notes.qv~new"}) {
            if (!m_outside.Exists(name) || m_outside.Get(name) != std::string("outside ") + name)
                return false;
        }
        return m_outside.CountEntries() == 4;
    }

    // The program starts, in a process of its own so that a start that hangs fails instead
    // of hanging the test; true when the window loaded within seconds.
    bool StartsWithin(int seconds)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(static_cast<unsigned>(seconds));
            ::_exit(m_main->Load() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    using WindowTest::m_tmp;
    testing_support::TempFolder m_outside;
    char m_cwd[4096] = {};
};

TEST_F(PreparedRecord, ChangesNothingOutsideIsKeptAndToldOnce)
{
    struct Case {
        const char* name;
        std::function<std::string(const PreparedRecord&)> record;
        bool startedOutside = false; // the program started from the outside folder
        // Names only the folder's own hidden names, read relative to it: acted on inside.
        bool belongs = false;
    };
    const Case cases[] = {
        {"absolute paths outside, whole",
         [](const PreparedRecord& t) {
             return Prepared()
                 .Move('N', t.Out("notes"), t.Out("gone"), "")
                 .Move('D', t.Out("key"), "", t.Out(".key.qv~old"))
                 .Move('R', t.Out("notes"), t.Out(".notes.qv~new"), t.Out("key"))
                 .Whole();
         }},
        {"absolute paths outside, cut",
         [](const PreparedRecord& t) {
             return Prepared().Move('R', t.Out("notes"), t.Out("key"), t.Out("notes")).Cut();
         }},
        {"absolute paths outside, undo asked",
         [](const PreparedRecord& t) {
             return Prepared()
                        .Move('R', t.Out("notes"), t.Out(".notes.qv~new"), t.Out("key"))
                        .Whole() +
                    "U\n";
         }},
        {"paths up out of the folder",
         [](const PreparedRecord& t) {
             return Prepared()
                 .Move('D', t.Up("key"), "", t.Up(".key.qv~old"))
                 .Move('R', t.Up("notes"), t.Up(".notes.qv~new"), "")
                 .Whole();
         }},
        {"relative paths, read from where the program was started",
         [](const PreparedRecord&) {
             return Prepared()
                 .Move('D', "key", "", ".key.qv~old")
                 .Move('R', "notes", ".notes.qv~new", "")
                 .Whole();
         },
         true, true},
        {"inside paths with foreign hidden names",
         [](const PreparedRecord& t) {
             return Prepared()
                 .Move('R', t.m_tmp / "projects/Mod/misc/own.txt", t.Out("key"), t.Out("notes"))
                 .Move('N', t.m_tmp / "projects/Mod/misc/new.txt", t.Out(".notes.qv~new"), "")
                 .Whole();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string record = c.record(*this);
        m_tmp.Put(kRecord, record);
        // Relative paths once resolved against the working folder.
        ASSERT_EQ(::chdir((c.startedOutside ? m_outside : m_tmp).path().c_str()), 0);
        m_dialogs->shown.clear();
        m_main = std::make_unique<quorvel::frmMain>();
        ASSERT_TRUE(m_main->Load());
        EXPECT_TRUE(OutsideAsItWas());
        EXPECT_EQ(m_tmp.Get("projects/Mod/misc/own.txt"), "own");
        EXPECT_FALSE(m_tmp.Exists("projects/Mod/misc/new.txt"));
        if (c.belongs) {
            EXPECT_FALSE(m_tmp.Exists(kRecord));
            EXPECT_TRUE(m_dialogs->shown.empty());
            continue;
        }
        EXPECT_EQ(m_tmp.Get(kRecord), record) << "the record is kept as it was";
        ASSERT_EQ(m_dialogs->shown.size(), 1u) << "the start tells which record it left";
        EXPECT_NE(m_dialogs->shown[0].prompt.find(m_tmp / kRecord), std::string::npos);
        ::unlink((m_tmp / kRecord).c_str());
    }
}

// What is no record of this build is kept for the build that made it, and hangs nothing.
TEST_F(PreparedRecord, NoFileOrAnUnknownFormIsKeptAndTheStartGoesOn)
{
    struct Case {
        const char* name;
        std::function<void(const PreparedRecord&)> plant;
        const char* told; // in the message, in the window's first language
    };
    const Case cases[] = {
        {"a FIFO", [](const PreparedRecord& t) { ::mkfifo((t.m_tmp / kRecord).c_str(), 0600); },
         "keine gew\xF6hnliche Datei"},
        {"a folder", [](const PreparedRecord& t) { t.m_tmp.MakeFolder(kRecord); },
         "keine gew\xF6hnliche Datei"},
        {"a link to an outside file",
         [](const PreparedRecord& t) {
             ::symlink(t.Out("key").c_str(), (t.m_tmp / kRecord).c_str());
         },
         "keine gew\xF6hnliche Datei"},
        {"a newer form",
         [](const PreparedRecord& t) { t.m_tmp.Put(kRecord, "QVC9\nX\0y\0z\0C0\n"); },
         "Form kennt diese Version nicht"},
        {"zeros", [](const PreparedRecord& t) { t.m_tmp.Put(kRecord, std::string(64, '\0')); },
         "Form kennt diese Version nicht"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant(*this);
        struct stat before;
        ASSERT_EQ(::lstat((m_tmp / kRecord).c_str(), &before), 0);
        ASSERT_TRUE(StartsWithin(10)) << "the start hangs or fails";
        m_dialogs->shown.clear();
        m_main = std::make_unique<quorvel::frmMain>();
        ASSERT_TRUE(m_main->Load());
        ASSERT_EQ(m_dialogs->shown.size(), 1u);
        EXPECT_NE(m_dialogs->shown[0].prompt.find(c.told), std::string::npos)
            << m_dialogs->shown[0].prompt;
        struct stat after;
        ASSERT_EQ(::lstat((m_tmp / kRecord).c_str(), &after), 0) << "the record is kept";
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_TRUE(OutsideAsItWas());
        ::remove((m_tmp / kRecord).c_str());
    }
}

} // namespace
