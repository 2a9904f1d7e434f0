// Files above the parse budget are read a section at a time; every answer is the one a parse
// of the whole file gives, across edits by this program and by others between the reads.
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/files/names.h"
#include "platform/files/native_file.h"
#include "platform/profile/ini_index.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_reader.h"
#include "platform/profile/section_scan.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::files::Path;
namespace profile = platform::profile;

// A file with every layout case the parse knows, about `rows` keys a section, in a piece of
// its own for the names asked below.
std::string OddFile(int rows, const std::string& tail = "")
{
    std::string text = "orphan=before any section\r\n";
    const auto keys = [&](const std::string& prefix) {
        std::string lines;
        for (int i = 0; i < rows; ++i)
            lines +=
                prefix + std::to_string(i) + "=" + prefix + "value" + std::to_string(i) + "\r\n";
        return lines;
    };
    text += "[first]\r\n" + keys("k") + "key=[not a header\r\n";
    text += "  [ Spaced ]  trailing text\r\n" + keys("s") + "; comment=no\r\nno key\r\n";
    text += "[lf]\n" + std::string("k1=lf one\nK1=second\n  k2 \t=  padded  \n");
    text += "[cr]\r" + std::string("k1=cr one\rk3=three\r");
    text += "[FIRST]\r\nk0=repeated, in no section\r\n";
    text += "[]\r\nempty=named nothing\r\n";
    text += "[unclosed\r\nu=1\r\n";
    text += "[long]\r\nlong=" + std::string(1500000, 'L') + "\r\nafter=long\r\n";
    text += "[middle]\r\n" + keys("m");
    text += "[Last]\r\nk1=no line end" + tail;
    return text;
}

const char* const kSections[] = {"first",  "FIRST", " first ", "Spaced",   "spaced",
                                 "lf",     "cr",    "",        "unclosed", "long",
                                 "middle", "last",  "missing", "[first]"};

class SectionScan : public ::testing::Test {
protected:
    void SetUp() override { profile::SetSectionReadThreshold(64); }
    void TearDown() override { profile::SetIndexEnabled(true); }

