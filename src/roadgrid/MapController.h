#pragma once
// The map builder of a road-grid (and, through BusOutMapController, bus-out) scene: turns a level
// into grids, road tiles with edge strips, models, lane lines, ground, road sides and decor, and
// answers every later question about the map. The layout itself is plain (RoadMapLayout.h); this
// component applies it to the scene. Owned by its scene: one instance per loaded mode scene.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "levels/LevelConfig.h"
#include "roadgrid/EffectEmojiCarRelease.h"
#include "roadgrid/GridPlace.h"
#include "roadgrid/MapSkins.h"
#include "roadgrid/RoadMapLayout.h"
#include "roadgrid/RuleTile3D.h"
#include "roadgrid/TileItem.h"

namespace Vexlo {
struct VornEnvironmentItemData;
}

namespace Quazzle {

class LevelController;

/// The map builder's editor values ("GameAssets/MapControllerSettings").
struct MapControllerSettings {
  std::string _blockTile = "BlockTile";
  std::string _roadTile = "RoadTile";
  /// Exit emoji sprites, used in turn (at least one).
  std::vector<std::string> _emojData;
  /// The exit-emoji effect template and the particle played where the car left.
  std::string _emojiEffect = "EffectEmojiCarRelease";
  std::string _EmojiParticleSystem = "EmojiParticle";
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(MapControllerSettings, _blockTile, _roadTile, _emojData, _emojiEffect,
                                              _EmojiParticleSystem)
};

/// Sides a car leaves the screen through.
enum class CarExitSide : int32_t { None = 0, Top = 1, Down = 2, Left = 3, Right = 4 };

class MapController : public Vexlo::SingletonScene<MapController> {
 public:
  engine::Ref<LevelController> _levelController;
  /// Block tile template; never instantiated.
  std::string _blockTile;
  std::string _roadTile;
  engine::Ref<GridPlace> _grid;
  engine::Ref<GroundSkin> _groundSkin;
  /// Editor flag; nothing reads it.
  bool _cameraForcusCenter = false;
  engine::Ref<engine::Transform> _blockTileContainer, _RoadContainer, _mapDecorItemContain;
  engine::Ref<engine::GameObject> _cameraFocusTarget, _cameraTargetDefault;
  std::vector<std::string> _emojData;
  std::string _emojiEffect, _EmojiParticleSystem;
  /// Exit-emoji effects still alive.
  std::vector<engine::Ref<EffectEmojiCarRelease>> _listCoinResult;
  /// Every tile made for the level: map tiles and strip tiles.
  std::vector<engine::Ref<TileItem>> _lsTileItem;
  /// Map road tiles in road-list order.
  std::vector<engine::Ref<RoadTile>> _lsRoadTile;
  /// Map road tiles, then strip tiles, in creation order.
  std::vector<engine::Ref<RoadTile>> _lsExtraRoad;
  std::vector<engine::Ref<engine::GameObject>> _mapDecorObjects;
  /// The level's width and height.
  Cell MapSize;
  /// The map outline; hidden whenever a grid is generated.
  engine::Ref<engine::GameObject> _bound;
  /// Index of the next exit emoji sprite; never reset by a build.
  int32_t CurRandomEmojiReleaseCar = 0;

  /// Registers the instance and reads the shared road rules (an unreadable asset leaves tiles without models).
  void Awake() override;
  /// Takes the editor values.
  void ApplySettings(const MapControllerSettings& settings);
  /// Replaces the road rules (null: no tile gets a model).
  void SetRules(std::optional<RuleTileScriptableObject> rules) { rules_ = std::move(rules); }
  const RuleTileScriptableObject* Rules() const { return rules_ ? &*rules_ : nullptr; }
  GridPlace* GetGridPlace() const { return _grid.Get(); }
  /// The layout applied last.
  const RoadMapLayout& Layout() const { return layout_; }

