#pragma once
// The remote rule records of the live features: the environment gift schedule, the challenge
// prices and unlock schedule, the race rule and the league tiers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "engine/Json.h"
#include "levels/MoveLimitRules.h"

namespace Vexlo {

/// "EnviUnlockShift": environment unlock screen s (0 for the first environment gift) is governed by
/// the last entry whose From is at most s; its Shift is the number of filled gift bars needed,
/// since the previous environment, before a gift is that environment.
/// How many environments the skin catalogue offers, or nothing while it is not loaded. The shop
/// installs the source when its catalogue code is linked in; without one the rules see no catalogue.
using EnvironmentsOnOfferSource = std::function<std::optional<int32_t>()>;
void SetEnvironmentsOnOfferSource(EnvironmentsOnOfferSource source);

struct EnviUnlockShiftRule {
  std::vector<LevelShifts> rule;
  /// False when the catalogue is loaded and the rule has fewer entries than its environments on
  /// offer minus 1; when the rule is empty or its first entry has From < 0 or Shift <= 0; when a
  /// later entry has From <= 0, Shift <= 0 or a From below its predecessor's, or two later entries
  /// share a From.
  bool IsValid() const;
  /// Whether the next gift on screen enviUnlockScreenID is that environment (see the struct comment);
  /// false for a negative screen and, unless isTestOnly, for one at or past the environments on offer minus 1.
  bool IsGiftEnvi(int32_t enviUnlockScreenID, int32_t numGiftReceived, bool isTestOnly) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(EnviUnlockShiftRule, rule)
};

/// A price or reward progression: start, then step more per challenge.
struct Step {
  int32_t start = 0;
  int32_t step = 0;
  /// start < 0 or step <= 0.
  bool IsInvalid() const { return start < 0 || step <= 0; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Step, start, step)
};

struct CoinChallengeRule {
  std::optional<Step> cost;
  std::optional<Step> reward;
  /// True unless both steps are present and valid.
  bool IsInvalid() const { return !cost || !reward || cost->IsInvalid() || reward->IsInvalid(); }
};
void to_json(engine::Json& j, const CoinChallengeRule& r);
void from_json(const engine::Json& j, CoinChallengeRule& r);

/// "CoinChallenge": the prices and rewards of the normal and the hard challenges.
struct CoinChallenge {
  std::optional<CoinChallengeRule> normal;
  std::optional<CoinChallengeRule> hard;
  /// True unless both rules are present and valid.
  bool IsInvalid() const { return !normal || !hard || normal->IsInvalid() || hard->IsInvalid(); }
  /// The price of challenge `level`: normal 0 is free, otherwise the cost start plus its step per
  /// challenge after the first, never below 0 (hard 0 would otherwise pay the buyer); 0 without a rule.
  int32_t GetCost(ChallengeDifficulty difficulty, int32_t level) const;
  /// The first-win coins of challenge `level`: the reward start plus its step per level; 0 without a rule.
  int32_t GetReward(ChallengeDifficulty difficulty, int32_t level) const;
};
void to_json(engine::Json& j, const CoinChallenge& c);
void from_json(const engine::Json& j, CoinChallenge& c);

/// "ClassicChallengeShift": the classic levels at which normal challenges are reached, one entry
/// per segment of the schedule in ascending From.
struct RuleUnlockNormalChallenge {
  std::vector<LevelShifts> rule;
  /// At least one entry, each with From > 0 and Shift > 0, From strictly ascending: an empty or
  /// unordered schedule would lock every challenge.
  bool IsValid() const;
  int32_t count() const { return static_cast<int32_t>(rule.size()); }
  /// The classic level counter value that reaches normal challenge n (from 1): the segment's From
  /// plus Shift per challenge before it in that segment; the last segment is open-ended. INT32_MAX
  /// for an empty rule.
  int32_t GetLevelRequire(int32_t n) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RuleUnlockNormalChallenge, rule)
};

/// "TournamentRule": the race goal, its window in minutes and the classic level that unlocks it
/// (999999 switches the race off).
struct RaceLevel {
  int32_t numberLevelToWin = 0;
  int32_t timeEnd = 0;
  int32_t levelStartTournament = 0;
  /// levelStartTournament >= 0, numberLevelToWin > 0 and timeEnd > 0.
  bool IsValid() const { return levelStartTournament >= 0 && numberLevelToWin > 0 && timeEnd > 0; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RaceLevel, numberLevelToWin, timeEnd, levelStartTournament)
};

/// A position bracket: positions from Rank up to the next larger bracket take value.
struct RankValue {
  int32_t Rank = 0;
  int32_t value = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RankValue, Rank, value)
};

/// One league tier.
struct TrophyRankData {
  std::string RankName;
  /// Season length in minutes.
  int32_t Duration = 0;
  int32_t BaseCoinReward = 0;
  /// Per position bracket, the minutes per time step.
  std::vector<RankValue> PointsIncreasedOverTime;
  /// Per position bracket, the percent chance of a gain when the player scores.
  std::vector<RankValue> PointsIncreasedOverLevels;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TrophyRankData, RankName, Duration, BaseCoinReward,
                                              PointsIncreasedOverTime, PointsIncreasedOverLevels)
};

/// "LeaderboardConfig": the league's unlock level and tiers.
struct LeaderboardRemoteConfigData {
  /// Tiers a remote record may list.
  static constexpr size_t kMaxTiers = 32;
  /// The longest season, a year of minutes, so its end stays a date.
  static constexpr int32_t kMaxDuration = 525600;
  int32_t LevelUnlockRank = 0;
  std::vector<TrophyRankData> RanksData;
  /// What the league indexes and loops over is sound: an unlock level of at least 0 and 1 to
  /// kMaxTiers tiers, each with a season of a minute to kMaxDuration, a base reward of at least 0,
  /// and bracket lists ordered by Rank from largest to 1, with time steps of at
  /// least a minute and chances of 0 to 100.
  bool IsInRange() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LeaderboardRemoteConfigData, LevelUnlockRank, RanksData)
};

}  // namespace Vexlo
