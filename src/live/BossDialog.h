#pragma once
// The invitation to a boss level, shown by the home screen's mode button when the next level is a
// boss level: Play starts it in the road-grid scene, the close button returns to the home screen.
// One showing answers one press.
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class BossDialog : public UIDialogBase {
 public:
  static constexpr float kFadeSeconds = 0.5f, kShowPause = 0.3f, kIconSeconds = 0.25f, kIconScale = 30.0f;

  engine::Ref<engine::GameObject> bossIconGroup;
  engine::Ref<engine::Button> playButton, btnLater;
  engine::Button* DismissControl() const override { return btnLater.Get(); }
  /// Set by the first press of a showing.
  bool IsPressed = false;

  /// Opacity 0; Play and close wired.
  void Awake() override;
  /// Analytics "HardLevelShow", profile saved, fade and icon pop-in, the HUD faded out, then the base.
  void Show() override;
  /// Icon shrinks and the dialog fades over 0.5 s, the banner area hidden, then the base.
  void Hide() override;
  /// Once per showing: analytics "HardLevelPlay", the camera into the parking, the boss level, hidden.
  void OnClickPlay();
  /// Once per showing: the home screen fades back in once the dialog is hidden.
  void OnClickLater();
  /// The dialog template (a panel with its icon, Play and close).
  static void RegisterTemplate();
};

}  // namespace Vexlo
