// The profile's coin change reaches the features that listen, each once and in the game's order:
// the tasks count the coins, the interface hears "CoinChange", the red-dot hub re-checks the city
// badge, then the city shows its buy hints. With nobody listening the profile still saves and
// writes its "coins <n>" line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/SceneGameManager.h"
#include "city/CityCoinHints.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/ProfileEvents.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyTaskController.h"
#include "live/NotifyController.h"
#include "support/EngineTest.h"

namespace coretest {

using namespace Vexlo;

class ProfileEventsTest : public testsupport::EngineTest {
 protected:
  /// Steps in the order they happened; the task points are read when the interface hears the change.
  std::vector<std::string> steps;

  ComplimentTask::ComplimentTaskSlotInfo& StartTasks() {
    engine::GameObject::Create("Tasks")->AddComponent<DailyTaskController>();
    auto* save = ComplimentTask::ComplimentTaskSave::Ins();
    save->ListTaskSlotInfors.resize(1);
    save->ListTaskSlotInfors[0].TaskId = "CT_GetCoin";
    save->ListTaskSlotInfors[0].TaskMessage = "get_coin";
    return save->ListTaskSlotInfors[0];
  }
  void StartHub() {
    auto* hub = engine::GameObject::Create("NotifyController")->AddComponent<NotifyController>();
    engine::GameObject* badgeObject = engine::GameObject::Create("CityBuyBadge");
    auto* badge = badgeObject->AddComponent<ReddotNotification>();
    badge->Subject = NotifyController::Subject::BuildCityBuy;
    badge->reddot = engine::GameObject::Create("Dot", badgeObject->transform());
    hub->Register(NotifyController::Subject::BuildCityBuy, badge, [this] {
      steps.push_back("red dot");
      return true;
    });
  }
  void StartCity() {
    auto* scenes = engine::GameObject::Create("SceneGameManager")->AddComponent<SceneGameManager>();
    scenes->_sceneCityId = "ProfileEventsCity";
    engine::SceneManager::RegisterScene(scenes->_sceneCityId, [](engine::Scene&) {});
    auto load = engine::SceneManager::LoadSceneAsync(scenes->_sceneCityId, true);
    for (int i = 0; i < 100 && !load->isDone; ++i) engine::Engine::Frame(1.0f / 60.0f);
    ASSERT_TRUE(load->isDone);
    engine::GameObject::Create("CityCoinHints")->AddComponent<CityCoinHints>();
    EventDispatch::AddEvent(&steps, [this](const std::any&) { steps.push_back("city hints"); },
                            Defines::Events::ShowAllHintBuyHouse);
  }
};

TEST_F(ProfileEventsTest, EachListenerHearsACoinChangeOnceInTheGamesOrder) {
  auto& slot = StartTasks();
  StartHub();
  StartCity();
  int coinChanges = 0;
  EventDispatch::AddEvent(this, [&](const std::any&) {
    ++coinChanges;
    steps.push_back("interface, task points " + std::to_string(slot.CurrentProgressPoint));
  }, Defines::Events::CoinChange);

  UserProfileData* profile = UserProfileData::Ins();
  profile->Coin = 10;
  profile->AddCoins(30);
  EXPECT_EQ(steps, (std::vector<std::string>{"interface, task points 30", "red dot", "city hints"}));
  EXPECT_EQ(coinChanges, 1);
  EXPECT_EQ(slot.CurrentProgressPoint, 30);
  EXPECT_EQ(profile->Coin, 40);

  // A spend is announced and re-checked the same way but counts for no task.
  steps.clear();
  profile->AddCoins(-5);
  EXPECT_EQ(steps, (std::vector<std::string>{"interface, task points 30", "red dot", "city hints"}));
  EXPECT_EQ(slot.CurrentProgressPoint, 30);
}

TEST_F(ProfileEventsTest, TheEventsCarryTheBalanceAndHowTheChangeWasAsked) {
  std::vector<CoinsChanged> changes;
  std::vector<CoinsAnnounced> announced;
  EventDispatch::Listen<CoinsChanged>(this, [&](const CoinsChanged& e) { changes.push_back(e); });
  EventDispatch::Listen<CoinsAnnounced>(&changes, [&](const CoinsAnnounced& e) { announced.push_back(e); });
  UserProfileData* profile = UserProfileData::Ins();
  profile->Coin = 7;
  profile->AddCoinsOnly(3);
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(changes[0].Old, 7);
  EXPECT_EQ(changes[0].New, 10);
  EXPECT_EQ(changes[0].Amount, 3);
  EXPECT_FALSE(changes[0].Source.Animated);
  EXPECT_TRUE(changes[0].Source.CountsForTasks);
  EXPECT_FALSE(changes[0].Source.Announced);
  EXPECT_EQ(announced[0].New, 10);
  // Typed events stay out of the transcript: the coin line is the record's own.
  auto lines = TranscriptKinds();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("event <", 0) == 0; }), 0);
}

TEST_F(ProfileEventsTest, WithNobodyListeningTheProfileStillSavesAndWritesItsLine) {
  UserProfileData* profile = UserProfileData::Ins();
  profile->Coin = 100;
  profile->AddCoins(25);
  profile->Save();
  auto lines = TranscriptKinds();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "coins 125"), lines.end());
  std::ifstream saved(DataDir() + "/UserProfileData");
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"Coin\":125"), std::string::npos) << text;
}

}  // namespace coretest
