/*
 * Checks reading and writing INI profile values through the profile functions, against fixture
 * files and against files made fresh in a temporary folder. Reads go through a 255-byte buffer
 * helper, so defaults, cut values and untouched output can all be told apart. Write tests compare
 * the exact bytes left in the file, then read the value back to confirm that the write and the
 * read agree. The last fixture tests the index kept between calls, changing a file behind its back
 * by size, time, inode or content alone, and expecting each change to be seen.
 */
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/profile/profile.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::files::Path;
using testing_support::TempFolder;
namespace profile = platform::profile;

// The fixture folder comes from a build definition; every read test joins a file name onto it.
const Path kFixtures = Path::Native(QV_FIXTURE_DIR);

// The fallback is a marker no fixture value holds, so a missing key, section or file shows plainly
// as "<default>" in the expectations.
std::string Read(const Path& file, const char* section, const char* key,
                 const char* fallback = "<default>")
{
    // If the call never wrote to out, the marker would come back and fail any expectation.
    std::string out = "<untouched>";
    profile::GetPrivateProfileString(section, key, fallback, out, 255, file);
    return out;
}

// Each row names a fixture file, the section and key asked for and the exact text expected; a
// missing file falls back to the default like a missing key.
TEST(ProfileRead, FollowsThePlatformLayoutRules)
{
    struct Case {
        const char* name;
        const char* file;
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"blanks trimmed around key and value", "layout.ini", "Main", "name", "two words"},
        {"section name trimmed, text after ] ignored", "layout.ini", " main ", "NAME", "two words"},
        {"quotes are kept", "layout.ini", "main", "quoted", "\"in quotes\""},
        {"no inline comments", "layout.ini", "main", "inline", "value ;x"},
        {"# starts no comment", "layout.ini", "main", "#hash", "kept"},
        {"empty value is not the default", "layout.ini", "main", "empty", ""},
        {"first line of a key wins", "layout.ini", "main", "name", "two words"},
        {"; line never matches", "layout.ini", "main", ";key", "<default>"},
        {"line without = is no key", "layout.ini", "main", "no equals sign", "<default>"},
        {"keys before any section are not found", "layout.ini", "", "orphan", "<default>"},
        {"key only in a repeated section is not found", "layout.ini", "Main", "later", "<default>"},
        {"unclosed section runs to the line end", "layout.ini", "unclosed", "u", "1"},
        {"value keeps its case", "layout.ini", "THIRD", "Mixed", "MiXeD Case"},
        {"accented names match in either case", "layout.ini", "caf\xE9", "\xE9t\xE9", "summer"},
        {"missing key", "layout.ini", "Third", "nothing", "<default>"},
        {"missing section", "layout.ini", "Nowhere", "mixed", "<default>"},
        {"missing file", "no_such.ini", "Main", "name", "<default>"},
        {"lone LF ends a line", "lf_only.ini", "main", "key", "value"},
        {"last line needs no line end", "lf_only.ini", "other", "k", "v"},
        {"lone CR ends a line", "lone_cr_value.ini", "s", "key", "a"},
        {"lone CR file, trimmed", "lone_cr_value.ini", "s", "next", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE labels any failure with the row's name, since every row shares this one
        // assertion.
        EXPECT_EQ(Read(kFixtures / c.file, c.section, c.key), c.expected);
    }
}

