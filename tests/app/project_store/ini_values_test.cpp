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
    // The keys of `values` written by one WriteIniValues (`batched`) or by one WriteIni each:
    // the error raised, 0 when none.
    int Write(bool batched, const char* section, const IniValues& values, const Path& file)
    {
        return ErrorOf([&] {
            if (batched) {
                quorvel::WriteIniValues(section, values, file);
                return;
            }
            for (const auto& [key, value] : values)
                quorvel::WriteIni(section, key, value, file);
        });
    }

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
        outcome.error = Write(batched, c.section, c.values, file);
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

// Runs of writes as an import of all makes them, one call per run, against the same keys
// written one WriteIni at a time: runs into sections the action made (taken up again after
// another section, and again after a commit), keys repeated in other letter case, values the
// file holds already, line ends, a file the action held as text or deleted before, and a file
// another program saves before the commit, whose edits are then made again on its bytes.
TEST_F(IniValuesWrite, RunsOfWritesGiveWhatTheWritesOneByOneGive)
{
    enum class Kind { Run, Text, Delete, Other, Commit };
    struct Step {
        Kind kind;
        const char* section = "";
        IniValues values = {};
        std::string text = {}; // Text: the file's whole text; Other: what another program saves
    };
    struct RunsCase {
        const char* name;
        std::optional<std::string> before;
        std::vector<Step> steps;
    };
    const std::string existing = "; head\r\n[Fac]\r\na = 1\r\nb=2\r\n\r\n[Next]\nk=v";
    const IniValues faction = {{"a", "1"}, {"b", "2"}, {"c", "3"}};
    // clang-format off
    const RunsCase cases[] = {
        {"a faction imported again in the same action", std::nullopt,
         {{Kind::Run, "Fac", faction}, {Kind::Run, "G", {{"x", "1"}}},
          {Kind::Run, "fac", {{"a", "1"}, {"B", "9"}, {"d", "4"}, {"c", "3"}, {"b", "longer value"}, {"a", "0"}}}}},
        {"factions imported again over an earlier import", std::nullopt,
         {{Kind::Run, "Fac", faction}, {Kind::Run, "G", {{"x", "1"}, {"y", "2"}}}, {Kind::Commit},
          {Kind::Run, "Fac", {{"a", "1"}, {"b", "new"}, {"e", "5"}}}, {Kind::Run, "G", {{"x", "1"}, {"y", "2"}}}}},
        {"keys repeated within a run", std::nullopt,
         {{Kind::Run, "Fac", {{"k", "1"}, {"K", "2"}, {"k", "2"}, {"other", "x"}, {"OTHER", "x"}, {"oTher", ""}}}}},
        {"line ends and escapes within a run", std::nullopt,
         {{Kind::Run, "Fac", {{"a", "1"}, {"b", "l1\r\nl2"}, {"c", "/20&\\"}, {"d", "x\ry"}}},
          {Kind::Run, "Fac", {{"b", "l1\r\nl2"}, {"e", "5"}, {"c", "/20&\\"}}}}},
        {"the first keys hold their values already", existing,
         {{Kind::Run, "Fac", {{"b", "2"}, {"a", "3"}, {"B", "2"}, {"n", "4"}}}}},
        {"every key holds its value already", existing,
         {{Kind::Run, "Fac", {{"b", "2"}, {"B", "2"}}}, {Kind::Run, "Next", {{"k", "v"}}}}},
        {"a section the file holds", existing,
         {{Kind::Run, "Fac", {{"a", "7"}, {"n", "1"}, {"A", "8"}}}, {Kind::Run, "Next", {{"k", "w"}, {"l", "1"}}}}},
        {"a section the file lacks, twice", existing,
         {{Kind::Run, "New", faction}, {Kind::Run, "Fac", {{"a", "2"}}}, {Kind::Run, "new", {{"c", "3"}, {"z", "0"}}}}},
        {"a file the action wrote whole first", std::nullopt,
         {{Kind::Text, "", {}, "[Fac]\r\na=1\r\n"}, {Kind::Run, "Fac", {{"a", "1"}, {"b", "2"}}}}},
        {"a file the action deleted first", existing,
         {{Kind::Delete}, {Kind::Run, "Fac", {{"a", "1"}, {"b", "2"}}}}},
        {"another program saves the file the action edits", existing,
         {{Kind::Run, "Fac", {{"b", "2"}, {"a", "5"}, {"n", "1"}}},
          {Kind::Other, "", {}, "[Fac]\r\nq=0\r\na=1\r\nb=3\r\n"}, {Kind::Run, "Fac", {{"a", "1"}, {"m", "2"}}}}},
        {"another program makes the file the action makes", std::nullopt,
         {{Kind::Run, "Fac", faction}, {Kind::Run, "G", {{"x", "1"}}},
          {Kind::Other, "", {}, "[G]\r\nx=0\r\ny=1\r\n"}, {Kind::Run, "Fac", {{"a", "1"}, {"c", "4"}}}}},
        {"a key refused within a run", std::nullopt,
         {{Kind::Run, "Fac", {{"a", "1"}, {"b=c", "2"}, {"d", "3"}}}, {Kind::Run, "Fac", {{"d", "3"}, {"a", "2"}}}}},
    };
    // clang-format on
    for (const bool inAction : {true, false}) {
        for (const RunsCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inAction ? ", in an action" : ", alone"));
            Outcome outcomes[2];
            for (const bool runs : {false, true}) {
                const std::string way = std::string(inAction ? "ra" : "rb") +
                                        std::to_string(&c - cases) + (runs ? "runs" : "plain");
                m_tmp.MakeFolder(way);
                if (c.before)
                    m_tmp.Put(way + "/f.ini", *c.before);
                const Path file = At(way) / "f.ini";
                Outcome& outcome = outcomes[runs];
                if (inAction)
                    files::BeginAction();
                for (const Step& step : c.steps) {
                    int error = 0;
                    switch (step.kind) {
                    case Kind::Run:
                        error = Write(runs, step.section, step.values, file);
                        for (const auto& [key, value] : step.values)
                            outcome.reads.push_back(
                                quorvel::ReadIni(step.section, key, "<none>", file));
                        break;
                    case Kind::Text:
                        files::WriteFile(file, step.text);
                        break;
                    case Kind::Delete:
                        files::DeleteFile(file);
                        break;
                    case Kind::Other:
                        m_tmp.Put(way + "/f.ini", step.text);
                        break;
                    case Kind::Commit:
                        if (inAction) {
                            error = testing_support::EndActionError();
                            files::BeginAction();
                        }
                        break;
                    }
                    outcome.reads.push_back("error " + std::to_string(error));
                }
                if (inAction)
                    outcome.error = testing_support::EndActionError();
                if (m_tmp.Exists(way + "/f.ini"))
                    outcome.bytes = m_tmp.Get(way + "/f.ini");
            }
            EXPECT_EQ(outcomes[1].bytes, outcomes[0].bytes);
            EXPECT_EQ(outcomes[1].error, outcomes[0].error);
            EXPECT_EQ(outcomes[1].reads, outcomes[0].reads);
        }
    }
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

