#include "bench_road_cold.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>

#include <QApplication>

#include "bench_road_data.h"
#include "bench_road_window.h"

namespace roadbench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Writing 5 to clear_refs resets the process's peak resident size to its present size
// (Linux 4.0 and later); a kernel or sandbox that refuses leaves the running peak.
bool ResetPeak()
{
    std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (!file)
        return false;
    const bool written = std::fputs("5", file) >= 0;
    return std::fclose(file) == 0 && written;
}

// A "Vm...:" line of /proc/self/status, in kB; 0 when it cannot be read.
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::atol(line.c_str() + length + 1);
    }
    return 0;
}

// One run of the floor program with `arguments`: its seconds and peak resident memory.
std::pair<double, long> RunFloor(const std::string& floor, const std::string& arguments)
{
    const std::string command = "'" + floor + "' " + arguments;
    std::FILE* child = ::popen(command.c_str(), "r");
    if (!child)
        throw std::runtime_error("the floor could not be started");
    double seconds = -1;
    long kb = 0;
    char line[512];
    while (std::fgets(line, sizeof line, child)) {
        std::sscanf(line, "seconds %lf", &seconds);
        std::sscanf(line, "kb %ld", &kb);
    }
    if (::pclose(child) != 0 || seconds < 0)
        throw std::runtime_error("the floor failed: " + command);
    return {seconds, kb};
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

void EvictStock(const std::string& root)
{
    for (const char* area : {"emphaty", "faction_prop", "initialworld"})
        EvictFiles(root + "/data/" + area + "/original_factions");
}

} // namespace

int WalkColdRoad(int& argc, char** argv, const ColdRoadSetup& setup)
{
    const bool perStep = ResetPeak();
    std::printf("peak-per-step %d\n", perStep ? 1 : 0);
    std::unique_ptr<QApplication> app;
    std::unique_ptr<RoadWindow> w;
    const auto check = [&w](const char* what) {
        const std::string messages = w ? w->TakeMessages() : "";
        if (!messages.empty())
            throw std::runtime_error(std::string(what) + " showed: " + messages);
    };
    int step = 0;
    const auto timed = [&](const std::function<void()>& run) {
        check("the set-up");
        if (perStep)
            ResetPeak();
        const auto start = Clock::now();
        run();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        check(ColdStepName(step));
        std::printf("step %d %.6f %ld\n", step++, seconds, StatusKb("VmHWM"));
        std::fflush(stdout);
        std::fprintf(stderr, ".");
    };
    const auto skipped = [&step] { std::printf("step %d -1 0\n", step++); };
    const std::string& root = setup.root;
    const int n = setup.n;
    const std::string project = !setup.project.empty()
                                    ? setup.project
                                    : "Cold" + std::to_string(n) + (setup.fast ? "fast" : "base");
    const std::string folder = root + "/projects/" + project;
    const std::string work = root + "/floor/" + project + (setup.returning ? "-returning" : "");
    int floorImports = 0;

    // The floor's ways of the step `floorStep` ("import", or a compile writing `file`), each once.
    const auto floors = [&](int s, const char* floorStep, const std::string& file) {
        std::array<std::string, kFloorWays> wrote;
        for (int way : setup.floorFirst ? std::array{kFloorInPlace, kFloorCommit}
                                        : std::array{kFloorCommit, kFloorInPlace}) {
            std::string arguments = std::string("--step=") + floorStep;
            if (way == kFloorCommit)
                arguments += " --commit";
            if (file.empty()) {
                wrote[way] = work + "/import" + std::to_string(++floorImports);
                MakeProjectFolders(wrote[way]);
                if (setup.evict)
                    EvictStock(root);
                arguments += " --root=" + Quoted(root) + " --project=" + Quoted(wrote[way]);
            } else {
                const std::string out = work + (way == kFloorCommit ? "/commit" : "/in_place");
                fs::create_directories(out);
                wrote[way] = out + "/" + file;
                arguments += " --project=" + Quoted(folder) + " --out=" + Quoted(out);
            }
            const auto [seconds, kb] = RunFloor(setup.floor, arguments);
            std::printf("floor %d %d %.6f %ld\n", s, way, seconds, kb);
        }
        return wrote;
    };
    // The program's step `run` (an import when `file` is empty, else a compile writing
    // "compiled/<file>") with the floor beside it, and what both wrote held together.
    const auto besideFloor = [&](const char* floorStep, const std::string& file,
                                 const std::function<void()>& run) {
        const bool floor = !setup.floor.empty();
        const int s = step;
        std::array<std::string, kFloorWays> wrote;
        if (floor && setup.floorFirst)
            wrote = floors(s, floorStep, file);
        if (file.empty() && setup.evict)
            EvictStock(root);
        timed(run);
        if (floor && !setup.floorFirst)
            wrote = floors(s, floorStep, file);
        if (!floor)
            return;
        const unsigned long long program =
            file.empty() ? TreeDigest(folder) : Digest({folder + "/compiled/" + file});
        for (int way = 0; way < kFloorWays; ++way) {
            const unsigned long long got =
                file.empty() ? TreeDigest(wrote[way]) : Digest({wrote[way]});
            if (got != program)
                throw std::runtime_error(
                    std::string("the floor's ") +
                    (way == kFloorCommit ? "commit" : "write in place") + " of the step \"" +
                    ColdStepName(s) + "\" wrote other bytes than the program (" +
                    std::to_string(got) + " against " + std::to_string(program) + ")");
        }
    };
    try {
        SetFastPaths(setup.fast);
        timed([&] {
            app = std::make_unique<QApplication>(argc, argv);
            w = std::make_unique<RoadWindow>(root, setup.kolvetra);
        });
        if (!setup.returning)
            w->CreateInNameBox(project);
        w->SelectProject(project);
        timed([&] { w->ClickLoad(); });
        w->FinishSlide();
        if (setup.returning) {
            skipped();
        } else if (setup.import) {
            w->ShowPageOf("btnImportAll");
            besideFloor("import", "", [&] { w->Click("btnImportAll"); });
        } else {
            // The same files, written by the bench, and the lists reloaded from them.
            WriteImportedProject(folder, n, n);
            w->Click("btnnewfactionreload");
            check("the reload of the lists");
            skipped();
        }
        for (const char* picker : {"cboFP_group", "cboemphaty_group", "cboInit_group"}) {
            w->ShowPageOf(picker);
            timed([&] { w->Pick(picker, n / 2); });
        }
        if (setup.returning) {
            skipped();
        } else {
            w->Pick("cboemphaty_group", n / 2);
            w->SelectRow("lv_emphaty", n / 3 + 1, "0.25");
            timed([&] { w->DoubleClick("lv_emphaty"); });
            if (!w->Answered())
                throw std::runtime_error("the REP column write asked for no value");
        }
        const struct {
            const char* button;
            const char* floorStep;
            const char* file;
        } compiles[] = {{"btnCompileFP", "fp", "faction_prop.ini"},
                        {"btnEmphatySave", "emp", "emphaty.ini"},
                        {"BreloButton13", "iw", "initialworld.ini"}};
        for (const auto& c : compiles) {
            w->ShowPageOf(c.button);
            besideFloor(c.floorStep, c.file, [&] { w->Click(c.button); });
        }
        const std::string compiled = folder + "/compiled/";
        std::printf("outputs %llu\n",
                    Digest({compiled + "faction_prop.ini", compiled + "emphaty.ini",
                            compiled + "initialworld.ini"}));
    } catch (const std::exception& e) {
        std::printf("error %s\n", e.what());
    }
    std::fflush(stdout);
    // The project stays until the bench ends: thousands of files deleted just before the next
    // road would make the file system's search for free inodes part of that road's import
    // (ext4 passes over inodes deleted in the last minutes), which no user meets.
    w.reset();
    return 0;
}

