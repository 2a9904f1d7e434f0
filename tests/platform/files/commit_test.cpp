// The promises of a commit, one test each, named after the promise it breaks when it fails:
// what a kill, a failing disk, a file system without hard links or a second copy of the
// program at any step of a commit leaves.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/fault_injection.h"
#include "platform/files/files.h"
#include "tests/support/action.h"
#include "tests/support/killed_at_step.h"
#include "tests/support/other_user.h"
#include "tests/support/paused_at_step.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::files::Path;
using testing_support::EndActionError;
using testing_support::TempFolder;
namespace files = platform::files;
namespace fault = platform::files::fault;
using Step = fault::Step;

class Commit : public ::testing::Test {
protected:
    void SetUp() override { Plant(m_tmp.path()); }
    void TearDown() override { fault::Reset(); }

    // Two files replaced (one in a folder below), one made, one deleted.
    static void Plant(const std::string& folder)
    {
        ::mkdir((folder + "/sub").c_str(), 0777);
        Put(folder + "/old.txt", "old");
        Put(folder + "/sub/deep.txt", "deep");
        Put(folder + "/gone.txt", "gone");
        ::unlink((folder + "/new.txt").c_str());
    }
    static void Put(const std::string& native, const std::string& bytes)
    {
        ::unlink(native.c_str()); // a FUSE FAT driver keeps what a truncating open should cut
        FILE* f = std::fopen(native.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    static std::string Get(const std::string& native)
    {
        std::string bytes;
        if (FILE* f = std::fopen(native.c_str(), "rb")) {
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
                bytes.append(buf, n);
            std::fclose(f);
        }
        return bytes;
    }
    static bool Exists(const std::string& native)
    {
        struct stat st;
        return ::lstat(native.c_str(), &st) == 0;
    }
    // The action in `folder`; 0, or the error its end raised (described in `description`).
    static int Act(const std::string& folder, std::string* description = nullptr)
    {
        const Path root = Path::Native(folder);
        files::BeginAction();
        files::WriteFile(root / "new.txt", "new");
        files::WriteFile(root / "old.txt", "replaced");
        files::WriteFile(root / "sub" / "deep.txt", "deeper");
        files::DeleteFile(root / "gone.txt");
        return EndActionError(description);
    }
    // Runs `f` in a child process that then ends; what it returned.
    static std::string InChild(const std::function<std::string()>& f)
    {
        int out[2];
        if (::pipe(out) != 0)
            return "no pipe";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string told = f();
            (void)!::write(out[1], told.data(), told.size());
            ::_exit(0);
        }
        ::close(out[1]);
        std::string told;
        char buf[4096];
        for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
            told.append(buf, static_cast<std::size_t>(n));
        ::close(out[0]);
        ::waitpid(pid, nullptr, 0);
        return told;
    }
    // What the files hold: "before", "after", or what is torn.
    static std::string State(const std::string& folder)
    {
        const std::string now = Get(folder + "/old.txt") + "|" + Get(folder + "/sub/deep.txt") +
                                "|" + (Exists(folder + "/gone.txt") ? "gone" : "-") + "|" +
                                (Exists(folder + "/new.txt") ? Get(folder + "/new.txt") : "-");
        if (now == "old|deep|gone|-")
            return "before";
        if (now == "replaced|deeper|-|new")
            return "after";
        return now;
    }
    // The hidden names in `folder` and its folder below: records, temporary files, second
    // names.
    static std::vector<std::string> Hidden(const std::string& folder)
    {
        std::vector<std::string> hidden;
        for (const std::string& in : {folder, folder + "/sub"}) {
            DIR* dir = ::opendir(in.c_str());
            if (!dir)
                continue;
            while (const dirent* e = ::readdir(dir)) {
                const std::string name = e->d_name;
                if (name[0] == '.' && name != "." && name != "..")
                    hidden.push_back(in + "/" + name);
            }
            ::closedir(dir);
        }
        return hidden;
    }
    // A start in `root`: every file all before or all after, nothing hidden left.
    static void ExpectMendedByAStart(const std::string& root)
    {
        EXPECT_TRUE(files::RecoverInterruptedCommits(Path::Native(root)).empty());
        const std::string now = State(root);
        EXPECT_TRUE(now == "before" || now == "after") << now;
        EXPECT_TRUE(Hidden(root).empty());
    }
    static std::string RecordIn(const std::string& folder)
    {
        for (const std::string& name : Hidden(folder)) {
            if (name.find("/.quorvel-commit") != std::string::npos)
                return name;
        }
        return {};
    }

    TempFolder m_tmp;
};

// (1) When the first target changes, its new bytes and a whole record naming every change
// are there.
TEST_F(Commit, Invariant1_NoTargetChangesBeforeItsBytesAndTheRecordAreDurable)
{
    std::vector<Step> steps;
    bool checked = false;
    const std::string root = m_tmp.path();
    fault::SetStepWatcher([&](Step step, const std::string&) {
        steps.push_back(step);
        if (checked || (step != Step::Rename && step != Step::Delete))
            return;
        checked = true;
        EXPECT_EQ(State(root), "before");
        EXPECT_EQ(Get(root + "/.new.txt.qv~new"), "new");
        EXPECT_EQ(Get(root + "/.old.txt.qv~new"), "replaced");
        EXPECT_EQ(Get(root + "/sub/.deep.txt.qv~new"), "deeper");
        const std::string record = Get(RecordIn(root));
        EXPECT_NE(record.find("sub/deep.txt"), std::string::npos) << "every change is named";
        ASSERT_GT(record.size(), 18u);
        EXPECT_EQ(record.substr(record.size() - 18, 1) + record.back(), "C\n")
            << "the record is whole";
        // Flushed: every temporary file, then the record and its folder.
        int flushedTemporaries = 0;
        bool recordFlushed = false;
        bool folderAfterRecord = false;
        for (const Step s : steps) {
            flushedTemporaries += s == Step::FlushTemporary;
            recordFlushed = recordFlushed || s == Step::FlushRecord;
            folderAfterRecord = folderAfterRecord || (recordFlushed && s == Step::FlushFolder);
        }
        EXPECT_EQ(flushedTemporaries, 3);
        EXPECT_TRUE(folderAfterRecord);
    });
    EXPECT_EQ(Act(root), 0);
    EXPECT_TRUE(checked);
    EXPECT_EQ(State(root), "after");
}

// (2) At every step of a commit, each replaced or deleted file's old bytes are under its
// name or under its second name, with hard links and without.
TEST_F(Commit, Invariant2_OldBytesStayReachableUntilTheRecordGoes)
{
    struct Case {
        const char* name;
        int lackLink; // 0: hard links work
    };
    const Case cases[] = {
        {"hard links", 0}, {"no hard links (EPERM)", EPERM}, {"no hard links (ENOTSUP)", ENOTSUP}};
    const std::string root = m_tmp.path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plant(root);
        if (c.lackLink) {
            // As FAT through FUSE answers: no hard links, no file modes, no folder flush.
            fault::Lack(fault::Call::Link, c.lackLink);
            fault::Lack(fault::Call::SetMode, ENOSYS);
            fault::Lack(fault::Call::FlushFolder, EINVAL);
        }
        int steps = 0;
        bool recordGone = false;
        fault::SetStepWatcher([&](Step step, const std::string&) {
            ++steps;
            recordGone = recordGone || step == Step::RemoveRecord;
            if (recordGone)
                return;
            const auto reachable = [&](const std::string& dir, const std::string& name,
                                       const std::string& old) {
                return Get(dir + "/" + name) == old || Get(dir + "/." + name + ".qv~old") == old;
            };
            EXPECT_TRUE(reachable(root, "old.txt", "old")) << "step " << steps;
            EXPECT_TRUE(reachable(root + "/sub", "deep.txt", "deep")) << "step " << steps;
            EXPECT_TRUE(reachable(root, "gone.txt", "gone")) << "step " << steps;
        });
        EXPECT_EQ(Act(root), 0);
        EXPECT_EQ(State(root), "after");
        EXPECT_TRUE(Hidden(root).empty());
        fault::Reset();
    }
}

