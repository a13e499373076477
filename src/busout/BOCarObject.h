#pragma once
// The bus-out car, as far as a level build makes it: its seats, which of its two models shows
// them, its colour, and the report at the end of its first drive.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "roadgrid/CarObject.h"

namespace Vexlo {

class BOCarObject : public Quazzle::CarObject {
 public:
  /// The seats of the standard model and of the long-seat model.
  static constexpr int32_t kStandardSeats = 4, kMediumSeats = 6;

  /// Seats; 4 unless the template or the spawner sets another value.
  int32_t NumSeat = kStandardSeats;
  /// The 6-seat model and the standard model; exactly one is shown (the first may be absent).
  engine::Ref<engine::GameObject> _mediumCarModel, _activeCarModel;
  /// Seat anchors of the standard and of the 6-seat model.
  std::vector<engine::Ref<engine::Transform>> _activeSeatsList, _mediumSeatsList;
  /// Raised with this car at the end of its first drive; the spawner connects the mode manager.
  std::function<void(BOCarObject*)> ActionMoveToEndPathSuccess;

  /// Seats first, then the base's set-up; the colour comes from SetCarSkin, not the base's counter.
  void SetCarConfig(const Quazzle::CarConfig& carConfig, engine::Quaternion rotate, const std::string& id) override;
  /// Only 4 or 6 seats, and only on a car with a 6-seat model: NumSeat = seats and the model to match.
  void SetUpCarSize(int32_t seats);
  /// Shows the 6-seat model exactly when NumSeat is 6, else the standard one.
  void SwitchCarModel();
  /// Paints the body with the level's car material of that colour; no such material changes nothing.
  void SetCarSkin(int32_t colour);
  /// The colour index; -1 until painted.
  int32_t SkinIndex() const { return _skinIndex; }

 private:
  int32_t _skinIndex = -1;
};

}  // namespace Vexlo
