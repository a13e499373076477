/*
 * Computes each UI rectangle from its parent's rectangle, anchors, pivot and size delta, and
 * caches the result. Readers first bring the cache up to date, which asks the parent for its own
 * rectangle and so works down from the topmost RectTransform. Setters sync, change a field, then
 * lay out again and pass a changed rectangle on to the children. The local position is the stored
 * truth; the anchored position is always its distance from the cached anchor reference point, so
 * that point must be current before either is converted.
 */
#include "engine/RectTransform.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {

GameObject* CreateUi(const std::string& name, Transform* parent) { return GameObject::CreateWith<RectTransform>(name, parent); }

GameObject* CreatePlacedUi(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* object = CreateUi(name, parent);
  RectTransform* rect = RectOf(object);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(pos);
  return object;
}

// With anchors at the parent's corners and a zero size delta, the size equals the parent's: in a
// 300 by 200 parent it is 300 * 1 + 0 by 200 * 1 + 0.
GameObject* CreateStretchedUi(const std::string& name, Transform* parent) {
  GameObject* object = CreateUi(name, parent);
  RectTransform* rect = RectOf(object);
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  return object;
}

RectTransform* RectOf(const GameObject* object) { return object ? RectOf(object->transform()) : nullptr; }

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject() ? gameObject()->parentObject() : nullptr;
  return RectOf(p);
}

// Without a RectTransform parent the layout uses an empty rectangle, so the anchors add nothing
// and the size is the size delta alone.
void RectTransform::Sync() const {
  const RectTransform* p = parentRect();
  SyncWith(p, p ? p->rect() : Rect{});
}

