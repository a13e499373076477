/*
 * Builds the missions screen from code and runs it: two tabs of task rows, star bars, reward boxes
 * and a countdown. Task lists come from DailyTaskController and stars and collected boxes from
 * DailyWeeklyTaskSave; the dialog draws them and passes collects and renews back to the
 * controller. A collect goes to the controller first, and the total it returns then drives the
 * bar, the boxes and the row's departure. When a period ends, the rows are cleared and a timer run
 * from Update asks the controller for new ones. Both tabs share the star bar panel, the countdown
 * and the message panels, so the order of hiding and showing matters.
 */
#include "live/TasksDialog.h"

#include <algorithm>
#include <cmath>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "core/Defines.h"
#include "core/GameConfig.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "game/GameAudioController.h"
#include "live/DailyTaskController.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/NotifyController.h"
#include "shop/UnBoxPanelController.h"
#include "ui/ResultDialogParts.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

using ResultDialogParts::Label;
using ResultDialogParts::Picture;
using ResultDialogParts::Press;

// Heights and gaps are in UI units, slide and fade in seconds. One row takes 190 + 12 = 202 units
// in LayOut.
constexpr float kRowHeight = 190, kRowGap = 12, kRowSlide = 0.4f, kRowFade = 0.4f;
// Seconds, with kBarDelay and kBoxRetest both counted from the collect. The boxes are therefore
// retested 0.2 s after the bar starts to move, while it is still counting.
constexpr float kBarDelay = 1.0f, kBarTime = 1.0f, kBoxRetest = 1.2f, kTouchLock = 1.0f;
// Shared by the bar's size, the places of the boxes along it and the star at its left end, so
// these stay in line when it changes.
constexpr float kBarWidth = 760;

// Slot of a tab in barTween_, barDelay_ and boxDelay_, so that a daily animation never cancels a
// weekly one.
int Index(TaskType type) { return type == TaskType::Daily ? 0 : 1; }

// With no profile the level counts as 0, which leaves a tab locked when its unlock level is above
// 1.
int32_t Classic() {
  const UserProfileData* profile = UserProfileData::Ins();
  return profile ? profile->CurrentlevelClassic : 0;
}

// A tab opens one level before its configured number is reached in the profile. With an unlock
// level of 10, a profile value of 8 is locked (8 < 9) and 9 is open.
bool Locked(TaskType type) {
  const int32_t unlock =
      type == TaskType::Daily ? GameConfig::GetLevelDailyTaskUnlock() : GameConfig::GetLevelWeeklyTaskUnlock();
  return Classic() < unlock - 1;
}

// The count shown in the keep-going text. It is at least 1 while Locked holds: unlock level 10 and
// profile value 7 give 10 - 7 - 1 = 2. It must use the same offset as Locked.
int32_t MissingLevels(TaskType type) {
  const int32_t unlock =
      type == TaskType::Daily ? GameConfig::GetLevelDailyTaskUnlock() : GameConfig::GetLevelWeeklyTaskUnlock();
  return unlock - Classic() - 1;
}

// Fills the first "{0}" of a localized text. A text without the mark comes back unchanged, so a
// translation may leave the number out.
std::string WithCount(const std::string& key, int32_t count) {
  std::string text = engine::Localization::Get(key);
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(count));
  return text;
}

// An unset reference is skipped, so the tab code can switch panels without testing them one by
// one.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A tab button: child 0 the selected look, child 1 the unselected one.
engine::Button* TabButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos, const std::string& caption) {
  engine::GameObject* object = engine::CreatePlacedUi(name, parent, pos, {400, 110});
  Picture("Selected", object->transform(), {0, 0}, {400, 110}, "ButtonTabOn")->SetColor({0.98f, 0.62f, 0.18f, 1});
  Picture("Unselected", object->transform(), {0, 0}, {400, 110}, "ButtonTabOff")->SetColor({0.3f, 0.32f, 0.5f, 1});
  Label("Text", object->transform(), {0, 0}, {380, 100}, 48, caption);
  // A fully transparent image gives the button a graphic of its own, independent of which of the
  // two looks is active.
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, 0});
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = image;
  return button;
}

// Relies on the child order made by TabButton. A missing tab, or one with fewer than two children,
// is left as it is.
void ShowLook(engine::Button* tab, bool selected) {
  if (tab == nullptr || tab->transform()->childCount() < 2) return;
  tab->transform()->GetChild(0)->gameObject()->SetActive(selected);
  tab->transform()->GetChild(1)->gameObject()->SetActive(!selected);
}

engine::Slider* StarBar(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  engine::GameObject* object = engine::CreatePlacedUi(name, parent, pos, {kBarWidth, 36});
  object->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.3f, 1});
  // The slider moves the fill's anchors: the fill itself spans the bar with no size of its own.
  engine::GameObject* fill = engine::CreateStretchedUi("Fill", object->transform());
  fill->AddComponent<engine::Image>()->SetColor({1, 0.8f, 0.2f, 1});
  auto* slider = object->AddComponent<engine::Slider>();
  slider->fillRect = engine::RectOf(fill);
  // The bar is a display: its value is set from code, not dragged by the player.
  slider->SetInteractable(false);
  // The range equals the star scale, so totals are passed to the slider without conversion.
  slider->SetRange(0, 100);
  return slider;
}

