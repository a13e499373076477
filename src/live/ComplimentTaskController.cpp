/*
 * Drives the task slots of the win screen, each a view of one saved record that animates its
 * progress, pays a finished task and counts down to the next. CheckTaskStatus turns the record's
 * status into a view mode, UpdateDisplayTask draws that mode, and the end of the bar's fill starts
 * the change of a complete task. The records live in ComplimentTaskSave and are looked up again at
 * each step, because fills, fades, timers and videos finish later. Delayed callbacks that touch a
 * slot or bar hold a Ref and test it first, since the widget may be gone by then. One static flag,
 * IsInWatchAds, keeps the slots from starting two videos at once.
 */
#include "live/ComplimentTaskController.h"

#include <cmath>

#include "app/AdsManager.h"
#include "core/GameUtils.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/Localization.h"
#include "engine/Scheduler.h"
#include "game/GameAudioController.h"
#include "live/ComplimentTaskSave.h"
#include "shop/CurrencyCloudController.h"
#include "ui/ButtonInternetStatus.h"
#include "ui/ResultDialogParts.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

using ComplimentTask::ComplimentStatus;
using ComplimentTask::ComplimentTaskSave;

// A goal of 0 or less gives an empty bar instead of a division by zero; 3 of 4 gives 0.75.
float Fraction(int32_t value, int32_t max) { return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f; }

std::string Progress(int32_t value, int32_t max) { return std::to_string(value) + "/" + std::to_string(max); }

}  // namespace

// ---- the bar ----

void ComplimentTaskSlotBarAnimation::SetUp(int32_t currentPoint, int32_t lastPoint, int32_t maxPoint) {
  // PlayAnimFill reads these three values when its delay ends, so SetUp has to run before it.
  current = currentPoint;
  last = lastPoint;
  max = maxPoint;
  // The main fill starts at the old progress and the fade fill already marks the new one. With
  // last 2, current 5 and max 10 they stand at 0.2 and 0.5, and the text reads "2/10".
  if (_imgMainFill) _imgMainFill->SetFillAmount(Fraction(last, max));
  if (_imgFadeFill) _imgFadeFill->SetFillAmount(Fraction(current, max));
  if (_txtProgress) _txtProgress->SetText(Progress(last, max));
}

float ComplimentTaskSlotBarAnimation::FillDuration(float gain) { return gain >= 0.5f ? 0.5f : 1.0f; }

void ComplimentTaskSlotBarAnimation::PlayAnimFill(float delay, std::function<void()> done) {
  engine::Ref<ComplimentTaskSlotBarAnimation> self(this);
  // A new call drops a fill still waiting for its delay, so the earlier call's done does not run
  // as well.
  wait_.Kill();
  wait_ = engine::DelayedCall(delay, [self, done] {
    if (!self) return;
    self->fill_.Kill();
    self->count_.Kill();
    // The start is read from the picture rather than worked out from last, so the fill goes on
    // from wherever it stands. From 0.2 to 0.8 the gain is 0.6 and takes 0.5 s; from 0.2 to 0.5 it
    // takes 1 s.
    const float from = self->_imgMainFill ? self->_imgMainFill->fillAmount() : 0.0f;
    const float target = Fraction(self->current, self->max), duration = FillDuration(target - from);
    self->fill_ = engine::Tweens::Virtual(from, target, duration, [self](float f) {
                    if (self && self->_imgMainFill) self->_imgMainFill->SetFillAmount(f);
                  }).SetTarget(self.Get());
    self->fill_.OnComplete([done] {
      if (done) done();
    });
    // The number runs beside the fill for the same duration, so both arrive together. Its float is
    // rounded to the nearest whole point, so 2.6 shows as 3.
    self->count_ = engine::Tweens::Virtual(static_cast<float>(self->last), static_cast<float>(self->current), duration,
                                           [self](float v) {
                                             if (self && self->_txtProgress)
                                               self->_txtProgress->SetText(Progress(static_cast<int32_t>(std::lround(v)), self->max));
                                           })
                       .SetTarget(self.Get());
  });
}

// ---- the slot ----

