#pragma once
// The saved records of the challenge levels.
#include <cstdint>
#include <map>

#include "core/LocalData.h"
#include "game/GameController.h"

namespace Vexlo {

namespace Game::Challenge {
enum class State { LockedByLevel = 0, LockedByCoin = 1, UnlockedNotPlay = 2, Lose = 3, Win = 4 };
}  // namespace Game::Challenge

enum class ChallengeTutorial { Locked = 0, Unlocked = 1, Done = 2 };

/// One challenge that has been touched.
struct ChallengeSaveData {
  Game::Challenge::State state = Game::Challenge::State::LockedByLevel;
  /// The challenge number, equal to the entry's key.
  int32_t Level = 0;
  ChallengeDifficulty difficulty = ChallengeDifficulty::Normal;
  int32_t NumOfWins = 0;
  /// Seen in its LockedByCoin state on the panel.
  bool HasSeen = false;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ChallengeSaveData, state, Level, difficulty, NumOfWins, HasSeen)
};

class ChallengeSave : public SavedRecord<ChallengeSave> {
 public:
  /// Entries keyed by challenge number.
  std::map<int32_t, ChallengeSaveData> DataNormalChallenge;
  std::map<int32_t, ChallengeSaveData> DataHardChallenge;
  ChallengeTutorial _ChallengeTutorial = ChallengeTutorial::Locked;

  using UserData::Save;
  /// The entry of that challenge; nullptr when it was never touched.
  const ChallengeSaveData* Find(ChallengeDifficulty difficulty, int32_t level) const;
  /// Records a result (a win counts in NumOfWins; a Lose never overwrites a Win) and saves.
  void Save(Game::Challenge::State state, ChallengeDifficulty difficulty, int32_t level);
  /// The number of challenges of that difficulty whose entry is in that state.
  int32_t NumOfGames(ChallengeDifficulty difficulty, Game::Challenge::State state) const;
  /// Moves the challenge tutorial from unlocked to done and saves; nothing otherwise.
  void CheckDoneTutorial();
  /// The challenge tutorial is not done and the classic level is the one that reaches normal challenge 0.
  bool IsTutorialChallenge() const;
  /// From locked it unlocks (and saves) when IsTutorialChallenge holds; true while it is unlocked.
  bool CheckUnlockTutorial();
  /// The entry of that challenge (the same as Find).
  const ChallengeSaveData* GetChallengeSaveData(ChallengeDifficulty difficulty, int32_t level) const {
    return Find(difficulty, level);
  }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ChallengeSave, DataNormalChallenge, DataHardChallenge, _ChallengeTutorial)
};

/// A record without fields; nothing requests it.
class ChallengeProfileData : public SavedRecord<ChallengeProfileData> {
 public:
  friend void to_json(engine::Json& j, const ChallengeProfileData&) { j = engine::Json::object(); }
  friend void from_json(const engine::Json&, ChallengeProfileData&) {}
};

}  // namespace Vexlo