// Builds one reward box with all its looks at once; ShowTaskBoxs later gives it its content and
// state through Init.
TaskBox* MakeBox(TaskType type, int32_t box, engine::Transform* parent) {
  const int32_t stars = Defines::GetStarUnlockBox(box);
  const std::string name = std::string(type == TaskType::Daily ? "BoxDaily" : "BoxWeekly") + std::to_string(stars);
  // The threshold is turned into a place along the bar, measured from its centre and moved 40
  // units left. A threshold of 50 would give -380 + 380 - 40 = -40.
  const float x = -kBarWidth / 2 + kBarWidth * static_cast<float>(stars) / 100.0f - 40;
  engine::GameObject* object = engine::CreatePlacedUi(name, parent, {x, 60}, {130, 130});
  auto* task = object->AddComponent<TaskBox>();
  task->_highlight = Picture("Highlight", object->transform(), {0, 0}, {170, 170}, "HighlightStar")->gameObject();
  task->_imgBox = Picture("_imgBox", object->transform(), {0, 0}, {120, 120}, "TaskBox_0");
  auto* hit = object->AddComponent<engine::Image>();
  hit->SetColor({0, 0, 0, 0});
  task->_btnCollect = object->AddComponent<engine::Button>();
  task->_btnCollect->targetGraphic = hit;
  engine::GameObject* environment = engine::CreatePlacedUi("EnvironmentGroup", object->transform(), {0, 0}, {120, 120});
  task->_environmentGroup = environment;
  task->_imgEnvironment = Picture("_imgEnvironment", environment->transform(), {0, 0}, {120, 120}, "");
  // The open picture is chosen by the box's index, while the object's name above uses its star
  // threshold.
  task->_imgUnbox = "TaskBoxOpen_" + std::to_string(box);
  engine::GameObject* starGroup = engine::CreatePlacedUi("StarGroup", object->transform(), {0, -95}, {120, 50});
  task->_starGroup = starGroup;
  task->_txtStar = Label("_txtStar", starGroup->transform(), {0, 0}, {120, 50}, 36, std::to_string(stars));
  task->_iconCollected = Picture("IconCollected", object->transform(), {40, -40}, {60, 60}, "IconTick")->gameObject();
  task->_iconClaim = Picture("IconClaim", object->transform(), {40, 40}, {60, 60}, "IconExclaim")->gameObject();
  return task;
}

// One preview is shared by the boxes of both tabs. It carries a lay-out for a single reward and
// one for a pair, each with a daily and a weekly background.
void BuildPreview(TasksDialog& dialog, engine::Transform* parent) {
  engine::GameObject* root = engine::CreatePlacedUi("BoxRewardInfor", parent, {0, 0}, {360, 200});
  auto* preview = root->AddComponent<BoxRewardInforController>();
  preview->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
  engine::GameObject* single = engine::CreatePlacedUi("Single", root->transform(), {0, 0}, {360, 200});
  preview->_single = single;
  preview->_singleBgDaily = Picture("BgDaily", single->transform(), {0, 0}, {360, 200}, "PanelPreviewDaily")->gameObject();
  preview->_singleBgWeekly = Picture("BgWeekly", single->transform(), {0, 0}, {360, 200}, "PanelPreviewWeekly")->gameObject();
  preview->_singleIcon = Picture("Icon", single->transform(), {-80, 0}, {100, 100}, "");
  preview->_singleAmount = Label("Amount", single->transform(), {60, 0}, {180, 80}, 44);
  preview->_singleEnvironment = Label("Environment", single->transform(), {0, 0}, {340, 80}, 36, "New environment");
  engine::GameObject* pair = engine::CreatePlacedUi("Double", root->transform(), {0, 0}, {360, 200});
  preview->_double = pair;
  preview->_doubleBgDaily = Picture("BgDaily", pair->transform(), {0, 0}, {360, 200}, "PanelPreviewDaily")->gameObject();
  preview->_doubleBgWeekly = Picture("BgWeekly", pair->transform(), {0, 0}, {360, 200}, "PanelPreviewWeekly")->gameObject();
  preview->_doubleIcon0 = Picture("Icon0", pair->transform(), {-120, 20}, {80, 80}, "");
  preview->_doubleAmount0 = Label("Amount0", pair->transform(), {-120, -60}, {140, 60}, 36);
  preview->_doubleIcon1 = Picture("Icon1", pair->transform(), {60, 20}, {80, 80}, "");
  preview->_doubleAmount1 = Label("Amount1", pair->transform(), {60, -60}, {140, 60}, 36);
  dialog._boxRewardInfor = preview;
}

