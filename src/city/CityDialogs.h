#pragma once
// The city's milestone dialogs: the compliment on a fully upgraded city and the offer of a city
// just unlocked; and the registration of every dialog template the city uses.
#include "engine/Button.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

/// Shown once every house of the city is bought and decorated; its hide runs its actions (the city
/// manager re-enters the city) and gives the city back its taps and its camera.
class DialogComplimentUnlockCity : public TitledDialog {
 public:
  static constexpr float kShowSeconds = 0.5f, kHideSeconds = 0.35f;
  engine::Ref<engine::Button> _btnTapToContinue;
  engine::Button* DismissControl() const override { return _btnTapToContinue.Get(); }
  /// The tap-to-continue button wired: locked, the button sound, Hide.
  void Bind();
  /// The firework, the button unlocked, a fade in from alpha 0.
  void Show() override;
  /// A fade out, then the base hide.
  void Hide() override;
  /// The opener's actions first, then taps and drags for the city again.
  void OnHideAction() override;
};

/// The offer of the city the player has just reached: marks the city unlocked and saves the
/// profile when shown. Go enters the city once the dialog has hidden; No only hides, and the hide
/// shows the next queued pop-up.
class UnlockCityDialog : public TitledDialog {
 public:
  static constexpr float kFadeSeconds = 0.25f;
  engine::Ref<engine::Button> _btnGoCity, _btnNo;
  engine::Button* DismissControl() const override { return _btnNo.Get(); }
  /// Both buttons wired.
  void Bind();
  /// The firework, the HUD faded out, both buttons unlocked, the city marked unlocked and saved, the
  /// HUD's city button re-checked, then a fade in.
  void Show() override;
  /// A fade out with the HUD faded back in, then the base hide.
  void Hide() override;
  /// The home screen's city entry added to the hide, the home city pointer marked seen, then No.
  void OnClickGoCity();
  /// The button sound, both buttons locked, Hide.
  void OnClickNo();
};

/// Registers the city's dialogs with the dialog framework (the chooser, both milestone dialogs and
/// the tutorial's bubbles when no one registered those yet); called by the boot, safe to call again.
void RegisterCityDialogs();

}  // namespace Vexlo
