/*
 * Feeds PGameLogic from the config, session and shop singletons, so the generator gets its inputs
 * as arguments. Colour filling runs through FillCarColorFor, which reduces the CarSkinChroma
 * result to plain number pairs.
 */
#include "game/LevelGeneration.h"

#include <utility>

#include "core/GameConfig.h"
#include "engine/Random.h"
#include "game/GameController.h"
#include "game/ModeRules.h"

namespace Vexlo {

void GenerateLevel(PGameLogic& logic, PMap map, int32_t levelIndex, EGameMode mode, int32_t colorCount) {
  // remote points into the three locals below, so it is valid just until this function returns.
  // Modes without a record leave its pointers at their defaults.
  GeneratorDesigns remote;
  LevelClassicDesign classic;
  LevelBossDesign boss;
  LevelEscapeDesign escape;
  // Only the record of the build being made is read.
  if (mode == EGameMode::Classic) remote.classic = &(classic = GameConfig::GetLevelClassicDesign());
  if (mode == EGameMode::Boss) remote.boss = &(boss = GameConfig::GetLevelBossDesign());
  if (mode == EGameMode::Escapse) remote.escape = &(escape = GameConfig::GetLevelEscapeDesign());
  logic.InitGame(std::move(map), levelIndex, mode, remote, colorCount, engine::Random::Global());
}

// The difficulty comes from the session even when mode is not the session's own.
std::vector<CarChroma> CarSkinChroma(EGameMode mode) {
  ShopDatabase* shop = ShopDatabase::Ins();
  if (shop == nullptr) return {};
  const int32_t difficulty = static_cast<int32_t>(GameController::Session().ChallengeDifficulty);
  const ModeRules& rules = ModeRules::Of(mode);
  const CarItemData* car =
      rules.carSkin == CarSkin::ChallengeCar ? shop->GetCarEscapeData(difficulty) : shop->GetCarUsingIn(rules);
  return car ? car->GetChroma() : std::vector<CarChroma>{};
}

void FillCarColorForCurrentMode(Dravolin::Level& level) { FillCarColorFor(level, GameController::Session().GameMode); }

void FillCarColorFor(Dravolin::Level& level, EGameMode mode) {
  std::vector<CarChromaSet> sets;
  // Just the number of materials is passed on: a chroma of size 4 with three materials becomes {4,
  // 3}. Without chroma, FillCarColor gets an empty list.
  for (const CarChroma& chroma : CarSkinChroma(mode))
    sets.push_back({chroma.size, static_cast<int32_t>(chroma.GetMaterials().size())});
  PGameLogic::FillCarColor(level, sets);
}

bool IsRuleBossLevel(EGameMode curMode, int32_t curLv) {
  return PGameLogic::IsBossLevel(curMode, GameConfig::IsShowBossMode(curLv));
}

}  // namespace Vexlo