// ReadIniValuesIn, several keys of a section found by one walk over its lines, against
// ReadIni of each key of a file holding those bytes: on a section whose table is not made yet
// (the walk) and on one already made (the table).
TEST_F(IniValuesWrite, ReadingSeveralKeysAtOnceGivesWhatReadingEachGives)
{
    const std::string text =
        "lead=x\r\n[Group]\r\n  IDS_Name = 1 \r\nids_info=\r\n;ids_short_name=c\r\n"
        "ids_short_name = /20&\\two\r\nids_name=second\r\nnoequals\r\n"
        "=empty name\r\nlong = " +
        std::string(300, 'v') +
        "\r\n"
        "rep = 1, a\rrep=2\nlast = end\r\n[group]\r\nlater=2\r\n[Other]\r\nk=v";
    struct Asked {
        const char* name;
        const char* section;
        std::vector<std::string> keys;
    };
    // clang-format off
    const Asked cases[] = {
        {"keys in another letter case",     "GROUP",   {"ids_name", "IDS_INFO", "Ids_Short_Name"}},
        {"the first line of a key wins",    "Group",   {"ids_name", "rep"}},
        {"a key asked twice",               "Group",   {"ids_info", "ids_info", "IDS_INFO"}},
        {"a missing key among found ones",  "Group",   {"missing", "ids_name", "later"}},
        {"lines after lone line ends",      "Group",   {"rep", "last"}},
        {"an empty name, a cut value",      "Group",   {"", "long", "noequals"}},
        {"blanks around the names",         " Group ", {" ids_name", "ids_info\t"}},
        {"a missing section",               "None",    {"ids_name", "k"}},
        {"before the first section",        "",        {"lead"}},
        {"no keys",                         "Group",   {}},
    };
    // clang-format on
    m_tmp.Put("stock", text);
    for (const bool made : {false, true}) {
        const auto parsed = platform::profile::ParseIni(text);
        if (made) {
            for (const char* section : {"group", "other", ""})
                parsed->FindValue(section, "k");
        }
        for (const Asked& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (made ? ", table made" : ", walked"));
            std::vector<std::string> each;
            for (const std::string& key : c.keys)
                each.push_back(quorvel::ReadIni(c.section, key, "<d>", At("stock")));
            EXPECT_EQ(quorvel::ReadIniValuesIn(c.section, c.keys, "<d>", *parsed), each);
        }
    }
}

} // namespace
