#pragma once
// The saved record of the trophy league season, and the reward row the league dialogs show.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LocalData.h"

namespace Vexlo {

/// One league member: -1 / 999 name and slot for the player.
struct LeaderboardMemberData {
  int32_t nameId = 0;
  int32_t rankPoint = 0;
  int32_t orderIndex = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LeaderboardMemberData, nameId, rankPoint, orderIndex)
};

/// One row of the reward table; the dialogs fill the name and points.
struct RankItemData {
  int32_t Rank = 0;
  std::string PlayerName;
  int32_t RewardAmount = 0;
  int32_t rankPoint = 0;
};

class LeaderboardProfileData : public SavedRecord<LeaderboardProfileData> {
 public:
  int32_t PlayerRankPoint = 0;
  int32_t LastCheckPlayerRankPoint = 0;
  /// Trophy tier, 0 to 4.
  int32_t CurrentPlayerRank = 0;
  /// The season's simulated members in slot order.
  std::vector<LeaderboardMemberData> MemberRankFakeData;
  /// Season start and end, "MM/dd/yyyy HH:mm:ss"; empty when none.
  std::string TimeStartRank;
  std::string TimeEndRank;
  bool IsUnlockLeaderboardDialog = false;
  bool IsShowTutorial = false;
  /// A season's end: points and members gone, no season texts; tier and flags kept. Does not save.
  void Clear() {
    PlayerRankPoint = 0;
    LastCheckPlayerRankPoint = 0;
    MemberRankFakeData.clear();
    TimeStartRank.clear();
    TimeEndRank.clear();
  }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LeaderboardProfileData, PlayerRankPoint, LastCheckPlayerRankPoint,
                                              CurrentPlayerRank, MemberRankFakeData, TimeStartRank, TimeEndRank,
                                              IsUnlockLeaderboardDialog, IsShowTutorial)
};

}  // namespace Vexlo
