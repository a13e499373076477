/*
 * Update does nothing until SetTexture has found a renderer and taken its material; from then on
 * Update and ResetMaterial both write that one material's x offset.
 */
#include "game/MaterialOffsetScroller.h"

namespace Vexlo {

void MaterialOffsetScroller::Update() {
  if (!_material) return;
  float& x = _material->mainTextureOffset.x;
  x += _speed / 60.0f;
  if (x > 0.7f) x = 0.0f;
}

void MaterialOffsetScroller::SetTexture() {
  engine::SpriteRenderer* background = _background.Get();
  if (background == nullptr) return;
  _material = background->material();
  if (_material) _material->mainTexture = background->sprite.texture;
}

void MaterialOffsetScroller::ResetMaterial() {
  if (_material) _material->mainTextureOffset.x = 0.0f;
}

}  // namespace Vexlo
