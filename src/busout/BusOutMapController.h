#pragma once
// The bus-out map: the road-grid map builder on an extended grid with a single row above the map,
// where the station road joins, and the top-edge tiles that mark the columns with no road up to it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "busout/BusStationController.h"
#include "engine/SpriteRenderer.h"
#include "roadgrid/GridPlace.h"
#include "roadgrid/MapController.h"
#include "roadgrid/RoadMapLayout.h"

namespace Vexlo {


/// The top-edge decoration: one tile per map column, left to right.
class BusOutMapHandler : public engine::Component {
 public:
  /// Sprites of the road ends along the edge (editor values; nothing reads them).
  std::string Road_Side_Only, Road_Two_Way;
  /// One tile per column of the widest map.
  std::vector<engine::Ref<engine::SpriteRenderer>> tiles;

  /// Every tile hidden, then tile i shown exactly when canExitAtColumn[i]; columns past the tiles are never shown.
  void Setup(const std::vector<bool>& canExitAtColumn);
};

/// The bus-out grid place: E columns on each side, E rows below the map and one above it.
class BOGridPlace : public Quazzle::GridPlace {
 protected:
  Quazzle::Cell ExtendedSize(int32_t width, int32_t height) const override;
};

class BusOutMapController : public Quazzle::MapController {
 public:
  /// The bus station above the map.
  engine::Ref<BusStationController> _busStation;
  /// The top-edge decoration; looked up in the scene on first use when unset.
  engine::Ref<BusOutMapHandler> _busOutMapHandler;

  /// The map builder of the loaded scene when it is the bus-out one, else null.
  static BusOutMapController* Current();
  /// The station, or null.
  BusStationController* BusStation() const { return _busStation.Get(); }
  /// The base's road tiles, then the top-edge tiles of the columns without a road in the top row.
  void GenTileItem(std::span<const Quazzle::RoadTileConfigData> roads) override;
  /// The border width of the level builder (20).
  int32_t GetExtraMapIndex() const { return ExtraMapIndex(); }

  /// One flag per column: true when the column's top-row cell holds no road tile.
  static std::vector<bool> CalculateExitAvailability(const Quazzle::RoadMapLayout& layout);
};

}  // namespace Vexlo
