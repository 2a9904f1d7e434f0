#pragma once

#include <string>

// The road beside its floor: the cold road with the stock files in the page cache, the same
// with them evicted before each import, and a returning user's road on the project the cold
// road left, each repeated, with the floor program run beside each import and compile in
// the same process, so that program and floor meet the same load.
namespace roadbench {

// Walks the three roads of n factions `repeats` times over stock folders written below
// `folder` (`self` is this program, `floor` the floor program), each floor first on every
// other repeat, and prints a table per road: each step's time (min / median / max over the
// repeats) beside the floor's two ways, with the program's ratio over each. Returns false
// when a road failed, a floor among them (what it wrote differed from the program).
bool RunFloorRoads(const std::string& self, const std::string& kolvetra, const std::string& floor,
                   const std::string& folder, int n, int repeats);

} // namespace roadbench
