/*
 * Checks the path builders of the active project. Each builder returns a path below
 * projects/<active project> in the program folder. Keys that would escape or split a file name
 * raise 52, and any builder raises 76 when no project is active. The fixture only selects P; P's
 * folders are made only in the case test, because building a path does not need them to exist.
 */
#include "app/project_store/project_paths.h"
#include "app/project_store/txtReadWrite.h"
#include "platform/files/files.h"
#include "store_fixture.h"

namespace {

using quorvel::FactionList;
using quorvel::Path;

class ProjectPaths : public store_test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        quorvel::SetActiveProject("P");
    }
};

TEST_F(ProjectPaths, NamesEveryFileAsItsWritersMakeIt)
{
    // List files join a prefix for their kind, an underscore, the key and .lst; a key with a blank
    // is kept as given, and a key of three points is accepted and simply gets .tmp appended.
    struct Case {
        const char* name;
        std::function<Path()> path;
        const char* relative;
    };
    // clang-format off
    const Case cases[] = {
        {"registry",         quorvel::FactionRegistryFile,                                         "misc/factions.ini"},
        {"properties",       quorvel::FactionPropertiesFile,                                       "faction_prop/grp.ini"},
        {"empathy",          quorvel::EmpathyFile,                                                 "emphaty/new/grp.ini"},
        {"initial world",    quorvel::InitialWorldFile,                                            "initialworld/grp.ini"},
        {"compiled props",   quorvel::CompiledFactionPropFile,                                     "compiled/faction_prop.ini"},
        {"compiled empathy", quorvel::CompiledEmpathyFile,                                         "compiled/emphaty.ini"},
        {"compiled world",   quorvel::CompiledInitialWorldFile,                                    "compiled/initialworld.ini"},
        {"protocol",         quorvel::ProtocolFile,                                                "protocol/protocol.txt"},
        {"ships",            [] { return quorvel::FactionListFile(FactionList::Ship, "Li N"); },   "faction_prop/Shiplist_Li N.lst"},
        {"voices",           [] { return quorvel::FactionListFile(FactionList::Voice, "k"); },     "faction_prop/Voicelist_k.lst"},
        {"bodies",           [] { return quorvel::FactionListFile(FactionList::Body, "k"); },      "faction_prop/Bodylist_k.lst"},
        {"scans",            [] { return quorvel::FactionListFile(FactionList::Scan, "k"); },      "faction_prop/Scanlist_k.lst"},
        {"formations",       [] { return quorvel::FactionListFile(FactionList::Formation, "k"); }, "faction_prop/Formationlist_k.lst"},
        {"reputations",      [] { return quorvel::ReputationFile("fc_x"); },                       "emphaty/new/reps_fc_x.facts"},
        {"scratch",          [] { return quorvel::EmpathyScratchFile("..."); },                    "emphaty/new/....tmp"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Literal gives the path as built, so each name appears in its builder's own spelling,
        // joined to the program folder and projects/P/.
        EXPECT_EQ(c.path().Literal(), m_tmp / "projects/P/" + c.relative);
    }
}

TEST_F(ProjectPaths, RefusesKeysThatWouldBecomePathsAndPathsOfNoProject)
{
    // Keys of one or two points, any slash or backslash, CR, LF or NUL are refused with 52 by all
    // three builders that take a key.
    for (const std::string& key :
         {std::string("."), std::string(".."), std::string("a/b"), std::string("..\\..\\x"),
          std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3)}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ErrorOf([&] { quorvel::FactionListFile(FactionList::Ship, key); }), 52);
        EXPECT_EQ(ErrorOf([&] { quorvel::ReputationFile(key); }), 52);
        EXPECT_EQ(ErrorOf([&] { quorvel::EmpathyScratchFile(key); }), 52);
    }

    quorvel::SetActiveProject("");
    // With no project active, every builder raises 76, the project folder call included.
    const std::function<void()> calls[] = {
        [] { quorvel::ActiveProjectFolder(); },
        [] { quorvel::FactionRegistryFile(); },
        [] { quorvel::ProtocolFile(); },
        [] { quorvel::CompiledEmpathyFile(); },
        [] { quorvel::FactionListFile(FactionList::Body, "k"); },
        [] { quorvel::ReputationFile("k"); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(ErrorOf(call), 76);
}

TEST_F(ProjectPaths, KeysDifferingInCaseReachTheSameFiles)
{
    m_tmp.MakeFolder("projects/P");
    m_tmp.MakeFolder("projects/P/faction_prop");
    // Written under one case of the key and then read and deleted under others; the read returns
    // the text with the CRLF that the writer adds.
    quorvel::WriteTextFile(quorvel::FactionListFile(FactionList::Ship, "Li_Police"), "ship");
    EXPECT_EQ(quorvel::ReadTextFile(quorvel::FactionListFile(FactionList::Ship, "li_POLICE")),
              "ship\r\n");
    platform::files::DeleteFile(quorvel::FactionListFile(FactionList::Ship, "LI_police"));
    // After the delete faction_prop is empty, so all three keys reached one single file.
    EXPECT_EQ(m_tmp.CountEntries("projects/P/faction_prop"), 0);
}

} // namespace
