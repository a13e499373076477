/*
 * Runs the trophy league season by season: it opens a season with simulated members, works out
 * their points, sorts them with the player and closes the season with a reward. Setup must accept
 * the tier table and the names first; until then CanBeUnlock is false and Build does nothing.
 * Build is the centre: it starts a season when the league record holds no members and otherwise
 * brings the running one up to date, then sorts and checks for the season end. The league record
 * is the lasting state, while the sorted table, the countdown and the reward rows are rebuilt from
 * it. CollectRankReward reads that table, pays through the profile's claim ledger and clears the
 * record, so the Build that follows opens the next season.
 */
#include "live/LeaderboardManager.h"

#include <algorithm>
#include <numeric>

#include "app/FirebaseManager.h"
#include "core/GameConfig.h"
#include "core/GameUtils.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "live/LeagueDialogs.h"
#include "live/LiveRandom.h"
#include "live/NotifyController.h"
#include "ui/UIDialogController.h"

namespace Vexlo {

namespace {

constexpr const char* kClaimFeature = "league";
// Text stored with the claim, followed by the tier number. CollectRankReward writes it and Setup
// parses the number back after the prefix, so changing the text would keep Setup from reading the
// tier of claims already saved.
constexpr const char* kTierPart = "LeaderboardProfileData CurrentPlayerRank ";

// Ordered by Rank from largest to 1, distinct.
bool BracketsOrdered(const std::vector<RankValue>& list) {
  // Ending on Rank 1 guarantees that BracketOf finds an entry for each position from 1 up.
  if (list.empty() || list.back().Rank != 1) return false;
  for (size_t i = 1; i < list.size(); ++i)
    if (list[i].Rank >= list[i - 1].Rank) return false;
  return true;
}

std::optional<DateTime> SeasonStart(const LeaderboardProfileData& league) {
  return GameUtils::ConvertStringToDateTime(league.TimeStartRank);
}

std::optional<DateTime> SeasonEnd(const LeaderboardProfileData& league) {
  return GameUtils::ConvertStringToDateTime(league.TimeEndRank);
}

}  // namespace

// ---- the tables ----

std::string RankData::Problem() const {
  if (NumberMember < 2) return "NumberMember below 2";
  // At least one place is promoted and at least one is not.
  if (TopUpRank < 1 || TopUpRank >= NumberMember) return "TopUpRank outside 1 to NumberMember - 1";
  if (!BracketsOrdered(RankPointsDefault)) return "RankPointsDefault not ordered down to Rank 1";
  if (!BracketsOrdered(TargetRankRewardExtra)) return "TargetRankRewardExtra not ordered down to Rank 1";
  // RewardOf counts up from the last place, so its first step has to sit exactly there.
  if (TargetRankRewardExtra.front().Rank != NumberMember) return "TargetRankRewardExtra does not start at NumberMember";
  if (PointIncreaseByTime < 0) return "PointIncreaseByTime below 0";
  return {};
}

const RankData& LeaderBoardSO::GetRankData(int32_t tier) const {
  const auto& tiers = Data.RanksData;
  // A negative tier reads entry 0 and a tier past the end reads the last entry. On an empty table
  // size() - 1 would wrap around, which is why Setup runs Problem before calling this.
  return tiers[std::clamp<size_t>(static_cast<size_t>(std::max(tier, 0)), 0, tiers.size() - 1)];
}

std::string LeaderBoardSO::Problem() const {
  if (Data.RanksData.empty()) return "no tiers";
  for (size_t i = 0; i < Data.RanksData.size(); ++i)
    if (std::string why = Data.RanksData[i].Problem(); !why.empty()) return "tier " + std::to_string(i) + ": " + why;
  return {};
}

// The list runs from the largest Rank down, so the first entry not above p is the closest one.
// With ranks 50, 10, 1, position 12 falls in bracket 10 and position 9 in bracket 1.
const RankValue* BracketOf(const std::vector<RankValue>& brackets, int32_t p) {
  for (const RankValue& bracket : brackets)
    if (bracket.Rank <= p) return &bracket;
  return nullptr;
}

// Walks from the last place towards the first, adding each step's value once per place gained.
// With base 10 and steps {5, 2}, {3, 4}, {1, 10}: place 5 gets 10 + 5 x 2 = 20, place 4 gets 20 +
// 4 = 24, place 3 gets 28, place 2 gets 38 and place 1 gets 48. An empty list, or a p below each
// Rank, gives 0.
int32_t RewardOf(int32_t base, const std::vector<RankValue>& steps, int32_t p) {
  int32_t prevRank = 0;
  int64_t prevValue = 0;
  for (size_t k = 0; k < steps.size(); ++k) {
    const RankValue& step = steps[k];
    const int64_t value =
        k == 0 ? int64_t{base} + int64_t{step.Rank} * step.value : prevValue + int64_t{prevRank - step.Rank} * step.value;
    if (step.Rank == p) return static_cast<int32_t>(value);
    // The place lies between this step and the previous one, so it takes only the part of the
    // climb from prevRank up to p, at this step's value.
    if (step.Rank < p)
      return static_cast<int32_t>(k == 0 ? int64_t{base} + int64_t{p} * step.value
                                         : prevValue + int64_t{step.value} * (prevRank - p));
    prevRank = step.Rank;
    prevValue = value;
  }
  return 0;
}

// Each pass sinks the lowest remaining entry to the end, so the next pass can stop one earlier.
// Writing the bound as pass + 1 < size keeps an empty table from wrapping the unsigned count.
void SortTable(std::vector<LeaderboardMemberData>& table) {
  // A stable exchange sort, so equal members keep their list order.
  for (size_t pass = 0; pass + 1 < table.size(); ++pass) {
    bool swapped = false;
    for (size_t i = 0; i + 1 < table.size() - pass; ++i) {
      const auto& a = table[i];
      const auto& b = table[i + 1];
      // Both comparisons are strict, so fully equal neighbours stay put; a non-strict one would
      // swap them and lose the list order.
      if (a.rankPoint < b.rankPoint || (a.rankPoint == b.rankPoint && a.orderIndex < b.orderIndex)) {
        std::swap(table[i], table[i + 1]);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}

// ---- the component ----

void LeaderboardManager::Awake() {
  // A duplicate leaves before it registers a listener, so its fetchToken_ stays 0 and its
  // OnDestroy touches neither the listener nor instance_.
  if (instance_.Get() != nullptr) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  // The main scene is made while the boot still waits for the remote values: the rule read below
  // is the defaults', so it is read again once fetched values are active.
  engine::Ref<LeaderboardManager> self(this);
  // Dropping the cached rule is enough: the next RemoteTier call reads it again. The captured
  // reference is tested because the callback may outlive the component.
  fetchToken_ = FirebaseRemoteConfigManager::OnRemoteFetchSuccess.Add([self] {
    if (self) self->_remote.reset();
  });
  // Missing settings become an empty name list, which Setup rejects like any other empty list.
  auto settings = engine::Resources::Load<LeaderboardManagerSettings>("GameAssets/LeaderboardManagerSettings");
  Setup(engine::Resources::Load<LeaderBoardSO>("GameAssets/LeaderBoardSO"),
        settings ? settings->_lsMemeberName : std::vector<std::string>{});
}

void LeaderboardManager::OnDestroy() {
  if (fetchToken_ != 0) FirebaseRemoteConfigManager::OnRemoteFetchSuccess.Remove(fetchToken_);
  if (instance_.Get() == this) instance_ = nullptr;
}

// _data is emptied first and filled only after the checks pass, so each early return leaves
// CanBeUnlock false.
void LeaderboardManager::Setup(std::optional<LeaderBoardSO> table, std::vector<std::string> names) {
  _data.reset();
  _lsMemeberName = std::move(names);
  if (!table) {
    engine::Log::Error("[LEADERBOARD] the tier table is missing: the league stays locked");
    return;
  }
  if (std::string why = table->Problem(); !why.empty()) {
    engine::Log::Error("[LEADERBOARD] the tier table is unusable (" + why + "): the league stays locked");
    return;
  }
  if (_lsMemeberName.empty()) {
    engine::Log::Error("[LEADERBOARD] no member names: the league stays locked");
    return;
  }
  _data = std::move(table);
  LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  _rankData = _data->GetRankData(league ? league->CurrentPlayerRank : 0);
  // One name fewer than NumberMember is enough, as the player is shown without one from the list.
  if (static_cast<int32_t>(_lsMemeberName.size()) < _rankData.NumberMember - 1)
    engine::Log::Warn("[LEADERBOARD] " + std::to_string(_lsMemeberName.size()) + " member names for " +
                      std::to_string(_rankData.NumberMember - 1) + " members: names are reused");
  _remote = GameConfig::GetLeaderboardConfig();
  if (league == nullptr) return;
  // A close whose claim the profile holds was paid before a stop: finish it without paying.
  const UserProfileData* profile = UserProfileData::Ins();
  if (league->TimeStartRank.empty() || profile == nullptr) return;
  // ClaimId is built from the saved start text, so this finds a claim for the season still in the
  // record: the payment was written but the record was not yet cleared.
  const ClaimEntry* paid = profile->claimLedger.Find(ClaimId());
  if (paid == nullptr || !RecoverClaim(profile->claimLedger, paid->id)) return;
  // Takes over the tier stored with the claim. The lower bound keeps the saved tier from falling:
  // a stored 2 over a saved 1 gives 2, a stored 1 over a saved 2 stays 2.
  if (paid->part.rfind(kTierPart, 0) == 0)
    league->CurrentPlayerRank = std::clamp(std::atoi(paid->part.c_str() + std::char_traits<char>::length(kTierPart)),
                                           league->CurrentPlayerRank, _numTrophy - 1);
  // The tier is set before this because Clear keeps it. The next Build then finds no members and
  // starts a new season.
  league->Clear();
  league->Save();
}

// Returns a reference into _remote, or to the static empty tier when the config has none. Do not
// hold it beyond the current call chain, because the fetch listener destroys _remote. Tiers
// outside the list are held to its first or last entry.
const TrophyRankData& LeaderboardManager::RemoteTier() {
  if (!_remote) _remote = GameConfig::GetLeaderboardConfig();
  static const TrophyRankData kNone{};
  if (_remote->RanksData.empty()) return kNone;
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  const size_t tier = static_cast<size_t>(std::max(league ? league->CurrentPlayerRank : 0, 0));
  return _remote->RanksData[std::min(tier, _remote->RanksData.size() - 1)];
}

void LeaderboardManager::Update() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  // Counts down the value that SetupTimeAndReward last set. The flag is cleared on crossing zero,
  // so the completion is reported once per countdown.
  if (league != nullptr && !league->TimeStartRank.empty() && _leaderboardTimeLeft > 0.0f) {
    _leaderboardTimeLeft -= engine::Time::deltaTime;
    if (_leaderboardTimeLeft <= 0.0f && _isLeaderboardCounting) {
      _isLeaderboardCounting = false;
      ListenLeaderboardTimeLeftCompleted();
    }
  }
#ifdef VEXLO_DEV_TOOLS
  const bool addPlayer = engine::Input::GetKeyUp(engine::KeyCode::S);
  const bool addMembers = engine::Input::GetKeyUp(engine::KeyCode::D);
  if (!addPlayer && !addMembers) return;
  if (LeaderboardProfileData* record = LeaderboardProfileData::Ins(); record != nullptr && addPlayer) {
    record->PlayerRankPoint += 10;
    record->Save();
  }
  // The end slot is excluded: slots 70 to 88 get 5 points each.
  if (addMembers) AddRankPointFakeMemberIndexToIndex(70, 89, 5);
  // The table is rebuilt before the listeners run, so they read the new order.
  Build();
  for (const auto& action : ActionUpdateRankPoint) action();
#endif
}

// ---- rules and record ----

bool LeaderboardManager::CanBeUnlock() {
  const LeaderboardManager* self = Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  return self != nullptr && self->_data && profile != nullptr && profile->CurrentlevelClassic >= LevelUnlockRank();
}

int32_t LeaderboardManager::LevelUnlockRank() { return GameConfig::GetLeaderboardConfig().LevelUnlockRank; }

bool LeaderboardManager::IsLeaderboardStarted() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  return league != nullptr && !league->TimeStartRank.empty();
}

bool LeaderboardManager::HaveLeaderboardData() const {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  return league != nullptr && !league->MemberRankFakeData.empty();
}

bool LeaderboardManager::IsInRankProgress() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  if (league == nullptr || !CanBeUnlock()) return false;
  const auto start = SeasonStart(*league);
  const auto end = SeasonEnd(*league);
  // A missing or unreadable text counts as no running season.
  if (!start || !end) return false;
  const DateTime now = GameUtils::CurrentTime();
  // The difference is second argument minus first: the exact start second is inside the season,
  // the exact end second is outside.
  return GameUtils::GetSecondDifference(*start, now) >= 0 && GameUtils::GetSecondDifference(now, *end) > 0;
}

// Changes the record only. The next Build notices that the points exceed LastCheckPlayerRankPoint
// and lets the members answer.
void LeaderboardManager::TryUpPlayerRankPoint(int32_t points) {
  if (!IsInRankProgress()) return;
  LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  league->PlayerRankPoint += points;
  league->Save();
  engine::Transcript::Write("league", "points " + std::to_string(league->PlayerRankPoint));
}

// ---- the table ----

void LeaderboardManager::UpdateLeaderboardInfo() {
  if (LeaderboardManager* self = Ins()) self->Build();
}

void LeaderboardManager::Build() {
  LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  // The flag stops a nested call, which would clear _lsAllMember while the outer build is filling
  // it. An exit added below must reset it, or no later build would run.
  if (league == nullptr || !CanBeUnlock() || IsUpdateLeaderboardInfo) return;
  IsUpdateLeaderboardInfo = true;
  _lsAllMember.clear();
  // Name id -1 marks the player for GetCurrentPlayerRank and MemberName. Order index 999 puts the
  // player ahead of members with equal points, whose index is 0 in a running season.
  _playerRank = {-1, league->PlayerRankPoint, 999};
  _isPlayerUpRankPoint = league->LastCheckPlayerRankPoint < league->PlayerRankPoint;
  // Written by the season step below, in the same save as the members' gains of this score.
  if (_isPlayerUpRankPoint) league->LastCheckPlayerRankPoint = league->PlayerRankPoint;
  _lsAllMember.push_back(_playerRank);
  if (league->MemberRankFakeData.empty()) {
    StartSeason(*league);
  } else {
    RunSeason(*league);
  }
  _lsAllMember.insert(_lsAllMember.end(), _lsFakeMember.begin(), _lsFakeMember.end());
  SortTable(_lsAllMember);
  _isPlayerUpRankPoint = false;
  // Runs after the sort, so the table is complete when the end dialog is queued.
  CheckRankEnd(false);
  IsUpdateLeaderboardInfo = false;
}

// Writes the season times, then draws the members. The times come first because SetupTimeAndReward
// reads the end back from the record.
void LeaderboardManager::StartSeason(LeaderboardProfileData& league) {
  const DateTime now = GameUtils::CurrentTime();
  const TrophyRankData& tier = RemoteTier();
  league.TimeStartRank = now.ToMonthDayYear();
  // Duration is in minutes: 1440 gives 86400 seconds, one day.
  league.TimeEndRank = (now + TimeSpan::FromSeconds(60.0 * tier.Duration)).ToMonthDayYear();
  league.Save();
  engine::Log::Info("[LEADERBOARD] Start!!");
  SetupTimeAndReward();
  // Shuffling the indices gives members distinct names until the list is used up; the modulo below
  // then starts it over. Setup's check for empty names keeps that modulo from dividing by zero.
  std::vector<int32_t> ids(_lsMemeberName.size());
  std::iota(ids.begin(), ids.end(), 0);
  LiveRandom::Get().Shuffle(ids);
  _lsFakeMember.clear();
  // Runs NumberMember - 1 times, since the player fills the remaining place. The index i is stored
  // as orderIndex, and RunSeason later uses it to choose the member's time bracket.
  for (int32_t i = 0; i + 1 < _rankData.NumberMember; ++i) {
    const RankValue* bracket = BracketOf(_rankData.RankPointsDefault, i + 1);
    _lsFakeMember.push_back({ids[static_cast<size_t>(i) % ids.size()], bracket ? bracket->value : -1, i});
  }
  league.MemberRankFakeData = _lsFakeMember;
  league.Save();
  engine::Transcript::Write("league", "season start tier " + std::to_string(league.CurrentPlayerRank) + " members " +
                                          std::to_string(_rankData.NumberMember) + " end \"" + league.TimeEndRank + "\"");
}

// Members gain in two ways. Gains that answer a player's score are added to the record and saved;
// gains over time are computed afresh from the season start and go only into _lsFakeMember.
// Writing the time gains back to the record would count them again at each build.
void LeaderboardManager::RunSeason(LeaderboardProfileData& league) {
  // A record holding more members than the tier keeps the first ones.
  if (league.MemberRankFakeData.size() + 1 > static_cast<size_t>(_rankData.NumberMember))
    league.MemberRankFakeData.resize(static_cast<size_t>(_rankData.NumberMember - 1));
  const DateTime now = GameUtils::CurrentTime();
  const auto start = SeasonStart(league);
  const auto end = SeasonEnd(league);
  int64_t minutes = 0;
  if (start) {
    // An unreadable end freezes the gains at the start: that season is over.
    const DateTime until = IsInRankProgress() ? now : end.value_or(*start);
    minutes = std::max<int64_t>(GameUtils::GetSecondDifference(*start, until) / 60, 0);
  }
  SetupTimeAndReward();
  const TrophyRankData& tier = RemoteTier();
  // One draw per bracket, so all eligible members of a bracket gain together or not at all. The
  // test for a value above 0 matters because a draw of 0 would otherwise pass for a chance of 0.
  if (_isPlayerUpRankPoint) {
    _drawnRanks.clear();
    for (const RankValue& chance : tier.PointsIncreasedOverLevels)
      if (chance.value > 0 && LiveRandom::Get().Range(0, 100) <= chance.value) _drawnRanks.push_back(chance.Rank);
  }
  _lsFakeMember.clear();
  for (size_t i = 0; i < league.MemberRankFakeData.size(); ++i) {
    LeaderboardMemberData& member = league.MemberRankFakeData[i];
    const int32_t p = static_cast<int32_t>(i) + 1;
    // Only members whose stored points are above the player's answer a score; the time gain is not
    // part of this comparison.
    if (_isPlayerUpRankPoint && member.rankPoint > league.PlayerRankPoint) {
      const RankValue* bracket = BracketOf(tier.PointsIncreasedOverLevels, p);
      if (bracket && std::find(_drawnRanks.begin(), _drawnRanks.end(), bracket->Rank) != _drawnRanks.end())
        member.rankPoint += _rankData.PointIncreaseByTime;
    }
    // The time bracket follows the order index given at the season start, while the score bracket
    // above follows the position in the saved list.
    const RankValue* step = BracketOf(tier.PointsIncreasedOverTime, member.orderIndex + 1);
    const int64_t stepMinutes = step ? step->value : 0;
    // Only whole steps count: after 125 minutes with a step of 30 and 5 points per step, the gain
    // is 4 x 5 = 20. A missing or non-positive step gives 0 and avoids the division.
    const int64_t gain = stepMinutes <= 0 || minutes < stepMinutes ? 0 : minutes / stepMinutes * _rankData.PointIncreaseByTime;
    // The sum is held at the int32 limit. Order index 0 in this copy makes members with equal
    // points keep their list order; the record keeps the real index.
    _lsFakeMember.push_back({member.nameId, static_cast<int32_t>(std::min<int64_t>(member.rankPoint + gain, INT32_MAX)), 0});
  }
  // Stores the members' gains together with LastCheckPlayerRankPoint set in Build, so one score is
  // not answered twice after a restart.
  if (_isPlayerUpRankPoint) league.Save();
}

void LeaderboardManager::SetupTimeAndReward() {
  _leaderboardTimeLeft = leaderboardTimeLeft();
  _isLeaderboardCounting = _leaderboardTimeLeft > 0.0f;
  // With the time already up, Update has no crossing of zero left to report, so it is reported
  // here.
  if (!_isLeaderboardCounting) ListenLeaderboardTimeLeftCompleted();
  const int32_t base = RemoteTier().BaseCoinReward;
  // Row p - 1 holds place p, so GetCurrentPlayerReward can use the table index directly.
  _leaderboardReward.clear();
  for (int32_t p = 1; p <= _rankData.NumberMember; ++p)
    _leaderboardReward.push_back({p, {}, RewardOf(base, _rankData.TargetRankRewardExtra, p), 0});
}

int32_t LeaderboardManager::GetCurrentPlayerRank() const {
  const size_t count = std::min(_lsAllMember.size(), static_cast<size_t>(std::max(_rankData.NumberMember, 0)));
  for (size_t i = 0; i < count; ++i)
    if (_lsAllMember[i].nameId == -1) return static_cast<int32_t>(i);
  return -1;
}

int32_t LeaderboardManager::GetCurrentPlayerReward() const {
  const int32_t index = GetCurrentPlayerRank();
  return index >= 0 && index < static_cast<int32_t>(_leaderboardReward.size()) ? _leaderboardReward[static_cast<size_t>(index)].RewardAmount : 0;
}

bool LeaderboardManager::IsPlayerRankUp() const {
  const int32_t index = GetCurrentPlayerRank();
  // The index starts at 0, so a TopUpRank of 3 promotes indices 0 to 2. The lower check keeps an
  // absent player, -1, from being promoted.
  return index >= 0 && index < _rankData.TopUpRank;
}

std::string LeaderboardManager::MemberName(int32_t nameId) const {
  if (nameId == -1) return "YOU";
  if (_lsMemeberName.empty()) return {};
  const int32_t count = static_cast<int32_t>(_lsMemeberName.size());
  // The second modulo brings negative ids into range: with 10 names, 23 gives 3 and -3 gives 7.
  return _lsMemeberName[static_cast<size_t>(((nameId % count) + count) % count)];
}

// ---- the season close ----

std::string LeaderboardManager::ClaimId() {
  // The start text tells one season's claim from another's, so the id has to be taken before the
  // record is cleared.
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  return std::string(kClaimFeature) + ":" + (league ? league->TimeStartRank : std::string{});
}

bool LeaderboardManager::CollectRankReward() {
  LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  UserProfileData* profile = UserProfileData::Ins();
  // Needs a table built beforehand, since place and reward are read from it.
  if (league == nullptr || profile == nullptr || league->TimeStartRank.empty() || _lsAllMember.empty()) return false;
  const int32_t from = league->CurrentPlayerRank;
  // Promotion moves up one tier at most and stops at the last one, _numTrophy - 1 = 4.
  const int32_t to = IsPlayerRankUp() ? std::min(from + 1, _numTrophy - 1) : from;
  // Reward and place are read now because RefreshLeaderboard below replaces the table with the
  // next season's.
  const int32_t reward = GetCurrentPlayerReward();
  const int32_t place = GetCurrentPlayerRank() + 1;
  // The coins and the claim in one profile write; the league record then takes its tier under it.
  const bool paid = profile->Pay(ClaimId(), [&](UserProfileData& p) { p.AddCoinsOnly(reward); },
                                 kTierPart + std::to_string(to));
  if (paid)
    engine::Transcript::Write("league", "close place " + std::to_string(place) + " reward " + std::to_string(reward) +
                                            " tier " + std::to_string(from) + "->" + std::to_string(to));
  // Set before RefreshLeaderboard, whose save writes the new tier along with the cleared record.
  // The max keeps the tier from falling.
  league->CurrentPlayerRank = std::max(league->CurrentPlayerRank, to);
  RefreshLeaderboard();
  return paid;
}

// Clears first, so that Build finds no members and takes the StartSeason path. An open league
// dialog is redrawn last, from the new table.
void LeaderboardManager::RefreshLeaderboard() {
  if (LeaderboardProfileData* league = LeaderboardProfileData::Ins()) {
    league->Clear();
    league->Save();
  }
  Build();
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs != nullptr && dialogs->IsShowed<LeaderBoardDialog>())
    if (auto* dialog = dialogs->GetDialog<LeaderBoardDialog>(false)) dialog->UpdateLeaderBoardDisplay();
}

