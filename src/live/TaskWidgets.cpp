/*
 * Builds the rows of the tasks dialog and drives its reward boxes, box preview and countdown. A
 * row takes its task in InitTaskItem; points then flow through SetCurrentProgPoint into a status,
 * and the status picks the one button that may show. Taps on a row go to the dialog, while a box
 * asks the saved task record whether it can be collected and pays through the dialog's box panel.
 * UnBoxPanelController::IsShowing is the shared flag that keeps a second box from being opened
 * meanwhile. Widgets hold engine Refs and test them before use, so a missing part is skipped.
 */
#include "live/TaskWidgets.h"

#include <algorithm>

#include "app/FirebaseAnalyticsController.h"
#include "core/GameUtils.h"
#include "core/TimeUtils.h"
#include "engine/Ease.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"
#include "live/DailyTaskController.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/NotifyController.h"
#include "live/TasksDialog.h"
#include "shop/UnBoxPanelController.h"
#include "ui/ButtonInternetStatus.h"
#include "ui/MultiImageTargetGraphics.h"
#include "ui/ResultDialogParts.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

using ResultDialogParts::Label;
using ResultDialogParts::Picture;
using ResultDialogParts::Press;

// These names are the buttons' object names, and ButtonNamed and ShowButtons find the buttons by
// them. BuildRow and ShowButtons also compare the pointers themselves, which works because both
// sides come from these same constants.
constexpr const char* kGetNew = "ButtonGetNew";
constexpr const char* kCollectFade = "ButtonCollectFade";
constexpr const char* kCollect = "ButtonCollect";
// Shared by the title, the progress bar and the line count in TaskItem::Start. The count is only
// right while it measures at the width the title is laid out with.
constexpr float kTitleWidth = 520;
constexpr int kButtonCaptionSize = 44;
constexpr float kPulseScale = 1.2f, kPulseTime = 0.6f, kPulseBack = 0.5f;
constexpr float kPreviewFade = 0.7f, kPreviewHold = 1.2f;
constexpr float kFlightStep = 0.5f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Puts the goal in place of the first "{0}" of the localized title: with a goal of 5, "Win {0}
// levels" becomes "Win 5 levels". A text without the mark is returned as it is.
std::string TitleText(const TaskItemObj& definition) {
  std::string text = engine::Localization::Get(definition._taskTitle);
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(definition._maxPoint));
  return text;
}

engine::GameObject* BuildRow(engine::Transform* parent) {
  engine::GameObject* root = engine::CreatePlacedUi("TaskItem", parent, {0, 0}, {900, 190});
  // Kept inactive while the parts are added, because Awake looks up its buttons in _listButton and
  // would find none to wire if it ran before the loop below has filled it.
  root->SetActive(false);
  auto* item = root->AddComponent<TaskItem>();
  item->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
  item->_imgBackground = root->AddComponent<engine::Image>();
  item->_imgBackground->SetRaycastTarget(false);
  item->_imgStar = Picture("_imgStar", root->transform(), {-380, 20}, {90, 90}, "TaskStarDaily");
  item->_txtStar = Label("_txtStar", root->transform(), {-380, -60}, {120, 50}, 36);
  item->_txtTitle = Label("_txtTitle", root->transform(), {-40, 42}, {kTitleWidth, 90}, 40);
  engine::GameObject* bar = engine::CreatePlacedUi("_slider", root->transform(), {-40, -40}, {kTitleWidth, 40});
  bar->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.3f, 1});
  // The slider moves the fill's anchors: the fill itself spans the bar with no size of its own.
  engine::GameObject* fill = engine::CreateStretchedUi("Fill", bar->transform());
  fill->AddComponent<engine::Image>()->SetColor({0.3f, 0.8f, 0.4f, 1});
  item->_slider = bar->AddComponent<engine::Slider>();
  item->_slider->fillRect = engine::RectOf(fill);
  // The bar only displays progress; the player must not be able to drag it.
  item->_slider->SetInteractable(false);
  item->_txtProgress = Label("_txtProgress", bar->transform(), {0, 0}, {kTitleWidth, 40}, 32);
  for (const char* name : {kGetNew, kCollectFade, kCollect}) {
    const char* caption = name == kCollect ? "Collect" : name == kGetNew ? "New" : "Collect";
    engine::Button* button = Press(name, root->transform(), {330, 0}, {200, 100}, name, caption);
    // The dialog-wide caption size would break "Collect" over two lines in this narrow button.
    button->gameObject()->GetComponentInChildren<engine::Text>(true)->SetFontSize(kButtonCaptionSize);
    item->_listButton.push_back(button);
  }
  // Index 0 is the get-new button because the loop above adds kGetNew first. Reordering that loop
  // would move the offline look to another button.
  engine::GameObject* grey = item->_listButton[0]->gameObject();
  auto* greyscale = grey->AddComponent<MultiImageTargetGraphicsGrayscale>();
  auto* offline = grey->AddComponent<GreyscaleIfNoInternet>();
  offline->_btnWatchAds = item->_listButton[0];
  offline->_multiImageTargetGraphicsGrayscale = greyscale;
