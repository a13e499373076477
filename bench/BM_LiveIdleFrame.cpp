// One frame of the booted game's home screen with every live feature running and nothing due: the
// missions screen open with its day countdown (the cached tasks dialog), the league's season
// counting down, the race button showing the race's time left, and the three compliment slots'
// timers counting to their next tasks. Goal: under 0.1 ms on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "DataFolder.h"
#include "FreshEngine.h"
#include "app/GameScenes.h"
#include "core/TimerCountdownManager.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "live/ComplimentTaskSave.h"
#include "live/LeaderboardManager.h"
#include "live/TasksDialog.h"
#include "ui/DialogMainMenu.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

constexpr const char* kClock = "2027-01-06 10:00:00";

void Write(const std::string& dir, const char* record, const char* json) { std::ofstream(dir + "/" + record) << json; }

/// A player at classic 30 who claimed today's login reward and is half-way through today's race.
void WriteRecords(const std::string& dir) {
  Write(dir, "UserProfileData",
        R"({"CurrentBusOutLevel": 4, "CurrentlevelClassic": 30, "CurrentLevelNormal": 30, "Coin": 500,
            "IsTutorialBusOutLevel1": true, "IsShowedTutorialTouchCity": true, "IsPlayedTutorialCity": true,
            "IsPlayedTutorialChallenge": true, "IsFirstTimeShowSpeedUpDialog": true, "LevelStartRacing": 25, "isUnlockCity": true,
            "LastTimeShowGacha": "2027-01-06 09:00:00"})");
  Write(dir, "ChallengeSave", R"({"DataNormalChallenge": [], "DataHardChallenge": [], "_ChallengeTutorial": 2})");
  Write(dir, "DailyRewardSave", R"({"DayCount": 1, "LastDayOnline": "2027-01-06 09:00:00", "RewardStates": [2, 0, 0, 0, 0, 0, 0]})");
  Write(dir, "RacingProgressData",
        R"({"CheckRacingType": 1, "timeEndRacing": "2027-01-06 10:50:00", "TimeEndConfig": 60, "NumLevelToWinConfig": 10,
            "LastTimeShowStartRacing": "2027-01-06 09:30:00", "racingLevel": 3, "levelStartRacing": 28,
            "ListRacingData": [{"racingName": "Ann", "racingLevel": 4, "rank": 0}, {"racingName": "Bo", "racingLevel": 3, "rank": 1},
                               {"racingName": "Cy", "racingLevel": 2, "rank": 3}, {"racingName": "Di", "racingLevel": 1, "rank": 4}]})");
}

/// Frames until `done`, at most a minute of game time.
bool FramesUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 3600 && !done(); ++i) engine::Engine::Frame(engine::Driver::kFrameTime);
  return done();
}

void BM_LiveIdleFrame(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  benchsupport::FreshEngine();
  const std::string dir = benchsupport::DataFolder("live-idle");
  if (dir.empty()) {
    state.SkipWithError("no data folder");
    return;
  }
  WriteRecords(dir);
  const auto civil = engine::WallClock::ParseCivil(kClock);
  const int32_t offset = engine::WallClock::SystemUtcOffsetSeconds();
  engine::WallClock::UseManual(engine::WallClock::TimePoint(std::chrono::seconds(*civil - offset)), offset);
  engine::Engine::SetHeadless(true);
  engine::EventSystem::Install();
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(kLaunchScene, false);
  UIDialogController* dialogs = nullptr;
  if (!FramesUntil([&] { return (dialogs = UIDialogController::Instance()) && dialogs->IsShowed<DialogMainMenu>(); })) {
    state.SkipWithError("the game never reached the home screen");
    return;
  }
  // The scene change's clouds clear, then the player opens "Mission".
  for (int i = 0; i < 300; ++i) engine::Engine::Frame(engine::Driver::kFrameTime);
  engine::Driver::Tap("UIDialogController/Dialogs/DialogMainMenu/BottomBar/_tabSystem/Mission");
  if (!FramesUntil([&] { return dialogs->IsShowed<TasksDialog>(); })) {
    state.SkipWithError("the missions screen did not open");
    return;
  }
  const LeaderboardManager* league = LeaderboardManager::Ins();
  if (league == nullptr || !league->IsLeaderboardCounting()) {
    state.SkipWithError("the league's season is not counting down");
    return;
  }
  // The compliment slots wait an hour for their next tasks, their timers running.
  ComplimentTask::ComplimentTaskSave* slots = ComplimentTask::ComplimentTaskSave::Ins();
  TimerCountdownManager* timers = TimerCountdownManager::Ins();
  int ticks = 0;
  for (int32_t slot = 0; slot < 3 && slots && timers; ++slot) {
    slots->GetTaskBySlotId(slot)->SetTimeToCountDown(60);
    timers->UpdateTimerRefreshSlotByID(static_cast<TimerCountdownEvent>(slot + 2), 3600.0, [] {}, [&ticks](double) { ++ticks; });
  }
  for (auto _ : state) engine::Engine::Frame(engine::Driver::kFrameTime);
  benchmark::DoNotOptimize(ticks);
  engine::Engine::Quit();
  engine::Engine::Reset();
  engine::Paths::Reset();
}
BENCHMARK(BM_LiveIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
