#pragma once
// Scrolls a panorama layer's texture sideways by a fixed step each frame.
#include "engine/Component.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"

namespace Vexlo {

class MaterialOffsetScroller : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> _background;
  /// Texture units per 60 frames (a fixed step of _speed / 60 per frame, not the frame time).
  float _speed = 0.0f;
  /// The background renderer's own material instance.
  engine::MaterialPtr _material;

  void Start() override { SetTexture(); }
  /// Offset x += _speed / 60; back to 0 once it exceeds 0.7.
  void Update() override;
  /// Takes the renderer's own material and gives it the background sprite's texture.
  void SetTexture();
  /// Offset x back to 0.
  void ResetMaterial();
};

}  // namespace Vexlo
