/*
 * Checks the empathy compiler on a loaded project, which turns the factor values in grp.ini and
 * the per-faction rate files under emphaty/new into compiled/emphaty.ini, with one
 * [RepChangeEffects] block per faction. The Compile fixture hands CompileEmpathy a recorder that
 * logs every progress-bar assignment. Tests compare that call sequence as well as the bytes
 * written, the protocol entry and what remains in each folder. Cases cover the parsed-file budget,
 * replacing stale output and scratch files, keys whose case differs from file names, keys holding
 * a path separator, a missing project and failed writes with their error numbers.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_window/frmMain/empathy_compiler.h"
#include "platform/errors/run_time_error.h"
#include "platform/files/files.h"
#include "tests/app/main_window/frmMain/loaded_project_fixture.h"

namespace {

using loaded_project::ProtocolEntry;
using Keys = std::vector<std::string>;

class Compile : public loaded_project::LoadedProjectTest {
protected:
    // Every bar assignment in order, as "<bar> <property> <value>".
    std::vector<std::string> calls;

    // Each callback logs its bar name with the value cut to an int, so an empty registry's overall
    // Max shows as "all.Max -1".
    quorvel::EmpathyProgress Recorder()
    {
        auto log = [this](const char* what) {
            return [this, what](double v) {
                calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(v)));
            };
        };
        // The braced order binds overall max, overall value, current max and current value; every
        // expected sequence below relies on this pairing.
        return {log("all.Max"), log("all.Value"), log("cur.Max"), log("cur.Value")};
    }

    // The same list serves both as the factions that get blocks and as the rows each block rates.
    void Run(const Keys& factions) { quorvel::CompileEmpathy(factions, factions, Recorder()); }
};

const Keys kThree = {"qv_alpha", "qv_beta", "qv_gamma"};

// alpha: four distinct factors and a rate file that also rates itself (never compiled);
// beta: one factor with a stored line break and no rate file; gamma: no factors at all, and
// a rate file whose keys differ in letter case from the registry's.
void PutThree(const Compile& t)
{
    // Alpha's section sets all four factors, while beta's sets only r_m_s, whose value the
    // expected output shows split over two lines.
    t.PutFile("emphaty/new/grp.ini", "[qv_alpha]\r\no_d=-0.3\r\nr_m_s=0.2\r\nr_m_f=-0.1\r\n"
                                     "r_m_a=0.05\r\n[qv_beta]\r\nr_m_s=0.1/20&\\x\r\n");
    // The sections come in a different order from the output: the compiled alpha block rates beta
    // before gamma, following the registry rather than the file.
    t.PutFile("emphaty/new/reps_qv_alpha.facts",
              "[qv_gamma]\r\nrep=-0.65\r\n[qv_alpha]\r\nrep=0.9\r\n[qv_beta]\r\nrep=0.5\r\n");
    // The file name and the section both differ in case from the registry keys, yet gamma's block
    // still reads 0.25 toward qv_alpha from this file.
    t.PutFile("emphaty/new/reps_QV_GAMMA.facts", "[QV_ALPHA]\r\nrep=0.25\r\n\r\n");
}

// Each block opens with two blank lines, then the group line and the four events in a fixed order,
// with 0.0 for a missing factor. One emphaty_rate line follows per other faction in registry
// order, then a closing blank line.
const std::string kThreeCompiled = "\r\n\r\n"
                                   "[RepChangeEffects]\r\n"
                                   "group = qv_alpha\r\n"
                                   "event = object_destruction, -0.3\r\n"
                                   "event = random_mission_success, 0.2\r\n"
                                   "event = random_mission_failure, -0.1\r\n"
                                   "event = random_mission_abortion, 0.05\r\n"
                                   "emphaty_rate = qv_beta, 0.5\r\n"
                                   "emphaty_rate = qv_gamma, -0.65\r\n"
                                   "\r\n"
                                   "\r\n\r\n"
                                   "[RepChangeEffects]\r\n"
                                   "group = qv_beta\r\n"
                                   "event = object_destruction, 0.0\r\n"
                                   "event = random_mission_success, 0.1\r\nx\r\n"
                                   "event = random_mission_failure, 0.0\r\n"
                                   "event = random_mission_abortion, 0.0\r\n"
                                   "emphaty_rate = qv_alpha, 0.0\r\n"
                                   "emphaty_rate = qv_gamma, 0.0\r\n"
                                   "\r\n"
                                   "\r\n\r\n"
                                   "[RepChangeEffects]\r\n"
                                   "group = qv_gamma\r\n"
                                   "event = object_destruction, 0.0\r\n"
                                   "event = random_mission_success, 0.0\r\n"
                                   "event = random_mission_failure, 0.0\r\n"
                                   "event = random_mission_abortion, 0.0\r\n"
                                   "emphaty_rate = qv_alpha, 0.25\r\n"
                                   "emphaty_rate = qv_beta, 0.0\r\n"
                                   "\r\n";

TEST_F(Compile, ThreeFactionsByteForByte)
{
    PutThree(*this);
    Run(kThree);

    EXPECT_EQ(GetFile("compiled/emphaty.ini"), kThreeCompiled);
    EXPECT_EQ(Protocol(), ProtocolEntry("Emphaty.ini compiled..."));
    // all.Max is the faction count minus one. In each block cur.Max is the row count, 3, and
    // cur.Value steps through every row, the faction's own included, before all.Value records the
    // block index 0, 1 or 2.
    std::vector<std::string> expected = {"all.Max 2"};
    for (int i = 0; i < 3; ++i) {
        for (const char* c : {"cur.Max 3", "cur.Value 1", "cur.Value 2", "cur.Value 3"})
            expected.push_back(c);
        expected.push_back("all.Value " + std::to_string(i));
    }
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(Entries("emphaty/new"), 3); // no scratch file made
}

// The compile keeps fewer parsed files while its output grows: what it writes and reports is
// that of a compile under any budget, and the budget it found is the one it leaves, after a
// failed write as well.
TEST_F(Compile, SameOutputUnderAnyParsedBudgetWhichStaysAsItWas)
{
    struct Case {
        const char* name;
        std::size_t budget;
        bool outputFolder;
    };
    // clang-format off
    const Case cases[] = {
        {"a failed write",                       5500,                           false},
        {"the program's budget",                 platform::files::kParsedBudget, true},
        {"none kept",                            0,                              true},
        {"a budget of a few files",              5500,                           true},
        {"a budget above the program's",         std::size_t(64) << 20,          true},
    };
    // clang-format on
    // The failed write first: the folder goes before anything was compiled into it.
    std::vector<std::string> reference;
    // Each case rewrites the inputs and clears calls. The first successful case sets the reference
    // bar sequence that every later budget must match.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutThree(*this);
        if (!c.outputFolder)
            RemoveFolder("compiled");
        calls.clear();
        // The budget is set just before the run, so the check after it shows whether the compile
        // left the budget as it found it.
        platform::files::SetParsedBudget(c.budget);
        int number = 0;
        try {
            Run(kThree);
        } catch (const platform::RunTimeError& e) {
            number = e.number();
        }
        // This is checked before the default is restored, after error 76 as well, so a compile
        // that lowered the budget and then failed would show here.
        EXPECT_EQ(platform::files::ParsedBudget(), c.budget);
        platform::files::SetParsedBudget(platform::files::kParsedBudget);
        if (!c.outputFolder) {
            EXPECT_EQ(number, 76);
            // The folder is made again so later cases can write to it; this case never sets the
            // reference.
            MakeFolder("compiled");
            continue;
        }
        EXPECT_EQ(number, 0);
        EXPECT_EQ(GetFile("compiled/emphaty.ini"), kThreeCompiled);
        if (reference.empty())
            reference = calls;
        EXPECT_EQ(calls, reference);
    }
}

TEST_F(Compile, OldOutputAndLeftoverScratchAreReplacedNotAppended)
{
    PutThree(*this);
    // Stale output plus a leftover scratch file; running twice shows that each run replaces the
    // output instead of appending to it.
    PutFile("compiled/emphaty.ini", "[RepChangeEffects]\r\ngroup = stale\r\n");
    PutFile("emphaty/new/qv_beta.tmp", "[RepChangeEffects]\r\ngroup = leftover\r\n");
    Run(kThree);
    Run(kThree);

    EXPECT_EQ(GetFile("compiled/emphaty.ini"), kThreeCompiled);
    EXPECT_FALSE(HasFile("emphaty/new/qv_beta.tmp"));
    // Only emphaty.ini remains: no scratch or temporary file stays beside it.
    EXPECT_EQ(Entries("compiled"), 1);
    EXPECT_EQ(Protocol(),
              ProtocolEntry("Emphaty.ini compiled...") + ProtocolEntry("Emphaty.ini compiled..."));
}

TEST_F(Compile, BlocksFollowTheListsGivenNotTheFiles)
{
    // Rows are named in row order, each block's own faction skipped by exact comparison:
    // a row differing only in letter case is another row.
    PutFile("emphaty/new/reps_qv_b.facts", "[qv_a]\r\nrep=0.3\r\n[qv_b]\r\nrep=0.7\r\n");
    // Only qv_b gets a block. Its QV_B row reads 0.7 from the [qv_b] section, so the section
    // lookup ignores case while the own-row skip does not.
    quorvel::CompileEmpathy({"qv_b"}, {"qv_b", "QV_B", "qv_a"}, Recorder());
    EXPECT_EQ(GetFile("compiled/emphaty.ini"),
              "\r\n\r\n[RepChangeEffects]\r\ngroup = qv_b\r\n"
              "event = object_destruction, 0.0\r\nevent = random_mission_success, 0.0\r\n"
              "event = random_mission_failure, 0.0\r\nevent = random_mission_abortion, 0.0\r\n"
              "emphaty_rate = QV_B, 0.7\r\nemphaty_rate = qv_a, 0.3\r\n\r\n");
}

TEST_F(Compile, SmallRegistries)
{
    struct Case {
        const char* name;
        Keys factions;
        std::string output; // "" for no file
        std::vector<std::string> calls;
    };
    // With no factions all.Max is -1 and no block is written. With one faction its only row is its
    // own, so no rate line appears.
    const Case cases[] = {
        {"empty registry removes the old output and makes none", {}, "", {"all.Max -1"}},
        {"one faction has no rate line",
         {"qv_solo"},
         "\r\n\r\n[RepChangeEffects]\r\ngroup = qv_solo\r\n"
         "event = object_destruction, 0.0\r\nevent = random_mission_success, 0.0\r\n"
         "event = random_mission_failure, 0.0\r\nevent = random_mission_abortion, 0.0\r\n\r\n",
         {"all.Max 0", "cur.Max 1", "cur.Value 1", "all.Value 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Reset before every case: an old output to see removed or replaced, and an empty protocol
        // so that each case finds exactly one entry.
        PutFile("compiled/emphaty.ini", "old\r\n");
        PutFile("Protocol/protocol.txt", "");
        Run(c.factions);
        EXPECT_EQ(HasFile("compiled/emphaty.ini"), !c.output.empty());
        EXPECT_EQ(GetFile("compiled/emphaty.ini"), c.output);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Protocol(), ProtocolEntry("Emphaty.ini compiled..."));
    }
}

TEST_F(Compile, KeyThatCannotNameAFileRatesZeroAndIsRatedByOthers)
{
    // The slash key still has a grp.ini section, so its o_d of 0.4 is compiled. Only its rate file
    // cannot be named, so its block rates qv_a at 0.0.
    PutFile("emphaty/new/grp.ini", "[qv/x]\r\no_d=0.4\r\n");
    PutFile("emphaty/new/reps_qv_a.facts", "[qv/x]\r\nrep=-0.2\r\n");
    Run({"qv_a", "qv/x"});
    const std::string out = GetFile("compiled/emphaty.ini");
    EXPECT_NE(out.find("group = qv_a\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("emphaty_rate = qv/x, -0.2\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("group = qv/x\r\nevent = object_destruction, 0.4\r\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("emphaty_rate = qv_a, 0.0\r\n\r\n"), std::string::npos) << out;
}

TEST_F(Compile, NoProjectDoesNothing)
{
    PutThree(*this);
    PutFile("compiled/emphaty.ini", "old");
    PutFile("emphaty/new/qv_beta.tmp", "leftover");
    // With an empty active project the compile returns without error, touches no bar, writes no
    // output, cleans up nothing and adds no protocol entry.
    quorvel::SetActiveProject("");
    EXPECT_EQ(ErrorOf([&] { Run(kThree); }), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GetFile("compiled/emphaty.ini"), "old");
    EXPECT_TRUE(HasFile("emphaty/new/qv_beta.tmp"));
    EXPECT_FALSE(HasFile("Protocol/protocol.txt"));
}

TEST_F(Compile, FailedWriteReportsAndLogsNothing)
{
    struct Case {
        const char* name;
        std::function<void(Compile&)> prepare;
        int number;
    };
    // Error 76 comes when the output folder is gone. Error 75 comes when a folder sits at the
    // output path, and the check after the loop shows that folder is kept with its contents.
    const Case cases[] = {
        {"compiled folder missing", [](Compile& t) { t.RemoveFolder("compiled"); }, 76},
        {"a folder where the output goes",
         [](Compile& t) {
             t.MakeFolder("compiled");
             t.MakeFolder("compiled/emphaty.ini");
             t.PutFile("compiled/emphaty.ini/kept.txt", "kept");
         },
         75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutThree(*this);
        // A leftover scratch file that must be gone even though the write fails.
        PutFile("emphaty/new/qv_alpha.tmp", "leftover");
        c.prepare(*this);
        int number = 0;
        std::string description;
        try {
            Run(kThree);
        } catch (const platform::RunTimeError& e) {
            number = e.number();
            description = e.description();
        }
        EXPECT_EQ(number, c.number);
        // The description names the output by a backslash path and mentions the previous file.
        EXPECT_NE(description.find("compiled\\emphaty.ini"), std::string::npos) << description;
        EXPECT_NE(description.find("previous file"), std::string::npos) << description;
        EXPECT_FALSE(HasFile("Protocol/protocol.txt"));
        EXPECT_EQ(Entries("emphaty/new"), 3); // grp.ini and two rate files: no scratch left
    }
    // This runs after the last case, which leaves the emphaty.ini folder in place.
    EXPECT_EQ(GetFile("compiled/emphaty.ini/kept.txt"), "kept");
    EXPECT_EQ(Entries("compiled"), 1); // no temporary file left
}

} // namespace