void LeaderboardManager::CheckRankEnd(bool forceEnd) {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (forceEnd) {
    engine::Log::Info("[LEADERBOARD] rank end!!!");
    if (dialogs && !dialogs->IsDialogContainInStack<LeaderboardCompletedDialog>()) dialogs->ShowDialog<LeaderboardCompletedDialog>();
    return;
  }
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  if (league == nullptr || league->TimeStartRank.empty() || IsInRankProgress()) return;
  // IsInRankProgress is also false while the league is locked, so an end still ahead stops here.
  // An unreadable end passes through and counts as a finished season.
  if (const auto end = SeasonEnd(*league); end && GameUtils::CurrentTime() < *end) return;
  if (dialogs == nullptr || dialogs->IsDialogContainInStack<LeaderboardCompletedDialog>()) return;
  engine::Log::Info("[LEADERBOARD] rank end!!!");
  if (dialogs->GetDialog<LeaderboardCompletedDialog>(false) == nullptr || !dialogs->IsShowed<LeaderboardCompletedDialog>())
    dialogs->AddToStack<LeaderboardCompletedDialog>();
}

// The slot is an index into the saved member list, not a place in the sorted table. Slots outside
// the list are ignored, and the table shows the change after the next Build.
void LeaderboardManager::AddRankPointFakeMemberAtIndex(int32_t slot, int32_t points, bool save) {
  LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  if (league == nullptr || slot < 0 || slot >= static_cast<int32_t>(league->MemberRankFakeData.size())) return;
  league->MemberRankFakeData[static_cast<size_t>(slot)].rankPoint += points;
  if (save) league->Save();
}

