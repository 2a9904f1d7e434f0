// Whole-file writes that must not lose or replace what they were not meant to, temporary
// names that never stand in a write's way, and appends that fail without leaving a cut.
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "tests/platform/files/size_limit.h"
#include "tests/support/error_of.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::files::Path;
using testing_support::ErrorOf;
using testing_support::ErrorUnderSizeLimit;
using testing_support::TempFolder;
namespace files = platform::files;

// Each test gets a fresh folder. m_root is built from m_tmp, which works because m_tmp is declared
// first and so is constructed first.
class WriteSafetyTest : public ::testing::Test {
protected:
    TempFolder m_tmp;
    Path m_root = Path::Native(m_tmp.path());
};

TEST_F(WriteSafetyTest, AVersionedWriteNeverReplacesWhatItDidNotRead)
{
    struct Case {
        const char* name;
        const char* before;                               // nullptr: no file when read
        std::function<void(const TempFolder&)> meanwhile; // another program's work
        bool written;
        const char* after; // nullptr: still no file
    };
    // A write is refused whenever the file differs from the version read: made, renamed over,
    // appended to or removed. In each refused case the file ends as the other program left it.
    const Case cases[] = {
        {"missing and still missing", nullptr, [](const TempFolder&) {}, true, "mine"},
        {"missing, then made by another program", nullptr,
         [](const TempFolder& t) { t.Put("f.ini", "theirs"); }, false, "theirs"},
        {"missing, then made in another letter case", nullptr,
         [](const TempFolder& t) { t.Put("F.INI", "theirs"); }, false, nullptr},
        {"unchanged", "old", [](const TempFolder&) {}, true, "mine"},
        {"saved by another program through a rename", "old",
         [](const TempFolder& t) {
             // The other program writes a separate file and renames it onto "f.ini", replacing the
             // file that was read.
             t.Put("other", "theirs");
             ::rename((t / "other").c_str(), (t / "f.ini").c_str());
         },
         false, "theirs"},
        {"appended to", "old", [](const TempFolder& t) { t.Put("f.ini", "old+more"); }, false,
         "old+more"},
        {"removed", "old", [](const TempFolder& t) { ::unlink((t / "f.ini").c_str()); }, false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses its own folder, not the fixture's.
        TempFolder tmp;
        const Path file = Path::Native(tmp.path()) / "f.ini";
        if (c.before)
            tmp.Put("f.ini", c.before);
        // The version is read before the other program's step, as a program that read the file
        // earlier would.
        const files::FileVersion read = files::VersionOf(file);
        c.meanwhile(tmp);
        EXPECT_EQ(files::WriteFileIfUnchanged(file, "mine", read), c.written);
        if (c.after)
            EXPECT_EQ(tmp.Get("f.ini"), c.after);
        else
            EXPECT_FALSE(tmp.Exists("f.ini"));
        // At most one entry, because after a removal the folder may be empty.
        EXPECT_LE(tmp.CountEntries(), 1) << "no temporary file stays behind";
    }
}

TEST_F(WriteSafetyTest, AReplacedFileStaysWhoseItWas)
{
    // chown to another user needs root, so other callers skip this test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    m_tmp.Put("theirs.ini", "old");
    // The file is given to uid and gid 65534 with mode 0640, and the write must keep all three.
    ASSERT_EQ(::chown((m_tmp / "theirs.ini").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod((m_tmp / "theirs.ini").c_str(), 0640), 0);
    files::WriteFile(m_root / "theirs.ini", "new");
    struct stat st;
    ASSERT_EQ(::stat((m_tmp / "theirs.ini").c_str(), &st), 0);
    EXPECT_EQ(m_tmp.Get("theirs.ini"), "new");
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(WriteSafetyTest, NamesUpToTheLongestTheFileSystemTakesAreWritten)
{
    // Each "\xE4" takes two bytes on disk. In the last case 127 of them plus "x" come to 127 × 2 +
    // 1 = 255 bytes.
    const std::string aUmlaut = "\xE4"; // two bytes on disk
    struct Case {
        const char* name;
        std::string component; // CP1252
        std::size_t bytesOnDisk;
    };
    const Case cases[] = {
        {"236 bytes", std::string(236, 'k'), 236},
        {"242 bytes", std::string(242, 'k'), 242},
        {"250 bytes", std::string(250, 'k'), 250},
        {"the longest name", std::string(255, 'k'), 255},
        {"two-byte letters up to the limit", std::string(127, '\xE4') + "x", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const Path file = Path::Native(tmp.path()) / c.component;
        // Three writes in turn: one that makes the file, one that replaces it, and a versioned one
        // on the version just read.
        files::WriteFile(file, "first");
        files::WriteFile(file, "second");
        EXPECT_TRUE(files::WriteFileIfUnchanged(file, "third", files::VersionOf(file)));
        EXPECT_EQ(files::ReadFile(file), "third");
        ASSERT_EQ(tmp.CountEntries(), 1);
        // The listed name is the component as given, for example 128 characters for the umlaut
        // case.
        EXPECT_EQ(files::ListFiles(Path::Native(tmp.path())).at(0).size(), c.component.size());
        // The native path is the folder, "/", and the bytes on disk, for example 255 for the
        // umlaut name.
        EXPECT_EQ(files::Resolve(file).size(), tmp.path().size() + 1 + c.bytesOnDisk);
    }
    TempFolder tmp;
    // 256 bytes is one past the longest name, so the write fails with error 52 and leaves nothing
    // in the folder.
    EXPECT_EQ(
        ErrorOf([&] { files::WriteFile(Path::Native(tmp.path()) / std::string(256, 'k'), "x"); }),
        52);
    EXPECT_EQ(tmp.CountEntries(), 0);
}

TEST_F(WriteSafetyTest, TheLeftoversOfAKilledWriteGoWithTheNextWrite)
{
    const std::string target = "faction.ini";
    m_tmp.Put(target, "old");
    // A leftover is named by a dot, the target's name and ".qv~new", for example
    // ".faction.ini.qv~new".
    m_tmp.Put("." + target + ".qv~new", "killed in the middle of a write");
    m_tmp.Put(".other.ini.qv~new", "another file's");
    files::WriteFile(m_root / target, "new");
    EXPECT_EQ(m_tmp.Get(target), "new");
    // The two entries are "faction.ini" and the other file's leftover.
    EXPECT_EQ(m_tmp.CountEntries(), 2) << "only this target's leftovers are looked at";
    EXPECT_TRUE(m_tmp.Exists(".other.ini.qv~new"));
}

TEST_F(WriteSafetyTest, AFailedWriteLeavesTheFileAsItWas)
{
    enum class Call { Append, Write };
    struct Case {
        const char* name;
        const char* before; // nullptr: no file
        Call call;
    };
    // An append to an existing file keeps its bytes, an append that would make the file leaves
    // none, and a whole write keeps the old content.
    const Case cases[] = {
        {"append to a file", "first entry\r\n\r\n", Call::Append},
        {"append that would make the file", nullptr, Call::Append},
        {"whole write", "first entry\r\n", Call::Write},
    };
    // 4096 bytes is well past the limit of 100, so every call stops part-way.
    const std::string big(4096, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        if (c.before)
            tmp.Put("log.txt", c.before);
        const Path file = Path::Native(tmp.path()) / "log.txt";
        const int error = ErrorUnderSizeLimit(100, [&] {
            if (c.call == Call::Append)
                files::AppendFile(file, big);
            else
                files::WriteFile(file, big);
        });
        EXPECT_GT(error, 0) << "the error is raised";
        if (c.before)
            EXPECT_EQ(tmp.Get("log.txt"), c.before);
        else
            EXPECT_FALSE(tmp.Exists("log.txt"));
        // Nothing besides the original file, if there was one, remains.
        EXPECT_EQ(tmp.CountEntries(), c.before ? 1 : 0);
    }
}

} // namespace

namespace {

// Set only in the copy that runs as the other user; it holds the folder the parent prepared.
constexpr const char* kLinkFolderVariable = "QV_TEST_LINK_FOLDER";

// Each write of a file that is a link to another file, in `root`: refused with 75, the
// other file as it was and the link still a link.
void LinkCases(const std::string& root)
{
    enum class Call { Write, Append, WriteIfUnchanged, WriteInAction };
    struct Case {
        const char* name;
        Call call;
    };
    const Case cases[] = {{"a whole-file write", Call::Write},
                          {"an append", Call::Append},
                          {"a versioned write", Call::WriteIfUnchanged},
                          {"a write within an action of two files", Call::WriteInAction}};
    // "open": a folder anyone may change; "closed": the other file may be written but not
    // replaced by the caller (a folder only root may change).
    for (const char* where : {"open", "closed"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", target in the " + where + " folder");
            const std::string target = root + "/" + where + "/key";
            const std::string project = root + "/project";
            const std::string link = project + "/faction.ini";
            ::unlink(link.c_str());
            ::unlink((project + "/other.ini").c_str());
            ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
            const Path file = Path::Native(project) / "faction.ini";
            const int error = ErrorOf([&] {
                switch (c.call) {
                case Call::Write:
                    files::WriteFile(file, "new");
                    break;
                case Call::Append:
                    files::AppendFile(file, "new");
                    break;
                case Call::WriteIfUnchanged:
                    files::WriteFileIfUnchanged(file, "new", files::VersionOf(file));
                    break;
                case Call::WriteInAction:
                    // EndAction runs on both paths, so the action is closed even when the write
                    // through the link throws. The error is then passed on to ErrorOf.
                    files::BeginAction();
                    try {
                        files::WriteFile(Path::Native(project) / "other.ini", "other");
                        files::WriteFile(file, "new");
                    } catch (...) {
                        files::EndAction();
                        throw;
                    }
                    files::EndAction();
                    break;
                }
            });
            // Each call, including the action with a plain file written first, must end with error
            // 75.
            EXPECT_EQ(error, 75);
            FILE* f = std::fopen(target.c_str(), "rb");
            // The buffer starts zeroed and n stays 0 for a missing file, so a missing target fails
            // the comparison instead of reading garbage.
            char bytes[64] = {};
            const std::size_t n = f ? std::fread(bytes, 1, sizeof bytes, f) : 0;
            if (f)
                std::fclose(f);
            EXPECT_EQ(std::string(bytes, n), "secret") << "the other file is untouched";
            struct stat st;
            // lstat looks at the link itself, not at the file it points to.
            ASSERT_EQ(::lstat(link.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
        }
    }
}

// Sets up the folders of LinkCases in `root`, for the user `uid` (-1: the caller).
void MakeLinkFolders(const std::string& root, uid_t uid)
{
    for (const char* folder : {"open", "closed", "project"}) {
        const std::string native = root + "/" + folder;
        ::mkdir(native.c_str(), 0777);
        ::chmod(native.c_str(), 0777);
        FILE* f = std::fopen((native + "/key").c_str(), "wb");
        std::fputs("secret", f);
        std::fclose(f);
        ::chmod((native + "/key").c_str(), 0666);
        // With a uid given, "open" and "project" and their keys go to that user. "closed" stays
        // the caller's, and at 0755 only its owner may make or replace entries in it.
        if (uid != uid_t(-1) && std::string(folder) != "closed") {
            (void)!::chown(native.c_str(), uid, uid);
            (void)!::chown((native + "/key").c_str(), uid, uid);
        }
    }
    ::chmod((root + "/closed").c_str(), 0755);
}

TEST(LinkedFiles, AreNeitherWrittenThroughNorReplacedByACopy)
{
    if (const char* folder = std::getenv(kLinkFolderVariable)) {
        LinkCases(folder);
        return;
    }
    TempFolder tmp;
    // The cases first run as the caller. As root, "closed" does not hold the caller back.
    MakeLinkFolders(tmp.path(), uid_t(-1));
    LinkCases(tmp.path());
    if (::geteuid() != 0)
        return;
    TempFolder other;
    // The folder is opened to everyone so the other user can reach the folders inside it.
    ASSERT_EQ(::chmod(other.path().c_str(), 0777), 0);
    // The other user's uid is read from kOtherUser, and the copy runs every LinkedFiles test under
    // that user.
    MakeLinkFolders(other.path(), static_cast<uid_t>(std::atoi(testing_support::kOtherUser)));
    EXPECT_EQ(
        testing_support::RunTestAsOtherUser("LinkedFiles.*", {{kLinkFolderVariable, other.path()}}),
        0)
        << "the cases failed as an ordinary user (output above)";
}

} // namespace