// (3) A failure before the record goes puts every file back; a failure that the undo cannot
// mend keeps the record and the hidden files it needs, and the next start mends it.
TEST_F(Commit, Invariant3_AFailureRestoresEveryTargetOrKeepsTheRecord)
{
    struct Case {
        const char* name;
        Step step;
        int nth;
        bool persist; // the disk keeps failing: the undo fails too
        int lackLink;
        Step alsoStep = Step::RemoveRecord; // a second failure, when not RemoveRecord
        int alsoNth = 0;
        // What the next start makes of it: a record that could not be marked for the undo
        // still asks for the whole commit.
        const char* mended = "before";
    };
    const Case cases[] = {
        {"second rename fails", Step::Rename, 2, false, 0},
        {"third rename fails", Step::Rename, 3, false, 0},
        {"the delete fails", Step::Delete, 1, false, 0},
        {"second rename fails, no hard links", Step::Rename, 2, false, EPERM},
        {"the delete fails, no hard links", Step::Delete, 1, false, EPERM},
        {"renames keep failing", Step::Rename, 2, true, 0},
        {"renames keep failing, no hard links", Step::Rename, 3, true, EPERM},
        {"the record's undo mark fails too", Step::Rename, 3, false, 0, Step::WriteRecord, 3,
         "after"},
    };
    const std::string root = m_tmp.path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plant(root);
        // The failing copy of the program ends before the next start, as the user's would:
        // a record it keeps stays its own while it runs.
        const std::string told = InChild([&] {
            if (c.lackLink)
                fault::Lack(fault::Call::Link, c.lackLink);
            fault::FailAt(c.step, c.nth, EIO, c.persist);
            if (c.alsoNth)
                fault::FailAt(c.alsoStep, c.alsoNth, EIO);
            std::string description;
            const int err = Act(root, &description);
            return std::to_string(err) + " " + description;
        });
        EXPECT_EQ(told.substr(0, 3), "57 ") << told;
        const std::string state = State(root);
        if (state != "before") {
            EXPECT_TRUE(c.persist || c.alsoNth) << state;
            EXPECT_FALSE(RecordIn(root).empty()) << "the record is kept for the next start";
            EXPECT_NE(told.find(root), std::string::npos) << "the error names the files";
        }
        const std::vector<files::LeftRecord> left =
            files::RecoverInterruptedCommits(Path::Native(root));
        EXPECT_TRUE(left.empty());
        EXPECT_EQ(State(root), c.mended);
        EXPECT_TRUE(Hidden(root).empty());
    }
}