#ifdef VEXLO_DEV_TOOLS
  item->_btnAddPoint = Press("_btnAddPoint", root->transform(), {330, 70}, {120, 50}, "ButtonCheat", "+");
  item->_btnAddPoint->SetInteractable(false);
#endif
  root->SetActive(true);
  return root;
}

}  // namespace

// ---- TaskItem ----

static engine::GameObject* BuildStarIcon(engine::Transform* parent) {
  engine::GameObject* icon = engine::CreatePlacedUi("StarIcon", parent, {0, 0}, {60, 60});
  icon->AddComponent<engine::Image>()->SetRaycastTarget(false);
  icon->AddComponent<TaskItemCollectReward>();
  return icon;
}

void TaskItem::RegisterTemplate() {
  engine::RegisterTemplate(kTemplate, BuildRow);
  // The star icon is registered along with the row, since MakeStarIcons instantiates it by this
  // name.
  engine::RegisterTemplate(kStarIconTemplate, BuildStarIcon);
}

void TaskItem::Awake() {
  // The listeners hold a Ref and test it on each click, so a click that arrives after the row is
  // gone does nothing.
  engine::Ref<TaskItem> self(this);
  if (engine::Button* getNew = ButtonNamed(kGetNew)) getNew->onClick.AddListener([self] {
    if (self) self->RefreshOnlyTaskItem();
  });
  if (engine::Button* collect = ButtonNamed(kCollect)) collect->onClick.AddListener([self] {
    if (self) self->CollectTaskItem();
  });
#ifdef VEXLO_DEV_TOOLS
  // Developer builds only: points that would farm boxes.
  if (_btnAddPoint) _btnAddPoint->onClick.AddListener([self] {
    // The row is looked up again at each click, because InitTaskItem can give this widget another
    // task. A click adds a quarter of the goal but at least 1: a goal of 10 gives 2, a goal of 3
    // would give 0 and is raised to 1.
    if (DailyTaskController* tasks = DailyTaskController::Ins(); self && tasks)
      if (const TaskRow* row = tasks->FindRow(self->taskId_, self->type_))
        tasks->UpdateTaskPoint(row->definition._taskMessage, std::max(1, row->definition._maxPoint / 4));
  });
#endif
}

void TaskItem::Start() {
  engine::Ref<TaskItem> self(this);
  // The row is passed as a parameter, not captured: parameters are copied into the coroutine
  // frame, while captures would die with this temporary lambda at the first suspension.
  StartRoutine([](engine::Ref<TaskItem> row) -> engine::Routine {
    // Waiting a frame lets the title be filled in before its lines are counted. The row may be
    // destroyed during the wait, hence the test right after it.
    co_await engine::NextFrame();
    if (!row || !row->_txtTitle) co_return;
    const bool oneLine = row->_txtTitle->LineCountAt(kTitleWidth) <= 1;
    engine::RectOf(row->_txtTitle->gameObject())->SetAnchoredPosition({-40, oneLine ? 42.0f : 33.0f});
  }(self));
}

