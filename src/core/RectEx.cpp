/*
 * Turns a component's local size and offset into a world rectangle, and draws random points from
 * that same rectangle.
 */
#include "core/RectEx.h"

#include "engine/Random.h"
#include "engine/Transform.h"

namespace Vexlo {

engine::Rect RectEx::GetRect() const {
  const engine::Vector3 scale = transform()->lossyScale();
  const float sx = scale.x * _scaleTouch.x;
  const float sy = scale.y * _scaleTouch.y;
  const engine::Vector3 p = transform()->position();
  // The centre is turned into a minimum corner below: a centre x of 5 with width 4 starts at 3.
  const float w = sx * _width, h = sy * _height;
  const float cx = p.x + sx * _offset.x, cy = p.y + sy * _offset.y;
  return {cx - w / 2.0f, cy - h / 2.0f, w, h};
}

engine::Vector2 RectEx::GetRandomPos() const {
  const engine::Rect r = GetRect();
  const float x = engine::Random::Range(r.xMin(), r.xMax());
  const float y = engine::Random::Range(r.yMin(), r.yMax());
  return {x, y};
}

}  // namespace Vexlo
