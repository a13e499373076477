/*
 * Turns remote-config records into the rules the game plays by. A getter names a key and usually a
 * test; shared readers fetch the remote record from the handed-down source, apply the test and
 * fall back to the default. The schedule methods combine such rules with the player's progress to
 * pick a mode, an interstitial or a gift level. Apart from flags that limit logging, the state
 * kept here is the source pointer, so SetRemoteValues has to run before configured values can be
 * read.
 */
#include "core/GameConfig.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <sstream>
#include <utility>

#include "core/RemoteDefines.h"
#include "core/RemoteValues.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"

namespace Vexlo {

namespace {
/// Answers nothing: the rules fall back to their records' own defaults.
class NoRemoteValues final : public RemoteValues {
 public:
  int32_t GetInt(const std::string&) override { return 0; }
  int32_t GetIntDefault(const std::string&) override { return 0; }
  double GetDouble(const std::string&) override { return 0.0; }
  double GetDoubleDefault(const std::string&) override { return 0.0; }
  bool GetBool(const std::string&) override { return false; }
  std::shared_ptr<const void> Record(const std::string&, std::type_index, Parser, bool) override { return nullptr; }
};

RemoteValues*& Handed() {
  static RemoteValues* values = nullptr;
  return values;
}

// The pointer is looked up on each call, so a newly handed source takes effect at the next read,
// and a read before any hand-over gets zeros and no records.
RemoteValues& Remote() {
  static NoRemoteValues none;
  RemoteValues* values = Handed();
  return values ? *values : none;
}

/// The remote record of key when it passes the test, else the default record (a record's own
/// defaults when the table holds none).
template <class T, class Test>
T RemoteElseDefault(const char* key, Test passes) {
  // The null check comes before the test, so a test may use its argument freely. The default below
  // is returned without being tested.
  if (auto remote = Remote().GetValue<T>(key); remote && passes(*remote)) return *remote;
  auto fallback = Remote().GetValueDefault<T>(key);
  return fallback ? *fallback : T{};
}

/// RemoteElseDefault that logs a refused remote value: once, until a sound one comes (the rules
/// are read for every tile, so a bad value would otherwise fill the log).
template <class T, class Test>
T LoggedRemoteElseDefault(const char* key, Test passes, bool& reported) {
  auto remote = Remote().GetValue<T>(key);
  // No record means the delivered text did not parse.
  const bool refused = !remote || !passes(*remote);
  if (refused && !reported) engine::Log::Warn(std::string("[Remote] ") + key + " is not a valid rule; the default is used");
  // Assigned on every read, not just set on a refusal, so that a sound value clears the flag and a
  // later refusal is logged again.
  reported = refused;
  if (!refused) return *remote;
  auto fallback = Remote().GetValueDefault<T>(key);
  return fallback ? *fallback : T{};
}

/// The record of key as the client delivers it (remote, else default), or T's defaults.
template <class T>
T Delivered(const char* key) {
  auto record = Remote().GetValue<T>(key);
  return record ? *record : T{};
}

/// The remote int of key when it passes the test, else the table's. These are levels, counts and
/// seconds: none past the furthest level a profile may reach, so sums on them stay in range.
template <class Test>
int32_t IntElseDefault(const char* key, Test passes) {
  int32_t v = Remote().GetInt(key);
  return passes(v) && v <= UserProfileData::kMaxLevel ? v : Remote().GetIntDefault(key);
}

// Saturates instead of wrapping: a sum of 3000000000 becomes 2147483647 and does not turn
// negative.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

EnviUnlockShiftRule EnviRule() {
  if (auto remote = Remote().GetValue<EnviUnlockShiftRule>(RemoteDefines::ENVI_UNLOCK_SHIFT);
      remote && remote->IsValid())
    return *remote;
  engine::Log::Info("[Config] EnviUnlockShift is not valid: using the default rule");
  auto fallback = Remote().GetValueDefault<EnviUnlockShiftRule>(RemoteDefines::ENVI_UNLOCK_SHIFT);
  return fallback ? *fallback : EnviUnlockShiftRule{};
}

int32_t CurrentClassic() { return UserProfileData::Ins()->CurrentlevelClassic; }

SpeedUpConfigData SpeedUpRecord() {
  return RemoteElseDefault<SpeedUpConfigData>(RemoteDefines::SPEED_BOOST, [](auto& r) { return r.IsInRange(); });
}

/// A design record is sound when its default entry and every listed entry make a board.
template <class Design, class List, class Entry>
bool DesignInRange(const std::optional<List>& list, const Entry& fallback) {
  // ValidateEntry yields a value when it objects to an entry, so a filled result means refusal.
  // The default entry has to pass even when the list is sound, and an absent list passes on the
  // default entry alone.
  if (ValidateEntry(fallback)) return false;
  return !list || std::none_of(list->begin(), list->end(), [](auto& e) { return ValidateEntry(e).has_value(); });
}

HardLevelAppearRule ValidElseDefault(const char* key) {
  return RemoteElseDefault<HardLevelAppearRule>(key, [](auto& r) { return r.IsValid(); });
}

/// The rule is on and names the level: first at FirstLevelAppear, then every RepeatRate levels.
bool IsRuleLevel(const HardLevelAppearRule& rule, int32_t level) {
  if (!rule.IsEnable) return false;
  if (level == rule.FirstLevelAppear) return true;
  if (rule.FirstLevelAppear >= level) return false;
  return IsRepeatLevel(level, rule.FirstLevelAppear, rule.RepeatRate);
}

RaceLevel RaceRule() {
  if (GameConfig::CheckValidRaceRule()) return Delivered<RaceLevel>(RemoteDefines::TOURNAMENT_RULE);
  auto fallback = Remote().GetValueDefault<RaceLevel>(RemoteDefines::TOURNAMENT_RULE);
  return fallback ? *fallback : RaceLevel{};
}
}  // namespace

// Level generation, modes and board rules.

LevelClassicDesign GameConfig::GetLevelClassicDesign() {
  return RemoteElseDefault<LevelClassicDesign>(RemoteDefines::NORMAL_LEVEL, [](auto& d) {
    return DesignInRange<LevelClassicDesign>(d.ClassicLevelRandomizes, d.DefaultClassicRandomize);
  });
}

LevelBossDesign GameConfig::GetLevelBossDesign() {
  return RemoteElseDefault<LevelBossDesign>(RemoteDefines::BOSS_LEVEL, [](auto& d) {
    return DesignInRange<LevelBossDesign>(d.BossLevelRandomizes, d.DefaultBossRandomize);
  });
}

LevelEscapeDesign GameConfig::GetLevelEscapeDesign() {
  return RemoteElseDefault<LevelEscapeDesign>(RemoteDefines::ESCAPE_LEVEL, [](auto& d) {
    return DesignInRange<LevelEscapeDesign>(d.EscapseLevelRandomizes, d.DefaultEscapseRandomize);
  });
}

// Reads the flag as delivered, while IsShowBossMode drops an invalid record for the default. The
// two can disagree: an enabled but invalid remote rule gives true here even when the default rule
// is off.
bool GameConfig::IsBossModeAvailable() { return Delivered<HardLevelAppearRule>(RemoteDefines::HARD_LEVEL_RULE).IsEnable; }

RuleUnlockNormalChallenge GameConfig::GetRuleUnlockNormalChallenge() {
  static bool reported = false;
  return LoggedRemoteElseDefault<RuleUnlockNormalChallenge>(RemoteDefines::CLASSIC_CHALLENGE_SHIFT,
                                                            [](auto& r) { return r.IsValid(); }, reported);
}

int32_t GameConfig::GetTimeLeftChallenge(ChallengeDifficulty difficulty) {
  const char* key = difficulty == ChallengeDifficulty::Hard ? RemoteDefines::HARD_CHALLENGE_TIME
                                                             : RemoteDefines::NORMAL_CHALLENGE_TIME;
  return IntElseDefault(key, [](int32_t v) { return v > 0; });
}

int32_t GameConfig::GetClassicMoveCountCondition() {
  return RemoteElseDefault<ClassicMoveCount>(RemoteDefines::MOVES_COUNT__BEGIN, [](auto& r) {
           return !r.IsInvalid();
         }).Condition;
}

MovesDifference GameConfig::GetHardLevelMoveDiff() {
  return RemoteElseDefault<MovesDifference>(RemoteDefines::HARD_LEVEL_MOVES, [](auto& r) { return r.IsInRange(); });
}

float GameConfig::GetHumanTimeMovePerBlock() {
  // Narrowed before the comparison, so a remote 0.1 becomes exactly 0.1f, is not above it and
  // gives way to the default. A NaN fails the comparison too.
  const float remote = static_cast<float>(Remote().GetDouble(RemoteDefines::HUMAN_TIME_MOVE_PER_BLOCK));
  if (remote > 0.1f) return remote;
  return static_cast<float>(Remote().GetDoubleDefault(RemoteDefines::HUMAN_TIME_MOVE_PER_BLOCK));
}

bool GameConfig::LoseOnCarHit() {
  const bool lose = Remote().GetBool(RemoteDefines::LOSE_ON_CAR_HIT);
  engine::Log::Info(std::string("[Config] LoseOnCarHit: ") + (lose ? "True" : "False"));
  return lose;
}

FreeTheEmergency GameConfig::GetConfigFtec() {
  return RemoteElseDefault<FreeTheEmergency>(RemoteDefines::FREE_THE_EMERGENCY, [](auto& r) { return r.IsValid(); });
}

LevelRemoteConfig GameConfig::GetRemoteLevelBundle() {
  return RemoteElseDefault<LevelRemoteConfig>(RemoteDefines::LEVEL_COLLECTION, [](auto& r) {
    if (r.AndroidData.empty()) return false;
    if (r.HasSafeAddress()) return true;
    engine::Log::Warn("[Config] LevelCollection names an address that is not https: using the default");
    return false;
  });
}

FreeTheBus GameConfig::GetFreeTheBusModeConfig() {
  return RemoteElseDefault<FreeTheBus>(RemoteDefines::FREE_THE_BUS, [](auto& r) { return !r.IsInvalid(); });
}

OddEvenPassenger GameConfig::GetOddEvenPassengerConfig() {
  return RemoteElseDefault<OddEvenPassenger>(RemoteDefines::ODD_EVEN_PASSENGER, [](auto& r) { return r.IsUsable(); });
}

// Ads, rating and logging.

bool GameConfig::IsShowInterFirst() { return Remote().GetBool(RemoteDefines::INTERSTITIAL_SHOW); }
bool GameConfig::IsCityShowInterAd() { return Remote().GetBool(RemoteDefines::CITY_INTER_AD); }
int32_t GameConfig::GetTimeUntilFirstInters() {
  return Remote().GetInt(RemoteDefines::INTERSTITIAL__WAITING_TIME_FOR_FIRST);
}
bool GameConfig::IsSplashAdsEnabled() { return Remote().GetBool(RemoteDefines::SPLASH_ADS__ENABLED); }
int32_t GameConfig::GetLevelToShowRateDialog() {
  return IntElseDefault(RemoteDefines::LEVEL_TO_SHOW_RATE_DIALOG, [](int32_t v) { return v >= 0; });
}
bool GameConfig::IsEnableEmbraceLog() { return Remote().GetBool(RemoteDefines::IS_EMBRACE_SAMPLE); }

// Economy.

int32_t GameConfig::GetGachaRatio(int32_t carsUnlockedToday, int32_t percentCarUnlocked) {
  auto remote = Remote().GetValue<GachaRatioAll>(RemoteDefines::GACHA_RATIO);
  int32_t ratio = remote ? remote->GetRatio(carsUnlockedToday, percentCarUnlocked) : -1;
  // Only -1 leads to the default table. A remote 0 is a real answer, from a row or because no row
  // applied, and is returned as it is. If the default table fails as well, the caller receives -1
  // and must not take it for a chance.
  if (ratio != -1) return ratio;
  auto fallback = Remote().GetValueDefault<GachaRatioAll>(RemoteDefines::GACHA_RATIO);
  return fallback ? fallback->GetRatio(carsUnlockedToday, percentCarUnlocked) : -1;
}

Range GameConfig::GetCoinRewardRange() {
  return RemoteElseDefault<Range>(RemoteDefines::COIN_REWARD, [](auto& r) { return r.From > 0 && r.To > 0; });
}

CoinChallenge GameConfig::GetCoinChallenge() {
  static bool reported = false;
  return LoggedRemoteElseDefault<CoinChallenge>(RemoteDefines::COIN_CHALLENGE, [](auto& r) { return !r.IsInvalid(); },
                                                reported);
}

AssetIncome GameConfig::GetConfig_AssetIncome() {
  if (auto remote = Remote().GetValue<AssetIncome>(RemoteDefines::ASSET_INCOME); remote && !remote->HasInvalidRule())
    return *remote;
  auto fallback = Remote().GetValueDefault<AssetIncome>(RemoteDefines::ASSET_INCOME);
  return fallback ? *fallback : AssetIncome{};
}

int32_t GameConfig::GetLevelUnlockGacha() { return Remote().GetIntDefault(RemoteDefines::LEVEL_UNLOCK_GACHA); }

// Tasks, city, league and race.

int32_t GameConfig::GetLevelCityUnlock() {
  return IntElseDefault(RemoteDefines::CITY_UNLOCK, [](int32_t v) { return v >= 12; });
}

int32_t GameConfig::GetLevelDailyTaskUnlock() {
  return IntElseDefault(RemoteDefines::DAILY_TASK, [](int32_t v) { return v >= 0; });
}

// The profile counts levels from 0 and the setting from 1, so an unlock level of 5 opens at
// CurrentlevelClassic 4. The 64-bit types keep the subtraction from overflowing.
bool GameConfig::IsDailyTaskUnlock() { return int64_t{CurrentClassic()} >= int64_t{GetLevelDailyTaskUnlock()} - 1; }

int32_t GameConfig::GetLevelWeeklyTaskUnlock() {
  return std::max(IntElseDefault(RemoteDefines::WEEKLY_TASK, [](int32_t v) { return v >= 0; }),
                  GetLevelDailyTaskUnlock());
}

bool GameConfig::CheckValidRaceRule() {
  auto remote = Remote().GetValue<RaceLevel>(RemoteDefines::TOURNAMENT_RULE);
  return remote && remote->IsValid();
}

int32_t GameConfig::GetNumberLevelToWinNotSaved() { return RaceRule().numberLevelToWin; }
int32_t GameConfig::GetTimeEndNotSaved() { return RaceRule().timeEnd; }
int32_t GameConfig::GetLevelStartRacing() { return RaceRule().levelStartTournament; }

bool GameConfig::GetRaceRewardAds() { return Remote().GetBool(RemoteDefines::TOURNAMENT_R_V); }

LeaderboardRemoteConfigData GameConfig::GetLeaderboardConfig() {
  return RemoteElseDefault<LeaderboardRemoteConfigData>(RemoteDefines::LEADERBOARD_CONFIG, [](auto& r) {
    if (r.IsInRange()) return true;
    // Read at every league use: one line a run is enough.
    static bool logged = false;
    // std::exchange returns the old flag and sets it in one step, so the first refusal logs and
    // later ones stay silent. Nothing resets it, unlike the flags passed to
    // LoggedRemoteElseDefault.
    if (!std::exchange(logged, true)) engine::Log::Warn("[GameConfig] LeaderboardConfig refused: the default applies");
    return false;
  });
}

int32_t GameConfig::GetLevelForceToHome() { return Remote().GetIntDefault(RemoteDefines::LEVEL_FORCE_TO_HOME); }

// Boosters and sky.

HoleBooster GameConfig::GetBoosterConfig() {
  return RemoteElseDefault<HoleBooster>(RemoteDefines::HOLE_BOOSTER, [](auto& r) { return r.IsInRange(); });
}

SpeedUpConfigData GameConfig::GetSpeedUpConfigData() {
  SpeedUpConfigData data = SpeedUpRecord();
  engine::Log::Info(std::string("[Speedup config]IsEnable") + (data.IsEnabled ? "True" : "False") +
                    " |Level unlock: " + std::to_string(data.LevelUnlock) + " |Using coin: " +
                    std::to_string(data.UsingCoins) + " |Duration " + std::to_string(data.Duration));
  return data;
}

int32_t GameConfig::GetSpeedUpTime() { return SpeedUpRecord().Duration; }

bool GameConfig::CheckCanBeShowSpeedUpDialog() {
  SpeedUpConfigData data = GetSpeedUpConfigData();
  // With LevelUnlock 10 the dialog may show from CurrentlevelClassic 9. The sum is made in 64 bits
  // so that adding 1 cannot overflow.
  return data.IsEnabled && int64_t{CurrentClassic()} + 1 >= data.LevelUnlock;
}

bool GameConfig::TimeCycleEnabled() { return Delivered<TimeCycleConfig>(RemoteDefines::TIME_CYCLE_DATA).IsEnabled; }

TimeCycleConfig GameConfig::GetTimeCycleConfig() {
  return RemoteElseDefault<TimeCycleConfig>(RemoteDefines::TIME_CYCLE_DATA, [](auto& r) { return r.IsValid(); });
}

// Level schedules.

bool GameConfig::IsShowBossMode(int32_t curLv) {
  // Starts from the default rule and replaces it only when the remote one passes, so a missing,
  // invalid or conflicting remote rule leaves the default schedule in force.
  auto fallback = Remote().GetValueDefault<HardLevelAppearRule>(RemoteDefines::HARD_LEVEL_RULE);
  HardLevelAppearRule rule = fallback ? *fallback : HardLevelAppearRule{};
  if (auto remote = Remote().GetValue<HardLevelAppearRule>(RemoteDefines::HARD_LEVEL_RULE);
      remote && remote->IsValid() && !IsFindCarConflictBossLevel())
    rule = *remote;
  if (!rule.IsEnable) return false;
  // The level whose boss was finished last is held out of both matches below; without that,
  // GetNextGameMode would offer the same boss again while CurrentlevelClassic stays the same.
  const int32_t completed = UserProfileData::Ins()->LastLevelClassicCompletedBossMode;
  if (curLv == rule.FirstLevelAppear && curLv != completed) return true;
  // Also catches a first level whose boss is completed: the test above lets it through, and
  // equality here ends it before the repeat test.
  if (rule.FirstLevelAppear >= curLv) return false;
  return IsRepeatLevel(curLv, rule.FirstLevelAppear, rule.RepeatRate) && curLv != completed;
}

bool GameConfig::IsFindCarConflictBossLevel() {
  const HardLevelAppearRule find = ValidElseDefault(RemoteDefines::FIND_LEVEL_RULE);
  const HardLevelAppearRule boss = ValidElseDefault(RemoteDefines::HARD_LEVEL_RULE);
  if (!find.IsEnable || !boss.IsEnable) return false;
  // A conflict needs two things: the boss start must land on a find level, and the boss stride
  // must be a multiple of the find stride. Boss 10 every 6 against find 4 every 3 meets both,
  // since 10 + 3 - 4 = 9 and 6 are multiples of 3. The wide type keeps the sum from overflowing.
  const int64_t r = find.RepeatRate;
  // "x is covered by r" is the repeat test of (x, 0, r).
  if (!IsRepeatLevel(int64_t{boss.FirstLevelAppear} + r - find.FirstLevelAppear, 0, r)) return false;
  return IsRepeatLevel(boss.RepeatRate, 0, r);
}

EGameMode GameConfig::GetNextGameMode() {
  const int32_t classic = CurrentClassic();
  if (IsShowBossMode(classic)) return EGameMode::Boss;
  // One find level per classic level: once offered, the mode button plays the classic level.
  const UserProfileData* profile = UserProfileData::Ins();
  if (IsShowFindCarMode(classic) && profile != nullptr && !profile->IsPlayedCurrentBonusLevel) return EGameMode::FindCar;
  return EGameMode::Classic;
}

bool GameConfig::IsShowFindCarMode(int32_t level) {
  if (!VariantSwitches::Current().findCar) return false;
  return IsRuleLevel(ValidElseDefault(RemoteDefines::FIND_LEVEL_RULE), level);
}

bool GameConfig::IsShowEscapeMode(int32_t curLv) { return IsRuleLevel(ValidElseDefault(RemoteDefines::ESCAPE_SHOW), curLv); }

void GameConfig::CheckOverlapBossAndFindLevel(int32_t totalLevel) {
  const auto boss = Delivered<HardLevelAppearRule>(RemoteDefines::HARD_LEVEL_RULE);
  const auto find = Delivered<HardLevelAppearRule>(RemoteDefines::FIND_LEVEL_RULE);
  // Both lists leave out the start level itself, because GetLevelModeAppear begins one past it,
  // and neither rule's IsEnable is consulted.
  const std::vector<int32_t> bossLevels = GetLevelModeAppear(boss.FirstLevelAppear, boss.RepeatRate, totalLevel);
  const std::vector<int32_t> findLevels = GetLevelModeAppear(find.FirstLevelAppear, find.RepeatRate, totalLevel);
  std::vector<int32_t> common;
  std::set_intersection(bossLevels.begin(), bossLevels.end(), findLevels.begin(), findLevels.end(),
                        std::back_inserter(common));
  const double ratio = bossLevels.empty() ? 0.0 : 100.0 * static_cast<double>(common.size()) / bossLevels.size();
  std::ostringstream percent;
  percent << ratio;
  engine::Log::Info("overlap ratio: " + percent.str() + "% (num of Boss level will be skipped by Find level)");
  std::string list;
  for (int32_t level : common) list += " | " + std::to_string(level) + "\n";
  engine::Log::Info("overlap: \n " + list);
}

bool GameConfig::IsCanShowInterstitial(int32_t level) {
  LevelShiftShowAds rule = Delivered<LevelShiftShowAds>(RemoteDefines::LEVEL_SHIFT_SHOW_ADS);
  if (rule.HasInvalidEntry()) {
    auto fallback = Remote().GetValueDefault<LevelShiftShowAds>(RemoteDefines::LEVEL_SHIFT_SHOW_ADS);
    rule = fallback ? *fallback : LevelShiftShowAds{};
  }
  // Scans from the back and stops at the first entry that has begun, so the list must be in
  // ascending From order for the nearest entry to decide. With entries From 5 and 20, level 12
  // passes over 20 and is judged by 5.
  for (auto it = rule.LevelShifts.rbegin(); it != rule.LevelShifts.rend(); ++it)
    if (it->From <= level) return IsRepeatLevel(level, it->From, it->Shift);
  return false;
}

std::vector<int32_t> GameConfig::GetLevelModeAppear(int32_t start, int32_t step, int32_t totalLevel) {
  std::vector<int32_t> levels;
  // Counting in 64 bits lets start + 1 pass the int range without wrapping, and the lower clamp
  // drops negative levels. The rising order matters to CheckOverlapBossAndFindLevel, whose
  // set_intersection needs sorted input.
  for (int64_t i = std::max<int64_t>(0, int64_t{start} + 1); i < totalLevel; ++i)
    if (IsRepeatLevel(i, start, step)) levels.push_back(static_cast<int32_t>(i));
  return levels;
}

void GameConfig::CheckConvertLevelClassic(int32_t levelClassic) {
  auto fallback = Remote().GetValueDefault<FreeTheEmergency>(RemoteDefines::FREE_THE_EMERGENCY);
  std::vector<LevelShift> rule = fallback ? fallback->rule : std::vector<LevelShift>{};
  // Both counts need ascending From: the reverse search takes the last entry that has begun, and
  // the per-entry count ends each entry just before the next.
  std::stable_sort(rule.begin(), rule.end(), [](auto& a, auto& b) { return a.From < b.From; });
  int32_t byLevel = 0;
  for (int32_t n = 1; n <= levelClassic; ++n) {
    // The last entry with From <= n governs n.
    auto it = std::find_if(rule.rbegin(), rule.rend(), [n](auto& s) { return s.From <= n; });
    if (it != rule.rend() && IsRepeatLevel(n, it->From, it->Shift)) ++byLevel;
  }
  int64_t byEntry = 0;
  std::string perEntry;
  for (size_t i = 0; i < rule.size(); ++i) {
    // An entry's run stops one level before the next entry's From, or at levelClassic if that
    // comes sooner. For entries From 5 and 20 with levelClassic 12, both get the end 12, which
    // GetFtecPassed turns into 0 for the second.
    const int32_t end = i + 1 < rule.size() ? std::min(levelClassic, rule[i + 1].From - 1) : levelClassic;
    const int32_t passed = GetFtecPassed(end, rule[i]);
    byEntry += passed;
    perEntry += " | " + std::to_string(rule[i].From) + ": " + std::to_string(passed);
  }
  engine::Log::Info("[Config] FTEC levels up to " + std::to_string(levelClassic) + ": " + std::to_string(byLevel) +
                    " by level, " + std::to_string(byEntry) + " by entry" + perEntry);
}

int32_t GameConfig::GetFtecPassed(int32_t levelClassic, const LevelShift& rule) {
  if (levelClassic < rule.From) return 0;
  // Has to come before the division, which a Shift of 0 would break.
  if (rule.Shift == 0) return 1;
  // Counts the starting level and each full step after it: levelClassic 12, From 5 and Shift 3
  // give 1 + 7 / 3 = 3, for levels 5, 8 and 11.
  return Clamp32(1 + (int64_t{levelClassic} - rule.From) / rule.Shift);
}

std::vector<int32_t> GameConfig::GetUnlockEnvLevelTarget() {
  std::vector<int32_t> targets;
  // sum is the running classic level, shift the step in force and last the highest From handled.
  // Entries (0, 1), (1, 2) and (4, 3), written as From and Shift, give the targets 10, 30, 70 and
  // 100.
  int64_t sum = 0, shift = 0, last = 0;
  for (const LevelShifts& entry : EnviRule().rule) {
    // From 0 is handled apart because it would fail the test against last, which starts at 0. last
    // is left alone, so the next entry is still measured from 0.
    if (entry.From == 0) {
      shift = entry.Shift;
      sum += 10 * shift;
      targets.push_back(Clamp32(sum));
    } else if (entry.From > last) {
      // An entry that does not rise above last is skipped, so a repeated From adds no target. The
      // gap is charged at the previous Shift, which is why shift changes only afterwards: between
      // 1 and 4 two steps are missing, and at Shift 2 they add 10 * 2 * 2 = 40.
      if (entry.From > last + 1) {
        sum += 10 * shift * (entry.From - last - 1);  // one target for the whole gap
        targets.push_back(Clamp32(sum));
      }
      shift = entry.Shift;
      sum += 10 * shift;
      targets.push_back(Clamp32(sum));
      last = entry.From;
    }
  }
  return targets;
}

int32_t GameConfig::FindIndexEnvUnlockTarget(int32_t& levelRange) const {
  const std::vector<int32_t> targets = GetUnlockEnvLevelTarget();
  const int32_t level = CurrentClassic();
  for (size_t i = 0; i < targets.size(); ++i) {
    // Accepts distances 0 to 9: a target of 30 matches from level 21, with distance 9, but not at
    // level 20. The subtraction is widened to avoid overflow.
    if (targets[i] >= level && int64_t{targets[i]} - level < 10) {
      levelRange = targets[i] - level;
      return static_cast<int32_t>(i);
    }
  }
  // levelRange is 0 both here and when the level sits exactly on a target, so the caller has to
  // use the returned index to tell the two apart.
  levelRange = 0;
  return -1;
}

bool GameConfig::IsEnviUnlock(int32_t enviUnlockScreenID) {
  return EnviRule().IsGiftEnvi(enviUnlockScreenID, UserProfileData::Ins()->NumGiftReceived, false);
}

// Keeps the bare pointer without taking ownership, so the object must stay alive until another one
// or null is handed over.
void GameConfig::SetRemoteValues(RemoteValues* values) { Handed() = values; }

}  // namespace Vexlo