engine::Button* TaskItem::ButtonNamed(const char* name) const {
  for (const auto& button : _listButton)
    if (button && button->gameObject()->name() == name) return button.Get();
  return nullptr;
}

// May be called again to show another task in the same widget. Type and goal are stored before the
// points, because SetCurrentProgPoint ends in a status test that reads both.
void TaskItem::InitTaskItem(const TaskRow& row, TasksDialog* taskDialog) {
  dialog_ = taskDialog;
  taskId_ = row.definition._taskID;
  type_ = row.type;
  maxPoint_ = row.definition._maxPoint;
  starReward_ = row.definition._StarReward;
  // Icons of the previous task go away here; while the list is not empty MakeStarIcons makes no
  // new ones, and the count depends on the star reward.
  for (auto& icon : starIcons_)
    if (icon) engine::Destroy(icon.Get());
  starIcons_.clear();
  if (_txtStar) _txtStar->SetText("+" + std::to_string(starReward_));
  // The range is set before the value that SetCurrentProgPoint gives. At least 1 keeps the range
  // from collapsing when the goal is 0.
  if (_slider) _slider->SetRange(0, static_cast<float>(std::max(1, maxPoint_)));
  if (_txtTitle) _txtTitle->SetText(TitleText(row.definition));
  const UITaskSetup& setup = DailyWeeklyTaskSave::Setup();
  // The reward pictures are listed daily first, then weekly; a list too short for the kind leaves
  // the current picture.
  const size_t icon = type_ == TaskType::Daily ? 0 : 1;
  if (_imgStar && icon < setup._imgRewardTaskItem.size()) _imgStar->SetSprite(setup._imgRewardTaskItem[icon]);
  if (_imgBackground) _imgBackground->SetSprite(type_ == TaskType::Daily ? setup._dailyTaskItemBG : setup._weeklyTaskItemBG);
  SetCurrentProgPoint(row.points);
}

void TaskItem::SetCurrentProgPoint(int32_t value) {
  currentPoint_ = value;
  if (_slider) _slider->SetValue(static_cast<float>(value));
  CheckTaskStatus();
}

// With a goal of 5, 4 points give GetNew on a daily row and CollectFate on a weekly one; 5 or more
// give Collect on both.
void TaskItem::CheckTaskStatus() {
  const TaskStatus before = status_;
  status_ = currentPoint_ < maxPoint_ ? (type_ == TaskType::Weekly ? TaskStatus::CollectFate : TaskStatus::GetNew)
                                      : TaskStatus::Collect;
  ShowButtons();
  if (_txtProgress)
    _txtProgress->SetText(status_ == TaskStatus::Collect ? engine::Localization::Get("TXT_COMPLETED")
                                                         : std::to_string(currentPoint_) + "/" + std::to_string(maxPoint_));
  // Sorting is asked for only on the step into Collect, so further points on a finished row do not
  // reorder the list. A fresh row starts as GetNew, so one that is already complete when first
  // shown also triggers it.
  if (status_ == TaskStatus::Collect && before != TaskStatus::Collect && dialog_) dialog_->SortingListTaskItem(transform()->parent());
}

void TaskItem::ShowButtons() {
  const char* shown = status_ == TaskStatus::GetNew ? kGetNew : status_ == TaskStatus::CollectFate ? kCollectFade : kCollect;
  // Stays true when the controller or the row cannot be found, so the get-new button is hidden
  // only on a definite answer that no replacement exists.
  bool renewable = true;
  if (status_ == TaskStatus::GetNew)
    if (DailyTaskController* tasks = DailyTaskController::Ins())
      if (const TaskRow* row = tasks->FindRow(taskId_, type_)) renewable = tasks->HasReplacement(*row);
  for (const auto& button : _listButton)
    if (button) {
      // Each button is set on every pass, which hides the button of the previous status as well.
      const bool mine = button->gameObject()->name() == shown;
      // Without a task to draw instead, no video is offered for nothing.
      button->gameObject()->SetActive(mine && (shown != kGetNew || renewable));
    }
}

