#pragma once
// The dialog before a player's first challenge: a description of challenge play typed in beside a
// pulsing warning icon, then a button that closes it and lets the challenge begin.
#include <string>

#include "engine/Button.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class TutorialChallengeDialog : public UIDialogBase {
 public:
  engine::Ref<engine::Text> _textWarning;
  engine::Ref<engine::Image> _iconWarning;
  engine::Ref<engine::Button> _btnTapToPlay;
  /// Seconds the description takes to type in.
  float _durationRunText = 3.0f;
  /// The warning icon pulses to this scale and back, each way over _durationScaleIcon.
  float _scaleIcon = 1.5f;
  float _durationScaleIcon = 1.0f;
  /// The localised "TXT_CHALLENGE_TUT_DESC", read at creation.
  std::string Description;

  /// The tap-to-play button hidden and wired; the description read; PlayText runs once each show ends.
  void Awake() override;
  /// From transparent, fading in over 0.25 s behind the dimmed background.
  void Show() override;
  /// The button hidden; the description types in, the icon pulses, and 0.5 s after the text is in
  /// the button shows.
  void PlayText();
  /// The button sound, then Hide.
  void OnClickTapToPlay();
  /// The dimmed background fades out, then the base's after-hide steps.
  void OnHideAction() override;
  engine::Button* DismissControl() const override { return _btnTapToPlay.Get(); }
  /// The dialog template.
  static void RegisterTemplate();

 private:
  engine::Sequence _seqText;
};

}  // namespace Vexlo
