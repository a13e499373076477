/*
 * Loads, draws, resets and marks the saved daily and weekly tasks, with one set of methods for
 * both kinds, told apart by a TaskType. Reading runs through from_json, where the field readers
 * count what they drop, and OnLoad acts on that result. Init gives both box lists their three
 * flags, which the box methods need. A reset stamps the period's clock first, then ResetPeriod
 * clears, draws and marks the boxes already paid, whose claim ids come from that stamp. Draws pass
 * from Generate or Replace through RandomListTaskItemObj to Candidates. Generate, Remove and
 * MarkPaidBoxes leave the saving to their callers.
 */
#include "live/DailyWeeklyTaskSave.h"

#include <algorithm>

#include "core/ClaimLedger.h"
#include "core/Defines.h"
#include "core/GameDefinesData.h"
#include "core/GameUtils.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/SaveFile.h"
#include "engine/Transcript.h"
#include "live/LiveRandom.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "shop/UnBoxPanelController.h"

namespace Vexlo {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Fields dropped by the read under way; a read that dropped any keeps the damaged file aside.
int droppedFields = 0;

// Counts as well as logs: a single call during a read is enough for from_json to flag the whole
// record as damaged.
void Dropped(const std::string& what) {
  ++droppedFields;
  engine::Log::Warn("[DailyWeeklyTaskSave] dropped " + what);
}

// One field read on its own, so that a damaged one costs only itself.
template <class T>
void ReadField(const engine::Json& j, const char* name, T& field) {
  auto it = j.find(name);
  // An absent name is not damage: the field keeps the value it had and nothing is counted.
  if (it == j.end()) return;
  try {
    // A failed conversion throws before the assignment, so the field still holds its earlier
    // value.
    field = it->template get<T>();
  } catch (const engine::Json::exception&) {
    Dropped(std::string("an unreadable ") + name);
  }
}

// Checks after reading, so a stored -5 becomes 0 and counts as dropped, while an unreadable value
// leaves the field as it was.
void ReadNonNegative(const engine::Json& j, const char* name, int32_t& field) {
  ReadField(j, name, field);
  if (field >= 0) return;
  Dropped(std::string("a negative ") + name);
  field = 0;
}

void ReadStrings(const engine::Json& j, const char* name, std::vector<std::string>& list) {
  // Cleared before the lookup, so an absent or unreadable list ends up empty; ReadField, by
  // contrast, leaves the old value.
  list.clear();
  auto it = j.find(name);
  if (it == j.end()) return;
  if (!it->is_array()) return Dropped(std::string("an unreadable ") + name);
  for (const engine::Json& entry : *it) {
    if (entry.is_string()) list.push_back(entry.get<std::string>());
    else Dropped(std::string("an entry of ") + name);
  }
}

// A dropped entry shortens the list and shifts the later flags: [true, 1, false] is read as two
// flags. Init replaces a list of the wrong length with three false ones and marks the paid boxes
// again from the claims.
void ReadFlags(const engine::Json& j, const char* name, std::vector<bool>& list) {
  list.clear();
  auto it = j.find(name);
  if (it == j.end()) return;
  if (!it->is_array()) return Dropped(std::string("an unreadable ") + name);
  for (const engine::Json& entry : *it) {
    if (entry.is_boolean()) list.push_back(entry.get<bool>());
    else Dropped(std::string("an entry of ") + name);
  }
}

// Entries with an id keep it; negative points are read as none; a list keeps at most five.
void ReadTasks(const engine::Json& j, const char* name, std::vector<TaskItemBase>& list) {
  list.clear();
  auto it = j.find(name);
  if (it == j.end()) return;
  if (!it->is_array()) return Dropped(std::string("an unreadable ") + name);
  for (const engine::Json& entry : *it) {
    auto id = entry.is_object() ? entry.find("_taskID") : entry.end();
    // The tests run in this order because the iterator may be dereferenced only once it is known
    // not to be the end, and the string read only once the type is known.
    if (id == entry.end() || !id->is_string() || id->get<std::string>().empty()) {
      Dropped(std::string("an entry of ") + name + " without an id");
      continue;
    }
    // Only kept entries count towards the limit, so an entry without an id does not take the place
    // of a sound one.
    if (static_cast<int32_t>(list.size()) == DailyWeeklyTaskSave::kTasksPerList) {
      Dropped(std::string("an entry of ") + name + " past the five tasks: " + id->get<std::string>());
      continue;
    }
    TaskItemBase task{id->get<std::string>(), 0};
    ReadNonNegative(entry, "_currentPoint", task._currentPoint);
    list.push_back(std::move(task));
  }
}

}  // namespace

