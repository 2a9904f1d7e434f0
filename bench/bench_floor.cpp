// The floor of the road: the least a program can do to read what a step of the road reads and
// write the bytes it writes, with plain system calls, no file layer and no window. The road
// bench runs it beside the program's own step and compares what both wrote by digest; the
// program's time over this one is how far the program is from what the disk allows.
//   bench_floor --step=import --root=PROGRAM_FOLDER --project=FOLDER [--commit]
//   bench_floor --step=fp|emp|iw --project=FOLDER --out=FOLDER [--commit]
// The import reads the three stock folders below the program folder and writes every file of
// the import into the (empty) project folder, whose sub-folders must exist; a compile reads
// the project and writes its one compiled file into --out. Without --commit each file is
// written in place and nothing is flushed; with it, each goes to a temporary file beside its
// target, the temporary files are flushed (one by one when they are few, else with one flush
// of the file system), renamed over their targets and their folders flushed, as a commit of
// the program's store does (less its record).
// Prints "seconds S" (from the first read to the last flush) and "kb K" (peak resident size).
// It reads the bench's stock and project files: one section per stock file, the game's line
// forms, keys written once each; a value's escaped line break is honoured.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "app/main_window/frmMain/stock_keys.h"

namespace {

using quorvel::stock_keys::kEvents;
using quorvel::stock_keys::kProperties;
constexpr std::string_view kCrLf = "\r\n";

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The whole file; false when there is none.
bool ReadWhole(const std::string& file, std::string& bytes)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        Fail("cannot open " + file);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0)
        Fail("cannot stat " + file);
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            Fail("cannot read " + file);
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return true;
}

// Writes the files given to it, in place or as one commit.
class Writer {
public:
    explicit Writer(bool commit)
        : m_commit(commit)
    {
    }

    void Write(const std::string& file, std::string_view bytes)
    {
        std::string target = file;
        if (m_commit) {
            const std::size_t slash = file.rfind('/');
            const std::string folder = file.substr(0, slash);
            target = folder + "/." + file.substr(slash + 1) + ".floor~new";
            m_renames.emplace_back(target, file);
            m_folders.insert(folder);
        }
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            Fail("cannot make " + target);
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                Fail("cannot write " + target);
            done += static_cast<std::size_t>(put);
        }
        if (::close(fd) != 0)
            Fail("cannot close " + target);
    }

    void Finish()
    {
        if (!m_commit || m_renames.empty())
            return;
        // As the program's commit flushes: a few files one by one, many with one flush of
        // their file system (which on a shared machine also waits for others' writes).
        if (m_renames.size() <= kFlushedOneByOne) {
            for (const auto& [temp, target] : m_renames)
                Flush(temp, false);
        } else {
            Flush(*m_folders.begin(), true);
        }
        for (const auto& [temp, target] : m_renames) {
            if (::rename(temp.c_str(), target.c_str()) != 0)
                Fail("cannot rename " + temp);
        }
        for (const std::string& folder : m_folders)
            Flush(folder, false);
    }

private:
    static constexpr std::size_t kFlushedOneByOne = 4;

    static void Flush(const std::string& path, bool wholeSystem)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || (wholeSystem ? ::syncfs(fd) : ::fsync(fd)) != 0)
            Fail("cannot flush " + path);
        ::close(fd);
    }

    bool m_commit;
    std::vector<std::pair<std::string, std::string>> m_renames;
    std::set<std::string> m_folders;
};

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool SameFolded(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The line of `text` that starts at `at`, with `at` moved past its end: CR LF or a lone CR
// ends a line.
std::string_view NextLine(std::string_view text, std::size_t& at)
{
    std::size_t end = text.find('\r', at);
    if (end == std::string_view::npos)
        end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (at < text.size() && text[at] == '\n')
        ++at;
    return line;
}

template <class F> void EachLine(std::string_view text, F&& line)
{
    for (std::size_t at = 0; at < text.size();)
        line(NextLine(text, at));
}

// A read INI value: at most 254 characters, the stored line-break escape as CR LF.
std::string ValueOf(std::string_view raw)
{
    std::string value(raw.substr(0, 254));
    for (std::size_t at; (at = value.find("/20&\\")) != std::string::npos;)
        value.replace(at, 5, kCrLf);
    return value;
}

// The value of the first line among `lines` that names `key`; false when none does.
bool FindKey(std::string_view lines, std::string_view key, std::string& found)
{
    for (std::size_t at = 0; at < lines.size();) {
        const std::string_view line = NextLine(lines, at);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos &&
            SameFolded(TrimBlanks(line.substr(0, equals)), key)) {
            found = ValueOf(TrimBlanks(line.substr(equals + 1)));
            return true;
        }
    }
    return false;
}

