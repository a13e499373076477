// The keys-and-chests panel: a seeded deal of one trail chest and eight coin chests, keys spent by
// opens and the toast when none is left, new keys, the end of the nine chests, and that nothing of
// the game reaches the panel (it shows prizes it never pays).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameScenes.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "shop/ChestRewardPanel.h"
#include "shop/ShopDialogs.h"
#include "support/UiFixture.h"

namespace {

using namespace Vexlo;

class ChestPanelTest : public testsupport::UiFixture {
 protected:
  ChestRewardPanel* panel = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    RegisterShopDialogs();
    engine::Canvas* canvas = MakeCanvas("Screen");
    engine::GameObject* root = engine::Instantiate(ChestRewardPanel::kTemplate, canvas->transform());
    ASSERT_NE(root, nullptr);
    panel = root->GetComponent<ChestRewardPanel>();
    engine::Driver::Frames(1);  // Start deals from the global generator
  }
  int Opened() const {
    return static_cast<int>(std::count_if(panel->_listRewardedChests.begin(), panel->_listRewardedChests.end(),
                                          [](const auto& chest) { return chest->IsOpened(); }));
  }
  void OpenNext() {
    for (size_t i = 0; i < panel->_listRewardedChests.size(); ++i)
      if (!panel->_listRewardedChests[i]->IsOpened()) {
        panel->OnClickChest(static_cast<int32_t>(i));
        return;
      }
  }
};

TEST_F(ChestPanelTest, ASeededDealHoldsOneTrailAndEightCoinChestsInRange) {
  ASSERT_EQ(panel->_listRewardedChests.size(), 9u);
  for (uint32_t seed : {1u, 2u, 77u}) {
    engine::Rng rng(seed), again(seed);
    panel->RandomizeChests(rng);
    std::vector<int32_t> first;
    int trails = 0;
    for (const auto& chest : panel->_listRewardedChests) {
      if (!chest->_isCoinReward) {
        ++trails;
        EXPECT_TRUE(chest->_itemView->activeSelf());
        continue;
      }
      EXPECT_GE(chest->_coinValue, 50) << seed;
      EXPECT_LT(chest->_coinValue, 150) << seed;
      EXPECT_EQ(chest->_txtCoinValue->text(), "+" + std::to_string(chest->_coinValue));
      EXPECT_FALSE(chest->IsOpened());
      first.push_back(chest->_coinValue);
    }
    EXPECT_EQ(trails, 1) << seed;
    panel->RandomizeChests(again);  // the same seed deals the same chests
    std::vector<int32_t> second;
    for (const auto& chest : panel->_listRewardedChests)
      if (chest->_isCoinReward) second.push_back(chest->_coinValue);
    EXPECT_EQ(first, second) << seed;
  }
}

TEST_F(ChestPanelTest, ThreeOpensSpendTheKeysAndAFourthShowsTheToast) {
  for (int i = 0; i < 3; ++i) OpenNext();
  EXPECT_EQ(panel->keys, 0);
  EXPECT_EQ(Opened(), 3);
  engine::Driver::Seconds(0.6);
  EXPECT_FALSE(panel->_keysPlaceholder->activeSelf());
  EXPECT_TRUE(panel->_adsToGetKeysPlaceholder->activeSelf());
  OpenNext();
  EXPECT_EQ(Opened(), 3);
  EXPECT_TRUE(panel->IsToastShowing());
  engine::Driver::Seconds(3.5);  // in, its stay, out
  EXPECT_FALSE(panel->IsToastShowing());

  panel->OnClickNewKeys();
  EXPECT_EQ(panel->keys, 3);
  EXPECT_TRUE(panel->_keysPlaceholder->activeSelf());
  EXPECT_FALSE(panel->_adsToGetKeysPlaceholder->activeSelf());
  for (const auto& key : panel->_listKeys) EXPECT_EQ(key->color().a, 1.0f);
  OpenNext();
  EXPECT_EQ(Opened(), 4);
}

TEST_F(ChestPanelTest, AfterNineChestsTheCancelSaysBackToGameAndNoNewKeysAreOffered) {
  EXPECT_EQ(panel->_txtCancel->text(), engine::Localization::Get("TXT_NO_THANKS"));
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) OpenNext();
    engine::Driver::Seconds(0.6);
    if (round < 2) panel->OnClickNewKeys();
  }
  EXPECT_EQ(panel->chestOpened, 9);
  EXPECT_EQ(panel->_txtCancel->text(), engine::Localization::Get("TXT_BACK_TO_GAME"));
  EXPECT_FALSE(panel->_btnAdsReward->gameObject()->activeSelf());
  panel->OnClickCancel();  // a new deal with the keys back
  EXPECT_EQ(panel->chestOpened, 0);
  EXPECT_EQ(panel->keys, 3);
  EXPECT_EQ(Opened(), 0);
}

// The panel shows prizes it never pays: no template of the game holds it but its own.
TEST_F(ChestPanelTest, NoTemplateOfTheGameReachesThePanel) {
  RegisterGameScenes();
  const auto names = engine::TemplateNames();
  ASSERT_GT(names.size(), 20u);
  engine::Canvas* canvas = MakeCanvas("Probe");
  for (const std::string& name : names) {
    if (name == ChestRewardPanel::kTemplate) continue;
    engine::GameObject* object = engine::Instantiate(name, canvas->transform());
    if (object == nullptr) continue;
    EXPECT_TRUE(object->GetComponentsInChildren<ChestRewardPanel>(true).empty()) << name;
    engine::DestroyImmediate(object);
  }
}

}  // namespace
