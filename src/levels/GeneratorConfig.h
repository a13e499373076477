#pragma once
// Tuning of the swipe-board level generator: per-range settings of the classic, boss and escape
// builds, the design records that hold them (the remote rules "NormalLevel", "BossLevel",
// "EscapeLevel" and their built-in defaults), the hard-level appearance rule and the built-in
// tuning asset. Ranges named LevelRange and QualityRange are inclusive at both ends; WidthRange
// and HeightRange include x and exclude y.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

#include "levels/SwipeLevel.h"

namespace Vexlo {

/// Settings shared by every build.
struct PRandomizeConfig {
  int32_t MaxCar = 0;
  /// First and last level index of the entry, both inclusive.
  Vector2Int LevelRange;
  /// Board width and height: x inclusive, y exclusive.
  Vector2Int WidthRange, HeightRange;
  std::vector<ECarSize> CarSizes{ECarSize::Short};
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PRandomizeConfig, MaxCar, LevelRange, WidthRange, HeightRange, CarSizes)
};

/// How many obstacles of a kind (both ends inclusive); for walls a percentage of the edge.
struct ObstacleRandomize {
  EObjectId ObsType = EObjectId::Hydrant;
  Vector2Int QualityRange;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ObstacleRandomize, ObsType, QualityRange)
};

/// Pedestrians: how many, and their paths (longer than PathRange.x cells, at most PathRange.y walked).
struct HumanRandomize {
  int32_t MaxQuality = 0;
  Vector2Int PathRange;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HumanRandomize, MaxQuality, PathRange)
};

/// A classic or boss generator entry.
struct ClassicLevelRandomize : PRandomizeConfig {
  std::vector<ObstacleRandomize> ObstacleRandomizes;
  Vexlo::HumanRandomize HumanRandomize;
  ObstacleRandomize WallRandomize{EObjectId::ConcreteFrence, {30, 30}};
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ClassicLevelRandomize, MaxCar, LevelRange, WidthRange, HeightRange,
                                              CarSizes, ObstacleRandomizes, HumanRandomize, WallRandomize)
};

/// An escape generator entry: the main car's size and how many slides shuffle the board.
struct EscapseLevelRandomize : PRandomizeConfig {
  ECarSize MainCar = ECarSize::Short;
  int32_t ShuffleTimes = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(EscapseLevelRandomize, MaxCar, LevelRange, WidthRange, HeightRange,
                                              CarSizes, MainCar, ShuffleTimes)
};

using ClassicLevelRandomList = std::vector<ClassicLevelRandomize>;
using EscapseLevelRandomizesList = std::vector<EscapseLevelRandomize>;

/// The classic tuning ("NormalLevel"); an absent list means the default entry for every level.
struct LevelClassicDesign {
  int32_t Version = 1;
  std::optional<ClassicLevelRandomList> ClassicLevelRandomizes;
  ClassicLevelRandomize DefaultClassicRandomize;
};

/// The boss tuning ("BossLevel").
struct LevelBossDesign {
  int32_t Version = 1;
  std::optional<ClassicLevelRandomList> BossLevelRandomizes;
  ClassicLevelRandomize DefaultBossRandomize;
};

/// The escape tuning ("EscapeLevel").
struct LevelEscapeDesign {
  std::optional<EscapseLevelRandomizesList> EscapseLevelRandomizes;
  EscapseLevelRandomize DefaultEscapseRandomize;
};

void to_json(nlohmann::json& j, const LevelClassicDesign& d);
void from_json(const nlohmann::json& j, LevelClassicDesign& d);
void to_json(nlohmann::json& j, const LevelBossDesign& d);
void from_json(const nlohmann::json& j, LevelBossDesign& d);
void to_json(nlohmann::json& j, const LevelEscapeDesign& d);
void from_json(const nlohmann::json& j, LevelEscapeDesign& d);

/// The entry whose LevelRange holds the index (the first such), else the default entry.
const ClassicLevelRandomize& FindClassicEntry(const std::optional<ClassicLevelRandomList>& list,
                                              const ClassicLevelRandomize& fallback, int32_t levelIndex);
const EscapseLevelRandomize& FindEscapeEntry(const std::optional<EscapseLevelRandomizesList>& list,
                                             const EscapseLevelRandomize& fallback, int32_t levelIndex);

/// Why a tuning entry would make a broken board (an empty board range, a bad car size, a
/// pedestrian walk of no cell), or nothing.
std::optional<std::string> ValidateEntry(const ClassicLevelRandomize& e);
std::optional<std::string> ValidateEntry(const EscapseLevelRandomize& e);

/// When a level-indexed rule fires: at FirstLevelAppear and every RepeatRate levels after it
/// (the boss-level and find-car level rules).
struct HardLevelAppearRule {
  bool IsEnable = true;
  int32_t FirstLevelAppear = 0;
  int32_t RepeatRate = 0;
  /// Both numbers are above 0.
  bool IsValid() const { return FirstLevelAppear > 0 && RepeatRate > 0; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HardLevelAppearRule, IsEnable, FirstLevelAppear, RepeatRate)
};

/// A settings asset holding one record in its field Data.
template <class T>
struct DataAsset {
  T Data;
  friend void to_json(nlohmann::json& j, const DataAsset& a) { j = nlohmann::json{{"Data", a.Data}}; }
  friend void from_json(const nlohmann::json& j, DataAsset& a) {
    a.Data = j.contains("Data") ? j.at("Data").get<T>() : T{};
  }
};

/// The generator's built-in tuning: the names of the three design assets under "GameAssets/"
/// (each {"Data": record}) and the records read from them.
struct PRandomizeConfigurations {
  std::string _levelClassicDesign = "LevelClassicSO";
  std::string _levelBossDesign = "LevelBossSO";
  std::string _levelEscapeDesign = "LevelEscapeSO";
  int32_t MaxCarColors = 8;

  LevelClassicDesign classicDesign;
  LevelBossDesign bossDesign;
  LevelEscapeDesign escapeDesign;

  const LevelClassicDesign& GetLevelClassicDesign() const { return classicDesign; }
  const LevelBossDesign& GetLevelBossDesign() const { return bossDesign; }
  const LevelEscapeDesign& GetLevelEscapeDesign() const { return escapeDesign; }
  /// Writes nothing.
  std::string ToJson() const { return {}; }

  /// Reads "GameAssets/<name>" and the three design assets it names; nothing (logged) when any is unusable.
  static std::optional<PRandomizeConfigurations> Load(const std::string& path = "GameAssets/PRandomizeConfigurations");
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PRandomizeConfigurations, _levelClassicDesign, _levelBossDesign,
                                              _levelEscapeDesign, MaxCarColors)
};

}  // namespace Vexlo
