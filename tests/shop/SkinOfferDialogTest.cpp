// The skin offer: it draws above the other dialogs on its own canvas; a decline keeps the skin reached (its cell takeable, the badge on), a take is paid
// and written at the "watched" answer and raises the change event once even with the shop never
// opened, a video not watched leaves the offer open, and each Init logs one reach event before the show.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Canvas.h"
#include "engine/SaveFile.h"
#include "engine/UiCheck.h"
#include "shop/ShopPanel.h"
#include "shop/TabGroup.h"
#include "shop/UnlockNewSkinDialog.h"
#include "ShopUiFixture.h"

namespace shoptest {

using namespace Vexlo;

class SkinOfferDialogTest : public ShopUiFixture {
 protected:
  UnlockNewSkinDialog* Offer(ShopItemType type, int32_t id) {
    auto* offer = dialogs->GetDialog<UnlockNewSkinDialog>();
    offer->Init(type, id);
    offer->Show();
    engine::Driver::Seconds(0.5);
    return offer;
  }
  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(SkinOfferDialogTest, ADeclineKeepsTheTrailReachedAndTheBadgeOn) {
  ShopSave::Ins()->TrailUnlockScreen = 2;  // the step was taken when the offer was queued
  const int shared = dialogs->GetComponent<engine::Canvas>()->sortingOrder;
  UnlockNewSkinDialog* offer = Offer(ShopItemType::Trail, 1);
  // It draws above the other dialogs on a canvas of its own; theirs keeps its order.
  EXPECT_EQ(offer->GetComponent<engine::Canvas>()->sortingOrder, static_cast<int>(CanvasLayerOrder::Highest));
  EXPECT_EQ(dialogs->GetComponent<engine::Canvas>()->sortingOrder, shared);
  EXPECT_TRUE(offer->_holderTrail->activeSelf());
  const auto findings = engine::UiCheck::Findings();
  EXPECT_TRUE(findings.empty()) << findings.front();
  EXPECT_FALSE(offer->_holderEnvi->activeSelf());
  ASSERT_TRUE(Tap("UnlockNewSkinDialog", "_pnlContent/_btnLoseSkin"));
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(offer->IsShowed());
  EXPECT_FALSE(ShopSave::Ins()->IsTrailUnlocked(1));
  EXPECT_TRUE(ShopController::IsShopNoti());
  OpenShop();
  ShopController::GetDialogShop()->_shopPanel->tabGroupShop->ShowTab("Trail", false);
  EXPECT_EQ(ShopPanel::Ins()->ShopItemTrailObjects[1]->shopStateTrail, ShopStateTrail::LockedByAds);
}

TEST_F(SkinOfferDialogTest, AnEnvironmentTakenWithTheShopNeverOpenedIsPaidAtTheAnswer) {
  testsupport::StartTestAds();
  ShopSave::Ins()->AddEnviToUnlockWaitlist(2);
  UnlockNewSkinDialog* offer = Offer(ShopItemType::Environment, 2);
  engine::Transcript::Clear();
  ASSERT_TRUE(Tap("UnlockNewSkinDialog", "_pnlContent/_btnGetSkin"));
  EXPECT_FALSE(offer->_btnGetSkin->interactable());
  EXPECT_FALSE(offer->_btnLoseSkin->interactable());
  ASSERT_TRUE(RunUntil([] { return ShopSave::Ins()->IsEnvironmentUnlocked(2); }));
  // Owned, chosen and written before the 0.5 s to the reward: a quit now keeps it.
  const auto saved = engine::SaveFile::LoadRecord<ShopSave>("ShopSave");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->EnvironmentSkinIdSelected, 2);
  EXPECT_TRUE(offer->IsShowed());
  engine::Driver::Seconds(1.0);
  EXPECT_FALSE(offer->IsShowed());
  EXPECT_TRUE(dialogs->IsShowed("ComplimentGetNewSkinDialog"));
  const auto lines = TranscriptKinds();
  EXPECT_EQ(Count(lines, "event EnvironmentChange"), 1);
  EXPECT_EQ(Count(lines, "ad rewarded rv_play_envi watched"), 1);
  EXPECT_EQ(Count(lines, "skin own Environment 2 PlayScreen"), 1);
}

TEST_F(SkinOfferDialogTest, AVideoNotWatchedLeavesTheOfferOpen) {
  testsupport::StartTestAds(false);
  ShopSave::Ins()->GrannyUnlockScreen = 2;
  UnlockNewSkinDialog* offer = Offer(ShopItemType::Granny, 1);
  ASSERT_TRUE(Tap("UnlockNewSkinDialog", "_pnlContent/_btnGetSkin"));
  ASSERT_TRUE(RunUntil([offer] { return offer->_btnGetSkin->interactable(); }));
  EXPECT_TRUE(offer->IsShowed());
  EXPECT_TRUE(offer->_btnLoseSkin->interactable());
  EXPECT_FALSE(ShopSave::Ins()->IsGrannyUnlocked(1));
}

TEST_F(SkinOfferDialogTest, EachInitLogsOneReachEventBeforeTheShow) {
  auto* offer = dialogs->GetDialog<UnlockNewSkinDialog>();
  offer->Init(ShopItemType::Environment, 3);
  EXPECT_FALSE(offer->IsShowed());
  auto reaches = [] {
    const auto names = Events();
    return std::count(names.begin(), names.end(), "reach_environment");
  };
  EXPECT_EQ(reaches(), 1);
  offer->Show();
  engine::Driver::Seconds(0.5);
  EXPECT_EQ(reaches(), 1);
  EXPECT_EQ(offer->_txtEnvi->text(), ShopDatabase::Ins()->GetItemData(ShopItemType::Environment, 3)->Name);
}

}  // namespace shoptest
