// The reward-shown dialog: a gacha coin prize's label and the gacha counter held below the balance
// until the coins land, a car reward that flies nothing, the back button freed after the landing,
// and one "Unlock skins" task point for every show.
#include <gtest/gtest.h>

#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyTaskController.h"
#include "shop/ComplimentGetNewSkinDialog.h"
#include "shop/CurrencyCloudController.h"
#include "shop/GachaDialog.h"
#include "shop/ShopDialogs.h"
#include "support/UiFixture.h"
#include "ui/DialogTemplates.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

// Shows rewards over an open gacha dialog and follows the coins, labels and buttons through
// simulated time. The fixture opens the gacha on a balance of 400; a test then calls ShowReward,
// lets 0.6 s pass before reading the dialog, taps it and runs the driver on until coins have
// landed or the dialog has closed. The profile and the dialogs are reached through shared
// instances, so what one dialog does is read back from another.
class RewardDialogTest : public testsupport::UiFixture {
 protected:
  UIDialogController* dialogs = nullptr;
  GachaDialog* gacha = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    RegisterDialogTemplates();
    RegisterShopDialogs();
    dialogs = UIDialogController::CreateManagerObject();
    // Set before the gacha is shown, so its counter starts at 400, the figure the coin test
    // compares with.
    UserProfileData::Ins()->Coin = 400;
    gacha = dialogs->ShowDialog<GachaDialog>();
    engine::Driver::Seconds(0.6);
  }
  ComplimentGetNewSkinDialog* Reward() { return dialogs->GetDialog<ComplimentGetNewSkinDialog>(false); }
  std::string Counter() const { return gacha->coinAmountTxt->text(); }
  // A failed ASSERT_TRUE returns from this helper only, so the calling test still runs on. The
  // macro also needs the helper to return void.
  static void TapToContinue() {
    ASSERT_TRUE(engine::Driver::Tap("UIDialogController/Dialogs/ComplimentGetNewSkinDialog/_btnTapToContinue"));
    engine::Driver::Frames(2);  // the tap is delivered with the next frame
  }
};

TEST_F(RewardDialogTest, AGachaCoinPrizeLandsInTheGachaCounter) {
  UserProfileData::Ins()->AddCoins(57, false);  // the spin credits the prize first
  ASSERT_NE(ComplimentGetNewSkinDialog::ShowReward(ShopItemType::Coin, "", 57, "gacha", ""), nullptr);
  engine::Driver::Seconds(0.6);
  ComplimentGetNewSkinDialog* reward = Reward();
  EXPECT_EQ(reward->_txtCoinAmount->text(), "+57");
  EXPECT_TRUE(reward->_holderCoin->activeSelf());
  EXPECT_FALSE(reward->_holderCar->activeSelf());
  for (const auto& title : reward->_titles) EXPECT_FALSE(title->activeSelf());
  // The profile already holds 457 here, while the counter stays 57 behind until the landing.
  EXPECT_EQ(Counter(), "400");

  TapToContinue();
  EXPECT_TRUE(gacha->IsAnimCoinPlaying);
  EXPECT_EQ(UserProfileData::Ins()->Coin, 457);  // the tap moves no coins
  engine::Driver::Seconds(3.0);
  EXPECT_FALSE(gacha->IsAnimCoinPlaying);
  EXPECT_EQ(UserProfileData::Ins()->Coin, 457);
  EXPECT_EQ(Counter(), "457");
  EXPECT_FALSE(reward->IsShowed());
}

TEST_F(RewardDialogTest, ACarRewardFliesNothing) {
  ComplimentGetNewSkinDialog::ShowReward(ShopItemType::Car, "Unlock_CarTaxi", 0, "", "");
  engine::Driver::Seconds(0.6);
  ComplimentGetNewSkinDialog* reward = Reward();
  EXPECT_TRUE(reward->_holderCar->activeSelf());
  EXPECT_EQ(reward->_imgCar->sprite(), "Unlock_CarTaxi");
  // A car lights the title at index 2, where the coin prize lights none.
  EXPECT_TRUE(reward->_titles[2]->activeSelf());
  TapToContinue();
  EXPECT_FALSE(gacha->IsAnimCoinPlaying);
  EXPECT_EQ(CurrencyCloudController::currencyCloud()->FlyingCount(), 0);
  engine::Driver::Seconds(0.6);
  EXPECT_FALSE(reward->IsShowed());
}

TEST_F(RewardDialogTest, HidingTheGachaFreesItsBackButton) {
  // Set by hand with no flight started, so no landing can clear it: the false at the end has to
  // come from hiding.
  gacha->IsAnimCoinPlaying = true;
  gacha->OnClick_BtnBack();
  engine::Driver::Seconds(0.6);
  EXPECT_TRUE(gacha->IsShowed());  // refused while coins fly
  gacha->Hide();
  engine::Driver::Seconds(0.6);
  EXPECT_FALSE(gacha->IsAnimCoinPlaying);
}

TEST_F(RewardDialogTest, EveryShowCountsOneUnlockSkinsPoint) {
  engine::GameObject::Create("Tasks")->AddComponent<DailyTaskController>();
  auto* compliments = ComplimentTask::ComplimentTaskSave::Ins();
  compliments->ListTaskSlotInfors.resize(1);
  compliments->ListTaskSlotInfors[0].TaskId = "CT_ReleaseCar";  // a goal of 15 points
  compliments->ListTaskSlotInfors[0].TaskMessage = TaskDefines::UNLOCK_SKINS;
  // Three shows give 3 points, short of the goal of 15, so the slot is still in progress when it
  // is read.
  for (ShopItemType type : {ShopItemType::Coin, ShopItemType::Trail, ShopItemType::Environment}) {
    ComplimentGetNewSkinDialog::ShowReward(type, "", 5, "", "Harbour");
    engine::Driver::Seconds(0.6);
    TapToContinue();
    // Long enough for the coin show's flight to end and the dialog to close before the next show.
    engine::Driver::Seconds(3.0);
  }
  EXPECT_EQ(compliments->ListTaskSlotInfors[0].CurrentProgressPoint, 3);
  EXPECT_EQ(Reward()->_txtEnviName->text(), "Harbour");
}

}  // namespace