// The names must match those in ReadFields: a name changed on one side only would be treated as
// absent on load, without a log line.
void to_json(engine::Json& j, const DailyWeeklyTaskSave& r) {
  j = engine::Json::object();
  j["LastTimeOnline"] = r.LastTimeOnline;
  j["EndWeekendTime"] = r.EndWeekendTime;
  j["CurDailyTaskBoxId"] = r.CurDailyTaskBoxId;
  j["CurWeeklyTaskBoxId"] = r.CurWeeklyTaskBoxId;
  j["CurrentDailyBoxStarPoint"] = r.CurrentDailyBoxStarPoint;
  j["CurrentWeeklyBoxStarPoint"] = r.CurrentWeeklyBoxStarPoint;
  j["ListTaskBoxDailyStatus"] = r.ListTaskBoxDailyStatus;
  j["ListTaskBoxWeeklyStatus"] = r.ListTaskBoxWeeklyStatus;
  j["ListDailyTaskItem"] = r.ListDailyTaskItem;
  j["ListWeeklyTaskItem"] = r.ListWeeklyTaskItem;
  j["ListFinishedDailyTaskMessage"] = r.ListFinishedDailyTaskMessage;
  j["ListFinishedDailyTaskId"] = r.ListFinishedDailyTaskId;
  j["ListFinishedWeeklyTaskMessage"] = r.ListFinishedWeeklyTaskMessage;
  j["ListFinishedWeeklyTaskId"] = r.ListFinishedWeeklyTaskId;
}

void from_json(const engine::Json& j, DailyWeeklyTaskSave& r) {
  // The counter is shared by all reads, so it starts again here; otherwise an earlier damaged
  // record would mark this one too.
  droppedFields = 0;
  ReadFields(j, r);
  r.damagedOnLoad_ = droppedFields > 0;
}

void DailyWeeklyTaskSave::OnLoad() {
  if (!damagedOnLoad_) return;
  // Cleared first, so one damaged read sets the file aside once.
  damagedOnLoad_ = false;
  // What was sound is kept; the damaged text stays aside, never overwritten.
  engine::SaveFile::SetAside(Identifier());
}

void ReadFields(const engine::Json& j, DailyWeeklyTaskSave& r) {
  if (!j.is_object()) return Dropped("a record that is not an object");
  ReadField(j, "LastTimeOnline", r.LastTimeOnline);
  ReadField(j, "EndWeekendTime", r.EndWeekendTime);
  ReadField(j, "CurDailyTaskBoxId", r.CurDailyTaskBoxId);
  ReadField(j, "CurWeeklyTaskBoxId", r.CurWeeklyTaskBoxId);
  ReadNonNegative(j, "CurrentDailyBoxStarPoint", r.CurrentDailyBoxStarPoint);
  ReadNonNegative(j, "CurrentWeeklyBoxStarPoint", r.CurrentWeeklyBoxStarPoint);
  ReadFlags(j, "ListTaskBoxDailyStatus", r.ListTaskBoxDailyStatus);
  ReadFlags(j, "ListTaskBoxWeeklyStatus", r.ListTaskBoxWeeklyStatus);
  ReadTasks(j, "ListDailyTaskItem", r.ListDailyTaskItem);
  ReadTasks(j, "ListWeeklyTaskItem", r.ListWeeklyTaskItem);
  ReadStrings(j, "ListFinishedDailyTaskMessage", r.ListFinishedDailyTaskMessage);
  ReadStrings(j, "ListFinishedDailyTaskId", r.ListFinishedDailyTaskId);
  ReadStrings(j, "ListFinishedWeeklyTaskMessage", r.ListFinishedWeeklyTaskMessage);
  ReadStrings(j, "ListFinishedWeeklyTaskId", r.ListFinishedWeeklyTaskId);
}

