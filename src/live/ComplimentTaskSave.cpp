/*
 * Keeps the saved compliment slots filled, scored and paid. Points arrive through UpdateTaskPoint,
 * which credits slots by message. A slot at its goal is paid by FinishTask under a claim id,
 * replaced by GenNewTask and written to disk. OnLoad checks the same ids against the profile's
 * ledger, so a slot paid but not yet replaced in the record moves on unpaid. A slot's status is
 * not stored: it is worked out on each call from the clock and the task definitions, so both must
 * be available first.
 */
#include "live/ComplimentTaskSave.h"

#include <algorithm>

#include "core/GameDefinesData.h"
#include "core/GameUtils.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "live/LiveRandom.h"

namespace ComplimentTask {
namespace {

Vexlo::DateTime Now() { return Vexlo::GameUtils::CurrentTime(); }

std::string Slot(int32_t slot) { return std::to_string(slot); }

// Also false when there is no definitions object. Init needs that object in place, because without
// it every slot would count as unknown and be emptied.
bool Known(const std::string& taskId) {
  const Vexlo::GameDefinesData* defines = Vexlo::GameDefinesData::Ins();
  return defines != nullptr && defines->GetComplimentTask(taskId) != nullptr;
}

}  // namespace

// ---- one slot ----

void ComplimentTaskSlotInfo::SetTask(const ComplimentTaskItemGameData& definition, engine::Rng& rng) {
  TaskId = definition.TaskId;
  TaskMessage = definition.TaskMessage;
  CurrentProgressPoint = LastProgressPoint = 0;
  // The reward is drawn once here and stored, so the amount FinishTask pays is the one the slot
  // has held since the draw.
  AmountCoinReward = Vexlo::Range{definition.MinCoinToRandomReward, definition.MaxCoinToRandomReward}.GetRandomValue(rng);
  // The set time is part of ClaimId, so the same task drawn again later in this slot gets a claim
  // of its own instead of matching one already paid.
  TimeSetTask = Now();
}

const ComplimentTaskItemGameData* ComplimentTaskSlotInfo::Definition() const {
  const Vexlo::GameDefinesData* defines = Vexlo::GameDefinesData::Ins();
  return defines ? defines->GetComplimentTask(TaskId) : nullptr;
}

int32_t ComplimentTaskSlotInfo::MaxProgressPoint() const {
  const ComplimentTaskItemGameData* task = Definition();
  return task ? task->RequestPoint : 0;
}

ComplimentStatus ComplimentTaskSlotInfo::GetStatus() const {
  // Waiting is tested before progress, so a waiting slot takes no points and cannot be complete.
  // The default minimum date means no wait, and an end equal to now is already over.
  if (Now() < TimeAtCompleteCountDownToShowNewTask) return ComplimentStatus::InCountDown;
  // The goal is read from the current definition: a saved progress of 5 reads as Finished if
  // RequestPoint is now 4.
  return CurrentProgressPoint >= MaxProgressPoint() ? ComplimentStatus::Finished : ComplimentStatus::InProcess;
}

bool ComplimentTaskSlotInfo::AddPoint(int32_t points) {
  if (points <= 0 || GetStatus() != ComplimentStatus::InProcess) return false;
  const int32_t goal = MaxProgressPoint();
  // The sum is made in 64 bits so that a large award cannot overflow before the cap. With progress
  // 8, goal 10 and 5 points, 13 is cut to 10. InProcess guarantees progress below the goal, so the
  // value does move here.
  CurrentProgressPoint = static_cast<int32_t>(std::min<int64_t>(int64_t{CurrentProgressPoint} + points, goal));
  return true;
}

void ComplimentTaskSlotInfo::SetTimeToCountDown(int32_t minutes) { SetTimeToCountDownSeconds(minutes * 60); }

void ComplimentTaskSlotInfo::SetTimeToCountDownSeconds(int32_t seconds) {
  TimeAtCompleteCountDownToShowNewTask = Now() + Vexlo::TimeSpan::FromSeconds(seconds);
}

void ComplimentTaskSlotInfo::SkipTime() {
  SetTimeToCountDownSeconds(-60);
  IsReadyForProcess = true;
}

// Built only from the slot index and saved fields, so OnLoad gets the same text after a restart. A
// changed format would no longer match ids already in the ledger.
std::string ComplimentTaskSlotInfo::ClaimId(int32_t slot) const {
  return "compliment:" + Slot(slot) + ":" + TaskId + ":" + TimeSetTask.ToString();
}

// ---- the record ----

ComplimentTaskSlotInfo* ComplimentTaskSave::GetTaskBySlotId(int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(ListTaskSlotInfors.size())) return nullptr;
  return &ListTaskSlotInfors[static_cast<size_t>(slot)];
}

