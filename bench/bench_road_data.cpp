/*
 * Generates the synthetic faction data the road benchmark runs on, and checks what the program
 * writes. Each value is derived from the faction index and other small indices, so every call
 * writes the same bytes. WriteStock writes the game-format stock folders. WriteImportedProject
 * writes the project an import would leave, using the project's own key names (the second of each
 * stock_keys pair) where the stock files use the first. Digest, TreeDigest and TreeOf reduce
 * written files to a value or a sorted list for comparison, and EvictFiles pushes stock files out
 * of the page cache before a timed import.
 */
#include "bench_road_data.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "app/main_window/frmMain/stock_keys.h"

namespace roadbench {

namespace fs = std::filesystem;

namespace {

using quorvel::stock_keys::kEvents;
using quorvel::stock_keys::kProperties;

// A decimal text of tenths between -0.9 and 0.9, as the game's files write them.
std::string Tenths(int v)
{
    // Maps any non-negative v onto -9..9 in steps of 19. For example, 12 gives 3 ("0.3"), 4 gives
    // -5 ("-0.5") and 9 gives 0, which needs its own "0.0" form because the sign logic below would
    // not produce it.
    v = v % 19 - 9;
    if (v == 0)
        return "0.0";
    return (v < 0 ? "-0." : "0.") + std::to_string(v < 0 ? -v : v);
}

// These derive each figure from its indices alone, so the stock writer and WriteImportedProject
// produce the same value for the same faction pair without sharing any state.
std::string EventFactor(int i, int e)
{
    return Tenths(i * 5 + e * 7 + 3);
}
std::string Rate(int i, int j)
{
    return Tenths(i * 37 + j * 11);
}
std::string Reputation(int i, int j)
{
    // A faction's reputation toward itself is always the plain "1", never a tenth.
    return i == j ? "1" : Tenths(i * 13 + j * 29 + 4);
}

std::string Id(int base, int i)
{
    return std::to_string(base + i);
}

std::string PropertyValue(int i, int p)
{
    switch (p) {
    case 0:
        return i % 3 == 1 ? "unlawful" : "lawful";
    case 1:
        return i % 2 ? "singular" : "plural";
    case 2:
        return "msg_" + FactionKey(i);
    case 3:
        return "pilot_" + std::to_string(i % 17);
    case 11:
        return i % 3 == 0 ? "both" : i % 3 == 1 ? "jumpgate" : "jumphole";
    case 12:
        return Tenths(i + 10);
    case 13:
        return i % 2 ? "True" : "False";
    default:
        // Every other property is a pair of ids from a block of 100000 per property index and 10
        // per faction. For example, p = 4 and i = 2 give "2400020, 2400029".
        return Id(2000000 + p * 100000, i * 10) + ", " + Id(2000000 + p * 100000, i * 10 + 9);
    }
}

// The five list lines of the stock properties file: prefix as the stock file writes it, the
// project list file's prefix and the entries.
struct ListLines {
    // The key the stock properties file repeats once per entry.
    const char* stockKey;
    // Combined with the faction key and ".lst" to name the project's list file.
    const char* filePrefix;
    std::vector<std::string> entries;
};
// Each faction has five lists with one to three entries. Some entries are comma-joined groups that
// stay one line in both file forms.
std::vector<ListLines> ListsOf(int i)
{
    const std::string n = std::to_string(i);
    return {
        {"npc_ship", "Shiplist_", {"ld_scout_" + n, "ld_hauler_" + n, "ld_gunboat_" + n}},
        {"voice", "Voicelist_", {"voice_m0" + std::to_string(i % 9)}},
        {"space_costume",
         "Bodylist_",
         {"head_" + n + ", body_" + n + ", gear_" + n,
          "head_b" + n + ", body_" + n + ", gear_b" + n}},
        {"scan_for_cargo", "Scanlist_", {"cargo_" + std::to_string(i % 23)}},
        {"formation", "Formationlist_", {"fm_pair_" + n + ", fm_column_" + n}},
    };
}

std::string StockEmpathy(int i, int n)
{
    // The stock empathy file holds every event factor, then one rate toward each other faction: n
    // - 1 rate lines, since the faction itself is skipped.
    std::string text = "[RepChangeEffects]\r\ngroup = " + FactionKey(i) + "\r\n";
    for (int e = 0; e < static_cast<int>(std::size(kEvents)); ++e)
        text += std::string("event = ") + kEvents[e].first + ", " + EventFactor(i, e) + "\r\n";
    for (int j = 0; j < n; ++j) {
        if (j != i)
            text += "emphaty_rate = " + FactionKey(j) + ", " + Rate(i, j) + "\r\n";
    }
    return text;
}

std::string StockProperties(int i)
{
    const std::vector<ListLines> lists = ListsOf(i);
    // The key/value lines follow the order of kProperties. The five list blocks are inserted right
    // after the fourth value.
    std::string text = "[FactionProps]\r\naffiliation = " + FactionKey(i) + "\r\n";
    for (int p = 0; p < static_cast<int>(std::size(kProperties)); ++p) {
        text += std::string(kProperties[p].first) + " = " + PropertyValue(i, p) + "\r\n";
        if (p == 3) { // the list lines stand among the values, as in the game's files
            for (const ListLines& list : lists) {
                for (const std::string& entry : list.entries)
                    text += std::string(list.stockKey) + " = " + entry + "\r\n";
            }
        }
    }
    return text;
}

std::string StockInitialWorld(int i, int n)
{
    std::string text = "[Group]\r\nnickname = " + FactionKey(i) +
                       "\r\nids_name = " + Id(260000, i) + "\r\nids_info = " + Id(270000, i) +
                       "\r\nids_short_name = " + Id(280000, i) + "\r\n";
    // Unlike empathy, the starting reputation lists every faction including itself, so each file
    // has n rep lines.
    for (int j = 0; j < n; ++j)
        text += "rep = " + Reputation(i, j) + ", " + FactionKey(j) + "\r\n";
    return text;
}

void MakeFolder(const std::string& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        throw std::runtime_error("cannot make " + folder + ": " + ec.message());
}

} // namespace

std::string FactionKey(int i)
{
    // The four-digit zero padding is what keeps the keys in index order when sorted by name, for
    // indices up to 9999.
    char key[32];
    std::snprintf(key, sizeof key, "rb_fc_%04d_grp", i);
    return key;
}

std::vector<std::string> FactionKeys(int n)
{
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back(FactionKey(i));
    return keys;
}

void Put(const std::string& file, const std::string& bytes)
{
    // Binary mode keeps the "\r\n" line ends exactly as given. Any open or write failure throws
    // rather than leaving a short file unnoticed.
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + file);
}