const UITaskSetup& DailyWeeklyTaskSave::Setup() {
  // Static, because the caller receives a reference that must outlive this call when there is no
  // defines asset.
  static const UITaskSetup none;
  const GameDefinesData* defines = GameDefinesData::Ins();
  return defines ? defines->GetTaskData() : none;
}

const std::vector<TaskItemObj>& DailyWeeklyTaskSave::Definitions(TaskType type) {
  const UITaskSetup& setup = Setup();
  return type == TaskType::Daily ? setup._listDailyTaskData : setup._listWeeklyTaskData;
}

// The pointer leads into the setup's own list, so it stays usable when the record's task lists
// change.
const TaskItemObj* DailyWeeklyTaskSave::FindDefinition(const std::string& taskId, TaskType type) {
  const std::vector<TaskItemObj>& definitions = Definitions(type);
  auto it = std::find_if(definitions.begin(), definitions.end(), [&](const TaskItemObj& d) { return d._taskID == taskId; });
  return it == definitions.end() ? nullptr : &*it;
}

void DailyWeeklyTaskSave::Init() {
  for (auto* list : {&ListTaskBoxDailyStatus, &ListTaskBoxWeeklyStatus})
    if (list->size() != static_cast<size_t>(kBoxes)) list->assign(kBoxes, false);
  // Must follow the resizing: the search for paid boxes walks the existing flags and would find
  // nothing to mark in an empty list.
  RecoverPaidBoxes();
}

// ---- periods ----

bool DailyWeeklyTaskSave::IsNewDay() const { return IsNewDay(LastTimeOnline, GameUtils::CurrentTime()); }

// A new record holds the minimum date, so its week counts as over. A clock set back does not end
// the week, whereas the daily check reacts to any other date.
bool DailyWeeklyTaskSave::IsNewWeekend() const { return GameUtils::CurrentTime() >= EndWeekendTime; }

void DailyWeeklyTaskSave::ResetDailyTask() {
  CurDailyTaskBoxId = "DailyBox2";
  // Set before ResetPeriod, which builds the box claim ids from this date; with the old date it
  // would look up the previous day's claims.
  LastTimeOnline = GameUtils::CurrentTime();
  ResetPeriod(TaskType::Daily);
}

void DailyWeeklyTaskSave::ResetWeeklyTask() {
  CheckWeeklyTaskBoxId();
  // Like the daily stamp, this must come before ResetPeriod, since the weekly claim ids are
  // derived from the week's end.
  EndWeekendTime = Dravolin::TimeUtils::GetDateTimeLeftOfWeek(GameUtils::CurrentTime());
  ResetPeriod(TaskType::Weekly);
}

void DailyWeeklyTaskSave::ResetAllTask() {
  ResetWeeklyTask();
  ResetDailyTask();
}

void DailyWeeklyTaskSave::ResetPeriod(TaskType type) {
  Stars(type) = 0;
  FinishedIdsMut(type).clear();
  FinishedMessagesMut(type).clear();
  Generate(type);
  // All boxes open again before MarkPaidBoxes closes the paid ones, so no flag of the previous
  // period survives.
  Boxes(type).assign(kBoxes, false);
  std::string ids;
  for (const TaskItemBase& task : List(type)) ids += (ids.empty() ? "" : ",") + task._taskID;
  engine::Transcript::Write("task", std::string("reset ") + KindName(type) + " " + ids);
  // A period met again (the clock set back) keeps the boxes it has paid.
  MarkPaidBoxes();
  // One write covers the whole reset, because MarkPaidBoxes changes flags without saving.
  Save();
}

// ---- drawing ----

std::vector<const TaskItemObj*> DailyWeeklyTaskSave::Candidates(int32_t starReward,
                                                                const std::vector<TaskItemObj>& listTaskObjData,
                                                                const std::vector<std::string>& listTaskIgnore) const {
  std::vector<const TaskItemObj*> candidates;
  // Tasks are excluded by message, not by id, so two definitions that share a message cannot both
  // be drawn while the first one's message is in the ignore list. The result points into
  // listTaskObjData and is valid only as long as that list is unchanged.
  for (const TaskItemObj& definition : listTaskObjData)
    if (definition._StarReward == starReward && !Contains(listTaskIgnore, definition._taskMessage) &&
        !Contains(FinishedMessages(definition._TaskType), definition._taskMessage))
      candidates.push_back(&definition);
  return candidates;
}

