#pragma once
// The tiles a road-grid map is made of: road tiles with their closed sides and lane direction, block
// tiles, and the tile components a road tile carries (the lane centre line and the pedestrian crossing).
#include <cstdint>
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SmallList.h"
#include "levels/LevelConfig.h"
#include "roadgrid/RuleTile3D.h"

namespace Quazzle {

struct MapRoad;
class RoadTile;
class RoadSkin;
class TileItemSkin;

enum class eTileItemComponentType : int32_t { LineCenter = 0, CrossRoad = 1 };

/// A part of a tile that is shown or hidden as a whole (its own child object).
class TileItemComponent : public engine::Component {
 public:
  engine::Ref<class TileItem> _tileItem;
  eTileItemComponentType _componentType = eTileItemComponentType::LineCenter;

  eTileItemComponentType ComponentType() const { return _componentType; }
  /// Activates the object, then OnShow.
  void Show();
  /// OnHide, then deactivates the object.
  void Hide();
  /// The object is active.
  bool IsShowing() const;
  /// Sets the local Euler angles, degrees.
  void SetRos(engine::Vector3 angles);
  virtual void OnShow() {}
  virtual void OnHide() {}
};

/// The pedestrian crossing: a box that pedestrians touch to know they stand on a crossing.
class CrossRoad : public TileItemComponent {
 public:
  engine::Ref<engine::BoxCollider> ColliderDetectsPedestrian;

  /// Takes the object's own box collider when none is set.
  void Awake() override;
  /// Switches the pedestrian-detecting collider on or off.
  void EnableColliderDetectsPedestrian(bool enabled);
  /// Local rotation (0, 90, 0).
  void SetDisplayVertical();
  /// Local rotation (0, 0, 0).
  void SetDisplayHorizontal();
};

/// The centre line between two parallel lanes.
class LineCenter : public TileItemComponent {
 public:
  engine::Ref<engine::Transform> _lineTrans;
  /// A RoadTileConfigData::eRoadDirectionType, set in the template; nothing reads it.
  int32_t LineDirection = 0;
};

/// A tile on a map cell; base of road and block tiles.
class TileItem : public engine::Component {
 public:
  /// Scene coordinate of a map tile; extended coordinate of an edge-strip tile.
  Cell Coordinate;
  Tile::Type _typeType = Tile::Type::Road;
  /// Kept in place: a road tile has two, the centre line and the crossing.
  engine::SmallList<engine::Ref<TileItemComponent>, 2> _lsTileItemComponent;
  /// The skin of the model the rule chose; may be unset.
  engine::Ref<::Quazzle::TileItemSkin> TileItemSkin;
  /// The rule tile; looked up on the object when unset.
  engine::Ref<RuleTile3D> _ruleTile3D;

  /// The first component of that type, or null.
  TileItemComponent* GetTileComponent(eTileItemComponentType type) const;
  /// The rule tile's neighbour flags (all false without a rule tile).
  NeighbourFlags GetNeighborTile();
  /// The map builder's road tile at this tile's extended coordinate plus step, or null.
  RoadTile* GetNeighborExtraBlock(Cell step) const;
  engine::Vector3 GetLocalPos() const;
  void SetPos(engine::Vector3 position);
  Tile::Type GetTileType() const { return _typeType; }
  /// The rule tile of this tile, or null.
  RuleTile3D* RuleTile();
  /// Moves the tile by offset in world space.
  void ApplyTileOffset(engine::Vector3 offset);
  /// The extended coordinate (the scene coordinate for a bare tile).
  virtual Cell ExtraCoordinate() const { return Coordinate; }
  /// Second-pass work once every tile of the map has its rule; nothing for a bare tile.
  virtual void ApplyTileComponent() {}
};

/// A road tile of the map or of an edge strip.
class RoadTile final : public TileItem {
 public:
  Cell CoordinateExtraMap;
  RoadTileConfigData::eRoadDirectionType RoadDirectionType = RoadTileConfigData::eRoadDirectionType::None;
  /// True when the extended cell on that side holds no road tile; all false until the rule pass.
  bool IsBlockLeft = false, IsBlockRight = false, IsBlockTop = false, IsBlockDown = false;

  /// Hides every tile component (the template's tree is complete by then).
  void Awake() override;
  Cell ExtraCoordinate() const override { return CoordinateExtraMap; }
  /// First pass, from the map layout: the rule's model, the neighbour flags and the closed sides.
  void ApplyExtraTileItemRule(const MapRoad& road, const RuleTileScriptableObject* rules);
  /// Second pass: shows the centre line when the layout drew one here.
  void ApplyTileComponent() override;
  /// Shows the centre line, turned (0, 90, 0) on a vertical lane.
  void ShowLineCenter();
  /// Shows the crossing: (0, 0, 0) when vertical, (0, 90, 0) otherwise.
  void ShowCrossRoad(bool isVerticalDisplay);
  bool IsShowLineCenter() const;
  /// The chosen model's skin is a Road skin with id RoadSideOnly.
  bool IsRoadSideOnly() const;
  /// The rule tile has applied a rule.
  bool IsApplyRule();
  /// The rule tile's road skin, or null.
  RoadSkin* GetRoadSkin();

 private:
  bool lineCenterDue_ = false;
};

/// A block tile; the map builder never makes one.
class BlockTile final : public TileItem {
 public:
  Cell CoordinateExtraMap;
  Cell ExtraCoordinate() const override { return CoordinateExtraMap; }
  /// Applies its rule tile and nothing else.
  void ApplyExtraTileItemRule();
};

}  // namespace Quazzle
