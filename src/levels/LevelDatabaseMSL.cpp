/*
 * Looks up multi-stage levels and their boards, tells why one cannot be played, and carries the
 * set to and from JSON. The boards live in MslLevels. The base class supplies the rest of the
 * JSON, but its own level list is dropped on writing and cleared on reading.
 */
#include "levels/LevelDatabaseMSL.h"

namespace Dravolin {

const std::vector<std::shared_ptr<Level>>& LevelDatabaseMSL::Levels() const {
  static const std::vector<std::shared_ptr<Level>> none;
  return none;
}

// In a set of 5, index 7 becomes 2 when looped and gives null otherwise. An empty set skips the
// remainder, which would divide by zero, and ends at the range check.
const Level* LevelDatabaseMSL::GetLevel(int32_t index, int32_t stage, bool isLoop) const {
  const int32_t count = LevelsCount();
  // The remainder keeps the sign of the index: a negative index names no level, looped or not.
  if (isLoop && count > 0) index %= count;
  if (index < 0 || index >= count) return nullptr;
  const auto& stages = MslLevels[static_cast<size_t>(index)].Stages;
  if (stage < 1 || stage > static_cast<int32_t>(stages.size())) return nullptr;
  return stages[static_cast<size_t>(stage - 1)].get();
}

const MslLevel* LevelDatabaseMSL::GetLevelMSL(int32_t index) const {
  // Emptiness is tested before the remainder below, which wraps with no flag to ask for it.
  if (MslLevels.empty() || index < 0) return nullptr;
  return &MslLevels[static_cast<size_t>(index % LevelsCount())];
}

std::optional<std::string> MslLevelProblem(const MslLevel* level) {
  if (level == nullptr) return std::string("no multi-stage level to play");
  if (level->Stages.empty()) return std::string("the level has no stages");
  for (size_t k = 0; k < level->Stages.size(); ++k)
    if (!level->Stages[k]) return "stage " + std::to_string(k + 1) + " is empty";
  if (level->TimeInSeconds <= 0) return std::string("the level has no time");
  return std::nullopt;
}

void to_json(nlohmann::json& j, const LevelDatabaseMSL& db) {
  to_json(j, static_cast<const LevelDatabase&>(db));
  j.erase("levels");
  nlohmann::json levels = nlohmann::json::array();
  for (const MslLevel& level : db.MslLevels) {
    nlohmann::json stages = nlohmann::json::array();
    for (const auto& stage : level.Stages) {
      nlohmann::json one;
      // An empty stage is written as null, so later stages keep their numbers.
      if (stage) to_json(one, *stage);
      stages.push_back(std::move(one));
    }
    levels.push_back({{"TimeInSeconds", level.TimeInSeconds}, {"Stages", std::move(stages)}});
  }
  j["MslLevels"] = std::move(levels);
}

void from_json(const nlohmann::json& j, LevelDatabaseMSL& db) {
  from_json(j, static_cast<LevelDatabase&>(db));
  db.levels.clear();
  db.MslLevels.clear();
  // Without the key the base part stays read and the set has no levels.
  if (!j.contains("MslLevels")) return;
  for (const nlohmann::json& one : j.at("MslLevels")) {
    MslLevel level;
    level.TimeInSeconds = one.value("TimeInSeconds", 0);
    if (one.contains("Stages"))
      for (const nlohmann::json& stage : one.at("Stages")) level.Stages.push_back(LevelFromJson(stage));
    db.MslLevels.push_back(std::move(level));
  }
}

}  // namespace Dravolin
