#pragma once
// The developer command set: level jumps per mode, coins and skins, the game clock, faked progress
// and the level table export, registered with the console at boot; the HUD's developer panel calls
// five of them directly. Compiled only with the developer tools. Unless a command says it saves,
// it changes records in memory; they reach their files with the next save.
#ifdef VEXLO_DEV_TOOLS
#include <cstdint>
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "core/GameMode.h"
#include "shop/ShopDatabase.h"

namespace Vexlo {

class CheatGame {
 public:
  /// The commands, registered with the console by name (31), and the script's console lines
  /// routed to it; called by the boot, safe to call again.
  static void RegisterCommands();
  /// The answer to one console line: the command's, or why there is none.
  static std::string Answer(const std::string& line);

  // ---- levels and modes ----
  /// Classic level n (from 1) in classic mode, started; the daily-task button checked again.
  static void ClassicMode(int32_t level);
  /// Boss level n (from 1), started.
  static void BossMode(int32_t level);
  /// Find-car mode, at level n (from 1) when given; the HUD fades in.
  static void FindCarMode(std::optional<int32_t> level);
  /// Classic free-the-emergency play, at level n (from 1) when given.
  static void FreeTheBusMode(std::optional<int32_t> level);
  /// Challenge n (from 1) of the difficulty, started.
  static void ChallengeMode(ChallengeDifficulty difficulty, int32_t level);

  // ---- coins, skins and progress ----
  /// Adds amount to the coins; a loss never takes the balance below 0. Returns what was added.
  static int32_t Coin(int32_t amount);
  /// Day 1 to 7 opened (Unlocked) and one more day counted (at most 7); another non-zero day opens
  /// all seven; 0 locks them all. The calendar's day is today; the dialog shows; nothing is saved.
  static void DailyReward(int32_t day);
  /// Every trail of the catalogue, then every car, owned (each grant saves the shop record).
  static void UnlockAllSkins();
  /// Queues the new-skin offer of trail id and shows the pop-up queue; false outside the trails on offer.
  static bool OfferTrail(int32_t id);
  /// Selects an environment or pedestrian skin on offer (owned first, placement "Cheat") and re-dresses
  /// the board; false, and nothing changed, outside the skins on offer.
  static bool SelectSkin(ShopItemType type, int32_t id);
  /// Normal challenges 0 to count - 1 won, count capped at the challenges there are; the challenge
  /// record written once. Returns the wins recorded.
  static int32_t FakeNormalChallengeWins(int32_t count);
  /// The engine's time scale; false, and unchanged, outside 0 to 100 or not finite.
  static bool SetTimeScale(float scale);
  /// The league record's points set, when the league is open; false when it is not.
  static bool SetRankPoints(int32_t points);
  /// Adds moves to the swipe-board budget and to the road-grid level's move rule.
  static void AddMoves(int32_t moves);

  // ---- the game clock ----
  /// Adds span to the profile's CheatTime (saved when save) and returns the new game clock.
  static DateTime ShiftClock(TimeSpan span, bool save);
  /// The clock to 10 s before the task record's week end; nothing while the record has none.
  static std::optional<DateTime> EndWeekend();
  /// The clock to 10 s before the next midnight.
  static DateTime EndDay();
  /// The clock past the race's end by 25 h 0 min 5 s, "UpdateRace" raised; nothing before a first race.
  static std::optional<DateTime> EndRace();
};

}  // namespace Vexlo
#endif
