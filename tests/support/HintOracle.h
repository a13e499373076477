#pragma once
// The hint search written the plain way, as the reference the game's search is checked against:
// a tree node per state, each with its own copy of the board and of the cars, no duplicate
// detection, expanded breadth first one depth at a time and traced back from the success node.
// Slow and memory-hungry on purpose; only tests and the benchmark use it.
#include <cstdint>
#include <vector>

#include "levels/HintSearch.h"

namespace testsupport {

/// What the plain search reports, with its effort.
struct OracleAnswer {
  Vexlo::PHintResult result;
  /// Nodes made, the root included.
  int64_t nodes = 0;
  /// Breadth-first passes run (each followed by a 0.1 s wait in the game).
  int32_t passes = 0;
};

/// Runs the plain search over the board and cars (copied, not changed) to its end.
OracleAnswer RunHintOracle(const Vexlo::PMap& board, const std::vector<Vexlo::PCarPtr>& cars, bool isIgnoreHint);

}  // namespace testsupport
