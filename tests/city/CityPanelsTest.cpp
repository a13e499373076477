// The build and upgrade panels over the city scene: the offer cells and their payment, the ad decor
// and the refresh by video, the notice, and how the panels' show and hide reach the HUD.
#include <gtest/gtest.h>

#include <fstream>

#include "city/CitySceneFixture.h"
#include "core/Utils.h"
#include "engine/Json.h"
#include "support/TestAds.h"

namespace citytest {
namespace {

using namespace Vexlo;

// Drives the build and upgrade panels of the running city scene, then checks the profile, the city
// record, the saved files and the scene objects. The decor tests go through OpenDecorPanel, which
// writes house 1's offers straight into the record before it selects the house, so that the panel
// opens on them. CellOf then finds the cell to tap. Tests that play a video start the test ads
// before the tap and stop them at the end.
class CityPanelsTest : public CitySceneTest {
 protected:
  /// House 1 bought with the given offers and its decor panel opened.
  void OpenDecorPanel(std::vector<int32_t> offers, int32_t adDecor = -1) {
    Own(1);
    HouseData& house = *City().FindHouse("1");
    house.DecorHouseAvailable = std::move(offers);
    house.DecorIdAds = adDecor;
    // On a second call within one test the panel may still be open, so it is closed and the camera
    // freed before the house is selected again.
    Settle();
    Manager()->touchCondition = 2;
    Manager()->OnClick_SelectHouse(&House(1), {&House(1), HouseState::Bought});
    ASSERT_TRUE(UpgradePanel().IsShowing());
  }
  const DecorData& Decor(int32_t id) const { return *Defines().ListHouseData[1].GetDecorData(id); }
  // Null means that no cell shows the decor; the tests use this both to find a cell and to prove
  // that an offer is gone.
  static DecorItem* CellOf(int32_t id) {
    for (DecorItem* cell : UpgradePanel().Cells())
      if (cell->_itemId == id) return cell;
    return nullptr;
  }
};

TEST_F(CityPanelsTest, TheDecorPanelShowsOneCellPerOfferWithItsPriceAndIncome) {
  OpenDecorPanel({0, 2, 4});
  const std::vector<DecorItem*> cells = UpgradePanel().Cells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[1]->_itemId, 2);
  EXPECT_EQ(cells[1]->_txtBtnPrice->text(), Utils::FormatNumberDisplay(Decor(2).itemPrice));
  EXPECT_EQ(cells[1]->_txtIncreaseCoin->text().front(), '+');
  EXPECT_TRUE(cells[1]->_btnBuyItem->gameObject()->activeSelf());
  EXPECT_FALSE(cells[1]->_btnWatchAds->gameObject()->activeSelf());
  EXPECT_EQ(Lines("city panel").back(), "city panel show UpgradeHouse");
}

TEST_F(CityPanelsTest, ADecorTappedAfterTheBalanceFellIsRefusedAndAPaidOneWritesBoth) {
  Profile().Coin = 5000;
  OpenDecorPanel({0, 2});
  DecorItem* cell = CellOf(2);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->_isEnoughCoin);
  const int32_t price = Decor(2).itemPrice;
  Profile().Coin = price - 1;  // spent elsewhere since the cell was filled
  // The cell passed as affordable above, so the refusal has to come from the balance at the tap,
  // here one coin short.
  cell->OnClickBuy();
  EXPECT_EQ(Profile().Coin, price - 1);
  EXPECT_FALSE(City().FindHouse("1")->IsDecorUnlocked(2));
  EXPECT_TRUE(cell->_dialogNotEnoughCoin->_dialogTrans->activeInHierarchy());
  EXPECT_TRUE(CoinSinks().empty());

  Profile().Coin = 5000;
  cell->OnClickBuy();
  EXPECT_EQ(Profile().Coin, 5000 - price);
  EXPECT_TRUE(City().FindHouse("1")->IsDecorUnlocked(2));
  EXPECT_TRUE(House(1).GetHouseDecorContainer()->_listDecor[2]->activeSelf());
  // No frame has run since the tap, so both files have to be written inside OnClickBuy. House 1 is
  // entry 0 of the saved list because it is the only house owned.
  std::ifstream profile(DataDir() + "/UserProfileData"), city(DataDir() + "/CitySaveData");
  EXPECT_EQ(nlohmann::json::parse(profile)["Coin"], 5000 - price);
  EXPECT_EQ(nlohmann::json::parse(city)["ListHouseData"][0]["DecorHouseUnlocked"], nlohmann::json::array({2}));
  EXPECT_EQ(CoinSinks(), (std::vector<std::pair<std::string, int64_t>>{{"building_upgrade", price}}));
  engine::Driver::Frames(2);
  EXPECT_EQ(CellOf(2), nullptr) << "the bought decor leaves the offers";
}