void WriteStock(const std::string& programFolder, int n)
{
    // Makes the three stock areas, then writes three files per faction, one in each area, all
    // named by the faction key.
    const std::string data = programFolder + "/data/";
    for (const char* area : {"emphaty", "faction_prop", "initialworld"})
        MakeFolder(data + area + "/original_factions");
    for (int i = 0; i < n; ++i) {
        const std::string k = FactionKey(i);
        Put(data + "emphaty/original_factions/" + k, StockEmpathy(i, n));
        Put(data + "faction_prop/original_factions/" + k, StockProperties(i));
        Put(data + "initialworld/original_factions/" + k, StockInitialWorld(i, n));
    }
    // A modder's stock files have long been on the disk: left unwritten, they would be
    // written by the first flush of the import the road times.
    ::sync();
}

void MakeProjectFolders(const std::string& projectFolder)
{
    for (const char* sub :
         {"emphaty/new", "faction_prop", "initialworld", "XML", "Protocol", "compiled", "misc"})
        MakeFolder(projectFolder + "/" + sub);
}

// Only the first `imported` factions get sections and files. Their rates and reputations still
// range over all n factions.
void WriteImportedProject(const std::string& projectFolder, int n, int imported)
{
    const std::string p = projectFolder + "/";
    std::string registry, empathy, properties, world;
    for (int i = 0; i < imported; ++i) {
        const std::string k = FactionKey(i);
        const std::string section = "[" + k + "]\r\n";
        // The sections are gathered into the four shared .ini files, which are written once after
        // the loop.
        registry += section + "grp=" + k + "\r\n";

        empathy += section;
        for (int e = 0; e < static_cast<int>(std::size(kEvents)); ++e)
            empathy += std::string(kEvents[e].second) + "=" + EventFactor(i, e) + "\r\n";
        std::string rates;
        for (int j = 0; j < n; ++j) {
            if (j != i)
                rates += "[" + FactionKey(j) + "]\r\nrep=" + Rate(i, j) + "\r\n";
        }
        // One rates file per faction, each a section per other faction, closed by an empty line.
        Put(p + "emphaty/new/reps_" + k + ".facts", rates + "\r\n");

        properties += section;
        for (int v = 0; v < static_cast<int>(std::size(kProperties)); ++v)
            properties += std::string(kProperties[v].second) + "=" + PropertyValue(i, v) + "\r\n";
        for (const ListLines& list : ListsOf(i)) {
            std::string text;
            for (const std::string& entry : list.entries)
                text += entry + "\r\n";
            // A list file holds one entry per line and ends with an empty line, like the rates
            // file.
            Put(p + "faction_prop/" + list.filePrefix + k + ".lst", text + "\r\n");
        }

        world += section + "ids_name=" + Id(260000, i) + "\r\nids_info=" + Id(270000, i) +
                 "\r\nids_short_name=" + Id(280000, i) + "\r\n";
        for (int j = 0; j < n; ++j)
            world += FactionKey(j) + "=" + Reputation(i, j) + "\r\n";
    }
    Put(p + "misc/factions.ini", registry);
    Put(p + "emphaty/new/grp.ini", empathy);
    Put(p + "faction_prop/grp.ini", properties);
    Put(p + "initialworld/grp.ini", world);
}

