/*
 * Sizes and places UI rectangles, one axis at a time. Controllers and LayoutElements enter a
 * static list when enabled, with a snapshot of their settings. A pass sorts the live controllers
 * by depth and calls SetLayout horizontally, then vertically; groups ask LayoutUtility::Sizes what
 * each child wants, which in turn asks nested groups, and write the result through
 * SetChildAlongAxis. EndOfFramePass skips the work while neither the transform change count nor a
 * snapshot differs since a pass that changed nothing.
 */
#include "engine/Layout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"

namespace engine {
namespace {
float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& AlongRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Padding(const RectOffset& p, int axis) { return axis == 0 ? p.horizontal() : p.vertical(); }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
// Clamps as the layout rules want when lo > hi: lo wins.
float ClampLoFirst(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Rounds up, so 7 cells in rows of 3 need (7 + 2) / 3 = 3 rows; a divisor of 0 or less gives 0.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// A watched component with its settings as of the last pass.
template <class T>
struct Watched {
  Ref<T> ref;
  LayoutSettings seen{};
};

// Compared by bits: a NaN setting that stays is unchanged.
bool SameSettings(const LayoutSettings& a, const LayoutSettings& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }

// The enabled controllers in the order they were enabled, and the enabled LayoutElements.
std::vector<Watched<LayoutController>>& Registry() {
  static std::vector<Watched<LayoutController>> controllers;
  return controllers;
}
std::vector<Watched<LayoutElement>>& Elements() {
  static std::vector<Watched<LayoutElement>> elements;
  return elements;
}

template <class T>
void Watch(std::vector<Watched<T>>& list, T* c) {
  list.push_back({Ref<T>(c), c->Settings()});
  Transform::NoteLayoutChange();
}

template <class T>
void Unwatch(std::vector<Watched<T>>& list, T* c) {
  std::erase_if(list, [c](const Watched<T>& w) { return w.ref.Get() == nullptr || w.ref.Get() == c; });
  Transform::NoteLayoutChange();
}

// True when a watched component's settings differ from the last pass's; with `record`, takes them as seen.
template <class T>
bool SettingsChanged(std::vector<Watched<T>>& list, bool record) {
  bool changed = false;
  for (auto& w : list) {
    T* c = w.ref.Get();
    if (c == nullptr) continue;
    LayoutSettings now = c->Settings();
    if (SameSettings(now, w.seen)) continue;
    changed = true;
    // Without recording, the first difference settles the answer; with it, the loop goes on so
    // that every live entry's snapshot is refreshed.
    if (!record) return true;
    w.seen = now;
  }
  return changed;
}

// What the last end-of-frame pass saw: the layout change count after it, and whether it changed nothing.
struct LastPass {
  uint64_t changes = 0;
  bool steady = false;
};
LastPass& Last() {
  static LastPass last;
  return last;
}

int Depth(const GameObject* g) {
  int d = 0;
  for (const GameObject* o = g->parentObject(); o; o = o->parentObject()) ++d;
  return d;
}

// One controller of a pass, with what orders it.
struct PassEntry {
  int depth, group;
  size_t index;
  LayoutController* c;
};

// A pass's working lists, kept between passes so that the pass of every frame allocates nothing. A
// pass started inside another (a controller forcing a rebuild) finds them taken and makes its own.
struct PassLists {
  std::vector<PassEntry> order;
  std::vector<LayoutController*> live;
};

PassLists& SparePassLists() {
  static PassLists lists;
  return lists;
}

// Parents before children; on one object the self controllers first; then in registration order.
void RunPass(const std::vector<LayoutController*>& controllers) {
  // Moved out rather than referenced: a nested pass then finds an empty vector and cannot
  // overwrite the one being walked.
  std::vector<PassEntry> order = std::move(SparePassLists().order);
  order.clear();
  for (size_t i = 0; i < controllers.size(); ++i)
    order.push_back({Depth(controllers[i]->gameObject()), controllers[i]->controlsSelf() ? 0 : 1, i, controllers[i]});
  // index breaks the remaining ties, since std::sort does not keep equal elements in order.
  std::sort(order.begin(), order.end(), [](const PassEntry& a, const PassEntry& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.group != b.group) return a.group < b.group;
    return a.index < b.index;
  });
  // All controllers finish the horizontal axis before any vertical work, because heights can
  // depend on widths: an unconstrained grid counts its rows from its current width.
  for (int axis = 0; axis < 2; ++axis)
    for (auto& e : order)
      if (e.c->isActiveAndEnabled() && RectOf(e.c->gameObject())) e.c->SetLayout(axis);
  SparePassLists().order = std::move(order);
}

// The registered controllers that are active and enabled, into out.
void LiveControllers(std::vector<LayoutController*>& out) {
  auto& reg = Registry();
  // Expired references go first, since the loop below dereferences each one without a test.
  std::erase_if(reg, [](const Watched<LayoutController>& w) { return w.ref.Get() == nullptr; });
  out.clear();
  for (auto& w : reg)
    if (w.ref->isActiveAndEnabled()) out.push_back(w.ref.Get());
}
}  // namespace

// ---- sizes ----

LayoutSizes LayoutUtility::Sizes(const RectTransform* rt, int axis) {
  // Takes, per field, the largest value the object's own components ask for, then lets an enabled
  // LayoutElement replace it. Groups answer by calling back here for children they control, so one
  // call can walk a whole subtree.
  LayoutSizes s;
  if (rt == nullptr) return s;
  const GameObject* g = rt->gameObject();
  auto take = [&s](LayoutSizes o) {
    s.min = std::max(s.min, o.min);
    s.preferred = std::max(s.preferred, o.preferred);
    s.flexible = std::max(s.flexible, o.flexible);
  };
  for (auto& c : g->components()) {
    if (c->layoutKind() == LayoutKind::None || c->IsDestroyed() || !c->enabled()) continue;
    switch (c->layoutKind()) {
      case LayoutKind::Group: take(static_cast<const LayoutGroup*>(c.get())->CalculateSizes(axis)); break;
      case LayoutKind::Text: {
        auto* text = static_cast<const Text*>(c.get());
        take({0, axis == 0 ? text->preferredWidth() : text->preferredHeight(), 0});
        break;
      }
      case LayoutKind::Image:
        if (auto size = static_cast<const Image*>(c.get())->nativeSize()) take({0, Along(*size, axis), 0});
        break;
      case LayoutKind::None: break;
    }
  }
  if (auto* e = g->GetComponent<LayoutElement>(); e && e->enabled()) {
    float min = axis == 0 ? e->minWidth : e->minHeight;
    float pref = axis == 0 ? e->preferredWidth : e->preferredHeight;
    float flex = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    // Negative means unset. A set value replaces the measured one even when smaller: measured
    // preferred 120 with minWidth 100 and preferredWidth 80 gives 80, which the final max raises
    // to 100.
    if (min >= 0) s.min = min;
    if (pref >= 0) s.preferred = pref;
    if (flex >= 0) s.flexible = flex;
  }
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

// ---- controllers ----

LayoutSettings LayoutElement::Settings() const {
  return {ignoreLayout ? 1.0f : 0.0f, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight};
}

void LayoutElement::OnEnable() { Watch(Elements(), this); }
void LayoutElement::OnDisable() { Unwatch(Elements(), this); }

void LayoutController::OnEnable() { Watch(Registry(), this); }
void LayoutController::OnDisable() { Unwatch(Registry(), this); }

RectTransform* LayoutGroup::rect() const { return RectOf(gameObject()); }

const std::vector<RectTransform*>& LayoutGroup::Children() const {
  // Refills one buffer per group, so the next call on the same group overwrites what an earlier
  // returned reference shows.
  std::vector<RectTransform*>& out = children_;
  out.clear();
  for (auto& child : gameObject()->children()) {
    if (child->IsDestroyed() || !child->activeInHierarchy()) continue;
    RectTransform* rt = RectOf(child.get());
    if (rt == nullptr) continue;
    auto* e = child->GetComponent<LayoutElement>();
    if (e && e->enabled() && e->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Reads the enum value as a 3 by 3 grid: 5 is column 2 and row 1, giving 1 horizontally and 0.5
  // vertically.
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  float required = requiredWithoutPadding + Padding(padding, axis);
  // With a rect of 200, padding 10 on both sides and content of 100, surplus is 80 and centring
  // starts at 10 + 40 = 50. Content that does not fit makes surplus negative, so an alignment
  // above 0 starts it before the padding edge.
  float surplus = Size(rect()->rect(), axis) - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  // Both anchors sit in the parent's top-left corner, so sizeDelta is the size itself and
  // positions count from that corner.
  child->SetAnchorMin({0, 1});
  child->SetAnchorMax({0, 1});
  if (size >= 0) {
    Vector2 sd = child->sizeDelta();
    AlongRef(sd, axis) = size;
    child->SetSizeDelta(sd);
  } else {
    size = Along(child->sizeDelta(), axis);
  }
  Vector2 ap = child->anchoredPosition();
  float pivot = Along(child->pivot(), axis);
  // pos grows away from the top-left corner while y grows upward, hence the sign change: pos 10,
  // size 40 and pivot 0.5 give 30 on x and -30 on y.
  AlongRef(ap, axis) = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
  child->SetAnchoredPosition(ap);
}

// ---- horizontal and vertical ----

LayoutSettings HorizontalOrVerticalLayoutGroup::Settings() const {
  // EndOfFramePass compares these values, so a new setting that affects layout belongs in this
  // list.
  auto flag = [](bool b) { return b ? 1.0f : 0.0f; };
  return {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment), spacing,
          flag(childControlWidth), flag(childControlHeight), flag(childForceExpandWidth), flag(childForceExpandHeight)};
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis) const {
  // An uncontrolled child counts at its current size as both minimum and preferred. Forced
  // expansion raises flexible to at least 1, so a child that asks for 3 keeps 3.
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  LayoutSizes s;
  if (control) {
    s = LayoutUtility::Sizes(child, axis);
  } else {
    s.min = s.preferred = Along(child->sizeDelta(), axis);
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) const {
  float pad = Padding(padding, axis);
  // True when axis runs across the stacking direction, such as the width of a vertical group;
  // there the largest child counts instead of the sum.
  bool across = vertical_ != (axis == 1);
  LayoutSizes total{pad, pad, 0};
  const auto& children = Children();
  for (RectTransform* child : children) {
    LayoutSizes s = ChildSizes(child, axis);
    if (across) {
      total.min = std::max(total.min, s.min + pad);
      total.preferred = std::max(total.preferred, s.preferred + pad);
      total.flexible = std::max(total.flexible, s.flexible);
    } else {
      total.min += s.min + spacing;
      total.preferred += s.preferred + spacing;
      total.flexible += s.flexible;
    }
  }
  if (!across && !children.empty()) {
    // Each child added a spacing, one more than there are gaps. Padding 20, spacing 5 and children
    // of 30 and 50 give 110, less 5 is 105.
    total.min -= spacing;
    total.preferred -= spacing;
  }
  total.preferred = std::max(total.min, total.preferred);
  return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  float size = Size(rect()->rect(), axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  float align = AlignmentOnAxis(axis);
  bool across = vertical_ != (axis == 1);
  if (across) {
    const auto& children = Children();
    float inner = size - Padding(padding, axis);
    for (RectTransform* child : children) {
      LayoutSizes s = ChildSizes(child, axis);
      // With size 200 and padding 20, inner is 180: a child with preferred 120 gets 120, a
      // flexible one 180, and a minimum of 190 wins over both.
      float required = ClampLoFirst(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float start = StartOffset(axis, required);
      if (control) SetChildAlongAxis(child, axis, start, required);
      else SetChildAlongAxis(child, axis, start + (required - Along(child->sizeDelta(), axis)) * align);
    }
    return;
  }
  LayoutSizes total = CalculateSizes(axis);
  const auto& children = Children();
  float pos = axis == 0 ? padding.left : padding.top;
  float perFlexible = 0;
  float surplus = size - total.preferred;
  if (surplus > 0) {
    // Alignment matters only when no child takes the surplus. StartOffset adds the padding itself,
    // so it is taken out here. Otherwise a surplus of 100 over flexible 1 and 3 is 25 a unit,
    // adding 25 and 75.
    if (total.flexible == 0) pos = StartOffset(axis, total.preferred - Padding(padding, axis));
    else perFlexible = surplus / total.flexible;
  }
  float minToPreferred = 0;
  // Below the preferred total the children shrink together: min 100, preferred 200 and size 150
  // give 0.5, halfway for each. Equal totals are skipped to avoid dividing by zero; below the
  // minimum total the clamp holds children at their minimum and they overflow.
  if (total.min != total.preferred) minToPreferred = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
  for (RectTransform* child : children) {
    LayoutSizes s = ChildSizes(child, axis);
    float childSize = Mathf::Lerp(s.min, s.preferred, minToPreferred) + s.flexible * perFlexible;
    if (control) SetChildAlongAxis(child, axis, pos, childSize);
    else SetChildAlongAxis(child, axis, pos + (childSize - Along(child->sizeDelta(), axis)) * align);
    pos += childSize + spacing;
  }
}

// ---- grid ----

LayoutSettings GridLayoutGroup::Settings() const {
  // bit_cast keeps counts apart that a float conversion would merge, such as 16777216 and
  // 16777217; it suits the bitwise comparison in SameSettings.
  return {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment), cellSize.x,
          cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint), std::bit_cast<float>(constraintCount)};
}

int GridLayoutGroup::CellsAlong(int axis, int count) const {
  int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) return axis == 0 ? fixed : std::max(1, CeilDiv(count, fixed));
  if (constraint == Constraint::FixedRowCount) return axis == 1 ? fixed : std::max(1, CeilDiv(count, fixed));
  float step = Along(cellSize, axis) + Along(spacing, axis);
  if (step <= 0) return std::numeric_limits<int>::max();
  // The last cell needs no gap after it, so one gap is added back: a width of 320 without padding,
  // cell 100 and gap 10 give 330 / 110 = 3. The small extra keeps an exact fit from rounding down
  // to 2.
  float room = Size(rect()->rect(), axis) - Padding(padding, axis) + Along(spacing, axis) + 0.001f;
  return std::max(1, static_cast<int>(std::floor(room / step)));
}

LayoutSizes GridLayoutGroup::CalculateSizes(int axis) const {
  int n = static_cast<int>(Children().size());
  float pad = Padding(padding, axis);
  if (n == 0) return {pad, pad, 0};
  auto span = [&](int cells) { return pad + (Along(cellSize, axis) + Along(spacing, axis)) * cells - Along(spacing, axis); };
  int fixed = std::max(1, constraintCount);
  if (axis == 0) {
    int minCols = 1, prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    if (constraint == Constraint::FixedColumnCount) minCols = prefCols = fixed;
    else if (constraint == Constraint::FixedRowCount) minCols = prefCols = CeilDiv(n, fixed);
    return {span(minCols), span(prefCols), 0};
  }
  // Rows follow from the columns; with no constraint these come from the group's current width, so
  // the horizontal layout must already have run.
  int rows = 0;
  if (constraint == Constraint::FixedColumnCount) rows = CeilDiv(n, fixed);
  else if (constraint == Constraint::FixedRowCount) rows = fixed;
  else rows = CeilDiv(n, CellsAlong(0, n));
  return {span(rows), span(rows), 0};
}

void GridLayoutGroup::SetLayout(int axis) {
  const auto& children = Children();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  // Capped at the child count so that alignment works on the cells in use: 2 children in a
  // 5-column grid span 2 cells.
  int perRow = std::min(CellsAlong(0, n), n);
  int cells = axis == 0 ? perRow : std::clamp(CellsAlong(1, n), 1, CeilDiv(n, perRow));
  float cell = Along(cellSize, axis), gap = Along(spacing, axis);
  float start = StartOffset(axis, cells * cell + (cells - 1) * gap);
  for (int i = 0; i < n; ++i) {
    // Fills row by row: with 3 per row, child 4 lands in column 1 of row 1, both counted from 0.
    int index = axis == 0 ? i % perRow : i / perRow;
    SetChildAlongAxis(children[i], axis, start + (cell + gap) * index, cell);
  }
}

// ---- fitter and passes ----

LayoutSettings ContentSizeFitter::Settings() const {
  return {static_cast<float>(horizontalFit), static_cast<float>(verticalFit)};
}

void ContentSizeFitter::SetLayout(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  RectTransform* rt = RectOf(gameObject());
  LayoutSizes s = LayoutUtility::Sizes(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                mode == FitMode::MinSize ? s.min : s.preferred);
}

// Runs at once on the live controllers for which IsChildOf(rt) holds. It leaves LastPass and the
// snapshots alone, so EndOfFramePass still makes its own decision.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
  if (rt == nullptr) return;
  std::vector<LayoutController*> live, inside;
  LiveControllers(live);
  for (LayoutController* c : live)
    if (c->transform()->IsChildOf(rt)) inside.push_back(c);
  RunPass(inside);
}

// A pass is a function of what the change count and the settings cover: when none changed since a
// pass that itself changed nothing, running it again would change nothing either.
void LayoutRebuilder::EndOfFramePass() {
  LastPass& last = Last();
  if (!everyFrame && last.steady && last.changes == Transform::LayoutChangeCount() && !SettingsChanged(Registry(), false) &&
      !SettingsChanged(Elements(), false))
    return;
  // Both lists are recorded in full, as the test above may have stopped at the first difference.
  // Recording precedes the pass, so a setting changed during it counts as a change next time.
  SettingsChanged(Registry(), true);
  SettingsChanged(Elements(), true);
  const uint64_t before = Transform::LayoutChangeCount();
  std::vector<LayoutController*> live = std::move(SparePassLists().live);
  LiveControllers(live);
  RunPass(live);
  SparePassLists().live = std::move(live);
  last.changes = Transform::LayoutChangeCount();
  // A pass that changed something is followed by another at the next call, until one leaves the
  // count as it found it.
  last.steady = last.changes == before;
}

}  // namespace engine
