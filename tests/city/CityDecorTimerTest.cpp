// The decor-refresh timer with the completion the city installs at boot: an overdue refresh redraws
// every house's offers once, re-checks the buy badge once and moves the next refresh 600 s on, in
// whatever scene is running, bus-out play included.
#include <gtest/gtest.h>

#include <string>

#include "app/AppTest.h"
#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "busout/GameBusOutManager.h"
#include "city/CitySaveData.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "core/TimerCountdownManager.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "live/NotifyController.h"
#include "support/RemoteValues.h"
#include "ui/UIDialogController.h"

namespace citytest {

using namespace Vexlo;
using Dravolin::TimeUtils;

class CityDecorTimerTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync(kBootScene, false);
    ASSERT_TRUE(RunUntil([] { return TimerCountdownManager::Ins() != nullptr; }, 10));
    RunFrames(1);
    timers = TimerCountdownManager::Ins();
    // The buy badge, counting its checks.
    auto* hub = engine::GameObject::Create("Hub")->AddComponent<NotifyController>();
    auto* badge = engine::GameObject::Create("CityTab")->AddComponent<ReddotNotification>();
    badge->Subject = NotifyController::Subject::BuildCityBuy;
    hub->Register(NotifyController::Subject::BuildCityBuy, badge, [this] { return ++buyChecks, false; });
    for (const char* id : {"0", "1", "2"}) CitySaveData::Ins()->UnlockHouse(id);
  }
  /// The refresh made overdue by 30 s and the timer resynchronised, as the home screen does.
  void Overdue() {
    CitySaveData::Ins()->TimeToRefreshDecor = TimeUtils::TotalSecondsUnixTime - 30;
    timers->UpdateTimerCheckRefreshDecors();
    engine::Transcript::Clear();
    buyChecks = 0;
  }
  static int OfferLines() {
    int n = 0;
    for (const std::string& line : TranscriptKinds()) n += line.rfind("city offers ", 0) == 0;
    return n;
  }
  void ExpectOneRedraw() {
    RunFrames(2);
    EXPECT_EQ(OfferLines(), 3);
    EXPECT_EQ(buyChecks, 1);
    EXPECT_NEAR(CitySaveData::Ins()->TimeToRefreshDecor, TimeUtils::TotalSecondsUnixTime + 600, 0.1);
    EXPECT_NEAR(timers->RefreshDecorsTimer->GetTimeRemaining(), 600, 0.1);
    RunFrames(60);
    EXPECT_EQ(OfferLines(), 3);
  }
  TimerCountdownManager* timers = nullptr;
  int buyChecks = 0;
};

TEST_F(CityDecorTimerTest, AnOverdueRefreshRedrawsEveryHouseOnceOnTheHomeScreensCall) {
  Overdue();
  ExpectOneRedraw();
  // The loop's own period: 600 s later it redraws again without a new call.
  engine::Transcript::Clear();
  buyChecks = 0;
  engine::Driver::LoseFocus(601);
  RunFrames(2);
  EXPECT_EQ(OfferLines(), 3);
  EXPECT_EQ(buyChecks, 1);
}

TEST_F(CityDecorTimerTest, TheRefreshAlsoRunsDuringBusOutPlay) {
  testsupport::StartRemoteConfig(nlohmann::json::object(), DataDir());
  engine::Screen::SetResolution(1080, 2400);
  UserProfileData* profile = UserProfileData::Ins();
  profile->CurrentBusOutLevel = 4;
  profile->IsTutorialBusOutLevel1 = true;
  auto* scenes = engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
  scenes->CurrentSceneEnum = SceneEnum::GamePlayBO;
  UIDialogController::CreateManagerObject();
  engine::GameObject::Create("Game")->AddComponent<GameController>();
  engine::GameObject::Create("Flow")->AddComponent<LevelController>();
  GameController::SetGameMode(EGameMode::BusOut);
  engine::SceneManager::LoadSceneAsync("GamePlayBO", true);
  ASSERT_TRUE(RunUntil([] { return GameBusOutManager::Ins() != nullptr; }, 30));
  RunFrames(2);
  Overdue();
  ExpectOneRedraw();
  EXPECT_NE(GameBusOutManager::Ins(), nullptr);
}

}  // namespace citytest
