// What reading a file of nothing but line ends costs in memory: 64 MB of bare CRs read as
// each of a stock faction's three files by the import, as a list file, as the faction
// registry, by ReadTextLine and as the per-user component registry. Each case runs in a
// fresh process of this program, and its peak is the child's maximum resident size as the
// system counts it; "baseline" is a child that only sets up. The driver writes the files in
// small pieces so that its own size stays out of the children's figures. Not a test: run it
// by hand, e.g. build/bin/bench_line_memory [runs] [megabytes].
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/main_window/frmMain/stock_import.h"
#include "app/project_store/modFunctions.h"
#include "app/project_store/project_paths.h"
#include "app/project_store/txtReadWrite.h"
#include "platform/registry/registry.h"

namespace {

constexpr const char* kKey = "fc_bench";

struct Case {
    const char* name;
    const char* file; // below the program folder; the file of CRs, or null
};

// clang-format off
const Case kCases[] = {
    {"baseline",          nullptr},
    {"import: empathy",   "data/emphaty/original_factions/fc_bench"},
    {"import: properties","data/faction_prop/original_factions/fc_bench"},
    {"import: world",     "data/initialworld/original_factions/fc_bench"},
    {"list file",         "projects/Bench/faction_prop/Shiplist_fc_bench.lst"},
    {"registry",          "projects/Bench/misc/factions.ini"},
    {"ReadTextLine",      "projects/Bench/misc/notes.txt"},
    {"component registry","registry.txt"},
};
// clang-format on

void Put(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::close(fd) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

void PutLineEnds(const std::string& path, std::size_t bytes)
{
    const std::string piece(1 << 16, '\r');
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (std::size_t done = 0; fd >= 0 && done < bytes; done += piece.size()) {
        const std::size_t n = std::min(piece.size(), bytes - done);
        if (::write(fd, piece.data(), n) != static_cast<ssize_t>(n)) {
            std::perror(path.c_str());
            std::exit(1);
        }
    }
    if (fd < 0 || ::close(fd) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

void RemoveTree(const std::string& root)
{
    nftw(
        root.c_str(),
        [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

// A fresh program folder: a project and three small, well-formed stock files.
void SetUp(const std::string& root)
{
    RemoveTree(root);
    for (const char* rel : {"", "/projects", "/projects/Bench", "/projects/Bench/misc",
                            "/projects/Bench/faction_prop", "/projects/Bench/emphaty",
                            "/projects/Bench/emphaty/new", "/projects/Bench/initialworld", "/data",
                            "/data/emphaty", "/data/emphaty/original_factions",
                            "/data/faction_prop", "/data/faction_prop/original_factions",
                            "/data/initialworld", "/data/initialworld/original_factions"})
        ::mkdir((root + rel).c_str(), 0777);
    Put(root + "/data/emphaty/original_factions/" + kKey,
        "[RepChangeEffects]\r\ngroup = 1\r\nempathy_rate = fc_other, 0.1\r\n");
    Put(root + "/data/faction_prop/original_factions/" + kKey,
        "[FactionProps]\r\nlegality = lawful\r\nnpc_ship = ship_a\r\n");
    Put(root + "/data/initialworld/original_factions/" + kKey,
        "[Group]\r\nids_name = 1\r\nrep = 0.5, fc_other\r\n");
}

int RunCase(const std::string& root, const std::string& name)
{
    quorvel::SetProgramFolder(root);
    quorvel::SetActiveProject("Bench");
    try {
        if (name.rfind("import", 0) == 0)
            quorvel::ImportStockFaction(kKey, quorvel::Language::German);
        else if (name == "list file")
            quorvel::LoadListFromFile(quorvel::FactionListFile(quorvel::FactionList::Ship, kKey));
        else if (name == "registry")
            quorvel::LoadFactionList();
        else if (name == "component registry")
            platform::registry::Registry::Load(root + "/registry.txt");
        else if (name == "ReadTextLine")
            quorvel::ReadTextLine(quorvel::ActiveProjectFolder() / "misc" / "notes.txt", 3);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        return 1;
    }
    return 0;
}

// The child's peak resident size in KB, or -1 when it failed.
long PeakOf(const std::string& root, const Case& c)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/proc/self/exe", "bench_line_memory", "--case", root.c_str(), c.name,
                static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--case") == 0)
        return RunCase(argv[2], argv[3]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::size_t bytes = (argc > 2 ? std::max(1, std::atoi(argv[2])) : 64) << 20;

    char pattern[] = "/tmp/qv_bench_XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string root = pattern;
    std::printf("A file of %zu bytes of bare CRs; peak resident size of a fresh process, "
                "median of %d\n",
                bytes, runs);
    long baseline = 0;
    for (const Case& c : kCases) {
        std::vector<long> peaks;
        for (int run = 0; run < runs; ++run) {
            SetUp(root);
            if (c.file)
                PutLineEnds(root + "/" + c.file, bytes);
            peaks.push_back(PeakOf(root, c));
        }
        std::sort(peaks.begin(), peaks.end());
        const long peak = peaks[peaks.size() / 2];
        if (!c.file)
            baseline = peak;
        if (peak < 0) {
            std::printf("  %-20s failed\n", c.name);
            continue;
        }
        std::printf("  %-20s %8.1f MB peak, %8.1f MB above baseline = %5.2f x the file\n", c.name,
                    peak / 1024.0, (peak - baseline) / 1024.0,
                    c.file ? (peak - baseline) * 1024.0 / static_cast<double>(bytes) : 0.0);
    }
    RemoveTree(root);
    return 0;
}
