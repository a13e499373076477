// The shop screen: each tab's cells and their states, the environment tab's two sections, a re-tap
// that rebuilds, the tab the red dot picks; a reached skin taken for a video (watched, closed,
// offline), an owned one chosen, the video for coins kept when closed early, and the unlock-all
// button only in the developer template.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/UserProfileData.h"
#include "engine/SaveFile.h"
#include "engine/UiCheck.h"
#include "live/ChallengeSave.h"
#include "shop/ShopDialog.h"
#include "shop/ShopPanel.h"
#include "shop/TabGroup.h"
#include "support/RemoteValues.h"
#include "ShopUiFixture.h"
#include "ui/WatchAdDialogs.h"

namespace shoptest {

using namespace Vexlo;

// Opens the real shop dialog, taps its tabs and cells by path, and compares cell states with what
// ShopSave holds. A test first puts progress into the shared save records, then opens the shop or
// taps a tab, because the cells take their state when a tab is built and do not follow later
// changes to the record. Choices and video rewards travel the other way, from a tap through the
// panel into ShopSave or UserProfileData, and some tests reload the file to prove they were
// written. Frames or seconds must run after a tap before its result can be checked.
class ShopScreenTest : public ShopUiFixture {
 protected:
  ShopPanel* Panel() { return ShopController::GetDialogShop()->_shopPanel.Get(); }
  static std::string Progress(const ShopItem* cell) { return cell->_txtProgress->text(); }
};

TEST_F(ShopScreenTest, TheCarTabShowsTheCarsOnOfferThenComingSoonCells) {
  OpenShop();
  const ShopPanel* panel = Panel();
  ASSERT_EQ(panel->ShopItemCarObjects.size(), 12u);
  for (size_t i = 0; i < 12; ++i) {
    const ShopItemCar* cell = panel->ShopItemCarObjects[i].Get();
    // The shipped catalogue has four cars, so cells 0 to 3 carry their ids and the other eight
    // carry -1 as ComingSoon.
    EXPECT_EQ(cell->ID, i < 4 ? static_cast<int32_t>(i) : -1) << i;
    EXPECT_EQ(cell->shopStateCar, i == 0 ? ShopStateCar::Selected : i < 4 ? ShopStateCar::Locked : ShopStateCar::ComingSoon)
        << i;
    // One layout per state, only the current one on.
    for (size_t s = 0; s < cell->_layouts.size(); ++s)
      EXPECT_EQ(cell->_layouts[s]->activeSelf(), static_cast<int32_t>(s) == cell->StateValue()) << i;
  }
  EXPECT_TRUE(engine::UiCheck::Findings().empty());
}

TEST_F(ShopScreenTest, APedestrianBeyondItsStepShowsItsProgress) {
  // Ten different levels are won, which gives the 10 in "10/12" below.
  for (int32_t level = 0; level < 10; ++level)
    ChallengeSave::Ins()->Save(Game::Challenge::State::Win, ChallengeDifficulty::Normal, level);
  // Step 2 brings pedestrian 1 within reach of a video, while pedestrian 2 stays locked by level.
  ShopSave::Ins()->GrannyUnlockScreen = 2;
  OpenShop();
  ASSERT_TRUE(TapShop("tabGroupShop/Granny"));
  const ShopItemGranny* cell = Panel()->ShopItemGrannyObjects[2].Get();
  EXPECT_EQ(cell->ShopStateGranny, ShopStateTrail::LockedByLevel);
  EXPECT_EQ(Progress(cell), "10/12");
  EXPECT_EQ(Panel()->ShopItemGrannyObjects[1]->ShopStateGranny, ShopStateTrail::LockedByAds);
}

TEST_F(ShopScreenTest, TheEnvironmentTabListsGiftBoxTargetsAndTheWeeklySection) {
  // Targets 30, 60, 90, ...: a valid rule has an entry per environment gift.
  nlohmann::json rule = nlohmann::json::array();
  // Eight entries match the eight environments that have to be earned, ids 1 to 8; environment 0
  // is free.
  for (int from = 0; from < 8; ++from) rule.push_back({{"From", from}, {"Shift", 3}});
  testsupport::StartRemoteConfig({{"EnviUnlockShift", {{"rule", rule}}}}, DataDir());
  UserProfileData::Ins()->CurrentlevelClassic = 40;
  OpenShop();
  ASSERT_TRUE(TapShop("tabGroupShop/Environment"));
  // Level 40 has passed the first target, 30, but not the second, 60. Environment 1 therefore
  // joins the waitlist and can be taken for a video, while environment 2 shows 40/60.
  EXPECT_EQ(ShopSave::Ins()->enviUnlockWaitlist, (std::vector<int32_t>{0, 1}));
  ShopPanel* panel = Panel();
  EXPECT_EQ(Progress(panel->ShopItemEnvironmentObjects[2].Get()), "40/60");
  EXPECT_EQ(panel->ShopItemEnvironmentObjects[1]->State, ShopStateTrail::LockedByAds);
  // Gift-box ids 0-5 in id order, then the weekly-task ids 6-8 in their own section.
  for (int32_t id = 0; id < 9; ++id) {
    const std::string section = id < 6 ? "_contentItemsEnviGiftbox/" : "_contentItemsEnviWeekly/";
    // The full path is used so that a cell placed under the wrong section fails, which a check of
    // its ID alone would miss.
    const std::string path = "UIDialogController/Dialogs/ShopDialog/_shopPanel/PageEnvironment/_holderContentEnvi/" +
                             section + std::to_string(id);
    EXPECT_NE(engine::GameObject::Find(path), nullptr) << path;
    EXPECT_EQ(panel->ShopItemEnvironmentObjects[static_cast<size_t>(id)]->ID, id);
  }
  // A weekly environment reached by its box can be taken, and once owned chosen.
  ShopSave::Ins()->AddEnviToUnlockWaitlist(7);
  // Granted without being selected, so that the tap on cell 6 below is what chooses it.
  ShopSave::Ins()->UnlockEnvironment(6, false, "weekly");
  ASSERT_TRUE(TapShop("tabGroupShop/Environment"));  // the re-tap rebuilds
  EXPECT_EQ(panel->ShopItemEnvironmentObjects[7]->State, ShopStateTrail::LockedByAds);
  ASSERT_TRUE(TapShop("PageEnvironment/_holderContentEnvi/_contentItemsEnviWeekly/6"));
  EXPECT_EQ(ShopSave::Ins()->EnvironmentSkinIdSelected, 6);
  EXPECT_EQ(panel->ShopItemEnvironmentObjects[6]->State, ShopStateTrail::Selected);
  // The former choice falls back to Unlocked without another tab tap, so a selection refreshes the
  // old cell as well as the new one.
  EXPECT_EQ(panel->ShopItemEnvironmentObjects[0]->State, ShopStateTrail::Unlocked);
  EXPECT_TRUE(engine::UiCheck::Findings().empty());
}

TEST_F(ShopScreenTest, ATapOnTheShownTabRebuildsItAndAnOwnedCarIsChosen) {
  OpenShop();
  ShopPanel* panel = Panel();
  ShopSave::Ins()->UnlockCar(2, "test", false);
  // The grant went to the record behind the panel's back, so the cell stays Locked until its tab
  // is built again.
  EXPECT_EQ(panel->ShopItemCarObjects[2]->shopStateCar, ShopStateCar::Locked);
  ASSERT_TRUE(TapShop("tabGroupShop/Car"));
  EXPECT_EQ(panel->ShopItemCarObjects[2]->shopStateCar, ShopStateCar::Unlocked);
  ASSERT_TRUE(TapShop("PageCar/_contentItemsCar/2"));
  engine::Driver::Frames(2);  // the choice is made one frame later
  EXPECT_EQ(ShopSave::Ins()->CarSkinSelected, 2);
  EXPECT_EQ(panel->ShopItemCarObjects[2]->shopStateCar, ShopStateCar::Selected);
  EXPECT_EQ(panel->ShopItemCarObjects[0]->shopStateCar, ShopStateCar::Unlocked);
  // A locked car does nothing.
  ASSERT_TRUE(TapShop("PageCar/_contentItemsCar/3"));
  engine::Driver::Frames(2);
  EXPECT_EQ(ShopSave::Ins()->CarSkinSelected, 2);
}

TEST_F(ShopScreenTest, WithATrailToTakeTheShopOpensOnTheTrailTab) {
  // Step 2 with trail 1 not owned is what lights the red dot, and the dot decides which tab opens.
  ShopSave::Ins()->TrailUnlockScreen = 2;
  ShopDialog* shop = OpenShop();
  shop->Hide();
  engine::Driver::Seconds(0.5);
  EXPECT_TRUE(ShopController::IsShopNoti());
  OpenShop();
  EXPECT_EQ(Panel()->tabGroupShop->SelectedTabName(), "Trail");
  // The tab's name could be right with the wrong page showing, so the page's own visibility is
  // checked too.
  EXPECT_TRUE(Panel()->_contentItemsTrail->gameObject()->activeInHierarchy());
  EXPECT_EQ(Panel()->ShopItemTrailObjects[1]->shopStateTrail, ShopStateTrail::LockedByAds);
}

TEST_F(ShopScreenTest, ClosingTheShopGivesTheManagerCanvasBackItsMode) {
  engine::Canvas* canvas = dialogs->GetComponent<engine::Canvas>();
  // Both starting modes are tried because the shop sets overlay while it is open: starting from
  // overlay, a missing restore would go unnoticed, and the camera case catches it.
  for (auto mode : {engine::Canvas::RenderMode::ScreenSpaceOverlay, engine::Canvas::RenderMode::ScreenSpaceCamera}) {
    canvas->renderMode = mode;
    ShopDialog* shop = OpenShop();
    EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::ScreenSpaceOverlay);
    shop->Hide();
    engine::Driver::Seconds(0.5);
    // An overlay manager left in camera space would sit under the HUD's touch layer.
    EXPECT_EQ(canvas->renderMode, mode);
  }
}