const ComplimentTaskItemGameData* ComplimentTaskSave::GenComplimentTask() const {
  const Vexlo::GameDefinesData* defines = Vexlo::GameDefinesData::Ins();
  if (defines == nullptr) return nullptr;
  std::vector<const ComplimentTaskItemGameData*> candidates;
  for (const ComplimentTaskItemGameData& task : defines->GetListComplementTask()) {
    // Messages are compared rather than ids because UpdateTaskPoint credits by message: two slots
    // sharing one would both advance on the same event.
    const bool shown = std::any_of(ListTaskSlotInfors.begin(), ListTaskSlotInfors.end(),
                                   [&](const ComplimentTaskSlotInfo& s) { return s.TaskMessage == task.TaskMessage; });
    if (!shown) candidates.push_back(&task);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(Vexlo::LiveRandom::Get().Range(0, static_cast<int32_t>(candidates.size())))];
}

void ComplimentTaskSave::Init() {
  if (ListTaskSlotInfors.size() != static_cast<size_t>(kSlots)) {
    ListTaskSlotInfors.clear();
    for (int32_t slot = 0; slot < kSlots; ++slot) {
      // Each slot is appended and drawn before the next one, so GenComplimentTask already sees the
      // messages given to earlier slots and leaves them out.
      ListTaskSlotInfors.emplace_back();
      if (const ComplimentTaskItemGameData* task = GenComplimentTask())
        ListTaskSlotInfors.back().SetTask(*task, Vexlo::LiveRandom::Get());
      else
        engine::Log::Error("[ComplimentTask] no task to draw for slot " + Slot(slot));
    }
    return;
  }
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    ComplimentTaskSlotInfo& info = ListTaskSlotInfors[static_cast<size_t>(slot)];
    // Only earlier slots are searched, so the first holder of a message keeps its task and
    // progress. With messages A, B, A only slot 2 is drawn again.
    const bool repeats = std::any_of(ListTaskSlotInfors.begin(), ListTaskSlotInfors.begin() + slot,
                                     [&](const ComplimentTaskSlotInfo& s) { return s.TaskMessage == info.TaskMessage; });
    if (Known(info.TaskId) && !repeats) continue;
    // Its goal would read 0 and pay its stored reward for nothing: drawn again, unpaid.
    engine::Log::Warn("[ComplimentTask] slot " + Slot(slot) + " task '" + info.TaskId + "' " +
                      (repeats ? "repeats a message" : "has no definition") + ": drawn again");
    // Drawn before the reset below, while the old message still counts as shown and so cannot come
    // back.
    const ComplimentTaskItemGameData* task = GenComplimentTask();
    // Clears the waiting end and the ready flag, which SetTask leaves alone. If nothing was drawn,
    // the slot stays empty.
    info = ComplimentTaskSlotInfo{};
    if (task) info.SetTask(*task, Vexlo::LiveRandom::Get());
  }
}