void RectTransform::Apply(const RectTransform* parent, const Rect& pr, bool keepLocalPosition) const {
  // Const readers reach this through Sync, yet a new layout may have to move the transform.
  auto* self = const_cast<RectTransform*>(this);
  Vector3 lp = localPosition();
  Vector2 span = anchorMax_ - anchorMin_;
  Vector2 size{pr.width * span.x + sizeDelta_.x, pr.height * span.y + sizeDelta_.y};
  // The rectangle is relative to the pivot: size 100 by 40 with pivot (0.5, 0) gives x -50, y 0.
  Rect next(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
  // The pivot's place within the anchor span, in the parent's space: parent x -100, width 200,
  // anchors 0.5 to 1 and pivot 0.5 give -100 + 200 * 0.75 = 50.
  Vector2 ref{pr.x + pr.width * (anchorMin_.x + span.x * pivot_.x), pr.y + pr.height * (anchorMin_.y + span.y * pivot_.y)};
  // Needs the old anchorRef_, so it must run before that is overwritten below.
  Vector2 anchored = keepLocalPosition ? Vector2(lp.x - ref.x, lp.y - ref.y) : Vector2(lp.x - anchorRef_.x, lp.y - anchorRef_.y);
  Rect before = rect_;
  bool wasSynced = synced_;
  rect_ = next;
  anchorRef_ = ref;
  syncedParent_ = parent;
  syncedParentRect_ = pr;
  synced_ = true;
  self->SetLocalPosition({ref.x + anchored.x, ref.y + anchored.y, lp.z});
  // Children depend on this rectangle, not on its position, so a pure move stops here. A first
  // layout always goes on to them.
  if (wasSynced && before == next) return;
  for (auto& child : gameObject()->children())
    if (RectTransform* c = RectOf(child.get()); c && !child->IsDestroyed()) c->SyncWith(this, rect_);
  // Runs after the children are laid out, so listeners see them updated; the first layout notifies
  // nobody.
  if (wasSynced && (before.width != next.width || before.height != next.height)) NotifySizeChanged();
}

void RectTransform::NotifySizeChanged() const {
  // Listeners may add or remove components: go over live references.
  std::vector<Ref<Component>> live;
  for (auto& c : gameObject()->components())
    if (dynamic_cast<RectSizeListener*>(c.get()) && !c->IsDestroyed()) live.emplace_back(c.get());
  // A listener destroyed by an earlier one is skipped, and one added meanwhile is not called in
  // this round.
  for (auto& ref : live)
    if (Component* c = ref.Get()) dynamic_cast<RectSizeListener*>(c)->OnRectSizeChanged();
}

// When the world position stays, the local position is kept and the anchored position follows from
// it; otherwise the anchored position is kept and the local one recomputed.
void RectTransform::OnParentChanged(bool worldPositionStays) {
  const RectTransform* p = parentRect();
  Apply(p, p ? p->rect() : Rect{}, worldPositionStays);
}

template <class F>
void RectTransform::Change(F&& change) {
  // Without this, Apply would measure the anchored position from an outdated reference point and
  // the rectangle would jump.
  Sync();
  const std::array<Vector2, 4> before{anchorMin_, anchorMax_, pivot_, sizeDelta_};
  change();
  if (before != std::array<Vector2, 4>{anchorMin_, anchorMax_, pivot_, sizeDelta_}) NoteLayoutChange();
  Apply(syncedParent_, syncedParentRect_);
}

void RectTransform::SetAnchorMin(Vector2 a) { Change([&] { anchorMin_ = a; }); }
void RectTransform::SetAnchorMax(Vector2 a) { Change([&] { anchorMax_ = a; }); }
// As at run time on a phone: the anchored position stays, so the rectangle moves around the new pivot.
void RectTransform::SetPivot(Vector2 p) { Change([&] { pivot_ = p; }); }
void RectTransform::SetSizeDelta(Vector2 s) { Change([&] { sizeDelta_ = s; }); }

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  Vector3 lp = localPosition();
  return {lp.x - anchorRef_.x, lp.y - anchorRef_.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Sync();
  SetLocalPosition({anchorRef_.x + p.x, anchorRef_.y + p.y, localPosition().z});
}

Vector2 RectTransform::offsetMin() const {
  Vector2 ap = anchoredPosition();
  return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  Vector2 ap = anchoredPosition();
  return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the minimum edges and leaves the maximum ones. With pivot 0.5, size delta 100 and anchored
// position 0, the offsets are -50 and 50; setting -30 gives d = 20, size delta 80 and position 10,
// hence -30 and 50.
void RectTransform::SetOffsetMin(Vector2 o) {
  Vector2 d = o - offsetMin();
  Vector2 ap = anchoredPosition();
  SetSizeDelta(sizeDelta_ - d);
  SetAnchoredPosition({ap.x + d.x * (1 - pivot_.x), ap.y + d.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vector2 o) {
  Vector2 d = o - offsetMax();
  Vector2 ap = anchoredPosition();
  SetSizeDelta(sizeDelta_ + d);
  SetAnchoredPosition({ap.x + d.x * pivot_.x, ap.y + d.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Sync();
  int i = static_cast<int>(axis);
  float parentSize = i == 0 ? syncedParentRect_.width : syncedParentRect_.height;
  float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  // The anchors already supply part of the size: for 150 in a parent of 200 with span 1, the delta
  // is -50.
  Vector2 s = sizeDelta_;
  (i == 0 ? s.x : s.y) = size - parentSize * span;
  SetSizeDelta(s);
}

Rect RectTransform::rect() const {
  Sync();
  return rect_;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
          TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

Vector3 RectTransform::WorldCenter() const {
  Rect r = rect();
  Vector2 c = r.center();
  return TransformPoint({c.x, c.y, 0});
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 screen) const {
  Sync();
  // The rectangle's plane seen along the screen's z axis: solve origin + l.x * ex + l.y * ey = screen.
  Vector3 o = TransformPoint({0, 0, 0});
  Vector3 ex = TransformPoint({1, 0, 0}) - o;
  Vector3 ey = TransformPoint({0, 1, 0}) - o;
  float det = ex.x * ey.y - ey.x * ex.y;
  // A rectangle seen edge-on or scaled to nearly nothing has no unique solution.
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  float dx = screen.x - o.x, dy = screen.y - o.y;
  return Vector2{(dx * ey.y - ey.x * dy) / det, (ex.x * dy - dx * ex.y) / det};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  auto local = ScreenPointToLocal(screen);
  return local && rect().Contains(*local);
}

Vector2 RectTransform::ConvertLocalPoint(const RectTransform& from, const RectTransform& to, Vector2 local) {
  Vector3 p = to.InverseTransformPoint(from.TransformPoint({local.x, local.y, 0}));
  return {p.x, p.y};
}

}  // namespace engine
