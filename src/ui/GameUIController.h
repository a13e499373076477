#pragma once
// The in-game HUD: one canvas for every board mode, with a group per mode, the level, moves and
// time labels and their clock, the side, close and replay buttons with their fades, the hint and
// skip buttons, the tutorial banners, the banner-ad area, the hint markers, the tutorial tap hand,
// and the touch block that holds input back at a level start.
#include <functional>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/InputField.h"
#include "engine/Ease.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"
#include "game/BlackHoleBooster.h"
#include "core/GameMode.h"
#include "game/ModeRules.h"
#include "live/TutorialDialogChallenge.h"
#include "busout/TutorialContentBusOut.h"
#include "swipeboard/VariantPanels.h"
#include "ui/BannerArea.h"
#include "ui/DisplayBotButtonHomeScreen.h"
#include "ui/GameplayUI.h"
#include "ui/HintHandTouchPool.h"
#include "ui/TutorialPointers.h"
#include "ui/UICanvasAbstract.h"

namespace Vexlo {

class GameUIController : public UICanvasAbstract {
 public:
  static constexpr const char* kTemplateName = "GameUI";
  static constexpr engine::Color kDefaultTimeFreeColor{1, 1, 1, 1};
  static constexpr engine::Color kDefaultTimeOutColor{1.0f, 0.23f, 0.19f, 1};
  /// Seconds after a classic or bus-out setup before the banner area (and bus-out hint/skip) follow.
  static constexpr float kLateSetupSeconds = 0.75f;
  static constexpr float kButtonFadeSeconds = 0.2f, kSideFadeSeconds = 1.0f, kPanelFadeSeconds = 0.5f;
  static constexpr float kBannerFadeIn = 1.0f, kBannerFadeOut = 0.5f, kTypeSeconds = 1.0f;
  static constexpr float kMovesBannerDelay = 1.5f;
  /// Classic levels (stored, from 0) up to which a moves level shows the moves banner.
  static constexpr int kLastMovesBannerLevel = 11;
  static constexpr const char* kTextTapToRelease = "Tap to release the cars";
  static constexpr const char* kTextMovesBanner = "Release the cars within\nthe given MOVES";
  static constexpr const char* kTextFreeMove = "- Free Move -";

  // ---- canvas ----
  engine::Ref<engine::RectTransform> safeAreaPanel;
  /// The group that fades and locks the whole HUD.
  engine::Ref<engine::CanvasGroup> gameCanvas;
  // ---- mode groups ----
  engine::Ref<engine::GameObject> classicGroup, bossGroup, challengeGroup, busOutGroup;
  engine::Ref<FreeTheBusUI> _freeTheBusUi;
  engine::Ref<Vexlo::FindCarUI> FindCarUI;
  engine::Ref<Vexlo::MslUI> MslUI;
  // ---- labels ----
  engine::Ref<engine::CanvasGroup> _levelMovesGO;
  engine::Ref<engine::Text> levelWithMovesText, classicMovesText;
  int _moves = 0;
  bool IsFreeMove = false;
  engine::Ref<engine::Text> bossLevelText, bossMoveLeftText, bossTimeLeftText;
  engine::Ref<engine::Text> _levelChallengeText, challengeTimeLeftText;
  engine::Ref<engine::Text> _txtBusOutLevel;
  // ---- timer ----
  engine::Ref<engine::Image> clockIcon;
  engine::Color timeFreeColor = kDefaultTimeFreeColor, timeOutColor = kDefaultTimeOutColor;
  engine::Sequence _seqClock;
  bool isChangedTimeOutColor = false;
  std::string txtLevel, txtMoves, txtBossLvl;
  // ---- close, replay, side buttons ----
  engine::Ref<engine::Button> _btnClose, _btnReplay;
  engine::Ref<engine::CanvasGroup> canvasGroupBtnClose, canvasGroupBtnReplay, _alertCanvasGroup;
  engine::Ref<engine::Button> _btnShop, _btnChallenge, _btnBuildHouse, _btnDailyTask, _btnGacha, _btnPause;
  engine::Ref<engine::CanvasGroup> _canvasGroupShop, _canvasGroupChallenge, _canvasGroupBuildCity,
      _canvasGroupDailyTask, _canvasGroupGacha;
  engine::Sequence _seqHideUIClassic, _seqReEnableUIClassic;
  // ---- hint and skip ----
  engine::Ref<engine::Button> _btnHint, skipButton;
  engine::Ref<DisplayBotButtonHomeScreen> _displayHintSkip;
  bool HintActive = false, SkipActive = false;
  engine::Ref<HintHandTouchPool> _hintPool;
  engine::Ref<engine::Button> replayButton, _replayChallengeButton;
  engine::Ref<BlackHoleBooster> _btnBlackHoleBooster;
  // ---- banners and tutorial links ----
  engine::Ref<TutorialContent> _tutorialLevel1;
  engine::Ref<TutorialContentBusOut> _tutorialLevelBusOut;
  engine::Ref<engine::CanvasGroup> _tutorialMove;
  engine::Ref<TutorialContent> _tutorialScript;
  bool _isShowTutorialMove = false;
  engine::Sequence _seqAnimTutorialMove;
  engine::Ref<Vexlo::TutorialDialogChallenge> _tutorialDialogChallenge;
  engine::Ref<Vexlo::TutorialHandTouch> _tutorialHandTouch;
  std::function<void()> EventIteractiveUIWhenTutorialFTEC;
  engine::Ref<engine::Image> _imgEnvFadeTopClassic, _imgEnvFadeTopBoss;
  engine::Ref<BannerArea> _bannerArea;
  // ---- state ----
  EGameMode _curMode = EGameMode::Classic;
  /// True while a scene change the interface asked for is pending; the scene switcher clears it.
  bool changingScene = false;
  /// The road-grid manager's own way home, set when it sets a level up.
  std::function<void()> OnBackFromGP;
  // ---- effects ----
  engine::Ref<engine::CanvasGroup> classicExtensionUI;
  engine::Ref<engine::Text> movePenaltyText, coinsAmountText;
#ifdef VEXLO_DEV_TOOLS
  // ---- developer panel ----
  engine::Ref<engine::GameObject> _holderCheat;
  engine::Ref<engine::Button> _btnEnableCheat, _btnGoLevelClaasicCheat, _btnGoLevelBossCheat, _btnDailyRewardCheat;
  engine::Ref<engine::InputField> _inputFieldCheatLevelClassic, _inputFieldCheatLevelBoss, _inputFieldDailyRewardCheat;
#endif
  /// The template of the grey material that grey-scale buttons copy.
  std::shared_ptr<engine::Material> GrayscaleMaterial = DefaultGrayscaleMaterial();