TEST_F(CityPanelsTest, TheAdDecorIsTakenForAWatchedVideoOnly) {
  // The video closed early goes first, because the watched one leaves decor 3 bought.
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    testsupport::StartTestAds(watched);
    OpenDecorPanel({1, 3}, 3);
    DecorItem* cell = CellOf(3);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->_btnBuyItem->gameObject()->activeSelf());
    ASSERT_TRUE(cell->_btnWatchAds->gameObject()->activeSelf());
    const int32_t before = Profile().Coin;
    cell->OnClickWatchAds();
    // The click raises both flags at once, and both must fall again whether or not the video was
    // watched to its end.
    EXPECT_TRUE(UIMainCity::IsWaitingForWatchingRW);
    EXPECT_TRUE(UIMainCity::IsLockBackToGame);
    engine::Driver::Seconds(3.0);
    EXPECT_FALSE(UIMainCity::IsWaitingForWatchingRW);
    EXPECT_FALSE(UIMainCity::IsLockBackToGame);
    EXPECT_EQ(City().FindHouse("1")->IsDecorUnlocked(3), watched);
    EXPECT_EQ(Profile().Coin, before);
    testsupport::StopTestAds();
  }
}

TEST_F(CityPanelsTest, TwoQuickRefreshTapsPlayOneVideo) {
  testsupport::StartTestAds(true);
  OpenDecorPanel({0});
  engine::Transcript::Clear();
  UpgradePanel().OnClickRefresh();
  // The second tap comes before any frame has run, so the first one must block it at once.
  UpgradePanel().OnClickRefresh();
  engine::Driver::Seconds(3.0);
  EXPECT_EQ(Lines("ad rewarded"), (std::vector<std::string>{"ad rewarded rv_refresh shown", "ad rewarded rv_refresh watched"}));
  EXPECT_FALSE(UIMainCity::IsWaitingForWatchingRW);
  EXPECT_LE(City().GetTimeLeftToRefresh(), CitySaveData::TIME_TO_REFRESH_DECOR);
  testsupport::StopTestAds();
}

TEST_F(CityPanelsTest, ANoticeShownAgainWhileItFadesStaysItsFullTime) {
  DialogNotEnoughCoin& notice = *BuildPanel()._dialogNotEnoughCoin;
  Ui().Show(UIBuildCityManager::UICity::BuildHouse);
  notice.ShowDialog(DialogNotEnoughCoin::kNotEnoughCoins);
  EXPECT_EQ(notice._txtDialog->text(), "Not enough coins");
  engine::Driver::Seconds(1.6);  // shown 1.5 s, now fading out
  // The second notice starts at 1.6 s. At 2.6 s it must still be fully opaque, which it would not
  // be if the first fade went on, and at 4.1 s, 2.5 s after it was shown, it must be gone.
  notice.ShowDialog(DialogNotEnoughCoin::kNotEnoughCoins);
  engine::Driver::Seconds(1.0);
  EXPECT_TRUE(notice._dialogCavasGroup->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(notice._dialogCavasGroup->alpha(), 1.0f);
  engine::Driver::Seconds(1.5);
  EXPECT_FALSE(notice._dialogCavasGroup->gameObject()->activeSelf());
}

TEST_F(CityPanelsTest, OpeningAPanelHidesTheCollectButtonsAndClosingItBringsThemBack) {
  Own(1);  // its first income is due at once
  engine::Driver::Frames(2);
  ASSERT_TRUE(Hud()._collectAllCoin->gameObject()->activeSelf());
  // A tap is dropped while the camera flies back, so everything is brought to rest first.
  Settle();
  PressRelease(3, 3);
  ASSERT_TRUE(BuildPanel().IsShowing());
  EXPECT_FALSE(Hud()._collectAllCoin->gameObject()->activeSelf());
  Press(BuildPanel()._btnBack.Get());
  EXPECT_FALSE(BuildPanel().IsShowing());
  EXPECT_TRUE(Hud()._collectAllCoin->gameObject()->activeSelf());
  EXPECT_EQ(Lines("city panel").back(), "city panel hide BuildHouse");
}

}  // namespace
}  // namespace citytest