// One tab's star bar and its three boxes.
void BuildBoxes(TasksDialog& dialog, TaskType type, engine::Transform* panel) {
  const bool daily = type == TaskType::Daily;
  engine::GameObject* group = engine::CreatePlacedUi(daily ? "DailyBoxes" : "WeeklyBoxes", panel, {0, 0}, {900, 240});
  (daily ? dialog._dailyBoxes : dialog._weeklyBoxes) = group;
  engine::Slider* bar = StarBar(daily ? "_sliderDaily" : "_sliderWeekly", group->transform(), {0, -40});
  engine::Text* text = Label(daily ? "_txtProgressDaily" : "_txtProgressWeekly", group->transform(), {0, -90}, {300, 50}, 36, "0/100");
  (daily ? dialog._sliderDaily : dialog._sliderWeekly) = bar;
  (daily ? dialog._txtProgressDaily : dialog._txtProgressWeekly) = text;
  auto& boxes = daily ? dialog._listDailyBox : dialog._listWeeklyBox;
  // Pushed in index order, because ShowTaskBoxs uses the position in the list as the box index for
  // thresholds, pictures and collected state.
  for (int32_t box = 0; box < DailyWeeklyTaskSave::kBoxes; ++box) boxes.push_back(MakeBox(type, box, group->transform()));
}

// Stores the view, which the tab code shows and hides, and returns the inner content, which
// becomes the parent of that tab's rows. The height of 1000 is what LayOut counts on when it
// starts at 500.
engine::Transform* BuildView(TasksDialog& dialog, TaskType type, engine::Transform* panel) {
  const bool daily = type == TaskType::Daily;
  engine::GameObject* view = engine::CreatePlacedUi(daily ? "DailyView" : "WeeklyView", panel, {0, -330}, {920, 1000});
  (daily ? dialog._dailyView : dialog._weeklyView) = view;
  engine::GameObject* content =
      engine::CreatePlacedUi(daily ? "DailyContent" : "WeeklyContent", view->transform(), {0, 0}, {920, 1000});
  return content->transform();
}

// The content panel, title and close button must already exist, since they are resized and moved
// here before the rest is added.
void FillTasks(TasksDialog& dialog) {
  engine::Transform* content = dialog._pnlContent->transform();
  engine::RectOf(dialog._pnlContent.Get())->SetSizeDelta({960, 1860});
  engine::RectOf(dialog._txtTitle->gameObject())->SetAnchoredPosition({0, 850});
  engine::RectOf(dialog._btnClose->gameObject())->SetAnchoredPosition({410, 860});
  engine::GameObject* panel = engine::CreatePlacedUi("TasksPanel", content, {0, 0}, {960, 1860});
  // The order matters: Awake leaves the first panel of this list visible and hides the others.
  dialog._listPanel = {panel, engine::CreatePlacedUi("BoxRewardPanel", content, {0, 0}, {960, 1860}),
                       engine::CreatePlacedUi("GetRewardPanel", content, {0, 0}, {960, 1860})};
  engine::Transform* p = panel->transform();
  dialog._btnDaily = TabButton("_btnDaily", p, {-220, 720}, "Daily");
  dialog._btnWeekly = TabButton("_btnWeekly", p, {220, 720}, "Weekly");
  engine::GameObject* countdown = engine::CreatePlacedUi("CountdownPanel", p, {0, 610}, {600, 70});
  dialog._countdownPanel = countdown;
  engine::Text* timer = Label("_txtTimer", countdown->transform(), {0, 0}, {600, 70}, 40);
  dialog._countdown = countdown->AddComponent<TaskTimerCountDown>();
  dialog._countdown->_textTimer = timer;
  engine::GameObject* starBar = engine::CreatePlacedUi("StarBarPanel", p, {0, 420}, {920, 260});
  starBar->AddComponent<engine::Image>()->SetColor({0.16f, 0.18f, 0.36f, 1});
  dialog._starBarPanel = starBar;
  dialog._targetCollectStart = Picture("_targetCollectStart", p, {-kBarWidth / 2 - 30, 380}, {70, 70}, "TaskStarDaily")->transform();
  BuildBoxes(dialog, TaskType::Daily, p);
  BuildBoxes(dialog, TaskType::Weekly, p);
  // Both groups get the same place over the shared star bar panel; ShowTabForStatus hides the one
  // that belongs to the other tab.
  for (auto* group : {dialog._dailyBoxes.Get(), dialog._weeklyBoxes.Get()}) engine::RectOf(group)->SetAnchoredPosition({0, 440});
  dialog._dailyContent = BuildView(dialog, TaskType::Daily, p);
  dialog._weeklyContent = BuildView(dialog, TaskType::Weekly, p);
  // Shown only while a refresh has emptied the rows.
  dialog._loadingText = Label("LoadingText", p, {0, -200}, {600, 80}, 44, "Loading...")->gameObject();
  dialog._loadingText->SetActive(false);
  // Shares its place with the well-done panel below. The two level updates never leave both
  // visible: a locked tab hides the well-done panel and an open one hides this.
  dialog._keepGoingPanel = engine::CreatePlacedUi("KeepGoingPanel", p, {0, -200}, {860, 300});
  dialog._txtKeepGoing = Label("_txtKeepGoing", dialog._keepGoingPanel->transform(), {0, 0}, {840, 280}, 44);
  dialog._keepGoingPanel->SetActive(false);
  dialog._wellDonePanel = engine::CreatePlacedUi("WellDonePanel", p, {0, -200}, {860, 300});
  dialog._txtWellDone = Label("_txtWellDone", dialog._wellDonePanel->transform(), {0, 0}, {840, 280}, 48);
  dialog._wellDonePanel->SetActive(false);
  BuildPreview(dialog, p);
#ifdef VEXLO_DEV_TOOLS
  dialog._btnCheatRefresh = Press("_btnCheatRefresh", p, {0, -870}, {320, 90}, "ButtonCheat", "Refresh");
#endif
  // Added after the other panels so that it lies above them. Its image is transparent, so while
  // active it covers the screen without changing how it looks.
  engine::GameObject* lock = engine::CreateStretchedUi("TouchLockPanel", content);
  lock->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  lock->SetActive(false);
  dialog._touchLockPanel = lock;
}

}  // namespace