// A buffer of 255 holds 254 bytes of value, leaving one for the terminator, and the return is the
// count copied. The full value, 300 bytes, is still read unchanged through FindProfileValue, and
// the key after the long line is still found.
TEST(ProfileRead, BufferOf255ReturnsTheFirst254Bytes)
{
    const Path file = kFixtures / "value_300_chars.ini";
    const std::string expected = platform::files::ReadFile(kFixtures / "value_300_chars.expected");
    std::string out;
    EXPECT_EQ(profile::GetPrivateProfileString("s", "long", "", out, 255, file), 254u);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(profile::FindProfileValue("s", "long", file)->size(), 300u);
    EXPECT_EQ(Read(file, "s", "after"), "1");

    // With a buffer of 4 only 3 bytes fit: "abcdef" comes back as "abc", and the return is 3.
    EXPECT_EQ(profile::GetPrivateProfileString("s", "none", "abcdef", out, 4, file), 3u);
    EXPECT_EQ(out, "abc") << "the default is cut by the buffer as well";
    // With a buffer of 0 nothing fits: out is emptied, not left holding "abc" from the call
    // before, and the return is 0.
    EXPECT_EQ(profile::GetPrivateProfileString("s", "after", "x", out, 0, file), 0u);
    EXPECT_EQ(out, "");
}

// m_tmp is declared before m_file, so it is built first; m_file's initializer depends on
// m_tmp.path(). Swapping the two would read a folder not yet made.
class ProfileWrite : public ::testing::Test {
protected:
    TempFolder m_tmp;
    Path m_file = Path::Native(m_tmp.path()) / "t.ini";
};

// Each row gives the file before, the write's arguments and the exact bytes after. The rows show
// that a replaced line takes the file's spelling of the key, loses its blanks and ends in CR LF,
// while every other line keeps its own bytes and line end.
TEST_F(ProfileWrite, ChangesOnlyWhatItMust)
{
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // clang-format off
    const Case cases[] = {
        {"replace in place, spelling of the file, other bytes kept",  "; c\r\n[Sec]\r\n  Key = old \r\nother = 1\n", "sec",  "KEY", "new",         "; c\r\n[Sec]\r\nKey=new\r\nother = 1\n"},
        {"replaced last line gets a line end",                        "[s]\r\nk=1",                                  "s",    "k",   "2",           "[s]\r\nk=2\r\n"},
        {"replaced LF line gets CR LF",                               "[s]\nk=1\nz=2\n",                             "s",    "k",   "2",           "[s]\nk=2\r\nz=2\n"},
        {"new key after the last key line, before blank and comment", "[a]\r\nx=1\r\n\r\n; note\r\n[b]\r\ny=2\r\n",  "A",    "new", "v",           "[a]\r\nx=1\r\nnew=v\r\n\r\n; note\r\n[b]\r\ny=2\r\n"},
        {"section without keys gets it after its header",             "[a]\r\n; c\r\n[b]\r\n",                       "a",    "k",   "v",           "[a]\r\nk=v\r\n; c\r\n[b]\r\n"},
        {"header as last line without end",                           "[a]",                                         "a",    "k",   "v",           "[a]\r\nk=v\r\n"},
        {"last key line without end",                                 "[a]\r\nx=1",                                  "a",    "k",   "v",           "[a]\r\nx=1\r\nk=v\r\n"},
        {"missing section at the end",                                "[a]\r\nx=1\r\n",                              "b",    "k",   "v",           "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        {"missing section after an unended line",                     "[a]\r\nx=1",                                  "b",    "k",   "v",           "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        {"missing section after a lone LF",                           "[a]\nx=1\n",                                  "b",    "k",   "v",           "[a]\nx=1\n[b]\r\nk=v\r\n"},
        {"empty file",                                                "",                                            "b",    "k",   "v",           "[b]\r\nk=v\r\n"},
        {"only the first section of a name",                          "[a]\r\nx=1\r\n[A]\r\nk=old\r\n",              "a",    "k",   "v",           "[a]\r\nx=1\r\nk=v\r\n[A]\r\nk=old\r\n"},
        {"keys before any section do not count",                      "k=pre\r\n[a]\r\n",                            "a",    "k",   "v",           "k=pre\r\n[a]\r\nk=v\r\n"},
        {"names trimmed, value verbatim",                             "",                                            " b\t", " k ", "  \"x\" ;y ", "[b]\r\nk=  \"x\" ;y \r\n"},
    };
    // clang-format on
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One file per row: rows rewritten in place within one timestamp tick could look
        // unchanged to the index.
        const std::string name = "t" + std::to_string(++n) + ".ini";
        const Path file = Path::Native(m_tmp.path()) / name;
        m_tmp.Put(name, c.before);
        // A new file per row, seeded with the row's bytes, so no row builds on another's result.
        ASSERT_TRUE(profile::WritePrivateProfileString(c.section, c.key, c.value, file));
        EXPECT_EQ(m_tmp.Get(name), c.after);
        // The value read back is the written value with blanks and tabs trimmed at both ends: "
        // \"x\" ;y " is stored verbatim but reads back as "\"x\" ;y".
        std::string value = c.value;
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t") + 1);
        EXPECT_EQ(profile::FindProfileValue(c.section, c.key, file), value);
    }
}

