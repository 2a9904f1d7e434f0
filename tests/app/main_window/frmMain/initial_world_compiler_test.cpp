/*
 * Runs the initial-world compile end to end against a temporary project. Each test writes the
 * faction source grp.ini through the fixture and calls CompileInitialWorld with a picker list,
 * which gives one block per entry, and a row list, which gives one rep line per entry. It then
 * compares the compiled file, the protocol log and the progress callbacks byte for byte. A
 * successful run replaces the output and appends one protocol entry; a failed one leaves neither
 * output nor entry.
 */
#include <gtest/gtest.h>

#include "app/main_window/frmMain/initial_world_compiler.h"
#include "tests/app/main_window/frmMain/initial_world_fixture.h"

namespace {

using initworld_test::kCompiledHeader;
using initworld_test::ProtocolEntry;
using quorvel::CompileInitialWorld;
using quorvel::InitialWorldProgress;

// Used both as picker and as rows, so each of the three blocks carries one rep line per faction,
// itself included.
const std::vector<std::string> kThree = {"qv_alpha", "qv_bravo", "qv_cyan"};

// Three factions: one complete (with a stored line break and its own reputation), one
// with a few keys in a section spelled in other case, one with no section at all.
const std::string kSource = "[qv_alpha]\r\n"
                            "ids_name=196610\r\n"
                            "ids_short_name=196846\r\n"
                            "ids_info=458752/20&\\second line\r\n"
                            "qv_alpha=0.9\r\n"
                            "qv_bravo=-0.65\r\n"
                            "qv_cyan=letters\r\n"
                            "[QV_Bravo]\r\n"
                            "ids_name=196611\r\n"
                            "qv_alpha=-0.3\r\n";

// Each block is nickname, ids_name, ids_info, ids_short_name, then the reps in row order, closed
// by an empty line, and the file ends with one more CRLF. Alpha's stored marker comes out as a
// real line break, 'letters' is copied unchecked, bravo's missing reputation for cyan becomes 0.0,
// and cyan, with no section, gets empty IDs and 0.0 throughout.
const std::string kGolden = kCompiledHeader + "[Group]\r\n"
                                              "nickname = qv_alpha\r\n"
                                              "ids_name = 196610\r\n"
                                              "ids_info = 458752\r\n"
                                              "second line\r\n"
                                              "ids_short_name = 196846\r\n"
                                              "rep = 0.9, qv_alpha\r\n"
                                              "rep = -0.65, qv_bravo\r\n"
                                              "rep = letters, qv_cyan\r\n"
                                              "\r\n"
                                              "[Group]\r\n"
                                              "nickname = qv_bravo\r\n"
                                              "ids_name = 196611\r\n"
                                              "ids_info = \r\n"
                                              "ids_short_name = \r\n"
                                              "rep = -0.3, qv_alpha\r\n"
                                              "rep = 0.0, qv_bravo\r\n"
                                              "rep = 0.0, qv_cyan\r\n"
                                              "\r\n"
                                              "[Group]\r\n"
                                              "nickname = qv_cyan\r\n"
                                              "ids_name = \r\n"
                                              "ids_info = \r\n"
                                              "ids_short_name = \r\n"
                                              "rep = 0.0, qv_alpha\r\n"
                                              "rep = 0.0, qv_bravo\r\n"
                                              "rep = 0.0, qv_cyan\r\n"
                                              "\r\n"
                                              "\r\n";

// Adds nothing to the fixture, which supplies the project folders and makes P the active project.
class InitialWorldCompile : public initworld_test::InitialWorldProjectTest {};

TEST_F(InitialWorldCompile, ThreeFactionsByteForByteAndAgainOverTheOldFile)
{
    PutFile("initialworld/grp.ini", kSource);
    // The 5000-byte old file must be replaced wholly, not appended to or patched.
    PutFile("compiled/initialworld.ini", std::string(5000, 'x'));

    CompileInitialWorld(kThree, kThree);
    EXPECT_EQ(Compiled(), kGolden);
    EXPECT_EQ(Protocol(), ProtocolEntry("Initialworld.ini created..."));

    // A second run over its own output must give the same bytes and add a second protocol entry,
    // while the source is never written.
    CompileInitialWorld(kThree, kThree);
    EXPECT_EQ(Compiled(), kGolden);
    EXPECT_EQ(Protocol(), ProtocolEntry("Initialworld.ini created...") +
                              ProtocolEntry("Initialworld.ini created..."));
    EXPECT_EQ(Source(), kSource);
}

TEST_F(InitialWorldCompile, BlocksFollowThePickerAndLinesFollowTheRows)
{
    PutFile("initialworld/grp.ini", kSource);
    // Two blocks (picker order), each naming the rows in row order, a row that is no
    // faction of the picker included.
    CompileInitialWorld({"qv_bravo", "qv_alpha"}, {"qv_cyan", "qv_alpha", "qv_delta"});
    // qv_delta has no section, so both blocks give it 0.0; alpha's block keeps cyan's 'letters'
    // and bravo's block its -0.3 for alpha.
    EXPECT_EQ(Compiled(), kCompiledHeader +
                              "[Group]\r\nnickname = qv_bravo\r\nids_name = 196611\r\n"
                              "ids_info = \r\nids_short_name = \r\n"
                              "rep = 0.0, qv_cyan\r\nrep = -0.3, qv_alpha\r\n"
                              "rep = 0.0, qv_delta\r\n\r\n"
                              "[Group]\r\nnickname = qv_alpha\r\nids_name = 196610\r\n"
                              "ids_info = 458752\r\nsecond line\r\nids_short_name = 196846\r\n"
                              "rep = letters, qv_cyan\r\nrep = 0.9, qv_alpha\r\n"
                              "rep = 0.0, qv_delta\r\n\r\n\r\n");
}

TEST_F(InitialWorldCompile, EmptyRegistryWritesTheHeaderAndTheEntry)
{
    std::vector<std::string> calls;
    InitialWorldProgress progress;
    // Only setOverallMax is set; the other callbacks stay empty and the run must still finish.
    progress.setOverallMax = [&](double v) { calls.push_back("max " + std::to_string(int(v))); };
    CompileInitialWorld({}, {}, progress);
    // With no blocks, the output is the header followed only by the closing CRLF.
    EXPECT_EQ(Compiled(), kCompiledHeader + "\r\n");
    EXPECT_EQ(Protocol(), ProtocolEntry("Initialworld.ini created..."));
    EXPECT_EQ(calls, std::vector<std::string>{"max 0"});
}

TEST_F(InitialWorldCompile, ProgressRunsMaxThenValuePerBlockAndRow)
{
    std::vector<std::string> calls;
    // Each recorder appends its name and the value cut to an int, so order and values of all calls
    // compare as one list.
    auto rec = [&](const char* what) {
        return [&calls, what](double v) {
            calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(v)));
        };
    };
    InitialWorldProgress progress{rec("overallMax"), rec("overall"), rec("currentMax"),
                                  rec("current")};
    CompileInitialWorld({"qv_alpha", "qv_bravo"}, {"qv_alpha", "qv_bravo", "qv_cyan"}, progress);
    // Per block, currentMax is the row count, then current is reported from 0 before the first row
    // up to 3 after the last.
    const std::vector<std::string> block = {"currentMax 3", "current 0", "current 1", "current 2",
                                            "current 3"};
    // overallMax is the block count and comes first; overall counts finished blocks after each
    // block's rows.
    std::vector<std::string> expected = {"overallMax 2"};
    expected.insert(expected.end(), block.begin(), block.end());
    expected.push_back("overall 1");
    expected.insert(expected.end(), block.begin(), block.end());
    expected.push_back("overall 2");
    EXPECT_EQ(calls, expected);
}

