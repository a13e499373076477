#pragma once
// Colliders: solids on objects that take part in contacts, triggers and queries while enabled and
// active. Boxes and spheres are exact and oriented by their object's world transform; a mesh
// collider is the oriented box of its mesh bounds; a 2D polygon collider lies in its object's x-y
// plane, takes no part in the 3D world, and answers by its bounds.
#include <cstdint>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rigidbody.h"

namespace engine {

class Transform;

/// A collider's solid in world space: an oriented box or a sphere, with its world bounds.
struct WorldShape {
  enum class Kind : uint8_t { Box, Sphere };
  Kind kind = Kind::Box;
  Vector3 center;
  /// Unit axes of a box.
  Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  /// Half extents of a box along its axes, world units.
  Vector3 half;
  /// Radius of a sphere, world units.
  float radius = 0.0f;
  Bounds bounds;
};

/// One point where two colliders touch, as seen from one of them.
struct ContactPoint {
  /// World position, midway between the two surfaces.
  Vector3 point;
  /// Unit normal pointing from the other collider toward this one.
  Vector3 normal;
  /// Distance between the surfaces at the point: negative while they penetrate.
  float separation = 0.0f;
};

/// A contact between two non-trigger colliders, as seen from one side; it names the other side.
struct Collision {
  Ref<Collider> collider;
  /// The other collider's rigid body; null for a static collider.
  Ref<Rigidbody> rigidbody;
  /// The other collider's transform and object; nullptr once that collider is gone.
  Transform* transform() const;
  GameObject* gameObject() const;
  /// Contact points of this step (empty on exit).
  std::vector<ContactPoint> contacts;
  /// Unit normal pointing from the other collider toward this one (zero on exit).
  Vector3 normal;
  /// The other side's velocity minus this side's, from the bodies' motion over the last step, units/s.
  Vector3 relativeVelocity;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  /// The contact at index i, 0 <= i < contactCount().
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

class Collider : public Component {
 public:
  ~Collider() override;
  /// Triggers report enter/stay/exit of overlaps instead of contacts; read at every step.
  bool isTrigger = false;

  /// Centre in the object's local space.
  Vector3 center() const { return center_; }
  /// Ignored (with a logged error) unless every component is finite.
  void SetCenter(Vector3 c);
  /// The world axis-aligned box around the solid, from the current pose.
  Bounds bounds() const { return Shape().bounds; }
  /// The point of the solid nearest to p; p itself when inside.
  Vector3 ClosestPoint(Vector3 p) const;
  /// The point of bounds() nearest to p.
  Vector3 ClosestPointOnBounds(Vector3 p) const { return bounds().ClosestPoint(p); }
  /// The nearest enabled rigid body on this object or an ancestor; nullptr when static.
  Rigidbody* attachedRigidbody() const;
  /// The solid in world space from the current pose.
  virtual WorldShape Shape() const = 0;
  /// False for colliders that take no part in contacts and queries (no mesh, 2D polygons).
  virtual bool HasShape() const { return true; }

  /// Joins the physics world.
  void OnEnable() override;
  /// Leaves the physics world; every contact and trigger it was in ends with an exit at once.
  void OnDisable() override;

 protected:
  /// The geometry changed: cached world shapes are stale (only a collider in the world has one).
  void GeometryChanged() const;
  /// An oriented box of the given local centre and half size, through the object's transform.
  WorldShape LocalBoxShape(Vector3 localCenter, Vector3 localHalf) const;

 private:
  friend class PhysicsWorld;
  Vector3 center_;
  bool inWorld_ = false;
};

class BoxCollider : public Collider {
 public:
  /// Full size in the object's local space (1, 1, 1 by default).
  Vector3 size() const { return size_; }
  /// Ignored (with a logged error) unless every component is finite and not negative.
  void SetSize(Vector3 s);
  WorldShape Shape() const override;

 private:
  Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
 public:
  /// Radius in the object's local space (0.5 by default), scaled by the largest axis of the world scale.
  float radius() const { return radius_; }
  /// Ignored (with a logged error) unless finite and not negative.
  void SetRadius(float r);
  WorldShape Shape() const override;

 private:
  float radius_ = 0.5f;
};

class MeshCollider : public Collider {
 public:
  /// The mesh's bounds in the object's local space; the collider is that box (offset by center()).
  const Bounds& meshBounds() const { return meshBounds_; }
  /// Gives the collider its mesh, by the mesh's local bounds; non-finite or negative extents are refused.
  void SetMeshBounds(const Bounds& b);
  /// Drops the mesh: the collider then takes no part.
  void ClearMesh();
  bool hasMesh() const { return hasMesh_; }
  bool HasShape() const override { return hasMesh_; }
  WorldShape Shape() const override;

 private:
  Bounds meshBounds_;
  bool hasMesh_ = false;
};

class PolygonCollider2D : public Collider {
 public:
  /// Added to every point, in the object's local x-y plane.
  Vector2 offset;
  int pathCount() const { return static_cast<int>(paths_.size()); }
  /// Resizes the path list (empty paths added); negative counts give 0.
  void SetPathCount(int n);
  /// Path i's points in the object's local x-y plane; an empty list when i is out of range.
  std::vector<Vector2> GetPath(int i) const;
  /// Sets path i, 0 <= i < pathCount(); other indexes are refused with a logged error.
  void SetPath(int i, std::vector<Vector2> points);
  /// Never part of the 3D world.
  bool HasShape() const override { return false; }
  /// The world box around every point (flat: the local plane z = 0; center() is not used, offset places
  /// the points); a point at the offset when there are none.
  WorldShape Shape() const override;

 private:
  std::vector<std::vector<Vector2>> paths_ = {{}};
};

}  // namespace engine
