#pragma once
// The invitation to a boss level, shown by the home screen's mode button and queued after a win
// when the next level is a boss level: the boss wins towards the next trail, Play starts the boss
// level, Later returns home, Skip returns home and gives up this classic level's boss level. One
// showing answers one press. Transcript: "boss play|later|skip <classic level>".
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "live/GiftProcessAnim.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class BossDialog : public UIDialogBase {
 public:
  static constexpr float kFadeSeconds = 0.5f, kShowPause = 0.3f, kIconSeconds = 0.25f, kIconScale = 30.0f;

  engine::Ref<engine::GameObject> bossIconGroup, iconBossLevel, iconTrailUnlock;
  /// The icon of the trail the next boss wins unlock.
  engine::Ref<engine::Image> imgEnvUnlockMask;
  engine::Ref<GiftProcessAnim> giftProcessAnim;
  engine::Ref<engine::Text> txtGiftProcess;
  engine::Ref<engine::Button> playButtonOnly, playButton, btnLater, skipButton;
  engine::Button* DismissControl() const override { return btnLater.Get(); }
  /// Set by the first press of a showing.
  bool IsPressed = false;

  /// Opacity 0; both Play buttons, Later and Skip wired.
  void Awake() override;
  /// The trail progress, analytics "HardLevelShow", profile saved, fade and icon pop-in, the HUD
  /// faded out, then the base.
  void Show() override;
  /// With a trail left in the boss-win table: its icon, "<wins> / <next threshold>" and the bar at
  /// the wins since the previous threshold; otherwise the plain boss icon.
  void CheckShowTrailUnlock();
  /// Icon shrinks and the dialog fades over 0.5 s, the banner area hidden, then the base.
  void Hide() override;
  /// Once per showing: analytics "HardLevelPlay", the camera into the parking, the boss level, the
  /// home screen's end-of-queue action removed by its token, hidden.
  void OnClickPlay();
  /// Once per showing: the home screen fades back in once the dialog is hidden.
  void OnClickLater();
  /// As Later, and this classic level is no longer a boss level (not saved here).
  void OnClickSkip();
  /// The trail step shown: previous and next threshold of step `screen` in `thresholds`, or
  /// nullopt past the table (the plain icon). A damaged step 0 counts from 0.
  struct TrailStep {
    int32_t previous = 0, next = 0;
  };
  static std::optional<TrailStep> TrailProgress(int32_t screen, const std::vector<int32_t>& thresholds);
  /// The dialog template (a panel with its icons, the trail bar, Play, Later and Skip).
  static void RegisterTemplate();

 private:
  /// The first press of a showing: true once, with the button sound and "boss <action> <level>".
  bool Press(const char* action);
  /// The home screen fades back in once the dialog is hidden; then hidden.
  void ReturnHome();
};

}  // namespace Vexlo