// (3) A kill at any step, then a start whose renames and deletes fail: the start keeps the
// record and tells which files are not whole; a healthy start after it makes them whole.
TEST_F(Commit, Invariant3_AStartThatCannotFinishKeepsTheInterruption)
{
    const std::string root = m_tmp.path();
    int kept = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        Plant(root);
        const bool killed = testing_support::KilledAtStep(step, [&] { Act(root); });
        fault::FailAt(Step::Rename, 1, EIO, true);
        fault::FailAt(Step::Delete, 1, EIO, true);
        const std::vector<files::LeftRecord> left =
            files::RecoverInterruptedCommits(Path::Native(root));
        const std::string torn = State(root);
        if (torn != "before" && torn != "after") {
            ASSERT_EQ(left.size(), 1u) << torn;
            EXPECT_EQ(left[0].why, files::LeftRecord::Why::Unfinished);
            EXPECT_FALSE(left[0].files.empty());
            EXPECT_FALSE(RecordIn(root).empty());
            ++kept;
        }
        fault::Reset();
        ExpectMendedByAStart(root);
        if (!killed)
            break;
    }
    EXPECT_GT(kept, 0) << "some kill leaves a commit for the start to finish";
}

// (4) A record acts only in the folder it lies in: a copy of a program folder after a kill
// mends the copy and leaves the original as it was; a renamed folder is mended where it is.
TEST_F(Commit, Invariant4_ARecordActsOnlyInItsOwnFolder)
{
    const std::string one = m_tmp / "one";
    const std::string two = m_tmp / "two";
    const std::string three = m_tmp / "three";
    int copies = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        for (const std::string& folder : {one, two, three})
            std::system(("rm -rf '" + folder + "'").c_str());
        ::mkdir(one.c_str(), 0777);
        Plant(one);
        const bool killed = testing_support::KilledAtStep(step, [&] { Act(one); });
        if (!killed)
            break;
        if (RecordIn(one).empty())
            continue;
        ++copies;
        ASSERT_EQ(std::system(("cp -a '" + one + "' '" + two + "'").c_str()), 0);
        const std::string original = State(one);
        const std::vector<std::string> originalHidden = Hidden(one);
        EXPECT_TRUE(files::RecoverInterruptedCommits(Path::Native(two)).empty());
        EXPECT_TRUE(State(two) == "before" || State(two) == "after") << State(two);
        EXPECT_TRUE(Hidden(two).empty());
        EXPECT_EQ(State(one), original) << "the original is not the copy's";
        EXPECT_EQ(Hidden(one).size(), originalHidden.size());

        ASSERT_EQ(::rename(one.c_str(), three.c_str()), 0);
        EXPECT_TRUE(files::RecoverInterruptedCommits(Path::Native(three)).empty());
        EXPECT_TRUE(State(three) == "before" || State(three) == "after") << State(three);
        EXPECT_TRUE(Hidden(three).empty());
    }
    EXPECT_GT(copies, 3);
}