const EventListenTable<ComplimentTaskSlot>& ComplimentTaskSlot::EventListeners() {
  // Built on the first call and shared by all slots. The event leads to OnProgressEvent, which
  // redraws the slot without delay.
  static const EventListenTable<ComplimentTaskSlot> table = {
      {"UpdateComplimentTaskProgress", "UpdateUITaskProgress", &ComplimentTaskSlot::OnProgressEvent}};
  return table;
}

void ComplimentTaskSlot::Awake() {
  engine::Ref<ComplimentTaskSlot> self(this);
  if (_btnSkip) _btnSkip->onClick.AddListener([self] {
    if (self) self->HandleClickSkipButton();
  });
  if (_btnGetNew) _btnGetNew->onClick.AddListener([self] {
    if (self) self->HandleClickGetNewButton();
  });
  if (_btnFillCheck) _btnFillCheck->gameObject()->SetActive(false);
  EventDispatch::Register(this);
}

// Ends the registration made in Awake, so the two must stay paired.
void ComplimentTaskSlot::OnDestroy() { EventDispatch::UnRegister(this); }

// Null when there is no save or it has no record for this slot, so callers test the result. Fetch
// it again after a wait or a new draw instead of keeping the pointer.
ComplimentTask::ComplimentTaskSlotInfo* ComplimentTaskSlot::Info() const {
  ComplimentTaskSave* save = ComplimentTaskSave::Ins();
  return save ? save->GetTaskBySlotId(_slotId) : nullptr;
}

void ComplimentTaskSlot::SetupSlotComplementTask(int32_t slot, float delay) {
  _slotId = slot;
  // Each slot gets its own timer by offset from the first, so the refresh timers must stay
  // consecutive in the enum and in slot order.
  _timerId = static_cast<TimerCountdownEvent>(slot + static_cast<int32_t>(TimerCountdownEvent::RefreshTaskSlot1));
  CheckTaskStatus(delay);
}

// Sets viewMode before drawing, because UpdateDisplayTask and PlayAnimFill branch on it and do not
// read the status themselves. Without a record the waiting group shows and no countdown starts.
void ComplimentTaskSlot::CheckTaskStatus(float delay) {
  ComplimentTask::ComplimentTaskSlotInfo* info = Info();
  if (info == nullptr) {
    SetVisibleTaskInfo(false);
    return;
  }
  switch (info->GetStatus()) {
    case ComplimentStatus::InCountDown: viewMode = eUiSetupForSetTask::ShowCountDown; break;
    case ComplimentStatus::InProcess: viewMode = eUiSetupForSetTask::ShowInfor; break;
    case ComplimentStatus::Finished: viewMode = eUiSetupForSetTask::ShowFinish; break;
  }
  UpdateDisplayTask(delay);
  // The record is marked ready only while this widget is enabled, so a task set up on a hidden
  // slot is not marked here.
  if (_isShowing && viewMode != eUiSetupForSetTask::ShowCountDown) info->IsReadyForProcess = true;
}

void ComplimentTaskSlot::UpdateDisplayTask(float delay) {
  ComplimentTask::ComplimentTaskSlotInfo* info = Info();
  if (info == nullptr) return;
  if (viewMode == eUiSetupForSetTask::ShowCountDown) {
    SetVisibleTaskInfo(false);
    StartCountdown();
    if (_getNewInternet) _getNewInternet->UpdateAdsSpinButton();
    return;
  }
  if (_txtReward) _txtReward->SetText("+" + std::to_string(info->AmountCoinReward));
  const ComplimentTask::ComplimentTaskItemGameData* definition = info->Definition();
  // A record whose definition is not found shows an empty title.
  SetTaskTile(definition ? engine::Localization::Get(definition->TaskTile) : std::string());
  SetVisibleTaskInfo(true);
  // The bar starts from LastProgressPoint so that the points gained since the last finished fill
  // are seen to run in.
  if (_barAnimation) _barAnimation->SetUp(info->CurrentProgressPoint, info->LastProgressPoint, info->MaxProgressPoint());
  PlayAnimFill(delay);
  if (_skipInternet) _skipInternet->UpdateAdsSpinButton();
}

void ComplimentTaskSlot::UpdateUITaskProgress(float delay) { UpdateDisplayTask(delay); }

