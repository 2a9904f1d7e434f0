#include "stock_import.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "app/project_store/modINI.h"
#include "app/project_store/project_paths.h"
#include "app/project_store/txtReadWrite.h"
#include "faction_registry.h"
#include "platform/errors/run_time_error.h"
#include "platform/files/files.h"
#include "platform/profile/ini_index.h"
#include "platform/profile/ini_names.h"
#include "platform/text/collation.h"
#include "stock_keys.h"

namespace quorvel {

namespace files = platform::files;

namespace {

bool StartsWith(std::string_view line, std::string_view prefix)
{
    return line.substr(0, prefix.size()) == prefix;
}

// The line without its first `count` characters; 5 when it is shorter, as the runtime's
// Right$ with a negative length was.
std::string_view Cut(std::string_view line, std::size_t count)
{
    if (line.size() < count)
        platform::Raise(5);
    return line.substr(count);
}

// The rest of a stock line split at its first ",": the text before it, and the text after
// the comma and the one blank of the game's ", " form.
std::size_t CommaOf(std::string_view rest)
{
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos)
        platform::Raise(5);
    return comma;
}

std::string_view SecondValue(std::string_view rest, std::size_t comma)
{
    if (rest.size() < comma + 2)
        platform::Raise(5);
    return rest.substr(comma + 2);
}

std::pair<std::string_view, std::string_view> Split(std::string_view rest)
{
    const std::size_t comma = CommaOf(rest);
    return {rest.substr(0, comma), SecondValue(rest, comma)};
}

// The reputation file is plain text with nothing escaped: a rate line whose other key would
// read back as another section (or none), or whose rate would start a line of its own, is
// refused as a malformed line is.
void CheckRate(std::string_view other, std::string_view rate)
{
    if (!platform::profile::IsStorableSectionName(platform::profile::TrimBlanks(other)) ||
        platform::profile::HoldsLineBreak(rate))
        platform::Raise(5);
}

// The LFs of `text`, found by memchr: a byte loop over a stock file of a thousand lines costs
// more than the lines it counts.
std::size_t LineFeeds(std::string_view text)
{
    std::size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while ((at = static_cast<const char*>(
                std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
        ++count;
        ++at;
    }
    return count;
}

// Stock file `name` of the stock folder of `area` ("emphaty", "faction_prop",
// "initialworld") as the program's messages name it: by its path below the program folder.
std::string ShownStockPath(const char* area, const std::string& name)
{
    return std::string("data\\") + area + "\\original_factions\\" + name;
}

// Runs `take` for every line of a stock file's text, numbered from 1, as the runtime's line
// input reads them (files::Lines). A malformed line raises 5 as the cut or the split did, its
// description followed by the file and the line, so that a modder finds the one bad file
// among a hundred.
template <class Take>
void ForEachLine(const std::string& shownPath, const std::string& text, Take take)
{
    std::size_t number = 0;
    for (const std::string_view line : files::Lines(text)) {
        ++number;
        try {
            take(line);
        } catch (const platform::RunTimeError& e) {
            if (e.number() != 5)
                throw;
            throw platform::RunTimeError(5, e.description() + " (" + shownPath + ", line " +
                                                std::to_string(number) + ")");
        }
    }
}

// The text of a stock file that must be there: 53, naming it, when it is missing.
std::string StockText(const Path& file)
{
    if (!files::FileExists(file))
        throw platform::RunTimeError(53, platform::ErrorDescription(53) + ": " + file.Literal());
    return files::ReadFile(file);
}

Path StockFolder(const char* area)
{
    return ProgramFolder() / "data" / area / "original_factions";
}

// A key the writer would refuse (or read back as another) ends the faction as the refused
// write would, with 5; checked before the first write rather than at the write.
void CheckStorableKey(std::string_view key)
{
    if (!platform::profile::IsStorableKeyName(platform::profile::TrimBlanks(key)))
        platform::Raise(5);
}

// Every write of one faction's import, in the order the import makes them, worked out from
// its stock files before the first of them is made: so that a faction the import cannot
// finish (a missing stock file, a malformed line, a name the writer refuses, a missing
// folder, a read-only file, no room) is refused before anything of it is written, and the
// registry never names a faction whose files are not all there. The INI writes come in runs
// to one file (a file's writes are never split by another's), and each run is made as one
// edit of its file, in the order of its keys.
class FactionWrites {
public:
    explicit FactionWrites(std::string key)
        : m_key(std::move(key))
    {
    }

    void Ini(const Path& file, std::string_view key, std::string value)
    {
        CheckStorableKey(key);
        Run(file).emplace_back(key, std::move(value));
    }
    // The INI writes to `file` that come last, begun when the last write went elsewhere: an
    // initial-world file takes a line for every faction, added to it without the file's path
    // compared for each (CheckStorableKey before each).
    IniValues& Run(const Path& file)
    {
        if (m_writes.empty() || m_writes.back().kind != Kind::Ini ||
            !(m_writes.back().file == file))
            m_writes.push_back({Kind::Ini, file, {}, {}});
        return m_writes.back().values;
    }
    void Text(const Path& file, std::string text)
    {
        m_writes.push_back({Kind::Text, file, {}, std::move(text)});
    }

    // Raises what the first write that cannot be made would raise, by the files as they are:
    // into a missing folder 5 from the INI writer, 76 from a text write; of a file that is
    // read-only (no write bit, whoever writes), or a new file in a folder the user may not
    // write, 5 and 70. Then 61 unless the file system has room for all of the writes. Only
    // looks, so that what the import of all holds of the factions before stays held.
    void Check() const
    {
        struct Target {
            const Path* file;
            std::uint64_t bytes; // at most, while it is written
        };
        std::vector<Target> targets;
        for (const Write& w : m_writes) {
            auto it = std::find_if(targets.begin(), targets.end(),
                                   [&](const Target& t) { return *t.file == w.file; });
            if (it == targets.end()) {
                // An INI file is rewritten whole through a temporary file, so its present
                // size counts besides what the faction's lines add.
                const std::uint64_t size = CheckTarget(w);
                it = targets.insert(
                    targets.end(),
                    {&w.file, w.kind == Kind::Ini ? size + IniSectionBytes(m_key) : 0});
            }
            if (w.kind == Kind::Ini) {
                for (const auto& [key, value] : w.values)
                    it->bytes += IniLineBytes(key, value);
            } else {
                // A text file's new content is written whole beside the old one.
                it->bytes = w.text.size() + 2;
            }
        }
        std::uint64_t room = kDiskBlock; // the folders' entries for the temporary files
        for (const Target& t : targets)
            room += RoomOnDisk(t.bytes);
        // The room the running action already holds for a file is the file layer's to add.
        files::EnsureRoom(m_writes.front().file, room);
    }

    void WriteAll() const
    {
        for (const Write& w : m_writes) {
            if (w.kind == Kind::Ini)
                WriteIniValues(m_key, w.values, w.file);
            else
                WriteTextFile(w.file, w.text);
        }
    }

private:
    enum class Kind { Ini, Text };
    struct Write {
        Kind kind;
        Path file;
        IniValues values; // Ini: the run's keys and values
        std::string text; // Text: the whole text
    };

    // The size of an INI file the write goes to (0 when it is new; a text file's is not
    // looked at), or the write's error when it cannot be made: the INI writer's 5, or the
    // text write's own.
    static std::uint64_t CheckTarget(const Write& w)
    {
        if (const int refused = files::WriteRefusal(w.file))
            platform::Raise(w.kind == Kind::Ini ? 5 : refused);
        if (w.kind != Kind::Ini)
            return 0;
        std::string native;
        struct stat st;
        return files::Resolve(w.file, native, &st) ? static_cast<std::uint64_t>(st.st_size) : 0;
    }

    std::string m_key;
    std::vector<Write> m_writes;
};

// The registry entry, the empathy factors and the reputation file, from the empathy file.
void ImportEmpathy(FactionWrites& writes, const std::string& k, const Path& e)
{
    const auto parsed = platform::profile::ParseIni(ReadTextFile(e)); // none for a missing file
    writes.Ini(FactionRegistryFile(), "grp",
               ReadIniIn("RepChangeEffects", "group", "[Error]", *parsed));

    const auto& events = stock_keys::kEvents;
    const Path empathy = EmpathyFile();
    std::string rates;
    // At most: each rate takes fewer bytes here than its line in the stock file.
    rates.reserve(parsed->content.size());
    ForEachLine(ShownStockPath("emphaty", k), parsed->content, [&](std::string_view line) {
        if (StartsWith(line, "emp")) {
            const auto [other, rate] = Split(Cut(line, 15));
            CheckRate(other, rate);
            rates.append("[").append(other).append("]\r\nrep=").append(rate).append("\r\n");
        }
        if (StartsWith(line, "event")) {
            const std::string_view rest = Cut(line, 8);
            const std::size_t comma = CommaOf(rest);
            const std::string_view name = rest.substr(0, comma);
            for (const auto& [event, key] : events) {
                if (name == event)
                    writes.Ini(empathy, key, std::string(SecondValue(rest, comma)));
            }
        }
    });
    writes.Text(ReputationFile(k), rates);
}

// The 14 values and the five list files, from the properties file.
void ImportProperties(FactionWrites& writes, const std::string& k, const Path& f)
{
    // Read once, for its values and for its lines; missing, it is 53 before any value.
    const auto parsed = platform::profile::ParseIni(StockText(f));
    const auto& keys = stock_keys::kProperties;
    static const std::vector<std::string> stockKeys = [&] {
        std::vector<std::string> names;
        for (const auto& [stockKey, projectKey] : keys)
            names.emplace_back(stockKey);
        return names;
    }();
    std::vector<std::string> values = ReadIniValuesIn("FactionProps", stockKeys, "", *parsed);
    const Path properties = FactionPropertiesFile();
    for (std::size_t i = 0; i < values.size(); ++i)
        writes.Ini(properties, keys[i].second, std::move(values[i]));

    struct ListLine {
        const char* prefix;
        std::size_t dropped;
        FactionList list;
    };
    // Tested in this order; the first row that matches takes the line.
    static const std::array<ListLine, 5> listLines = {{
        {"npc_ship", 11, FactionList::Ship},
        {"voice", 8, FactionList::Voice},
        {"space_costume", 16, FactionList::Body},
        {"scan_for_cargo", 17, FactionList::Scan},
        {"formation", 12, FactionList::Formation},
    }};
    std::array<std::string, 5> texts; // indexed by FactionList
    ForEachLine(ShownStockPath("faction_prop", k), parsed->content, [&](std::string_view line) {
        for (const ListLine& entry : listLines) {
            if (!StartsWith(line, entry.prefix))
                continue;
            if (entry.list == FactionList::Formation && StartsWith(line, "formation_desig"))
                break;
            texts[static_cast<int>(entry.list)].append(Cut(line, entry.dropped)).append("\r\n");
            break;
        }
    });
    for (FactionList list : {FactionList::Ship, FactionList::Voice, FactionList::Body,
                             FactionList::Scan, FactionList::Formation})
        writes.Text(FactionListFile(list, k), texts[static_cast<int>(list)]);
}

// The initial-world names and reputations, from the initial-world file.
void ImportInitialWorld(FactionWrites& writes, const std::string& k, const Path& w)
{
    const auto parsed = platform::profile::ParseIni(StockText(w));
    const Path world = InitialWorldFile();
    static const std::vector<std::string> names = {"ids_name", "ids_info", "ids_short_name"};
    std::vector<std::string> values = ReadIniValuesIn("Group", names, "", *parsed);
    for (std::size_t i = 0; i < names.size(); ++i)
        writes.Ini(world, names[i], std::move(values[i]));
    const std::string& text = parsed->content;
    // Room for a line each, about one per faction of the mod, counted without the lines cut.
    IniValues& reputations = writes.Run(world);
    reputations.reserve(reputations.size() + LineFeeds(text));
    ForEachLine(ShownStockPath("initialworld", k), text, [&](std::string_view line) {
        if (!StartsWith(line, "rep"))
            return;
        const auto [reputation, other] = Split(Cut(line, 6));
        CheckStorableKey(other);
        reputations.emplace_back(other, reputation);
    });
}

} // namespace

Path StockEmpathyFolder()
{
    return StockFolder("emphaty");
}

Path StockPropertiesFolder()
{
    return StockFolder("faction_prop");
}

Path StockInitialWorldFolder()
{
    return StockFolder("initialworld");
}

std::vector<std::string> ListStockFactions(const Path& folder)
{
    std::vector<std::string> names;
    for (std::string& name : files::ListFiles(folder)) {
        if (name.find('.') == std::string::npos)
            names.push_back(std::move(name));
    }
    // The import dialog's file list shows them in this order; the import of all registers
    // them in it too, and the registry's order flows into every list and compiled file.
    std::sort(names.begin(), names.end(), platform::NameBefore);
    return names;
}

void ImportStockFaction(const std::string& key, Language language)
{
    // With no project loaded the first write, into the registry, is refused.
    if (ActiveProject().empty())
        platform::Raise(5);
    if (const std::string problem = FactionKeyProblem(key, language); !problem.empty()) {
        throw platform::RunTimeError(52, platform::ErrorDescription(52) + " (" +
                                             ShownStockPath("emphaty", key) + ")\r\n" + problem);
    }
    if (!platform::profile::IsStorableSectionName(platform::profile::TrimBlanks(key)))
        platform::Raise(5);

    FactionWrites writes(key);
    ImportEmpathy(writes, key, StockEmpathyFolder() / key);
    ImportProperties(writes, key, StockPropertiesFolder() / key);
    ImportInitialWorld(writes, key, StockInitialWorldFolder() / key);
    // The first write a full disk refuses is the registry's, and the INI writer refuses
    // with 5, as new/save does.
    try {
        writes.Check();
    } catch (const platform::RunTimeError& e) {
        if (e.number() == 61)
            platform::Raise(5);
        throw;
    }
    writes.WriteAll();
}

} // namespace quorvel