void TaskItem::CollectTaskItem() {
  GameAudioController::PlayButtonAudio();
  // The status is tested again here, so a call on an unfinished row only plays the click sound.
  if (!dialog_ || status_ != TaskStatus::Collect) return;
  // The icons are made before the dialog is called, so StarIcons() is already filled when it
  // receives this row.
  MakeStarIcons(dialog_->_targetCollectStart.Get());
  dialog_->UpdateBoxStarPointFromTaskItemStar(this);
}

void TaskItem::RefreshOnlyTaskItem() {
  GameAudioController::PlayButtonAudio();
  // The offline look is brought up to date at the tap, since the connection may have changed since
  // the button was drawn. The replacement itself is left to the dialog.
  if (engine::Button* getNew = ButtonNamed(kGetNew))
    if (auto* grey = getNew->gameObject()->GetComponent<GreyscaleIfNoInternet>()) grey->CheckInternetToUpdateButtonsLayout();
  if (dialog_) dialog_->RefreshTaskItemOnly(this);
}

void TaskItem::MakeStarIcons(engine::Transform* target) {
  // An existing set is kept, so repeated collect taps do not pile up icons.
  if (!starIcons_.empty() || !_imgStar) return;
  const int count = starReward_ == 10 ? 3 : starReward_ == 40 ? 8 : 5;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* icon = engine::Instantiate(kStarIconTemplate, _imgStar->transform());
    if (icon == nullptr) return;
    if (auto* image = icon->GetComponent<engine::Image>()) image->SetSprite(_imgStar->sprite());
    if (auto* star = icon->GetComponent<TaskItemCollectReward>()) {
      star->_target = target;
      // The flight works in world positions, so it starts at the star image wherever the row has
      // been scrolled to.
      star->_startPos = _imgStar->transform()->position();
    }
    // Hidden when made, so the copies do not cover the row's star before their flight.
    icon->SetActive(false);
    starIcons_.push_back(icon);
  }
}

// ---- TaskItemCollectReward ----

void TaskItemCollectReward::PlayCollectAnim() {
  const float r = _rangeToRandomTargetStep1;
  // Each axis is drawn on its own: with the default range of 80, a start x of 100 lands between 20
  // and 180. The generator is static, so icons draw successive numbers and spread out instead of
  // all taking the same path.
  const engine::Vector3 scatter{_startPos.x + scatter_.Range(-r, r), _startPos.y + scatter_.Range(-r, r), _startPos.z};
  // Without a target the icon flies back to where it started.
  const engine::Vector3 target = _target ? _target->position() : _startPos;
  transform()->SetPosition(_startPos);
  engine::Ref<engine::GameObject> self(gameObject());
  // The two moves run one after the other, half a second each, so the sound and the removal come
  // one second after the start.
  engine::Sequence flight = engine::Sequence::Create();
  flight.Append(engine::Tweens::Move(transform(), scatter, kFlightStep).SetEase(engine::EaseType::OutQuad));
  flight.Append(engine::Tweens::Move(transform(), target, kFlightStep).SetEase(engine::EaseType::InQuad));
  flight.AppendCallback([self] {
    GameAudioController::PlayCollectDiamonAudio();
    if (self) engine::Destroy(self.Get());
  });
  flight.SetTarget(gameObject());
}

// ---- TaskBox ----

void TaskBox::Awake() {
  engine::Ref<TaskBox> self(this);
  if (_btnCollect) _btnCollect->onClick.AddListener([self] {
    if (self) self->OnclickButtonCollectReward();
  });
}

