#pragma once
// The level-failed dialog of every board mode. (Its show, texts, revive and replay join this class
// with the dialog framework; the lose reasons are shared by every mode already.)
namespace Vexlo {

class FailDialog {
 public:
  /// Why a level was lost, shared by all modes.
  enum class LoseReason { HitHuman = 0, TimeOut = 1, OutOfMove = 2, HitCar = 3, ParkingSpaceFull = 4 };
};

}  // namespace Vexlo