TEST_F(ShopScreenTest, AReachedTrailIsTakenOnlyForAWatchedVideo) {
  struct Case {
    const char* what;
    bool ads, watchToEnd, taken;
  };
  // The order matters. Test ads stay on until TearDown once started, so the offline case has to
  // come first, and the watched case comes last because it leaves trail 1 owned.
  for (const Case& c : {Case{"offline", false, true, false}, Case{"closed early", true, false, false},
                        Case{"watched", true, true, true}}) {
    if (c.ads) testsupport::StartTestAds(c.watchToEnd);
    ShopSave::Ins()->TrailUnlockScreen = 2;
    OpenShop();
    ASSERT_TRUE(TapShop("tabGroupShop/Trail"));
    // Cleared just before the tap, so the single TrailChange counted below can come from this
    // purchase alone.
    engine::Transcript::Clear();
    ASSERT_TRUE(TapShop("PageTrail/_contentItemsTrail/1")) << c.what;
    // The cell's button is off while the answer is pending, which keeps a second tap from asking
    // for another video. It has to come back on after a failure too, or the trail could not be
    // tried again.
    EXPECT_FALSE(Panel()->ShopItemTrailObjects[1]->_btnItem->interactable()) << c.what;
    engine::Driver::Seconds(3.0);
    EXPECT_TRUE(Panel()->ShopItemTrailObjects[1]->_btnItem->interactable()) << c.what;
    EXPECT_EQ(ShopSave::Ins()->IsTrailUnlocked(1), c.taken) << c.what;
    if (!c.taken) {
      EXPECT_EQ(Panel()->ShopItemTrailObjects[1]->shopStateTrail, ShopStateTrail::LockedByAds) << c.what;
      continue;
    }
    EXPECT_EQ(ShopSave::Ins()->TrailSkinIdSelected, 1);
    // The selection is read from the file as well, so a reward that lived in memory alone would
    // fail here.
    EXPECT_EQ(engine::SaveFile::LoadRecord<ShopSave>("ShopSave")->TrailSkinIdSelected, 1);
    EXPECT_EQ(Panel()->ShopItemTrailObjects[1]->shopStateTrail, ShopStateTrail::Selected);
    const auto events = Lines("event");
    EXPECT_EQ(std::count(events.begin(), events.end(), "event TrailChange"), 1);
    EXPECT_TRUE(dialogs->IsShowed("ComplimentGetNewSkinDialog"));
  }
}