namespace {

// 64-bit FNV-1a: each byte is XORed in and then multiplied by the prime. Its starting value is the
// offset basis in m_h.
class Fnv {
public:
    void Add(const char* bytes, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i)
            m_h = (m_h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    }
    void AddLength(unsigned long long length)
    {
        for (int byte = 0; byte < 8; ++byte) {
            // The length is fed as eight bytes, low byte first, so the digest does not depend on
            // the machine's byte order.
            const char c = static_cast<char>(length >> (8 * byte));
            Add(&c, 1);
        }
    }
    void AddFile(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        char buffer[1 << 16];
        unsigned long long length = 0;
        // The last read can fail at the end of the file yet still fill part of the buffer, so
        // gcount is checked too. A file that cannot be opened gives no bytes and length 0, the
        // same as an empty file.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            Add(buffer, static_cast<std::size_t>(in.gcount()));
            length += static_cast<unsigned long long>(in.gcount());
        }
        AddLength(length);
    }
    unsigned long long Value() const { return m_h; }

private:
    unsigned long long m_h = 14695981039346656037ull;
};

// The regular files below `folder` but those below "Protocol", by their relative paths.
std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        // Only paths that start with "Protocol/" are dropped. The Protocol folder itself is not a
        // regular file, so the is_regular_file test already excludes it.
        if (entry.is_regular_file() && relative.rfind("Protocol/", 0) != 0)
            files.push_back(relative);
    }
    // Sorting makes the digest independent of the order in which the filesystem lists entries.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

unsigned long long Digest(const std::vector<std::string>& files)
{
    Fnv fnv;
    for (const std::string& file : files)
        fnv.AddFile(file);
    return fnv.Value();
}

unsigned long long TreeDigest(const std::string& folder)
{
    Fnv fnv;
    // Each path's bytes and length come before its content and length. Without them, moving bytes
    // between one file's name and the next file's content could give the same digest.
    for (const std::string& file : FilesBelow(folder)) {
        fnv.Add(file.data(), file.size());
        fnv.AddLength(file.size());
        fnv.AddFile(folder + "/" + file);
    }
    return fnv.Value();
}

void EvictFiles(const std::string& folder)
{
    // Walks only the top level of `folder`. The first file that cannot be opened, synced or
    // advised stops the walk with an exception.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error("cannot open " + entry.path().string());
        // The sync comes first because the kernel does not drop dirty pages on DONTNEED. Offset 0
        // with length 0 covers the whole file.
        const bool done = ::fsync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
        ::close(fd);
        if (!done)
            throw std::runtime_error("cannot evict " + entry.path().string());
    }
}

std::vector<std::pair<std::string, std::string>> TreeOf(const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(fs::relative(entry.path(), folder).string(),
                           std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // Relative paths are unique, so the sort orders by path alone, whatever the directory
    // iteration order.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace roadbench
