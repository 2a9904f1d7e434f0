/*
 * Runs the three roads repeatedly and prints one table per road, comparing the program's step
 * times with the floor's two ways. RunFloorRoads writes the stock folders once, then each repeat
 * runs a cold road, a returning road on the project the cold road just made, and an evicted road
 * on a project of its own. Each road runs through RunColdRoad in a child process. PrintRoad keeps
 * only complete repeats and summarises each step with Spread, Figures and Ratio. Negative seconds
 * mean a step was not run; SpreadOf drops them everywhere.
 */
#include "bench_road_floor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench_road_cold.h"
#include "bench_road_data.h"

namespace roadbench {

namespace {

namespace fs = std::filesystem;

// The machine's load averages over 1, 5 and 15 minutes, as uptime shows them.
std::string Loads()
{
    char one[16] = "?", five[16] = "?", fifteen[16] = "?";
    // Each figure stays "?" when the file is missing or does not give all three fields.
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%15s %15s %15s", one, five, fifteen) != 3)
            one[0] = five[0] = fifteen[0] = '?';
        std::fclose(file);
    }
    return std::string(one) + " " + five + " " + fifteen;
}

struct Spread {
    std::vector<double> values; // sorted
    bool Empty() const { return values.empty(); }
    double Median() const
    {
        // Needs at least one value; every caller checks Empty first. For an even count it averages
        // the two middle values: {1, 2, 3, 4} gives m = 2 and (2 + 3) / 2 = 2.5.
        const std::size_t m = values.size() / 2;
        return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
    }
};

Spread SpreadOf(std::vector<double> values)
{
    // Negative values mark steps or floor ways that were not run, so they must not pull down the
    // minimum or median.
    std::erase_if(values, [](double v) { return v < 0; });
    std::sort(values.begin(), values.end());
    return {values};
}

// "min / median / max" in milliseconds, or seconds from a second on.
std::string Figures(const Spread& s)
{
    if (s.Empty())
        return "-";
    // The unit follows the largest value: a spread whose maximum is 0.8 s prints all three figures
    // in milliseconds, while one reaching 1.2 s prints all three in seconds.
    const bool ms = s.values.back() < 1;
    const double scale = ms ? 1000 : 1;
    char text[64];
    std::snprintf(text, sizeof text, ms ? "%.1f / %.1f / %.1f ms" : "%.2f / %.2f / %.2f s",
                  s.values.front() * scale, s.Median() * scale, s.values.back() * scale);
    return text;
}

// The ratio of the medians, and the range of the repeats' own ratios.
std::string Ratio(const std::vector<ColdRoad>& roads, int step, int way)
{
    std::vector<double> program, floor, each;
    for (const ColdRoad& road : roads) {
        const double p = road.steps[step].seconds, f = road.floor[step][way];
        // A repeat counts only where both sides ran and the floor took some time, which also rules
        // out dividing by zero.
        if (p < 0 || f <= 0)
            continue;
        program.push_back(p);
        floor.push_back(f);
        each.push_back(p / f);
    }
    if (each.empty())
        return "";
    const Spread ratios = SpreadOf(each);
    char text[48];
    // The first figure is the ratio of the medians, not the median of the ratios. For example,
    // medians of 2.0 s and 0.5 s print "4.0x". The range comes from each repeat's own quotient.
    std::snprintf(text, sizeof text, "%.1fx (%.1f-%.1f)",
                  SpreadOf(program).Median() / SpreadOf(floor).Median(), ratios.values.front(),
                  ratios.values.back());
    return text;
}

void PrintRoad(const char* title, int n, const std::vector<ColdRoad>& all,
               const std::string& before)
{
    std::vector<ColdRoad> roads;
    for (const ColdRoad& road : all) {
        // Checking the step count also guards the steps[s] reads below. A failed road has no
        // steps.
        if (road.error.empty() && road.steps.size() == kColdStepCount)
            roads.push_back(road);
    }
    std::printf("\n%s at N = %d: %zu of %zu repeats complete (load average before: %s, "
                "after: %s)\n",
                title, n, roads.size(), all.size(), before.c_str(), Loads().c_str());
    std::printf("times: min / median / max over the repeats; ratio: program's median over the "
                "floor's (and the range of each repeat's own ratio)\n\n");
    std::printf("%-44s | %-26s | %-26s | %-26s | %-17s | %-17s | %9s\n", "step", "program",
                "floor, with a commit", "floor, written in place", "program / commit",
                "program / in place", "peak");
    // Matches the header row: the step column, three time columns of 26 plus " | ", two ratio
    // columns of 17 plus " | ", and the peak column of 9 plus " | ".
    std::printf("%s\n", std::string(44 + 3 * 29 + 2 * 20 + 12, '-').c_str());
    for (int s = 0; s < kColdStepCount; ++s) {
        std::vector<double> program, commit, inPlace;
        long peak = 0;
        for (const ColdRoad& road : roads) {
            program.push_back(road.steps[s].seconds);
            commit.push_back(road.floor[s][kFloorCommit]);
            inPlace.push_back(road.floor[s][kFloorInPlace]);
            // Peaks of steps that were not run are left out. The table shows the largest peak over
            // the repeats.
            if (road.steps[s].seconds >= 0)
                peak = std::max(peak, road.steps[s].peakKb);
        }
        const Spread p = SpreadOf(program);
        char mb[32] = "-";
        if (!p.Empty())
            std::snprintf(mb, sizeof mb, "%.1f MB", peak / 1024.0);
        std::printf("%-44s | %-26s | %-26s | %-26s | %-17s | %-17s | %9s\n", ColdStepName(s),
                    p.Empty() ? "not run" : Figures(p).c_str(), Figures(SpreadOf(commit)).c_str(),
                    Figures(SpreadOf(inPlace)).c_str(), Ratio(roads, s, kFloorCommit).c_str(),
                    Ratio(roads, s, kFloorInPlace).c_str(), mb);
    }
    long programPeak = 0, floorPeak = 0;
    for (const ColdRoad& road : roads) {
        for (const ColdTiming& t : road.steps)
            programPeak = std::max(programPeak, t.peakKb);
        floorPeak = std::max(floorPeak, road.floorPeakKb);
    }
    std::printf("peak resident memory of the whole road: program %.1f MB (%s), floor %.1f MB\n",
                programPeak / 1024.0,
                !roads.empty() && roads.front().peakPerStep ? "each step's own"
                                                            : "the process's so far",
                floorPeak / 1024.0);
    for (std::size_t r = 0; r < all.size(); ++r) {
        if (!all[r].error.empty())
            std::printf("  REPEAT %zu FAILED: %s\n", r + 1, all[r].error.c_str());
    }
    std::fflush(stdout);
}

} // namespace