TEST_F(InitialWorldCompile, NoProjectLoadedDoesNothingAtAll)
{
    // An empty project name means no project is loaded.
    quorvel::SetActiveProject("");
    bool called = false;
    InitialWorldProgress progress;
    progress.setOverallMax = [&](double) { called = true; };
    EXPECT_NO_THROW(CompileInitialWorld(kThree, kThree, progress));
    EXPECT_FALSE(called);
    EXPECT_EQ(m_tmp.CountEntries("projects/P/compiled"), 0);
    EXPECT_FALSE(HasFile("Protocol/protocol.txt"));
}

TEST_F(InitialWorldCompile, FailedWriteRaisesNamesTheFileAndWritesNoEntry)
{
    PutFile("initialworld/grp.ini", kSource);
    ::rmdir((m_tmp / "projects/P/compiled").c_str());
    double overall = -1;
    InitialWorldProgress progress;
    progress.setOverallValue = [&](double v) { overall = v; };
    try {
        CompileInitialWorld(kThree, kThree, progress);
        FAIL() << "no error raised";
    } catch (const platform::RunTimeError& e) {
        EXPECT_EQ(e.number(), 76);
        // The message names the file by its project-relative path with a backslash separator.
        EXPECT_NE(e.description().find("compiled\\initialworld.ini was not written"),
                  std::string::npos)
            << e.description();
    }
    // All three blocks are built before the write, so overall had already reached 3 when it
    // failed.
    EXPECT_EQ(overall, 3); // the bar keeps what it reached
    EXPECT_FALSE(HasFile("Protocol/protocol.txt"));
    // The failed compile does not create the removed folder again.
    EXPECT_FALSE(HasFile("compiled"));
}

TEST_F(InitialWorldCompile, FailedRenameLeavesNoTemporaryFileAndNoEntry)
{
    // A folder in the way of the rename makes the write fail after the text was built.
    PutFile("initialworld/grp.ini", kSource);
    // A non-empty folder under the output's name makes replacing the file fail after the text was
    // written out.
    m_tmp.MakeFolder("projects/P/compiled/initialworld.ini");
    m_tmp.Put("projects/P/compiled/initialworld.ini/inside", "x");

    EXPECT_NE(ErrorOf([&] { CompileInitialWorld(kThree, kThree); }), 0);
    EXPECT_EQ(m_tmp.Get("projects/P/compiled/initialworld.ini/inside"), "x");
    // One entry, the folder itself, shows the temporary file of the write was removed.
    EXPECT_EQ(m_tmp.CountEntries("projects/P/compiled"), 1);
    EXPECT_FALSE(HasFile("Protocol/protocol.txt"));
}

} // namespace