  /// The layout and extended grids, the ground and its skin.
  virtual void GenGrid(const LevelConfig& level);
  /// Road tiles of the road list, the edge strips, then both rule passes; nothing (warned) before GenGrid.
  virtual void GenTileItem(std::span<const RoadTileConfigData> roads);
  /// The environment's road-side material and 4 to 9 decor objects (none in bus-out or without decor).
  void TryApplySkinForEnv();
  /// Destroys every tile and empties the lists and grids.
  virtual void ClearTileItem();
  /// Destroys the decor, then waits one frame.
  engine::Routine ClearMapDecor();

  /// Level cell to scene cell and back.
  Cell SwapCoordinateToApplySceneGrid(Cell c) const { return SwapToSceneGrid(c, MapSize.y); }
  engine::Vector2 SwapCoordinateToApplySceneGrid(engine::Vector2 c) const {
    return {c.x, static_cast<float>(MapSize.y) - c.y - 1.0f};
  }
  /// Scene cell to extended cell: (x + E, y + E).
  Cell ConvertCoordinateGridCellToExtraGridCell(Cell scene) const;
  GridCell* GetGridCell(Cell scene) const;
  GridCell* GetExtraGridCell(Cell extra) const;
  Cell ExtraMapSize() const;
  /// The map road tile at a scene cell; null off the map or without road (never a strip tile).
  RoadTile* GetRoadTile(Cell scene) const;
  /// The road tile at an extended cell, strips included; null outside the extended grid.
  RoadTile* GetExtraRoadTile(Cell extra) const;
  /// Some map road tile shows its centre line.
  bool IsMultiTrack() const;
  /// Shows a crossing on the road tile of every listed scene cell that has one.
  void ShowCrossRoad(std::span<const Cell> scene, bool isVerticalDisplay);

  /// The exit emoji where the car left the screen, flying into the screen by the side it left.
  void ListenCarOutOfScreen(engine::Component* car, CarExitSide directionOut);
  /// Moves, turns and (de)activates the default camera target.
  void SetDefaultTargetCameraOnMap(engine::Vector3 pos, float height, float zOffset, engine::Vector3 angleCamera,
                                   bool isActive);
  /// Moves the focus target; it takes the road-grid camera controller's world orientation.
  void SetTargetCameraFocus(engine::Vector3 pos, float height, float zOffset, bool isActive);
  void SetTargetCameraFocusActivity(bool active);
  void SetTargetCameraDefaultActivity(bool active);

 protected:
  /// E of the level builder (the road-grid default without one).
  int32_t ExtraMapIndex() const;
  /// Applies the layout's tiles to the scene and runs both rule passes on them.
  void BuildTiles();
  /// The layout of the road records on the grid made last, rules applied; false (warned) before GenGrid.
  bool LayOutTiles(std::span<const RoadTileConfigData> roads);
  /// Where a fresh tile of the road is placed, before its rule's offset.
  engine::Vector3 TilePlace(const MapRoad& road) const;
  /// Lists tiles made for the layout, one per road in layout order, and marks their cells as road.
  void ListTiles(std::span<const engine::Ref<RoadTile>> tiles);
  /// Empties the tile lists, the layout and the grids; the tiles themselves are left alone.
  void ForgetTiles();
  /// Destroys whatever the tile containers still hold.
  void DestroyContainerChildren();
  /// The road-side material the environment put on the listed tiles, or null.
  const engine::MaterialPtr& RoadSideMaterial() const { return roadSideMaterial_; }

 private:
  RoadTile* MakeTile(engine::Vector3 position);
  void ListTile(const MapRoad& road, RoadTile* tile);
  EffectEmojiCarRelease* CloneCoinResult(engine::Vector3 p);
  void PlaceDecor(const Vexlo::VornEnvironmentItemData& env);

  RoadMapLayout layout_;
  std::optional<RuleTileScriptableObject> rules_;
  engine::MaterialPtr roadSideMaterial_;
};

}  // namespace Quazzle
