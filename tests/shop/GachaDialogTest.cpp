// The gacha dialog through its buttons: a ticket spin spends its ticket only when the ball has shown,
// a video spin keeps the tickets, a ticket press with the video button held does nothing, the back
// button waits for the spin, the missing-ticket toast restarts its 1.5 s, and a dialog destroyed
// mid-spin pays at once.
#include <gtest/gtest.h>

#include "engine/SaveFile.h"
#include "engine/UiCheck.h"
#include "shop/GachaDialog.h"
#include "ShopUiFixture.h"

namespace shoptest {

using namespace Vexlo;

class GachaDialogTest : public ShopUiFixture {
 protected:
  GachaDialog* gacha = nullptr;

  void SetUp() override {
    ShopUiFixture::SetUp();
    UseCatalogue(4);
    gacha = dialogs->ShowDialog<GachaDialog>();
    engine::Driver::Seconds(0.5);
  }
  static bool TapGacha(const std::string& button) { return Tap("GachaDialog", "_pnlContent/" + button); }
  static int32_t Tickets() { return ShopSave::Ins()->GachaTickets; }
};

TEST_F(GachaDialogTest, ATicketSpinSpendsItsTicketOnlyWhenTheBallHasShown) {
  ASSERT_NE(gacha, nullptr);
  const auto findings = engine::UiCheck::Findings();
  EXPECT_TRUE(findings.empty()) << findings.front();
  ASSERT_TRUE(TapGacha("_btnGacha"));
  EXPECT_TRUE(Gachapon::IsSpinningGacha);
  EXPECT_FALSE(gacha->_btnGacha->interactable());
  EXPECT_EQ(Lines("gacha"), (std::vector<std::string>{"gacha spin ticket"}));
  // The back button waits for the spin.
  ASSERT_TRUE(TapGacha("_btnBack"));
  EXPECT_TRUE(gacha->IsShowed());
  engine::Driver::Seconds(3.4);
  EXPECT_EQ(Tickets(), 1);
  engine::Driver::Seconds(0.6);
  EXPECT_EQ(Tickets(), 0);
  EXPECT_FALSE(Gachapon::IsSpinningGacha);
  EXPECT_TRUE(gacha->_btnGacha->interactable());
  EXPECT_EQ(gacha->ticketAmountTxt->text(), "0");
  const auto lines = Lines("gacha");
  ASSERT_EQ(lines.size(), 2u);  // the first spin pays a car
  EXPECT_EQ(lines[1], "gacha prize car " + std::to_string(ShopSave::Ins()->CarSkinSelected));
}

TEST_F(GachaDialogTest, AVideoSpinKeepsTheTickets) {
  testsupport::StartTestAds();
  ASSERT_TRUE(TapGacha("_btnWatchAdsToGacha"));
  ASSERT_TRUE(RunUntil([] { return Gachapon::IsSpinningGacha; }));
  EXPECT_EQ(Lines("gacha"), (std::vector<std::string>{"gacha spin video"}));
  ASSERT_TRUE(RunUntil([] { return !Gachapon::IsSpinningGacha; }, 600));
  EXPECT_EQ(Tickets(), 1);
  EXPECT_EQ(ShopSave::Ins()->unlockedCarIds.size(), 2u);
  EXPECT_EQ(engine::SaveFile::LoadRecord<ShopSave>("ShopSave")->GachaTickets, 1);
}

TEST_F(GachaDialogTest, ATicketPressWithTheVideoButtonHeldDoesNothing) {
  gacha->AdsGachaOnPointerDown();
  gacha->OnClick_BtnGacha();
  EXPECT_FALSE(Gachapon::IsSpinningGacha);
  EXPECT_TRUE(gacha->_btnGacha->interactable());
  gacha->AdsGachaOnPointerUp();
  gacha->GachaOnPointerDown();
  gacha->OnClick_BtnWatchAdsToGacha();
  EXPECT_TRUE(gacha->_btnWatchAdsToGacha->interactable());
  // Nothing touched and no spin: the held flags are cleared.
  engine::Driver::Frames(1);
  EXPECT_FALSE(gacha->_btnPressed);
}

TEST_F(GachaDialogTest, TheMissingTicketToastRestartsItsCountdown) {
  ShopSave::Ins()->GachaTickets = 0;
  ASSERT_TRUE(TapGacha("_btnGacha"));
  EXPECT_FALSE(Gachapon::IsSpinningGacha);
  EXPECT_TRUE(gacha->_toastNotEnoughTicket->activeSelf());
  EXPECT_FALSE(gacha->_toast->activeSelf());
  EXPECT_EQ(gacha->_txtToast->text(), "Get more tickets from Daily Reward and Missions");
  engine::Driver::Seconds(1.2);
  ASSERT_TRUE(TapGacha("_btnGacha"));  // shown again: a fresh 1.5 s
  engine::Driver::Seconds(1.2);
  EXPECT_TRUE(gacha->_toastNotEnoughTicket->activeSelf());
  EXPECT_FLOAT_EQ(gacha->_toastGroup->alpha(), 1.0f);
  engine::Driver::Seconds(1.2);  // past 1.5 s and the 0.7 s fade out
  EXPECT_FALSE(gacha->_toastNotEnoughTicket->activeSelf());
}

TEST_F(GachaDialogTest, ADialogDestroyedMidSpinPaysAtOnce) {
  ASSERT_TRUE(TapGacha("_btnGacha"));
  engine::Driver::Seconds(1.0);
  engine::DestroyImmediate(gacha->gameObject());
  EXPECT_FALSE(Gachapon::IsSpinningGacha);
  const auto saved = engine::SaveFile::LoadRecord<ShopSave>("ShopSave");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GachaTickets, 0);
  EXPECT_EQ(saved->unlockedCarIds.size(), 2u);
}

}  // namespace shoptest
