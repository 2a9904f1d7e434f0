// Whole-file writes inside a write batch are held like the INI writes and committed with
// them: the same bytes as writing at once, seen by every access in between, and durable
// before any of them takes its target's place.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors/run_time_error.h"
#include "platform/files/fault_injection.h"
#include "platform/files/files.h"
#include "platform/profile/profile.h"
#include "tests/support/action.h"
#include "tests/support/error_of.h"
#include "tests/support/other_user.h"
#include "tests/support/path_in.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::RunTimeError;
using platform::files::Path;
using DiskStep = platform::files::fault::Step;
using testing_support::Below;
using testing_support::In;
using testing_support::TempFolder;
namespace files = platform::files;
namespace profile = platform::profile;

using Tree = std::map<std::string, std::string>;

// Maps each path below the folder, relative to it, to the file's content or to "<folder>", so that
// two runs can be compared whole, empty folders included.
Tree TreeOf(const TempFolder& folder)
{
    namespace fs = std::filesystem;
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        const std::string rel = fs::relative(entry.path(), folder.path()).string();
        tree[rel] = entry.is_regular_file() ? folder.Get(rel) : "<folder>";
    }
    return tree;
}

// One step of a handler: a whole-file write (`section` null) or an INI write.
struct Step {
    // Matched case-insensitively: "LISTS/K1.TXT" in kImport ends up as lists/k1.txt.
    const char* file;
    const char* text; // the content, or the value of the INI write
    const char* section = nullptr;
    const char* key = nullptr;
};

// Leaves three entries, the folder lists, lists/old.txt and reg.ini; later size checks count from
// these three.
void Plant(const TempFolder& folder)
{
    std::filesystem::create_directories(folder / "lists");
    folder.Put("lists/old.txt", "old\r\n");
    folder.Put("reg.ini", "[a]\r\nx=1\r\n");
}

// Runs `steps` on a fresh fixture, as one handler when `batched`; a step that raises ends
// the run as it ends a handler. What the files hold after the handler, and the error.
struct Outcome {
    Tree files;
    int error = 0;
};
// Each run gets its own folder, so the run that writes at once and the batched run start from the
// same files. The first RunTimeError skips the remaining steps, and a failed INI write is raised
// as error 5. The tree is read only after the batch has ended, so held writes have been committed
// by then.
Outcome RunSteps(const std::vector<Step>& steps, bool batched)
{
    TempFolder folder;
    Plant(folder);
    Outcome run;
    if (batched)
        files::BeginAction();
    try {
        for (const Step& s : steps) {
            // A null section marks a whole-file write.
            if (!s.section)
                files::WriteFile(In(folder, s.file), s.text);
            else if (!profile::WritePrivateProfileString(s.section, s.key, s.text,
                                                         In(folder, s.file)))
                throw RunTimeError(5);
        }
    } catch (const RunTimeError& e) {
        run.error = e.number();
    }
    if (batched) {
        EXPECT_TRUE(testing_support::EndedWhole());
    }
    run.files = TreeOf(folder);
    return run;
}

// Eight steps mixing whole-file and INI writes on the same files, so the held writes must give
// both the order and the merge of writing at once.
const std::vector<Step> kImport = {
    {"lists/k1.txt", "ship1\r\n"},
    {"reg.ini", "k1", "a", "k1"},
    {"lists/old.txt", "replaced\r\n"},
    {"rep_k1.txt", "[k2]\r\nrep=0.5\r\n"},
    {"LISTS/K1.TXT", "ship1\r\nship2\r\n"}, // the same file again: the last content wins
    {"rep_k1.txt", "[rep]\r\nx=1\r\n"},
    {"rep_k1.txt", "0.7", "rep", "x"}, // an INI write on a held text builds on it
    {"lists/empty.txt", ""},
};