const TaskItemObj* DailyWeeklyTaskSave::RandomListTaskItemObj(int32_t starReward,
                                                              const std::vector<TaskItemObj>& listTaskObjData,
                                                              std::vector<std::string>& listTaskIgnore) const {
  const std::vector<const TaskItemObj*> candidates = Candidates(starReward, listTaskObjData, listTaskIgnore);
  if (candidates.empty()) {
    // An empty list has no front element to read the kind from.
    const char* kind = listTaskObjData.empty() ? "a" : KindName(listTaskObjData.front()._TaskType);
    engine::Log::Error(std::string("[DailyWeeklyTaskSave] no ") + kind + " task of " + std::to_string(starReward) +
                       " stars left to draw");
    return nullptr;
  }
  // The result is used directly as an index, so this relies on Range leaving out its upper bound:
  // three candidates need 0, 1 or 2.
  const TaskItemObj* pick =
      candidates[static_cast<size_t>(LiveRandom::Get().Range(0, static_cast<int32_t>(candidates.size())))];
  listTaskIgnore.push_back(pick->_taskMessage);
  return pick;
}

// Draws one task per entry of kDrawStars, so a full list is worth 10 + 10 + 20 + 20 + 40 = 100
// stars. A tier with nothing left is skipped and the list stays shorter. The bar, the finished ids
// and the boxes are not touched here.
void DailyWeeklyTaskSave::Generate(TaskType type) {
  List(type).clear();
  // Candidates leaves out finished messages, so they must be gone before the first draw or last
  // period's tasks could not return.
  FinishedMessagesMut(type).clear();
  std::vector<std::string> ignore;
  for (int32_t stars : kDrawStars)
    if (const TaskItemObj* pick = RandomListTaskItemObj(stars, Definitions(type), ignore)) List(type).push_back({pick->_taskID, 0});
}

void DailyWeeklyTaskSave::Remove(TaskType type, const std::string& taskId) {
  std::vector<TaskItemBase>& list = List(type);
  auto it = std::find_if(list.begin(), list.end(), [&](const TaskItemBase& t) { return t._taskID == taskId; });
  if (it != list.end()) list.erase(it);
}

const TaskItemObj* DailyWeeklyTaskSave::Replace(TaskType type, const std::string& taskId, int32_t star,
                                                std::vector<std::string> ignore) {
  // Drawn before anything is removed, so a failed draw leaves the list as it was. Messages of the
  // other open tasks are kept out only if the caller put them in ignore, which is a copy, so the
  // caller's list does not grow.
  const TaskItemObj* pick = RandomListTaskItemObj(star, Definitions(type), ignore);
  if (pick == nullptr) return nullptr;
  Remove(type, taskId);
  List(type).push_back({pick->_taskID, 0});
  Save();
  return pick;
}

// ---- progress ----

void DailyWeeklyTaskSave::AddTaskItemPointForId(const std::string& taskId, int32_t index, TaskType taskType) {
  if (TaskItemBase* task = FindTaskItemBaseById(taskId, taskType)) task->_currentPoint = index;
  Save();
}

// The pointer leads into the list itself; a draw, renewal or removal can invalidate it, so do not
// keep it across those calls.
TaskItemBase* DailyWeeklyTaskSave::FindTaskItemBaseById(const std::string& taskId, TaskType taskType) {
  std::vector<TaskItemBase>& list = List(taskType);
  auto it = std::find_if(list.begin(), list.end(), [&](const TaskItemBase& t) { return t._taskID == taskId; });
  return it == list.end() ? nullptr : &*it;
}

bool DailyWeeklyTaskSave::IsFinished(TaskType type, const std::string& taskId) const {
  return Contains(FinishedIds(type), taskId);
}

// A collected entry stays in its list, so completion is judged by the finished ids.
bool DailyWeeklyTaskSave::IsFinishAll(TaskType type) const {
  return std::all_of(List(type).begin(), List(type).end(), [&](const TaskItemBase& t) { return IsFinished(type, t._taskID); });
}

