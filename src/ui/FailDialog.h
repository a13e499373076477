#pragma once
// The level-failed dialog of every board mode. The game controller hands it the reasons of a loss;
// it names what went wrong, offers the revive that fits the reasons and the mode behind a rewarded
// video, and a replay that may first show an interstitial. A revive request locks both buttons
// until its answer; an answer arriving after its showing ended is dropped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "core/LoseReason.h"
#include "ui/EmojiController.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class FailDialog : public UIDialogBase {
 public:
  /// Why a level was lost, shared by all modes.
  using LoseReason = Vexlo::LoseReason;
  /// Index into the title images.
  enum class TitleFail { LevelFail = 0, OutOfMoves = 1 };
  /// Index into the title texts: what the revive gives.
  enum class TextRevive { Revive = 0, ReviveSecs = 1, ReviveMove = 2, ReviveSecsMove = 3 };
  /// Moves an out-of-moves revive gives.
  static constexpr int32_t kReviveMoves = 5;
  /// Coins shown per revive.
  static constexpr int32_t kCoinRevive = 30;

  engine::Ref<engine::Button> replayButton, reviveButton;
  engine::Ref<engine::Text> reviveCostText, warningText;
  /// Indexed by TextRevive and by TitleFail.
  std::vector<engine::Ref<engine::Text>> _txtTitleReplay;
  std::vector<engine::Ref<engine::GameObject>> _imgTitles;
  /// Time-out lines, one picked at random (none when empty).
  std::vector<std::string> timeOutString;
  engine::Ref<EmojiController> emoji;
  std::vector<engine::Ref<EmojiController>> hitHumanEmoji, defaultEmoji;
  engine::Ref<engine::CanvasGroup> _raceProgressCanvas;
  /// Composed by Setup for the current showing.
  std::function<void()> OnClickRevive, OnClickReplay;
  int32_t coinRevive = 0;
  /// True from ShowWithParams until Hide.
  bool isShown = false;
  /// The reasons of the showing, in first-arrival order without repeats.
  std::vector<LoseReason> reasons;

  /// Seconds a time-out revive adds: 60 in challenge and boss play, 15 in find-car and the classic
  /// variants, 0 otherwise.
  static int32_t TimeGetWhenRevive();

  /// Titles emptied and hidden, the buttons wired.
  void Awake() override;
  /// Once per loss: the countdown restart queued in timed modes; while shown nothing more; otherwise
  /// the lose sound, Setup, the HUD out, the show sequence and Show.
  virtual void ShowWithParams(const std::vector<LoseReason>& loseReasons);
  /// The framework's setup of every showing (the coin counter).
  using UIDialogBase::Setup;
  /// Composes the revive and replay actions, the texts, the emoji and the buttons for the reasons.
  void Setup(const std::vector<LoseReason>& loseReasons);
  /// Buttons usable, dimming on, hint hands hidden, banner handling, then the base.
  void Show() override;
  /// Emoji and revive button out, fade, dimming off, hint hands back, then the base.
  void Hide() override;
  /// Buttons and HUD locked; an interstitial unless the first levels, then OnReplayCallBack.
  void OnClick_BtnReplay();
  /// Replays the level, runs the replay actions and hides.
  void OnReplayCallBack();
  /// Both buttons locked until the rewarded video answers; watched revives, not watched unlocks.
  void OnClick_BtnRevive();
  /// Touches and the board back, the revive actions, the HUD of the mode, hidden.
  void OnReviveCallBack();
  /// The HUD fades back in.
  static void FadeInGameplayUI();

 private:
  void ComposeRevive(LoseReason reason, bool bothLimits);
  void WriteTexts(const std::vector<LoseReason>& textReasons, bool bothLimits);
  void AppendLine(engine::Text* text, const std::string& line);
  void PickEmoji(const std::vector<engine::Ref<EmojiController>>& looks);
  void SetButtonsInteractable(bool on);
  void RefreshHudAfterRevive();
  void OnReviveVideo(bool watched, int32_t showing);
  engine::Text* TitleText(TextRevive which) const;

  int fadeInToken_ = 0;
  /// Counts showings: a video answer is honoured only in the showing that asked for it.
  int32_t showing_ = 0;
  bool reviveRequested_ = false;
  bool warningCombinedWritten_ = false;
};

/// Registers the fail dialog's template under its type name.
void RegisterFailDialogTemplate();

}  // namespace Vexlo