// A child process that runs the action of this test in `folder` and stops, alive, before
// the `nth` time it takes `step`, until it is told to go on.
class Paused : public testing_support::PausedAtStep {
public:
    Paused(const std::string& folder, Step step, int nth)
        : PausedAtStep(step, nth, [&folder] { return Commit_Act(folder); })
    {
    }
    static std::function<int(const std::string&)> Commit_Act;
};
std::function<int(const std::string&)> Paused::Commit_Act;

// (5) A second copy of the program started while the first one commits leaves the first
// one's commit alone, whether it stages or renames; two commits at once each keep their own
// record, and a kill of one is mended by the next start whatever the other did.
TEST_F(Commit, Invariant5_ARecordHasOneLiveOwner)
{
    struct Case {
        const char* name;
        Step step;
        int nth;
    };
    const Case cases[] = {{"while it stages", Step::WriteTemporary, 2},
                          {"while it renames", Step::Rename, 2},
                          {"while it deletes", Step::Delete, 1}};
    const std::string root = m_tmp.path();
    Paused::Commit_Act = [](const std::string& folder) { return Act(folder); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plant(root);
        Paused first(root, c.step, c.nth);
        ASSERT_TRUE(first.Reached());
        const std::string during = State(root);
        const std::vector<std::string> hidden = Hidden(root);
        EXPECT_TRUE(files::RecoverInterruptedCommits(Path::Native(root)).empty());
        EXPECT_EQ(State(root), during) << "the second start left the first one's files alone";
        EXPECT_EQ(Hidden(root), hidden);
        EXPECT_EQ(first.Finish(), 0) << "the first copy's action landed without an error";
        EXPECT_EQ(State(root), "after");
        EXPECT_TRUE(Hidden(root).empty());
    }

    // Both commit at once, in one folder: one is killed after both made their records.
    const std::string a = m_tmp / "a";
    const std::string b = m_tmp / "b";
    for (const bool killFirst : {true, false}) {
        SCOPED_TRACE(killFirst ? "the first killed" : "the second killed");
        for (const std::string& folder : {a, b}) {
            std::system(("rm -rf '" + folder + "'").c_str());
            ::mkdir(folder.c_str(), 0777);
            Plant(folder);
        }
        // Both record in the common program folder: the action writes below it.
        Paused::Commit_Act = [root](const std::string& folder) {
            files::BeginAction();
            const Path base = Path::Native(root);
            const std::string leaf = folder.substr(folder.rfind('/') + 1);
            files::WriteFile(base / leaf / "new.txt", "new");
            files::WriteFile(base / leaf / "old.txt", "replaced");
            files::WriteFile(base / leaf / "sub" / "deep.txt", "deeper");
            files::DeleteFile(base / leaf / "gone.txt");
            return EndActionError();
        };
        Paused first(a, Step::Rename, 2);
        Paused second(b, Step::Rename, 2);
        ASSERT_TRUE(first.Reached() && second.Reached());
        (killFirst ? first : second).Kill();
        EXPECT_EQ((killFirst ? second : first).Finish(), 0);
        EXPECT_EQ(State(killFirst ? b : a), "after");
        EXPECT_TRUE(files::RecoverInterruptedCommits(Path::Native(root)).empty());
        const std::string killed = State(killFirst ? a : b);
        EXPECT_TRUE(killed == "before" || killed == "after") << killed;
        EXPECT_TRUE(Hidden(a).empty());
        EXPECT_TRUE(Hidden(b).empty());
        EXPECT_TRUE(RecordIn(root).empty());
    }
}

} // namespace