void ComplimentTaskSlot::PlayAnimFill(float delay) {
  if (viewMode == eUiSetupForSetTask::ShowCountDown || !_barAnimation) return;
  engine::Ref<ComplimentTaskSlot> self(this);
  _barAnimation->PlayAnimFill(delay, [self] {
    if (!self) return;
    ComplimentTask::ComplimentTaskSlotInfo* info = self->Info();
    if (info == nullptr) return;
    // The shown progress catches up only once the fill has ended. If it is cut short, the next
    // display starts from the old value and plays the gain again.
    info->LastProgressPoint = info->CurrentProgressPoint;
    if (info->IsTaskComplete()) self->PlayAnimChangeTask(false);
  });
}

void ComplimentTaskSlot::PlayAnimChangeTask(bool forced) {
  // A redraw during the effect can end another fill on the same complete task; this keeps it from
  // starting a second change.
  if (IsPlayingEffect) return;
  IsPlayingEffect = true;
  engine::Ref<ComplimentTaskSlot> self(this);
  change_ = engine::Sequence::Create();
  // A finished task stays readable for 0.5 s before it fades, while a skip fades at once. With a
  // canvas group the whole effect lasts 0.5 + 0.3 + 1.2 + 0.3 = 2.3 s, or 1.8 s when forced.
  change_.AppendInterval(forced ? 0.0f : kChangeWait);
  if (_canvasGroup) change_.Append(UiTween::Fade(_canvasGroup.Get(), 0.0f, kFade));
  // The swap sits between the two fades, so the content changes while the slot is invisible.
  change_.AppendCallback([self, forced] {
    if (self) self->Swap(forced);
  });
  change_.AppendInterval(0.7f).AppendInterval(0.5f);
  if (_canvasGroup) change_.Append(UiTween::Fade(_canvasGroup.Get(), 1.0f, kFade));
  change_.AppendCallback([self] {
    if (self) self->IsPlayingEffect = false;
  });
  change_.SetTarget(this);
}

// A forced swap replaces the task whether or not it is complete and pays nothing. The other path
// tests completion again, because the record may have changed during the wait and fade.
void ComplimentTaskSlot::Swap(bool forced) {
  ComplimentTaskSave* save = ComplimentTaskSave::Ins();
  ComplimentTask::ComplimentTaskSlotInfo* info = Info();
  if (save == nullptr || info == nullptr) return;
  if (forced) {
    save->GenNewTask(_slotId, false);
    if (!Info()->IsInCountDown()) Info()->IsReadyForProcess = true;
  } else {
    if (!info->IsTaskComplete()) return;
    // Paid once, with the claim, before the coins fly: a restart never pays it again.
    if (const int32_t coins = save->FinishTask(_slotId, false); coins > 0) CollectRewardCoins(coins);
  }
  CheckTaskStatus(0);
  SetVisibleTaskInfo(false);
}

void ComplimentTaskSlot::CollectRewardCoins(int32_t coins) {
  GameAudioController::PlayClaimCoinAudio();
  UIDialogController* dialogs = UIDialogController::Instance();
  // The arrival callback captures only the amount, so it still runs its course if this slot is
  // destroyed while the coins fly. The event it raises redraws the listening slots.
  CurrencyCloudController::SpawnCurrencyWithUIComponent(
      CurrencyCloudController::Item::Coin, engine::RectOf(gameObject()), coins, "",
      dialogs ? dialogs->GetComponent<engine::Canvas>() : nullptr, EndTargetForAnimCollectCoin.Get(), [coins] {
        if (UserProfileData* profile = UserProfileData::Ins()) profile->PlayAnimCoin(coins);
        EventDispatch::RaiseEvent("UpdateComplimentTaskProgress");
      });
}

void ComplimentTaskSlot::StartCountdown() {
  ComplimentTask::ComplimentTaskSlotInfo* info = Info();
  TimerCountdownManager* timers = TimerCountdownManager::Ins();
  if (info == nullptr || timers == nullptr) return;
  // The wait is measured from the saved end time, so reopening the screen continues it instead of
  // starting over. With an end at 12:10:00 and the time now 12:07:30, 150 s are left.
  const double seconds = (info->TimeAtCompleteCountDownToShowNewTask - GameUtils::CurrentTime()).TotalSeconds();
  engine::Ref<ComplimentTaskSlot> self(this);
  timers->UpdateTimerRefreshSlotByID(_timerId, seconds, [self] {
    if (self) self->OnFinishCountDown();
  }, [self](double left) {
    if (self) self->OnCountDown(left);
  });
}

