#pragma once
// The short notices: MessageDialog, the toast of the whole game (a framework dialog that scales
// its panel in, waits, fades out and switches itself off; or floats a small coin group up), and
// UI_Dialog, a stand-alone self-hiding toast with a fixed sentence.
#include <string>

#include "engine/Canvas.h"
#include "engine/Ease.h"
#include "engine/Scheduler.h"
#include "engine/UiWidgets.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class MessageDialog : public UIDialogBase {
 public:
  static constexpr const char* MESSAGE_NOT_ENOUGH_COIN = "Not enough coins";
  static constexpr const char* MESSAGE_ADS_NOT_AVAILABLE = "Ad is not available";
  static constexpr const char* MESSAGE_NO_INTERNET = "No internet";
  static constexpr const char* MESSAGE_FULL_SLOT = "The parking space is full";
  /// The locked slot's notice when no Available slot is free to go with it.
  static constexpr const char* MESSAGE_FULL_SLOT_LOCKED = "The parking space is full.";
  /// Seconds of the hide fade.
  static constexpr float kHideTime = 0.25f;

  engine::Ref<engine::Text> msgText;
  engine::Ref<engine::GameObject> msgPanel;
  engine::Ref<engine::CanvasGroup> msgCanvasGroup;
  engine::Ref<engine::CanvasGroup> _coinGroup;
  /// The display time of the last ShowWithParams, seconds.
  float _durationDelay = 0.0f;
  /// Seconds of the scale-in.
  float _showDuration = 0.25f;
  engine::Handle delayHide;

  /// Shows the message for `duration` seconds after the scale-in; 0 or less stays until hidden.
  void ShowWithParams(const std::string& message, float duration);
  /// Panel at scale 0, its group at alpha 1, the message written.
  void Setup(const std::string& message);
  /// Replaces the text only.
  void ChangeText(const std::string& message);
  /// Hides after `duration` unscaled seconds (the pending one is replaced).
  void HideWithDuration(float duration);
  /// The floating coin variant: rises 150 units after 0.7 s while fading; switched off after 1.5 s.
  void ShowCoinAnim();
  /// No counters and no "CoinChange" for a notice.
  void Setup() override {}
  /// Scales the panel in (OutBack) whether or not it shows already; a pending hide is cancelled.
  void Show() override;
  /// Fades the panel out over 0.25 s, then switches off.
  void Hide() override;

 private:
  void KillSequences();
  engine::Transform* Panel() const { return msgPanel ? msgPanel->transform() : transform(); }
};

class UI_Dialog : public engine::Component {
 public:
  /// The sentence every show writes.
  static constexpr const char* kText = "This area has been fully upgraded";

  engine::Ref<engine::Image> _imageBG;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _timeAnimShowDialog = 0.25f;
  float _timeAnimHideDialog = 0.25f;
  float _timeShowDilog = 1.0f;
  engine::EaseType _easeDialogAnimShow = engine::EaseType::OutQuad;
  engine::EaseType _easeDialogAnimHide = engine::EaseType::OutQuad;
  float _currentTimeShowDialog = 0.0f;
  bool _canBeCountdownTimeShowDialog = false;
  bool _isCountdownTime = false;

  /// Allows the countdown; the group starts at alpha 0.
  void Awake() override;
  /// Counts the display time down; at 0 or below the toast hides.
  void Update() override;
  /// Fades in and then counts down; during a countdown only restarts it.
  void ShowDialog(const std::string& status);
  /// Fades out, then switches the background and the toast off.
  void HideDialog();
  /// Writes the fixed sentence, whatever status is given.
  void Settext(const std::string& status);
};

}  // namespace Vexlo
