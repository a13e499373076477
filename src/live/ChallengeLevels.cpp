#include "live/ChallengeLevels.h"

#include <optional>

#include "live/ChallengeDatabase.h"

namespace Vexlo {

const Dravolin::Level* ChallengeLevel(ChallengeDifficulty difficulty, int32_t level) {
  // Read-only shared data: loaded once, on the first challenge asked for.
  static const std::optional<ChallengeDatabase> database = ChallengeDatabase::Load();
  if (!database) return nullptr;
  const ChallengeGroupDatabase* group = database->Group(difficulty);
  if (group == nullptr) return nullptr;
  const ChallengeData* entry = group->GetLevelData(level);
  return entry != nullptr && entry->data ? &*entry->data : nullptr;
}

}  // namespace Vexlo