void TasksDialog::RegisterTemplate() {
  // The row template has to be registered as well, because ShowTaskItems instantiates it for each
  // listed task.
  TaskItem::RegisterTemplate();
  engine::RegisterTemplate(std::string(TypeName<TasksDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = TitledDialog::BuildTemplate<TasksDialog>("TasksDialog", parent, "Missions");
    // Filled while inactive, so Awake finds every field.
    root->SetActive(false);
    FillTasks(*root->GetComponent<TasksDialog>());
    root->SetActive(true);
    return root;
  });
}

void TasksDialog::Awake() {
  TitledDialog::Awake();
  // The callbacks below hold this reference and test it before use, as they may be called after
  // the dialog is gone.
  engine::Ref<TasksDialog> self(this);
  if (_btnDaily) _btnDaily->onClick.AddListener([self] {
    if (!self) return;
    GameAudioController::PlayButtonAudio();
    self->OnclickDailies();
  });
  if (_btnWeekly) _btnWeekly->onClick.AddListener([self] {
    if (!self) return;
    GameAudioController::PlayButtonAudio();
    self->OnclickWeeklies();
  });
#ifdef VEXLO_DEV_TOOLS
  if (_btnCheatRefresh) _btnCheatRefresh->onClick.AddListener([self] {
    if (DailyTaskController* tasks = DailyTaskController::Ins(); self && tasks) tasks->GenerateNewALlTaskForCheat();
  });
#endif
  // Hides the panels after the first, whatever state the template left them in.
  for (size_t i = 0; i < _listPanel.size(); ++i) SetShown(_listPanel[i], i == 0);
  // One subscriber per box, whatever the number of lay-outs.
  for (auto* boxes : {&_listDailyBox, &_listWeeklyBox})
    for (auto& box : *boxes)
      if (box) box->EventShowRewardInfor = [self](TaskBox* tapped) {
        if (self) self->ShowBoxPreview(tapped);
      };
  if (_countdown) _countdown->OnEndOfTime = [self] {
    if (self) self->HandleUpdateTaskForNewDay();
  };
}

void TasksDialog::OnEnable() {
  TitledDialog::OnEnable();
  DailyTaskController* tasks = DailyTaskController::Ins();
  // A day or week that ended while the dialog was away is acted on first.
  if (tasks != nullptr && tasks->IsStarted() && tasks->CheckPeriods()) return;
  DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
  // Points may have moved on while the dialog was hidden. A row whose task is no longer in the
  // record keeps the points it shows.
  if (save != nullptr)
    for (const auto& row : _listTaskItemFromDailyAndWeeklyTask)
      if (row)
        if (const TaskItemBase* entry = save->FindTaskItemBaseById(row->TaskId(), row->Type()))
          row->SetCurrentProgPoint(entry->_currentPoint);
  // Rewards ready to collect win over the claim marker, and both win over the last open tab.
  // Without a marker the current tab stays, and its lock and completion state is tested again,
  // since the player's level may have changed.
  if (TabNotifyCollect != TabTask::TabNone) SetTab(TabNotifyCollect);
  else if (TabNotifyClaim != TabTask::TabNone) SetTab(TabNotifyClaim);
  else if (CurrentTab == TabTask::TabWeekly) UpdateProcessWeeklyLevel();
  else UpdateProcessDailyLevel();
}

void TasksDialog::Update() {
  // Lifts the touch lock set by a collect. The timer is at or below 0 when no lock is running, so
  // the panel is switched off once per lock.
  if (_timeToDelayAbilityTouch > 0) {
    _timeToDelayAbilityTouch -= engine::Time::deltaTime;
    if (_timeToDelayAbilityTouch <= 0) SetShown(_touchLockPanel, false);
  }
  if (_canBeCountDownTimeToHandleLogicRefreshTaskitem) CountRefresh();
}