TEST(HeldText, GivesTheBytesOfWritingAtOnce)
{
    const Outcome atOnce = RunSteps(kImport, false);
    const Outcome held = RunSteps(kImport, true);
    EXPECT_EQ(atOnce.error, 0);
    EXPECT_EQ(held.files, atOnce.files);
    EXPECT_EQ(atOnce.files.at("lists/k1.txt"), "ship1\r\nship2\r\n");
    // The INI write changed x=1 of the held text to 0.7, rather than adding to the file on disk or
    // replacing it.
    EXPECT_EQ(atOnce.files.at("rep_k1.txt"), "[rep]\r\nx=0.7\r\n");
}

TEST(HeldText, AFailurePartWayLeavesWhatWritingAtOnceLeaves)
{
    // Six folder characters, 300 name characters and ".txt" make one name far longer than a file
    // system allows.
    const std::string longName = "lists/" + std::string(300, 'n') + ".txt";
    struct Case {
        const char* name;
        Step failing;
        int error;
    };
    const Case cases[] = {
        {"folder missing", {"gone/k.txt", "x"}, 76},
        {"name too long", {longName.c_str(), "x"}, 52},
        {"a folder where the file should be", {"lists", "x"}, 75},
        {"a file where the folder should be", {"reg.ini/k.txt", "x"}, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first five steps end with the second write of lists/k1.txt; the failing step
        // follows, and then a step that must never run.
        std::vector<Step> steps(kImport.begin(), kImport.begin() + 5);
        steps.push_back(c.failing);
        steps.push_back({"lists/after.txt", "never"});
        const Outcome atOnce = RunSteps(steps, false);
        const Outcome held = RunSteps(steps, true);
        EXPECT_EQ(atOnce.error, c.error);
        EXPECT_EQ(held.error, atOnce.error);
        EXPECT_EQ(held.files, atOnce.files);
        // lists/after.txt would exist only if the run had gone on past the error.
        EXPECT_EQ(held.files.count("lists/after.txt"), 0u);
    }
}

// SetUp opens a batch holding one new file and a rewrite of old.txt and checks that the disk is
// still as planted. A test ends the batch through End, and TearDown ends it otherwise, so no batch
// stays open into the next test.
class HeldTextFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plant(m_tmp);
        m_before = TreeOf(m_tmp);
        files::BeginAction();
        files::WriteFile(In(m_tmp, "lists/new.txt"), kNew);
        files::WriteFile(In(m_tmp, "lists/old.txt"), kOld);
        ASSERT_EQ(TreeOf(m_tmp), m_before) << "held, not written";
    }
    void TearDown() override
    {
        if (m_open)
            testing_support::EndedWhole();
    }
    void End()
    {
        // Cleared first, so that TearDown does not end the batch again, even when the check below
        // fails.
        m_open = false;
        EXPECT_TRUE(testing_support::EndedWhole());
    }

    static constexpr const char* kNew = "new\r\n";
    static constexpr const char* kOld = "[a]\r\nx=2\r\n";
    TempFolder m_tmp;
    Tree m_before;
    bool m_open = true;
};

