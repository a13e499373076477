#pragma once
// The missions screen: a daily and a weekly tab, each with its task rows, a star bar with three
// reward boxes and a countdown to the end of its period. It is created hidden when the task
// controller starts and lives for the run; the rows show the controller's listed tasks.
// Transcript: "task collect <id> +<stars> daily|weekly <bar>/100", "task renew <old> <new>",
// "task box <daily|weekly><threshold>".
#include <cstdint>
#include <string>
#include <vector>

#include "core/UITaskSetup.h"
#include "engine/Tween.h"
#include "live/TaskWidgets.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

class TasksDialog : public TitledDialog {
 public:
  enum class TabTask { TabDaily = 0, TabWeekly = 1, TabNone = 2 };
  /// The tabs the red-dot tests found needing attention, for the dialog to open on.
  static inline TabTask TabNotifyClaim = TabTask::TabNone, TabNotifyCollect = TabTask::TabNone;
  /// A renew video is pending.
  static inline bool IsWaitingToWatchRewardAds = false;
  /// Seconds before the rows come back after the end of a period: the first time, and later.
  static constexpr float kFirstRefreshDelay = 1.5f, kRefreshDelay = 1.0f;

  // Editor objects.
  engine::Ref<engine::Button> _btnDaily, _btnWeekly;
  engine::Ref<engine::GameObject> _dailyView, _weeklyView;
  engine::Ref<engine::Transform> _dailyContent, _weeklyContent;
  engine::Ref<engine::GameObject> _dailyBoxes, _weeklyBoxes;
  std::vector<engine::Ref<TaskBox>> _listDailyBox, _listWeeklyBox;
  engine::Ref<engine::Slider> _sliderDaily, _sliderWeekly;
  engine::Ref<engine::Text> _txtProgressDaily, _txtProgressWeekly;
  engine::Ref<engine::GameObject> _starBarPanel, _countdownPanel;
  engine::Ref<TaskTimerCountDown> _countdown;
  engine::Ref<engine::GameObject> _loadingText;
  engine::Ref<engine::GameObject> _keepGoingPanel, _wellDonePanel;
  engine::Ref<engine::Text> _txtKeepGoing, _txtWellDone;
  /// "TasksPanel", "BoxRewardPanel", "GetRewardPanel".
  std::vector<engine::Ref<engine::GameObject>> _listPanel;
  engine::Ref<engine::GameObject> _touchLockPanel;
  engine::Ref<engine::Transform> _targetCollectStart;
  engine::Ref<BoxRewardInforController> _boxRewardInfor;
  engine::Ref<engine::Button> _btnCheatRefresh;

  TabTask CurrentTab = TabTask::TabDaily;
  /// The rows shown: daily rows, then weekly rows.
  std::vector<engine::Ref<TaskItem>> _listTaskItemFromDailyAndWeeklyTask;

  /// Buttons wired, "TasksPanel" shown, the countdown's end wired.
  void Awake() override;
  /// The rows take the record's points, the period checks run, the tab that needs attention opens.
  void OnEnable() override;
  /// The pending refresh, the touch lock and the star-bar animations.
  void Update() override;
  /// At once visible, touch lock off, the base show, "TaskShow".
  void Show() override;
  void Hide() override;
  /// The base, then every badge re-checked.
  void OnHideAction() override;
  /// Back: the task and shop badges re-checked, then hidden.
  void OnClickClose() override;

  // ---- tabs ----
  void SetTab(TabTask tabTask);
  void ShowTabForStatus();
  void OnclickDailies();
  void OnclickWeeklies();
  void UpdateProcessDailyLevel();
  void UpdateProcessWeeklyLevel();

  // ---- star bars ----
  void SetProgressDaily(float value);
  void SetProgressWeekly(float value);
  /// The stars went into the record: 1 s later the bar counts up over 1 s; 1.2 s later the boxes
  /// are tested against the new total.
  void AnimateBar(TaskType type, int32_t total);

  // ---- rows ----
  /// Rows, boxes and tab from the controller and the record.
  void SetupTaskDialog();
  /// Destroys the row objects.
  void ClearRows();
  /// One row per listed task of the controller.
  void ShowTaskItems();
  /// The row of that task; nullptr when not shown.
  TaskItem* FindRow(const std::string& taskId, TaskType type) const;
  /// A listed task's points changed: its row shows them and the reached rows move first.
  void OnRowPoints(const std::string& taskId, TaskType type, int32_t points);
  /// Reached rows first by star reward, highest first, then the others in their order.
  void SortingListTaskItem(engine::Transform* taskContain);
  /// The collect of a row: touch lock, stars, the row's flight and departure.
  void UpdateBoxStarPointFromTaskItemStar(TaskItem* taskItem);
  /// The renew video of a row; a pending one refuses another.
  void RefreshTaskItemOnly(TaskItem* taskItem);
  /// The end of the day or week: rows gone, a refresh pending.
  void HandleUpdateTaskForNewDay();
  bool IsRefreshPending() const { return _canBeCountDownTimeToHandleLogicRefreshTaskitem; }

  // ---- boxes ----
  void ShowTaskBoxs();
  void CheckHighlightBox(const std::vector<engine::Ref<TaskBox>>& boxes, int32_t stars);
  /// The box panel pays and opens the content under the claim.
  void ShowUnBoxPanel(const std::string& imgBoxToUnBox, const std::string& rewardId, const std::string& claimId);
  /// The preview of a box that is not ready.
  void ShowBoxPreview(TaskBox* box);

  engine::Transform* Container(TaskType type) const { return (type == TaskType::Daily ? _dailyContent : _weeklyContent).Get(); }

  static void RegisterTemplate();

 private:
  void LayOut(engine::Transform* taskContain, bool animate);
  void CountRefresh();
  bool _canBeCountDownTimeToHandleLogicRefreshTaskitem = false;
  float _timeCountdownToDelayRefreshDailyTask = kFirstRefreshDelay;
  float _timeToDelayAbilityTouch = 0;
  engine::Tween barTween_[2];
  engine::Handle barDelay_[2], boxDelay_[2];
};

}  // namespace Vexlo