TEST_F(ShopScreenTest, TheVideoForCoinsKeepsItsCoinsWhenClosedRightAfterTheAnswer) {
  testsupport::StartTestAds();
  OpenShop();
  ShopPanel* panel = Panel();
  const int32_t coins = UserProfileData::Ins()->Coin;
  ASSERT_TRUE(TapShop("_btnWatchAdsGetCoin"));
  auto* offer = dialogs->GetDialog<RewardAdsDialog>(false);
  ASSERT_NE(offer, nullptr);
  // Both coin buttons are held while the offer is up, and they must be released however the offer
  // ends.
  EXPECT_FALSE(panel->_btnWatchAdsGetCoin->interactable());
  EXPECT_FALSE(panel->_btnBuyRandomCar->interactable());
  engine::Driver::Seconds(1.0);
  offer->WatchAds();
  // Waits for the coins themselves instead of a fixed time, so that the Hide below lands shortly
  // after the payment, with the offer not yet closed by itself.
  ASSERT_TRUE(RunUntil([&] { return UserProfileData::Ins()->Coin != coins; }));
  engine::Driver::Seconds(0.1);
  offer->Hide();
  engine::Driver::Seconds(3.0);
  // An exact sum catches both ways this can go wrong: coins lost through the early close, and
  // coins paid a second time when the offer finishes.
  EXPECT_EQ(UserProfileData::Ins()->Coin, coins + ShopPanel::kCoinsForVideo);
  EXPECT_EQ(engine::SaveFile::LoadRecord<UserProfileData>("UserProfileData")->Coin, coins + ShopPanel::kCoinsForVideo);
  EXPECT_TRUE(panel->_btnWatchAdsGetCoin->interactable());
  EXPECT_TRUE(panel->_btnBuyRandomCar->interactable());
}

TEST_F(ShopScreenTest, OnlyTheDeveloperTemplateHasTheUnlockAllButton) {
  // Built directly from the template code with no parent, so the check does not depend on which
  // variant the fixture registered.
  engine::GameObject* release = ShopDialog::Build(nullptr, false);
  EXPECT_EQ(release->transform()->Find("_shopPanel/_btnCheat"), nullptr);
#ifdef VEXLO_DEV_TOOLS
  engine::GameObject* dev = ShopDialog::Build(nullptr, true);
  ASSERT_NE(dev->transform()->Find("_shopPanel/_btnCheat"), nullptr);
  ShopPanel* panel = dev->GetComponent<ShopDialog>()->_shopPanel.Get();
  panel->OnClickCheat();
  // Unlocking everything fills the owned lists and moves the trail step to its last value, 3, but
  // leaves the selected car at 0.
  const ShopSave* shop = ShopSave::Ins();
  EXPECT_EQ(shop->unlockedCarIds.size(), 4u);
  EXPECT_EQ(shop->unlockedEnvironmentIds.size(), 9u);
  EXPECT_EQ(shop->CarSkinSelected, 0);
  EXPECT_EQ(shop->TrailUnlockScreen, 3);
#endif
}

}  // namespace shoptest