// A missing file is created with a header and one key, both ending in CR LF; a missing folder or
// an empty path fails instead.
TEST_F(ProfileWrite, MakesAMissingFileButNeverAMissingFolder)
{
    ASSERT_TRUE(profile::WritePrivateProfileString("s", "k", "v", m_file));
    EXPECT_EQ(m_tmp.Get("t.ini"), "[s]\r\nk=v\r\n");

    const Path inMissing = Path::Native(m_tmp.path()) / "nofolder" / "t.ini";
    EXPECT_FALSE(profile::WritePrivateProfileString("s", "k", "v", inMissing));
    EXPECT_FALSE(m_tmp.Exists("nofolder"));
    EXPECT_FALSE(profile::WritePrivateProfileString("s", "k", "v", Path()));
    // One entry left means the failed writes made no folder and no stray file.
    EXPECT_EQ(m_tmp.CountEntries(), 1);
}

// Names holding a line break, an empty section and a key of blanks only are each refused, and the
// file keeps its bytes.
TEST_F(ProfileWrite, RefusesNamesThatWouldSplitTheLine)
{
    m_tmp.Put("t.ini", "[s]\r\nk=v\r\n");
    EXPECT_FALSE(profile::WritePrivateProfileString("s\r\n[x", "k", "v", m_file));
    EXPECT_FALSE(profile::WritePrivateProfileString("s", "k\nj", "v", m_file));
    EXPECT_FALSE(profile::WritePrivateProfileString("", "k", "v", m_file));
    EXPECT_FALSE(profile::WritePrivateProfileString("s", " ", "v", m_file));
    EXPECT_EQ(m_tmp.Get("t.ini"), "[s]\r\nk=v\r\n");
}

// A name the reader would see as another section, another key or a comment must never
// reach the file; every other name, however odd, must come back as itself.
TEST_F(ProfileWrite, StoresOnlyNamesThatReadBackAsThemselves)
{
    // Each row starts from a fresh copy of this text, so a refused row can check the file is
    // unchanged byte for byte.
    const std::string before = "[f0]\r\ngrp=kept\r\n";
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        bool stored;
    };
    const Case cases[] = {
        {"section holding ]", "f0]q", "grp", false},
        {"section that is only ]", "]", "grp", false},
        {"section of blanks only", " \t ", "grp", false},
        {"key holding =", "f0", "a=b", false},
        {"key starting with ;", "f0", ";c", false},
        {"key starting with ; after blanks", "f0", "  ;c", false},
        {"key starting with [", "f0", "[evil", false},
        {"key that is only =", "f0", "=", false},
        {"section starting with [", "[a", "k", true},
        {"section holding = and ;", "a=b;c", "k", true},
        {"key holding ] and [ inside", "f0", "x]y[z", true},
        {"key ending with ;", "f0", "k;", true},
        {"key holding a blank inside", "f0", "a b", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "n" + std::to_string(++n) + ".ini";
        const Path file = Path::Native(m_tmp.path()) / name;
        m_tmp.Put(name, before);
        EXPECT_EQ(profile::WritePrivateProfileString(c.section, c.key, "v", file), c.stored);
        if (!c.stored) {
            EXPECT_EQ(m_tmp.Get(name), before);
            continue;
        }
        // A stored name must read back as itself and must not hide or break the key that was
        // already there.
        EXPECT_EQ(profile::FindProfileValue(c.section, c.key, file), "v");
        EXPECT_EQ(profile::FindProfileValue("f0", "grp", file), "kept");
        // A second write finds the same line again rather than adding another.
        ASSERT_TRUE(profile::WritePrivateProfileString(c.section, c.key, "w", file));
        const std::string after = m_tmp.Get(name);
        // find and rfind agree only when "=w\r\n" occurs at most once, so the second write must
        // not have added a line.
        EXPECT_EQ(after.find("=v\r\n"), std::string::npos) << after;
        EXPECT_EQ(after.find("=w\r\n"), after.rfind("=w\r\n")) << after;
    }
}

