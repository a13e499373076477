/*
 * Validates tuning rules and computes answers from them: whether an environment is a gift, what a
 * challenge costs and pays, and which level the nth challenge requires. The environment rule also
 * needs a count from a separately installed source. The calculations don't run the validity checks
 * themselves.
 */
#include "core/LiveRules.h"

#include <algorithm>
#include <climits>

namespace Vexlo {

namespace {
EnvironmentsOnOfferSource& OfferSource() {
  static EnvironmentsOnOfferSource source;
  return source;
}

/// Environments on offer in the catalogue; nothing when it is not loaded.
std::optional<int32_t> EnvironmentsOnOffer() {
  const EnvironmentsOnOfferSource& source = OfferSource();
  return source ? source() : std::nullopt;
}

template <class T>
void PutOptional(engine::Json& j, const char* name, const std::optional<T>& v) {
  if (v) j[name] = *v;
}
template <class T>
void GetOptional(const engine::Json& j, const char* name, std::optional<T>& v) {
  auto it = j.find(name);
  // A null member reads like a missing one and leaves v untouched, so the from_json functions
  // reset their record first.
  if (it != j.end() && !it->is_null()) v = it->template get<T>();
}

// A bracket list the league can look up: ordered by Rank from largest to 1, values in [lo, hi].
bool BracketsInRange(const std::vector<RankValue>& list, int32_t lo, int32_t hi) {
  if (list.empty() || list.back().Rank != 1) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].value < lo || list[i].value > hi) return false;
    // With the last Rank fixed at 1, this keeps ranks positive and distinct: 10, 5, 1 passes and
    // 5, 5, 1 fails.
    if (i > 0 && list[i].Rank >= list[i - 1].Rank) return false;
  }
  return true;
}
}  // namespace

void SetEnvironmentsOnOfferSource(EnvironmentsOnOfferSource source) { OfferSource() = std::move(source); }

bool EnviUnlockShiftRule::IsValid() const {
  // With 5 environments on offer at least 4 entries are needed; an unknown count skips this test.
  if (auto envs = EnvironmentsOnOffer(); envs && static_cast<int64_t>(rule.size()) < int64_t{*envs} - 1) return false;
  if (rule.empty() || rule[0].From < 0 || rule[0].Shift <= 0) return false;
  for (size_t i = 1; i < rule.size(); ++i) {
    if (rule[i].From <= 0 || rule[i].Shift <= 0 || rule[i].From < rule[i - 1].From) return false;
    // Only the first two entries may share a From; the backward search in IsGiftEnvi then picks
    // the second.
    if (i >= 2 && rule[i].From == rule[i - 1].From) return false;
  }
  return true;
}

bool EnviUnlockShiftRule::IsGiftEnvi(int32_t enviUnlockScreenID, int32_t numGiftReceived, bool isTestOnly) const {
  if (enviUnlockScreenID < 0) return false;
  // An unknown count acts as 0 and rules out every gift; with 5 on offer, ids 0 to 3 remain
  // possible.
  if (!isTestOnly && int64_t{enviUnlockScreenID} >= int64_t{EnvironmentsOnOffer().value_or(0)} - 1) return false;
  // Searching backwards finds the last entry starting at or below the id: with {From 0, Shift 3}
  // and {From 2, Shift 5}, id 1 needs 3 gifts and id 2 needs 5.
  for (auto it = rule.rbegin(); it != rule.rend(); ++it)
    if (it->From <= enviUnlockScreenID) return numGiftReceived >= it->Shift;
  return false;
}

void to_json(engine::Json& j, const CoinChallengeRule& r) {
  j = engine::Json::object();
  PutOptional(j, "cost", r.cost);
  PutOptional(j, "reward", r.reward);
}

void from_json(const engine::Json& j, CoinChallengeRule& r) {
  r = CoinChallengeRule{};
  GetOptional(j, "cost", r.cost);
  GetOptional(j, "reward", r.reward);
}

