#pragma once
// The home screen: a bottom bar of six tabs, the Play button into bus-out play, the mode button
// into the next classic or boss level, and the city, gacha, race, speed-up and settings buttons,
// each locked until its classic level. It queues the start-up pop-ups, shows them with the win's
// queue, offers the city and challenge tutorials once they are through, and keeps the red dots.
#include <string>

#include "engine/Button.h"
#include "engine/Sequence.h"
#include "engine/SkeletonGraphic.h"
#include "engine/Scheduler.h"
#include "engine/UiWidgets.h"
#include "city/ChangeCityDialog.h"
#include "ui/TextChangeTimeZell.h"
#include "ui/UIComponentMultiState.h"
#include "ui/UIDialogBase.h"
#include "ui/UITabSystem.h"

namespace Vexlo {

class ReddotNotification;
class ShopDialog;

class DialogMainMenu : public UIDialogBase {
 public:
  static constexpr const char* TAB_HOME = "Home";
  static constexpr const char* TAB_CITY = "City";
  static constexpr const char* TAB_SKIN = "Skin";
  static constexpr const char* TAB_CHALLENGE = "Challenge";
  static constexpr const char* TAB_MISSION = "Mission";
  static constexpr const char* TAB_LEADERBOARD = "Leaderboard";
  /// Race start levels from here on mean "not yet scheduled".
  static constexpr int32_t kRaceComingSoon = 10000;
  /// Seconds of the fade-out before gameplay.
  static constexpr float kFadeOutDuration = 0.35f;

  /// Where the player comes back from, set by the result dialogs and the HUD for the screen to read.
  static inline bool IsBackFromChallenge = false, IsBackFromClassic = false, IsBackFromBoss = false;
  /// Set by the league tutorial's confirmation: the end of the pop-up queue opens "Leaderboard".
  static inline bool IsForceShowLEaderboard = false;
  /// The city tutorial runs.
  static inline bool IsInTutorialCity = false;
  /// The challenge tutorial runs.
  bool IsInTutorialChallenge = false;

  engine::Ref<engine::Image> _bg;
  /// The bottom bar: its group (follows or ignores the screen's fades), its canvas, and the tabs.
  engine::Ref<engine::CanvasGroup> canvasGroupBottom;
  engine::Ref<engine::Canvas> _canvasBottom;
  engine::Ref<UITabSystem> _tabSystem;
  /// Play, its looks "Classic" and "Hard" and their level labels.
  engine::Ref<engine::Button> _btnGameplay;
  engine::Ref<UIComponentMultiState> _btnPlayMultiState;
  engine::Ref<engine::Text> _txtLevelClassic, _txtLevelBoss;
  /// The feature buttons, their "Lock" / "UnLock" looks and lock labels.
  engine::Ref<engine::Button> _btnGoCity, _btnGacha, _btnRace, _btnSetting;
  engine::Ref<UIComponentMultiState> _stateGoCity, _stateGacha, _stateRace;
  engine::Ref<engine::Text> _txtLevelUnLockCity, _txtLevelUnlockGacha, _txtLevelUnLockRace;
  /// The race's time-left row on the unlocked race button.
  engine::Ref<engine::GameObject> _timeLeftRaceContain;
  engine::Ref<TextChangeTimeZell> _textChangeTimeZell_TimeLeftRace;
  /// The speed-up button: "Lock" / "UnLock", its lock label, countdown row, figure and "PlayAnim" / "Idle".
  engine::Ref<engine::Button> _btnSpeedUp;
  engine::Ref<UIComponentMultiState> _stateSpeedUp;
  engine::Ref<engine::Text> _txtLevelUnLockSpeedup;
  engine::Ref<TextChangeTimeZell> _textChangeTimeZell_TimeSpeedUp;
  engine::Ref<engine::GameObject> _timeSpeedUpRow;
  engine::Ref<engine::SkeletonGraphic> _skeletonAnimSpeedUp;
  engine::Ref<UIComponentMultiState> _speedUpMultiState;
  /// The mode button with its looks "Classic" and "Boss", its level label and the bus-locked label.
  engine::Ref<engine::Button> _btnBusOut;
  engine::Ref<UIComponentMultiState> _btnBusOutLooks;
  engine::Ref<engine::Text> _txtLevelUnLockBusOut, _txtFreeTheBusLocked;
  /// The nine red dots.
  engine::Ref<ReddotNotification> _reddotNotiShop, _reddotNotiChallenge, _reddotNotiMission, _reddotNotiMissionClaim,
      _reddotNotiGacha, _reddotNotiCity, _reddotNotiCityClaim, _reddotNotiSpeedUp, _reddotNotiCup;
  /// Tutorial overlays, each with "TutorialMask", "Hand" and "MessagePanel".
  engine::Ref<engine::GameObject> _markerTouchCity, _markerTouchChallenge;
  /// The scene of the first city, which the city button enters.
  CityInfoSO _cityInfoSo_buildCity1;

  /// The level the Play button showed last.
  int32_t _lastClassicLevelOnBtnPlay = 0;
  /// The next game mode when the Play button was last refreshed.
  int32_t _lastGameMode = 0;
  bool _isOnClickPlay = false;
  engine::Handle delayTutorialTouchPlay;

  /// Either home tutorial runs.
  bool IsInTutorialCityOrCharllenger() const { return IsInTutorialCity || IsInTutorialChallenge; }
  /// The city tutorial can start: not shown before, no tutorial running, the city unlocked.
  bool CanShowTutorialCity() const;