void TasksDialog::CountRefresh() {
  _timeCountdownToDelayRefreshDailyTask -= engine::Time::deltaTime;
  if (_timeCountdownToDelayRefreshDailyTask > 0) return;
  SetShown(_loadingText, false);
  // Cleared before the controller is called: HandleUpdateTaskForNewDay ignores a period end while
  // this is set, so one raised during the call could not start its own refresh.
  _canBeCountDownTimeToHandleLogicRefreshTaskitem = false;
  // The first wait of a run is 1.5 s, from the member's initial value; from here on it is 1 s.
  _timeCountdownToDelayRefreshDailyTask = kRefreshDelay;
  if (DailyTaskController* tasks = DailyTaskController::Ins()) tasks->HandleLogicGenerateUserQuestDataAndTaskItem();
}

// Undoes what the last hide or collect may have left behind: Hide sets the alpha to 0, and a hide
// within the lock second can leave the touch panel active.
void TasksDialog::Show() {
  if (canvasGroup) canvasGroup->SetAlpha(1);
  SetShown(_touchLockPanel, false);
  TitledDialog::Show();
  FirebaseAnalyticsController::LogEvent("TaskShow");
  FirebaseAnalyticsController::LogEventByteBrew("TaskShow", nullptr);
}

// The alpha goes to 0 before the base hide, so the dialog vanishes at once whatever the base does
// next. A dialog that is not showing keeps its alpha.
void TasksDialog::Hide() {
  if (canvasGroup && IsShowed()) canvasGroup->SetAlpha(0);
  TitledDialog::Hide();
}

void TasksDialog::OnHideAction() {
  TitledDialog::OnHideAction();
  if (NotifyController* hub = NotifyController::Ins()) hub->CheckAllNoti();
}

void TasksDialog::OnClickClose() {
  GameAudioController::PlayButtonAudio();
  DailyTaskController::CheckNotiTask();
  NotifyController::CheckNoti(NotifyController::Subject::Shop);
  Hide();
}

// ---- tabs ----

void TasksDialog::SetTab(TabTask tabTask) {
  CurrentTab = tabTask == TabTask::TabWeekly ? TabTask::TabWeekly : TabTask::TabDaily;
  // The one countdown serves both tabs, so it has to be told which period to count before the tab
  // is drawn.
  if (_countdown) _countdown->IsCheckTimeDaily = CurrentTab == TabTask::TabDaily;
  if (CurrentTab == TabTask::TabDaily) {
    // A visit to the weekly tab may have hidden these two. They are turned on before
    // ShowTabForStatus because a locked daily tab then hides the star bar panel again.
    SetShown(_countdownPanel, true);
    SetShown(_starBarPanel, true);
  }
  ShowTabForStatus();
}

void TasksDialog::ShowTabForStatus() {
  const bool daily = CurrentTab == TabTask::TabDaily;
  ShowLook(_btnDaily.Get(), daily);
  ShowLook(_btnWeekly.Get(), !daily);
  if (daily) {
    UpdateProcessDailyLevel();
    SetShown(_weeklyBoxes, false);
    SetShown(_weeklyView, false);
  } else {
    SetShown(_dailyView, false);
    SetShown(_dailyBoxes, false);
    // Hidden before the weekly update, not after: the update shows the shared panel again when the
    // tab is unlocked, and leaves it hidden when locked.
    SetShown(_starBarPanel, false);
    UpdateProcessWeeklyLevel();
  }
}

void TasksDialog::OnclickDailies() {
  // The preview belongs to a box of the tab being left, so it is closed on a real change. The test
  // must come before SetTab, which overwrites CurrentTab.
  if (CurrentTab != TabTask::TabDaily && _boxRewardInfor) _boxRewardInfor->SetAnimationShowBoxRewardInfor(false);
  SetTab(TabTask::TabDaily);
}

void TasksDialog::OnclickWeeklies() {
  if (CurrentTab != TabTask::TabWeekly && _boxRewardInfor) _boxRewardInfor->SetAnimationShowBoxRewardInfor(false);
  SetTab(TabTask::TabWeekly);
}

// Chooses between three states: locked, open with tasks left, and open with all tasks done. It
// touches the daily and shared parts; the weekly parts are left to ShowTabForStatus.
void TasksDialog::UpdateProcessDailyLevel() {
  const DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
  if (Locked(TaskType::Daily)) {
    if (_txtKeepGoing) _txtKeepGoing->SetText(WithCount("TXT_TASK_DAILY_DESC_3", MissingLevels(TaskType::Daily)));
    // The keep-going panel shows on a locked daily tab, as on a locked weekly one.
    SetShown(_keepGoingPanel, true);
    SetShown(_dailyBoxes, false);
    SetShown(_starBarPanel, false);
    SetShown(_wellDonePanel, false);
    SetShown(_dailyView, false);
    return;
  }
  for (auto* shown : {&_dailyBoxes, &_starBarPanel, &_countdownPanel, &_dailyView}) SetShown(*shown, true);
  SetShown(_keepGoingPanel, false);
  // Without a save the tab counts as not finished, so no completion text appears.
  const bool done = save != nullptr && save->IsFinishAllDailyTask();
  if (done && _txtWellDone) _txtWellDone->SetText("Daily Missions Completed");
  SetShown(_wellDonePanel, done);
}

