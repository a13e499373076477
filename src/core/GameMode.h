#pragma once
// The game's modes, classic variants and challenge difficulties.
#include "engine/Json.h"

namespace Vexlo {

enum class EGameMode { Classic = 0, Escapse = 1, Boss = 2, Custom = 3, FindCar = 4, BusOut = 5 };
/// The variant of a classic level; only Normal occurs in play.
enum class EGameType { Normal = 0, FTEC = 1, MSL = 2 };
enum class ChallengeDifficulty { Normal = 0, Hard = 1 };

}  // namespace Vexlo

// Saved records name these by number; any other number is refused when read.
template <>
struct engine::JsonEnumerators<Vexlo::EGameMode> {
  static constexpr std::array values{Vexlo::EGameMode::Classic, Vexlo::EGameMode::Escapse, Vexlo::EGameMode::Boss,
                                     Vexlo::EGameMode::Custom,  Vexlo::EGameMode::FindCar, Vexlo::EGameMode::BusOut};
};
template <>
struct engine::JsonEnumerators<Vexlo::EGameType> {
  static constexpr std::array values{Vexlo::EGameType::Normal, Vexlo::EGameType::FTEC, Vexlo::EGameType::MSL};
};
template <>
struct engine::JsonEnumerators<Vexlo::ChallengeDifficulty> {
  static constexpr std::array values{Vexlo::ChallengeDifficulty::Normal, Vexlo::ChallengeDifficulty::Hard};
};
