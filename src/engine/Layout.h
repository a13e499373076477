#pragma once
// Automatic layout: horizontal, vertical and grid groups that place their active children, a
// content-size fitter that sizes its own rectangle, and LayoutElement overrides. A layout pass
// runs the horizontal axis for every controller, parents before children (on one object the
// fitter before the group), then the vertical axis the same way, so a text's height is measured
// at its new width. It runs at the end of a frame for every active controller when something it
// reads changed since the last pass (Transform::LayoutChangeCount, or a setting of a controller or
// LayoutElement) or the last pass itself changed something; a pass that would change nothing is
// skipped. LayoutRebuilder::ForceRebuildLayoutImmediate lays out one subtree at once.
// Sizes of an object (min, preferred, flexible) come from its layout group, text and image
// (the sprite's native size), the larger winning; a LayoutElement value of 0 or more replaces them.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

/// Padding in UI units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

/// Where content sits in its area, row by row: Upper, Middle, Lower; then Left, Center, Right.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

/// A layout component's settings as numbers, so that the pass can tell whether any was changed.
using LayoutSettings = std::array<float, 12>;

/// Overrides the sizes a layout reads; negative values leave them alone.
class LayoutElement final : public Component {
 public:
  /// Layout groups skip this object.
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  LayoutSettings Settings() const;
  /// Watched for changes of its settings while enabled.
  void OnEnable() override;
  void OnDisable() override;
};

namespace LayoutUtility {
/// The object's sizes along an axis (0 horizontal, 1 vertical); preferred is at least min.
LayoutSizes Sizes(const RectTransform* rt, int axis);
inline float GetPreferredSize(const RectTransform* rt, int axis) { return Sizes(rt, axis).preferred; }
inline float GetMinSize(const RectTransform* rt, int axis) { return Sizes(rt, axis).min; }
}  // namespace LayoutUtility

/// A component that sets sizes or positions in the layout pass.
class LayoutController : public Component {
 public:
  /// Applies the layout along an axis (0 horizontal, 1 vertical).
  virtual void SetLayout(int axis) = 0;
  /// True for controllers of their own rectangle (fitters), which run before groups on one object.
  virtual bool controlsSelf() const { return false; }
  /// The settings the controller lays out by.
  virtual LayoutSettings Settings() const = 0;
  /// Controllers take part in the end-of-frame pass while enabled.
  void OnEnable() override;
  void OnDisable() override;
};

class LayoutGroup : public LayoutController {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Sizes along an axis as computed from the children.
  virtual LayoutSizes CalculateSizes(int axis) const = 0;

 protected:
  /// Active children with a RectTransform that do not ignore layout, in order; valid until the next call.
  const std::vector<RectTransform*>& Children() const;
  /// Where content of this size (padding excluded) starts along an axis, from the left or the top.
  float StartOffset(int axis, float requiredWithoutPadding) const;
  /// Anchors the child at the top-left and puts it `pos` from the left or top edge; size < 0 keeps its size.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1.0f);
  float AlignmentOnAxis(int axis) const;
  RectTransform* rect() const;

 private:
  // Children()'s list, kept so that the layout of every frame allocates nothing.
  mutable std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  LayoutSizes CalculateSizes(int axis) const override;
  void SetLayout(int axis) override;
  LayoutSettings Settings() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  LayoutSizes ChildSizes(const RectTransform* child, int axis) const;
  bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Cells of one size filled row by row from the upper left.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  /// Columns or rows for the fixed constraints; at least 1 is used.
  int constraintCount = 2;
  LayoutSizes CalculateSizes(int axis) const override;
  void SetLayout(int axis) override;
  LayoutSettings Settings() const override;

 private:
  int CellsAlong(int axis, int count) const;
};

/// Sizes its own rectangle to its min or preferred size, per axis.
class ContentSizeFitter final : public LayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayout(int axis) override;
  bool controlsSelf() const override { return true; }
  LayoutSettings Settings() const override;
};

class LayoutRebuilder {
 public:
  /// Lays out rt's subtree now (rt's own controllers included).
  static void ForceRebuildLayoutImmediate(RectTransform* rt);
  /// The end-of-frame pass over every active controller, when it may change something.
  static void EndOfFramePass();
  /// Lays out at every frame's end, changed or not: what the change tracking is checked against.
  static inline bool everyFrame = false;
};

}  // namespace engine
