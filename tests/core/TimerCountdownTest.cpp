// The persistent countdown timers: one manager for the run, timers that run across scene changes
// and absences, complete once, loop with their period, and restart from the city record.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/GameScenes.h"
#include "city/CitySaveData.h"
#include "core/EventDispatch.h"
#include "core/TimeUtils.h"
#include "core/TimerCountdownManager.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace coretest {

using namespace Vexlo;
using Dravolin::TimeUtils;

// Boots the real scenes so that the game's own timer manager comes up, then moves time on by
// frames, seconds or a lost focus and compares the time left with the completions. The tests share
// the manager pointer found in the set-up and the two records filled by the slot 1 callbacks.
// Completion happens inside a frame, so a timer can be overdue until the next one runs. City
// record and event bus are involved only where a timer writes to them or signals through them.
class TimerCountdownTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync(kBootScene, false);
    // The scene loads over several frames, so this waits for the manager, but for ten frames at
    // most. The assertion below then reports a manager that never came.
    for (int i = 0; i < 10 && TimerCountdownManager::Ins() == nullptr; ++i) engine::Driver::Frames(1);
    engine::Driver::Frames(1);
    timers = TimerCountdownManager::Ins();
    ASSERT_NE(timers, nullptr);
  }
  /// Restarts slot 1 with the seconds, counting its completions and per-frame calls.
  void StartSlot1(double seconds) {
    timers->UpdateTimerRefreshSlotByID(TimerCountdownEvent::RefreshTaskSlot1, seconds, [this] { ++finished; },
                                       [this](double left) { countdown.push_back(left); });
  }
  TimerCountdownManager* timers = nullptr;
  int finished = 0;
  // The seconds left, as passed to the per-frame callback, oldest first.
  std::vector<double> countdown;
};

