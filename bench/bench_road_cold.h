#pragma once

#include <array>
#include <string>
#include <vector>

// The cold road: the whole road once, in a fresh process of its own, as a modder walks it
// after starting the program. Nothing is left from an earlier run in that process: no parsed
// file, no listing, no picture. The files themselves are in the system's page cache, since
// the bench has just written them.
namespace roadbench {

// The steps of the cold road, in the order they run and are printed.
enum ColdStep {
    kColdStart,
    kColdLoad,
    kColdImportAll,
    kColdPickProperties,
    kColdPickEmpathy,
    kColdPickInitialWorld,
    kColdRepWrite,
    kColdButtonProperties,
    kColdButtonEmpathy,
    kColdButtonInitialWorld,
    kColdStepCount
};

const char* ColdStepName(int step);

struct ColdTiming {
    double seconds = 0; // negative: not run
    long peakKb = 0;    // the step's peak resident memory (or the process's so far, see below)
};

// The floor's two ways of writing, as indices of ColdRoad::floor.
enum FloorWay { kFloorCommit, kFloorInPlace, kFloorWays };

struct ColdRoad {
    std::vector<ColdTiming> steps; // in the order of ColdStep; empty when the road failed
    // True when each step's peak was measured from the step's start (the kernel let the
    // process reset its peak); false: each figure is the process's peak up to the step's end.
    bool peakPerStep = false;
    // The floor's seconds at each step, by FloorWay; negative where it was not run.
    std::vector<std::array<double, kFloorWays>> floor;
    long floorPeakKb = 0;           // the largest floor run's peak resident memory
    unsigned long long outputs = 0; // a digest of the three compiled files
    std::string error;
};

// What a cold road does: the whole road of n factions in a fresh process over the program
// folder `root` (its stock folders written already), with the component library `kolvetra`.
struct ColdRoadSetup {
    std::string kolvetra;
    std::string root;
    int n = 0;
    bool fast = true; // the fast paths on, or all off
    // Without it the bench writes the files of the import itself (the same bytes) and the
    // import is not run: a baseline import of hundreds of factions takes hours.
    bool import = true;
    // The floor program run beside the import and each compile ("": none), each of its ways
    // once, after the program's step or, with floorFirst, before it; what it writes is held
    // against what the program wrote, and a difference fails the road.
    std::string floor;
    bool floorFirst = false;
    // The stock files flushed and dropped from the page cache before each import, so that
    // the import reads them from the disk, as after a restart of the machine.
    bool evict = false;
    // A returning user: the project `project` exists, made by an earlier road; the road loads
    // it, picks and compiles, with no import and no REP column write.
    bool returning = false;
    std::string project; // "": one named after n and the mode
};

// The options of this program that make it walk the road `setup` (see WalkColdRoad).
std::string ColdRoadArguments(const ColdRoadSetup& setup);

// Runs the cold road `setup` in a fresh process (`self`, this program, started again with
// ColdRoadArguments) and collects what it measured.
ColdRoad RunColdRoad(const std::string& self, const ColdRoadSetup& setup);

// The child's side: starts the program in this process (the application object is made from
// argc and argv as part of the start), walks the road and writes its figures to stdout.
// Returns the process's exit status.
int WalkColdRoad(int& argc, char** argv, const ColdRoadSetup& setup);

} // namespace roadbench