void TasksDialog::UpdateProcessWeeklyLevel() {
  const DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
  if (Locked(TaskType::Weekly)) {
    if (_txtKeepGoing) _txtKeepGoing->SetText(WithCount("TXT_TASK_DAILY_DESC_2", MissingLevels(TaskType::Weekly)));
    SetShown(_wellDonePanel, false);
    SetShown(_keepGoingPanel, true);
    // A locked weekly tab has no period worth counting down. SetTab or an unlocked update turns
    // the countdown on again.
    SetShown(_countdownPanel, false);
    return;
  }
  for (auto* shown : {&_starBarPanel, &_countdownPanel, &_weeklyBoxes, &_weeklyView}) SetShown(*shown, true);
  SetShown(_keepGoingPanel, false);
  const bool done = save != nullptr && save->IsFinishAllWeeklyTask();
  if (done && _txtWellDone) _txtWellDone->SetText("Weekly Missions Completed");
  SetShown(_wellDonePanel, done);
}

// ---- star bars ----

void TasksDialog::SetProgressDaily(float value) {
  if (_sliderDaily) _sliderDaily->SetValue(value);
  if (_txtProgressDaily) _txtProgressDaily->SetText(std::to_string(static_cast<int32_t>(std::ceil(value))) + "/100");
}

void TasksDialog::SetProgressWeekly(float value) {
  if (_sliderWeekly) _sliderWeekly->SetValue(value);
  if (_txtProgressWeekly) _txtProgressWeekly->SetText(std::to_string(static_cast<int32_t>(std::ceil(value))) + "/100");
}

void TasksDialog::AnimateBar(TaskType type, int32_t total) {
  const int i = Index(type);
  engine::Ref<TasksDialog> self(this);
  // A second collect on the same tab replaces the pending calls of the first. Nothing is lost,
  // because total is the full sum and not the stars added: totals of 20 and then 35 within a
  // second give one count to 35.
  barDelay_[i].Kill();
  boxDelay_[i].Kill();
  barDelay_[i] = engine::DelayedCall(kBarDelay, [self, type, total, i] {
    if (!self) return;
    engine::Slider* bar = (type == TaskType::Daily ? self->_sliderDaily : self->_sliderWeekly).Get();
    // Read when the delay ends, not when the stars are collected, so a bar still counting from an
    // earlier collect goes on from where it stands instead of jumping.
    const float from = bar ? bar->value() : 0.0f;
    self->barTween_[i].Kill();
    self->barTween_[i] = engine::Tweens::Virtual(from, static_cast<float>(total), kBarTime, [self, type](float v) {
      if (!self) return;
      if (type == TaskType::Daily) self->SetProgressDaily(v);
      else self->SetProgressWeekly(v);
    });
  }, false);
  boxDelay_[i] = engine::DelayedCall(kBoxRetest, [self, type, total] {
    // Tests against the final total, not the moving bar, so a box can react before the bar reaches
    // its threshold.
    if (self) self->CheckHighlightBox(type == TaskType::Daily ? self->_listDailyBox : self->_listWeeklyBox, total);
  }, false);
}

// ---- rows ----

void TasksDialog::SetupTaskDialog() {
  // Drops a pending refresh, since the rows are rebuilt here; otherwise CountRefresh would make
  // the controller generate them a second time.
  _canBeCountDownTimeToHandleLogicRefreshTaskitem = false;
  ShowTaskBoxs();
  ShowTaskItems();
  ShowTabForStatus();
}

void TasksDialog::ClearRows() {
  // Destroyed at once rather than later, because ShowTaskItems lays out the containers right
  // afterwards and LayOut gives a place to each child with an enabled row.
  for (auto& row : _listTaskItemFromDailyAndWeeklyTask)
    if (row) engine::DestroyImmediate(row->gameObject());
  _listTaskItemFromDailyAndWeeklyTask.clear();
}

void TasksDialog::ShowTaskItems() {
  ClearRows();
  DailyTaskController* tasks = DailyTaskController::Ins();
  if (tasks == nullptr) return;
  for (const TaskRow& row : tasks->Rows()) {
    engine::GameObject* object = engine::Instantiate(TaskItem::kTemplate, Container(row.type));
    TaskItem* item = object ? object->GetComponent<TaskItem>() : nullptr;
    if (item == nullptr) continue;
    object->SetName(row.definition._taskID);
    // Set up before sorting, which reads the status and star reward of the row.
    item->InitTaskItem(row, this);
    _listTaskItemFromDailyAndWeeklyTask.push_back(item);
  }
  SortingListTaskItem(Container(TaskType::Daily));
  SortingListTaskItem(Container(TaskType::Weekly));
}

// Both id and type must match, so a daily and a weekly task with the same id are kept apart.
TaskItem* TasksDialog::FindRow(const std::string& taskId, TaskType type) const {
  for (const auto& row : _listTaskItemFromDailyAndWeeklyTask)
    if (row && row->Type() == type && row->TaskId() == taskId) return row.Get();
  return nullptr;
}

