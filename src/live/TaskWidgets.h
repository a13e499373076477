#pragma once
// The widgets of the tasks dialog: a task row, a flying star, a reward box, the reward preview and
// the countdown. They only show what the task controller and the task record hold; progress and
// claims never depend on one of them existing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/UITaskSetup.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class TasksDialog;
struct TaskRow;

/// One task row: title, stars, progress bar and the button of its status.
class TaskItem : public engine::Component {
 public:
  enum class TaskStatus { GetNew = 0, CollectFate = 1, Collect = 2 };
  static constexpr const char* kTemplate = "TaskItem";

  engine::Ref<engine::Image> _imgStar;
  engine::Ref<engine::Text> _txtStar;
  engine::Ref<engine::Text> _txtTitle;
  engine::Ref<engine::Slider> _slider;
  engine::Ref<engine::Text> _txtProgress;
  /// "ButtonGetNew", "ButtonCollectFade", "ButtonCollect", told apart by name.
  std::vector<engine::Ref<engine::Button>> _listButton;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Image> _imgBackground;
  /// The template of the star icons that fly at the collect, made on the star image.
  static constexpr const char* kStarIconTemplate = "TaskStarIcon";
  /// The developer add-points button (developer builds only).
  engine::Ref<engine::Button> _btnAddPoint;

  /// The row's task.
  std::string TaskId() const { return taskId_; }
  TaskType Type() const { return type_; }
  TaskStatus Status() const { return status_; }
  int32_t CurrentProgPoint() const { return currentPoint_; }
  int32_t StarReward() const { return starReward_; }
  /// The star icons made for the collect flight (once per row).
  const std::vector<engine::Ref<engine::GameObject>>& StarIcons() const { return starIcons_; }

  /// Shows the row of the controller: stars, goal, title, looks of its kind, then its points.
  void InitTaskItem(const TaskRow& row, TasksDialog* taskDialog);
  /// Shows these points: bar, text and the status's button.
  void SetCurrentProgPoint(int32_t value);
  /// Status from the points: below the goal GetNew (daily) or CollectFate (weekly), else Collect.
  void CheckTaskStatus();
  /// The collect button.
  void CollectTaskItem();
  /// The get-new button.
  void RefreshOnlyTaskItem();
  /// The copies of the star icon that fly at the collect: 3 for 10 stars, 8 for 40, else 5.
  void MakeStarIcons(engine::Transform* target);

  /// Wires the buttons by name.
  void Awake() override;
  /// One frame later the title sits lower when it takes two lines.
  void Start() override;
  /// Registers kTemplate.
  static void RegisterTemplate();

 private:
  engine::Button* ButtonNamed(const char* name) const;
  void ShowButtons();
  engine::Ref<TasksDialog> dialog_;
  std::string taskId_;
  TaskType type_ = TaskType::Daily;
  int32_t maxPoint_ = 0;
  int32_t starReward_ = 0;
  int32_t currentPoint_ = 0;
  TaskStatus status_ = TaskStatus::GetNew;
  std::vector<engine::Ref<engine::GameObject>> starIcons_;
};

/// One flying star icon: scatters near its start, then flies to the star target.
class TaskItemCollectReward : public engine::Component {
 public:
  engine::Ref<engine::Transform> _target;
  engine::Vector3 _startPos{};
  float _rangeToRandomTargetStep1 = 80.0f;
  /// Scatter, flight, the collect sound, then destroyed.
  void PlayCollectAnim();

 private:
  static inline engine::Rng scatter_{20260101u};
};

/// One reward box of a tab's star bar.
class TaskBox : public engine::Component {
 public:
  engine::Ref<engine::Image> _imgBox;
  engine::Ref<engine::Image> _imgEnvironment;
  engine::Ref<engine::GameObject> _environmentGroup;
  /// The picture handed to the box panel for an ordinary box.
  std::string _imgUnbox;
  engine::Ref<engine::Text> _txtStar;
  /// The threshold text's group, also the preview's anchor.
  engine::Ref<engine::GameObject> _starGroup;
  engine::Ref<engine::Button> _btnCollect;
  engine::Ref<engine::GameObject> _iconCollected;
  engine::Ref<engine::GameObject> _iconClaim;
  engine::Ref<engine::GameObject> _highlight;

  int32_t _id = 0;
  TaskType taskType = TaskType::Daily;
  int32_t _amountStar = 0;
  bool _isBoxColleted = false;
  std::string _taskBoxId, _rewardId;
  /// The pulse runs (exactly while the box can be collected, as last tested).
  bool _isHighlight = false;
  bool _isEvironmentReward = false;
  std::vector<BoxRewardBase> _listBoxReward;
  /// A tap on a box that is not ready; one subscriber, the dialog's preview.
  std::function<void(TaskBox*)> EventShowRewardInfor;

  /// Lays the box out from its set and the record, then tests it against the stars.
  void Init(int32_t id, TaskType type, const std::string& imgBoxReward, int32_t amountStar, int32_t curProgstar,
            const std::string& taskBoxId, const std::string& rewardId, bool isboxcollected, TasksDialog* taskDialog);
  /// Collected, ready (pulsing) or waiting, from the stars.
  void CheckTaskBoxStatus(int32_t amountProgStar);
  /// The box's button: the preview, or the box collected.
  void OnclickButtonCollectReward();
  /// Pays the box through the box panel under its claim id, then marks it in the record.
  void DOCollectReward();
  /// "daily30" ... "weekly100".
  std::string Placement() const;

  void Awake() override;

 private:
  void SetPulse(bool on);
  engine::Ref<TasksDialog> dialog_;
  engine::Tween pulse_;
};

/// The short preview of a box that is not ready.
class BoxRewardInforController : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::GameObject> _single, _double;
  engine::Ref<engine::Image> _singleIcon;
  engine::Ref<engine::Text> _singleAmount, _singleEnvironment;
  engine::Ref<engine::GameObject> _singleBgDaily, _singleBgWeekly;
  engine::Ref<engine::Image> _doubleIcon0, _doubleIcon1;
  engine::Ref<engine::Text> _doubleAmount0, _doubleAmount1;
  engine::Ref<engine::GameObject> _doubleBgDaily, _doubleBgWeekly;
  bool _isSingleReward = true;
  /// Times the preview was shown (what a tap shows).
  int32_t ShowCount() const { return shows_; }

  /// Moves to the anchor, fills the layout for the rewards and plays the show from the start.
  void ShowBoxReward(engine::Transform* targetToShow, const std::vector<BoxRewardBase>& listBoxReward, TaskType taskType);
  /// false: rewound, so invisible.
  void SetAnimationShowBoxRewardInfor(bool isSetActive);
  /// Builds the reusable sequence; starts hidden.
  void Start() override;

 private:
  void BuildSequence();
  engine::Sequence seq_;
  int32_t shows_ = 0;
};

/// The countdown of the dialog: to the next midnight, or to the week's end.
class TaskTimerCountDown : public engine::Component {
 public:
  engine::Ref<engine::Text> _textTimer;
  bool IsCheckTimeDaily = true;
  std::function<void()> OnEndOfTime;
  double amountTime = 0;
  double _curSecond = -1;

  /// Counts from the time to midnight.
  void OnEnable() override;
  /// The time left; its end (or a jump back up) runs OnEndOfTime.
  void Update() override;
};

}  // namespace Vexlo
