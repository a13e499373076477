#pragma once
// Tappable widgets: the Selectable base (interactable flag, colour states), Button, Toggle and
// Slider. A selectable acts only while interactable: its own flag and every canvas group above
// it (see CanvasGroup::GroupsAllowInteraction). Its state is Disabled when not interactable,
// Pressed while a pointer that pressed it is down, else Normal; with the ColorTint transition the
// target graphic's tint cross-fades to the state's colour times the multiplier, on unscaled time.
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/UiEvent.h"

namespace engine {

class Graphic;
class RectTransform;

/// Colours per state and the fade between them.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Multiplies the state colour (1..5 in practice).
  float colorMultiplier = 1.0f;
  /// Seconds.
  float fadeDuration = 0.1f;
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  /// Numbered as the states' colours are looked up: Normal 0 .. Disabled 4.
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  enum class Transition { None, ColorTint };

  /// The selectable's own flag; its look follows at once.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// Its own flag and the canvas groups above allow interaction.
  bool IsInteractable() const;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// The graphic the colour transition tints.
  Ref<Graphic> targetGraphic;
  /// Disabled, Pressed or Normal, as the header says.
  SelectionState currentSelectionState() const;
  /// Re-applies the state's look (after a change of interactability); instant skips the fade.
  void RefreshState(bool instant);

  /// A press makes it Pressed until the release (the look shows Disabled while not interactable).
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  /// Shows the current state at once.
  void OnEnable() override;
  /// Forgets a held press and shows Normal at once.
  void OnDisable() override;

 protected:
  /// Shows a state; the default tints targetGraphic with the state's colour.
  virtual void DoStateTransition(SelectionState state, bool instant);
  /// The colour colors gives the state (before colorMultiplier).
  static Color StateColor(const ColorBlock& colors, SelectionState state);

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
};

class Button : public Selectable, public PointerClickHandler {
 public:
  /// Runs on a click of an active, interactable button.
  UiEvent<> onClick;
  /// A click (press and release on the button) runs onClick when active and interactable.
  void OnPointerClick(PointerEventData& data) override;
};

/// An on/off switch flipped by a click; its graphic (the check mark) shows by alpha when on.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  enum class ToggleTransition { None, Fade };
  Ref<Graphic> graphic;
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  UiEvent<bool> onValueChanged;

  /// The switch's value; on by default.
  bool isOn() const { return isOn_; }
  /// Sets the value; listeners hear a change.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  /// A click flips the value when active and interactable.
  void OnPointerClick(PointerEventData& data) override;
  /// Shows the mark for the value at once.
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic(bool instant);
  bool isOn_ = true;
};

/// A value between min and max set by dragging along its fill area.
class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  /// Stretched from the start of its parent to the value (anchors).
  Ref<RectTransform> fillRect;
  /// Placed at the value (anchors) in its parent.
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  /// Which way the value grows; the visuals follow at once.
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  /// The range's ends (min may exceed max: the value stays between them).
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// Sets the range; the value is clamped into it.
  void SetRange(float min, float max);
  /// Values round to whole numbers (halves to even).
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  /// The current value.
  float value() const { return value_; }
  /// Clamps to the range (and rounds, with whole numbers); listeners hear a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as a fraction of the range; 0 for an empty range.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  /// A press or a drag of an interactable slider sets the value under the finger.
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  /// Shows the value at once.
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  Direction direction_ = Direction::LeftToRight;
  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
  bool wholeNumbers_ = false;
};

}  // namespace engine
