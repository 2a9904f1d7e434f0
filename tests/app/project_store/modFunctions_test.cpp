/*
 * Checks project creation, the project list, the faction registry reader, the protocol log writer
 * and the list and existence helpers against a fixture folder. Each test starts with an empty
 * projects folder and captures both messages and sent project lists. Creation either builds the
 * whole project tree, logs it and sends a refreshed list, or shows one critical message and leaves
 * the disk untouched. The registry and protocol tests first select an active project, because
 * those calls resolve their files inside it. One case reruns a test as another user in a child
 * process to meet a read-only log.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "app/project_store/modFunctions.h"
#include "app/project_store/txtReadWrite.h"
#include "platform/files/files.h"
#include "store_fixture.h"
#include "tests/support/other_user.h"

namespace {

using quorvel::FactionRow;
using quorvel::Path;
namespace files = platform::files;

// The stamp that the fixture's fixed protocol clock produces, plus the separator before the text;
// each expected entry is this prefix, the text and two CRLF pairs.
const std::string kEntry1 = "03/05/24    14:07:09: ";

using Projects = store_test::StoreTest;

TEST_F(Projects, CreateMakesTheTreeListsItAndLogsInTheNewProject)
{
    // A project already present, so the list sent after creation must hold both names.
    m_tmp.MakeFolder("projects/Older");
    quorvel::CreateProject("Mod One");

    EXPECT_TRUE(m_messages.empty());
    const Path p = At("projects") / "Mod One";
    // The whole vector is compared, so the new tree has exactly these seven folders and no others.
    EXPECT_EQ(files::ListFolders(p),
              (std::vector<std::string>{"compiled", "emphaty", "faction_prop", "initialworld",
                                        "misc", "Protocol", "XML"}));
    EXPECT_EQ(files::ListFolders(p / "emphaty"), std::vector<std::string>{"new"});
    // Every content folder starts empty; only Protocol receives a file.
    for (const char* folder :
         {"emphaty/new", "faction_prop", "initialworld", "XML", "compiled", "misc"})
        EXPECT_EQ(m_tmp.CountEntries(std::string("projects/Mod One/") + folder), 0) << folder;
    EXPECT_EQ(m_tmp.Get("projects/Mod One/Protocol/protocol.txt"),
              kEntry1 + "Project created.\r\n\r\n");
    // Creation sends exactly one list to the project-list sink, and that list holds the new name
    // and the existing one.
    EXPECT_EQ(m_lists, (std::vector<std::vector<std::string>>{{"Mod One", "Older"}}));
}

TEST_F(Projects, CreatedEntryNeverLandsInTheLoadedProject)
{
    m_tmp.MakeFolder("projects/Loaded");
    m_tmp.MakeFolder("projects/Loaded/Protocol");
    // Another project is active while creating, yet the creation entry must go to the new
    // project's log.
    quorvel::SetActiveProject("Loaded");
    quorvel::CreateProject("Fresh");
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(m_tmp.Exists("projects/Loaded/Protocol/protocol.txt"));
    EXPECT_TRUE(m_tmp.Exists("projects/Fresh/Protocol/protocol.txt"));
}

TEST_F(Projects, RefusedNamesShowTheCriticalMessageAndMakeNothing)
{
    m_tmp.MakeFolder("projects/Existing");
    struct Case {
        const char* name;
        std::string project;
        int error;
    };
    // The first three cases are an empty name or one that matches an existing folder, even in
    // another case, and they share one error number; the rest could not stand as one plain folder
    // entry and share the other.
    const Case cases[] = {
        {"empty", "", 75},
        {"existing", "Existing", 75},
        {"existing in other case", "eXISTING", 75},
        {"dot", ".", 52},
        {"dot dot", "..", 52},
        {"climbing out", "../outside", 52},
        {"slash", "a/b", 52},
        {"backslash", "a\\b", 52},
        {"NUL", std::string("a\0b", 3), 52},
        {"control character", "a\tb", 52},
        {"line feed", "a\nb", 52},
        {"less than", "a<b", 52},
        {"greater than", "a>b", 52},
        {"colon", "C:x", 52},
        {"quote", "a\"b", 52},
        {"bar", "a|b", 52},
        {"question mark", "a?", 52},
        {"star", "*", 52},
        {"ends in a blank", "name ", 52},
        {"ends in a point", "name.", 52},
        {"starts with a point, so never listed", ".mod", 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so that the size check counts only this call's message.
        m_messages.clear();
        quorvel::CreateProject(c.project);
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].prompt, "An error occured during create your project.\r\nError " +
                                            std::to_string(c.error) + ": " +
                                            platform::ErrorDescription(c.error));
        EXPECT_EQ(m_messages[0].buttons, quorvel::vbCritical);
        EXPECT_EQ(m_messages[0].title, "Quorvel");
        // After any refusal only Existing remains below projects, it is still empty, and nothing
        // new appears beside projects.
        EXPECT_EQ(m_tmp.CountEntries("projects"), 1);
        EXPECT_EQ(m_tmp.CountEntries("projects/Existing"), 0);
        EXPECT_EQ(m_tmp.CountEntries(), 1) << "nothing beside projects";
    }
    // No refused call sends a project list.
    EXPECT_TRUE(m_lists.empty());

    // Names Windows accepts are used as typed.
    quorvel::CreateProject(" lead blank, dots.in.it & \xE4");
    // The misc subfolder proves the whole tree was built with the name as typed, leading blank
    // included; the last typed byte shows up on disk as the two bytes in this path.
    EXPECT_TRUE(m_tmp.Exists("projects/ lead blank, dots.in.it & \xC3\xA4/misc"));
}

TEST_F(Projects, CreateWithoutProjectsFolderReportsPathNotFound)
{
    ::rmdir((m_tmp / "projects").c_str());
    // With the projects folder gone, creation reports error 76 in its message and creates nothing
    // in the program folder.
    quorvel::CreateProject("A");
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].prompt.find("Error 76: Path not found"), std::string::npos);
    EXPECT_EQ(m_tmp.CountEntries(), 0);
}

TEST_F(Projects, ProjectListHoldsFolderNamesByNameIgnoringCase)
{
    // An empty projects folder gives an empty list, not a failure.
    EXPECT_EQ(quorvel::RefreshProjectList(), std::vector<std::string>{});
    for (const char* d : {"beta", "Alpha", "gamma"})
        m_tmp.MakeFolder(std::string("projects/") + d);
    // A plain file is not a project and is left out of the list.
    m_tmp.Put("projects/a_file", "");
    EXPECT_EQ(quorvel::RefreshProjectList(), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    // The returned list is also the one sent to the sink.
    EXPECT_EQ(m_lists.back(), (std::vector<std::string>{"Alpha", "beta", "gamma"}));

    ::system(("rm -rf '" + (m_tmp / "projects") + "'").c_str());
    // Unlike CreateProject, a missing projects folder reaches the RefreshProjectList caller as
    // raised error 76 instead of as a message.
    EXPECT_EQ(ErrorOf([] { quorvel::RefreshProjectList(); }), 76);
}

class FactionRegistry : public store_test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        m_tmp.MakeFolder("projects/P");
        m_tmp.MakeFolder("projects/P/misc");
        // Selected as "p" although the folder is "P": the tests then read P's registry, so the
        // project name matches the folder regardless of case.
        quorvel::SetActiveProject("p");
    }
};

TEST_F(FactionRegistry, RowsFollowTheSectionLinesWithTheirDefaults)
{
    // Only lines that begin with "[" and end with "]" open a section, so "[x] " and " [y]" are
    // ignored; keys grp and rep are found in any case, and the blank line is skipped.
    m_tmp.Put("projects/P/misc/factions.ini", "[a]\r\ngrp=Group A\r\nRep=0.5\r\n"
                                              "[b]\r\n"
                                              "\r\n"
                                              "[a]\r\ngrp=second a\r\n"
                                              "[x] \r\n"
                                              " [y]\r\n"
                                              "[[br]ack]]\r\n"
                                              "[c]\r\nGRP=upper key\r\nrep=-0.3\r\n");
    const auto rows = quorvel::LoadFactionList();
    ASSERT_TRUE(rows);
    // A repeated section takes the values of its first occurrence, so the second a still gives
    // Group A and 0.5; all brackets are stripped from the key; a missing grp gives [ERROR] and a
    // missing rep gives 0.0; reputations stay text as written.
    const std::vector<std::vector<std::string>> expected = {
        {"a", "Group A", "0.5"},     {"b", "[ERROR]", "0.0"},    {"a", "Group A", "0.5"},
        {"brack", "[ERROR]", "0.0"}, {"c", "upper key", "-0.3"},
    };
    ASSERT_EQ(rows->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*rows)[i].key, expected[i][0]);
        EXPECT_EQ((*rows)[i].groupName, expected[i][1]);
        EXPECT_EQ((*rows)[i].reputation, expected[i][2]);
    }
}

TEST_F(FactionRegistry, TellsAnUnreadableRegistryFromAnEmptyOne)
{
    // Without misc/factions.ini there is no value at all, while a file with no section lines gives
    // a value holding zero rows.
    EXPECT_FALSE(quorvel::LoadFactionList()) << "new project: no registry";
    m_tmp.Put("projects/P/misc/factions.ini", "grp=no section\r\n");
    const auto rows = quorvel::LoadFactionList();
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());

    // Neither an empty active project nor one whose folder is gone raises; both give no value.
    quorvel::SetActiveProject("");
    EXPECT_FALSE(quorvel::LoadFactionList());
    quorvel::SetActiveProject("Gone");
    EXPECT_FALSE(quorvel::LoadFactionList());
}

class Protocol : public store_test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        m_tmp.MakeFolder("projects/P");
        m_tmp.MakeFolder("projects/P/Protocol");
        // P's Protocol folder exists but holds no log yet, so the first write creates it.
        quorvel::SetActiveProject("P");
    }
};

TEST_F(Protocol, EntriesAreFollowedByAnEmptyLine)
{
    quorvel::WriteProtocol("Faction_Prop.ini created...");
    // Moved to one second after the fixture's clock (1709647630 against 1709647629), so the second
    // stamp ends in :10.
    quorvel::SetProtocolClock([] { return std::chrono::system_clock::from_time_t(1709647630); });
    quorvel::WriteProtocol("second");
    // Entries are appended in order, each made of stamp, text and two CRLF pairs.
    EXPECT_EQ(m_tmp.Get("projects/P/Protocol/protocol.txt"),
              kEntry1 + "Faction_Prop.ini created...\r\n\r\n" +
                  "03/05/24    14:07:10: second\r\n\r\n");
}

TEST_F(Protocol, FailuresReachTheCaller)
{
    quorvel::SetActiveProject("");
    EXPECT_EQ(ErrorOf([] { quorvel::WriteProtocol("x"); }), 76);

    quorvel::SetActiveProject("P");
    ::rmdir((m_tmp / "projects/P/Protocol").c_str());
    EXPECT_EQ(ErrorOf([] { quorvel::WriteProtocol("x"); }), 76);
    EXPECT_EQ(m_tmp.CountEntries("projects/P"), 0);

    // The log's name taken by a folder: neither the append nor the rewrite can work.
    m_tmp.MakeFolder("projects/P/Protocol");
    // A folder at the log's own path makes the write fail with some nonzero error, and that folder
    // stays the only entry.
    m_tmp.MakeFolder("projects/P/Protocol/protocol.txt");
    EXPECT_NE(ErrorOf([] { quorvel::WriteProtocol("x"); }), 0);
    EXPECT_EQ(m_tmp.CountEntries("projects/P/Protocol"), 1);
}

// An append that fails where no log exists: the entry is written as a new log of its own.
TEST_F(Protocol, AFailedAppendWithoutALogWritesTheEntryAlone)
{
    // The log's name left as a link to a place that is gone: appending through it fails,
    // while a new file can take its place.
    ASSERT_EQ(::symlink("gone/protocol.txt", (m_tmp / "projects/P/Protocol/protocol.txt").c_str()),
              0);
    EXPECT_EQ(ErrorOf([] { quorvel::WriteProtocol("Original imported..."); }), 0);
    struct stat st;
    // lstat, not stat, so the check sees the entry itself: the dangling link has been replaced by
    // a regular file.
    ASSERT_EQ(::lstat((m_tmp / "projects/P/Protocol/protocol.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(m_tmp.Get("projects/P/Protocol/protocol.txt"),
              kEntry1 + "Original imported...\r\n\r\n");
    EXPECT_EQ(m_tmp.CountEntries("projects/P/Protocol"), 1);
}

// The unprivileged half of the case below: writes one entry into the project "P" of the
// program folder the parent names, and exits with the error number it met.
TEST(ProtocolAsOtherUser, WriteOneEntry)
{
    const char* folder = std::getenv("QV_TEST_PROGRAM_FOLDER");
    if (!folder)
        GTEST_SKIP() << "run by AnExistingLogThatRefusesTheAppendKeepsItsHistory only";
    quorvel::SetProgramFolder(folder);
    quorvel::SetActiveProject("P");
    // _Exit ends the child at once with the error number as its status and skips the test
    // framework's exit handlers, so the parent reads the number unchanged.
    std::_Exit(
        testing_support::ErrorOf([] { quorvel::WriteProtocol("Faction_Prop.ini created..."); }));
}

TEST_F(Protocol, AnExistingLogThatRefusesTheAppendKeepsItsHistory)
{
    // A log the user may not write to, in a folder where a new file could still replace it:
    // the failure goes to the caller and the history stays as it was.
    const std::string history = kEntry1 + "Project created.\r\n\r\n";
    m_tmp.Put("projects/P/Protocol/protocol.txt", history);
    // Each folder on the way is opened to all users so that the other user reaches the log and
    // could create a file beside it; the log itself then becomes read-only for everyone.
    for (const char* folder : {"", "projects", "projects/P", "projects/P/Protocol"})
        ASSERT_EQ(::chmod((m_tmp / folder).c_str(), 0777), 0) << folder;
    ASSERT_EQ(::chmod((m_tmp / "projects/P/Protocol/protocol.txt").c_str(), 0444), 0);

    // Runs WriteOneEntry as another user against this program folder; the child's exit status is
    // the error it met.
    const int error = testing_support::RunTestAsOtherUser(
        "ProtocolAsOtherUser.WriteOneEntry", {{"QV_TEST_PROGRAM_FOLDER", m_tmp.path()}});
    EXPECT_EQ(error, 70); // permission denied
    // The log keeps its content byte for byte and no second file is created beside it.
    EXPECT_EQ(m_tmp.Get("projects/P/Protocol/protocol.txt"), history);
    EXPECT_EQ(m_tmp.CountEntries("projects/P/Protocol"), 1);
}

using ListsAndExistence = store_test::StoreTest;

TEST_F(ListsAndExistence, LoadListFromFileSkipsOnlyEmptyLines)
{
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> items;
    };
    // Only zero-length lines are dropped: a line holding one blank stays, items are not trimmed,
    // and a last line without CRLF still counts.
    const Case cases[] = {
        {"blank line kept, empty skipped", "a\r\n\r\n \r\nb\r\n", {"a", " ", "b"}},
        {"written list with its empty last line", "x\r\ny\r\n\r\n", {"x", "y"}},
        {"empty list", "\r\n", {}},
        {"no trimming", "  ship one \r\nlast", {"  ship one ", "last"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_tmp.Put("l.lst", c.content);
        // The file is written as l.lst but read as L.LST, so the lookup finds the name regardless
        // of case.
        EXPECT_EQ(quorvel::LoadListFromFile(At("L.LST")), c.items);
    }
    // A missing file and a folder both give an empty list rather than an error.
    EXPECT_TRUE(quorvel::LoadListFromFile(At("none.lst")).empty());
    EXPECT_TRUE(quorvel::LoadListFromFile(At("projects")).empty());
}

TEST_F(ListsAndExistence, FileExistsTestsTheLiteralPath)
{
    m_tmp.Put("Shiplist_abc.lst", "");
    EXPECT_TRUE(quorvel::FileExists(At("shiplist_ABC.lst")));
    // Wildcard characters are taken literally, so patterns that would match the file report false.
    EXPECT_FALSE(quorvel::FileExists(At("Shiplist_*.lst")));
    EXPECT_FALSE(quorvel::FileExists(At("Shiplist_ab?.lst")));
    EXPECT_FALSE(quorvel::FileExists(At("projects")));
    // A path under a missing folder gives false instead of raising.
    EXPECT_FALSE(quorvel::FileExists(At("none") / "x"));
}

} // namespace
