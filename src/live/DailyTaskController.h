#pragma once
// The single entry for task progress, and the 17 task messages. Progress reaches the compliment
// tasks.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

struct TaskDefines {
  static constexpr const char* COLLECT_CITY_COINS = "collect_city_coins";
  static constexpr const char* HIT_CARS = "hit_cars";
  static constexpr const char* GET_COIN = "get_coin";
  static constexpr const char* SPIN_GACHA = "spin_gacha";
  static constexpr const char* FINISH_LEVEL = "finish_level";
  static constexpr const char* FINISH_LEVEL_NO_HIT = "finish_levelnohit";
  static constexpr const char* PLAY_BOSS = "play_boss";
  static constexpr const char* RELEASE_CAR = "release_car";
  static constexpr const char* RELEASE_SHORT_CAR = "release_shortcar";
  static constexpr const char* RELEASE_LONG_CAR = "release_longcar";
  static constexpr const char* FINISH_CHALLENGE = "finish_challenge";
  static constexpr const char* HIT_OBSTACLE = "hit_obstacle";
  static constexpr const char* WATCH_REWARD_ADS = "watch_rewardad";
  static constexpr const char* UNLOCK_SKINS = "Unlock skins";
  static constexpr const char* FINISH_DAILY_TASK = "finish_dailytask";
  static constexpr const char* GET_TICKET = "get_ticket";
  static constexpr const char* GET_DAILY_REWARD = "get_dailyreward";
};

/// The daily and weekly tasks' titled dialog, and the tabs whose badges it answers.
class TasksDialog : public TitledDialog {
 public:
  enum class Tab { TabNone = 0, TabDaily = 1, TabWeekly = 2 };
  /// The tabs the red-dot tests found needing attention, for the dialog to open on.
  static inline Tab TabNotifyClaim = Tab::TabNone, TabNotifyCollect = Tab::TabNone;
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
};

class DailyTaskController : public engine::Component {
 public:
  /// The task controller, or nullptr before it exists.
  static DailyTaskController* Ins() { return instance_.Get(); }
  /// The first one created becomes Ins; a later one destroys its own object.
  void Awake() override;
  /// Adds the amount to the compliment tasks of the message (and, once task rows exist, to them).
  void UpdateTaskPoint(const std::string& taskMessage, int32_t amount);
  /// A listed task has reached its goal and is not yet collected (daily first); its tab is noted.
  static bool IsTaskClaim();
  /// A box's stars are reached and it is not yet collected (daily first); its tab is noted.
  static bool IsBoxCanBeCollected();
  /// The missions red dot: a task to claim, else a box to collect.
  static bool IsNotiMission();
  /// The tasks dialog, asked of the dialog manager once and kept; nullptr without one.
  static TasksDialog* GetDialogTask();

 private:
  static inline engine::Ref<DailyTaskController> instance_;
  static inline engine::Ref<TasksDialog> TaskDialog;
};

}  // namespace Vexlo
