// WriteIniValues, the keys of one section written as one call, against the same keys written
// one WriteIni at a time: the same bytes, the same error after the same writes, the same reads
// in between, inside a user action and outside one.
#include <optional>
#include <sys/stat.h>

#include "app/project_store/modINI.h"
#include "platform/files/files.h"
#include "platform/profile/ini_index.h"
#include "store_fixture.h"
#include "tests/support/action.h"

namespace {

using quorvel::IniValues;
using quorvel::Path;
namespace files = platform::files;

struct Case {
    const char* name;
    std::optional<std::string> before; // the file's bytes; none: missing
    const char* section;
    IniValues values;
    bool readOnly = false;
    bool missingFolder = false;
};

// What a way of writing left: the file's bytes (none: missing), the error it raised (0: none)
// and what each key read back right after the writes, before the action ended.
struct Outcome {
    std::optional<std::string> bytes;
    int error = 0;
    std::vector<std::string> reads;

    bool operator==(const Outcome&) const = default;
};

class IniValuesWrite : public store_test::StoreTest {
protected:
    Outcome Run(const Case& c, const std::string& way, bool batched, bool inAction)
    {
        m_tmp.MakeFolder(way);
        const std::string folder = c.missingFolder ? way + "/none" : way;
        const std::string rel = folder + "/f.ini";
        if (c.before) {
            m_tmp.Put(rel, *c.before);
            if (c.readOnly)
                ::chmod((m_tmp / rel).c_str(), 0444);
        }
        const Path file = (c.missingFolder ? At(way) / "none" : At(way)) / "f.ini";
        Outcome outcome;
        if (inAction)
            files::BeginAction();
        outcome.error = ErrorOf([&] {
            if (batched) {
                quorvel::WriteIniValues(c.section, c.values, file);
                return;
            }
            for (const auto& [key, value] : c.values)
                quorvel::WriteIni(c.section, key, value, file);
        });
        for (const auto& [key, value] : c.values)
            outcome.reads.push_back(quorvel::ReadIni(c.section, key, "<none>", file));
        if (inAction)
            EXPECT_EQ(testing_support::EndActionError(), 0);
        if (m_tmp.Exists(rel))
            outcome.bytes = m_tmp.Get(rel);
        return outcome;
    }
};

TEST_F(IniValuesWrite, GivesWhatTheSameWritesOneByOneGive)
{
    const std::string existing = "; head\r\n[Fac]\r\nx = 1\r\nb=old\r\n\r\n; tail\r\n[Other]\nk=v";
    // clang-format off
    const Case cases[] = {
        {"a file made from nothing", std::nullopt, "Fac", {{"a", "1"}, {"b", "2"}, {"c", ""}}},
        {"an existing file edited", existing, "Fac", {{"b", "new"}, {"c", "3"}, {"X", "9"}}},
        {"a section the file lacks", existing, "New", {{"k", "1"}, {"l", "2"}}},
        {"a section the file has twice", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", "S", {{"k", "3"}, {"n", "4"}}},
        {"a last line without a line end", "[Fac]\r\nk=1", "Fac", {{"m", "2"}, {"K", "5"}}},
        {"keys repeated in another letter case", std::nullopt, "Fac", {{"Key", "1"}, {"KEY", "2"}, {"key", "3"}, {"oTher", "x"}, {"OTHER", "y"}}},
        {"keys repeated in an existing file", existing, "fac", {{"B", "1"}, {"x", "2"}, {"b", "3"}}},
        {"line ends and escapes in values", std::nullopt, "Fac", {{"crlf", "l1\r\nl2"}, {"esc", "x/20&\\y"}, {"cr", "a\rb"}, {"lf", "a\nb"}, {"end", "z\r\n"}}},
        {"line ends over existing values", existing, "Fac", {{"x", "p\r\nq"}, {"b", "/20&\\"}}},
        {"blanks around names dropped", existing, " Fac ", {{" b ", " v "}, {"\tnew\t", "w"}}},
        {"a value written as it stands", existing, "Fac", {{"b", "old"}, {"x", "1"}}},
        {"a key holding = refused mid-way", std::nullopt, "Fac", {{"a", "1"}, {"b=c", "2"}, {"d", "3"}}},
        {"a comment key refused mid-way", existing, "Fac", {{"b", "1"}, {";c", "2"}, {"d", "3"}}},
        {"a section key refused mid-way", existing, "Fac", {{"b", "1"}, {"[c", "2"}, {"d", "3"}}},
        {"an empty key refused mid-way", existing, "Fac", {{"b", "1"}, {"  ", "2"}, {"d", "3"}}},
        {"a section name refused", existing, "a]b", {{"b", "1"}, {"c", "2"}}},
        {"an empty section refused", std::nullopt, " ", {{"b", "1"}}},
        {"a read-only file", existing, "Fac", {{"b", "1"}, {"c", "2"}}, true},
        {"a missing folder", std::nullopt, "Fac", {{"b", "1"}}, false, true},
        {"no keys at all", existing, "Fac", {}},
    };
    // clang-format on
    for (const bool inAction : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inAction ? ", in an action" : ", alone"));
            const std::string way = std::string(inAction ? "a" : "b") + std::to_string(&c - cases);
            const Outcome plain = Run(c, way + "plain", false, inAction);
            const Outcome batched = Run(c, way + "batched", true, inAction);
            EXPECT_EQ(batched.bytes, plain.bytes);
            EXPECT_EQ(batched.error, plain.error);
            EXPECT_EQ(batched.reads, plain.reads);
        }
    }
}