// One section's keys, looked up by their bytes first and without regard to case after.
class Section {
public:
    Section() = default;
    explicit Section(std::string_view body)
    {
        EachLine(body, [this](std::string_view line) {
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos)
                return;
            const std::string_view key = TrimBlanks(line.substr(0, equals));
            if (!key.empty())
                m_keys.emplace(key, TrimBlanks(line.substr(equals + 1)));
        });
    }

    std::string Get(std::string_view key, std::string_view fallback) const
    {
        if (const auto it = m_keys.find(key); it != m_keys.end())
            return ValueOf(it->second);
        for (const auto& [k, v] : m_keys) {
            if (SameFolded(k, key))
                return ValueOf(v);
        }
        return std::string(fallback);
    }

private:
    std::unordered_map<std::string_view, std::string_view> m_keys;
};

// The sections of an INI text by name, each as the text of its lines.
class Ini {
public:
    explicit Ini(std::string_view text)
    {
        std::string_view name;
        const char* body = nullptr;
        const auto close = [&](const char* end) {
            if (body)
                m_order.emplace_back(name, std::string_view(body, end - body));
        };
        EachLine(text, [&](std::string_view line) {
            const std::string_view t = TrimBlanks(line);
            if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
                close(line.data());
                name = TrimBlanks(t.substr(1, t.size() - 2));
                body = line.data() + line.size();
            }
        });
        close(text.data() + text.size());
        for (const auto& [n, b] : m_order)
            m_sections.emplace(n, b);
    }

    // The names in file order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& section : m_order)
            names.emplace_back(section.first);
        return names;
    }

    Section Of(std::string_view name) const
    {
        if (const auto it = m_sections.find(name); it != m_sections.end())
            return Section(it->second);
        for (const auto& [n, b] : m_order) {
            if (SameFolded(n, name))
                return Section(b);
        }
        return {};
    }

    // A key of a small section, without building its map.
    std::string Value(std::string_view name, std::string_view key, std::string_view fallback) const
    {
        auto it = m_sections.find(name);
        if (it == m_sections.end()) {
            it = std::find_if(m_sections.begin(), m_sections.end(),
                              [&](const auto& s) { return SameFolded(s.first, name); });
            if (it == m_sections.end())
                return std::string(fallback);
        }
        std::string found;
        return FindKey(it->second, key, found) ? found : std::string(fallback);
    }

private:
    std::vector<std::pair<std::string_view, std::string_view>> m_order;
    std::unordered_map<std::string_view, std::string_view> m_sections;
};

// The value of a stock file's one section, by key; "" when missing.
std::string StockValue(std::string_view text, std::string_view key)
{
    std::string found;
    FindKey(text, key, found);
    return found;
}

std::pair<std::string_view, std::string_view> SplitAtComma(std::string_view rest)
{
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos || rest.size() < comma + 2)
        throw std::runtime_error("a malformed stock line");
    return {rest.substr(0, comma), rest.substr(comma + 2)};
}

std::vector<std::string> StockNames(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        Fail("cannot list " + folder);
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strchr(entry->d_name, '.') == nullptr)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int folded = ::strcasecmp(a.c_str(), b.c_str());
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

