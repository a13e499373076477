#pragma once
// A 2D image drawn in the world at its object's transform.
#include <string>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

/// A sprite as a renderer draws it; an empty name means no sprite.
struct Sprite {
  std::string name;
  /// Name of the texture the sprite is cut from.
  std::string texture;
  /// Size in world units at scale 1.
  Vector2 size = Vector2::one();
  /// Pivot as a fraction of the size, (0, 0) bottom-left; the object's origin sits on it.
  Vector2 pivot{0.5f, 0.5f};
  bool operator==(const Sprite&) const = default;
  bool empty() const { return name.empty(); }
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
 public:
  Sprite sprite;
  /// Tint multiplied with the sprite; its alpha fades it.
  Color color = Color::white();
  /// Mirror the image about the pivot.
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Drawn size in world units for Sliced and Tiled; Simple draws the sprite's own size.
  Vector2 size = Vector2::one();
  /// Local box of the drawn image; empty with no sprite.
  Bounds localBounds() const override;
};

}  // namespace engine
