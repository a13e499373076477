/*
 * Turns pointer events and setter calls into widget state, then shows that state as tints, fades
 * and anchors. Selectable works out its look afresh from two flags and the canvas groups above, so
 * a change to one of these shows only once RefreshState runs. Toggle and Slider pass value changes
 * through their private Set, which stores the value and updates the visuals before listeners run.
 * Their OnEnable overrides call the base first, since it handles only the tint of targetGraphic.
 */
#include "engine/Button.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"

namespace engine {

// ---- Selectable ----

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  RefreshState(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  return pointerDown_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
  // An inactive or disabled widget is skipped; OnEnable shows its state later, without a fade.
  if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), instant);
}

void Selectable::OnPointerDown(PointerEventData&) {
  // Recorded even while not interactable: Disabled wins in currentSelectionState, and if
  // interaction returns during the press, the refresh shows Pressed.
  pointerDown_ = true;
  RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  RefreshState(false);
}

void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
  pointerDown_ = false;
  // Bypasses RefreshState, which would skip a disabled widget and pick Disabled for a
  // non-interactable one.
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Graphic* g = targetGraphic.Get();
  if (transition != Transition::ColorTint || g == nullptr) return;
  g->CrossFadeColor(StateColor(colors, state) * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

Color Selectable::StateColor(const ColorBlock& colors, SelectionState state) {
  switch (state) {
    case SelectionState::Normal: return colors.normalColor;
    case SelectionState::Highlighted: return colors.highlightedColor;
    case SelectionState::Pressed: return colors.pressedColor;
    case SelectionState::Selected: return colors.selectedColor;
    case SelectionState::Disabled: return colors.disabledColor;
  }
  return colors.normalColor;
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) {
  // Checked at the click itself, so a button switched off between press and release stays silent.
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

// ---- Toggle ----

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  // Also ends the recursion when a listener sets the same value again.
  if (isOn_ == on) return;
  isOn_ = on;
  ShowGraphic(toggleTransition == ToggleTransition::None);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic(bool instant) {
  if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic(true);
}

// ---- Slider ----

namespace {
bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
int AxisOf(Slider::Direction d) { return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1; }
float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
  // Set returns early when the value survives the new range, yet its fraction may change: 5 in
  // 0..10 sits at 0.5, in 0..20 at 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (Mathf::Approximately(min_, max_)) return 0.0f;
  return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(min_, max_, n)); }

void Slider::Set(float v, bool notify) {
  float lo = min_ < max_ ? min_ : max_, hi = min_ < max_ ? max_ : min_;
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) v = Mathf::Round(v);
  // Compared after clamping and rounding, so a drag from 3 to 3.4 with whole numbers neither
  // redraws nor notifies.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int axis = AxisOf(direction_);
  bool reversed = Reversed(direction_);
  if (RectTransform* fill = fillRect.Get()) {
    auto* image = fill->gameObject()->GetComponent<Image>();
    if (image && image->type() == Image::Type::Filled) {
      image->SetFillAmount(n);
    } else {
      // Starting from the full 0..1 span resets the other axis, so no old anchors remain after a
      // change of direction. At n = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
      Vector2 lo{0, 0}, hi{1, 1};
      if (reversed) Along(lo, axis) = 1 - n;
      else Along(hi, axis) = n;
      fill->SetAnchorMin(lo);
      fill->SetAnchorMax(hi);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    Along(lo, axis) = Along(hi, axis) = reversed ? 1 - n : n;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  RectTransform* handle = handleRect.Get();
  RectTransform* fill = fillRect.Get();
  // Measured against the parent because the handle and fill themselves move with the value.
  RectTransform* area = handle ? handle->parentRect() : (fill ? fill->parentRect() : nullptr);
  if (area == nullptr) return;
  auto local = area->ScreenPointToLocal(data.position);
  Rect r = area->rect();
  int axis = AxisOf(direction_);
  float size = axis == 0 ? r.width : r.height;
  if (!local || size <= 0.0f) return;
  // The rect's start need not be 0: with x = -50 and width 200, a local x of 0 gives 0.25, which
  // RightToLeft turns into 0.75. Past either end the value holds at that end.
  float t = Mathf::Clamp01(((axis == 0 ? local->x : local->y) - (axis == 0 ? r.x : r.y)) / size);
  SetNormalizedValue(Reversed(direction_) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) UpdateDrag(data);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine
