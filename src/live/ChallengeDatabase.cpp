/*
 * Reads and writes the challenge levels as JSON and finds the entry for a challenge number,
 * turning a number with no entry of its own into one from the repeat range.
 */
#include "live/ChallengeDatabase.h"

#include "engine/Resources.h"

namespace Vexlo {

void to_json(engine::Json& j, const ChallengeData& c) {
  j = engine::Json{{"nameToShowOnInspector", c.nameToShowOnInspector}, {"level", c.level}};
  j["data"] = c.data ? engine::Json(*c.data) : engine::Json(nullptr);
}

void from_json(const engine::Json& j, ChallengeData& c) {
  c.nameToShowOnInspector = j.value("nameToShowOnInspector", std::string());
  c.level = j.value("level", 0);
  c.data.reset();
  // An absent or null "data" leaves the level empty; the reset above clears what a reused c still
  // held.
  if (auto it = j.find("data"); it != j.end() && !it->is_null()) c.data = it->get<Dravolin::Level>();
}

const ChallengeData* ChallengeGroupDatabase::GetLevelData(int32_t level) const {
  for (const ChallengeData& entry : challengeData)
    if (entry.level == level) return &entry;
  // Level 730 without its own entry gives 730 % 250 = 230, then index 480; level -1 gives -1 + 250
  // = 249.
  const int64_t index = static_cast<int64_t>(level % kRepeatCount) + kRepeatFrom;
  if (index < 0 || index >= static_cast<int64_t>(challengeData.size())) return nullptr;
  return &challengeData[static_cast<size_t>(index)];
}

void ChallengeGroupDatabase::Validate() {
  for (size_t i = 0; i < challengeData.size(); ++i) {
    ChallengeData& entry = challengeData[i];
    entry.level = static_cast<int32_t>(i);
    entry.nameToShowOnInspector = "Level " + std::to_string(i) + (entry.data ? "" : " Not have level data!");
  }
}

const ChallengeGroupDatabase* ChallengeDatabase::Group(ChallengeDifficulty difficulty) const {
  // A negative value turns into a huge index here and fails the bounds test like one too large.
  const size_t index = static_cast<size_t>(difficulty);
  return index < challengeGroupData.size() ? &challengeGroupData[index] : nullptr;
}

std::optional<ChallengeDatabase> ChallengeDatabase::Load() {
  return engine::Resources::Load<ChallengeDatabase>("GameAssets/ChallengeDatabase");
}

}  // namespace Vexlo
