#pragma once
// The bus-out map: the road-grid map builder on an extended grid with a single row above the map,
// where the station road joins, and the top-edge tiles that mark the columns with no road up to it.
#include <array>
#include <cstdint>
#include <optional>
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
  /// The base's road tiles, then the top-edge tiles of the columns without a road in the top row. The
  /// tiles set aside by ClearTileItem are kept when they stand exactly as this build would make them
  /// (same layout and rules, untouched since their build) and destroyed otherwise.
  void GenTileItem(std::span<const Quazzle::RoadTileConfigData> roads) override;
  /// Empties the lists and grids like the base, but sets the tiles aside for the build that follows
  /// (every clear of the level builder is followed by one); a second clear destroys them.
  void ClearTileItem() override;
  /// The border width of the level builder (20).
  int32_t GetExtraMapIndex() const { return ExtraMapIndex(); }

  /// One flag per column: true when the column's top-row cell holds no road tile.
  static std::vector<bool> CalculateExitAvailability(const Quazzle::RoadMapLayout& layout);

 private:
  /// What a tile looked like when its build ended: its pose, and each tile component's visibility,
  /// pose and (for the crossing) collider. A tile with more components than a mark holds is never kept.
  struct PartMark {
    bool shown = false, detects = false;
    uint64_t stamp = 0;
    bool operator==(const PartMark&) const = default;
  };
  struct TileMark {
    engine::Vector3 placed;
    bool shown = false;
    uint64_t stamp = 0;
    bool complete = true;
    std::array<PartMark, 2> parts{};
    bool operator==(const TileMark&) const = default;
  };
  /// The tiles of the last build between a clear and the next build.
  struct SetAside {
    Quazzle::RoadMapLayout layout;
    std::vector<Quazzle::Rule> rules;
    std::vector<engine::Ref<Quazzle::RoadTile>> tiles;
    std::vector<TileMark> marks;
    engine::MaterialPtr roadSide;
  };

  TileMark Mark(const Quazzle::MapRoad& road, Quazzle::RoadTile& tile) const;
  std::span<const Quazzle::Rule> RuleList() const;
  /// The set-aside tiles taken as this build's, when they stand as it would make them.
  bool KeepSetAside();
  /// Destroys the set-aside tiles and whatever else the containers hold, as the base's clear does.
  void DropSetAside();

  std::vector<TileMark> marks_;
  std::optional<SetAside> setAside_;
};

}  // namespace Vexlo