// A task without a row on screen is ignored; OnEnable reads the points again from the record.
void TasksDialog::OnRowPoints(const std::string& taskId, TaskType type, int32_t points) {
  if (TaskItem* row = FindRow(taskId, type)) row->SetCurrentProgPoint(points);
}

// Splits the container's rows by status, sorts each part and renumbers the siblings from 0. With A
// open, B reached for 5 stars, C open and D reached for 10, the order A B C D becomes D B A C.
void TasksDialog::SortingListTaskItem(engine::Transform* taskContain) {
  if (taskContain == nullptr) return;
  std::vector<TaskItem*> reached, open;
  for (const auto& row : _listTaskItemFromDailyAndWeeklyTask)
    if (row && row->transform()->parent() == taskContain)
      (row->Status() == TaskItem::TaskStatus::Collect ? reached : open).push_back(row.Get());
  // With nothing reached the sibling order is already right, so the rows are just placed.
  if (reached.empty()) return LayOut(taskContain, false);
  std::stable_sort(reached.begin(), reached.end(), [](TaskItem* a, TaskItem* b) { return a->StarReward() > b->StarReward(); });
  // The list keeps creation order, which may differ from the order on screen after an earlier
  // sort; the sibling index keeps the open rows as the player last saw them.
  std::sort(open.begin(), open.end(), [](TaskItem* a, TaskItem* b) {
    return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
  });
  int index = 0;
  for (auto* list : {&reached, &open})
    for (TaskItem* row : *list) row->transform()->SetSiblingIndex(index++);
  LayOut(taskContain, false);
}

// Rows stack from the top of their container in sibling order.
void TasksDialog::LayOut(engine::Transform* taskContain, bool animate) {
  // Starts half a row below the top edge at 500: centres fall at 405, 203, 1, -201 and -403. The
  // fifth row ends at -498, so five fit in the height of 1000.
  float y = 500 - kRowHeight / 2;
  for (int i = 0; i < taskContain->childCount(); ++i) {
    engine::Transform* child = taskContain->GetChild(i);
    const TaskItem* row = child->gameObject()->GetComponent<TaskItem>();
    // A collected row stays a child while it fades, but is disabled, so it takes no place and the
    // rows below can close the gap.
    if (row == nullptr || !row->enabled()) continue;
    engine::RectTransform* rect = engine::RectOf(child->gameObject());
    if (animate) UiTween::AnchorPos(rect, {0, y}, kRowSlide);
    else rect->SetAnchoredPosition({0, y});
    y -= kRowHeight + kRowGap;
  }
}

void TasksDialog::UpdateBoxStarPointFromTaskItemStar(TaskItem* taskItem) {
  DailyTaskController* tasks = DailyTaskController::Ins();
  if (taskItem == nullptr || tasks == nullptr) return;
  const TaskType type = taskItem->Type();
  // Locked before the collect, so a second tap cannot land while the stars fly. The lock also runs
  // its full second when the collect is refused; Update ends it.
  SetShown(_touchLockPanel, true);
  _timeToDelayAbilityTouch = kTouchLock;
  const int32_t total = tasks->CollectRow(taskItem->TaskId(), type);
  // A negative total means that nothing was collected: the row stays and the bar does not move.
  if (total < 0) return;
  AnimateBar(type, total);
  // The row flies its stars and fades; the rows below slide up into its place.
  engine::Ref<engine::GameObject> object(taskItem->gameObject());
  const auto icons = taskItem->StarIcons();
  engine::Sequence flight = engine::Sequence::Create();
  for (const auto& icon : icons) {
    // The stars start 0.1 s apart. Each moves from the row to the dialog just before its flight,
    // keeping its place on screen, so it neither fades with the row nor is destroyed with it.
    flight.AppendCallback([icon, under = transform()] {
      if (!icon) return;
      icon->transform()->SetParent(under, true);
      icon->SetActive(true);
      if (auto* star = icon->GetComponent<TaskItemCollectReward>()) star->PlayCollectAnim();
    });
    flight.AppendInterval(0.1f);
  }
  // Must come before LayOut below, which skips disabled rows; otherwise the fading row would keep
  // its place.
  taskItem->SetEnabled(false);
  if (taskItem->_canvasGroup)
    UiTween::Fade(taskItem->_canvasGroup.Get(), 0, kRowFade).OnComplete([object] {
      if (object) engine::Destroy(object.Get());
    });
  else engine::Destroy(object.Get());
  // Leaves the list now and not after the fade, so searches and sorting no longer find the row.
  std::erase_if(_listTaskItemFromDailyAndWeeklyTask, [taskItem](const engine::Ref<TaskItem>& r) { return r.Get() == taskItem; });
  LayOut(Container(type), true);
  // This may have been the last task, in which case the well-done panel has to appear.
  ShowTabForStatus();
}

