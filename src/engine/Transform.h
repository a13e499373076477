#pragma once
// Position, rotation and scale of an object, local to its parent, with world conversions
// through the hierarchy. Euler angles read back as they were set.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    Place(p);
    Touch();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  /// Local Euler angles: the ones last set, else derived from the rotation in [0, 360).
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 e);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
  }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  /// World Euler angles: as last set through SetEulerAngles while unchanged since, else derived.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 e);
  /// World scale, ignoring rotation shear.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 euler, bool worldSpace = false);

  /// Local point to world space (position, rotation and scale of every ancestor).
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  /// Directions ignore position and scale.
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  /// Vectors ignore position only.
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;

  Transform* parent() const;
  /// Re-parents; nullptr makes the object a root of its scene. worldPositionStays keeps the world pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// Finds a descendant by a slash-separated path of names ("Panel/Button"); nullptr when absent.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root() const;
  /// Grows whenever any transform's local pose or parent changes; caches of world poses compare it.
  static uint64_t PoseChangeCount() { return poseChanges_; }
  /// The PoseChangeCount of the latest change to this transform or an ancestor (pose or parent):
  /// unchanged exactly while the world pose stays as it was.
  uint64_t WorldPoseStamp() const { return worldStamp_; }
  /// Grows with every change the UI layout reads: a rectangle's placement or size, a UI object made,
  /// moved in the hierarchy, switched on or off or destroyed, its components added, removed, enabled
  /// or disabled, a text or sprite that sizes it. The end-of-frame layout pass is skipped while it stays.
  static uint64_t LayoutChangeCount() { return layoutChanges_; }
  static void NoteLayoutChange() { ++layoutChanges_; }
  /// A transform lives inside its object's block and dies with it.
  std::weak_ptr<const Object> Life() const override;

 protected:
  /// Called at the end of SetParent, before activity changes run; subclasses re-place themselves.
  virtual void OnParentChanged(bool /*worldPositionStays*/) {}

 private:
  /// Records a change of the local pose or the parent, on this transform and every descendant.
  void Touch();
  void StampTree(uint64_t stamp);
  // Sets the local position; a UI object's that really moves is a layout change.
  void Place(Vector3 p);

  static inline uint64_t poseChanges_ = 0;
  static inline uint64_t layoutChanges_ = 0;
  uint64_t worldStamp_ = 0;
  // The world position and rotation last worked out, with the stamp and parent they hold for: the
  // same sums as a fresh walk up the hierarchy, done once per change instead of at every read.
  struct WorldCache {
    uint64_t stamp = UINT64_MAX;
    const Transform* parent = nullptr;
    bool Holds(uint64_t s, const Transform* p) const { return stamp == s && parent == p; }
  };
  mutable WorldCache positionCache_, rotationCache_;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  std::optional<Vector3> localEulerHint_;
  std::optional<Vector3> worldEulerHint_;
  Quaternion worldRotationAtHint_;
};

}  // namespace engine
