/*
 * Turns JSON assets into the settings, level databases and colour sets of the game controller. The
 * database and colour loaders go through LoadJson, check that the top level is an object or an
 * array, and only then convert. Conversion errors are caught and logged and come back as an empty
 * result, so callers test the result instead of catching. LoadSwipeGeneratorContent joins four of
 * these assets into one bundle.
 */
#include "game/GameControllerSettings.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "swipeboard/GameControllerMSL.h"

namespace Vexlo {
namespace {

// Adds the ".json" ending itself, so paths are passed without it. Missing text and text that does
// not parse both give nothing.
std::optional<engine::Json> LoadJson(const std::string& path) {
  auto text = engine::Resources::LoadText(path + ".json");
  if (!text) return std::nullopt;
  auto parsed = engine::ParseJson(*text);
  if (!parsed.ok()) {
    engine::Log::Error("Asset " + path + ".json is unusable: " + parsed.error);
    return std::nullopt;
  }
  return std::move(parsed.value);
}

// Database is the type filled from the JSON, while the result is handed out as its base type; this
// lets the multi-stage loader share the error handling.
template <class Database = Dravolin::LevelDatabase>
std::shared_ptr<Dravolin::LevelDatabase> ReadDatabase(const engine::Json& j, const std::string& path) {
  try {
    auto db = std::make_shared<Database>();
    j.get_to(*db);
    return db;
  } catch (const engine::Json::exception& e) {
    engine::Log::Error("Level database " + path + " is unusable: " + e.what());
    return nullptr;
  }
}

}  // namespace

GameControllerSettings GameControllerSettings::Load() {
  return engine::Resources::Load<GameControllerSettings>("GameAssets/GameControllerSettings").value_or(GameControllerSettings{});
}

std::shared_ptr<Dravolin::LevelDatabase> LoadLevelDatabase(const std::string& path) {
  auto j = LoadJson(path);
  if (!j || !j->is_object()) return nullptr;
  return ReadDatabase(*j, path);
}

std::shared_ptr<Dravolin::LevelDatabase> LoadMultiStageLevelDatabase(const std::string& path) {
  auto j = LoadJson(path);
  if (!j || !j->is_object()) return nullptr;
  return ReadDatabase<GameLevelDatabaseMSL>(*j, path);
}

std::optional<std::vector<std::shared_ptr<Dravolin::LevelDatabase>>> LoadLevelDatabaseArray(const std::string& path) {
  auto j = LoadJson(path);
  if (!j || !j->is_array()) return std::nullopt;
  std::vector<std::shared_ptr<Dravolin::LevelDatabase>> list;
  for (const auto& one : *j) {
    auto db = one.is_object() ? ReadDatabase(one, path) : nullptr;
    // One bad element rejects the whole list: elements are picked by position, and leaving one out
    // would shift those after it.
    if (!db) return std::nullopt;
    list.push_back(std::move(db));
  }
  return list;
}

std::optional<CarSkinColor> LoadCarSkinColor(const std::string& path) {
  auto j = LoadJson(path);
  if (!j || !j->is_object()) return std::nullopt;
  try {
    return j->get<CarSkinColor>();
  } catch (const engine::Json::exception& e) {
    engine::Log::Error("Car colour set " + path + " is unusable: " + e.what());
    return std::nullopt;
  }
}

std::optional<SwipeGeneratorContent> LoadSwipeGeneratorContent(const GameControllerSettings& settings) {
  auto catalogue = LoadLevelDatabase(settings.levelDatabase);
  auto tuning = PRandomizeConfigurations::Load(settings.randomizeConfigurations);
  auto classic = LoadCarSkinColor(settings.carSkinColorClassic);
  auto challenge = LoadCarSkinColor(settings.carSkinColorChallenge);
  // All four loads are tried before this test, so each broken asset has had its turn to be logged.
  // The bundle is complete or absent.
  if (!catalogue || !tuning || !classic || !challenge) return std::nullopt;
  SwipeGeneratorContent content;
  content.catalogue = std::move(catalogue);
  content.tuning = std::make_shared<const PRandomizeConfigurations>(std::move(*tuning));
  content.classicColors = classic->Count();
  content.challengeColors = challenge->Count();
  return content;
}

}  // namespace Vexlo
