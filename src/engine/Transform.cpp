/*
 * Keeps an object's local position, rotation and scale and derives its world pose through the
 * parent chain. Pose writes store local values, then stamp the whole subtree with a new number;
 * world position and rotation are cached against that stamp and the parent, and recomputed on the
 * first read after either changes. Euler angles are remembered as given beside the quaternion,
 * which stays the real rotation. Hierarchy edits move the owning pointer between a parent's child
 * list and the scene's roots, whose order is the sibling order.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace engine {

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.Normalized();
  Touch();
  // Angles remembered from an earlier Euler write no longer describe this rotation.
  localEulerHint_.reset();
  worldEulerHint_.reset();
}

// Returns the angles as last written where possible: 450 degrees about one axis reads back as 450,
// though as a rotation it equals 90.
Vector3 Transform::localEulerAngles() const {
  return localEulerHint_ ? *localEulerHint_ : localRotation_.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
  localRotation_ = Quaternion::Euler(e);
  Touch();
  localEulerHint_ = e;
  worldEulerHint_.reset();
}

// Once attached, the weak pointer follows the game object's ownership instead of the transform's
// own.
std::weak_ptr<const Object> Transform::Life() const {
  return gameObject() ? gameObject()->weak_from_this() : weak_from_this();
}

// Stamped downward at each change, so a reader of the world stamp never walks up the hierarchy.
void Transform::Touch() { StampTree(++poseChanges_); }

// Stores the local position without stamping, so the caller must call Touch afterwards. Layout is
// notified only when a rect really moves.
void Transform::Place(Vector3 p) {
  if (p != localPosition_ && RectOf(this)) NoteLayoutChange();
  localPosition_ = p;
}

// Gives every descendant the same stamp, which makes their cached world poses stale too; a write
// therefore costs time in proportion to the subtree.
void Transform::StampTree(uint64_t stamp) {
  worldStamp_ = stamp;
  if (GameObject* g = gameObject())
    for (const auto& child : g->children_) child->transform()->StampTree(stamp);
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parentObject();
  return p ? p->transform() : nullptr;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  if (!p) return localPosition_;
  // The parent is part of the key because the cached point was computed through it.
  if (!positionCache_.Holds(worldStamp_, p)) {
    worldPosition_ = p->TransformPoint(localPosition_);
    positionCache_ = {worldStamp_, p};
  }
  return worldPosition_;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  Place(p ? p->InverseTransformPoint(world) : world);
  Touch();
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  if (!p) return localRotation_;
  if (!rotationCache_.Holds(worldStamp_, p)) {
    worldRotation_ = (p->rotation() * localRotation_).Normalized();
    rotationCache_ = {worldStamp_, p};
  }
  return worldRotation_;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  localRotation_ = p ? (Quaternion::Inverse(p->rotation()) * world).Normalized() : world.Normalized();
  Touch();
  localEulerHint_.reset();
  worldEulerHint_.reset();
}

// The world hint counts only while the rotation still equals the one recorded with it, so turning
// a parent drops it without any notice. For a root, local and world angles are the same, so the
// local hint serves as well.
Vector3 Transform::eulerAngles() const {
  Quaternion r = rotation();
  if (worldEulerHint_ && r == worldRotationAtHint_) return *worldEulerHint_;
  if (!parent() && localEulerHint_) return *localEulerHint_;
  return r.EulerAngles();
}

void Transform::SetEulerAngles(Vector3 e) {
  // Must come first, as SetRotation clears both hints.
  SetRotation(Quaternion::Euler(e));
  if (!parent()) localEulerHint_ = e;
  worldEulerHint_ = e;
  // Read back rather than taken from e: under a parent the stored rotation has been through an
  // inverse and a normalisation, so it may differ by rounding.
  worldRotationAtHint_ = rotation();
}

// Multiplies scales axis by axis and ignores rotation: parent (2, 2, 2) and local (0.5, 1, 3) give
// (1, 2, 6).
Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 dir = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 euler, bool worldSpace) {
  Quaternion q = Quaternion::Euler(euler);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace) SetRotation(q * rotation());
  else SetLocalRotation(localRotation_ * q);
}

// Scale, then rotation, then offset, then the same in each ancestor. For an unrotated root at x =
// 1 with scale 2, local x = 3 becomes 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  Transform* par = parent();
  return par ? par->TransformPoint(p) : p;
}

// Undoes TransformPoint from the outermost ancestor inwards. An axis with scale 0 cannot be
// inverted and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* par = parent();
  Vector3 p = par ? par->InverseTransformPoint(world) : world;
  Vector3 unrotated = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

// Like TransformPoint but without the offsets, so positions in the chain have no effect.
Vector3 Transform::TransformVector(Vector3 local) const {
  Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
  Transform* par = parent();
  return par ? par->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  Transform* par = parent();
  Vector3 v = par ? par->InverseTransformVector(world) : world;
  Vector3 unrotated = Quaternion::Inverse(localRotation_) * v;
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  GameObject* target = newParent ? newParent->gameObject() : nullptr;
  if (target == self->parent_) return;
  // IsChildOf also holds for the transform itself, so this refuses self-parenting too.
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world pose has to be read before relinking, while the old parent chain is still in place.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  auto take = [self](ObjectList& v) {
    auto it = std::find_if(v.begin(), v.end(), [self](auto& p) { return p.get() == self; });
    // This copy keeps the object alive while it is in neither list.
    std::shared_ptr<GameObject> owned = *it;
    v.erase(it);
    return owned;
  };
  Scene* oldScene = self->scene();
  std::shared_ptr<GameObject> owned = self->parent_ ? take(self->parent_->children_) : take(oldScene->roots_);
  self->parent_ = target;
  Touch();
  if (RectOf(this)) NoteLayoutChange();
  if (target) {
    target->children_.push_back(owned);
    self->scene_ = target->scene();
  } else {
    // A detached object stays in its scene, as the last root.
    self->scene_ = oldScene;
    oldScene->roots_.push_back(owned);
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // Local scale is the old world scale divided by the new parent's: 6 under a parent of 2
    // becomes 3, and a parent axis of 0 gives 0.
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    // The scale was written directly, so descendants need a fresh stamp.
    Touch();
  }
  OnParentChanged(worldPositionStays);
  // A root has no parent to switch it off, hence true.
  self->UpdateActiveInHierarchy(target ? target->activeInHierarchy() : true);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
  auto& kids = gameObject()->children_;
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return kids[index]->transform();
}

int Transform::GetSiblingIndex() const {
  GameObject* self = gameObject();
  const auto& list = self->parent_ ? self->parent_->children_ : self->scene()->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == self) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* self = gameObject();
  auto& list = self->parent_ ? self->parent_->children_ : self->scene()->roots_;
  auto it = std::find_if(list.begin(), list.end(), [self](auto& p) { return p.get() == self; });
  if (it == list.end()) return;
  auto owned = *it;
  list.erase(it);
  // The index applies to the list without this object: moving A to 1 in A, B, C gives B, A, C.
  // Negative values mean first, too large ones last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, owned);
  if (RectOf(this)) NoteLayoutChange();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Walks one name per slash, taking the first match among the children in sibling order. It never
// goes back to try a later child of the same name, so a path can fail although a twin would have
// matched.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Transform* next = nullptr;
    for (auto& child : cur->gameObject()->children_)
      if (!child->IsDestroyed() && child->name() == part) { next = child->transform(); break; }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

}  // namespace engine
