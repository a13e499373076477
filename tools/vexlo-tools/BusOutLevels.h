#pragma once
// The bus-out level checks shared by `levels check`, `busout gen` and `busout play`.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Commands.h"
#include "busout/BusOutModel.h"
#include "levels/LevelConfig.h"

namespace tools {

/// What the checker made of one bus-out level.
struct BusOutLevelCheck {
  bool valid = false;
  int32_t seats = 0, colours = 0;
  /// Variants proven winnable of those the level can meet.
  int32_t proven = 0, variants = 0;
  int64_t nodes = 0;
  /// The winning order of the first variant (the script's for the scripted level).
  std::vector<int32_t> taps;
  /// Why it cannot ship; empty when it can.
  std::string problem;
};

/// The size of the bus-out palette the game paints cars with.
int32_t BusOutPalette();
/// Validates the level and proves every variant it can meet (and the script's, when scripted).
/// maxNodes bounds each variant's search; stopAtFailure ends at the first variant not proven.
BusOutLevelCheck CheckBusOutLevel(const Quazzle::LevelConfig& level, bool scripted, int32_t palette,
                                  int64_t maxNodes = 400000, bool stopAtFailure = false);
/// A set file in a folder named BusOut.
bool IsBusOutSet(const std::filesystem::path& path);
/// Checks a bus-out set and prints its line (and, with perLevel, a line per level and the
/// problems); true when every level is valid and proven.
bool CheckBusOutSet(const std::filesystem::path& path, bool perLevel);
/// vexlo-tools busout gen: proposes bus-out levels of rising difficulty and keeps proven ones.
int RunBusOutGen(const Args& args);

}  // namespace tools
