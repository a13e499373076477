#pragma once
// Dims a UI element slightly while it is pressed.
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"

namespace Vexlo {

class OnMouseHover : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  /// The group faded; the one on its own object when unset.
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  void Awake() override {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
  }
  /// Alpha 0.9 while pressed.
  void OnPointerDown(engine::PointerEventData&) override {
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(0.9f);
  }
  /// Alpha 1 once released.
  void OnPointerUp(engine::PointerEventData&) override {
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(1.0f);
  }
};

}  // namespace Vexlo