TEST_F(TimerCountdownTest, ASlotTimerCountsDownAcrossASceneChange) {
  engine::SceneManager::RegisterScene("TimerTestScene", [](engine::Scene&) { engine::GameObject::Create("Thing"); });
  // Started before the load, so the timer has to outlive the scene it was started in.
  StartSlot1(2.0);
  engine::SceneManager::LoadSceneAsync("TimerTestScene", false);  // unloads the boot scene
  engine::Driver::Seconds(1.0);
  ASSERT_EQ(engine::SceneManager::GetSceneByName(kBootScene), nullptr);
  ASSERT_EQ(TimerCountdownManager::Ins(), timers);
  EXPECT_EQ(finished, 0);
  // After one of the two seconds about 1.0 is left; the tolerance is slightly more than one frame
  // at 60 per second.
  EXPECT_NEAR(timers->GetTimeRemainingOfTimer(TimerCountdownEvent::RefreshTaskSlot1), 1.0, 0.02);
  engine::Driver::Seconds(1.1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(timers->RefreshComplimentTaskTimerSlot[0]->IsEnabled);
  // Two seconds at 60 frames per second are 120 calls, with one frame of leeway.
  ASSERT_GE(countdown.size(), 119u);
  // Sorted when read backwards means that the time left never rose from one call to the next.
  EXPECT_TRUE(std::is_sorted(countdown.rbegin(), countdown.rend()));
  engine::Driver::Seconds(1.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(TimerCountdownTest, ALongAbsenceCompletesARunningTimerOnceOnTheNextFrame) {
  StartSlot1(100.0);
  // 700 seconds away from a timer of 100 leaves about -600. The absence itself completes nothing;
  // the next frame does, and only once.
  engine::Driver::LoseFocus(700);
  EXPECT_EQ(finished, 0);
  EXPECT_LT(timers->GetTimeRemainingOfTimer(TimerCountdownEvent::RefreshTaskSlot1), -599.0);
  engine::Driver::Frames(1);
  EXPECT_EQ(finished, 1);
  engine::Driver::Frames(10);
  EXPECT_EQ(finished, 1);
}

TEST_F(TimerCountdownTest, AnOverdueDecorRefreshCompletesOnceAndLoopsWithItsPeriod) {
  CitySaveData* city = CitySaveData::Ins();
  // Puts the refresh 30 seconds in the past, as after a period of absence.
  city->TimeToRefreshDecor = TimeUtils::TotalSecondsUnixTime - 30;
  EXPECT_EQ(city->GetTimeLeftToRefresh(), -30);
  timers->UpdateTimerCheckRefreshDecors();
  TimerCountdown* decor = timers->RefreshDecorsTimer.Get();
  EXPECT_EQ(decor->GetTimeRemaining(), -30.0);
  testsupport::LogCapture log;
  engine::Driver::Frames(1);
  // The new period counts from now and not from the missed moment, so the full 600 seconds are
  // left and not 570.
  EXPECT_EQ(city->TimeToRefreshDecor, TimeUtils::TotalSecondsUnixTime + 600);
  EXPECT_EQ(decor->GetTimeRemaining(), 600.0);
  EXPECT_TRUE(decor->IsEnabled);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[Timer] RefreshDecors go !!!"));
  engine::Driver::Frames(1);
  EXPECT_FLOAT_EQ(static_cast<float>(decor->GetTimeRemaining()), 600.0f - engine::Time::deltaTime);
  // One frame of 1/60 second out of 600 seconds is 1/36000 of the period.
  EXPECT_NEAR(decor->Progress(), 1.0 / 36000, 1e-6);
}

TEST_F(TimerCountdownTest, TheCollectTimerStopsOnANegativeTimeAndCompletesOnZero) {
  TimerCountdown* collect = timers->CollectCoinsTimer.Get();
  timers->UpdateTimerCollectCoins(5);
  EXPECT_TRUE(collect->IsEnabled);
  // A negative time only stops the timer. The 5 seconds left from the earlier start stay readable,
  // so the time left does not show whether it runs; IsEnabled does.
  timers->UpdateTimerCollectCoins(-1);
  EXPECT_FALSE(collect->IsEnabled);
  EXPECT_EQ(collect->GetTimeRemaining(), 5.0);
  testsupport::LogCapture log;
  int collectable = 0;  // the red-dot hub's cue for the city's claim badge
  EventDispatch::Listen<CityCoinsCollectable>(this, [&](const CityCoinsCollectable&) { ++collectable; });
  // Zero does start the timer, which then completes on the next frame, sends its event once and
  // switches itself off.
  timers->UpdateTimerCollectCoins(0);
  engine::Driver::Frames(1);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[Timer] CollectCoins go !!!"));
  EXPECT_FALSE(collect->IsEnabled);
  EXPECT_EQ(collectable, 1);
  engine::Driver::Frames(2);
  EXPECT_EQ(collectable, 1);
}

TEST_F(TimerCountdownTest, AnUninitialisedTimerDoesNotStart) {
  auto* timer = engine::GameObject::Create("Loose")->AddComponent<TimerCountdown>();
  // Starting before Init has no effect: the timer stays off with no time left.
  timer->StartCountDown(5);
  EXPECT_FALSE(timer->IsEnabled);
  EXPECT_EQ(timer->GetTimeRemaining(), 0.0);
  timer->Init(TimerCountdownEvent::Bus, false, 0, 0, nullptr);
  timer->StartCountDown(5);
  // No frame runs in between, so the sum is exact: 5 + 1.5 = 6.5.
  timer->AddMoreTime(1.5f);
  EXPECT_TRUE(timer->IsEnabled);
  EXPECT_EQ(timer->GetTimeRemaining(), 6.5);
}

TEST_F(TimerCountdownTest, ASecondManagerDestroysItselfAndTheFirstStays) {
  auto* copy = engine::GameObject::Create("Copy")->AddComponent<TimerCountdownManager>();
  // The Ref allows the check after the copy has destroyed itself, which it does within one frame.
  engine::Ref<TimerCountdownManager> copyRef = copy;
  engine::Driver::Frames(1);
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(TimerCountdownManager::Ins(), timers);
  EXPECT_EQ(engine::FindObjectsOfType<TimerCountdownManager>().size(), 1u);
  // The copy must leave no timers of its own behind, so only the first manager's five remain.
  EXPECT_EQ(engine::FindObjectsOfType<TimerCountdown>().size(), 5u);
}

TEST_F(TimerCountdownTest, ADisabledTimerLeavesTheBusWithoutBringingOneUp) {
  engine::DestroyImmediate(EventDispatch::Ins()->gameObject());  // as when the scenes are torn down
  // Switching a timer off reaches for the event bus. With the bus gone it must not create a new
  // one, which would be left over after the teardown.
  timers->CollectCoinsTimer->SetEnabled(false);
  EXPECT_TRUE(engine::FindObjectsOfType<EventDispatch>().empty());
}

TEST_F(TimerCountdownTest, OnlySlotEventsNameASlot) {
  StartSlot1(50);
  EXPECT_EQ(timers->GetTimeRemainingOfTimer(TimerCountdownEvent::RefreshTaskSlot1), 50.0);
  // A slot that was never started and an event that names no slot both give 0, so 0 alone does not
  // prove that a timer has finished.
  EXPECT_EQ(timers->GetTimeRemainingOfTimer(TimerCountdownEvent::RefreshTaskSlot3), 0.0);
  EXPECT_EQ(timers->GetTimeRemainingOfTimer(TimerCountdownEvent::RefreshDecors), 0.0);
  testsupport::LogCapture log;
  // Bus names no slot, so the call logs one error and changes no timer. The 10 seconds differ from
  // the 50 and the 0 already there, so a wrongly started slot would show.
  timers->UpdateTimerRefreshSlotByID(TimerCountdownEvent::Bus, 10, nullptr, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  for (auto& slot : timers->RefreshComplimentTaskTimerSlot) EXPECT_NE(slot->GetTimeRemaining(), 10.0);
}

}  // namespace coretest
