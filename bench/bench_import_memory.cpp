// The memory an import of all stock factions holds as it goes, without the window: for each n,
// a fresh process imports the n factions of a generated stock set (the road benchmark's) into
// a new project as one user action, as the import of all does, and reports its time, the most
// the live heap held between two factions, and the peak resident size above the size at its
// start (the commit's own peak included). An import whose memory follows everything it writes
// shows it here as a heap that grows with n. Not a test: run it by hand, e.g.
//   build/bin/bench_import_memory [--n=200,1000] [--root=/tmp/import-memory]
// The stock of each n is laid out below the root once and kept for the next run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/main_window/frmMain/stock_import.h"
#include "app/project_store/project_paths.h"
#include "bench_road_data.h"
#include "platform/files/files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The "Vm...:" field `name` of /proc/self/status, in kB.
long StatusKb(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        long kb = 0;
        if (field == name + ":" && status >> kb)
            return kb;
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

// Writing 5 to clear_refs resets the peak resident size to the present one.
void ResetPeak()
{
    if (std::FILE* file = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", file);
        std::fclose(file);
    }
}

std::size_t LiveHeap()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void Import(const std::string& root, int n, int run)
{
    const std::string project = "Memory" + std::to_string(n) + "_" + std::to_string(run);
    roadbench::MakeProjectFolders(root + "/projects/" + project);
    quorvel::SetProgramFolder(root);
    quorvel::SetActiveProject(project);
    const std::vector<std::string> keys = quorvel::ListStockFactions(quorvel::StockEmpathyFolder());
    const std::size_t heapBefore = LiveHeap();
    std::size_t heapMost = heapBefore;
    ResetPeak();
    const long residentBefore = StatusKb("VmRSS");
    const auto start = Clock::now();
    platform::files::BeginAction();
    for (const std::string& key : keys) {
        quorvel::ImportStockFaction(key, quorvel::Language::English);
        heapMost = std::max(heapMost, LiveHeap());
    }
    platform::files::EndAction();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "n=%d factions=%zu seconds=%.3f heap_most_mb=%.1f resident_peak_above_start_mb=%.1f\n", n,
        keys.size(), seconds, (heapMost - heapBefore) / 1048576.0,
        (StatusKb("VmHWM") - residentBefore) / 1024.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> ns = {200, 1000};
    std::string root = "/tmp/import-memory";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--n=", 0) == 0) {
            ns.clear();
            for (const char* p = argv[i] + 4; *p;) {
                ns.push_back(std::atoi(p));
                p = std::strchr(p, ',');
                p = p ? p + 1 : "";
            }
        } else if (arg.rfind("--root=", 0) == 0) {
            root = arg.substr(7);
        } else {
            std::fprintf(stderr, "usage: bench_import_memory [--n=200,1000] [--root=folder]\n");
            return 2;
        }
    }
    for (const int n : ns) {
        const std::string folder = root + "/n" + std::to_string(n);
        if (!fs::exists(folder + "/data")) {
            fs::create_directories(folder + "/projects");
            roadbench::WriteStock(folder, n);
        }
        static int run = 0;
        ++run;
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                Import(folder, n, run);
            } catch (const std::exception& e) {
                std::printf("n=%d error %s\n", n, e.what());
            }
            std::fflush(stdout);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        fs::remove_all(folder + "/projects/Memory" + std::to_string(n) + "_" + std::to_string(run));
    }
    return 0;
}