void to_json(engine::Json& j, const CoinChallenge& c) {
  j = engine::Json::object();
  PutOptional(j, "normal", c.normal);
  PutOptional(j, "hard", c.hard);
}

void from_json(const engine::Json& j, CoinChallenge& c) {
  c = CoinChallenge{};
  GetOptional(j, "normal", c.normal);
  GetOptional(j, "hard", c.hard);
}

int32_t CoinChallenge::GetCost(ChallengeDifficulty difficulty, int32_t level) const {
  const auto& byDifficulty = difficulty == ChallengeDifficulty::Hard ? hard : normal;
  if (!byDifficulty || !byDifficulty->cost || (difficulty == ChallengeDifficulty::Normal && level == 0)) return 0;
  // Level 1 costs exactly start, so start 100 and step 50 make level 3 cost 200.
  const int64_t cost = int64_t{byDifficulty->cost->start} + int64_t{byDifficulty->cost->step} * (int64_t{level} - 1);
  return static_cast<int32_t>(std::clamp<int64_t>(cost, 0, INT32_MAX));
}

int32_t CoinChallenge::GetReward(ChallengeDifficulty difficulty, int32_t level) const {
  const auto& byDifficulty = difficulty == ChallengeDifficulty::Hard ? hard : normal;
  if (!byDifficulty || !byDifficulty->reward) return 0;
  // Unlike the cost, steps count from level 0: start 100 and step 50 pay 250 at level 3.
  const int64_t reward = int64_t{byDifficulty->reward->start} + int64_t{byDifficulty->reward->step} * level;
  return static_cast<int32_t>(std::clamp<int64_t>(reward, 0, INT32_MAX));
}

bool RuleUnlockNormalChallenge::IsValid() const {
  if (rule.empty()) return false;
  // GetLevelRequire divides by Shift, and rising From values keep its segment counts from going
  // negative.
  for (size_t i = 0; i < rule.size(); ++i)
    if (rule[i].From <= 0 || rule[i].Shift <= 0 || (i > 0 && rule[i].From <= rule[i - 1].From)) return false;
  return true;
}

int32_t RuleUnlockNormalChallenge::GetLevelRequire(int32_t n) const {
  if (rule.empty()) return INT32_MAX;
  // Running sums of the challenges each closed segment holds.
  std::vector<int32_t> sums;
  int32_t total = 0;
  for (size_t i = 0; i + 1 < rule.size(); ++i) {
    // The division drops any remainder: from 10 to 22 by 5 there are 2 challenges, at levels 10
    // and 15.
    total += (rule[i + 1].From - rule[i].From) / rule[i].Shift;
    sums.push_back(total);
  }
  // An n beyond all closed segments falls in the last, open-ended one.
  size_t segment = rule.size() - 1;
  int32_t before = sums.empty() ? 0 : sums.back();
  for (size_t i = 0; i < sums.size(); ++i)
    if (sums[i] >= n) {
      segment = i;
      before = i == 0 ? 0 : sums[i - 1];
      break;
    }
  // With {10, 5} and {22, 10}, n = 3 has 2 challenges before it and gives 22 + 10 * 0 = 22.
  return rule[segment].From + rule[segment].Shift * (n - 1 - before);
}

bool LeaderboardRemoteConfigData::IsInRange() const {
  if (LevelUnlockRank < 0 || RanksData.empty() || RanksData.size() > kMaxTiers) return false;
  // all_of accepts an empty list, hence the separate emptiness test above.
  return std::all_of(RanksData.begin(), RanksData.end(), [](const TrophyRankData& tier) {
    return tier.Duration > 0 && tier.Duration <= kMaxDuration && tier.BaseCoinReward >= 0 && BracketsInRange(tier.PointsIncreasedOverTime, 1, INT32_MAX) &&
           BracketsInRange(tier.PointsIncreasedOverLevels, 0, 100);
  });
}

}  // namespace Vexlo
