/*
 * Answers which level a challenge plays and how many a difficulty holds, from one database shared
 * by the whole program; a missing database or group gives nullptr or 0.
 */
#include "live/ChallengeLevels.h"

namespace Vexlo {
namespace {

const ChallengeGroupDatabase* Group(ChallengeDifficulty difficulty) {
  const std::optional<ChallengeDatabase>& database = ChallengeDatabaseInPlay();
  return database ? database->Group(difficulty) : nullptr;
}

}  // namespace

std::optional<ChallengeDatabase>& ChallengeDatabaseInPlay() {
  // Shared data: loaded once, on the first challenge asked for.
  static std::optional<ChallengeDatabase> database = ChallengeDatabase::Load();
  return database;
}

const Dravolin::Level* ChallengeLevel(ChallengeDifficulty difficulty, int32_t level) {
  const ChallengeGroupDatabase* group = Group(difficulty);
  if (group == nullptr) return nullptr;
  const ChallengeData* entry = group->GetLevelData(level);
  // The result points into the stored entry and is not a copy, so it must not be kept once the
  // database in play is replaced.
  return entry != nullptr && entry->data ? &*entry->data : nullptr;
}

int32_t ChallengeCount(ChallengeDifficulty difficulty) {
  const ChallengeGroupDatabase* group = Group(difficulty);
  return group != nullptr ? static_cast<int32_t>(group->challengeData.size()) : 0;
}

}  // namespace Vexlo
