// An import of all whose reputation files are large enough to wait for the commit on disk
// instead of in memory: through the real main window, they land byte for byte, and an import
// whose commit fails or is killed leaves nothing behind, no temporary file either.
#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/files/fault_injection.h"
#include "platform/files/files.h"
#include "tests/support/killed_at_step.h"
#include "window_fixture.h"

namespace {

namespace fault = platform::files::fault;
using Tree = std::map<std::string, std::string>;

// Twelve factions, so keys run from lg_10 to lg_21.
constexpr int kFactions = 12;
// Each stock file and each expected reputation file has this many lines, cycling through all
// twelve keys 25 times.
constexpr int kRateLines = 300; // a reputation file of about 6 KB

std::string Key(int i)
{
    // Offsetting by 10 gives every key two digits: Key(0) is "lg_10" and Key(11) is "lg_21".
    return "lg_" + std::to_string(10 + i);
}

std::string Rate(int i, int line)
{
    // A rate from "0.0" to "0.99" that varies with faction and line. For example, Rate(2, 5) gives
    // (14 + 5) % 100 = 19, hence "0.19"; values below 10 get one digit, as in "0.3".
    return "0." + std::to_string((i * 7 + line) % 100);
}

std::string StockEmpathy(int i)
{
    // Stock empathy file of faction i with CRLF line ends: its own group, then 300 emphaty_rate
    // lines whose key cycles with line % 12.
    std::string text = "[RepChangeEffects]\r\ngroup = " + Key(i) + "\r\n";
    for (int line = 0; line < kRateLines; ++line)
        text += "emphaty_rate = " + Key(line % kFactions) + ", " + Rate(i, line) + "\r\n";
    return text;
}

std::string ReputationFile(int i)
{
    // The exact bytes the import must write to reps_<key>.facts for the stock above. That is one
    // [key] section with a rep line for each stock rate line, in the same order and with the same
    // rates, followed by a final blank CRLF.
    std::string text;
    for (int line = 0; line < kRateLines; ++line)
        text += "[" + Key(line % kFactions) + "]\r\nrep=" + Rate(i, line) + "\r\n";
    return text + "\r\n";
}

class LargeImport : public mainwin_test::WindowTest {
protected:
    void SetUp() override
    {
        // Puts a stock faction for each key, with empathy file, properties and group, before the
        // window starts with the project, so Import all has twelve factions to bring in.
        WindowTest::SetUp();
        for (int i = 0; i < kFactions; ++i) {
            PutStock(Key(i), StockEmpathy(i).c_str(), "[FactionProps]\r\nlegality = lawful\r\n",
                     ("[Group]\r\nids_name = 1\r\nrep = 0.5, " + Key(i) + "\r\n").c_str());
        }
        ASSERT_TRUE(StartWithProject("Mod"));
    }
    void TearDown() override
    {
        // Clears the faults a test armed before the base teardown runs, so none is left in place
        // for it or for later tests.
        fault::Reset();
        WindowTest::TearDown();
    }

    // Every file of the project, hidden ones included, and the program folder's own files.
    Tree Files() const
    {
        namespace fs = std::filesystem;
        Tree files;
        // Project files are keyed by their path relative to the program folder and mapped to their
        // contents, so a leftover or changed file makes two trees differ.
        for (const auto& entry : fs::recursive_directory_iterator(m_tmp / "projects/Mod")) {
            if (entry.is_regular_file()) {
                const std::string rel = fs::relative(entry.path(), m_tmp.path()).string();
                files[rel] = m_tmp.Get(rel);
            }
        }
        for (const auto& entry : fs::directory_iterator(m_tmp.path())) {
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = "<hidden>";
        }
        return files;
    }

    void PutBack(const Tree& before) const
    {
        // Removes the files that appeared since before, then rewrites every file of before, so the
        // next case starts from the same tree.
        for (const auto& [name, bytes] : Files()) {
            if (!before.count(name))
                ::unlink((m_tmp / name).c_str());
        }
        for (const auto& [name, bytes] : before)
            m_tmp.Put(name, bytes);
    }