// May be called again on the same box, so the ordinary box look is restored first and the
// environment look is laid over it only when the reward asks for it.
void TaskBox::Init(int32_t id, TaskType type, const std::string& imgBoxReward, int32_t amountStar, int32_t curProgstar,
                   const std::string& taskBoxId, const std::string& rewardId, bool isboxcollected, TasksDialog* taskDialog) {
  _id = id;
  taskType = type;
  dialog_ = taskDialog;
  _taskBoxId = taskBoxId;
  _rewardId = rewardId;
  _isBoxColleted = isboxcollected;
  if (_imgBox) {
    _imgBox->SetSprite(imgBoxReward);
    _imgBox->SetNativeSize();
    _imgBox->gameObject()->SetActive(true);
  }
  if (_imgEnvironment) _imgEnvironment->SetSprite(imgBoxReward);
  SetShown(_environmentGroup, false);
  _amountStar = amountStar;
  if (_txtStar) _txtStar->SetText(std::to_string(amountStar));
  if (_btnCollect) _btnCollect->SetInteractable(true);
  // These three weekly rewards show the environment group in place of the box picture. The choice
  // hangs on the exact ids, so renaming a reward in the setup needs a change here too.
  _isEvironmentReward = rewardId == "WeeklyReward4" || rewardId == "WeeklyReward5" || rewardId == "WeeklyReward6";
  if (_isEvironmentReward) {
    SetShown(_environmentGroup, true);
    if (_imgBox) _imgBox->gameObject()->SetActive(false);
  }
  const UITaskSetup& setup = DailyWeeklyTaskSave::Setup();
  auto content = std::find_if(setup._listRewardData.begin(), setup._listRewardData.end(),
                              [&](const RewardData& d) { return d.RewardDataID == rewardId; });
  if (content != setup._listRewardData.end()) _listBoxReward = content->_listBoxReward;
  // Comes last because the test reads the star threshold and the collected mark stored above.
  CheckTaskBoxStatus(curProgstar);
}

void TaskBox::CheckTaskBoxStatus(int32_t amountProgStar) {
  // Tested before the stars, because a collected box still has enough of them and would otherwise
  // show as ready again.
  if (_isBoxColleted) {
    SetShown(_iconClaim, false);
    SetShown(_highlight, false);
    SetShown(_iconCollected, true);
    SetShown(_starGroup, false);
    SetPulse(false);
    return;
  }
  // Reaching the threshold is enough: a box at 30 stars waits at 29 and is ready at 30.
  const bool ready = amountProgStar >= _amountStar;
  SetShown(_iconCollected, false);
  SetShown(_iconClaim, ready);
  SetShown(_highlight, ready);
  SetShown(_starGroup, !ready);
  SetPulse(ready);
}

void TaskBox::SetPulse(bool on) {
  // The status is tested repeatedly; without this return each test would restart the pulse from
  // its current size.
  if (on == _isHighlight) return;
  _isHighlight = on;
  // The old tween is stopped before a new one starts, as both would drive the scale of the same
  // transform, and the endless one would never finish by itself.
  pulse_.Kill();
  engine::Transform* box = _imgBox ? _imgBox->transform() : transform();
  // Grows to 1.2 in 0.6 seconds and shrinks back in another 0.6, without end. Switching off eases
  // back to 1 over half a second from whatever size the box had reached.
  if (on) pulse_ = engine::Tweens::Scale(box, kPulseScale, kPulseTime).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(box);
  else pulse_ = engine::Tweens::Scale(box, 1.0f, kPulseBack).SetTarget(box);
}

std::string TaskBox::Placement() const {
  // Built from the star threshold, not the box id, so changing a threshold also changes the name
  // under which the box appears in analytics and the transcript.
  return std::string(DailyWeeklyTaskSave::KindName(taskType)) + std::to_string(_amountStar);
}

void TaskBox::OnclickButtonCollectReward() {
  // A tap while a box panel is open is dropped before the sound and before the record is read.
  if (UnBoxPanelController::IsShowing) return;
  GameAudioController::PlayButtonAudio();
  const DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
  if (save == nullptr) return;
  // The record decides, not the icons on screen. A box that cannot be collected is either already
  // collected, where the tap does nothing more, or still short of stars, where the preview is
  // shown.
  if (!save->IsCanCollect(_id, taskType)) {
    if (save->IsBoxCollected(_id, taskType)) return;
    if (EventShowRewardInfor) EventShowRewardInfor(this);
    else engine::Log::Error("Event for click reward befor collect is null!");
    return;
  }
  SetShown(_iconClaim, false);
  SetShown(_highlight, false);
  // Raised before the payout so that another tap is already refused while the panel opens.
  // DOCollectReward lowers it again when there is no dialog to show the panel.
  UnBoxPanelController::IsShowing = true;
  DOCollectReward();
  // The notification checks follow the payout, when the box is already marked in the record; run
  // earlier, they could still count it as waiting.
  NotifyController::CheckNoti(NotifyController::Subject::TaskNotiClaimReward);
  NotifyController::CheckNoti(NotifyController::Subject::TaskNotiCollectTask);
  const std::string placement = Placement();
  FirebaseAnalyticsController::LogEventParams("TaskReward", {{"param_placement", placement}});
  const AnalyticsValues values{{"param_placement", placement}};
  FirebaseAnalyticsController::LogEventByteBrew("TaskReward", &values);
}

