#pragma once
// The hint markers: pulsing tap hands over the cars a bought hint points at, kept in a pool on the
// HUD that creates them on demand, never shrinks and tells the HUD when the last one comes back.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "ui/TutorialPointers.h"

namespace Vexlo {

/// A tap hand that carries the id of the car it points at.
class HintHandTouch : public TutorialHandTouch {
 public:
  static constexpr const char* kTemplateName = "HintHandTouch";
  /// The id of the car pointed at; empty while idle.
  std::string IDTarget;
  /// Handed out.
  bool IsUsing = false;
  /// The marker template: a tap hand on a 160 x 160 rectangle.
  static void RegisterTemplate();
};

class HintHandTouchPool : public engine::Component {
 public:
  /// The template markers are made from.
  std::string _template = HintHandTouch::kTemplateName;
  /// Every marker made so far, in creation order.
  std::vector<engine::Ref<HintHandTouch>> _hintHandTouches;

  /// The first idle marker (a new one when none), marked in use and activated.
  HintHandTouch* GetAvailableHint();
  /// Makes one more idle marker under the pool at (0, 0, 0); the id is not stored.
  HintHandTouch* AddHint(const std::string& idTarget);
  /// The first marker in use with that id (ordinal), or nullptr.
  HintHandTouch* GetHintUsing(const std::string& idTarget) const;
  /// The first marker, in use or not, with that id, or nullptr.
  HintHandTouch* GetUsingHintByTargetID(const std::string& id) const;
  /// Gives a marker back (ResetHint).
  void ReTurnHint(HintHandTouch* hint) { ResetHint(hint); }
  /// The marker idle at (0, 0, 0) with no id; the HUD is told when none is left in use.
  void ResetHint(HintHandTouch* hint);
  /// Gives back every marker in use.
  void ReturnAllHintUsing();
  /// Shows or hides the markers in use without giving them back.
  void SetVisibleAllHintUsing(bool state);
  bool IsAnyHintUsing() const;
};

}  // namespace Vexlo