std::string ColdRoadArguments(const ColdRoadSetup& setup)
{
    std::string arguments = "--cold-road=" + std::to_string(setup.n) +
                            " --root=" + Quoted(setup.root) +
                            " --kolvetra=" + Quoted(setup.kolvetra);
    if (!setup.fast)
        arguments += " --baseline";
    if (!setup.import)
        arguments += " --written-import";
    if (!setup.floor.empty())
        arguments += " --floor-program=" + Quoted(setup.floor);
    if (setup.floorFirst)
        arguments += " --floor-first";
    if (setup.evict)
        arguments += " --evict";
    if (setup.returning)
        arguments += " --returning";
    if (!setup.project.empty())
        arguments += " --project=" + Quoted(setup.project);
    return arguments;
}

ColdRoad RunColdRoad(const std::string& self, const ColdRoadSetup& setup)
{
    ColdRoad road;
    road.floor.assign(kColdStepCount, {-1.0, -1.0});
    const std::string command = Quoted(self) + " " + ColdRoadArguments(setup);
    std::FILE* child = ::popen(command.c_str(), "r");
    if (!child) {
        road.error = "the cold road could not be started";
        return road;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, child)) {
        int step = 0, flag = 0;
        double seconds = 0;
        long kb = 0;
        unsigned long long digest = 0;
        if (std::sscanf(line, "step %d %lf %ld", &step, &seconds, &kb) == 3) {
            road.steps.push_back({seconds, kb});
        } else if (std::sscanf(line, "floor %d %d %lf %ld", &step, &flag, &seconds, &kb) == 4 &&
                   step >= 0 && step < kColdStepCount && flag >= 0 && flag < kFloorWays) {
            road.floor[step][flag] = seconds;
            road.floorPeakKb = std::max(road.floorPeakKb, kb);
        } else if (std::sscanf(line, "peak-per-step %d", &flag) == 1) {
            road.peakPerStep = flag != 0;
        } else if (std::sscanf(line, "outputs %llu", &digest) == 1) {
            road.outputs = digest;
        } else if (std::strncmp(line, "error ", 6) == 0) {
            road.error = line + 6;
            if (!road.error.empty() && road.error.back() == '\n')
                road.error.pop_back();
        }
    }
    const int status = ::pclose(child);
    if (road.error.empty() && (status != 0 || road.steps.size() != kColdStepCount))
        road.error = "the cold road ended early";
    std::fprintf(stderr, "\n");
    return road;
}

} // namespace roadbench