const ComplimentTaskSlotInfo* ComplimentTaskSave::GenNewTask(int32_t slot, bool withWaiting) {
  ComplimentTaskSlotInfo* info = GetTaskBySlotId(slot);
  if (info == nullptr) return nullptr;
  // Looked up while the slot still holds the old task; once it is overwritten, Definition would
  // name the new one.
  const ComplimentTaskItemGameData* current = info->Definition();
  const int32_t minutes = current ? current->MinuteTimeToRefreshTask : 0;
  const ComplimentTaskItemGameData* next = GenComplimentTask();
  const bool again = next == nullptr;
  if (again) {
    engine::Log::Error("[ComplimentTask] no other task to draw for slot " + Slot(slot) + ": '" + info->TaskId + "' again");
    next = current;
  }
  // Starting from a default slot drops the old waiting end and ready flag; the wait is then set
  // only where it applies.
  ComplimentTaskSlotInfo fresh;
  if (next) fresh.SetTask(*next, Vexlo::LiveRandom::Get());
  // The same task at once would show the task just done as new.
  if (withWaiting || again) fresh.SetTimeToCountDown(minutes);
  *info = fresh;
  LogNext(slot);
  return info;
}

int32_t ComplimentTaskSave::FinishTask(int32_t slot, bool force) {
  ComplimentTaskSlotInfo* info = GetTaskBySlotId(slot);
  Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
  if (info == nullptr || profile == nullptr || (!force && !info->IsTaskComplete())) return 0;
  // Copied now because GenNewTask overwrites the slot that info points to, including the fields
  // ClaimId is built from.
  const int32_t coins = info->AmountCoinReward;
  const bool paid = profile->Pay(info->ClaimId(slot), [coins](Vexlo::UserProfileData& p) { p.AddCoinsOnly(coins); });
  if (paid) engine::Transcript::Write("compliment", Slot(slot) + " paid " + std::to_string(coins));
  // The slot moves on even when Pay returned false; the caller then gets 0 and has no coins to
  // show. Paying comes before the replacement so that an interruption leaves the old claim id for
  // OnLoad to find.
  GenNewTask(slot, true);
  Save();
  return paid ? coins : 0;
}

// Waiting and finished slots are refused by AddPoint and write no transcript line. The new
// progress stays in memory, as nothing is saved here.
void ComplimentTaskSave::UpdateTaskPoint(const std::string& message, int32_t points) {
  for (size_t i = 0; i < ListTaskSlotInfors.size(); ++i) {
    ComplimentTaskSlotInfo& slot = ListTaskSlotInfors[i];
    if (slot.TaskMessage != message || !slot.AddPoint(points)) continue;
    engine::Transcript::Write("compliment", std::to_string(i) + " " + slot.TaskId + " " +
                                                std::to_string(slot.CurrentProgressPoint) + "/" +
                                                std::to_string(slot.MaxProgressPoint()));
  }
}

void ComplimentTaskSave::OnLoad() {
  const Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
  if (profile == nullptr) return;
  bool moved = false;
  for (int32_t slot = 0; slot < static_cast<int32_t>(ListTaskSlotInfors.size()); ++slot) {
    if (!Vexlo::RecoverClaim(profile->claimLedger, ListTaskSlotInfors[static_cast<size_t>(slot)].ClaimId(slot))) continue;
    // The replacement has a new set time, hence a new claim id, so the next load does not take it
    // for the paid task.
    GenNewTask(slot, true);
    moved = true;
  }
  if (moved) Save();
}

// The slot index is not checked here; GenNewTask calls this only after finding the slot. The first
// 19 characters of the date are kept, which ends it at the seconds.
void ComplimentTaskSave::LogNext(int32_t slot) const {
  const ComplimentTaskSlotInfo& info = ListTaskSlotInfors[static_cast<size_t>(slot)];
  engine::Transcript::Write("compliment", Slot(slot) + " next " + info.TaskId + " wait " +
                                              info.TimeAtCompleteCountDownToShowNewTask.ToString().substr(0, 19));
}

}  // namespace ComplimentTask