void TaskBox::DOCollectReward() {
  DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
  if (save == nullptr) return;
  // Taken before anything is paid, as the box panel pays under this id.
  const std::string claimId = save->BoxClaimId(taskType, _id);
  engine::Transcript::Write("task", "box " + Placement());
  SetPulse(false);
  SetShown(_iconCollected, true);
  // Set on the widget as well as in the record, so that the next CheckTaskBoxStatus shows the box
  // as collected whatever the stars are.
  _isBoxColleted = true;
  // The panel gets the picture the player was looking at: the environment's if its group is
  // visible, otherwise the opened-box picture.
  const bool environmentShown = _imgEnvironment && _imgEnvironment->gameObject()->activeInHierarchy();
  const std::string picture = environmentShown ? _imgEnvironment->sprite() : _imgUnbox;
  // Paid under the claim first; the record's mark comes last, so a crash between is recovered.
  if (dialog_) dialog_->ShowUnBoxPanel(picture, _rewardId, claimId);
  else UnBoxPanelController::IsShowing = false;
  save->MarkBoxCollected(taskType, _id);
  // Refreshed after the mark, so the tab is drawn from a record that already counts this box as
  // collected.
  if (dialog_) dialog_->ShowTabForStatus();
}

// ---- BoxRewardInforController ----

void BoxRewardInforController::Start() {
  // Made transparent before it is activated, so the preview does not flash up when the dialog
  // opens.
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  gameObject()->SetActive(true);
  BuildSequence();
  SetShown(_single, false);
  SetShown(_double, false);
}

// One show lasts 2.6 seconds: 0.7 fading in, 1.2 held, 0.7 fading out.
void BoxRewardInforController::BuildSequence() {
  if (!_canvasGroup) return;
  engine::Ref<engine::CanvasGroup> group = _canvasGroup;
  seq_ = engine::Sequence::Create();
  seq_.AppendCallback([group] {
    if (group) group->gameObject()->SetActive(true);
  });
  seq_.Append(UiTween::Fade(group.Get(), 1, kPreviewFade));
  seq_.AppendInterval(kPreviewHold);
  seq_.Append(UiTween::Fade(group.Get(), 0, kPreviewFade));
  seq_.AppendCallback([group] {
    if (group) group->SetAlpha(0);
  });
  // Keeps the finished sequence alive so that ShowBoxReward can restart it instead of building a
  // new one each time.
  seq_.SetAutoKill(false);
  seq_.OnRewind([group] {
    if (group) group->SetAlpha(0);
  });
  // Building must not show anything; playback begins with the Restart in ShowBoxReward.
  seq_.Pause();
}

