// The compilers read each block's values through one look-up of the file (IniBlockReader);
// held against reading each value through ReadIni, every compile gives the same bytes, bar
// settings and protocol, on projects with the odd cases a modder's files hold.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_window/frmMain/empathy_compiler.h"
#include "app/main_window/frmMain/faction_prop_compiler.h"
#include "app/main_window/frmMain/initial_world_compiler.h"
#include "app/project_store/modINI.h"
#include "platform/files/files.h"
#include "platform/files/native_file.h"
#include "platform/profile/section_scan.h"
#include "tests/app/main_window/frmMain/loaded_project_fixture.h"

namespace {

using Keys = std::vector<std::string>;

// What one compile left: its output file and every bar setting in order.
struct Outcome {
    std::string output;
    std::vector<std::string> bars;
    std::string protocol;
};

// Faction keys with every odd case of a registry: one padded with a blank, one in capitals.
Keys Factions(int n)
{
    Keys keys;
    for (int i = 0; i < n; ++i)
        keys.push_back("qv_f" + std::to_string(i));
    keys.push_back(" qv_pad");
    keys.push_back("QV_CAPS");
    return keys;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// One section per key of `keys` in the way of faction i: missing, keys in other letter case,
// a repeated section with other values, values of 300 characters, the line-break escape, a
// value of blanks, blanks around "=" and in the header, a comment and a line without "=".
std::string Section(int i, const std::string& name, const std::vector<std::string>& keys)
{
    const std::string v = "v" + std::to_string(i);
    std::string text;
    switch (i % 6) {
    case 0:
        return "";
    case 1:
        text = "[" + name + "]\r\n";
        for (const std::string& k : keys)
            text += Upper(k) + "=" + v + "_" + k + "\r\n";
        return text;
    case 2:
        text = "[" + name + "]\r\n";
        for (const std::string& k : keys)
            text += k + "=" + std::string(300, 'a' + i % 26) + "|" + k + "\r\n";
        text += "[" + Upper(name) + "]\r\n";
        for (const std::string& k : keys)
            text += k + "=repeated\r\n";
        return text;
    case 3:
        text = "[ " + Upper(name) + " ]\r\n; a comment=no\r\nno key here\r\n";
        for (const std::string& k : keys)
            text += "  " + k + " \t=  first/20&\\second/20&\\ \r\n";
        return text;
    case 4:
        text = "[" + name + "]\n";
        for (std::size_t j = 0; j < keys.size(); ++j)
            text += keys[j] + "=" + (j % 2 ? "   " : "") + "\n" + keys[j] + "=second\n";
        return text;
    default:
        text = "[" + name + "]\r\n";
        for (std::size_t j = 0; j < keys.size(); j += 2)
            text += keys[j] + "=" + std::string(250, 'x') + "/20&\\tail\r\n";
        return text;
    }
}

// A file of one section per faction in the way of each, with keys before the first section.
std::string IniOf(const Keys& factions, const std::vector<std::string>& keys)
{
    std::string text = keys.front() + "=before any section\r\n";
    for (std::size_t i = 0; i < factions.size(); ++i)
        text += Section(static_cast<int>(i), factions[i], keys);
    return text;
}

class BlockReads : public loaded_project::LoadedProjectTest {
protected:
    void SetUp() override
    {
        LoadedProjectTest::SetUp();
        MakeFolder("initialworld");
    }
    void TearDown() override
    {
        platform::profile::SetSectionReadThreshold(std::size_t(24) << 20);
        quorvel::SetBlockReadsEnabled(true);
        LoadedProjectTest::TearDown();
    }

    std::function<void(double)> Log(const char* what)
    {
        return [this, what](double v) { m_bars.push_back(what + std::to_string(v)); };
    }
    // The overall and the current bar of the empathy and initial-world compiles.
    template <class Progress> Progress TwoBars()
    {
        return {Log("all.Max "), Log("all.Value "), Log("cur.Max "), Log("cur.Value ")};
    }

    // Runs `compile` with block reads on or off and returns what it left; `edit`, when given,
    // runs first in the same action, so that the compile reads what the action holds.
    Outcome Run(bool byBlock, const std::function<void()>& compile, const char* output,
                const std::function<void()>& edit = {})
    {
        quorvel::SetBlockReadsEnabled(byBlock);
        m_bars.clear();
        const std::string protocolBefore = HasFile("Protocol/protocol.txt") ? Protocol() : "";
        if (edit) {
            platform::files::BeginAction();
            edit();
            compile();
            platform::files::EndAction();
        } else {
            compile();
        }
        quorvel::SetBlockReadsEnabled(true);
        return {HasFile(output) ? GetFile(output) : "<none>", m_bars,
                Protocol().substr(protocolBefore.size())};
    }

    // The compile read key by key and by block, on the files as they are and then inside an
    // action that has edited them first.
    void ExpectSame(const std::function<void()>& compile, const char* output,
                    const std::function<void()>& edit)
    {
        {
            SCOPED_TRACE("the files as they are");
            ExpectSame(Run(false, compile, output), Run(true, compile, output));
        }
        SCOPED_TRACE("inside an action that edited them");
        ExpectSame(Run(false, compile, output, edit), Run(true, compile, output, edit));
    }
    void ExpectSame(const Outcome& plain, const Outcome& block) const
    {
        EXPECT_EQ(block.output, plain.output);
        EXPECT_EQ(block.bars, plain.bars);
        EXPECT_EQ(block.protocol, plain.protocol);
        EXPECT_FALSE(plain.protocol.empty());
    }

    // An initial-world file with every odd case, and rows that name its factions in another
    // order and one that has no section.
    void PutInitialWorld()
    {
        m_factions = Factions(13);
        Keys keys = {"ids_name", "ids_info", "ids_short_name"};
        keys.insert(keys.end(), m_factions.begin(), m_factions.end());
        PutFile("initialworld/grp.ini", IniOf(m_factions, keys));
        m_rows.assign(m_factions.rbegin(), m_factions.rend());
        m_rows.push_back("qv_nowhere");
    }
    void CompileInitialWorld()
    {
        quorvel::CompileInitialWorld(m_factions, m_rows, TwoBars<quorvel::InitialWorldProgress>());
    }
    static void EditInitialWorld()
    {
        quorvel::WriteIni("qv_f4", "qv_f5", "held", quorvel::InitialWorldFile());
    }

    std::vector<std::string> m_bars;
    Keys m_factions;
    Keys m_rows;
};

const std::vector<std::string> kPropertyKeys = {
    "Legality",         "plurality",        "jump",          "msg_id_prefix", "mc_costume",
    "firstname_male",   "firstname_female", "lastname",      "rank_desig",    "formation_desig",
    "large_ship_desig", "large_ship_names", "scan_announce", "scan_chance"};
const char* const kListPrefixes[] = {"Shiplist_", "Voicelist_", "Bodylist_", "Scanlist_",
                                     "Formationlist_"};

TEST_F(BlockReads, FactionPropertiesCompileAsReadKeyByKey)
{
    const Keys factions = Factions(14);
    PutFile("faction_prop/grp.ini", IniOf(factions, kPropertyKeys));
    for (std::size_t i = 0; i < factions.size(); ++i) {
        const std::string& g = factions[i];
        for (const char* prefix : kListPrefixes) {
            const std::string name = prefix + g + ".lst";
            const std::string lines = "entry\r\n\r\n   \r\n lead " + g + "\r\nlast";
            switch (i % 4) {
            case 0: // missing
                break;
            case 1:
                PutFile("faction_prop/" + name, lines);
                break;
            case 2: // another letter case on disk
                PutFile("faction_prop/" + Upper(name), lines);
                break;
            default: // a folder of that name is no list
                MakeFolder("faction_prop/" + name);
            }
        }
    }
    const auto compile = [&] {
        quorvel::CompileFactionProperties(factions, {Log("Max "), Log("Value ")});
    };
    const auto edit = [] {
        quorvel::WriteIni("qv_f1", "lastname", "held", quorvel::FactionPropertiesFile());
    };
    ExpectSame(compile, "compiled/faction_prop.ini", edit);
}

TEST_F(BlockReads, EmpathyCompilesAsReadKeyByKey)
{
    const Keys factions = Factions(13);
    PutFile("emphaty/new/grp.ini", IniOf(factions, {"o_d", "r_m_s", "r_m_f", "r_m_a"}));
    for (std::size_t i = 0; i < factions.size(); ++i) {
        // Each rate file holds a section per faction in the way of a faction further on.
        std::string rates;
        for (std::size_t j = 0; j < factions.size(); ++j)
            rates += Section(static_cast<int>(i + j), factions[j], {"rep"});
        const std::string name = "emphaty/new/reps_" + factions[i] + ".facts";
        if (i % 3 == 1)
            PutFile(name, rates);
        else if (i % 3 == 2)
            PutFile("emphaty/new/REPS_" + Upper(factions[i]) + ".FACTS", rates);
    }
    const auto compile = [&] {
        quorvel::CompileEmpathy(factions, factions, TwoBars<quorvel::EmpathyProgress>());
    };
    const auto edit = [] {
        quorvel::WriteIni("qv_f2", "rep", "held", quorvel::ReputationFile("qv_f1"));
        quorvel::WriteIni("qv_f3", "o_d", "held", quorvel::EmpathyFile());
    };
    ExpectSame(compile, "compiled/emphaty.ini", edit);
}

TEST_F(BlockReads, InitialWorldCompilesAsReadKeyByKey)
{
    PutInitialWorld();
    ExpectSame([this] { CompileInitialWorld(); }, "compiled/initialworld.ini", EditInitialWorld);
}

// Above the parse budget the file is read a section at a time, not held whole: held against
// reading it whole, the compile gives the same bytes, bar settings and protocol; inside an
// action that holds an edit of it, it is read as held.
TEST_F(BlockReads, InitialWorldAboveTheBudgetCompilesAsReadWhole)
{
    PutInitialWorld();
    // Read by sections only once its version has settled.
    const platform::files::Path file = quorvel::InitialWorldFile();
    for (int tries = 0; tries < 500; ++tries) {
        if (platform::files::detail::Settled(platform::files::VersionOf(file)))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto run = [this](std::size_t threshold, const std::function<void()>& first = {}) {
        platform::profile::SetSectionReadThreshold(threshold);
        return Run(
            true, [this] { CompileInitialWorld(); }, "compiled/initialworld.ini", first);
    };
    const Outcome whole = run(0);
    const std::size_t before = platform::profile::SectionReads();
    ExpectSame(whole, run(64));
    EXPECT_GE(platform::profile::SectionReads() - before, m_factions.size()) << "by sections";
    SCOPED_TRACE("inside an action that edited it");
    ExpectSame(run(0, EditInitialWorld), run(64, EditInitialWorld));
}

} // namespace
