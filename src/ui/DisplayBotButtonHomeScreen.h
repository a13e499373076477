#pragma once
// The bottom button row of the HUD: the hint and skip items that it shows or hides on request,
// re-enabling its horizontal layout each time, and the black-hole flag it only keeps.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Layout.h"

namespace Vexlo {

class DisplayBotButtonHomeScreen : public engine::Component {
 public:
  engine::Ref<engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
  engine::Ref<engine::GameObject> _skipItem, _hintItem, _blackHolderItem;
  float _widthScreenSize = 0, _widthItemSize = 0;
  bool _isShowSkip = false, _isShowHint = false, _isShowBlackHole = false;

  /// Layout on, the skip item active or not, the flag stored.
  void SetActiveSkipItem(bool active);
  /// Layout on, the hint item active or not, the flag stored.
  void SetActiveHintItem(bool active);
  /// Only stores the flag.
  void SetActiveBlackHoleItem(bool active) { _isShowBlackHole = active; }
  /// Does nothing.
  void UpdateDisplay() {}
};

}  // namespace Vexlo