    Path File() const { return Path::Native(m_tmp.path()) / "big.ini"; }
    // Writes as another program does, then waits until the version has settled, so that
    // the reads may go by sections.
    void Put(const std::string& bytes) const
    {
        m_tmp.Put("big.ini", bytes);
        Settle();
    }
    // Until the file's stamps are older than a timestamp tick: a version within one is not
    // trusted to name the bytes read.
    void Settle() const
    {
        for (int tries = 0; tries < 500; ++tries) {
            if (platform::files::detail::Settled(platform::files::VersionOf(File())))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    using Read =
        std::function<std::optional<std::string>(const char* section, const std::string& key)>;

    // Every key of every section asked, by FindProfileValue or by `read`, against a parse of
    // the whole file as it is now.
    void ExpectAsWholeParse(const char* when, const Read& read = {}) const
    {
        SCOPED_TRACE(when);
        const std::string bytes = m_tmp.Get("big.ini");
        const auto whole = profile::ParseIni(bytes);
        std::set<std::string> keys = {"orphan", "key",   "k1",    "K1",      "k2", "k3",  "u",
                                      "long",   "after", "empty", "missing", "k0", " k1 "};
        for (int i = 0; i < 40; i += 7)
            for (const char* prefix : {"k", "s", "m"})
                keys.insert(prefix + std::to_string(i));
        const std::size_t before = profile::SectionReads();
        for (const char* section : kSections) {
            for (const std::string& key : keys) {
                SCOPED_TRACE(std::string("[") + section + "] " + key);
                const auto expected =
                    whole->FindValue(platform::files::FoldCase(profile::TrimBlanks(section)),
                                     platform::files::FoldCase(profile::TrimBlanks(key)));
                const auto got =
                    read ? read(section, key) : profile::FindProfileValue(section, key, File());
                ASSERT_EQ(got.has_value(), expected.has_value());
                if (got)
                    ASSERT_EQ(*got, *expected);
            }
        }
        EXPECT_GT(profile::SectionReads(), before) << "read by sections";
    }

    testing_support::TempFolder m_tmp;
};

TEST_F(SectionScan, EveryKeyReadsAsTheWholeParse)
{
    Put(OddFile(40));
    ExpectAsWholeParse("first reads, scanned as far as asked");
    ExpectAsWholeParse("again, from the offsets kept");
}

// A reader made for a run of reads (a compile's) takes the file a section at a time too,
// with the same answers, and reads a file that an action holds as held.
TEST_F(SectionScan, AReaderReadsAsTheWholeParse)
{
    Put(OddFile(40));
    const auto byReader = [this](const profile::ProfileReader& reader) -> Read {
        return [&reader](const char* section, const std::string& key) {
            const auto found = reader.Find(reader.FindSection(profile::LookupName(section)),
                                           profile::LookupName(key));
            return found ? std::optional<std::string>(*found) : std::nullopt;
        };
    };
    {
        const profile::ProfileReader reader(File());
        ExpectAsWholeParse("a reader, one section asked after another", byReader(reader));
    }
    {
        // A section kept by its caller stays whole while the reader asks for others.
        const profile::ProfileReader reader(File());
        const auto middle = reader.FindSection("middle");
        const auto first = reader.FindSection("first");
        EXPECT_EQ(reader.Find(middle, "m3"), "mvalue3");
        EXPECT_EQ(reader.Find(first, "k3"), "kvalue3");
        EXPECT_EQ(reader.Find(reader.FindSection("missing"), "k3"), std::nullopt);
    }

    platform::files::BeginAction();
    ASSERT_TRUE(profile::WritePrivateProfileString("middle", "m7", "held", File()));
    {
        const profile::ProfileReader reader(File());
        const std::size_t before = profile::SectionReads();
        EXPECT_EQ(reader.Find(reader.FindSection("middle"), "m7"), "held");
        EXPECT_EQ(reader.Find(reader.FindSection("middle"), "m8"), "mvalue8");
        EXPECT_EQ(profile::SectionReads(), before) << "a held file is read as held";
    }
    platform::files::EndAction();
}

TEST_F(SectionScan, EditsBetweenReadsAreSeen)
{
    Put(OddFile(40));
    ExpectAsWholeParse("before");

    // Another program rewrites it in place, same size, then replaces it by a rename.
    std::string bytes = OddFile(40);
    bytes.replace(bytes.find("mvalue3"), 7, "mVALUE3");
    Put(bytes);
    ExpectAsWholeParse("rewritten in place at the same size");
    m_tmp.Put("other.ini", OddFile(45, "\r\n[added]\r\nk1=new"));
    std::rename((m_tmp / "other.ini").c_str(), (m_tmp / "big.ini").c_str());
    Settle();
    ExpectAsWholeParse("replaced by a rename");

    // This program writes a changed value, and one that moves a section.
    ASSERT_TRUE(profile::WritePrivateProfileString("middle", "m7", "changed", File()));
    EXPECT_EQ(profile::FindProfileValue("middle", "m7", File()), "changed");
    Settle();
    ASSERT_TRUE(profile::WritePrivateProfileString("first", "k99", "new key", File()));
    Settle();
    ExpectAsWholeParse("after this program's writes");

    // Held by an action, the file reads as held, and as written after it.
    platform::files::BeginAction();
    ASSERT_TRUE(profile::WritePrivateProfileString("last", "k1", "held", File()));
    EXPECT_EQ(profile::FindProfileValue("last", "k1", File()), "held");
    EXPECT_EQ(profile::FindProfileValue("middle", "m7", File()), "changed");
    platform::files::EndAction();
    Settle();
    ExpectAsWholeParse("after the action");
    EXPECT_EQ(profile::FindProfileValue("last", "k1", File()), "held");
}

TEST_F(SectionScan, WritingBackWhatIsStoredLeavesTheFileAndIsCheckedAsAWrite)
{
    Put(OddFile(40));
    const std::string before = m_tmp.Get("big.ini");
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        bool same;
    };
    const Case cases[] = {
        {"the stored value", "middle", "m3", "mvalue3", true},
        {"in other letter case", "MIDDLE", "M3", "mvalue3", true},
        {"a line with blanks around the value is rewritten", "lf", "k2", "padded", false},
        {"another value", "middle", "m3", "other", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t reads = profile::SectionReads();
        ASSERT_TRUE(profile::WritePrivateProfileString(c.section, c.key, c.value, File()));
        EXPECT_GT(profile::SectionReads(), reads);
        EXPECT_EQ(m_tmp.Get("big.ini") == before, c.same);
        EXPECT_EQ(profile::FindProfileValue(c.section, c.key, File()), c.value);
        Put(before);
    }
    // A read-only file refuses even a write-back that would change nothing.
    ::chmod((m_tmp / "big.ini").c_str(), 0444);
    Settle();
    const std::size_t reads = profile::SectionReads();
    EXPECT_FALSE(profile::WritePrivateProfileString("middle", "m3", "mvalue3", File()));
    EXPECT_GT(profile::SectionReads(), reads);
    EXPECT_EQ(m_tmp.Get("big.ini"), before);
}

} // namespace