  /// The scene's HUD, or nullptr.
  static GameUIController* Ins() { return ins_.Get(); }
  /// The grey material shared by every HUD (one per run).
  static std::shared_ptr<engine::Material> DefaultGrayscaleMaterial();
  /// The HUD template (a 1080 x 1920 canvas with every group and widget; the developer panel in
  /// developer builds).
  static void RegisterTemplate();
  /// The HUD's objects under parent; the developer panel only when asked for and compiled in.
  static engine::GameObject* Build(engine::Transform* parent, bool withCheatPanel);

  /// Becomes Ins (or destroys itself), hides the banners, pushes the top panel below the cut-out,
  /// sets the first visibility of the buttons and starts following the language.
  void Awake() override;
  /// Stops following the language.
  void OnDestroy() override;
  /// Lays the HUD out for the current mode.
  void Show() override;
  /// Without effect: the HUD is hidden by fading its canvas group.
  void Hide() override {}

  // ---- layout and reveal ----
  /// Every group off, the mode's group on, the touch block, the controller's reset (and "play_boss").
  void SetupGameMode(EGameMode mode);
  /// Shows the counter group of a mode's row (the bus-out group only in its scene).
  void ShowCounterGroup(HudGroup group);
  /// Asks for the banner area when and where the mode's row says.
  void AskBannerArea(HudBanner banner);
  /// The mode the display was last laid out for.
  EGameMode LaidOutMode() const { return _curMode; }
  /// Reveals the HUD once the level is built: level panel or close and replay, and the booster.
  void PlayAnimShowUI();
  /// SetVisibleNewUIBtn(false, false).
  void StartSpawnCar() { SetVisibleNewUIBtn(false, false); }
  /// Shows or hides close, replay, the level panel and the boss alert, with 0.2 s fades or at once.
  void SetVisibleNewUIBtn(bool isVisible, bool fadeAlpha);
  /// Challenge and build-house shown once the city is unlocked; else build-house hidden.
  void CheckVisibleBtnCity();
  /// The daily-task button from the daily-task unlock level on.
  void CheckShowButtonDialyTask(int currentLevel);
  /// When a side button is interactable: all five lock and fade out over 1 s; then the challenge
  /// tutorial panel fades out.
  void OnCarMove_ChangeUIClassic();
  /// All five unlock and fade in over 1 s unless they already are; the challenge tutorial panel fades in.
  void OnCarMove_ReEnableUIClassic();
  /// Free-the-emergency panel on and level panel off, or the reverse.
  void ShowFreeTheBusUI(bool status);
  /// Shows the banner strip unless forceHide is set, which leaves it as it is.
  void CheckShowBannerArea(bool forceHide);
  void SetBannerAreaVisibility(bool visible);
  /// The race panels' request to show or hide a race group on the HUD: the HUD has none (the race
  /// bars live on the result dialogs), so nothing changes.
  void SetupRaceProgressGroup(bool /*active*/) {}