// The caller must have checked that the goal is reached and the task not yet collected, as neither
// is tested here. The message keeps the task from being redrawn this period; the id answers
// IsFinished. With 30 stars in the bar, a 20-star task returns 50.
int32_t DailyWeeklyTaskSave::CollectTask(const TaskItemObj& definition) {
  const TaskType type = definition._TaskType;
  Stars(type) += definition._StarReward;
  FinishedMessagesMut(type).push_back(definition._taskMessage);
  FinishedIdsMut(type).push_back(definition._taskID);
  Save();
  return Stars(type);
}

// ---- boxes ----

bool DailyWeeklyTaskSave::IsBoxCollected(int32_t boxId, TaskType taskType) const {
  const std::vector<bool>& boxes = Boxes(taskType);
  // Answering "collected" for an unknown box makes IsCanCollect refuse it before the threshold is
  // looked up.
  if (boxId < 0 || boxId >= kBoxes || boxId >= static_cast<int32_t>(boxes.size())) return true;
  return boxes[static_cast<size_t>(boxId)];
}

bool DailyWeeklyTaskSave::IsCanCollect(int32_t boxId, TaskType taskType) const {
  return !IsBoxCollected(boxId, taskType) && Stars(taskType) >= Defines::GetStarUnlockBox(boxId);
}

void DailyWeeklyTaskSave::CheckWeeklyTaskBoxId() {
  const ShopDatabase* catalogue = ShopDatabase::Ins();
  const ShopSave* shop = ShopSave::Ins();
  // The fallback, kept when none of the three environments qualifies.
  CurWeeklyTaskBoxId = "WeeklyBox2";
  for (int32_t id : {6, 7, 8}) {
    const VornEnvironmentItemData* environment = catalogue ? catalogue->GetItemDataEnvironment(id) : nullptr;
    // An environment without catalogue data counts as winnable. If 6 is on the waitlist and 7 is
    // unlocked by weekly tasks, the result is "WeeklyBox7".
    const bool weekly = environment == nullptr || environment->unlockType == EnviUnlockType::WeeklyTask;
    const bool waiting = shop != nullptr && std::find(shop->enviUnlockWaitlist.begin(), shop->enviUnlockWaitlist.end(), id) !=
                                                shop->enviUnlockWaitlist.end();
    if (weekly && !waiting) {
      CurWeeklyTaskBoxId = "WeeklyBox" + std::to_string(id);
      return;
    }
  }
}

int64_t DailyWeeklyTaskSave::PeriodStart(TaskType type) const {
  // The time of day is cut off, so resets at 09:00 and 14:30 on one date give the same claim ids.
  const DateTime start = type == TaskType::Daily ? LastTimeOnline.Date() : EndWeekendTime.AddDays(-7);
  return static_cast<int64_t>(Dravolin::TimeUtils::GetUnixTimestampFromDateTime(start));
}

std::string DailyWeeklyTaskSave::BoxClaimId(TaskType type, int32_t box) const {
  return UnBoxPanelController::ClaimId(type, PeriodStart(type), box);
}

void DailyWeeklyTaskSave::MarkBoxCollected(TaskType type, int32_t box) {
  if (box < 0 || box >= static_cast<int32_t>(Boxes(type).size())) return;
  Boxes(type)[static_cast<size_t>(box)] = true;
  Save();
}

void DailyWeeklyTaskSave::RecoverPaidBoxes() {
  if (MarkPaidBoxes()) Save();
}

// Without a profile there are no claims to compare, so nothing is marked. Flags already set are
// skipped, so true means that something changed and needs saving.
bool DailyWeeklyTaskSave::MarkPaidBoxes() {
  const UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr) return false;
  bool marked = false;
  for (TaskType type : {TaskType::Daily, TaskType::Weekly})
    for (int32_t box = 0; box < static_cast<int32_t>(Boxes(type).size()); ++box)
      if (!Boxes(type)[static_cast<size_t>(box)] && RecoverClaim(profile->claimLedger, BoxClaimId(type, box))) {
        Boxes(type)[static_cast<size_t>(box)] = true;
        marked = true;
      }
  return marked;
}

}  // namespace Vexlo
