#include "live/ChallengeLevels.h"

namespace Vexlo {

std::optional<ChallengeDatabase>& ChallengeDatabaseInPlay() {
  static std::optional<ChallengeDatabase> database = ChallengeDatabase::Load();
  return database;
}

const Dravolin::Level* ChallengeLevel(ChallengeDifficulty difficulty, int32_t level) {
  const std::optional<ChallengeDatabase>& database = ChallengeDatabaseInPlay();
  if (!database) return nullptr;
  const ChallengeGroupDatabase* group = database->Group(difficulty);
  if (group == nullptr) return nullptr;
  const ChallengeData* entry = group->GetLevelData(level);
  return entry != nullptr && entry->data ? &*entry->data : nullptr;
}

}  // namespace Vexlo
