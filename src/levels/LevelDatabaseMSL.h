#pragma once
// Multi-stage levels: one level is a series of boards, its stages, played against one clock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "levels/SwipeLevel.h"

namespace Dravolin {

/// One multi-stage level: the clock of the whole level and its boards in play order.
struct MslLevel {
  int32_t TimeInSeconds = 0;
  std::vector<std::shared_ptr<Level>> Stages;
};

/// The multi-stage levels with the element catalogue their boards come from. Its level list reads
/// as none; a level is taken stage by stage.
class LevelDatabaseMSL : public LevelDatabase {
 public:
  std::vector<MslLevel> MslLevels;

  const std::vector<std::shared_ptr<Level>>& Levels() const override;
  int32_t LevelsCount() const override { return static_cast<int32_t>(MslLevels.size()); }
  /// The first stage: the stage number is the game's to give (see GetLevel with a stage).
  const Level* GetLevel(int32_t index, bool isLoop) const override { return GetLevel(index, 1, isLoop); }
  /// Stage `stage` (from 1) of level index, wrapped with isLoop (the remainder keeps the index's
  /// sign); null for an index outside the database or a stage the level does not have.
  const Level* GetLevel(int32_t index, int32_t stage, bool isLoop) const;
  /// Level index mod the count; null for an empty database or a negative index.
  const MslLevel* GetLevelMSL(int32_t index) const;
};

/// Why a multi-stage level cannot be played: none at all, no stages, an empty stage or no time;
/// nothing when it can. The stages' boards are checked as any board is.
std::optional<std::string> MslLevelProblem(const MslLevel* level);

void to_json(nlohmann::json& j, const LevelDatabaseMSL& db);
/// The catalogue as a LevelDatabase's, and "MslLevels": [{"TimeInSeconds", "Stages": [level...]}].
void from_json(const nlohmann::json& j, LevelDatabaseMSL& db);

}  // namespace Dravolin
