// The content of a new file that a user action writes whole waits for the commit on disk, in a
// file without a name: everything the action does sees it as held, and the commit lands it byte
// for byte, also when it has to be made again on a file another program saved meanwhile.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/fault_injection.h"
#include "platform/files/files.h"
#include "platform/profile/profile.h"
#include "tests/support/action.h"
#include "tests/support/error_of.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::files::Path;
using testing_support::EndActionError;
using testing_support::TempFolder;
namespace files = platform::files;
namespace fault = platform::files::fault;

class NewFileContents : public ::testing::Test {
protected:
    void TearDown() override { fault::Reset(); }
    TempFolder m_tmp;
    Path m_root = Path::Native(m_tmp.path());
};

std::string Big(char c, std::size_t size = 20000)
{
    std::string text(size, c);
    text[size / 2] = '\n'; // not one byte over and over: a misplaced piece shows
    return text;
}

TEST_F(NewFileContents, TheActionSeesWhatItHolds)
{
    struct Case {
        const char* name;
        std::vector<std::string> writes; // whole-file writes of "n.txt", in order
        std::string appended;            // then added at its end
        bool deleted = false;            // then deleted
        std::string landed;              // what is there after the action ("-": nothing)
    };
    const std::string a = Big('a');
    const std::string b = Big('b', 9000);
    // clang-format off
    const Case cases[] = {
        {"one write",                {a},        "",     false, a},
        {"written again",            {a, b},     "",     false, b},
        {"written again, smaller",   {a, "tiny"}, "",    false, "tiny"},
        {"appended to",              {a},        "tail", false, a + "tail"},
        {"deleted",                  {a},        "",     true,  "-"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Path file = m_root / "n.txt";
        files::BeginAction();
        for (const std::string& text : c.writes) {
            files::WriteFile(file, text);
            EXPECT_EQ(files::ReadFile(file), text);
            EXPECT_EQ(files::VersionOf(file).size, static_cast<off_t>(text.size()));
        }
        if (!c.appended.empty())
            files::AppendFile(file, c.appended);
        if (c.deleted)
            files::DeleteFile(file);
        EXPECT_EQ(files::FileExists(file), !c.deleted);
        const std::vector<std::string> listed = files::ListFiles(m_root);
        EXPECT_EQ(listed,
                  c.deleted ? std::vector<std::string>{} : std::vector<std::string>{"n.txt"});
        if (!c.deleted)
            EXPECT_EQ(files::ReadFile(file), c.landed);
        EXPECT_EQ(m_tmp.CountEntries(), 0) << "nothing is named before the action ends";
        EXPECT_EQ(EndActionError(), 0);
        EXPECT_EQ(m_tmp.Exists("n.txt") ? m_tmp.Get("n.txt") : "-", c.landed);
        EXPECT_EQ(m_tmp.CountEntries(), c.deleted ? 0 : 1) << "no temporary file is left";
        ::unlink((m_tmp / "n.txt").c_str());
    }
}

// A file that another program makes while the action holds it as new, seen at a new look
// (a folder tree deleted meanwhile): the action's next write of it is the one it holds.
TEST_F(NewFileContents, AWriteAfterTheFileAppearedReplacesTheWaitingContent)
{
    m_tmp.MakeFolder("gone");
    files::BeginAction();
    files::WriteFile(m_root / "n.txt", Big('a'));
    m_tmp.Put("n.txt", "made by another program");
    files::DeleteFolderTree(m_root / "gone");
    files::WriteFile(m_root / "n.txt", "mine");
    EXPECT_EQ(files::ReadFile(m_root / "n.txt"), "mine");
    EXPECT_EQ(EndActionError(), 0);
    EXPECT_EQ(m_tmp.Get("n.txt"), "mine");
}

// Another program saves an INI file the action edits while the commit writes the temporary
// files: the commit is made again on its version, and the new file's content, named once
// already, is written again in full.
TEST_F(NewFileContents, ACommitMadeAgainWritesTheContentAgain)
{
    m_tmp.Put("a.ini", "[s]\r\nk=1\r\n");
    const std::string text = Big('x');
    bool saved = false;
    fault::SetStepWatcher([&](fault::Step step, const std::string&) {
        if (step == fault::Step::WriteTemporary && !saved) {
            saved = true;
            std::ofstream(m_tmp / "a.ini", std::ios::binary) << "[s]\r\nk=1\r\nother=2\r\n";
        }
    });
    files::BeginAction();
    files::WriteFile(m_root / "n.txt", text);
    ASSERT_TRUE(platform::profile::WritePrivateProfileString("s", "mine", "3", m_root / "a.ini"));
    EXPECT_EQ(EndActionError(), 0);
    EXPECT_TRUE(saved);
    EXPECT_EQ(m_tmp.Get("n.txt"), text);
    EXPECT_EQ(m_tmp.Get("a.ini"), "[s]\r\nk=1\r\nother=2\r\nmine=3\r\n");
    EXPECT_EQ(m_tmp.CountEntries(), 2) << "no temporary file is left";
}

} // namespace
