/*
 * Turns the level generator's tuning records into JSON and back, picks the entry that applies to a
 * level, checks entries for unusable values and loads the built-in tuning. The classic, boss and
 * escape designs have the same shape, an optional list plus a default entry, so shared templates
 * do the reading, writing and lookup. Loading goes in two steps: the main asset gives the names of
 * three design assets, and their records are then moved into it.
 */
#include "levels/GeneratorConfig.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Vexlo {
namespace {

template <class Entry>
void ReadDesign(const nlohmann::json& j, const char* listKey, const char* defaultKey,
                std::optional<std::vector<Entry>>& list, Entry& fallback) {
  // The target may already hold a list, so it is cleared first. A missing key and a JSON null both
  // leave it absent, while an empty array gives a list that is present but empty.
  list.reset();
  if (j.contains(listKey) && !j.at(listKey).is_null()) list = j.at(listKey).get<std::vector<Entry>>();
  fallback = j.contains(defaultKey) ? j.at(defaultKey).get<Entry>() : Entry{};
}

template <class Entry>
void WriteDesign(nlohmann::json& j, const char* listKey, const char* defaultKey,
                 const std::optional<std::vector<Entry>>& list, const Entry& fallback) {
  // An absent list writes no key at all, so reading the result back gives an absent list again.
  if (list) j[listKey] = *list;
  j[defaultKey] = fallback;
}

// Ranges may overlap, and then list order decides: with {1, 10} before {5, 20}, level 7 gets the
// first. The result refers into the list or to the fallback, so both must outlive its use.
template <class Entry>
const Entry& FindEntry(const std::optional<std::vector<Entry>>& list, const Entry& fallback, int32_t levelIndex) {
  if (!list) return fallback;
  for (const Entry& e : *list)
    if (e.LevelRange.x <= levelIndex && levelIndex <= e.LevelRange.y) return e;
  return fallback;
}

std::optional<std::string> ValidateCommon(const PRandomizeConfig& e) {
  // The upper end is exclusive, so {6, 6} holds no width at all and {6, 7} means exactly 6.
  if (e.WidthRange.x < 1 || e.WidthRange.y <= e.WidthRange.x) return "WidthRange is empty or below 1";
  if (e.HeightRange.x < 1 || e.HeightRange.y <= e.HeightRange.x) return "HeightRange is empty or below 1";
  // 65 is still accepted because the end is exclusive: the largest board it allows is 64.
  if (e.WidthRange.y > 65 || e.HeightRange.y > 65) return "board larger than 64 cells";
  if (e.MaxCar < 0) return "MaxCar below 0";
  for (ECarSize s : e.CarSizes)
    if (s != ECarSize::Short && s != ECarSize::Medium && s != ECarSize::Long) return "CarSizes holds an unknown size";
  return std::nullopt;
}

// Unwraps the record from its Data field, or gives nullopt when the asset can't be loaded.
template <class T>
std::optional<T> LoadData(const std::string& name) {
  auto asset = engine::Resources::Load<DataAsset<T>>("GameAssets/" + name);
  if (!asset) return std::nullopt;
  return std::move(asset->Data);
}

}  // namespace

void to_json(nlohmann::json& j, const LevelClassicDesign& d) {
  // This assignment replaces the whole value, so it must come before WriteDesign adds its keys.
  j = nlohmann::json{{"Version", d.Version}};
  WriteDesign(j, "ClassicLevelRandomizes", "DefaultClassicRandomize", d.ClassicLevelRandomizes, d.DefaultClassicRandomize);
}
void from_json(const nlohmann::json& j, LevelClassicDesign& d) {
  // Records without a version number count as version 1.
  d.Version = j.value("Version", 1);
  ReadDesign(j, "ClassicLevelRandomizes", "DefaultClassicRandomize", d.ClassicLevelRandomizes, d.DefaultClassicRandomize);
}
void to_json(nlohmann::json& j, const LevelBossDesign& d) {
  j = nlohmann::json{{"Version", d.Version}};
  WriteDesign(j, "BossLevelRandomizes", "DefaultBossRandomize", d.BossLevelRandomizes, d.DefaultBossRandomize);
}
void from_json(const nlohmann::json& j, LevelBossDesign& d) {
  d.Version = j.value("Version", 1);
  ReadDesign(j, "BossLevelRandomizes", "DefaultBossRandomize", d.BossLevelRandomizes, d.DefaultBossRandomize);
}
void to_json(nlohmann::json& j, const LevelEscapeDesign& d) {
  // The escape design carries no version, so it starts from an empty object that the two keys are
  // added to.
  j = nlohmann::json::object();
  WriteDesign(j, "EscapseLevelRandomizes", "DefaultEscapseRandomize", d.EscapseLevelRandomizes, d.DefaultEscapseRandomize);
}
void from_json(const nlohmann::json& j, LevelEscapeDesign& d) {
  // The key spelling must stay the same here and in to_json, or written records would read back as
  // defaults.
  ReadDesign(j, "EscapseLevelRandomizes", "DefaultEscapseRandomize", d.EscapseLevelRandomizes, d.DefaultEscapseRandomize);
}

const ClassicLevelRandomize& FindClassicEntry(const std::optional<ClassicLevelRandomList>& list,
                                              const ClassicLevelRandomize& fallback, int32_t levelIndex) {
  return FindEntry(list, fallback, levelIndex);
}

const EscapseLevelRandomize& FindEscapeEntry(const std::optional<EscapseLevelRandomizesList>& list,
                                             const EscapseLevelRandomize& fallback, int32_t levelIndex) {
  return FindEntry(list, fallback, levelIndex);
}

std::optional<std::string> ValidateEntry(const ClassicLevelRandomize& e) {
  if (auto reason = ValidateCommon(e)) return reason;
  // The path is checked just when there are pedestrians, so an entry with none may leave PathRange
  // at zero.
  if (e.HumanRandomize.MaxQuality > 0 && e.HumanRandomize.PathRange.y < 1) return "pedestrians walk no cell";
  // Equal ends pass, since both are inclusive: {2, 2} asks for exactly two.
  for (const ObstacleRandomize& o : e.ObstacleRandomizes)
    if (o.QualityRange.y < o.QualityRange.x) return "an obstacle QualityRange is inverted";
  return std::nullopt;
}

std::optional<std::string> ValidateEntry(const EscapseLevelRandomize& e) {
  if (auto reason = ValidateCommon(e)) return reason;
  if (e.MainCar != ECarSize::Short && e.MainCar != ECarSize::Medium && e.MainCar != ECarSize::Long)
    return "MainCar is an unknown size";
  return std::nullopt;
}

// The asset's JSON fields are the three names and MaxCarColors; the design records stay at their
// defaults until they are filled below.
std::optional<PRandomizeConfigurations> PRandomizeConfigurations::Load(const std::string& path) {
  auto config = engine::Resources::Load<PRandomizeConfigurations>(path);
  if (!config) return std::nullopt;
  auto classic = LoadData<LevelClassicDesign>(config->_levelClassicDesign);
  auto boss = LoadData<LevelBossDesign>(config->_levelBossDesign);
  auto escape = LoadData<LevelEscapeDesign>(config->_levelEscapeDesign);
  // All or nothing: one missing design makes the whole load fail, so callers don't get a mix of
  // loaded and default records.
  if (!classic || !boss || !escape) return std::nullopt;
  config->classicDesign = std::move(*classic);
  config->bossDesign = std::move(*boss);
  config->escapeDesign = std::move(*escape);
  return config;
}

}  // namespace Vexlo
