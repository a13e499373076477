// One frame of a car release in play: its three task messages reach the task controller, a listed
// daily and a listed weekly task advance (each step written: two record writes), and the two task
// badges re-check in the frame's routines. Goal: under 2 ms on one core; the two writes are most of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "FreshEngine.h"
#include "app/GameScenes.h"
#include "core/GameDefinesData.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "live/DailyTaskController.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/NotifyController.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

ReddotNotification* Badge(NotifyController::Subject subject) {
  engine::GameObject* object = engine::GameObject::Create("Badge");
  auto* badge = object->AddComponent<ReddotNotification>();
  badge->Subject = subject;
  badge->reddot = engine::GameObject::Create("Dot", object->transform());
  return badge;
}

void BM_TaskMessagesFrame(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  benchsupport::FreshEngine();
  char folder[] = "/tmp/vexlo-bench-tasks-XXXXXX";
  if (::mkdtemp(folder) == nullptr) {
    state.SkipWithError("no data folder");
    return;
  }
  engine::Paths::SetDataDir(folder);
  RegisterDialogsOfEverySubsystem();
  UIDialogController::CreateManagerObject();
  auto* hub = engine::GameObject::Create("NotifyController")->AddComponent<NotifyController>();
  for (auto subject : {NotifyController::Subject::TaskNotiCollectTask, NotifyController::Subject::TaskNotiClaimReward})
    hub->Register(subject, Badge(subject), [] { return DailyTaskController::IsNotiMission(); });
  GameDefinesData* defines = GameDefinesData::Ins();
  if (defines == nullptr) {
    state.SkipWithError("no task tables");
    return;
  }
  // Goals no run reaches, so every message of every iteration is a step.
  for (auto* list : {&defines->_uiTaskData._listDailyTaskData, &defines->_uiTaskData._listWeeklyTaskData})
    for (TaskItemObj& d : *list) d._maxPoint = std::numeric_limits<int32_t>::max();
  UserProfileData::Ins()->CurrentlevelClassic = 20;
  DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
  save->Init();
  save->ResetAllTask();
  save->ListDailyTaskItem = {{"D_ReleaseCar", 0}, {"D_FinishLevel", 0}, {"D_GetCoin", 0}, {"D_SpinGacha", 0}, {"D_FinishNoHit", 0}};
  save->ListWeeklyTaskItem = {{"W_FinishLevel", 0}, {"W_ReleaseShortCar", 0}, {"W_GetCoin", 0}, {"W_ReleaseCar", 0}, {"W_FinishNoHit", 0}};
  save->Save();
  auto* tasks = engine::GameObject::Create("DailyTaskController")->AddComponent<DailyTaskController>();
  engine::Driver::Frames(1);
  for (auto _ : state) {
    tasks->UpdateTaskPoint(TaskDefines::RELEASE_CAR, 1);
    tasks->UpdateTaskPoint(TaskDefines::RELEASE_LONG_CAR, 1);
    tasks->UpdateTaskPoint(TaskDefines::HIT_CARS, 1);
    engine::Driver::Frames(1);
  }
  benchsupport::FreshEngine();
  engine::Paths::SetDataDir({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TaskMessagesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