void Import(const std::string& program, const std::string& project, Writer& out)
{
    const std::string data = program + "/data/";
    const std::string p = project + "/";
    const std::vector<std::string> keys = StockNames(data + "emphaty/original_factions");
    static const struct {
        const char* prefix;
        std::size_t dropped;
        const char* file;
    } kLists[] = {{"npc_ship", 11, "Shiplist_"},
                  {"voice", 8, "Voicelist_"},
                  {"space_costume", 16, "Bodylist_"},
                  {"scan_for_cargo", 17, "Scanlist_"},
                  {"formation", 12, "Formationlist_"}};
    std::string registry, empathy, properties, world, text;
    for (const std::string& k : keys) {
        const std::string section = "[" + k + "]\r\n";
        if (!ReadWhole(data + "emphaty/original_factions/" + k, text))
            text.clear();
        registry.append(section).append("grp=").append(StockValue(text, "group")).append(kCrLf);
        empathy += section;
        std::string rates;
        EachLine(text, [&](std::string_view line) {
            if (StartsWith(line, "emp")) {
                const auto [other, rate] = SplitAtComma(line.substr(15));
                rates.append("[").append(other).append("]\r\nrep=").append(rate).append(kCrLf);
            } else if (StartsWith(line, "event")) {
                const auto [name, factor] = SplitAtComma(line.substr(8));
                for (const auto& [event, key] : kEvents) {
                    if (name == event)
                        empathy.append(key).append("=").append(factor).append(kCrLf);
                }
            }
        });
        out.Write(p + "emphaty/new/reps_" + k + ".facts", rates.append(kCrLf));

        if (!ReadWhole(data + "faction_prop/original_factions/" + k, text))
            throw std::runtime_error("no stock properties of " + k);
        properties += section;
        for (const auto& [stockKey, projectKey] : kProperties)
            properties.append(projectKey)
                .append("=")
                .append(StockValue(text, stockKey))
                .append(kCrLf);
        std::string lists[std::size(kLists)];
        EachLine(text, [&](std::string_view line) {
            for (std::size_t l = 0; l < std::size(kLists); ++l) {
                if (!StartsWith(line, kLists[l].prefix))
                    continue;
                if (l == 4 && StartsWith(line, "formation_desig"))
                    break;
                lists[l].append(line.substr(kLists[l].dropped)).append(kCrLf);
                break;
            }
        });
        for (std::size_t l = 0; l < std::size(kLists); ++l)
            out.Write(p + "faction_prop/" + kLists[l].file + k + ".lst", lists[l].append(kCrLf));

        if (!ReadWhole(data + "initialworld/original_factions/" + k, text))
            throw std::runtime_error("no stock initial world of " + k);
        world += section;
        for (const char* name : {"ids_name", "ids_info", "ids_short_name"})
            world.append(name).append("=").append(StockValue(text, name)).append(kCrLf);
        EachLine(text, [&](std::string_view line) {
            if (StartsWith(line, "rep")) {
                const auto [reputation, other] = SplitAtComma(line.substr(6));
                world.append(other).append("=").append(reputation).append(kCrLf);
            }
        });
    }
    out.Write(p + "misc/factions.ini", registry);
    out.Write(p + "emphaty/new/grp.ini", empathy);
    out.Write(p + "faction_prop/grp.ini", properties);
    out.Write(p + "initialworld/grp.ini", world);
}

std::string ReadProjectFile(const std::string& file)
{
    std::string text;
    ReadWhole(file, text);
    return text;
}

// Calls `block` with each faction of the project's registry, in order, its section of the
// project's INI file `file` and all the factions (the rows of every block).
template <class F> void EachFaction(const std::string& project, const char* file, F&& block)
{
    const std::vector<std::string> factions =
        Ini(ReadProjectFile(project + "/misc/factions.ini")).Names();
    const std::string text = ReadProjectFile(project + file);
    const Ini ini(text);
    for (const std::string& g : factions)
        block(g, ini.Of(g), factions);
}

bool Filled(std::string_view text)
{
    return text.find_first_not_of(' ') != std::string_view::npos;
}

std::string CompileFactionProperties(const std::string& project)
{
    std::string out, list;
    EachFaction(project, "/faction_prop/grp.ini",
                [&](const std::string& g, const Section& s, const std::vector<std::string>&) {
                    const auto value = [&](std::string_view gameKey, const char* key,
                                           const char* fallback, bool onlyWhenFilled) {
                        const std::string v = s.Get(key, fallback);
                        if (!onlyWhenFilled || Filled(v))
                            out.append(gameKey).append(" = ").append(v).append(kCrLf);
                    };
                    const auto lines = [&](std::string_view gameKey, const char* prefix) {
                        if (!ReadWhole(project + "/faction_prop/" + prefix + g + ".lst", list))
                            return;
                        EachLine(list, [&](std::string_view entry) {
                            if (Filled(entry))
                                out.append(gameKey).append(" = ").append(entry).append(kCrLf);
                        });
                    };
                    out.append("[FactionProps]\r\naffiliation = ").append(g).append(kCrLf);
                    value("legality", "Legality", "Lawful", false);
                    value("nickname_plurality", "plurality", "Singular", false);
                    value("msg_id_prefix", "msg_id_prefix", "", false);
                    value("jump_preference", "jump", "jumpgate", false);
                    lines("npc_ship", "Shiplist_");
                    lines("voice", "Voicelist_");
                    value("mc_costume", "mc_costume", "", false);
                    lines("space_costume", "Bodylist_");
                    for (const char* key :
                         {"firstname_male", "firstname_female", "lastname", "rank_desig",
                          "formation_desig", "large_ship_desig", "large_ship_names"})
                        value(key, key, "", true);
                    lines("scan_for_cargo", "Scanlist_");
                    value("scan_announce", "scan_announce", "false", true);
                    value("scan_chance", "scan_chance", "0.0", true);
                    lines("formation", "Formationlist_");
                    out.append(kCrLf);
                });
    return out.append(kCrLf);
}

