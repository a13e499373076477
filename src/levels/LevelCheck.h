#pragma once
// Validation and solving of road-grid levels. Route shapes depend only on block cells, and cars
// and boulders only ever leave the board, so a car whose route succeeds keeps succeeding while
// others leave: removing any such car, again and again, decides winnability exactly, and a
// winnable level takes exactly one move per car. Pedestrians and red lights only ask the player
// to wait, so they never change the answer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "levels/GridSystem.h"
#include "levels/LevelConfig.h"
#include "levels/SwipeLevel.h"

namespace Quazzle {

/// Limits a level must keep.
struct LevelLimits {
  static constexpr int32_t kMaxSide = 40;
  static constexpr int32_t kMaxCars = 200;
  static constexpr int32_t kMinCarSize = 2, kMaxCarSize = 3;
  static constexpr int32_t kMaxColors = 16;
  static constexpr int32_t kMaxObjects = 200;
};

/// The first reason the level is bad (sizes, limits, cells outside the grid or on the wrong
/// cells, car sizes, headings, turn routes, enumeration values), or nothing.
std::optional<std::string> ValidateLevelConfig(const LevelConfig& cfg);

/// The outcome of solving a level.
struct SolveResult {
  bool Winnable = false;
  /// Cars in a winning tap order (as far as it got when not winnable).
  std::vector<int32_t> Order;
  /// Rounds of "every free car leaves": the length of the longest chain of cars waiting on each other.
  int32_t Rounds = 0;
  /// The fewest moves that win: one per car.
  int32_t Moves = 0;
};

/// Solves a level through the grid's own tap; the frame only shapes world positions.
SolveResult SolveLevel(const LevelConfig& cfg, const GridFrame& frame = {});

/// The first tap of the order that does not succeed (or names no car), or nothing. Taps that
/// succeed never spoil a winnable level, so the rest needs no further check.
std::optional<std::string> CheckTapOrder(const LevelConfig& cfg, std::span<const int32_t> order);

/// The cars the step tutorial of a classic level points at, in order; empty past the tutorials.
std::span<const int32_t> TutorialTapOrder(int32_t classicLevel);

/// A copy of the level with every car's CarIdx set to its list position, as the spawner does.
LevelConfig WithCarIndices(const LevelConfig& cfg);

/// Reads a level set and validates every level; on any failure nothing, with the reason in error (also logged).
std::optional<LevelEscapeDatabase> LoadLevelEscapeDatabase(const std::string& path, std::string& error);

}  // namespace Quazzle

namespace Dravolin {

/// Fewest swipes that clear a swipe-board level, by a breadth-first search over whole positions:
/// a swipe slides a car along its axis until it is stopped, or off the board when its way is clear.
/// With mainCarOnly (an escape level) the level is cleared once its main car has left through its
/// door; otherwise once every car has left. -1 when maxStates positions were seen without a clear.
int32_t FewestSwipes(const Level& level, bool mainCarOnly, size_t maxStates = 200000);

}  // namespace Dravolin