  // ---- labels and timers ----
  void SetupClassicGroup(int level, int moves);
  void SetupBossGroup(int level, int moves, float seconds);
  void SetupChallengeGroup(int level, float timeLeft);
  void SetupFindCarGroup(int level, int moveLeft);
  void SetupMslGroup(int level, float timeLeft);
  void SetupFreeTheBusGroup(int level, float timeLeft, int moveLeft);
  /// "- Free Move -" below 0, else "- " + the moves term with moves + " -", into the mode's moves label.
  void SetTextMoveLeft(int moves);
  /// The classic level label: the level term + (level + 1).
  void SetClassicLevelText(int level);
  /// The boss label: the boss term + " " + (level + 1).
  void SetBossLevelText(int level);
  /// The mode's level label: the level term + level (already counted from 1).
  void SetupBusOutLevelText(int level);
  /// The mode's level label: the bare number.
  void SetTxtLevel(int level);
  /// The mode's time label, rounded down, with the clock rule.
  void SetTimerText(float seconds);
  void SetCoinsAmount(int coinsAmount);
  /// The level, moves and time labels of the current mode; nullptr where the mode has none.
  engine::Text* TxtLevel() const;
  engine::Text* TxtMoveLeft() const;
  engine::Text* TxtTimeLeft() const;

  // ---- banners ----
  void ShowTutorialLevel1();
  void HideTutorialLevel1();
  void ShowTutorialChallengeLevel1(const std::string& status);
  void HideTutorialChallengeLevel1() { HideTutorialLevel1(); }
  void ShowTutorialBusOusLevel1(int step);
  void HideTutorialBusOusLevel1(int step);
  void HideTutorialBusOutLevel1();
  /// Shows or hides the moves banner and records it; its text is typed in 1.5 s after showing.
  void SetTutorialMoveVisibility(bool status);
  bool IsShowTutorialMove() const { return _isShowTutorialMove; }
  /// Hides the moves banner.
  void OnClickTutorialMove() { SetTutorialMoveVisibility(false); }
  /// Once the free-the-emergency text is typed: its action and the profile's flag.
  void HideTutorialFtec();

  // ---- touch and interaction ----
  /// Locks the HUD and the board from the end of this frame until the spawner is done and gate opens.
  void BlockTouchWhileSpawnCars(std::function<bool()> unblockTrigger);
  /// IsEnableTouch and the interaction of every HUD button (hint only while no hint is in use).
  void SetInteractableGenerateButton(bool active);
  void SetInteractGameCanvas(bool interactable);
  void SetInteractableChallenge(bool interactable);
  void SetEnableButtonHint(bool enabled);
  void SetVisibleCanvas(bool visible);
  void SetCameraCanvas(engine::Camera* camera);
  bool IsEnableTouch() const { return _isEnableTouch; }

  // ---- hint and skip visibility ----
  /// Both hidden in challenge play; otherwise each follows isVisible while its remote flag is on.
  void SetVisibleHintSkip(bool isVisible);
  /// SetVisibleHintSkip(true) when the game controller allows hint and skip.
  void CheckVisibleHintSkip();
  /// ("ShowHint" and HintActive) or ("ShowSkip" and SkipActive).
  bool IsVisibleHintSkip() const;
  /// The last hint marker came back: the hint is over and the booster can be pressed again.
  void HandleStopUsingHint();