namespace {

// A FAT file system of its own, mounted through FUSE in the test's folder when asked for
// (QV_TEST_FAT=1: the FUSE driver at hand has been seen to spin on a rename under a kill
// test) and this machine has the tools and allows it (root); the mount goes with the test.
class FatFolder {
public:
    explicit FatFolder(const TempFolder& tmp)
        : m_image(tmp / "fat.img")
        , m_mount(tmp / "fat")
    {
        if (!std::getenv("QV_TEST_FAT") || ::geteuid() != 0 ||
            std::system("command -v mkfs.vfat fusefat >/dev/null 2>&1") != 0)
            return;
        ::mkdir(m_mount.c_str(), 0777);
        const std::string make = "truncate -s 16M '" + m_image + "' && mkfs.vfat '" + m_image +
                                 "' >/dev/null 2>&1 && fusefat -o rw+ '" + m_image + "' '" +
                                 m_mount + "' >/dev/null 2>&1";
        m_mounted = std::system(make.c_str()) == 0;
    }
    ~FatFolder()
    {
        if (m_mounted)
            (void)!std::system(("umount '" + m_mount + "'").c_str());
    }
    bool Mounted() const { return m_mounted; }
    const std::string& Path() const { return m_mount; }

private:
    std::string m_image;
    std::string m_mount;
    bool m_mounted = false;
};

// On FAT (no hard links, no file modes): an action lands, a failed one is undone, and a kill
// at any step is made whole by the next start.
TEST_F(Commit, OnFatActionsLandFailuresAreUndoneAndKillsMended)
{
    FatFolder fat(m_tmp);
    if (!fat.Mounted())
        GTEST_SKIP() << "no FAT file system can be mounted here (the injected cases run above)";
    const std::string root = fat.Path();
    Plant(root);
    EXPECT_EQ(Act(root), 0);
    EXPECT_EQ(State(root), "after");
    EXPECT_TRUE(Hidden(root).empty());

    Plant(root);
    fault::FailAt(Step::Rename, 3, EIO);
    EXPECT_EQ(Act(root), 57);
    EXPECT_EQ(State(root), "before");
    EXPECT_TRUE(Hidden(root).empty());
    fault::Reset();

    int kills = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        Plant(root);
        const bool killed = testing_support::KilledAtStep(step, [&] { Act(root); });
        ExpectMendedByAStart(root);
        if (!killed)
            break;
        ++kills;
    }
    EXPECT_GT(kills, 8);
}

} // namespace

namespace {

constexpr const char* kInPlaceVariable = "QV_TEST_IN_PLACE_FOLDER";

// Files written over their own bytes (the caller may write them but not replace them) are
// part of the action: one that fails puts back the renamed files and the files written in
// place before it. Run as an ordinary user, in `root` as InPlaceFolders left it.
void InPlaceCases(const std::string& root)
{
    struct Case {
        const char* name;
        int failingInPlace; // the nth write in place fails
    };
    const Case cases[] = {{"the first write in place fails", 1},
                          {"the second write in place fails", 2}};
    const Path open = Path::Native(root) / "open";
    const Path closed = Path::Native(root) / "closed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"open/a.ini", "closed/b.ini", "closed/c.ini"}) {
            FILE* f = std::fopen((root + "/" + name).c_str(), "r+b");
            ASSERT_TRUE(f) << name;
            std::fputs("old", f);
            std::fclose(f);
            ASSERT_EQ(::truncate((root + "/" + name).c_str(), 3), 0);
        }
        fault::FailAt(Step::WriteInPlace, c.failingInPlace, EIO);
        files::BeginAction();
        files::WriteFile(open / "a.ini", "new a");
        files::WriteFile(closed / "b.ini", "new b");
        files::WriteFile(closed / "c.ini", "new c");
        std::string description;
        EXPECT_EQ(EndActionError(&description), 57) << description;
        fault::Reset();
        for (const char* name : {"open/a.ini", "closed/b.ini", "closed/c.ini"}) {
            FILE* f = std::fopen((root + "/" + name).c_str(), "rb");
            char bytes[16] = {};
            const std::size_t n = f ? std::fread(bytes, 1, sizeof bytes, f) : 0;
            if (f)
                std::fclose(f);
            EXPECT_EQ(std::string(bytes, n), "old") << name << " was left changed";
        }
    }
}

