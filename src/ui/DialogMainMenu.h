#pragma once
// The home screen, as far as the dialog framework and the boot and scene changes need it: a dialog
// the active-dialog count leaves out, its show with the timers and the camera's way home, its hide,
// the fade-out before gameplay, and the fades the manager delegates to.
#include "engine/Button.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"
#include "ui/TextChangeTimeZell.h"
#include "ui/UIComponentMultiState.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class DialogMainMenu : public UIDialogBase {
 public:
  /// Where the player comes back from, set by the HUD's home button for the home screen to read.
  static inline bool IsBackFromChallenge = false, IsBackFromClassic = false, IsBackFromBoss = false;
  /// Set by the league tutorial's confirmation: the home screen opens the "Leaderboard" tab next.
  static inline bool IsForceShowLEaderboard = false;
  /// Seconds of the fade-out before gameplay.
  static constexpr float kFadeOutDuration = 0.35f;

  /// The screen's background image, faded with its content.
  engine::Ref<engine::Image> _bg;
  /// The speed-up button, its "Lock" / "UnLock" looks, the lock label, and the countdown with its row.
  engine::Ref<engine::Button> _btnSpeedUp;
  engine::Ref<UIComponentMultiState> _stateSpeedUp;
  engine::Ref<engine::Text> _txtLockSpeedUp;
  engine::Ref<TextChangeTimeZell> _textChangeTimeZell_TimeSpeedUp;
  engine::Ref<engine::GameObject> _timeSpeedUpRow;
  /// The mode button with its looks "Classic" and "Boss", its level label and the bus-locked label.
  engine::Ref<engine::Button> _btnBusOut;
  engine::Ref<UIComponentMultiState> _btnBusOutLooks;
  engine::Ref<engine::Text> _txtLevelUnLockBusOut, _txtFreeTheBusLocked;

  /// Wires the mode button (ignored during a scene transition).
  void Start() override;
  /// The framework's show steps, then the mode button's label.
  void OnShowAction() override;
  /// The mode button shown with "Lv " and the next boss or classic level and its look.
  void UpdateBtnBusOut();
  /// The mode button: the boss invitation when a boss level is next, else the next classic level.
  void OnClick_BtnGameplay();

  /// Shows the screen, refreshes the decor timers and sends the camera home (queued pop-ups: at once).
  void Show() override;
  /// When showing: non-interactable, then the framework's hide; the parameter is cleared.
  void Hide() override;
  /// Refreshes the speed-up button: locked with "Lv " and the unlock level while the booster is not
  /// offered; else unlocked, counting the running speed-up down (not pressable), or idle and pressable,
  /// queuing the speed-up dialog while it has never been shown.
  void UpdateBtnSpeedUp();
  /// Shows or hides the countdown row; the button is pressable only while the row is hidden.
  void SetVisibleTimeState(bool visible);
  /// Fades background and content to 0 over 0.35 s (InSine), then hides; returns 0.35.
  float HideWithFade();
  /// Setup, then the screen's canvas group to 1 over `duration`; returns the sequence.
  engine::Sequence DOFadeShowDialog(float duration);
  /// The screen's canvas group to 0 over `duration`; returns the sequence.
  engine::Sequence DOFadeHideDialog(bool isIncludeBottom, float duration);
};

}  // namespace Vexlo
