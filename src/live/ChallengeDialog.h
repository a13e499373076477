#pragma once
// The challenge dialog of the home screen's Challenge tab: two tabs, normal and hard, each the
// current page of nine challenge tiles or a lock panel while the tab is closed. A tile shows its
// challenge's state and price or reward; a tap buys it, plays it, or replays it after a video.
#include <array>
#include <string>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/GameController.h"
#include "live/ChallengeSave.h"
#include "engine/ScrollRect.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

class MultiImageTargetGraphicsGrayscale;

/// One challenge tile.
class ChallengeItem : public engine::Component {
 public:
  Game::Challenge::State State = Game::Challenge::State::LockedByLevel;
  ChallengeDifficulty Difficulty = ChallengeDifficulty::Normal;
  /// The challenge number from 0.
  int32_t Level = 0;
  /// One layout per state.
  std::array<engine::Ref<engine::GameObject>, 5> _layouts;
  engine::Ref<engine::Text> _txtChallengeLevel, _txtLevelNeedToUnlock, _txtPriceToUnlock;
  engine::Ref<engine::Text> _txtCoinToWin, _txtCoinToWin1, _txtCoinToWinWhenLose;
  engine::Ref<engine::GameObject> _holderPriceUnlockNormally, _holderPriceUnlockFree;
  engine::Ref<engine::Button> _btnUnlock, _btnPlay, _btnPlayAgain, _btnPlayLoseAgain;
#ifdef VEXLO_DEV_TOOLS
  engine::Ref<engine::Button> _btnCheatWin;
#endif
  engine::Ref<MultiImageTargetGraphicsGrayscale> _greyUnlock;
  /// The unlock button shows grey: the player lacks the price.
  bool IsGrey() const { return grey_; }

  /// Price, rewards and state of that challenge; the buttons lead to the tap handler.
  void Init(ChallengeDifficulty difficulty, int32_t level);
  /// The state shown: the saved one, else LockedByCoin when reached (not saved), else LockedByLevel.
  void UpdateState();
  /// Ignored during a scene change; otherwise by state: buy, play, or replay after a video.
  void OnClick_ChallengeItem();
  /// The grey look follows the balance.
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowLayout(Game::Challenge::State state);
  void RefreshGrey();
  bool grey_ = false;
  /// Whether the shown number has a level to play; unknown before the first Init.
  std::optional<bool> playable_;
};

/// The lock panels of the two tabs.
class ChallengePanelLock : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _panelNormalLocked, _panelNormalUnLocked, _panelHardLocked, _panelHardUnLocked;
  engine::Ref<engine::Image> _imgFillProgressNormal, _imgFillProgressHard;
  engine::Ref<engine::Text> _txtUnlockNormalProgress, _txtLevelNormalX, _txtUnlockHardProgress;
  /// Shows the difficulty's lock panel while its tab is closed; true when it is.
  bool CheckLockPanel(ChallengeDifficulty difficulty);

 private:
  void SetUI(ChallengeDifficulty difficulty, int32_t levelNeedToUnlock);
};

/// The two tabs and their tiles.
class ChallengePanel : public engine::Component {
 public:
  /// The live panel, or null.
  static inline ChallengePanel* Ins = nullptr;
  engine::Ref<engine::GameObject> _tabNormal, _tabHard;
  engine::Ref<engine::Button> _btnNormal, _btnHard;
  engine::Ref<engine::Transform> _contentItemsNormal, _contentItemsHard;
  engine::Ref<engine::GameObject> _layoutBtnNormalActive, _layoutBtnNormalInactive, _layoutBtnHardActive,
      _layoutBtnHardInactive;
  engine::Ref<engine::Image> _imgFillProgressNormal;
  engine::Ref<engine::Text> _txtProgressNormal, _txtNeedToCompleteMoreXLevel;
  engine::Ref<engine::ScrollRect> _scrollRectNomal;
  engine::Ref<ChallengePanelLock> _ChallengePanelLock;
  std::vector<engine::Ref<ChallengeItem>> ChallengeItemNormalObject, ChallengeItemHardObject;

  /// The tile of that challenge on its tab; null when none shows it.
  static ChallengeItem* GetChallengeItem(ChallengeDifficulty difficulty, int32_t level);
  void Awake() override;
  void OnDestroy() override;
  /// Both tabs set up again and the selected tab shown.
  void OnEnable() override;
  /// The tab's lock, then its page of nine tiles; the normal tab's page progress.
  void Init(ChallengeDifficulty tab);
  /// Shows that tab (not again unless forced); its tiles waiting for coins count as seen.
  void ShowTab(ChallengeDifficulty tab, bool forceShow);
  /// Both tab buttons and the normal tab's scroll follow isEnable.
  void SetTouchEnable(bool isEnable);
};

class ChallengeDialog : public TitledDialog {
 public:
  engine::Ref<ChallengePanel> _challengePanel;
  /// The pointer of the challenge tutorial at the first tile.
  engine::Ref<engine::GameObject> _markerTouchChallenge;
#ifdef VEXLO_DEV_TOOLS
  engine::Ref<engine::Button> _btnCheatCoin;
#endif

  /// The panel on, then the base show.
  void Show() override;
  /// From transparent, fading in over 0.35 s (OutSine), then the base show.
  void ShowWithFade();
  /// Fades out over `duration` (InSine), then hides; nothing when not shown.
  void HideWithFade(float duration);
  /// True shows the tutorial pointer and holds the tabs and scroll; false hides a shown pointer
  /// (the home screen gets its buttons back) and frees them.
  void TutorialUnlockVisibility(bool status);
  /// The pointer's mask closes in on the first tile, its bubble types "Unlock challenge level".
  void ShowTutorialUnlockChallenge();
  /// The home screen gets its buttons and tabs back, then the pointer hides.
  void HideTutorialUnlockChallenge();
  /// The pointer's bubble types content over durationAnimText.
  void UpdateTutorialBundle(const std::string& content, float durationAnimText);
  /// The pointer shows.
  bool IsInTutorialUnlock() const;
  /// The back button, and the pointer following a bought or a started challenge.
  void Awake() override;
  /// A running tutorial pointer ends with the dialog, the red dot is checked again, then the base hide.
  void Hide() override;
  /// The base close; the home screen's bar leaves the "Challenge" tab, so that tab opens the list again.
  void OnClickClose() override;
  /// The dialog template.
  static void RegisterTemplate();

 private:
  engine::Sequence _seqTutorial;
};

}  // namespace Vexlo