// A faction imported again over itself: a batch over the file a batch made leaves its bytes,
// and a batch that stops half-way keeps the keys before the refused one, as the single writes
// kept them.
TEST_F(IniValuesWrite, RefusalMidWayKeepsTheWritesBeforeIt)
{
    const Path file = At("f.ini");
    const IniValues values = {{"a", "1"}, {"b", "two\r\nlines"}, {"c", "3"}};
    quorvel::WriteIniValues("Fac", values, file);
    const std::string once = m_tmp.Get("f.ini");
    EXPECT_EQ(once, "[Fac]\r\na=1\r\nb=two/20&\\lines\r\nc=3\r\n");
    quorvel::WriteIniValues("Fac", values, file);
    EXPECT_EQ(m_tmp.Get("f.ini"), once);

    files::BeginAction();
    EXPECT_EQ(ErrorOf([&] {
                  quorvel::WriteIniValues("Fac", {{"c", "new"}, {"=", "x"}, {"a", "new"}}, file);
              }),
              5);
    EXPECT_EQ(quorvel::ReadIni("Fac", "c", "", file), "new");
    EXPECT_EQ(quorvel::ReadIni("Fac", "a", "", file), "1");
    EXPECT_EQ(testing_support::EndActionError(), 0);
    EXPECT_EQ(m_tmp.Get("f.ini"), "[Fac]\r\na=1\r\nb=two/20&\\lines\r\nc=new\r\n");
}

// ReadIniIn, a value of bytes read and parsed by the caller, against ReadIni of a file holding
// those bytes.
TEST_F(IniValuesWrite, ReadingParsedBytesGivesWhatReadingTheFileGives)
{
    const std::string long300(300, 'v');
    const std::string text = "lead=before\r\n[FactionProps]\r\nlegality = lawful \r\n"
                             "empty =\r\n;hidden = x\r\nbreak = a/20&\\b\r\nlong = " +
                             long300 + "\r\nedge = " + std::string(251, 'e') +
                             "/20&\\tail\r\n[factionprops]\r\nlater = 2\r\n";
    struct Case {
        const char* name;
        const char* section;
        const char* key;
    };
    // clang-format off
    const Case cases[] = {
        {"as spelled",                       "FactionProps",   "legality"},
        {"another letter case",              "FACTIONPROPS",   "LEGALITY"},
        {"blanks around the names",          " FactionProps ", "\tlegality "},
        {"an empty value",                   "FactionProps",   "empty"},
        {"a comment line",                   "FactionProps",   ";hidden"},
        {"an escaped line break",            "FactionProps",   "break"},
        {"cut at 254",                       "FactionProps",   "long"},
        {"an escape cut at 254",             "FactionProps",   "edge"},
        {"only the first section of a name", "FactionProps",   "later"},
        {"before the first section",         "",               "lead"},
        {"a missing key",                    "FactionProps",   "none"},
        {"a missing section",                "Group",          "legality"},
    };
    // clang-format on
    m_tmp.Put("stock", text);
    const auto parsed = platform::profile::ParseIni(text);
    const auto none = platform::profile::ParseIni("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quorvel::ReadIniIn(c.section, c.key, "<d>", *parsed),
                  quorvel::ReadIni(c.section, c.key, "<d>", At("stock")));
        EXPECT_EQ(quorvel::ReadIniIn(c.section, c.key, "<d>", *none),
                  quorvel::ReadIni(c.section, c.key, "<d>", At("missing")));
    }
}

} // namespace