    bool Failed() const
    {
        // An import counts as failed when the last dialog shown begins with "Run-time error"; an
        // empty dialog list means no failure.
        return !m_dialogs->shown.empty() &&
               m_dialogs->shown.back().prompt.find("Run-time error") == 0;
    }
};

// The open files of this process that have no name in `folder`: contents waiting on disk.
int NamelessFilesIn(const std::string& folder)
{
    int count = 0;
    DIR* fds = ::opendir("/proc/self/fd");
    // Each open descriptor of the process is a link in /proc/self/fd. If that folder cannot be
    // opened, the loop never runs and the count is 0.
    while (dirent* entry = fds ? ::readdir(fds) : nullptr) {
        char target[4096];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        // readlink adds no terminating zero, so the name is built from the returned length, with
        // one byte of the buffer kept spare.
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        const std::string name(target, static_cast<std::size_t>(n));
        // On Linux the link target of a file unlinked while still open ends in " (deleted)". Only
        // such files under folder are counted.
        if (name.rfind(folder + "/", 0) == 0 && name.find(" (deleted)") != std::string::npos)
            ++count;
    }
    if (fds)
        ::closedir(fds);
    return count;
}

TEST_F(LargeImport, ReputationFilesWaitOnDiskAndLandByteForByte)
{
    int waiting = -1;
    // Samples the count once, at the first commit step reported, when every reputation file is
    // expected to be waiting without a name.
    fault::SetStepWatcher([&](fault::Step, const std::string&) {
        if (waiting < 0)
            waiting = NamelessFilesIn(m_tmp / "projects/Mod/emphaty/new");
    });
    Click("btnImportAll");
    EXPECT_FALSE(Failed());
    EXPECT_EQ(waiting, kFactions) << "each reputation file waits for the commit on disk";
    EXPECT_EQ(NamelessFilesIn(m_tmp / "projects/Mod/emphaty/new"), 0);
    for (int i = 0; i < kFactions; ++i) {
        SCOPED_TRACE(Key(i));
        EXPECT_EQ(Mod("emphaty/new/reps_" + Key(i) + ".facts"), ReputationFile(i));
    }
    EXPECT_EQ(Column("lv_newfactions").size(), static_cast<std::size_t>(kFactions));
    // Any hidden file, one whose path contains "/.", counts as left over from the import.
    for (const auto& [name, bytes] : Files())
        EXPECT_EQ(name.find("/."), std::string::npos) << name << " is left";
}

TEST_F(LargeImport, ACommitThatFailsLeavesNothing)
{
    struct Failure {
        const char* name;
        fault::Step step;
        int nth;
        int err;
    };
    // clang-format off
    const Failure failures[] = {
        {"the first temporary file",        fault::Step::WriteTemporary, 1,  ENOSPC},
        {"a reputation file's temporary",   fault::Step::WriteTemporary, 10, EIO},
        {"the record's closing line",       fault::Step::WriteRecord,    2,  ENOSPC},
        {"the folders' flush",              fault::Step::FlushFolder,    1,  EIO},
        {"an early rename",                 fault::Step::Rename,         2,  EIO},
        {"a late rename",                   fault::Step::Rename,         60, EIO},
    };
    // clang-format on
    const Tree before = Files();
    // Each case arms one fault, for example the tenth temporary-file write failing with EIO. It
    // clicks Import all once and clears the fault before checking the dialog and the tree.
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        m_dialogs->shown.clear();
        fault::FailAt(f.step, f.nth, f.err);
        Click("btnImportAll");
        fault::Reset();
        EXPECT_TRUE(Failed()) << "the failure is shown";
        EXPECT_EQ(Files(), before) << "nothing of the import, no temporary file";
        EXPECT_EQ(NamelessFilesIn(m_tmp / "projects/Mod/emphaty/new"), 0);
        // Restores the starting tree so a case that did leave something cannot spoil the next one.
        PutBack(before);
    }
}

TEST_F(LargeImport, AKillLeavesTheImportWholeOrAbsentAndNoTemporaryFile)
{
    const Tree before = Files();
    // A kill step of 1 << 30 is never reached, so this run completes and returns false, and its
    // tree is the whole import.
    ASSERT_FALSE(testing_support::KilledAtStep(1 << 30, [&] { Click("btnImportAll"); }));
    const Tree after = Files();
    ASSERT_NE(after, before);
    PutBack(before);
    int kills = 0;
    // Every seventh step of the commit, the first ones among them: killed while the
    // reputation files wait without a name, while they get theirs, and while they are renamed.
    for (int step = 1; testing_support::KilledAtStep(step, [&] { Click("btnImportAll"); });
         step += 7) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        ++kills;
        platform::files::RecoverInterruptedCommits(quorvel::ProgramFolder());
        const Tree now = Files();
        // After recovery the tree must equal either the starting tree or the completed import's
        // tree.
        EXPECT_TRUE(now == before || now == after) << "the import is neither whole nor absent";
        for (const auto& [name, bytes] : now)
            EXPECT_EQ(name.find("/."), std::string::npos) << name << " is left";
        PutBack(before);
    }
    EXPECT_GT(kills, 10);
}

} // namespace
