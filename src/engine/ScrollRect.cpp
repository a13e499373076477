/*
 * Slides a content rect behind a view rect, by dragging or by a normalized position, and reports
 * each move to listeners. Both ways compare the two rects in the view's local space and end in
 * MoveContentTo. On each axis, 0 lines up the left or bottom edges and 1 the right or top ones.
 */
#include "engine/ScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {
namespace {
float At(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& AtRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Uses the object's own rect when no viewport is set or it is gone. The result may be null, so
// callers test it before asking for bounds.
RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return RectOf(gameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = View()->rect();
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* view = View();
  // Starts inside out, so the first corner sets both ends. The box stays aligned to the view's
  // axes even when the content is rotated.
  Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (Vector3 corner : content->GetWorldCorners()) {
    Vector3 p = view->InverseTransformPoint(corner);
    b.min = {std::fmin(b.min.x, p.x), std::fmin(b.min.y, p.y)};
    b.max = {std::fmax(b.max.x, p.x), std::fmax(b.max.y, p.y)};
  }
  return b;
}

float ScrollRect::Normalized(int axis) const {
  if (!content || View() == nullptr) return 0.0f;
  Bounds c = ContentBounds(), v = ViewBounds();
  float contentSize = At(c.max, axis) - At(c.min, axis), viewSize = At(v.max, axis) - At(v.min, axis);
  // Content that fits has nothing to scroll, and the division below would be by zero or a negative
  // size, so the answer is just 0 or 1.
  if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) return At(v.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
  // With content from -300 to 700 and a view from 0 to 400, this is 300 / 600 = 0.5.
  return (At(v.min, axis) - At(c.min, axis)) / (contentSize - viewSize);
}

void ScrollRect::SetAxis(int axis, float value) {
  RectTransform* c = content.Get();
  if (c == nullptr || View() == nullptr) return;
  if (movementType != MovementType::Unrestricted) value = Mathf::Clamp01(value);
  Bounds cb = ContentBounds(), vb = ViewBounds();
  float hidden = (At(cb.max, axis) - At(cb.min, axis)) - (At(vb.max, axis) - At(vb.min, axis));
  // The reverse of Normalized: with the same sizes, 0.5 hides 600 and wants the content's low edge
  // at 0 - 300 = -300.
  float wantedMin = At(vb.min, axis) - value * hidden;
  Vector2 anchored = c->anchoredPosition();
  float next = At(anchored, axis) + wantedMin - At(cb.min, axis);
  // Also stops a listener that sets the same position again from calling itself without end.
  if (std::fabs(At(anchored, axis) - next) <= 0.01f) return;
  AtRef(anchored, axis) = next;
  MoveContentTo(anchored);
}

// Each axis moves separately, so listeners may be called twice.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetAxis(0, p.x);
  SetAxis(1, p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }

// Returns the correction to add to a move of delta not yet made. With the view from 0 to 400 and
// content from -300 to 700, a delta of 350 would put the left edge at 50, so the correction is
// -50.
Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds c = ContentBounds(), v = ViewBounds();
  c.min += delta;
  c.max += delta;
  // Content smaller than the view sticks to the left and to the top, as on a phone.
  if (horizontal) {
    float minOffset = v.min.x - c.min.x, maxOffset = v.max.x - c.max.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    if (c.max.y < v.max.y) offset.y = v.max.y - c.max.y;
    else if (c.min.y > v.min.y) offset.y = v.min.y - c.min.y;
  }
  return offset;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
  // Set first, so the position passed to listeners is the new one.
  content->SetAnchoredPosition(anchored);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content || View() == nullptr) return;
  auto local = View()->ScreenPointToLocal(data.position);
  if (!local) return;
  dragStartLocal_ = *local;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !isActiveAndEnabled() || !content || View() == nullptr) return;
  auto local = View()->ScreenPointToLocal(data.position);
  if (!local) return;
  Vector2 current = content->anchoredPosition();
  // Measured from the start of the drag, not from the last event: after overshooting an edge by
  // 50, the pointer must come back 50 before the content moves again.
  Vector2 wanted = contentStart_ + (*local - dragStartLocal_);
  if (!horizontal) wanted.x = current.x;
  if (!vertical) wanted.y = current.y;
  wanted += ClampOffset(wanted - current);
  if (wanted != current) MoveContentTo(wanted);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
