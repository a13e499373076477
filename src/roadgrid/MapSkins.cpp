/*
 * Small setters that put sprites, sizes, materials and colours on the renderers of the ground, the
 * road tiles and the border blocks. A missing renderer is skipped, so a partly wired object keeps
 * working with the parts it has.
 */
#include "roadgrid/MapSkins.h"

#include <algorithm>

#include "engine/Transform.h"

namespace Quazzle {

void GroundSkin::UpdateSkin(const std::string& sprite) {
  // A ground with a fixed texture ignores the environment's sprite; its size can still change.
  if (isFixedTexture || !_renderer) return;
  _renderer->sprite.name = sprite;
}

void GroundSkin::setPos(engine::Vector3 p) { transform()->SetPosition(p); }

void GroundSkin::SetLocalPos(engine::Vector3 p) { transform()->SetLocalPosition(p); }

void GroundSkin::SetTiledSize(engine::Vector2 size) {
  if (_renderer) _renderer->size = size;
}

void GroundSkin::MatchingSkinWithInGridSize(Cell gridSize) {
  // One unit of tiled size per cell: a 34 by 44 grid gives a size of (34, 44).
  SetTiledSize({static_cast<float>(gridSize.x), static_cast<float>(gridSize.y)});
}

void RoadSkin::UpdateRoadImage(const std::string& sprite) {
  if (RoadImg) RoadImg->sprite.name = sprite;
}

void RoadSkin::UpdateRoadSideSkin(const engine::SharedMaterialList& materials) {
  for (const auto& renderer : _lsRoadSkin)
    if (renderer) renderer->SetSharedMaterials(materials);
}

void RoadSkin::UpdateDustOutSideSkin(engine::Color color) {
  for (const auto& renderer : _lsDustSkin)
    if (renderer) renderer->color = color;
}

void TileItemSkin::UpdateSize(engine::Vector2 size) {
  if (_render) _render->size = size;
}

void ExtraBlock::SetExtraBlock(Cell range, int32_t direction) {
  using D = eExtraDirection;
  // Eight directions share four poses. An x offset of 1 goes with flipX and a z offset of 1 with
  // flipY, so change them as pairs. An unknown direction keeps the previous pose but is still
  // sized below.
  switch (static_cast<D>(direction)) {
    case D::Right: case D::RightBot: SetFlip({0, 0, 1}, false, true); break;
    case D::Top: case D::LeftTop: SetFlip({1, 0, 0}, true, false); break;
    case D::Left: case D::Bot: case D::LeftBot: SetFlip({1, 0, 1}, true, true); break;
    case D::RightTop: SetFlip({0, 0, 0}, false, false); break;
    default: break;
  }
  if (_renderer)
    _renderer->size = {2.0f * static_cast<float>(std::max(range.x, 1)), 2.0f * static_cast<float>(std::max(range.y, 1))};
}

void ExtraBlock::SetFlip(engine::Vector3 position, bool flipX, bool flipY) {
  if (!_renderer) return;
  _renderer->transform()->SetLocalPosition(position);
  _renderer->flipX = flipX;
  _renderer->flipY = flipY;
}

}  // namespace Quazzle