std::string CompileEmpathy(const std::string& project)
{
    std::string out, reps;
    EachFaction(
        project, "/emphaty/new/grp.ini",
        [&](const std::string& g, const Section& s, const std::vector<std::string>& factions) {
            out.append("\r\n\r\n[RepChangeEffects]\r\ngroup = ").append(g).append(kCrLf);
            for (const auto& [event, key] : kEvents)
                out.append("event = ")
                    .append(event)
                    .append(", ")
                    .append(s.Get(key, "0.0"))
                    .append(kCrLf);
            if (!ReadWhole(project + "/emphaty/new/reps_" + g + ".facts", reps))
                reps.clear();
            const Ini rates(reps);
            for (const std::string& t : factions) {
                if (t != g)
                    out.append("emphaty_rate = ")
                        .append(t)
                        .append(", ")
                        .append(rates.Value(t, "rep", "0.0"))
                        .append(kCrLf);
            }
            out.append(kCrLf);
        });
    return out;
}

std::string CompileInitialWorld(const std::string& project)
{
    std::string out = "//Warning: The Quorvel 2.0 can't know your (modded) system properties.\r\n"
                      "//Add these above the reputationlist before you use this file\r\n"
                      "\r\n"
                      "//Achtung: Der Quorvel 2.0 kann deine (gemoddeten) Systemeigenschaften "
                      "nicht wissen.\r\n"
                      "//F\xFCge diese \xFC"
                      "ber die Reputation-Liste ein, bevor du diese Datei benutzt.\r\n"
                      "\r\n\r\n\r\n\r\n";
    EachFaction(
        project, "/initialworld/grp.ini",
        [&](const std::string& g, const Section& s, const std::vector<std::string>& factions) {
            out.append("[Group]\r\nnickname = ").append(g).append(kCrLf);
            for (const char* key : {"ids_name", "ids_info", "ids_short_name"})
                out.append(key).append(" = ").append(s.Get(key, "")).append(kCrLf);
            for (const std::string& t : factions)
                out.append("rep = ").append(s.Get(t, "0.0")).append(", ").append(t).append(kCrLf);
            out.append(kCrLf);
        });
    return out.append(kCrLf);
}

} // namespace

int main(int argc, char** argv)
{
    std::string step, root, project, output;
    bool commit = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const char* name, std::string& to) {
            const std::string prefix = std::string("--") + name + "=";
            if (arg.rfind(prefix, 0) != 0)
                return false;
            to = arg.substr(prefix.size());
            return true;
        };
        if (arg == "--commit")
            commit = true;
        else if (!value("step", step) && !value("root", root) && !value("project", project) &&
                 !value("out", output)) {
            std::fprintf(stderr, "bench_floor: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        Writer out(commit);
        if (step == "import")
            Import(root, project, out);
        else if (step == "fp")
            out.Write(output + "/faction_prop.ini", CompileFactionProperties(project));
        else if (step == "emp")
            out.Write(output + "/emphaty.ini", CompileEmpathy(project));
        else if (step == "iw")
            out.Write(output + "/initialworld.ini", CompileInitialWorld(project));
        else
            throw std::runtime_error("--step takes import, fp, emp or iw");
        out.Finish();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("seconds %.6f\nkb %ld\n", seconds, usage.ru_maxrss);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_floor: %s\n", e.what());
        return 1;
    }
    return 0;
}