// A folder where the file should be, or a plain file where a folder should be, makes the write
// fail; the plain file keeps its one byte.
TEST_F(ProfileWrite, NeverReplacesAFolderOrWritesIntoAFile)
{
    m_tmp.MakeFolder("t.ini");
    EXPECT_FALSE(profile::WritePrivateProfileString("s", "k", "v", m_file));
    m_tmp.Put("plain", "x");
    EXPECT_FALSE(profile::WritePrivateProfileString(
        "s", "k", "v", Path::Native(m_tmp.path()) / "plain" / "t.ini"));
    EXPECT_EQ(m_tmp.Get("plain"), "x");
}

// The index must never serve what the file no longer holds.
class ProfileIndex : public ::testing::Test {
protected:
    // Turns the index back on after each test, so a test that turns it off does not leave later
    // tests running without it.
    void TearDown() override { profile::SetIndexEnabled(true); }

    // Rewrites the file in place (same inode) and sets its modification time.
    void Overwrite(const std::string& bytes, const struct timespec& mtime)
    {
        {
            // Opening with in as well as out does not truncate, so the bytes are written over the
            // existing file in place, keeping its inode; the tests write text of the same length
            // as before.
            std::ofstream out(m_tmp / "t.ini", std::ios::binary | std::ios::in);
            out << bytes;
        }
        // Sets the access time and the modification time both to mtime.
        const struct timespec times[2] = {mtime, mtime};
        ::utimensat(AT_FDCWD, (m_tmp / "t.ini").c_str(), times, 0);
    }
    // Returns the nanosecond modification time that Overwrite can set back.
    struct timespec Mtime()
    {
        struct stat st;
        ::stat((m_tmp / "t.ini").c_str(), &st);
        return st.st_mtim;
    }

    TempFolder m_tmp;
    Path m_file = Path::Native(m_tmp.path()) / "t.ini";
};

// The file changes five ways in turn, and each read must show the new bytes, never the cached
// value.
TEST_F(ProfileIndex, SeesEveryChangeOfSizeTimeOrIdentity)
{
    m_tmp.Put("t.ini", "[s]\r\nk=aaaa\r\n");
    EXPECT_EQ(Read(m_file, "s", "k"), "aaaa");

    // Same inode and size, one nanosecond later.
    struct timespec t = Mtime();
    // The modulo keeps tv_nsec in range; at 999,999,999 it wraps to 0, which still differs from
    // the time cached.
    t.tv_nsec = (t.tv_nsec + 1) % 1000000000;
    Overwrite("[s]\r\nk=bbbb\r\n", t);
    EXPECT_EQ(Read(m_file, "s", "k"), "bbbb");

    // Other size, same time.
    m_tmp.Put("t.ini", "[s]\r\nk=ccccc\r\n");
    // Puts the time back to t, so only the size differs: "ccccc" makes the file one byte longer
    // than "bbbb".
    const struct timespec same[2] = {t, t};
    ::utimensat(AT_FDCWD, (m_tmp / "t.ini").c_str(), same, 0);
    EXPECT_EQ(Read(m_file, "s", "k"), "ccccc");

    // A file replaced through the file layer, same size, read at once.
    platform::files::WriteFile(m_file, "[s]\r\nk=ddddd\r\n");
    EXPECT_EQ(Read(m_file, "s", "k"), "ddddd");
    platform::files::WriteFile(m_file, "[s]\r\nk=eeeee\r\n");
    EXPECT_EQ(Read(m_file, "s", "k"), "eeeee");

    ::unlink((m_tmp / "t.ini").c_str());
    // Once the file is gone, the read falls back to the default rather than serving what was
    // cached.
    EXPECT_EQ(Read(m_file, "s", "k"), "<default>");
}

