#pragma once
// The in-game HUD, as far as the dialog framework, the touch input and the buttons need it: its
// canvas group (faded by the dialog manager), the effect switch, the default grey material of
// grey-scale buttons, the moves banner, the side-button fade of the first swipe and the challenge
// tutorial overlay. (The per-mode groups, labels, timers and actions join with the HUD.)
#include <memory>

#include "engine/Canvas.h"
#include "engine/Renderer.h"
#include "engine/Sequence.h"
#include "game/BlackHoleBooster.h"
#include "game/GameMode.h"
#include "live/TutorialDialogChallenge.h"
#include "ui/BannerArea.h"
#include "ui/UICanvasAbstract.h"

namespace Vexlo {

class GameUIController : public UICanvasAbstract {
 public:
  /// The HUD's canvas group: what the dialog manager fades and locks.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// The template of the grey material that grey-scale buttons copy.
  std::shared_ptr<engine::Material> GrayscaleMaterial = DefaultGrayscaleMaterial();
  engine::Ref<engine::CanvasGroup> _canvasGroupShop, _canvasGroupChallenge, _canvasGroupBuildCity,
      _canvasGroupDailyTask, _canvasGroupGacha;
  engine::Sequence _seqHideUIClassic;
  /// The moves banner and whether it shows.
  engine::Ref<engine::CanvasGroup> _tutorialMove;
  bool _isShowTutorialMove = false;
  engine::Ref<Vexlo::TutorialDialogChallenge> _tutorialDialogChallenge;
  /// The strip kept free for the banner ad; shown and hidden through its scene object.
  engine::Ref<BannerArea> _bannerArea;
  /// True while a scene change the interface asked for is pending; the scene switcher clears it.
  bool changingScene = false;
  /// The first-level tutorial group, faded out at once on entering challenge play.
  engine::Ref<engine::CanvasGroup> tutorialLevel1;

  /// The scene's HUD, or nullptr.
  static GameUIController* Ins() { return ins_.Get(); }
  /// The grey material shared by every HUD (one per run).
  static std::shared_ptr<engine::Material> DefaultGrayscaleMaterial();

  /// Becomes Ins, or destroys its object when another HUD holds it; the moves banner starts hidden.
  void Awake() override;
  /// Laid out per mode by the HUD's setup (not yet part of this class).
  void Show() override {}
  /// No effect.
  void Hide() override {}
  /// The black-hole booster's button on this HUD, if any.
  engine::Ref<BlackHoleBooster> btnBlackHoleBooster;
  /// The booster's particles on or off.
  void UIEffectActivity(bool status);
  /// Ends a running pedestrian choice and hides the booster's overlays.
  void ForceHideIdleBooster();
  Vexlo::TutorialDialogChallenge* TutorialDialogChallenge() const { return _tutorialDialogChallenge.Get(); }
  bool IsShowTutorialMove() const { return _isShowTutorialMove; }
  /// Shows or hides the moves banner and records it.
  void SetTutorialMoveVisibility(bool status);
  /// Whether the hint and skip buttons show.
  bool IsHintSkipVisible() const { return _hintSkipVisible; }
  void SetVisibleHintSkip(bool visible) { _hintSkipVisible = visible; }
  /// Shows hint and skip exactly when the game controller allows them.
  void CheckVisibleHintSkip();
  /// Lays the display out for a mode and resets the controller's per-level variables.
  void SetupGameMode(EGameMode mode);
  /// The mode the display was last laid out for.
  EGameMode LaidOutMode() const { return _gameMode; }
  /// Hides the moves banner.
  void OnClickTutorialMove() { SetTutorialMoveVisibility(false); }
  /// Shows or hides the banner strip.
  void SetBannerAreaVisibility(bool visible);
  /// Shows the banner strip unless forceHide is set, which leaves it as it is.
  void CheckShowBannerArea(bool forceHide);
  /// The home button refuses: a scene change runs, the level is replaying or being left, or the
  /// black-hole booster is choosing a pedestrian or animating.
  static bool IsHomeRefused();
  /// When a side button is interactable: all five lock and fade out over 1 s (InOutSine); then the
  /// challenge tutorial panel fades out.
  void OnCarMove_ChangeUIClassic();

 private:
  static inline engine::Ref<GameUIController> ins_;
  bool _hintSkipVisible = false;
  EGameMode _gameMode = EGameMode::Classic;
};

}  // namespace Vexlo
