#pragma once
// The saved records of the challenge levels.
#include <cstdint>
#include <map>
#include <string>

#include "core/LocalData.h"
#include "engine/JsonFields.h"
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
  VEXLO_JSON_WRITE_FIELDS(ChallengeSaveData, state, Level, difficulty, NumOfWins, HasSeen)
  /// Absent members keep their defaults; a state number no version wrote reads LockedByLevel (logged).
  friend void from_json(const engine::Json& j, ChallengeSaveData& d);
};

class ChallengeSave : public SavedRecord<ChallengeSave> {
 public:
  /// Entries keyed by challenge number.
  std::map<int32_t, ChallengeSaveData> DataNormalChallenge;
  std::map<int32_t, ChallengeSaveData> DataHardChallenge;
  ChallengeTutorial _ChallengeTutorial = ChallengeTutorial::Locked;

  using UserData::Save;
  /// Challenges on one page of the panel.
  static constexpr int32_t kPageSize = 9;

  /// "Normal" or "Hard", as the claims and the transcript name a difficulty.
  static const char* DifficultyName(ChallengeDifficulty difficulty);
  /// The claim of buying a challenge, "challenge:unlock:<Normal|Hard>:<n>".
  static std::string UnlockClaimId(ChallengeDifficulty difficulty, int32_t level);
  /// The claim of a challenge's first win, "challenge:win:<Normal|Hard>:<n>".
  static std::string WinClaimId(ChallengeDifficulty difficulty, int32_t level);

  /// The entries of the difficulty.
  std::map<int32_t, ChallengeSaveData>& GetChallengeSaveList(ChallengeDifficulty difficulty);
  const std::map<int32_t, ChallengeSaveData>& GetChallengeSaveList(ChallengeDifficulty difficulty) const;
  /// The entry of that challenge; nullptr when it was never touched.
  const ChallengeSaveData* GetChallengeSaveData(ChallengeDifficulty difficulty, int32_t level) const;
  /// The entry of that challenge; a new one (LockedByLevel) is added and the record saved first.
  ChallengeSaveData& GetOrCreateChallengeSaveData(ChallengeDifficulty difficulty, int32_t level);
  /// Records a result and saves: a Lose never overwrites a Win; a Win counts in NumOfWins and, the
  /// first time, pays its reward to the profile under its claim before the Win is stored. The
  /// panel's tile of the challenge follows.
  void Save(Game::Challenge::State state, ChallengeDifficulty difficulty, int32_t level);
#ifdef VEXLO_DEV_TOOLS
  /// Developer progress: Save(Win, difficulty, k) for k from 0 to count - 1, this record written
  /// once at the end (each first-win reward still reaches the profile under its claim).
  void SaveWins(ChallengeDifficulty difficulty, int32_t count);
#endif
  /// The player saw the challenge waiting for coins on the panel.
  void Seen(ChallengeDifficulty difficulty, int32_t level);
  /// The number of challenges of that difficulty whose entry is in that state.
  int32_t NumOfGames(ChallengeDifficulty difficulty, Game::Challenge::State state) const;
  /// The first challenge of the page the panel shows: the profile's page counter times nine, moved
  /// on (and the profile saved) by one page when all nine of the page are won.
  int32_t GetStartLevelToShowNineItems(ChallengeDifficulty difficulty);
  /// Repairs what a damaged file or a crash left: each entry takes its key and map's difficulty, and
  /// an entry behind a claim the profile holds (bought, or first win paid) moves on without paying.
  /// Saves when anything changed.
  void RecoverClaims();
  /// Moves the challenge tutorial from unlocked to done and saves; nothing otherwise.
  void CheckDoneTutorial();
  /// The challenge tutorial is not done and the classic level is the one that reaches normal challenge 0.
  bool IsTutorialChallenge() const;
  /// From locked it unlocks (and saves) when IsTutorialChallenge holds; true while it is unlocked.
  bool CheckUnlockTutorial();
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ChallengeSave, DataNormalChallenge, DataHardChallenge, _ChallengeTutorial)

 private:
  /// Set while SaveWins batches its results into one write.
  bool holdWrites_ = false;
};

/// A record without fields; nothing requests it.
class ChallengeProfileData : public SavedRecord<ChallengeProfileData> {
 public:
  friend void to_json(engine::Json& j, const ChallengeProfileData&) { j = engine::Json::object(); }
  friend void from_json(const engine::Json&, ChallengeProfileData&) {}
};

}  // namespace Vexlo
