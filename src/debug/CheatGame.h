#pragma once
// Developer cheats that the HUD's developer panel reuses: level jumps per mode, coins and the
// daily-reward calendar. Compiled only with the developer tools.
#ifdef VEXLO_DEV_TOOLS
#include <cstdint>
#include <optional>

namespace Vexlo {

class CheatGame {
 public:
  /// Classic level n (from 1) in classic mode, started; the daily-task button checked again.
  static void ClassicMode(int32_t level);
  /// Adds amount to the coins; a loss never takes the balance below 0. Returns what was added.
  static int32_t Coin(int32_t amount);
  /// Day 1 to 7 claimed and one more day counted; another non-zero day claims all seven; 0 clears.
  static void DailyReward(int32_t day);
  /// Find-car mode, at level n (from 1) when given; the HUD fades in.
  static void FindCarMode(std::optional<int32_t> level);
  /// Classic free-the-emergency play, at level n (from 1) when given.
  static void FreeTheBusMode(std::optional<int32_t> level);
};

}  // namespace Vexlo
#endif
