#pragma once
// A scroll view: dragging moves its content inside the viewport. The normalised position is 0 at
// the left / bottom edge of the content and 1 at the right / top. Headless there is no inertia:
// a drag moves the content with the finger, and Clamped and Elastic both keep the content
// covering the viewport (Elastic ends where its spring would settle).
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  /// What scrolls; a child of the viewport.
  Ref<RectTransform> content;
  /// The visible area; null: the scroll view's own rectangle.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Hears the normalised position after every change made by a drag or a setter.
  UiEvent<Vector2> onValueChanged;

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 p);
  /// 0..1 while the content is larger than the view; a smaller content reads 0 or 1 by which edge it passes.
  float horizontalNormalizedPosition() const { return Normalized(0); }
  float verticalNormalizedPosition() const { return Normalized(1); }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  bool isDragging() const { return dragging_; }

  /// A drag moves the content with the finger, from where the drag began.
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  struct Bounds {
    Vector2 min, max;
  };
  RectTransform* View() const;
  Bounds ContentBounds() const;
  Bounds ViewBounds() const;
  float Normalized(int axis) const;
  void SetAxis(int axis, float value);
  /// The move that brings the content, shifted by delta, back over the view.
  Vector2 ClampOffset(Vector2 delta) const;
  void MoveContentTo(Vector2 anchored);
  Vector2 dragStartLocal_;
  Vector2 contentStart_;
  bool dragging_ = false;
};

}  // namespace engine
