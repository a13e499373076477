#pragma once
// The swipe-board generator as play runs it: these gather what the pure generator takes (the
// remote design records, the shop's colour sets for the current mode and difficulty, the one
// global generator) and call it.
#include <cstdint>
#include <vector>

#include "core/GameMode.h"
#include "levels/LevelGenerator.h"
#include "levels/SwipeLevel.h"
#include "shop/ShopDatabase.h"

namespace Vexlo {

/// Generates the level of that index and mode on map with the rules' design records and the one
/// global generator (PGameLogic::InitGame's throws pass through).
void GenerateLevel(PGameLogic& logic, PMap map, int32_t levelIndex, EGameMode mode, int32_t colorCount);
/// The colour sets of a mode: car skin 0 in FindCar, the challenge car of the current difficulty in
/// Escapse, the selected car skin otherwise; none when the catalogue has no such skin.
std::vector<CarChroma> CarSkinChroma(EGameMode mode);
/// PGameLogic::FillCarColor with the colour sets of the current mode.
void FillCarColorForCurrentMode(Dravolin::Level& level);
/// PGameLogic::FillCarColor with the colour sets of a mode.
void FillCarColorFor(Dravolin::Level& level, EGameMode mode);
/// PGameLogic::IsBossLevel with the boss-level rule's answer for classic level curLv.
bool IsRuleBossLevel(EGameMode curMode, int32_t curLv);

}  // namespace Vexlo
