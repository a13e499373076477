#pragma once
// The settings pop-up: sound, music and vibration switches with sliding fills, the English/Japanese
// language toggle, the player's id with tap-to-copy, and the help screen. Every change is saved at once.
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class SettingDialog : public UIDialogBase {
 public:
  /// Where the dialog was opened from: its close fades that screen back in.
  enum class Origin { Home, Gameplay };
  static constexpr float kFillOnWidth = 170.0f, kFillOffWidth = 75.0f, kFillHeight = 78.0f;
  static constexpr float kFadeInSeconds = 0.25f, kFadeOutSeconds = 0.05f, kFillSeconds = 0.25f;
  static constexpr float kCopiedSeconds = 3.0f;
  static constexpr float kPanelHeight = 850.0f, kUserIdLineY = -340.0f, kExitButtonY = -850.0f;

  std::vector<engine::Ref<engine::Button>> soundButton, musicButton, vibrateButton;
  engine::Ref<engine::Button> helpAndSupportButton, exitButton, _btnCopyUID;
  engine::Ref<engine::Text> _txtCopyUID;
  engine::Ref<engine::Button> _btnChangeLanguage;
  engine::Ref<engine::RectTransform> soundFill, musicFill, vibrateFill;
  engine::Ref<engine::Image> settingPanel, _imgChangeLangBtn;
  std::string _spriteEN, _spriteJP;
  engine::Ref<engine::Text> _txtUserID;
  engine::Ref<engine::GameObject> _userID;
  bool onVibrate = false;
  engine::Ref<engine::Button> _btnClose;
  engine::Button* DismissControl() const override { return _btnClose.Get(); }
  bool _isCopying = false;

  /// Language picture, listeners, the id line and the panel layout (once).
  void Awake() override;
  /// The bus listeners and the id line again.
  void OnEnable() override;
  /// The base, then the highest sorting order so that it draws above every other dialog.
  void Setup() override;
  /// Fades in over the fills at their states and fades the HUD out.
  void Show() override;
  /// A short fade-out; the banner area hidden.
  void Hide() override;
  /// Fades back in the screen the dialog was opened from.
  void OnHideAction() override;

  /// Button sound, then Hide.
  void OnClick_BtnExit();
  /// English becomes Japanese; anything else becomes English.
  void ChangeLanguage();
  /// The three fills at once at the current switches.
  void SetupSetting();
  /// Slides a fill to the on or off width at the fill height.
  static void DOFill(engine::RectTransform* fill, bool isOn, float duration);
  void OnClickSound();
  void OnClickMusic();
  void OnClickVibrate();
  /// The id to the clipboard; the caption says "COPIED" for 3 s from the first of a run of taps.
  void OnClickCopyUID();
  void OnClickHelp();

 private:
  void WriteUserId();
  Origin origin_ = Origin::Home;
};

}  // namespace Vexlo
