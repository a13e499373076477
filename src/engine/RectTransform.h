#pragma once
// The transform of every UI object: a rectangle placed by anchors in its parent's rectangle.
// The anchored position is the pivot's offset from the anchor reference point, the point at the
// pivot's fraction between the two anchors. The Transform's local position stays the truth, so
// tweens of position keep working; the anchored position is read from it. When a rectangle
// changes, its children are re-placed at once, keeping their anchored positions and size deltas.
#include <array>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class GameObject;
class Graphic;
class CanvasGroup;
class Canvas;
class RectMask;

/// Implemented by components that want to hear when their object's rectangle changes size.
class RectSizeListener {
 public:
  virtual ~RectSizeListener() = default;  ///< Listeners are components; the object owns them.
  /// Called after the rectangle of the component's object changed width or height.
  virtual void OnRectSizeChanged() = 0;
};

class RectTransform final : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  /// Anchors as fractions of the parent's rectangle, (0,0) bottom-left to (1,1) top-right.
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  /// The pivot as a fraction of the own rectangle; (0.5, 0.5) is the centre.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 p);
  /// Size minus the anchors' span of the parent's size, in parent units.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 s);
  /// The pivot's offset from the anchor reference point, in parent units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  /// Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 o);
  void SetOffsetMax(Vector2 o);
  /// Sets the size along one axis keeping the anchors: sizeDelta absorbs the difference.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The rectangle in local units, relative to the pivot (x, y is its lower-left corner).
  Rect rect() const;
  /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// The rectangle's centre in world space (screen pixels under a screen canvas).
  Vector3 WorldCenter() const;
  /// The point of the rectangle's plane under a screen point, in local units; nullopt when the
  /// rectangle is seen edge-on.
  std::optional<Vector2> ScreenPointToLocal(Vector2 screen) const;
  /// True when a screen point lies inside the rectangle (minimum edges in, maximum edges out).
  bool ContainsScreenPoint(Vector2 screen) const;
  /// A local point of `from` expressed in the local units of `to`.
  static Vector2 ConvertLocalPoint(const RectTransform& from, const RectTransform& to, Vector2 local);

  /// The parent's transform when it is a RectTransform, else nullptr.
  RectTransform* parentRect() const;
  /// Refreshes the placement after a re-parent or a change of the parent's rectangle; reads do it themselves.
  void Sync() const;
  /// As Sync with the parent's rectangle already known (the caller synced the parent).
  void SyncWith(const RectTransform* parent, const Rect& parentRect) const {
    if (!synced_ || parent != syncedParent_ || !(parentRect == syncedParentRect_)) Apply(parent, parentRect);
  }
  /// SyncWith, then the rectangle: the top-down walks of the hit test and the layout use it.
  const Rect& SyncedRect(const RectTransform* parent, const Rect& parentRect) const {
    SyncWith(parent, parentRect);
    return rect_;
  }

  // Components of this object the UI walks need, kept while they are enabled and active.
  /// The enabled graphic, canvas group, canvas and mask of the object (nullptr when none).
  Graphic* graphic() const { return graphic_; }
  CanvasGroup* canvasGroup() const { return group_; }
  Canvas* canvas() const { return canvas_; }
  RectMask* mask() const { return mask_; }

 protected:
  /// Keeping the world position re-derives the anchored position; otherwise the anchored position stays.
  void OnParentChanged(bool worldPositionStays) override;

 private:
  friend class Graphic;
  friend class CanvasGroup;
  friend class Canvas;
  friend class RectMask;
  template <class F>
  void Change(F&& change);
  void Apply(const RectTransform* parent, const Rect& parentRect, bool keepLocalPosition = false) const;
  void NotifySizeChanged() const;

  // What the hit test reads of every object comes first, to share as few cache lines as it can.
  mutable Rect rect_;
  mutable const RectTransform* syncedParent_ = nullptr;
  mutable Rect syncedParentRect_;
  mutable bool synced_ = false;
  Graphic* graphic_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Canvas* canvas_ = nullptr;
  RectMask* mask_ = nullptr;
  mutable Vector2 anchorRef_;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

/// Makes a UI object (one whose transform is a RectTransform) under parent.
GameObject* CreateUi(const std::string& name, Transform* parent = nullptr);
/// CreateUi stretched over its whole parent (anchors 0..1, no size delta).
GameObject* CreateStretchedUi(const std::string& name, Transform* parent = nullptr);
/// CreateUi of that size at pos from its parent's centre.
GameObject* CreatePlacedUi(const std::string& name, Transform* parent, Vector2 pos, Vector2 size);
/// The RectTransform of a UI object; nullptr for an object made with a plain Transform.
RectTransform* RectOf(const GameObject* object);
/// RectOf for a transform. An exact type check: the hit test asks it of every UI object.
inline RectTransform* RectOf(Transform* t) {
  return t && t->IsExactly<RectTransform>() ? static_cast<RectTransform*>(t) : nullptr;
}

}  // namespace engine
