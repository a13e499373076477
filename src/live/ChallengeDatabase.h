#pragma once
// The challenge level assets: one group of levels per difficulty (normal, hard), each entry a
// swipe-board level with its challenge number. A number past the end of a group is served by the
// entries 250 to 499 in turn, so each group holds at least 500 levels. (The challenge record and
// the unlock, cost and reward rules build on these.)
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "game/GameController.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

/// What reaches a group's challenges: the classic level counter, or the normal challenge of the same number.
enum class UnlockCondition { ClassicMode = 0, NormalChallenge = 1 };

/// One challenge: its level and its number.
struct ChallengeData {
  /// The label the level editor shows ("Level <n>").
  std::string nameToShowOnInspector;
  /// The swipe-board level; missing when the editor left it empty.
  std::optional<Dravolin::Level> data;
  /// The challenge number from 0, equal to the entry's index.
  int32_t level = 0;
};

void to_json(engine::Json& j, const ChallengeData& c);
void from_json(const engine::Json& j, ChallengeData& c);

/// The challenges of one difficulty.
struct ChallengeGroupDatabase {
  /// Entries past the end of the list repeat from this index, this many of them.
  static constexpr int32_t kRepeatFrom = 250;
  static constexpr int32_t kRepeatCount = 250;

  UnlockCondition unlockCondition = UnlockCondition::ClassicMode;
  /// Inputs of the editor's commands; not read in play.
  int32_t fromLevel = 0, toLevel = 0, startLevel = 0, step = 0, setDataFromLevel = 0;
  std::vector<Dravolin::Level> dataRef;
  ChallengeDifficulty challengeDifficulty = ChallengeDifficulty::Normal;
  std::vector<ChallengeData> challengeData;

  /// The first entry whose number is level; else the entry at (level % 250) + 250 (the remainder
  /// truncated toward zero); null when that index is outside the list.
  const ChallengeData* GetLevelData(int32_t level) const;
  /// What the editor does on every change: each entry's number becomes its index and its label
  /// "Level <index>", with " Not have level data!" appended when it has no level.
  void Validate();

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ChallengeGroupDatabase, unlockCondition, fromLevel, toLevel, startLevel,
                                              step, setDataFromLevel, dataRef, challengeDifficulty, challengeData)
};

/// The challenge levels of both difficulties, indexed by ChallengeDifficulty.
struct ChallengeDatabase {
  std::vector<ChallengeGroupDatabase> challengeGroupData;

  /// The group of a difficulty; null when the asset has none for it.
  const ChallengeGroupDatabase* Group(ChallengeDifficulty difficulty) const;
  /// The asset "GameAssets/ChallengeDatabase"; nothing (logged) when it is missing or unusable.
  static std::optional<ChallengeDatabase> Load();

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ChallengeDatabase, challengeGroupData)
};

}  // namespace Vexlo
