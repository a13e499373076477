#include "live/ChallengeSave.h"

#include "core/GameConfig.h"
#include "core/UserProfileData.h"

namespace Vexlo {

const ChallengeSaveData* ChallengeSave::Find(ChallengeDifficulty difficulty, int32_t level) const {
  const auto& entries = difficulty == ChallengeDifficulty::Hard ? DataHardChallenge : DataNormalChallenge;
  auto it = entries.find(level);
  return it == entries.end() ? nullptr : &it->second;
}

int32_t ChallengeSave::NumOfGames(ChallengeDifficulty difficulty, Game::Challenge::State state) const {
  const auto& entries = difficulty == ChallengeDifficulty::Hard ? DataHardChallenge : DataNormalChallenge;
  int32_t count = 0;
  for (const auto& [level, entry] : entries) count += entry.state == state ? 1 : 0;
  return count;
}

void ChallengeSave::Save(Game::Challenge::State state, ChallengeDifficulty difficulty, int32_t level) {
  auto& entries = difficulty == ChallengeDifficulty::Hard ? DataHardChallenge : DataNormalChallenge;
  ChallengeSaveData& entry = entries[level];
  entry.Level = level;
  entry.difficulty = difficulty;
  if (state == Game::Challenge::State::Win) ++entry.NumOfWins;
  if (!(state == Game::Challenge::State::Lose && entry.state == Game::Challenge::State::Win)) entry.state = state;
  UserData::Save();
}

void ChallengeSave::CheckDoneTutorial() {
  if (_ChallengeTutorial != ChallengeTutorial::Unlocked) return;
  _ChallengeTutorial = ChallengeTutorial::Done;
  UserData::Save();
}

bool ChallengeSave::CheckUnlockTutorial() {
  if (_ChallengeTutorial == ChallengeTutorial::Locked && IsTutorialChallenge()) {
    _ChallengeTutorial = ChallengeTutorial::Unlocked;
    UserData::Save();
  }
  return _ChallengeTutorial == ChallengeTutorial::Unlocked;
}

bool ChallengeSave::IsTutorialChallenge() const {
  if (_ChallengeTutorial == ChallengeTutorial::Done) return false;
  const UserProfileData* profile = UserProfileData::Ins();
  return profile != nullptr && profile->CurrentlevelClassic == GameConfig::GetRuleUnlockNormalChallenge().GetLevelRequire(1);
}

}  // namespace Vexlo