void ComplimentTaskSlot::OnCountDown(double seconds) {
  if (_txtCountdown) _txtCountdown->SetText(Dravolin::TimeUtils::ToShortTimeStringFormatLongType(TimeSpan::FromSeconds(seconds)));
}

void ComplimentTaskSlot::OnFinishCountDown() {
  engine::Ref<ComplimentTaskSlot> self(this);
  // After a short pause the status is read from the record rather than assumed. If the record
  // still counts down, CheckTaskStatus starts the timer again with the seconds left.
  engine::DelayedCall(kRecheck, [self] {
    if (self) self->CheckTaskStatus(0);
  }, true);
}

void ComplimentTaskSlot::ShowVideo(const char* placement, void (ComplimentTaskSlot::*onWatched)()) {
  // The flag is shared, so a tap on one slot is ignored while another slot's video runs.
  if (ComplimentTaskController::IsInWatchAds) return;
  ComplimentTaskController::IsInWatchAds = true;
  GameAudioController::PlayButtonAudio();
  engine::Ref<ComplimentTaskSlot> self(this);
  Dravolin::AdsManager::ShowRewardBasedVideo([self, onWatched](bool watched) {
    // Cleared before the tests below, whether or not the video was watched. Otherwise an aborted
    // video or a destroyed slot would leave the skip and get-new buttons of the slots dead.
    ComplimentTaskController::IsInWatchAds = false;
    if (watched && self) (self.Get()->*onWatched)();
  }, placement, true, "None");
}

void ComplimentTaskSlot::HandleClickSkipButton() { ShowVideo("rv_compliment_skip", &ComplimentTaskSlot::OnClickSkipButton); }

void ComplimentTaskSlot::HandleClickGetNewButton() {
  ShowVideo("rv_compliment_getnew", &ComplimentTaskSlot::OnClickGetNowButton);
}

void ComplimentTaskSlot::OnClickGetNowButton() {
  // The wait has to end first, because CheckTaskStatus picks the view from the record's status.
  if (ComplimentTask::ComplimentTaskSlotInfo* info = Info()) info->SkipTime();
  CheckTaskStatus(0);
}

// The two groups are opposites, so one call switches both and they never show together.
void ComplimentTaskSlot::SetVisibleTaskInfo(bool visible) {
  if (_taskInfoGroup) _taskInfoGroup->SetActive(visible);
  if (_waitingGroup) _waitingGroup->SetActive(!visible);
}

void ComplimentTaskSlot::SetTaskTile(const std::string& text) {
  if (_txtTitle) _txtTitle->SetText(text);
}

#ifdef VEXLO_DEV_TOOLS
void ComplimentTaskSlot::CheatFinishTask() {
  ComplimentTask::ComplimentTaskSlotInfo* info = Info();
  if (info == nullptr) return;
  if (info->GetStatus() == ComplimentStatus::InProcess) {
    // Adding the whole goal completes the task from any progress; the normal fill and payout then
    // follow.
    info->AddPoint(info->MaxProgressPoint());
    CheckTaskStatus(0);
    PlayAnimFill(0);
  } else if (info->IsInCountDown()) {
    info->SetTimeToCountDownSeconds(10);
    CheckTaskStatus(0);
  }
}
#endif

