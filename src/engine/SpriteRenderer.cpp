/*
 * Works out a sprite's local box from pivot, drawn size and flips.
 */
#include "engine/SpriteRenderer.h"

namespace engine {

Bounds SpriteRenderer::localBounds() const {
  if (sprite.empty()) return {};
  const Vector2 drawn = drawMode == SpriteDrawMode::Simple ? sprite.size : size;
  // Size (2, 2) with pivot (0, 0) gives (1, 1).
  Vector2 offset = Vector2::Scale(Vector2(0.5f, 0.5f) - sprite.pivot, drawn);
  if (flipX) offset.x = -offset.x;
  if (flipY) offset.y = -offset.y;
  return {Vector3(offset.x, offset.y, 0.0f), Vector3(drawn.x, drawn.y, 0.0f)};
}

}  // namespace engine
