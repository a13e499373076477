#pragma once
// The compliment tasks of the win screen: the saved record of the three slots, their draws and
// their payment, exactly once, through the profile's claim ledger.
// Transcript: "compliment <slot> <id> <points>/<goal>", "compliment <slot> paid <coins>",
// "compliment <slot> next <id> wait <yyyy-MM-dd HH:mm:ss>".
#include <cstdint>
#include <string>
#include <vector>

#include "core/ComplimentTaskItem.h"
#include "core/DateTime.h"
#include "core/LocalData.h"
#include "engine/Random.h"

namespace ComplimentTask {

enum class ComplimentStatus { InCountDown = 0, InProcess = 1, Finished = 2 };

/// One slot.
struct ComplimentTaskSlotInfo {
  std::string TaskId;
  std::string TaskMessage;
  /// Progress, at most the definition's RequestPoint.
  int32_t CurrentProgressPoint = 0;
  /// Progress already shown by the bar animation.
  int32_t LastProgressPoint = 0;
  int32_t AmountCoinReward = 0;
  /// End of the waiting time before this task becomes active.
  Vexlo::DateTime TimeAtCompleteCountDownToShowNewTask = Vexlo::DateTime::MinValue();
  bool IsReadyForProcess = false;
  /// When the task was set: with the slot and the id, the claim of its reward (absent in older
  /// files: the minimum date).
  Vexlo::DateTime TimeSetTask = Vexlo::DateTime::MinValue();

  /// Takes the definition: id and message, progress 0, a reward drawn from rng in [Min, Max].
  void SetTask(const ComplimentTaskItemGameData& definition, engine::Rng& rng);
  /// InCountDown before the waiting end (live clock), else Finished at RequestPoint, else InProcess.
  ComplimentStatus GetStatus() const;
  bool IsInCountDown() const { return GetStatus() == ComplimentStatus::InCountDown; }
  bool IsTaskComplete() const { return GetStatus() == ComplimentStatus::Finished; }
  /// While InProcess and below RequestPoint: progress += points, capped at RequestPoint; true when it moved.
  bool AddPoint(int32_t points);
  /// The waiting time ends `minutes` (or `seconds`) from now.
  void SetTimeToCountDown(int32_t minutes);
  void SetTimeToCountDownSeconds(int32_t seconds);
  /// Ends the waiting time (one minute ago) and marks the slot ready.
  void SkipTime();
  /// RequestPoint of the definition; 0 when TaskId names none.
  int32_t MaxProgressPoint() const;
  /// The definition of TaskId; nullptr when it names none.
  const ComplimentTaskItemGameData* Definition() const;
  /// The claim of this task's reward in `slot`: "compliment:<slot>:<TaskId>:<set time>".
  std::string ClaimId(int32_t slot) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ComplimentTaskSlotInfo, TaskId, TaskMessage, CurrentProgressPoint,
                                              LastProgressPoint, AmountCoinReward,
                                              TimeAtCompleteCountDownToShowNewTask, IsReadyForProcess, TimeSetTask)
};

class ComplimentTaskSave : public Vexlo::SavedRecord<ComplimentTaskSave> {
 public:
  static constexpr int32_t kSlots = 3;

  /// Slots 0 to 2.
  std::vector<ComplimentTaskSlotInfo> ListTaskSlotInfors;

  /// The boot's normalisation: anything but three slots is drawn anew (no waiting); a slot whose
  /// TaskId names no definition, or whose message an earlier slot shows, is drawn again unpaid
  /// (one log line each). Afterwards the three slots show distinct messages.
  void Init();
  /// A definition whose message no slot shows (the slot being replaced included), drawn uniformly
  /// from the live generator; nullptr when none is left.
  const ComplimentTaskItemGameData* GenComplimentTask() const;
  /// Replaces the slot by a newly drawn task; withWaiting, it waits the replaced definition's
  /// minutes. With nothing to draw the slot keeps its definition, restarts at 0 with a new reward
  /// and waits (one error line). The slot's new info; nullptr for a slot that does not exist.
  const ComplimentTaskSlotInfo* GenNewTask(int32_t slot, bool withWaiting);
  /// Pays a complete (or, forced, any) slot's reward once under its claim id, then the slot moves
  /// on to its next task with waiting and the record is written. The coins paid (0 when nothing was).
  int32_t FinishTask(int32_t slot, bool force);
  /// Every slot whose TaskMessage equals message takes the points.
  void UpdateTaskPoint(const std::string& message, int32_t points);
  /// A slot; nullptr outside 0..2.
  ComplimentTaskSlotInfo* GetTaskBySlotId(int32_t slot);
  /// A slot whose reward the profile's ledger holds moves on without paying again.
  void OnLoad() override;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ComplimentTaskSave, ListTaskSlotInfors)

 private:
  /// Writes "compliment <slot> next <id> wait <end>".
  void LogNext(int32_t slot) const;
};

}  // namespace ComplimentTask