void BoxRewardInforController::ShowBoxReward(engine::Transform* targetToShow, const std::vector<BoxRewardBase>& listBoxReward,
                                             TaskType taskType) {
  ++shows_;
  if (targetToShow) transform()->SetPosition(targetToShow->position());
  const bool daily = taskType == TaskType::Daily;
  // An empty list counts as single and then hides icon, amount and environment text. The double
  // layout therefore has at least two rewards to read; a third or later one is not shown.
  _isSingleReward = listBoxReward.size() < 2;
  SetShown(_single, _isSingleReward);
  SetShown(_double, !_isSingleReward);
  if (_isSingleReward) {
    SetShown(_singleBgDaily, daily);
    SetShown(_singleBgWeekly, !daily);
    // An environment reward shows its own text in place of icon and amount, because its number is
    // an id and "+" before it would read as a quantity.
    const bool environment = !listBoxReward.empty() && listBoxReward[0]._rewardType == eRewardType::Environment;
    if (_singleEnvironment) _singleEnvironment->gameObject()->SetActive(environment);
    if (_singleIcon) _singleIcon->gameObject()->SetActive(!environment && !listBoxReward.empty());
    if (_singleAmount) _singleAmount->gameObject()->SetActive(!environment && !listBoxReward.empty());
    if (!environment && !listBoxReward.empty()) {
      if (_singleIcon) {
        _singleIcon->SetSprite(listBoxReward[0]._imgIconRewardInfo);
        _singleIcon->SetNativeSize();
      }
      if (_singleAmount) _singleAmount->SetText("+" + std::to_string(listBoxReward[0]._amountOrId));
    }
  } else {
    SetShown(_doubleBgDaily, daily);
    SetShown(_doubleBgWeekly, !daily);
    if (_doubleIcon0) _doubleIcon0->SetSprite(listBoxReward[0]._imgIconRewardInfo);
    if (_doubleIcon1) _doubleIcon1->SetSprite(listBoxReward[1]._imgIconRewardInfo);
    if (_doubleAmount0) _doubleAmount0->SetText("+" + std::to_string(listBoxReward[0]._amountOrId));
    if (_doubleAmount1) _doubleAmount1->SetText("+" + std::to_string(listBoxReward[1]._amountOrId));
  }
  // Covers a preview asked for before Start has built the sequence.
  if (!seq_) BuildSequence();
  // Plays from the beginning even if a show is still running, so a quick tap on another box gets
  // its full time.
  seq_.Restart();
}

void BoxRewardInforController::SetAnimationShowBoxRewardInfor(bool isSetActive) {
  // Rewinding runs the OnRewind callback, which sets the alpha to 0. Passing true does nothing, as
  // showing is the work of ShowBoxReward.
  if (!isSetActive && seq_) seq_.Rewind();
}

// ---- TaskTimerCountDown ----

void TaskTimerCountDown::OnEnable() {
  if (!_textTimer) _textTimer = gameObject()->GetComponent<engine::Text>();
  // Both values start from the real time left. Were _curSecond still -1, the first Update would
  // take the rise for a passed midnight and run OnEndOfTime.
  amountTime = Dravolin::TimeUtils::GetTimeLeftDay(GameUtils::CurrentTime()).TotalSeconds();
  _curSecond = amountTime;
}

void TaskTimerCountDown::Update() {
  const DateTime now = GameUtils::CurrentTime();
  if (IsCheckTimeDaily) {
    const TimeSpan left = Dravolin::TimeUtils::GetTimeLeftDay(now);
    amountTime = left.TotalSeconds();
    // The time left jumped up: midnight passed, or the clock moved back.
    if (_curSecond < amountTime) {
      // The time left normally only shrinks, so a rise marks a new day: from 1 second before
      // midnight to about 86399 just after it.
      if (OnEndOfTime) OnEndOfTime();
    } else if (_textTimer) {
      _textTimer->SetText(Dravolin::TimeUtils::ToShortTimeStringFormatShortType(left));
    }
    // Stored after a jump too, so the next update compares with the new day's value and
    // OnEndOfTime runs once per jump.
    _curSecond = amountTime;
    return;
  }
  const DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
  if (save == nullptr) return;
  // The weekly end is read from the record at each update, so a newly set week is picked up
  // without restarting the countdown.
  const TimeSpan left = save->EndWeekendTime - now;
  amountTime = left.TotalSeconds();
  // Exactly 0 still shows as time left; below it OnEndOfTime runs at each update until the record
  // holds a later end.
  if (amountTime < 0) {
    if (OnEndOfTime) OnEndOfTime();
  } else if (_textTimer) {
    _textTimer->SetText(Dravolin::TimeUtils::ToShortTimeStringFormatShortType(left));
  }
}

}  // namespace Vexlo
