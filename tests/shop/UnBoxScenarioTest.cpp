// A task box in the booted game on the home screen, driven like a player: the shipped box of 100
// coins is paid and saved at once, its collect tap comes once the opening has played, and the coin
// counters count the 100 up only at that tap.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppTest.h"
#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "core/GameDefinesData.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/SaveFile.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "shop/ChestRewardPanel.h"
#include "shop/UnBoxPanelController.h"

namespace {

using namespace Vexlo;

class UnBoxScenarioTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    engine::Screen::SetResolution(1000, 2000);
    RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync(kLaunchScene, false);
    engine::Driver::Seconds(9);
  }
  static int SavedCoins() {
    auto saved = engine::SaveFile::LoadRecord<UserProfileData>("UserProfileData");
    return saved ? saved->Coin : -1;
  }
  static const RewardData* ShippedBox(const std::string& id) {
    const auto& contents = GameDefinesData::Ins()->GetTaskData()._listRewardData;
    auto it = std::find_if(contents.begin(), contents.end(), [&](const RewardData& d) { return d.RewardDataID == id; });
    return it == contents.end() ? nullptr : &*it;
  }
};

TEST_F(UnBoxScenarioTest, AHundredCoinBoxIsSavedAtOnceAndCountedUpAtTheCollectTap) {
  SceneGameManager::Instance()->GoToMainMenu();
  ASSERT_TRUE(RunUntil([] { return SceneGameManager::Instance()->CurrentSceneEnum == SceneEnum::MainMenu; }, 900));
  engine::Driver::Seconds(3);
  const RewardData* box = ShippedBox("RD_Daily_1");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->_listBoxReward.front()._amountOrId, 100);
  const int before = UserProfileData::Ins()->Coin;
  engine::Transcript::Clear();

  UnBoxPanelController* panel = UnBoxPanelController::Get();
  ASSERT_NE(panel, nullptr);
  UnBoxPanelController::IsShowing = true;
  const float opened = engine::Time::unscaledTime;
  ASSERT_TRUE(panel->SetShowReward("BoxDaily", *box, UnBoxPanelController::ClaimId(TaskType::Daily, 1767571200, 1)));
  engine::Driver::Frames(1);
  EXPECT_EQ(SavedCoins(), before + 100);  // a kill from here on keeps the box's coins

  ASSERT_TRUE(RunUntil([panel] { return panel->IsWaitingForCollect(); }, 600));
  const float shown = engine::Time::unscaledTime - opened;
  EXPECT_GT(shown, 3.9f);
  EXPECT_LT(shown, 4.5f);
  ASSERT_TRUE(engine::Driver::Tap("UnBoxPanelController/_btnTapToCollect"));
  engine::Driver::Seconds(1);
  EXPECT_FALSE(UnBoxPanelController::IsShowing);
  EXPECT_EQ(UserProfileData::Ins()->Coin, before + 100);

  const auto lines = TranscriptKinds();
  const std::string rich = "coins " + std::to_string(before + 100), poor = "coins " + std::to_string(before);
  auto open = std::find(lines.begin(), lines.end(), "box open RD_Daily_1 rows 2");
  ASSERT_NE(open, lines.end());
  auto grant = std::find(open, lines.end(), rich);
  ASSERT_NE(grant, lines.end());
  auto tapped = std::find(grant, lines.end(), "input tap UnBoxPanelController/_btnTapToCollect");
  auto down = std::find(tapped == lines.end() ? grant + 1 : tapped, lines.end(), poor);
  ASSERT_NE(down, lines.end()) << ::testing::PrintToString(std::vector<std::string>(open, lines.end()));
  auto up = std::find(down, lines.end(), rich);
  ASSERT_NE(up, lines.end());
  EXPECT_NE(std::find(open, lines.end(), "box collect"), lines.end());
  EXPECT_NE(std::find(open, lines.end(), "claim paid task:box:daily:1767571200:1"), lines.end());
  // The keys-and-chests panel pays nothing it shows: nothing of the booted game has opened it.
  EXPECT_EQ(ChestRewardPanel::Ins(), nullptr);
}

}  // namespace