  // ---- button actions ----
  /// Seconds (unscaled) between leaving a challenge or bus-out level and the next step home.
  static constexpr float kLeaveDelaySeconds = 0.5f;
  /// Seconds (unscaled) between the replay press sound and the car-hide sound.
  static constexpr float kCarHideSoundDelay = 0.1f;
  /// Hint for a rewarded video: a marker over the first car that can leave.
  void CallBackHint();
  /// Skip for a rewarded video: watched wins the road-grid level.
  void SkipButton();
  /// The replay button: refused while anything is still moving, else the level starts again.
  void OnClickReplay();
  /// The level replays with its sounds.
  void OnReplayCallBack();
  /// The spare replay buttons: no effect.
  void ReplayButton() {}
  /// The close button: back to the home screen, with the mode's exit interstitial.
  void OnClickHome();
  /// Opens the settings over the HUD.
  void OnClickPause();
  void OnClickGacha();
  void OnClickChallenge();
  /// Challenge mode goes back to the current classic level; classic mode opens the challenge dialog.
  void SwitchChallenge();
  /// Starts the switch routine between classic and challenge play (the challenge dialog's levels call it).
  void SwitchClassicAndChallengeMode(ChallengeDifficulty difficulty, int levelChallenge);
  /// Home screen (after "iv_city_in" when the remote asks for it); nothing while a change is pending.
  void OnClick_BtnGoToCity();
  /// Cars, obstacles and pedestrians bounce away, then the next classic level.
  engine::Routine NextClassicGame();
  /// Why the replay press is refused now; empty when it is allowed.
  std::string ReplayRefusal() const;
  /// Why the home press is refused now; empty when it is allowed.
  std::string HomeRefusal() const;
#ifdef VEXLO_DEV_TOOLS
  /// Opens or closes the developer panel.
  void OnClickEnableCheat();
  /// Runs the panel's command: a level number or a keyword with an optional number.
  void RunCheatCommand();
  /// Boss level n (from 1) starts.
  void OnClickBossCheat();
  /// The daily-reward cheat with day n.
  void OnClickDailyRewardCheat();
#endif

  // ---- booster and effects ----
  void ForceHideIdleBooster();
  void CheckVisibleBooster();
  void UIEffectActivity(bool status);
  /// Reloads the three localised prefixes.
  void OnChangeLanguage();
  /// A rising copy of the penalty label and a red punch of the classic moves label.
  void ApplyPenaltyUIAnimation(const engine::Curve& ease);
  /// The home button refuses: a scene change runs, the level is replaying or being left, or the
  /// black-hole booster is choosing a pedestrian or animating.
  static bool IsHomeRefused();

  // ---- accessors ----
  engine::CanvasGroup* GetLevelGO() const { return _levelMovesGO.Get(); }
  engine::Text* GetLevelTextClassic() const { return levelWithMovesText.Get(); }
  FreeTheBusUI* GetFreeTheBusUI() const { return _freeTheBusUi.Get(); }
  engine::Button* BtnShop() const { return _btnShop.Get(); }
  engine::Button* BtnChallenge() const { return _btnChallenge.Get(); }
  Vexlo::TutorialDialogChallenge* TutorialDialogChallenge() const { return _tutorialDialogChallenge.Get(); }
  Vexlo::TutorialHandTouch* TutorialHandTouch() const { return _tutorialHandTouch.Get(); }
  HintHandTouchPool* HintPool() const { return _hintPool.Get(); }
  TutorialContent* tutorialContent() const { return _tutorialLevel1.Get(); }
  TutorialContentBusOut* tutorialLevelBusOut() const { return _tutorialLevelBusOut.Get(); }
  engine::GameObject* freeBusGroup() const;
  engine::GameObject* findCarGroup() const;
  engine::GameObject* mslGroup() const;

 private:
  /// The touch gates that apply now (challenge tutorial, first free-the-emergency text), all open; none: empty.
  std::function<bool()> TouchGate() const;
  void ShowLevelPanel(bool visible);
  void FadeButton(engine::Button* button, engine::CanvasGroup* group, bool show);
  void SetTopFade(engine::Image* fade);
  void ShowBanner(TutorialContent* banner, const std::string& text);
  void FadeBusOutBannerIn(std::function<void()> then);
  void SetSideGroups(bool interactable, float alpha);
  void ShowBoosterForLevel();
  static engine::Routine BlockTouchIE(engine::Ref<GameUIController> hud, std::function<bool()> gate);
  void WireButtons();
#ifdef VEXLO_DEV_TOOLS
  void WireCheatPanel();
#endif
  void LeaveSwipeBoardLevel();
  void LeaveRoadGridLevel();
  static engine::Routine SwitchModeIE(engine::Ref<GameUIController> hud, ChallengeDifficulty difficulty,
                                      int levelChallenge);

  static inline engine::Ref<GameUIController> ins_;
  bool _isEnableTouch = true;
  int _languageToken = 0;
};

}  // namespace Vexlo
