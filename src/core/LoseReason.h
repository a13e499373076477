#pragma once
// Why a level was lost, shared by every mode, the game flow and the fail dialog.

namespace Vexlo {

/// Why a level was lost.
enum class LoseReason { HitHuman = 0, TimeOut = 1, OutOfMove = 2, HitCar = 3, ParkingSpaceFull = 4 };

}  // namespace Vexlo