bool RunFloorRoads(const std::string& self, const std::string& kolvetra, const std::string& floor,
                   const std::string& folder, int n, int repeats)
{
    // The stock folders are written once and shared by every repeat and road. Only the project
    // names differ.
    fs::create_directories(folder + "/projects");
    const auto start = std::chrono::steady_clock::now();
    WriteStock(folder, n);
    std::fprintf(stderr, "n = %d: stock folders written in %.1f s\n", n,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Taken before any road runs, so the table can show how the load moved over the whole run.
    const std::string before = Loads();
    std::vector<ColdRoad> cold, evicted, returning;
    for (int r = 0; r < repeats; ++r) {
        ColdRoadSetup setup;
        setup.kolvetra = kolvetra;
        setup.root = folder;
        setup.n = n;
        setup.floor = floor;
        // Odd repeats run the floor before the program's step, so neither side always gets the
        // warmer cache.
        setup.floorFirst = r % 2 == 1;
        setup.project = "Cold" + std::to_string(n) + "r" + std::to_string(r);
        std::fprintf(stderr, "n = %d, repeat %d of %d: cold road ", n, r + 1, repeats);
        cold.push_back(RunColdRoad(self, setup));
        // The returning road reuses the setup, and so the project name, of the cold road that just
        // made the project. It has to run after that cold road.
        setup.returning = true;
        std::fprintf(stderr, "n = %d, repeat %d of %d: returning road ", n, r + 1, repeats);
        returning.push_back(RunColdRoad(self, setup));
        setup.returning = false;
        // Returning is cleared again and eviction turned on. The project gets a new name so that
        // this road imports into a fresh project.
        setup.evict = true;
        setup.project = "Evict" + std::to_string(n) + "r" + std::to_string(r);
        std::fprintf(stderr, "n = %d, repeat %d of %d: evicted road ", n, r + 1, repeats);
        evicted.push_back(RunColdRoad(self, setup));
    }
    PrintRoad("The cold road, stock files in the page cache", n, cold, before);
    PrintRoad("The cold road, stock files evicted before each import", n, evicted, before);
    PrintRoad("The returning user's road (a fresh process on the cold road's project)", n,
              returning, before);
    bool same = true, complete = true;
    const ColdRoad* first = nullptr;
    for (const auto* roads : {&cold, &evicted, &returning}) {
        for (const ColdRoad& road : *roads) {
            complete = complete && road.error.empty();
            if (road.error.empty() && !first)
                first = &road;
            // Failed roads do not count against sameness, but they do clear `complete`. The
            // short-circuit dereferences `first` only for a complete road, and by then `first` has
            // been set.
            same = same && (!road.error.empty() || road.outputs == first->outputs);
        }
    }
    // The digest, to hold the compiled bytes against another build's.
    std::printf("compiled files of every complete road: %s (digest %llu)\n",
                same ? "the same bytes" : "DIFFERENT", first ? first->outputs : 0ULL);
    std::fflush(stdout);
    // True only when every road of all three kinds completed and all complete roads compiled the
    // same bytes.
    return complete && same;
}

} // namespace roadbench
