#pragma once
// Thin skins over the map's sprite renderers that the selected environment dresses: the ground,
// a road model's surface, sides and dust, a model's tiled skin, and the extra blocks around a map.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/SmallList.h"
#include "engine/SpriteRenderer.h"
#include "levels/LevelConfig.h"

namespace Quazzle {

/// The ground under the map, a tiled sprite.
class GroundSkin : public engine::Component {
 public:
  /// The sprite is never replaced.
  bool isFixedTexture = false;
  std::string _imgSkin;
  engine::Ref<engine::SpriteRenderer> _renderer;

  /// Sets the sprite unless the texture is fixed.
  void UpdateSkin(const std::string& sprite);
  void setPos(engine::Vector3 p);
  void SetLocalPos(engine::Vector3 p);
  /// Tiled draw size in world units.
  void SetTiledSize(engine::Vector2 size);
  /// Tiled size = the grid size in cells.
  void MatchingSkinWithInGridSize(Cell gridSize);
};

/// The look of one road model: its surface, its side renderers and the dust beside it.
class RoadSkin final : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> RoadImg;
  /// Kept in place: a model has one side renderer, and a map holds thousands of models.
  engine::SmallList<engine::Ref<engine::Renderer>, 1> _lsRoadSkin;
  std::vector<engine::Ref<engine::SpriteRenderer>> _lsDustSkin;

  void UpdateRoadImage(const std::string& sprite);
  /// Gives every road-side renderer the list as its slots (one list, held by all of them).
  void UpdateRoadSideSkin(const engine::SharedMaterialList& materials);
  /// Gives the colour to every dust renderer.
  void UpdateDustOutSideSkin(engine::Color color);
};

/// The tiled skin of a road model.
class TileItemSkin final : public engine::Component {
 public:
  enum class eId : int32_t { None = 0, RoadSideOnly = 1, RoadCenterThreeLane = 2, ConnerThreeSmallToBig = 3 };
  enum class TileSkinType : int32_t { Road = 0 };
  eId id = eId::None;
  TileSkinType type = TileSkinType::Road;
  engine::Ref<engine::SpriteRenderer> _render;

  /// The renderer's tiled size.
  void UpdateSize(engine::Vector2 size);
};

/// A corner or side block of the surroundings, flipped by its direction.
class ExtraBlock : public engine::Component {
 public:
  enum class eExtraDirection : int32_t { Right = 0, Top = 1, Left = 2, Bot = 3, RightTop = 4, RightBot = 5, LeftTop = 6, LeftBot = 7 };
  engine::Ref<engine::SpriteRenderer> _renderer;

  /// Places and flips the renderer by direction (0 to 7), then sizes it (2 max(range.x, 1), 2 max(range.y, 1)).
  void SetExtraBlock(Cell range, int32_t direction);
  /// The renderer's local position and both flips.
  void SetFlip(engine::Vector3 position, bool flipX, bool flipY);
};

}  // namespace Quazzle
