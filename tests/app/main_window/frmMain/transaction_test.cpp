// A user action through the real main window is one transaction: when the disk fails while
// it is written, or the program is killed at any moment of it, every file it touched holds
// all its bytes from before or all from after, the protocol never claims what is not there,
// and the window shows what the disk holds.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/project_store/modFunctions.h"
#include "platform/files/fault_injection.h"
#include "platform/files/files.h"
#include "tests/support/killed_at_step.h"
#include "tests/support/other_user.h"
#include "tests/support/paused_at_step.h"
#include "tests/support/small_file_system.h"
#include "window_fixture.h"

namespace {

using namespace platform::forms;
namespace fault = platform::files::fault;
using Tree = std::map<std::string, std::string>;

const std::vector<std::string> kKeys = {"tq_amber", "tq_basalt", "tq_cobalt", "tq_dune"};

std::string StockEmpathy(std::size_t i)
{
    std::string text =
        "[RepChangeEffects]\r\ngroup = " + kKeys[i] + "\r\nevent = object_destruction, -0.3\r\n";
    for (std::size_t j = 0; j < kKeys.size(); ++j) {
        if (j != i)
            text += "emphaty_rate = " + kKeys[j] + ", 0." + std::to_string(i + j) + "\r\n";
    }
    return text;
}

std::string StockProperties(std::size_t i)
{
    return "[FactionProps]\r\naffiliation = " + kKeys[i] + "\r\nlegality = lawful\r\n" +
           "npc_ship = " + kKeys[i] + "_scout\r\nvoice = voice_" + std::to_string(i) +
           "\r\nlastname = 2301" + std::to_string(i) + "\r\n";
}

std::string StockInitialWorld(std::size_t i)
{
    std::string text =
        "[Group]\r\nnickname = " + kKeys[i] + "\r\nids_name = 1968" + std::to_string(i) + "\r\n";
    for (std::size_t j = 0; j < kKeys.size(); ++j)
        text += "rep = 0." + std::to_string(j) + ", " + kKeys[j] + "\r\n";
    return text;
}

struct Action {
    const char* name;
    std::function<void(class Transaction&)> run;
    // User actions of their own that come first (a pick), made before the one watched.
    std::function<void(class Transaction&)> prepare = {};
};

class Transaction : public mainwin_test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        quorvel::SetProtocolClock([] { return std::chrono::system_clock::time_point{}; });
        m_root = m_tmp.path();
        if (const char* given = std::getenv(kProgramFolderVariable)) {
            m_root = given; // prepared by the case that runs this one as another user
            quorvel::SetProgramFolder(m_root);
        } else {
            for (std::size_t i = 0; i < kKeys.size(); ++i)
                PutStock(kKeys[i], StockEmpathy(i).c_str(), StockProperties(i).c_str(),
                         StockInitialWorld(i).c_str());
        }
        ASSERT_TRUE(m_main->Load());
        SelectProject("Mod");
        Click("BreloButton6");
        Tick("Timer3", 500);
        ASSERT_EQ(quorvel::ActiveProject(), "Mod");
    }
    void TearDown() override
    {
        fault::Reset();
        quorvel::SetProtocolClock({});
        WindowTest::TearDown();
    }

