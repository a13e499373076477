#pragma once
// The bus-out level builder: the road-grid builder's steps for a bus-out level, with the colour
// materials that a colour index selects for cars and passengers.
#include <cstdint>
#include <vector>

#include "engine/Renderer.h"
#include "roadgrid/LevelController.h"

namespace Vexlo {

class BusOutLevelController : public Quazzle::LevelController {
 public:
  /// Border width of the extended grid around a bus-out level, in cells: far enough for the exit
  /// checkpoints beside the map.
  static constexpr int32_t kExtraMapIndex = 20;

  /// The car and passenger materials of each colour index (the same length).
  std::vector<engine::MaterialPtr> _carSkins, _passengerSkins;

  int32_t GetExtraMapIndex() const override { return kExtraMapIndex; }
  /// The car material of the colour; null past the list's end or below 0.
  engine::MaterialPtr GetCarSkin(int32_t colour) const;
  /// The passenger material of the colour; null past the list's end or below 0.
  engine::MaterialPtr GetPassengerSkin(int32_t colour) const;
};

}  // namespace Vexlo
