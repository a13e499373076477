#pragma once
// What the scene sets on the game controller: the asset paths of its swipe-board level databases,
// its gameplay and generator settings and its two car colour sets, and the loaders of those assets.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

#include "game/CarSkinColor.h"
#include "game/GameConfigurations.h"
#include "levels/GeneratorConfig.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

/// Asset paths (without ".json") under the asset root.
struct GameControllerSettings {
  std::string findCarDatabase = "Levels/SwipeBoard/findCarDatabase";
  std::string freeTheBusDatabase = "Levels/SwipeBoard/freeTheBusDatabase";
  std::string multiStageLevelDatabase = "Levels/SwipeBoard/multiStageLevelDatabase";
  std::string levelDatabase = "Levels/SwipeBoard/levelDatabase";
  std::string escapselevelDatabase = "Levels/SwipeBoard/escapselevelDatabase";
  /// Files holding a JSON array of databases; only element [1] is played.
  std::string bosslevelDatabase = "Levels/SwipeBoard/bosslevelDatabase";
  std::string bossTutorialLevelDatabase = "Levels/SwipeBoard/bossTutorialLevelDatabase";
  std::string gameConfigurations = "GameAssets/GameConfigurations";
  std::string randomizeConfigurations = "GameAssets/PRandomizeConfigurations";
  std::string carSkinColorClassic = "GameAssets/CarSkinColorClassic";
  std::string carSkinColorChallenge = "GameAssets/CarSkinColorChallenge";

  /// The settings asset "GameAssets/GameControllerSettings"; defaults (logged) when unusable.
  static GameControllerSettings Load();
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GameControllerSettings, findCarDatabase, freeTheBusDatabase, multiStageLevelDatabase,
                                              levelDatabase, escapselevelDatabase, bosslevelDatabase,
                                              bossTutorialLevelDatabase, gameConfigurations, randomizeConfigurations,
                                              carSkinColorClassic, carSkinColorChallenge)
};

/// What the level generator reads from the game controller's assets.
struct SwipeGeneratorContent {
  /// The classic database, whose element catalogue the generator builds with.
  std::shared_ptr<const Dravolin::LevelDatabase> catalogue;
  std::shared_ptr<const PRandomizeConfigurations> tuning;
  /// Count of the classic and of the challenge colour set.
  int32_t classicColors = 0, challengeColors = 0;
  /// The colour count of a mode's colour set: the challenge set in Escapse, the classic one otherwise.
  int32_t ColorCount(EGameMode mode) const { return mode == EGameMode::Escapse ? challengeColors : classicColors; }
};

/// Loads the generator's content through the settings; nothing (logged) when an asset is unusable.
std::optional<SwipeGeneratorContent> LoadSwipeGeneratorContent(const GameControllerSettings& settings);

/// A level database asset; nothing (logged) when it is missing or unusable.
std::shared_ptr<Dravolin::LevelDatabase> LoadLevelDatabase(const std::string& path);
/// The multi-stage level database, read at the current stage; nothing (logged) when unusable.
std::shared_ptr<Dravolin::LevelDatabase> LoadMultiStageLevelDatabase(const std::string& path);
/// An asset holding a JSON array of level databases; nothing (logged) when unusable.
std::optional<std::vector<std::shared_ptr<Dravolin::LevelDatabase>>> LoadLevelDatabaseArray(const std::string& path);
/// A car colour set asset; nothing (logged) when unusable.
std::optional<CarSkinColor> LoadCarSkinColor(const std::string& path);

}  // namespace Vexlo