void TasksDialog::RefreshTaskItemOnly(TaskItem* taskItem) {
  if (taskItem == nullptr || IsWaitingToWatchRewardAds) return;
  // The flag is static and covers both tabs, so one pending video blocks renewing of all rows
  // until its callback clears it.
  IsWaitingToWatchRewardAds = true;
  engine::Ref<TaskItem> row(taskItem);
  engine::Ref<TasksDialog> self(this);
  const std::string taskId = taskItem->TaskId();
  const TaskType type = taskItem->Type();
  // The row may be destroyed while the video plays, for example by the end of the day, so the id
  // and type are copied and the row is tested again later.
  Dravolin::AdsManager::ShowRewardBasedVideo([row, self, taskId, type](bool watched) {
    // Cleared before the other tests, so that a video that was not watched to the end does not
    // block later renews.
    IsWaitingToWatchRewardAds = false;
    DailyTaskController* tasks = DailyTaskController::Ins();
    if (!watched || tasks == nullptr) return;
    const TaskItemObj* pick = tasks->RenewRow(taskId, type);
    const TaskRow* renewed = pick ? tasks->FindRow(pick->_taskID, type) : nullptr;
    // The controller's task is already renewed at this point; a row that is gone just is not
    // redrawn. A row that remains is reused for the new task and takes its id as its name.
    if (row && renewed) {
      row->gameObject()->SetName(renewed->definition._taskID);
      row->InitTaskItem(*renewed, self.Get());
    }
  }, "rv_renew", true, "None");
}

void TasksDialog::HandleUpdateTaskForNewDay() {
  // A repeated signal during the wait is ignored, so the rows are cleared once and the running
  // timer is kept.
  if (_canBeCountDownTimeToHandleLogicRefreshTaskitem) return;
  // Clears the rows of both tabs, even when just one period has ended.
  ClearRows();
  SetShown(_loadingText, true);
  _canBeCountDownTimeToHandleLogicRefreshTaskitem = true;
}

// ---- boxes ----

void TasksDialog::ShowTaskBoxs() {
  const DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
  if (save == nullptr) return;
  const UITaskSetup& setup = DailyWeeklyTaskSave::Setup();
  for (TaskType type : {TaskType::Daily, TaskType::Weekly}) {
    const bool daily = type == TaskType::Daily;
    const auto& sets = daily ? setup._listDailyTaskBoxData : setup._listWeeklyTaskBoxData;
    const std::string& setId = daily ? save->CurDailyTaskBoxId : save->CurWeeklyTaskBoxId;
    // The record names the set in use for each tab by id. When the setup has no such set, the
    // error is logged and the boxes still get their threshold, stars and collected state, with an
    // empty picture and content.
    auto set = std::find_if(sets.begin(), sets.end(), [&](const TaskBoxBaseItem& s) { return s._taskBoxId == setId; });
    if (set == sets.end()) engine::Log::Error("[TasksDialog] no box set " + setId);
    const auto& boxes = daily ? _listDailyBox : _listWeeklyBox;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (!boxes[i]) continue;
      const bool known = set != sets.end();
      // A set may list fewer pictures or rewards than there are boxes; the index is tested against
      // each list by itself.
      const std::string picture = known && i < set->_listImgReward.size() ? set->_listImgReward[i] : "";
      const std::string content = known && i < set->_ListRewardId.size() ? set->_ListRewardId[i] : "";
      boxes[i]->Init(static_cast<int32_t>(i), type, picture, Defines::GetStarUnlockBox(static_cast<int>(i)), save->Stars(type),
                     setId, content, save->IsBoxCollected(static_cast<int32_t>(i), type), this);
    }
    // Sets the bar directly, without the count-up that AnimateBar gives after a collect.
    if (daily) SetProgressDaily(static_cast<float>(save->Stars(type)));
    else SetProgressWeekly(static_cast<float>(save->Stars(type)));
  }
}

void TasksDialog::CheckHighlightBox(const std::vector<engine::Ref<TaskBox>>& boxes, int32_t stars) {
  for (const auto& box : boxes)
    if (box) box->CheckTaskBoxStatus(stars);
}

void TasksDialog::ShowUnBoxPanel(const std::string& imgBoxToUnBox, const std::string& rewardId, const std::string& claimId) {
  const UITaskSetup& setup = DailyWeeklyTaskSave::Setup();
  auto it = std::find_if(setup._listRewardData.begin(), setup._listRewardData.end(),
                         [&](const RewardData& d) { return d.RewardDataID == rewardId; });
  // An unknown reward id gives an empty RewardData, and the panel is still opened with it and the
  // claim.
  const RewardData content = it != setup._listRewardData.end() ? *it : RewardData{};
  if (UnBoxPanelController* panel = UnBoxPanelController::Get()) panel->SetShowReward(imgBoxToUnBox, content, claimId);
  else UnBoxPanelController::IsShowing = false;
}

void TasksDialog::ShowBoxPreview(TaskBox* box) {
  if (box == nullptr || !_boxRewardInfor) return;
  // The preview is placed by the box's star label, or by the box itself when it has no star group.
  _boxRewardInfor->ShowBoxReward(box->_starGroup ? box->_starGroup->transform() : box->transform(), box->_listBoxReward,
                                 box->taskType);
}

}  // namespace Vexlo