void LeaderboardManager::AddRankPointFakeMemberIndexToIndex(int32_t first, int32_t end, int32_t points) {
  // Each slot is changed without saving, so the whole range costs one write at the end.
  for (int32_t slot = first; slot < end; ++slot) AddRankPointFakeMemberAtIndex(slot, points, false);
  if (LeaderboardProfileData* league = LeaderboardProfileData::Ins()) league->Save();
}

// ---- the home screen's league tab and cup dot ----

float LeaderboardManager::leaderboardTimeLeft() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  if (league == nullptr) return 0.0f;
  const auto end = SeasonEnd(*league);
  if (!end) return 0.0f;
  // Negative once the end has passed: 90 seconds late gives -90, which SetupTimeAndReward treats
  // as not counting.
  return static_cast<float>(GameUtils::GetSecondDifference(GameUtils::CurrentTime(), *end));
}

void LeaderboardManager::ListenLeaderboardTimeLeftCompleted() { NotifyController::CheckNoti(NotifyController::Subject::Cup); }

void LeaderboardManager::ListenRequestOpenLeaderboardAtHome() {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs == nullptr || dialogs->IsShowed<LeaderBoardDialog>()) return;
  // The league dialog is stacked before the build, so a season-end dialog queued by CheckRankEnd
  // comes after it. Showing waits until the table is built.
  dialogs->AddToStack<LeaderBoardDialog>();
  UpdateLeaderboardInfo();
  dialogs->ShowDialogsInStack();
}

bool LeaderboardManager::CanBeShowLeaderboardNotify() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  if (league == nullptr || league->TimeStartRank.empty()) return false;
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs != nullptr && (dialogs->IsShowed<LeaderBoardDialog>() || dialogs->IsShowed<LeaderboardCompletedDialog>()))
    return false;
  const LeaderboardManager* self = Ins();
  // The flag is set by SetupTimeAndReward, so this stays false until a table has been built in
  // this run.
  return self != nullptr && self->_isLeaderboardCounting;
}

// ---- the win dialog's league pop-ups ----

bool LeaderboardManager::CheckShowLeaderboardTutorial() {
  const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  if (league == nullptr || profile == nullptr) return false;
  // An equality test: a player already past the unlock level no longer gets the tutorial, even if
  // it was not shown.
  return profile->CurrentlevelClassic == LevelUnlockRank() && !league->IsShowTutorial;
}

void LeaderboardManager::SetShowTutorial() {
  // Only queues the dialog; showing the stack is left to the caller.
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->AddToStack<TrophyLeagueTutorialDialog>();
}

}  // namespace Vexlo
