#pragma once
// The game's modes, classic variants and challenge difficulties.

namespace Vexlo {

enum class EGameMode { Classic = 0, Escapse = 1, Boss = 2, Custom = 3, FindCar = 4, BusOut = 5 };
/// The variant of a classic level; only Normal occurs in play.
enum class EGameType { Normal = 0, FTEC = 1, MSL = 2 };
enum class ChallengeDifficulty { Normal = 0, Hard = 1 };

}  // namespace Vexlo
