#pragma once
// The trophy league: seasons against simulated members kept in the league record, the points a
// road-grid win earns, the sorted table and reward rows the league dialogs show, and the season
// close, paid once through the profile's claim ledger. One component on the main scene, reached
// through Ins; the static entries serve the home screen, the win dialog and the level finish.
// Transcript: "league season start tier <t> members <n> end "<MM/dd/yyyy HH:mm:ss>"",
// "league points <total>", "league close place <p> reward <coins> tier <from>-><to>".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/LiveRules.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "live/LeaderboardProfileData.h"
#include "live/LeagueDialogs.h"

namespace Vexlo {

/// One tier of the local table.
struct RankData {
  /// Top positions promoted at the season end.
  int32_t TopUpRank = 0;
  /// Members of a season, the player included.
  int32_t NumberMember = 0;
  /// A simulated member's starting points by position bracket.
  std::vector<RankValue> RankPointsDefault;
  /// The reward steps by position.
  std::vector<RankValue> TargetRankRewardExtra;
  /// Points per time step and per gain when the player scores.
  int32_t PointIncreaseByTime = 0;
  int32_t PointInCreateByPlayerUpPoint = 0;
  /// Empty when the tier is usable, else why not.
  std::string Problem() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RankData, TopUpRank, NumberMember, RankPointsDefault,
                                              TargetRankRewardExtra, PointIncreaseByTime, PointInCreateByPlayerUpPoint)
};

struct LeaderBoardData {
  std::vector<RankData> RanksData;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LeaderBoardData, RanksData)
};

/// "GameAssets/LeaderBoardSO": the local tier table.
struct LeaderBoardSO {
  LeaderBoardData Data;
  /// The entry of the tier; the last one past the end. Needs a table with tiers.
  const RankData& GetRankData(int32_t tier) const;
  /// Empty when every tier is usable, else the first problem.
  std::string Problem() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LeaderBoardSO, Data)
};

/// "GameAssets/LeaderboardManagerSettings": the member display names.
struct LeaderboardManagerSettings {
  std::vector<std::string> _lsMemeberName;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LeaderboardManagerSettings, _lsMemeberName)
};

/// The bracket of position p: the entry with the largest Rank not above p; nullptr below every one.
const RankValue* BracketOf(const std::vector<RankValue>& brackets, int32_t p);
/// The coins of position p with base B over the reward steps.
int32_t RewardOf(int32_t base, const std::vector<RankValue>& steps, int32_t p);
/// Points descending; among equal points the larger orderIndex first, else list order.
void SortTable(std::vector<LeaderboardMemberData>& table);

class LeaderboardManager : public engine::Component {
 public:
  static constexpr int32_t _numTrophy = 5;

  /// The league engine, or nullptr before it exists.
  static LeaderboardManager* Ins() { return instance_.Get(); }
  /// The first one created becomes Ins and takes its tables from the shipped assets; a later one
  /// destroys its own object.
  void Awake() override;
  /// The season clock and, with developer tools, the developer keys.
  void Update() override;
  void OnDestroy() override;
  /// Takes the tables (the tier's local data of the saved tier, once), checks them and settles a
  /// close whose claim the profile already holds. An unusable table leaves the league locked.
  void Setup(std::optional<LeaderBoardSO> table, std::vector<std::string> names);

  // ---- rules and record ----
  /// The classic level reached the unlock level, and the local table is usable.
  static bool CanBeUnlock();
  static int32_t LevelUnlockRank();
  /// A season start is saved.
  static bool IsLeaderboardStarted();
  bool HaveLeaderboardData() const;
  /// Unlocked, both season texts readable, and start <= now < end.
  static bool IsInRankProgress();
  /// Adds points to the player's record and saves it, only while a season runs.
  static void TryUpPlayerRankPoint(int32_t points);

  // ---- the table ----
  /// Builds the sorted table: a new season when none has members, else the running one's gains.
  static void UpdateLeaderboardInfo();
  /// Index from 0 of the player's entry in the sorted table; -1 when absent.
  int32_t GetCurrentPlayerRank() const;
  int32_t GetCurrentPlayerReward() const;
  /// The player finished among the first TopUpRank places.
  bool IsPlayerRankUp() const;
  const std::vector<RankItemData>& LeaderboardReward() const { return _leaderboardReward; }
  int32_t NumRankMember() const { return _rankData.NumberMember; }
  int32_t UpRankTarget() const { return _rankData.TopUpRank; }
  const RankData& GetRankData() const { return _rankData; }
  const std::vector<LeaderboardMemberData>& LsAllMemberRankData() const { return _lsAllMember; }
  const LeaderboardMemberData& PlayerRankData() const { return _playerRank; }
  bool IsPlayerUpTankPoint() const { return _isPlayerUpRankPoint; }
  float LeaderboardTimeLeft() const { return _leaderboardTimeLeft; }
  bool IsLeaderboardCounting() const { return _isLeaderboardCounting; }
  /// The display name of a member's name id; the names are reused in turn past the list.
  std::string MemberName(int32_t nameId) const;

  // ---- the season close ----
  /// Pays the place's reward once (claim "league:<start>"), raises the tier when promoted, clears
  /// the record and starts the next season. False when there was nothing to pay.
  bool CollectRankReward();
  /// The record cleared (tier and flags kept) and the next season started.
  void RefreshLeaderboard();
  /// The season-end pop-up: shown at once when forced, else queued once the season is over.
  void CheckRankEnd(bool forceEnd);
  /// The claim id of the saved season.
  static std::string ClaimId();

  // ---- the home screen's league tab, the win dialog's pop-ups ----
  static bool CheckShowLeaderboardTutorial();
  static void SetShowTutorial();
  static void ListenRequestOpenLeaderboardAtHome();
  static bool CanBeShowLeaderboardNotify();
  /// Seconds from now to the season end; 0 without a season.
  static float leaderboardTimeLeft();
  static void ListenLeaderboardTimeLeftCompleted();

  /// Slot points for the developer keys and tests.
  void AddRankPointFakeMemberAtIndex(int32_t slot, int32_t points, bool save);
  void AddRankPointFakeMemberIndexToIndex(int32_t first, int32_t end, int32_t points);
  /// Called after a developer key changed points.
  std::vector<std::function<void()>> ActionUpdateRankPoint;

 private:
  void Build();
  void StartSeason(LeaderboardProfileData& league);
  void RunSeason(LeaderboardProfileData& league);
  void SetupTimeAndReward();
  const TrophyRankData& RemoteTier();

  static inline engine::Ref<LeaderboardManager> instance_;
  std::optional<LeaderBoardSO> _data;
  std::vector<std::string> _lsMemeberName;
  RankData _rankData;
  std::optional<LeaderboardRemoteConfigData> _remote;
  /// The listener that drops _remote when remote values are activated; 0 for none.
  int fetchToken_ = 0;
  std::vector<LeaderboardMemberData> _lsFakeMember;
  std::vector<LeaderboardMemberData> _lsAllMember;
  LeaderboardMemberData _playerRank;
  std::vector<RankItemData> _leaderboardReward;
  std::vector<int32_t> _drawnRanks;
  bool _isPlayerUpRankPoint = false;
  float _leaderboardTimeLeft = 0.0f;
  bool _isLeaderboardCounting = false;
  bool IsUpdateLeaderboardInfo = false;
};

}  // namespace Vexlo