  /// Tabs, race listeners, red dots, camera locks on Play, the Play button's last level and mode.
  void Awake() override;
  /// Wires every button with its guard.
  void Start() override;
  /// Removes the bus listeners the screen added.
  void OnDestroy() override;
  /// Base Setup, the backdrop opaque, the canvases in the home and bottom-bar orders.
  void Setup() override;
  /// Red dots, the start-up pop-ups queued, the buttons refreshed, then the visual and framework show.
  void Show() override;
  /// When showing: non-interactable, the speed-up animation off, then the framework's hide.
  void Hide() override;
  /// Return flags, the camera home, the queue started (or the tutorials), and the buttons refreshed.
  void OnShowAction() override;
  /// The queue ran empty: "Home" and the fade-in, then "Leaderboard" once or the tutorials.
  void ActionOnEndStackDialog();
  /// The token of ActionOnEndStackDialog on the dialog manager's end-of-queue action (0: none), so
  /// a dialog that leaves home (the boss invitation's Play) can take it off.
  int endStackToken = 0;
  /// Takes the home screen's end-of-queue action off the dialog manager: an offer whose Play leaves
  /// home must not have the home screen take over when the queue runs empty on the way.
  static void RemoveEndStackAction();

  /// OnTabSelected becomes the tabs' callback and "Home" is selected without it.
  void SetupTabSystem();
  /// Selects a tab without its callback.
  void ShowTab(const std::string& tabName);
  /// A tap selected a new tab: the previous tab's dialog hides and the new tab's opens; an ignored
  /// tap puts the bar back on the tab before.
  void OnTabSelected(UITab* tab);

  /// Play: the button shrinks and bus-out play starts.
  void OnClick_BtnBusOut();
  /// The mode button: the boss invitation when a boss level is next, else the next classic level.
  void OnClick_BtnGameplay();
  /// The city button: the tutorial ends, then the first city (after an interstitial when asked).
  void OnClick_BtnGoCity();
  void OnClick_BtnGacha();
  void OnClick_BtnSetting();
  void OnClick_BtnRace();
  /// The speed-up dialog with the button held until it is shown.
  void ShowDialogSpeedUp();

  /// The Play button's look and label; an advance since the last look animates to the new level.
  void UpdateBtnPlay();
  /// The mode button shown with "Lv " and the next boss or classic level and its look.
  void UpdateBtnBusOut();
  void UpdateBtnRace();
  /// A joined race re-ranked; one that has ended queues its result (unless shown or queued).
  void QueueRaceResult();
  void UpdateBtnCity();
  void UpdateBtnGacha();
  /// Locked with "Lv " and the unlock level while the booster is not offered; else unlocked, counting
  /// a running speed-up down (not pressable), or idle and pressable, queuing the never-shown dialog.
  void UpdateBtnSpeedUp();
  /// The speed-up figure loops and the button is held ("PlayAnim"), or stops ("Idle").
  void PlaySpeedUpAnim(bool status);
  /// Shows or hides the countdown row; the button is pressable only while the row is hidden.
  void SetVisibleTimeState(bool visible);

  /// Lock notices of the locked looks (1 s each).
  void OnClick_BtnCityLock();
  void OnClick_BtnGachaLock();
  void OnClick_BtnSpeedUpLock();
  void OnClick_BtnRaceLock();
  void OnShowMessageLocked();

  /// Registers the nine red dots with the hub and their tests.
  void SetupNotify();
  /// The city tutorial when it can start, otherwise the challenge tutorial check.
  void CheckTutorial();
  /// Starts the city tutorial when it can; true when it started.
  bool CheckShowTutorialCity();
  /// Starts the challenge tutorial when it is unlocked; always false.
  bool CheckTutorialChallenge();
  void StartTutorialCity();
  void EndTutorialCity();
  /// The challenge dialog's pointer is done: buttons and tabs regain touch.
  void ListenChallengeTutorialCompleted();

  /// Each switches every button component and button feel below its button.
  void SetTouchAbilityButtonPlay(bool status);
  void SetTouchAbilityButtonGacha(bool status);
  void SetTouchAbilityButtonNoSetting(bool status);
  void SetTouchAbilityButtonNoSpeedUp(bool status);
  void SetTouchAbilityButtonNoBusOut(bool status);
  void SetTouchAbilityButtonGoCity(bool status);
  void SetTouchAbilityButtonGoRace(bool status);

  /// Fades background and content to 0 over 0.35 s (InSine), then hides; returns 0.35.
  float HideWithFade();
  /// Setup, red dots, bottom bar live, speed-up refreshed, the screen to 1 over `duration`.
  engine::Sequence DOFadeShowDialog(float duration);
  /// The screen to 0 over `duration`; with isIncludeBottom the bottom bar follows and goes dead,
  /// otherwise it stays visible and live.
  engine::Sequence DOFadeHideDialog(bool isIncludeBottom, float duration);

 private:
  void CheckForShowGacha();
  void UpdateLeaderboard();
  void CheckShowDailyReward();
  /// Queues the city's unlock offer once the city is reached and not yet marked unlocked.
  void CheckShowUnlockCity();
  void PlayLevelUpAnim(int32_t curLevel, bool classicLook);
  void RevealTutorial(engine::GameObject* overlay, float maskScale, const std::string& message);
  void SetFeatureButtonsTouch(bool status, bool includeCity);
  void RefreshLocks();
  void SetAllTabsTouch(bool status);
  bool IsTabIgnored(const std::string& tabName) const;
  void HideTabDialog(const std::string& tabName);
  void OpenTab(const std::string& tabName);
  /// The shop's next hide puts the bar back on "Home" when it still shows "Skin" (see the source).
  void WatchShopClose(ShopDialog& shop);
  engine::Sequence _seqTutorial;
  engine::Handle _speedUpAnimDelay;
};

}  // namespace Vexlo