public:
    void ImportAll() { Click("btnImportAll"); }
    void Compile(const char* button) { Click(button); }
    void PickEmpathy(const std::string& key)
    {
        auto& picker = Ctl<ComboBox>("cboemphaty_group");
        for (int i = 0; i < picker.ListCount(); ++i) {
            if (picker.List(i) == key)
                picker.SetListIndex(i);
        }
    }
    // The REP column of the empathy list: a double click on a row and a value typed.
    void PickForRep()
    {
        PickEmpathy(kKeys[1]);
        Ctl<CheckBox>("chkForceREP").SetValue(vbChecked);
    }
    void WriteRep(const std::string& value)
    {
        auto& view = Ctl<ListView>("lv_emphaty");
        view.SetSelectedItem(&view.ListItems()(3));
        m_dialogs->inputBoxAnswers.push_back(value);
        view.Raise("DblClick", view.DblClick);
    }
    void NewFaction(const std::string& key)
    {
        Ctl<TextBox>("txtNewNick").SetText(key);
        Ctl<TextBox>("txtNewDescr").SetText("New " + key);
        Click("btnnewfactionnew");
    }

    // Every file of the project, hidden ones (temporary files, records) included, and the
    // program folder's own hidden files.
    Tree Files(const std::string& project = "Mod") const
    {
        namespace fs = std::filesystem;
        Tree files;
        const std::string folder = m_root + "/projects/" + project;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), m_root).string()] = Get(entry.path());
        }
        for (const auto& entry : fs::directory_iterator(m_root)) {
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = "<hidden>";
        }
        return files;
    }
    static bool HasHidden(const Tree& tree)
    {
        for (const auto& [name, bytes] : tree) {
            if (name[0] == '.' || name.find("/.") != std::string::npos)
                return true;
        }
        return false;
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown = Column("lv_newfactions");
        for (const char* picker : {"cboFP_group", "cboemphaty_group", "cboInit_group"}) {
            const std::vector<std::string> entries = Entries(picker);
            shown.insert(shown.end(), entries.begin(), entries.end());
        }
        return shown;
    }

    // Runs `action` in a child process that is killed before its `step`-th step on the disk;
    // false when the action ended before that step.
    bool KilledAt(const Action& action, int step)
    {
        return testing_support::KilledAtStep(step, [&] { action.run(*this); });
    }

    // The program started anew as the user starts it: a new main window loads (its recovery
    // runs before the projects are listed), then the user loads the project again, so that
    // the next action is the same one the test watches. False when the window did not load.
    bool StartTheWindow()
    {
        m_dialogs->shown.clear();
        m_main.reset(); // the old window's end lets go of what the new one takes
        m_main = std::make_unique<quorvel::frmMain>();
        m_main->EndProgram = [this] { ++m_ended; };
        quorvel::SetActiveProject("");
        return StartWithProject("Mod");
    }
    // The user loads another project in the running window.
    void LoadProject(const std::string& name)
    {
        Click("BreloButton4");
        SelectProject(name);
        Click("BreloButton6");
    }

    // The running window as a second copy of the program: a child process that makes
    // `action` and stops before the `nth` time it takes `step`; it exits with the number of
    // messages the action showed.
    std::unique_ptr<testing_support::PausedAtStep> SecondCopy(const Action& action,
                                                              fault::Step step, int nth)
    {
        return std::make_unique<testing_support::PausedAtStep>(step, nth, [this, &action] {
            m_dialogs->shown.clear();
            action.run(*this);
            return static_cast<int>(m_dialogs->shown.size());
        });
    }

    ScriptedDialogs& Dialogs() { return *m_dialogs; }

    // The project as `before` again, from `now`, by the files' own bytes.
    void PutBack(const Tree& now, const Tree& before) const
    {
        for (const auto& [name, bytes] : now) {
            if (!before.count(name))
                ::unlink((m_root + "/" + name).c_str());
        }
        for (const auto& [name, bytes] : before)
            std::ofstream(m_root + "/" + name, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& native)
    {
        std::ifstream in(native, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs `test` as another user over this program folder, which stays root's, as do the
    // folders `closed` below it; "projects" and the rest below it become the user's.
    int RunAsOtherUser(const std::string& test, const std::vector<std::string>& closed) const
    {
        namespace fs = std::filesystem;
        const uid_t user = static_cast<uid_t>(std::atoi(testing_support::kOtherUser));
        if (::chmod(m_root.c_str(), 0755) != 0)
            return -1;
        for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
            const std::string native = entry.path().string();
            bool own = native.rfind(m_root + "/projects", 0) == 0;
            for (const std::string& folder : closed)
                own = own && native != m_root + "/" + folder;
            if (::chmod(native.c_str(), entry.is_directory() ? 0755 : 0644) != 0 ||
                (own && ::chown(native.c_str(), user, user) != 0))
                return -1;
        }
        return testing_support::RunTestAsOtherUser(test, {{kProgramFolderVariable, m_root}});
    }

    // The program folder: the test's own, or the one a case as another user is given.
    std::string m_root;
    static constexpr const char* kProgramFolderVariable = "QV_TEST_PROGRAM_FOLDER";
};

const Action kActions[] = {
    {"import of all", [](Transaction& t) { t.ImportAll(); }},
    {"empathy compile", [](Transaction& t) { t.Compile("btnEmphatySave"); }},
    {"faction property compile", [](Transaction& t) { t.Compile("btnCompileFP"); }},
    {"initial world compile", [](Transaction& t) { t.Compile("BreloButton13"); }},
    {"REP column write", [](Transaction& t) { t.WriteRep("0.75"); },
     [](Transaction& t) { t.PickForRep(); }},
    {"new faction", [](Transaction& t) { t.NewFaction("tq_new"); }},
};

// A project that every action changes: imported and compiled once.
void Prepare(Transaction& t)
{
    t.ImportAll();
    t.Compile("btnEmphatySave");
    t.Compile("btnCompileFP");
    t.Compile("BreloButton13");
}

TEST_F(Transaction, AKillAtAnyMomentLeavesEachActionWholeOrAbsentAfterAStart)
{
    for (const Action& action : kActions) {
        SCOPED_TRACE(action.name);
        if (&action == &kActions[1])
            Prepare(*this); // the import runs on the empty project, the rest on a full one
        if (action.prepare)
            action.prepare(*this);
        const Tree before = Files();
        ASSERT_FALSE(HasHidden(before));
        // The whole action in a child first, for the files it leaves.
        ASSERT_FALSE(KilledAt(action, 1 << 30));
        const Tree after = Files();
        ASSERT_NE(after, before) << "the action changes the project";
        // Back to before, by the files' own bytes.
        for (const auto& [name, bytes] : after) {
            if (!before.count(name))
                ::unlink((m_tmp / name).c_str());
        }
        for (const auto& [name, bytes] : before)
            m_tmp.Put(name, bytes);
        ASSERT_EQ(Files(), before);

        int kills = 0;
        for (int step = 1; KilledAt(action, step); ++step) {
            SCOPED_TRACE("killed before step " + std::to_string(step));
            ++kills;
            ASSERT_TRUE(StartTheWindow());
            EXPECT_TRUE(Dialogs().shown.empty()) << "the start finished silently";
            const Tree now = Files();
            EXPECT_FALSE(HasHidden(now)) << "a temporary file or the record was left";
            EXPECT_TRUE(now == before || now == after) << "the action is neither whole nor absent";
            if (now == after) { // undo for the next kill
                for (const auto& [name, bytes] : after) {
                    if (!before.count(name))
                        ::unlink((m_tmp / name).c_str());
                }
                for (const auto& [name, bytes] : before)
                    m_tmp.Put(name, bytes);
            }
            if (action.prepare)
                action.prepare(*this); // the user's pick again, in the new window
        }
        EXPECT_GT(kills, 4) << "the action takes steps to kill it at";
    }
}

// A disk that fails only while the action is written: the platform's error naming the file,
// nothing of the action on disk, no protocol line, and the lists as they were.
TEST_F(Transaction, ADiskFailingWhileTheActionIsWrittenLandsNothingAndNamesTheFile)
{
    struct Failure {
        fault::Step step;
        int nth;
        int err;
        int number;
    };
    const Failure failures[] = {
        {fault::Step::WriteTemporary, 1, ENOSPC, 61},
        {fault::Step::WriteTemporary, 2, EIO, 57},
        {fault::Step::FlushTemporary, 2, EIO, 57},
        {fault::Step::FlushFolder, 1, EIO, 57},
        {fault::Step::WriteRecord, 2, ENOSPC, 61},
        {fault::Step::FlushRecord, 1, EIO, 57},
        {fault::Step::Rename, 2, EIO, 57},
        {fault::Step::FlushFolder, 3, EIO, 57},
        {fault::Step::WriteTemporary, 1, EDQUOT, 61},
    };
    Prepare(*this);
    for (const Action& action : kActions) {
        if (action.prepare)
            action.prepare(*this);
        for (const Failure& f : failures) {
            SCOPED_TRACE(std::string(action.name) + ", failure at step " +
                         std::to_string(static_cast<int>(f.step)) + " #" + std::to_string(f.nth));
            const Tree before = Files();
            const std::vector<std::string> shown = Shown();
            Dialogs().shown.clear();
            fault::FailAt(f.step, f.nth, f.err);
            action.run(*this);
            const bool failed = !Dialogs().shown.empty() &&
                                Dialogs().shown.back().prompt.find("Run-time error") == 0;
            fault::Reset();
            if (!failed) {
                // An action of too few steps to meet this one: it lands whole. Put it back.
                for (const auto& [name, bytes] : Files()) {
                    if (!before.count(name))
                        ::unlink((m_tmp / name).c_str());
                }
                for (const auto& [name, bytes] : before)
                    m_tmp.Put(name, bytes);
                m_main->LoadFactionList();
                continue;
            }
            const std::string& prompt = Dialogs().shown.back().prompt;
            EXPECT_EQ(prompt.find("Run-time error '" + std::to_string(f.number) + "'"), 0u)
                << prompt;
            EXPECT_NE(prompt.find(" (" + m_tmp.path() + "/"), std::string::npos)
                << "the file is named: " << prompt;
            EXPECT_EQ(Files(), before) << "nothing of the action landed";
            EXPECT_EQ(Shown(), shown) << "the lists show what the disk holds";
        }
    }
}

// A full disk, at several fill levels of a small file system, stops the compile at its
// output's write with the compiler's own message; the old output and the protocol stay.
TEST_F(Transaction, ACompileOnAFullDiskKeepsTheOldOutputAndLogsNothing)
{
    Prepare(*this);
    const std::string output = m_tmp.Get("projects/Mod/compiled/faction_prop.ini");
    ASSERT_FALSE(output.empty());
    const std::string mount = m_tmp / "projects/Mod/compiled";
    const testing_support::SmallFileSystem small(mount, 64);
    if (!small.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    m_tmp.Put("projects/Mod/compiled/faction_prop.ini", output);
    // Every block of the small file system taken: the new output has no room.
    {
        const int fd = ::open((mount + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    const std::string protocol = m_tmp.Get("projects/Mod/Protocol/protocol.txt");
    Dialogs().shown.clear();
    Compile("btnCompileFP");
    ASSERT_EQ(Dialogs().shown.size(), 1u);
    const std::string& prompt = Dialogs().shown[0].prompt;
    EXPECT_EQ(prompt.find("Run-time error '61'"), 0u) << prompt;
    EXPECT_NE(prompt.find("wurde nicht geschrieben"), std::string::npos) << prompt;
    EXPECT_EQ(m_tmp.Get("projects/Mod/compiled/faction_prop.ini"), output);
    EXPECT_EQ(m_tmp.Get("projects/Mod/Protocol/protocol.txt"), protocol) << "no protocol line";
    EXPECT_EQ(m_tmp.CountEntries("projects/Mod/compiled"), 2) << "no temporary file is left";

    ::unlink((mount + "/filler").c_str());
    Dialogs().shown.clear();
    Compile("btnCompileFP");
    EXPECT_TRUE(Dialogs().shown.empty());
    EXPECT_NE(m_tmp.Get("projects/Mod/Protocol/protocol.txt"), protocol);
}

// A kill during an action, then a start of the window on a disk whose renames and deletes
// fail: the start keeps the interruption (the record and the hidden files it needs) and
// tells the user which files are not whole; the next healthy start makes the action whole or
// absent. Each start is a new window that the user loads the project in again: a window left
// without the project would compile no faction, a different action than the one watched.
TEST_F(Transaction, AStartThatCannotFinishKeepsTheInterruptionForTheNext)
{
    Prepare(*this);
    const Action& action = kActions[1]; // the empathy compile: several files and the protocol
    const Tree before = Files();
    ASSERT_FALSE(KilledAt(action, 1 << 30));
    const Tree after = Files();
    PutBack(after, before);
    int kept = 0;
    for (int step = 1; KilledAt(action, step); ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        fault::FailAt(fault::Step::Rename, 1, EIO, true);
        fault::FailAt(fault::Step::Delete, 1, EIO, true);
        ASSERT_TRUE(StartTheWindow());
        fault::Reset();
        const Tree torn = Files();
        if (torn != before && torn != after) {
            ++kept;
            EXPECT_TRUE(HasHidden(torn)) << "the interruption is kept for the next start";
            ASSERT_EQ(Dialogs().shown.size(), 1u) << "the start tells what is not whole";
            const std::string& told = Dialogs().shown[0].prompt;
            EXPECT_NE(told.find("Nicht vollst\xE4ndig: " + (m_tmp / "projects/Mod/")),
                      std::string::npos)
                << told;
        } else {
            EXPECT_TRUE(Dialogs().shown.empty()) << "a start that finished says nothing";
        }
        ASSERT_TRUE(StartTheWindow());
        EXPECT_TRUE(Dialogs().shown.empty()) << "a healthy start finishes what was left";
        const Tree now = Files();
        EXPECT_FALSE(HasHidden(now));
        EXPECT_TRUE(now == before || now == after) << "the action is neither whole nor absent";
        PutBack(now, before);
    }
    EXPECT_GT(kept, 0) << "some kill leaves renames for the start to make";
}

} // namespace

namespace {

// Two copies of the program on one program folder, each a process of its own with the real
// window: a copy started while the other stages or renames leaves the other's commit alone
// and says nothing, and the other's action lands without a message; two copies committing at
// once each keep their own record, so that a kill of one is mended by the next start while
// the other's action lands.
TEST_F(Transaction, TwoCopiesOnOneFolderKeepEachActionWhole)
{
    Prepare(*this);
    const Action& compile = kActions[1]; // in "Mod": the protocol only, one rename
    const Tree before = Files();
    ASSERT_FALSE(KilledAt(compile, 1 << 30));
    const Tree after = Files();
    PutBack(after, before);
    const Action& import = kActions[0]; // in the new "Mod2": many files
    MakeProject("Mod2");
    LoadProject("Mod2");
    ASSERT_EQ(quorvel::ActiveProject(), "Mod2");
    const Tree empty = Files("Mod2");
    ASSERT_FALSE(KilledAt(import, 1 << 30));
    const Tree imported = Files("Mod2");
    ASSERT_NE(imported, empty);
    PutBack(imported, empty);

    struct Case {
        const char* name;
        fault::Step step;
        int nth;
    };
    // clang-format off
    const Case cases[] = {
        {"started while the other stages",        fault::Step::WriteTemporary, 2},
        {"started while the other flushes",       fault::Step::FlushRecord,    1},
        {"started while the other renames",       fault::Step::Rename,         2},
        {"started before the other's record goes", fault::Step::RemoveRecord,  1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadProject("Mod2");
        const auto first = SecondCopy(import, c.step, c.nth);
        ASSERT_TRUE(first->Reached());
        const Tree during = Files("Mod2");
        ASSERT_TRUE(HasHidden(during)) << "the first copy is inside its commit";
        ASSERT_TRUE(StartTheWindow());
        EXPECT_TRUE(Dialogs().shown.empty()) << "the start leaves a live commit alone, silently";
        EXPECT_EQ(Files("Mod2"), during) << "the start touched the running commit";
        EXPECT_EQ(first->Finish(), 0) << "the first copy's action showed a message";
        EXPECT_EQ(Files("Mod2"), imported) << "the first copy's action landed whole";
        PutBack(Files("Mod2"), empty);
    }

    // Both commit at once, one is killed after both made their records.
    for (const bool killCompile : {true, false}) {
        SCOPED_TRACE(killCompile ? "the compile killed" : "the import killed");
        LoadProject("Mod");
        const auto compiling = SecondCopy(compile, fault::Step::Rename, 1);
        ASSERT_TRUE(compiling->Reached());
        LoadProject("Mod2");
        const auto importing = SecondCopy(import, fault::Step::Rename, 2);
        ASSERT_TRUE(importing->Reached());
        (killCompile ? *compiling : *importing).Kill();
        EXPECT_EQ((killCompile ? *importing : *compiling).Finish(), 0)
            << "the action that landed showed a message";
        ASSERT_TRUE(StartTheWindow());
        EXPECT_TRUE(Dialogs().shown.empty()) << "the start mended the killed commit silently";
        const Tree mod = Files();
        const Tree mod2 = Files("Mod2");
        EXPECT_FALSE(HasHidden(mod));
        EXPECT_FALSE(HasHidden(mod2));
        if (killCompile) {
            EXPECT_TRUE(mod == before || mod == after) << "the killed compile is not whole";
            EXPECT_EQ(mod2, imported);
        } else {
            EXPECT_EQ(mod, after);
            EXPECT_TRUE(mod2 == empty || mod2 == imported) << "the killed import is torn";
        }
        PutBack(mod, before);
        PutBack(mod2, empty);
    }
}

} // namespace

namespace {

// The unprivileged half of the case below: the window over the program folder it is given,
// the user's actions killed at each step of their commit, each followed by a start.
class TransactionAsOtherUser : public Transaction {
protected:
    void SetUp() override
    {
        if (!std::getenv(kProgramFolderVariable))
            GTEST_SKIP() << "run by AReadOnlyProgramFolderStillRecordsAndAKillIsMended only";
        Transaction::SetUp();
    }
};

TEST_F(TransactionAsOtherUser, KillsAreMendedByTheStart)
{
    ASSERT_NE(::access(m_root.c_str(), W_OK), 0) << "the program folder is closed to the user";
    for (const Action* action : {&kActions[5], &kActions[2]}) {
        SCOPED_TRACE(action->name);
        const Tree before = Files();
        ASSERT_FALSE(KilledAt(*action, 1 << 30));
        const Tree after = Files();
        ASSERT_NE(after, before) << "the action changes the project";
        PutBack(after, before);
        int kills = 0;
        int recordedBeside = 0;
        for (int step = 1; KilledAt(*action, step); ++step) {
            SCOPED_TRACE("killed before step " + std::to_string(step));
            ++kills;
            for (const auto& [name, bytes] : Files())
                recordedBeside += name.find("/.quorvel-commit") != std::string::npos;
            ASSERT_TRUE(StartTheWindow());
            EXPECT_TRUE(Dialogs().shown.empty());
            const Tree now = Files();
            EXPECT_FALSE(HasHidden(now)) << "a temporary file or the record was left";
            EXPECT_TRUE(now == before || now == after) << "the action is neither whole nor absent";
            PutBack(now, before);
        }
        EXPECT_GT(kills, 4) << "the action takes steps to kill it at";
        EXPECT_GT(recordedBeside, 2) << "the commits kept their record beside the files";
    }
}

TEST_F(TransactionAsOtherUser, AFailedInPlaceWriteLandsNothing)
{
    const std::string compiled = m_root + "/projects/Mod/compiled";
    ASSERT_NE(::access(compiled.c_str(), W_OK), 0) << "the compiled files cannot be replaced";
    for (const Action* action : {&kActions[1], &kActions[2], &kActions[3]}) {
        SCOPED_TRACE(action->name);
        // An old output, so that the compile writes it.
        for (const char* name : {"emphaty.ini", "faction_prop.ini", "initialworld.ini"})
            std::ofstream(compiled + "/" + name, std::ios::binary) << "old\r\n";
        const Tree before = Files();
        Dialogs().shown.clear();
        fault::FailAt(fault::Step::WriteInPlace, 1, EIO);
        action->run(*this);
        fault::Reset();
        ASSERT_EQ(Dialogs().shown.size(), 1u);
        const std::string& prompt = Dialogs().shown[0].prompt;
        EXPECT_EQ(prompt.find("Run-time error '57'"), 0u) << prompt;
        EXPECT_NE(prompt.find(compiled + "/"), std::string::npos) << prompt;
        EXPECT_EQ(Files(), before) << "nothing of the compile landed";
        // The same compile on a healthy disk lands, over the old bytes.
        Dialogs().shown.clear();
        action->run(*this);
        EXPECT_TRUE(Dialogs().shown.empty());
        EXPECT_NE(Files(), before);
        EXPECT_FALSE(HasHidden(Files()));
    }
}

// A program folder the user may not change (another owner's) with a "projects" folder the
// user may: each commit still has its record, beside the project's files, and a kill at any
// step of an action is made whole or absent by the next start of the window.
TEST_F(Transaction, AReadOnlyProgramFolderStillRecordsAndAKillIsMended)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the program folder to another owner";
    Prepare(*this);
    PickEmpathy(kKeys[0]);
    EXPECT_EQ(RunAsOtherUser("TransactionAsOtherUser.KillsAreMendedByTheStart", {}), 0)
        << "the kills were not mended as another user (output above)";
    EXPECT_FALSE(HasHidden(Files()));
}

// The compiled files the user may write but not replace (their folder is another owner's)
// are written over their own bytes; an I/O error there puts back the whole compile, the
// protocol line included, and names the file.
TEST_F(Transaction, AFailedInPlaceWriteLandsNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another owner";
    Prepare(*this);
    EXPECT_EQ(RunAsOtherUser("TransactionAsOtherUser.AFailedInPlaceWriteLandsNothing",
                             {"projects/Mod/compiled"}),
              0)
        << "the failed writes in place were not put back (output above)";
    EXPECT_FALSE(HasHidden(Files()));
}

} // namespace

namespace {

// A disk whose renames keep failing from the second on, while an action is written in a
// copy of the program that then ends: its undo cannot rename either, so the action's record
// and hidden files stay, the message names the files that are not back, and the next start
// of the window puts the action back whole.
TEST_F(Transaction, ARenameFailureThatPersistsIsUndoneByTheNextStart)
{
    enum Outcome { Landed, Told, ToldWrong };
    Prepare(*this);
    int torn = 0;
    for (const Action& action : kActions) {
        SCOPED_TRACE(action.name);
        if (action.prepare)
            action.prepare(*this);
        const Tree before = Files();
        const pid_t pid = ::fork();
        if (pid == 0) {
            Dialogs().shown.clear();
            fault::FailAt(fault::Step::Rename, 2, EIO, true);
            action.run(*this);
            if (Dialogs().shown.empty())
                ::_exit(Landed);
            const std::string& prompt = Dialogs().shown.back().prompt;
            const bool named = prompt.find(m_tmp / "projects/Mod/") != std::string::npos;
            ::_exit(prompt.find("Run-time error '57'") == 0 && named ? Told : ToldWrong);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        const Tree failed = Files();
        if (WEXITSTATUS(status) == Landed) { // one rename only
            PutBack(failed, before);
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), Told) << "the disk's error, naming the project's files";
        if (failed != before) {
            ++torn;
            EXPECT_TRUE(HasHidden(failed)) << "what is not back keeps its record";
        }
        ASSERT_TRUE(StartTheWindow());
        EXPECT_TRUE(Dialogs().shown.empty()) << "the start finished silently";
        EXPECT_EQ(Files(), before) << "the start put the action back whole";
        PutBack(Files(), before);
    }
    EXPECT_GT(torn, 0) << "some action needed the start to be put back";
}

} // namespace

namespace {

// A failure whose undo could not finish keeps its record for the next start; the user goes
// on in the same running program and makes the same action again. On a healthy disk it lands
// without a message, and the next start keeps it: what the record asked is done before the
// action reads, never put back over it afterwards. On a disk still failing it is told, and
// the next start puts the first back whole.
TEST_F(Transaction, AnActionAfterAKeptRecordIsNeverUndoneByTheStart)
{
    struct Case {
        const char* name;
        bool healed; // the disk works again for the second try
    };
    const Case cases[] = {{"the disk healthy again", true}, {"the disk still failing", false}};
    const Action& import = kActions[0];
    MakeProject("Mod2");
    LoadProject("Mod2");
    const Tree before = Files("Mod2");
    ASSERT_FALSE(KilledAt(import, 1 << 30));
    const Tree after = Files("Mod2");
    ASSERT_NE(after, before);
    PutBack(after, before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t pid = ::fork();
        if (pid == 0) {
            Dialogs().shown.clear();
            fault::FailAt(fault::Step::Rename, 2, EIO, true);
            fault::FailAt(fault::Step::Delete, 1, EIO, true);
            import.run(*this);
            const bool kept = HasHidden(Files("Mod2"));
            if (c.healed)
                fault::Reset();
            const std::size_t failures = Dialogs().shown.size();
            import.run(*this);
            const bool told = Dialogs().shown.size() > failures;
            ::_exit(failures == 1 && kept && told != c.healed ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the first try failed and kept its record, the "
                                             "second was told only on a failing disk";
        ASSERT_TRUE(StartTheWindow());
        EXPECT_TRUE(Dialogs().shown.empty());
        const Tree now = Files("Mod2");
        EXPECT_FALSE(HasHidden(now));
        EXPECT_EQ(now, c.healed ? after : before) << "the start kept the action that landed";
        PutBack(now, before);
    }
}

} // namespace