TEST(HeldText, EveryAccessOfTheFileSeesIt)
{
    struct Case {
        const char* name;
        std::function<void(TempFolder&)> access;
    };
    const Case cases[] = {
        {"read",
         [](TempFolder& t) {
             // The name is spelled with other capitals than it was written with, and the held
             // content is still found.
             EXPECT_EQ(files::ReadFile(In(t, "Lists/New.txt")), "[a]\r\nx=2\r\n");
         }},
        {"exists", [](TempFolder& t) { EXPECT_TRUE(files::FileExists(In(t, "lists/new.txt"))); }},
        {"listing",
         [](TempFolder& t) {
             EXPECT_EQ(files::ListFiles(In(t, "lists")),
                       (std::vector<std::string>{"new.txt", "old.txt"}));
         }},
        {"version",
         [](TempFolder& t) {
             EXPECT_TRUE(files::VersionOf(In(t, "lists/new.txt")).exists);
             // Taken before a further held write; that write must make it stale, so the first
             // conditional write below is refused and the second, with a fresh version, goes
             // through.
             const files::FileVersion held = files::VersionOf(In(t, "lists/new.txt"));
             files::WriteFile(In(t, "lists/new.txt"), "[a]\r\nx=3\r\n");
             EXPECT_FALSE(files::WriteFileIfUnchanged(In(t, "lists/new.txt"), "v\r\n", held))
                 << "a held change is a new version";
             EXPECT_TRUE(files::WriteFileIfUnchanged(In(t, "lists/new.txt"), "v\r\n",
                                                     files::VersionOf(In(t, "lists/new.txt"))));
             EXPECT_EQ(files::ReadFile(In(t, "lists/new.txt")), "v\r\n");
         }},
        {"append",
         [](TempFolder& t) {
             files::AppendFile(In(t, "lists/new.txt"), "more\r\n");
             EXPECT_EQ(files::ReadFile(In(t, "lists/new.txt")), "[a]\r\nx=2\r\nmore\r\n");
         }},
        {"ini read",
         [](TempFolder& t) {
             // Section "A" and key "X" find [a] x=2 in the held text despite the capitals.
             EXPECT_EQ(profile::FindProfileValue("A", "X", In(t, "lists/new.txt")), "2");
         }},
        {"delete",
         [](TempFolder& t) {
             // Deleting a held file drops it from what the action sees; after the batch ends the
             // disk must not have it either.
             files::DeleteFile(In(t, "lists/new.txt"));
             EXPECT_FALSE(files::FileExists(In(t, "lists/new.txt")));
             EXPECT_EQ(files::ListFiles(In(t, "lists")), (std::vector<std::string>{"old.txt"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        Plant(tmp);
        files::BeginAction();
        files::WriteFile(In(tmp, "lists/new.txt"), "[a]\r\nx=2\r\n");
        files::WriteFile(In(tmp, "lists/old.txt"), "held\r\n");
        ASSERT_FALSE(tmp.Exists("lists/new.txt"));
        c.access(tmp);
        // What the action sees after the access; once the batch ends the disk must hold exactly
        // this.
        const bool there = files::FileExists(In(tmp, "lists/new.txt"));
        const std::string seen = there ? files::ReadFile(In(tmp, "lists/new.txt")) : "";
        EXPECT_FALSE(tmp.Exists("lists/new.txt")) << "an access writes nothing early";
        EXPECT_TRUE(testing_support::EndedWhole());
        EXPECT_EQ(tmp.Exists("lists/new.txt"), there) << "the disk gets what the action saw";
        EXPECT_EQ(tmp.Get("lists/new.txt"), seen);
        EXPECT_EQ(tmp.Get("lists/old.txt"), "held\r\n");
    }
}

TEST_F(HeldTextFile, NothingHeldOutlivesTheBatch)
{
    // The batch ends here: both held contents land on disk.
    End();
    EXPECT_EQ(m_tmp.Get("lists/new.txt"), kNew);
    EXPECT_EQ(m_tmp.Get("lists/old.txt"), kOld);
    files::WriteFile(In(m_tmp, "lists/new.txt"), "after\r\n");
    EXPECT_EQ(m_tmp.Get("lists/new.txt"), "after\r\n") << "outside a batch a write is at once";
    // A batch with nothing in it must commit nothing; were the earlier contents still held,
    // new.txt would go back to "new".
    files::BeginAction();
    EXPECT_TRUE(testing_support::EndedWhole());
    EXPECT_EQ(m_tmp.Get("lists/new.txt"), "after\r\n") << "no earlier content comes back";
}

TEST_F(HeldTextFile, ANewFileMadeByAnotherProgramMeanwhileIsKept)
{
    // Plays another program: when a folder flush is reached and new.txt is not yet on disk, it
    // creates the file with its own content, and the commit must then refuse to replace it.
    platform::files::fault::SetStepWatcher([this](DiskStep step, const std::string&) {
        if (step == DiskStep::FlushFolder && !m_tmp.Exists("lists/new.txt"))
            m_tmp.Put("lists/new.txt", "theirs\r\n");
    });
    // EndActionError below ends the batch, so TearDown must not end it again.
    m_open = false;
    std::string description;
    EXPECT_EQ(testing_support::EndActionError(&description), 58)
        << "the write that could not be made is reported";
    // Clears the watcher before the checks below read any files.
    platform::files::fault::Reset();
    EXPECT_NE(description.find(m_tmp / "lists/new.txt"), std::string::npos) << description;
    EXPECT_EQ(m_tmp.Get("lists/new.txt"), "theirs\r\n");
    EXPECT_EQ(m_tmp.Get("lists/old.txt"), "old\r\n") << "nothing of the action lands";
    // Four entries: the planted three plus the other program's new.txt, with no temporary file
    // beside them.
    EXPECT_EQ(TreeOf(m_tmp).size(), 4u) << "no temporary file is left: " << TreeOf(m_tmp).size();
}

// Every new content reaches the disk before the intent record is closed, and the record
// before the first rename; a write outside an action flushes its own file first and needs
// no record.
TEST(HeldText, EveryContentIsOnDiskBeforeAnyRename)
{
    TempFolder tmp;
    Plant(tmp);
    std::vector<std::pair<DiskStep, std::string>> steps;
    platform::files::fault::SetStepWatcher(
        [&](DiskStep step, const std::string& native) { steps.emplace_back(step, native); });

    // Outside a batch a single write takes exactly four steps: write a temporary file, flush it,
    // rename it over the target, flush the folder.
    files::WriteFile(In(tmp, "lists/one.txt"), "1\r\n");
    const std::vector<DiskStep> single = {DiskStep::WriteTemporary, DiskStep::FlushTemporary,
                                          DiskStep::Rename, DiskStep::FlushFolder};
    std::vector<DiskStep> kinds;
    for (const auto& [step, native] : steps)
        kinds.push_back(step);
    EXPECT_EQ(kinds, single);
    steps.clear();

    // Three whole-file writes and one INI write, so four renames are expected once the batch ends.
    files::BeginAction();
    files::WriteFile(In(tmp, "lists/a.txt"), "a\r\n");
    files::WriteFile(In(tmp, "lists/b.txt"), "b\r\n");
    ASSERT_TRUE(profile::WritePrivateProfileString("a", "x", "2", In(tmp, "reg.ini")));
    files::WriteFile(In(tmp, "c.txt"), "c\r\n");
    EXPECT_TRUE(steps.empty()) << "nothing reaches the disk while held";
    EXPECT_TRUE(testing_support::EndedWhole());
    platform::files::fault::Reset();

    // Returns steps.size() when the kind never occurs.
    const auto first = [&](DiskStep kind) {
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].first == kind)
                return i;
        return steps.size();
    };
    // Also returns steps.size() when the kind is absent, so a missing step makes an ordering check
    // below fail.
    const auto last = [&](DiskStep kind) {
        std::size_t at = steps.size();
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].first == kind)
                at = i;
        return at;
    };
    int renames = 0;
    for (const auto& [step, native] : steps)
        renames += step == DiskStep::Rename;
    EXPECT_EQ(renames, 4);
    EXPECT_EQ(first(DiskStep::WriteRecord), 0u) << "the list of what to undo comes first";
    EXPECT_LT(last(DiskStep::FlushTemporary), last(DiskStep::WriteRecord));
    EXPECT_LT(last(DiskStep::WriteRecord), first(DiskStep::Rename));
    EXPECT_LT(first(DiskStep::FlushRecord), first(DiskStep::Rename));
    EXPECT_LT(last(DiskStep::Rename), last(DiskStep::FlushFolder));
    EXPECT_EQ(steps.back().first, DiskStep::RemoveRecord);
    EXPECT_EQ(tmp.Get("lists/b.txt"), "b\r\n");
    EXPECT_EQ(tmp.Get("reg.ini"), "[a]\r\nx=2\r\n");
    // Seven entries: the planted three plus lists/one.txt, lists/a.txt, lists/b.txt and c.txt,
    // with reg.ini rewritten in place.
    EXPECT_EQ(TreeOf(tmp).size(), 7u) << "no record or temporary file is left";
}

// Root may write anything, so these run in a child as an unprivileged user, each in a folder
// that writes at once and one that holds, and the parent compares what both left.
struct PermissionCase {
    const char* name;
    const char* target;
    int error;
};
// Error 70 is expected at the call for both failing targets; the writable file in a read-only
// folder must be written without error.
const PermissionCase kPermissionCases[] = {
    {"read-only file", "ro.txt", 70},
    {"new file in a read-only folder", "locked/new.txt", 70},
    {"writable file in a read-only folder", "locked/w.txt", 0},
};

// Files start as 0666 and ro.txt is made 0444; the root is 0777 and locked is 0555, so locked
// holds one writable file and takes no new one.
void PlantPermissionCase(const std::string& root)
{
    std::filesystem::create_directories(root + "/locked");
    for (const char* file : {"/ok.txt", "/ro.txt", "/locked/w.txt"}) {
        std::ofstream(root + file, std::ios::binary) << "old\r\n";
        ::chmod((root + file).c_str(), 0666);
    }
    ::chmod((root + "/ro.txt").c_str(), 0444);
    ::chmod(root.c_str(), 0777);
    ::chmod((root + "/locked").c_str(), 0555);
}

// Runs in two modes. When the variable is set, this is the child: for each case it writes once
// without a batch and once inside one, and checks that the same error comes at the call. Otherwise
// it plants both folders for each case, runs this same test as another user, and compares what
// both modes left.
TEST(HeldText, APermissionFailureComesAtTheCallAsWritingAtOnce)
{
    const char* base = std::getenv("QV_HELD_PERMISSION_FOLDER");
    if (base) {
        for (const PermissionCase& c : kPermissionCases) {
            SCOPED_TRACE(c.name);
            for (const bool held : {false, true}) {
                const Path root =
                    Path::Native(std::string(base) + "/" + c.name + (held ? "-held" : "-once"));
                if (held)
                    files::BeginAction();
                // Written before the failing target so that, in the batched run, the failure comes
                // while another write is already held.
                files::WriteFile(root / "ok.txt", "new\r\n");
                EXPECT_EQ(testing_support::ErrorOf(
                              [&] { files::WriteFile(Below(root, c.target), "x\r\n"); }),
                          c.error);
                if (held) {
                    EXPECT_TRUE(testing_support::EndedWhole());
                }
            }
        }
        return;
    }
    TempFolder tmp;
    ::chmod(tmp.path().c_str(), 0777);
    for (const PermissionCase& c : kPermissionCases) {
        PlantPermissionCase(tmp / (std::string(c.name) + "-once"));
        PlantPermissionCase(tmp / (std::string(c.name) + "-held"));
    }
    EXPECT_EQ(testing_support::RunTestAsOtherUser(
                  "HeldText.APermissionFailureComesAtTheCallAsWritingAtOnce",
                  {{"QV_HELD_PERMISSION_FOLDER", tmp.path()}}),
              0);
    for (const PermissionCase& c : kPermissionCases) {
        SCOPED_TRACE(c.name);
        const std::string once = tmp / (std::string(c.name) + "-once");
        const std::string held = tmp / (std::string(c.name) + "-held");
        for (const char* file : {"/ok.txt", "/ro.txt", "/locked/w.txt", "/locked/new.txt"}) {
            SCOPED_TRACE(file);
            // The leading folder path and its separator are cut off because Exists and Get take
            // names relative to the temporary folder.
            EXPECT_EQ(tmp.Exists(held.substr(tmp.path().size() + 1) + file),
                      tmp.Exists(once.substr(tmp.path().size() + 1) + file));
            EXPECT_EQ(tmp.Get(held.substr(tmp.path().size() + 1) + file),
                      tmp.Get(once.substr(tmp.path().size() + 1) + file));
        }
        // ok.txt reads "new" only if the child wrote it; otherwise both folders would still match,
        // with their planted content.
        EXPECT_EQ(tmp.Get(std::string(c.name) + "-held/ok.txt"), "new\r\n") << "the child ran";
        ::chmod((held + "/locked").c_str(), 0755);
        ::chmod((once + "/locked").c_str(), 0755);
    }
}

} // namespace
