#pragma once
// The level-complete dialog of every mode. The level flow credits the base reward at the win and
// hands over the gift bar's outcome (Init); the dialog then presents the reward: the classic gift
// bar with its coin or environment gift and the compliment tasks, the coin claim with a multiplier
// that a rewarded video applies, the coin flight into the counter and the emoji. Leaving it queues
// the pop-ups the win earned and goes home, or straight on to the next classic level.
#include <cstdint>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "core/GameMode.h"
#include "live/ComplimentTaskController.h"
#include "live/GiftProcessAnim.h"
#include "shop/CoinMultiMove.h"
#include "ui/EmojiController.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class WinDialog : public UIDialogBase {
 public:
  /// The content shown below the title.
  enum class State { GiftProcessOnly = 0, EarnCoinProcess = 1, GiftProcessCompliment = 2, CoinCompliment = 3,
                     EnvironmentCompliment = 4 };
  static constexpr int32_t kBossAndFindCarReward = 50;

  engine::Ref<CoinMultiMove> coinMultiMove;
  /// Classic, Boss and FindCar layout (gift bar, claim and multiply) and the bus-out and challenge one.
  engine::Ref<engine::GameObject> giftGroup, bossModeGroup;
  engine::Ref<EmojiController> emoji;
  std::vector<engine::Ref<EmojiController>> emojiList;
  engine::Ref<engine::Button> bossClaimButton;
  engine::Ref<engine::RectTransform> bossGiftIcon, coinImage;
  engine::Ref<engine::Text> coinTextBoss;
  engine::Ref<engine::GameObject> getX3Button;
  engine::Ref<engine::Text> getX3ButtonText;
  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::CanvasGroup> panel;
  engine::Ref<engine::RectTransform> _targetCollectCoint;
  engine::Ref<engine::CanvasGroup> _complimentTaskGroup, earnGiftGroup;
  engine::Ref<engine::GameObject> _envProcess, _coinProcess;
  engine::Ref<engine::Image> _imgEnvMask, _imgEnvOnly, _imgCoinOnly;
  engine::Ref<GiftProcessAnim> _envGiftProcessComplimentAnim, _coinGiftProcessComplimentAnim;
  engine::Ref<engine::Button> btnClaim, btnClaimMulti;
  engine::Ref<GìftProcessMultiState> _progressGiftOnlyAnim;
  engine::Ref<engine::RectTransform> earnGiftIcon, coinRect;
  engine::Ref<engine::GameObject> _holderCoin;
  engine::Ref<engine::Text> _txtCoinGetMulti, _txtCoinGet, _txtCoinInFrame, _txtValueMulti, _txtHolderGold;
  engine::Ref<ComplimentTaskController> _complimentTaskController;
  engine::Ref<ComplimentEnvGift> _complimentEnvGift;
  engine::Ref<engine::GameObject> _particleWin, _safeArea;
  engine::Ref<engine::CanvasGroup> _raceProgressCanvas;

  /// This win unlocked an environment, and which (-1 when none).
  bool isEnviUnlock = false;
  int32_t enviUnlockID = -1;
  /// Coins already credited by this win; used once to start the counter below the balance.
  int32_t coinGetImmediatelyAfterWin = 0;
  /// The base reward stored by SetAndGetCoinBase.
  int32_t coinBase = 0;
  /// Whether Init ran for this showing (a Custom win shows without it).
  bool isInitialised = false;
  /// The balance when the dialog opened.
  int32_t _lastCoins = 0;
  /// The gift bar shows an environment as the next gift.
  bool isShowEnvWillUnlock = false;

  static const EventListenTable<WinDialog>& EventListeners();

  // ---- called by the level flow, in this order ----
  /// The mode's base coin reward (its row's), stored and returned: Classic a random value of the
  /// remote range (ends included), Escapse the challenge's reward on its first win else 0, Boss and
  /// FindCar 50, BusOut the easy or hard free-the-bus reward; -1 for a mode that pays none (not stored).
  int32_t SetAndGetCoinBase(EGameMode gameMode);
  /// The same reward without a dialog to store it in.
  static int32_t BaseCoinReward(EGameMode gameMode);
  /// A challenge level's reward on its first win (the win just booked), else 0.
  static int32_t ChallengeReward();
  /// With an environment unlock: its id and no immediate coins; otherwise no unlock (-1), the coins,
  /// and the win particles.
  void Init(bool isEnvUnlock, int32_t envUnlockID, int32_t coinsNow);

  // ---- reward side ----
  /// Panel hidden, a random emoji look, the compliment slots' coin target, the buttons wired.
  void Awake() override;
  /// Counter below the balance by the win's credit, pointer reset, claims usable, the layout of the mode.
  void Setup() override;
  /// Race strip hidden, bonus flag, firework, the show sequence of the mode, then the base show.
  void Show() override;
  State CurrentState() const { return _curState; }
  /// Stores the state and shows its groups.
  void SetState(State state);
  /// The claim of the mode: Classic, Boss and FindCar the base (times the pointer when isMulti);
  /// challenge and BusOut the base; -1 otherwise.
  int32_t CoinEarn(bool isMulti) const;
  /// Books a claim: the win's credit taken back and the claim credited silently, the extra reported.
  int32_t GetCoin(bool isMulti);
  /// The x1 claim: pointer paused, claims locked, booked, saved, then the flight.
  void OnClick_BtnClaim();
  /// The multiplied claim behind a rewarded video; an unanswered or refused video unlocks both claims.
  void OnClick_ClaimMulti();
  /// The flight of coinEarn / 2 icons; at the first arrival the counter rolls up; 0.4 s later the next step.
  void OnClick_Claim(int32_t coinEarn);
  /// The claim of the bus-out and first challenge wins (the base was credited at the win).
  void OnClick_BtnBossClaim();
  /// The multiply button's labels follow the pointer.
  void UpdateCoinGift();
  /// The multiply button revealed by the board's coin gathering; touches come back after its fade.
  void ShowButtons();
  /// Replays the counter refresh without changing the balance.
  void UpdateCoinsDisplay();
  /// World position of the coin image.
  engine::Vector3 CoinGatherPoint() const;
  engine::RectTransform* GetTaskGetCollectCoint() const { return _targetCollectCoint.Get(); }
  ComplimentTaskController* complimentTaskController() const { return _complimentTaskController.Get(); }
  GiftProcessAnim* GiftProcessComplimentAnim() const;

  // ---- leaving side ----
  /// Ignored during a coin flight, a compliment effect or video; otherwise the button goes, the
  /// pointer pauses, HandleCompletedLevel and Hide.
  void OnClick_Continue();
  /// No coin flight, compliment effect or video holds the continue button back.
  bool CanContinue() const;
  /// The next classic level when nothing needs the home screen; otherwise home, with the mode's interstitial.
  void HandleCompletedLevel();
  /// CheckShowPopups (always first), else not Classic, else a boss level due, else a queued race dialog.
  bool CheckForceToMainMenu();
  /// Queues the pop-ups the win earned (the last pushed shows first); true when one needs the home screen.
  bool CheckShowPopups();
  /// Emoji hide, claim button out, then the panel fades; then the base hide.
  void Hide() override;
  /// Saves the compliment, task and profile records, shows the banner, the base, clears the find-car test switch.
  void OnHideAction() override;
  /// The closing of a challenge win: the panel fades over the emoji's hide, then HandleCompletedLevel,
  /// the one-shot on-hide actions and the saves; no banner and no next queued dialog.
  void HideAfterPlayChallenge();
  /// A second continue: the pop-ups, then the next level or, before a boss level, the queue at once.
  void CheckNextLevel();

 protected:
  void RegisterListeners() override { EventDispatch::Register(this); }

 private:
  engine::Sequence SetupGift();
  void ShowGiftCoin();
  void ShowGiftCompliment(int32_t coinEarn);
  void ShowContinueButton();
  void FlyCoins(engine::RectTransform* from, int32_t coinEarn, std::function<void()> after);
  void ActionOnShow();
  void SetupEmoji(const EmojiController* look);
  void SaveRecords();
  void OnMultiVideo(bool watched);

  State _curState = State::GiftProcessCompliment;
  /// A claim was booked in this showing (a second tap books nothing).
  bool claimed_ = false;
};

/// Registers the win dialog's template under its type name.
void RegisterWinDialogTemplate();

}  // namespace Vexlo