TEST_F(ProfileIndex, AnEditThatPutsTheModificationTimeBackIsSeen)
{
    m_tmp.Put("t.ini", "[s]\r\nk=aaaa\r\n");
    struct timespec old = Mtime();
    // Ten seconds back moves the stamp well clear of the tick in which the file is read.
    old.tv_sec -= 10; // long past its timestamp tick
    Overwrite("[s]\r\nk=aaaa\r\n", old);
    EXPECT_EQ(Read(m_file, "s", "k"), "aaaa");
    // Same inode, size and modification time, as `touch -r` or `rsync -t` leave it: the
    // change time, which no program can set back, tells.
    Overwrite("[s]\r\nk=bbbb\r\n", Mtime());
    EXPECT_EQ(Read(m_file, "s", "k"), "bbbb");
    ASSERT_TRUE(profile::WritePrivateProfileString("s", "j", "1", m_file));
    // The write must add its key to the bytes "bbbb" holds, not to the "aaaa" seen before.
    EXPECT_EQ(m_tmp.Get("t.ini"), "[s]\r\nk=bbbb\r\nj=1\r\n") << "the write builds on it";

    // With the index off, the read goes to the file each time, so the same unseen edit is still
    // read correctly.
    profile::SetIndexEnabled(false);
    Overwrite("[s]\r\nk=cccc\r\n", Mtime());
    EXPECT_EQ(Read(m_file, "s", "k"), "cccc");
}

TEST_F(ProfileIndex, AChangeInTheTickOfTheReadIsSeen)
{
    // Another program rewrites the file in place right after our read, at the same size and
    // within the same timestamp tick: the stamp cannot tell, the bytes must.
    m_tmp.Put("t.ini", "[s]\r\nk=aaaa\r\n");
    // The time is taken before the read, so Overwrite can set the stamp back to exactly what the
    // index saw.
    const struct timespec now = Mtime();
    EXPECT_EQ(Read(m_file, "s", "k"), "aaaa");
    Overwrite("[s]\r\nk=bbbb\r\n", now);
    EXPECT_EQ(Read(m_file, "s", "k"), "bbbb");
    ASSERT_TRUE(profile::WritePrivateProfileString("s", "j", "1", m_file));
    EXPECT_EQ(m_tmp.Get("t.ini"), "[s]\r\nk=bbbb\r\nj=1\r\n") << "the write builds on it";
}

// The file grows between the read and the write, so the write must start from the current bytes
// and add c after the new b line. The reads after it use other letter case and must still find
// both keys.
TEST_F(ProfileIndex, AWriteBuildsOnTheFileAsItIsNow)
{
    m_tmp.Put("t.ini", "[s]\r\na=1\r\n");
    EXPECT_EQ(Read(m_file, "s", "a"), "1");
    m_tmp.Put("t.ini", "[s]\r\na=1\r\nb=added elsewhere\r\n");
    ASSERT_TRUE(profile::WritePrivateProfileString("s", "c", "3", m_file));
    EXPECT_EQ(m_tmp.Get("t.ini"), "[s]\r\na=1\r\nb=added elsewhere\r\nc=3\r\n");
    EXPECT_EQ(Read(m_file, "S", "C"), "3");
    EXPECT_EQ(Read(m_file, "s", "b"), "added elsewhere");
}

} // namespace
