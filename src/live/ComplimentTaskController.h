#pragma once
// The three compliment slots of the win screen, bound to the saved slots, their bars, and the
// environment gift tile.
#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/EventDispatch.h"
#include "core/TimerCountdownManager.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/UiWidgets.h"

namespace ComplimentTask {
struct ComplimentTaskSlotInfo;
}

namespace Vexlo {

class ButtonInternetStatus;

/// A slot's bar: the progress shown, the progress reached under it, and "<points>/<goal>".
class ComplimentTaskSlotBarAnimation : public engine::Component {
 public:
  engine::Ref<engine::Image> _imgMainFill, _imgFadeFill;
  engine::Ref<engine::Text> _txtProgress;
  int32_t current = 0, last = 0, max = 0;

  /// Main fill last/max, fade fill current/max, text "last/max" (a goal of 0 shows empty bars).
  void SetUp(int32_t currentPoint, int32_t lastPoint, int32_t maxPoint);
  /// 0.5 s for a gain of half the bar or more, else 1 s.
  static float FillDuration(float gain);
  /// After delay (unscaled), the main fill runs to current/max and the text counts last..current
  /// over FillDuration; done at the fill's end.
  void PlayAnimFill(float delay, std::function<void()> done);

 private:
  engine::Tween fill_, count_;
  engine::Handle wait_;
};

/// One compliment slot widget.
class ComplimentTaskSlot : public engine::Component {
 public:
  enum class eUiSetupForSetTask { ShowInfor = 0, ShowCountDown = 1, ShowFinish = 2 };
  static constexpr float kFade = 0.3f, kChangeWait = 0.5f, kRecheck = 0.3f;

  engine::Ref<engine::GameObject> _taskInfoGroup, _waitingGroup;
  engine::Ref<engine::Text> _txtReward, _txtTitle, _txtCountdown;
  engine::Ref<engine::Button> _btnSkip, _btnFillCheck, _btnGetNew;
  engine::Ref<ButtonInternetStatus> _skipInternet, _getNewInternet;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<ComplimentTaskSlotBarAnimation> _barAnimation;
  int32_t _slotId = 0;
  TimerCountdownEvent _timerId = TimerCountdownEvent::RefreshTaskSlot1;
  /// Where the slot's claimed coins fly.
  engine::Ref<engine::RectTransform> EndTargetForAnimCollectCoin;
  eUiSetupForSetTask viewMode = eUiSetupForSetTask::ShowInfor;
  bool _isShowing = false;
  /// A task-change effect plays.
  bool IsPlayingEffect = false;

  static const EventListenTable<ComplimentTaskSlot>& EventListeners();

  /// Buttons wired, the fill check off, listening to "UpdateComplimentTaskProgress".
  void Awake() override;
  void OnEnable() override { _isShowing = true; }
  void OnDisable() override { _isShowing = false; }
  void OnDestroy() override;

  /// Binds saved slot `slot` (its timer id slot + 2) and shows it after delay.
  void SetupSlotComplementTask(int32_t slot, float delay);
  /// View mode from the status, the display, and the slot marked ready outside its waiting time.
  void CheckTaskStatus(float delay);
  void UpdateDisplayTask(float delay);
  /// The bar set up from the record again and filled after delay.
  void UpdateUITaskProgress(float delay);
  /// Fills the bar (task info shown only); at its end the shown progress is stored and a complete
  /// task changes.
  void PlayAnimFill(float delay);
  /// Fade out, the swap (a skip draws at once; otherwise a complete task is paid and the next one
  /// waits), fade in.
  void PlayAnimChangeTask(bool forced);
  /// The coins fly to EndTargetForAnimCollectCoin; their arrival replays the gain on the counter.
  void CollectRewardCoins(int32_t coins);
  void OnCountDown(double seconds);
  void OnFinishCountDown();
  /// Rewarded video "rv_compliment_skip", then a forced change when watched.
  void HandleClickSkipButton();
  void OnClickSkipButton() { PlayAnimChangeTask(true); }
  /// Rewarded video "rv_compliment_getnew", then OnClickGetNowButton when watched.
  void HandleClickGetNewButton();
  /// The waiting time ends now and the waiting task shows.
  void OnClickGetNowButton();
  void SetVisibleTaskInfo(bool visible);
  void SetTaskTile(const std::string& text);
  /// The slot template under parent at pos: task info (title, bar, reward, skip) and waiting
  /// (countdown, get new) groups.
  static ComplimentTaskSlot* Build(engine::Transform* parent, int32_t index, engine::Vector2 pos);
#ifdef VEXLO_DEV_TOOLS
  /// Developer aid: InProcess completes the task, InCountDown ends the wait in 10 s.
  void CheatFinishTask();
#endif

 private:
  ComplimentTask::ComplimentTaskSlotInfo* Info() const;
  void OnProgressEvent() { UpdateUITaskProgress(0); }
  void Swap(bool forced);
  void StartCountdown();
  void ShowVideo(const char* placement, void (ComplimentTaskSlot::*onWatched)());
  engine::Sequence change_;
};

class ComplimentTaskController : public engine::Component {
 public:
  /// True while a slot's video or the win dialog's own continue runs.
  static inline bool IsInWatchAds = false;
  std::vector<engine::Ref<ComplimentTaskSlot>> listSlotCompeteTask;

  /// Slot widget i shows saved slot i after `delay` seconds.
  void Show(float delay);
  /// A slot plays its task-change effect.
  bool IsSlotPlayingEffect() const;
};

/// The environment tile a full gift bar wins.
class ComplimentEnvGift : public engine::Component {
 public:
  engine::Ref<engine::Image> _imageIcon, _imgFrame;
  std::string _spriteUnlocked = "FrameOwned", _spriteLocked = "FrameLocked";
  engine::Ref<engine::Text> _txtUnlockInShop;
  void SetActive(bool active) { gameObject()->SetActive(active); }
  /// The picture with its owned or locked frame; "unlock in shop" only while locked; the tile shown.
  void SetSprite(const std::string& sprite, bool unlocked);
};

}  // namespace Vexlo