TEST(InPlaceWrites, AFailurePutsBackTheWholeAction)
{
    if (const char* folder = std::getenv(kInPlaceVariable)) {
        InPlaceCases(folder);
        return;
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a folder the ordinary user cannot change";
    TempFolder tmp;
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
    const uid_t user = static_cast<uid_t>(std::atoi(testing_support::kOtherUser));
    for (const char* folder : {"open", "closed"})
        ::mkdir((tmp / folder).c_str(), 0755);
    ASSERT_EQ(::chown((tmp / "open").c_str(), user, user), 0);
    for (const char* name : {"open/a.ini", "closed/b.ini", "closed/c.ini"}) {
        FILE* f = std::fopen((tmp / name).c_str(), "wb");
        std::fclose(f);
        ASSERT_EQ(::chown((tmp / name).c_str(), user, user), 0);
        ASSERT_EQ(::chmod((tmp / name).c_str(), 0644), 0);
    }
    EXPECT_EQ(
        testing_support::RunTestAsOtherUser("InPlaceWrites.*", {{kInPlaceVariable, tmp.path()}}), 0)
        << "the cases failed as an ordinary user (output above)";
}

} // namespace

namespace {

// The record lives where the writes are: a program folder closed to the program (read-only,
// another owner's) moves it into the folder of the action's files, where a kill is still
// mended by the next start; where no record can be made at all, the action is refused before
// anything changes, and the refusal names the folder.
TEST_F(Commit, NoRecordMeansNoCommit)
{
    const std::string root = m_tmp.path();
    const std::string project = m_tmp / "projects";
    ::mkdir(project.c_str(), 0777);
    const auto act = [&](std::string* description) {
        files::BeginAction();
        const Path base = Path::Native(root);
        files::WriteFile(base / "projects" / "new.txt", "new");
        files::WriteFile(base / "projects" / "old.txt", "replaced");
        return EndActionError(description);
    };
    const auto plant = [&] {
        Put(project + "/old.txt", "old");
        ::unlink((project + "/new.txt").c_str());
    };
    const auto state = [&] {
        return Get(project + "/old.txt") + "|" +
               (Exists(project + "/new.txt") ? Get(project + "/new.txt") : "-");
    };

    // Neither folder takes a record.
    plant();
    fault::FailAt(Step::WriteRecord, 1, EACCES, true);
    std::string description;
    EXPECT_EQ(act(&description), 70);
    EXPECT_NE(description.find(root), std::string::npos) << description;
    EXPECT_EQ(state(), "old|-") << "nothing changed";
    fault::Reset();
    EXPECT_TRUE(Hidden(project).empty());

    // The program folder refuses (read-only): the record goes beside the files, and a kill
    // at any step is mended by the start, which looks below the program folder.
    int recordedBeside = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        plant();
        const bool killed = testing_support::KilledAtStep(step, [&] {
            fault::FailAt(Step::WriteRecord, 1, EROFS);
            act(nullptr);
        });
        recordedBeside += !RecordIn(project).empty();
        EXPECT_TRUE(files::RecoverInterruptedCommits(Path::Native(root)).empty());
        const std::string now = state();
        EXPECT_TRUE(now == "old|-" || now == "replaced|new") << now;
        EXPECT_TRUE(Hidden(project).empty());
        EXPECT_TRUE(RecordIn(root).empty());
        if (!killed)
            break;
    }
    EXPECT_GT(recordedBeside, 2);
}

} // namespace
