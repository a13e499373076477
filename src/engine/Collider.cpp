/*
 * Turns a collider's local geometry and its object's transform into a world-space shape, worked
 * out afresh on every Shape() call. The checked setters refuse bad values, keep the old ones, and
 * otherwise end in GeometryChanged, which drops cached shapes only when the collider is in the
 * physics world. Enabling and disabling move a collider in and out of that world. Boxes and meshes
 * share LocalBoxShape, while a 2D polygon yields just a world box around its points.
 */
#include "engine/Collider.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NarrowPhase.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace engine {
namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool FiniteNonNegative(Vector3 v) { return Finite(v) && v.x >= 0.0f && v.y >= 0.0f && v.z >= 0.0f; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Bounds BoxBounds(const WorldShape& s) {
  Vector3 ext;
  // Each axis adds its absolute components times its half extent, the tightest world box around a
  // rotated one. Half (2, 1, 1) turned 90 degrees about z gives extents (1, 2, 1).
  for (int k = 0; k < 3; ++k) ext += Abs(s.axis[k]) * s.half[k];
  Bounds b;
  b.center = s.center;
  b.extents = ext;
  return b;
}
}  // namespace

Transform* Collision::transform() const {
  Collider* c = collider.Get();
  return c ? c->transform() : nullptr;
}

GameObject* Collision::gameObject() const {
  Collider* c = collider.Get();
  return c ? c->gameObject() : nullptr;
}

Collider::~Collider() {
  // The derived part is already gone here, so nothing on this path may call Shape() or another
  // override.
  if (inWorld_) PhysicsWorld::Remove(this, false);
}

void Collider::SetCenter(Vector3 c) {
  if (!Finite(c)) {
    Log::Error("Collider centre must be finite on " + name());
    return;
  }
  center_ = c;
  GeometryChanged();
}

Vector3 Collider::ClosestPoint(Vector3 p) const { return NarrowPhase::ClosestPoint(Shape(), p); }

Rigidbody* Collider::attachedRigidbody() const {
  // Nearest object first, then component order within it. A body outside the world is passed over,
  // so it does not hide one on an ancestor.
  for (GameObject* g = gameObject(); g; g = g->parentObject())
    for (const auto& comp : g->components())
      if (auto* b = GameObject::As<Rigidbody>(comp.get()); b && PhysicsWorld::InWorld(b)) return b;
  return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Add(this); }
void Collider::OnDisable() { PhysicsWorld::Remove(this, true); }
void Collider::GeometryChanged() const {
  // One out of the world is measured afresh when it joins: sizing a new collider spoils no cache.
  if (PhysicsWorld::InWorld(this)) PhysicsWorld::Invalidate();
}

WorldShape Collider::LocalBoxShape(Vector3 localCenter, Vector3 localHalf) const {
  const Transform* t = transform();
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.center = t->TransformPoint(localCenter);
  Quaternion r = t->rotation();
  s.axis[0] = r * Vector3::right();
  s.axis[1] = r * Vector3::up();
  s.axis[2] = r * Vector3::forward();
  // The axes come from rotation alone and stay unit length, so scale must go into the half
  // extents. Abs keeps a mirrored object valid: scale (-2, 1, 1) with local half 0.5 gives (1,
  // 0.5, 0.5).
  s.half = Vector3::Scale(Abs(t->lossyScale()), localHalf);
  s.bounds = BoxBounds(s);
  return s;
}

void BoxCollider::SetSize(Vector3 s) {
  if (!FiniteNonNegative(s)) {
    Log::Error("BoxCollider size must be finite and not negative on " + name());
    return;
  }
  size_ = s;
  GeometryChanged();
}

WorldShape BoxCollider::Shape() const { return LocalBoxShape(center(), size_ * 0.5f); }

void SphereCollider::SetRadius(float r) {
  if (!std::isfinite(r) || r < 0.0f) {
    Log::Error("SphereCollider radius must be finite and not negative on " + name());
    return;
  }
  radius_ = r;
  GeometryChanged();
}

WorldShape SphereCollider::Shape() const {
  const Transform* t = transform();
  Vector3 sc = Abs(t->lossyScale());
  WorldShape s;
  s.kind = WorldShape::Kind::Sphere;
  s.center = t->TransformPoint(center());
  // The largest scale axis keeps the solid a true sphere: radius 0.5 under scale (1, 3, 2) becomes
  // 1.5.
  s.radius = radius_ * std::fmax(sc.x, std::fmax(sc.y, sc.z));
  s.bounds.center = s.center;
  s.bounds.extents = {s.radius, s.radius, s.radius};
  return s;
}

void MeshCollider::SetMeshBounds(const Bounds& b) {
  if (!Finite(b.center) || !FiniteNonNegative(b.extents)) {
    Log::Error("MeshCollider bounds must be finite with extents not negative on " + name());
    return;
  }
  meshBounds_ = b;
  // From here HasShape() answers true, even for a box of zero extents.
  hasMesh_ = true;
  GeometryChanged();
}

void MeshCollider::ClearMesh() {
  hasMesh_ = false;
  meshBounds_ = Bounds{};
  GeometryChanged();
}

// Extents are already half sizes, so they are not halved as BoxCollider's size is. Both centres
// add up in local space, before rotation and scale.
WorldShape MeshCollider::Shape() const { return LocalBoxShape(center() + meshBounds_.center, meshBounds_.extents); }

// Paths below n keep their points when the list grows or shrinks.
void PolygonCollider2D::SetPathCount(int n) { paths_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }

std::vector<Vector2> PolygonCollider2D::GetPath(int i) const {
  if (i < 0 || i >= pathCount()) return {};
  return paths_[static_cast<size_t>(i)];
}

void PolygonCollider2D::SetPath(int i, std::vector<Vector2> points) {
  if (i < 0 || i >= pathCount()) {
    Log::Error("PolygonCollider2D path " + std::to_string(i) + " out of range on " + name());
    return;
  }
  paths_[static_cast<size_t>(i)] = std::move(points);
}

WorldShape PolygonCollider2D::Shape() const {
  const Transform* t = transform();
  WorldShape s;
  bool any = false;
  for (const auto& path : paths_) {
    for (Vector2 p : path) {
      Vector3 w = t->TransformPoint(Vector3(p.x + offset.x, p.y + offset.y, 0.0f));
      // The first point must seed the box; encapsulating into the default one would also take in
      // the world origin.
      if (!any) s.bounds = Bounds(w, Vector3::zero());
      else s.bounds.Encapsulate(w);
      any = true;
    }
  }
  if (!any) s.bounds = Bounds(t->TransformPoint(Vector3(offset.x, offset.y, 0.0f)), Vector3::zero());
  // The axes keep their world-aligned defaults, so centre and half extents describe the same box
  // as bounds.
  s.center = s.bounds.center;
  s.half = s.bounds.extents;
  return s;
}

}  // namespace engine