// The index only names the object. The slot id comes later from SetupSlotComplementTask, and
// EndTargetForAnimCollectCoin is left for the caller to set.
ComplimentTaskSlot* ComplimentTaskSlot::Build(engine::Transform* parent, int32_t index, engine::Vector2 pos) {
  using namespace ResultDialogParts;
  engine::GameObject* root = engine::CreatePlacedUi("Slot" + std::to_string(index), parent, pos, {820, 130});
  root->AddComponent<engine::Image>()->SetSprite("ComplimentSlot");
  auto* slot = root->AddComponent<ComplimentTaskSlot>();
  slot->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
  engine::GameObject* info = engine::CreatePlacedUi("_taskInfoGroup", root->transform(), {0, 0}, {820, 130});
  slot->_taskInfoGroup = info;
  slot->_txtTitle = Label("_txtTitle", info->transform(), {-110, 30}, {580, 56}, 32);
  engine::GameObject* bar = engine::CreatePlacedUi("_barAnimation", info->transform(), {-150, -30}, {480, 40});
  bar->AddComponent<engine::Image>()->SetSprite("ComplimentBarBack");
  auto* animation = bar->AddComponent<ComplimentTaskSlotBarAnimation>();
  // Created before the main fill so that it lies beneath it and shows only where the new progress
  // reaches further.
  animation->_imgFadeFill = Picture("_imgFadeFill", bar->transform(), {0, 0}, {470, 32}, "ComplimentBarFade");
  animation->_imgMainFill = Picture("_imgMainFill", bar->transform(), {0, 0}, {470, 32}, "ComplimentBarFill");
  for (engine::Image* fill : {animation->_imgFadeFill.Get(), animation->_imgMainFill.Get()}) fill->SetType(engine::Image::Type::Filled);
  animation->_txtProgress = Label("_txtProgress", bar->transform(), {0, 0}, {200, 40}, 30);
  slot->_barAnimation = animation;
  slot->_txtReward = Label("_txtReward", info->transform(), {200, 0}, {120, 60}, 40);
  slot->_btnSkip = Press("_btnSkip", info->transform(), {335, 0}, {130, 100}, "ButtonAds", "Skip");
  slot->_skipInternet = slot->_btnSkip->gameObject()->AddComponent<ButtonInternetStatus>();
  // Shares the place and size of the skip button; Awake hides it so that it does not cover that
  // button.
  slot->_btnFillCheck = Press("_btnFillCheck", info->transform(), {335, 0}, {130, 100}, "ButtonCheck", "");
  engine::GameObject* waiting = engine::CreatePlacedUi("_waitingGroup", root->transform(), {0, 0}, {820, 130});
  slot->_waitingGroup = waiting;
  slot->_txtCountdown = Label("_txtCountdown", waiting->transform(), {-120, 0}, {400, 70}, 44, "00:00:00");
  slot->_btnGetNew = Press("_btnGetNew", waiting->transform(), {260, 0}, {260, 100}, "ButtonAds", "Get now");
  slot->_getNewInternet = slot->_btnGetNew->gameObject()->AddComponent<ButtonInternetStatus>();
  // Both groups fill the same area, so one starts off until the record's status decides.
  waiting->SetActive(false);
  // The search includes inactive objects, which the "Get now" caption needs because its group was
  // just turned off.
  for (engine::Button* button : {slot->_btnSkip.Get(), slot->_btnGetNew.Get()})
    for (engine::Text* caption : button->gameObject()->GetComponentsInChildren<engine::Text>(true)) caption->SetFontSize(32);
  return slot;
}

// ---- the controller and the tile ----

void ComplimentTaskController::Show(float delay) {
  // Comes first so that slots beneath this object get OnEnable and set _isShowing, which
  // CheckTaskStatus needs before it marks a record ready.
  gameObject()->SetActive(true);
  // The list position is the saved slot's id. An empty entry is skipped without shifting the ones
  // after it.
  for (size_t i = 0; i < listSlotCompeteTask.size(); ++i)
    if (ComplimentTaskSlot* slot = listSlotCompeteTask[i].Get()) slot->SetupSlotComplementTask(static_cast<int32_t>(i), delay);
}

bool ComplimentTaskController::IsSlotPlayingEffect() const {
  for (const auto& slot : listSlotCompeteTask)
    if (slot && slot->IsPlayingEffect) return true;
  return false;
}

void ComplimentEnvGift::SetSprite(const std::string& sprite, bool unlocked) {
  if (_imageIcon) _imageIcon->SetSprite(sprite);
  if (_imgFrame) _imgFrame->SetSprite(unlocked ? _spriteUnlocked : _spriteLocked);
  if (_txtUnlockInShop) _txtUnlockInShop->gameObject()->SetActive(!unlocked);
  // Shown last, with picture, frame and text already in place; this also brings back a tile hidden
  // through SetActive(false).
  gameObject()->SetActive(true);
}

}  // namespace Vexlo
