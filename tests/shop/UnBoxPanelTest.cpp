// The task reward box: every row paid at once as one claim (one write per record, the id in both
// ledgers), the counters moved only at the collect tap, an environment box going straight to its
// offer with its coins replayed, Car rows neither shown nor paid, a claim paid twice paying nothing,
// and the box contents the loader refuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameDefinesData.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/Screen.h"
#include "shop/CoinUI.h"
#include "shop/ShopDialogs.h"
#include "shop/UnBoxPanelController.h"
#include "shop/UnlockNewSkinDialog.h"
#include "support/LogCapture.h"
#include "ShopFixture.h"
#include "ui/DialogTemplates.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

constexpr const char* kCollect = "UnBoxPanelController/_btnTapToCollect";

// The amount is a count for coins and tickets but an id for an environment or a car:
// Row(Environment, 6) means environment 6, not six of them.
BoxRewardBase Row(eRewardType type, int32_t amount, const std::string& image = "RewardCoin") {
  return {type, amount, "", image, ""};
}

class UnBoxPanelTest : public shoptest::ShopFixture {
 protected:
  UIDialogController* dialogs = nullptr;
  UnBoxPanelController* panel = nullptr;
  CoinUI* counter = nullptr;

  // The balance of 400 coins and 1 ticket is set before the coin counter is instantiated, so its
  // text starts from 400. IsShowing is static and outlives the panel, so it is cleared here rather
  // than inherited from an earlier test.
  void SetUp() override {
    ShopFixture::SetUp();
    engine::Screen::SetResolution(1000, 2000);
    RegisterDialogTemplates();
    RegisterShopDialogs();
    dialogs = UIDialogController::CreateManagerObject();
    UserProfileData::Ins()->Coin = 400;
    ShopSave::Ins()->GachaTickets = 1;
    counter = engine::Instantiate(CoinUI::kTemplate, dialogs->transform())->GetComponent<CoinUI>();
    panel = UnBoxPanelController::Get();
    ASSERT_NE(panel, nullptr);
    UnBoxPanelController::IsShowing = false;
  }
  // The flag goes up before the call. From then on the shop side lowers it: at the collect, once
  // the offer is hidden, or at once when the call returns false for an id already paid.
  bool Open(const RewardData& box, const std::string& id) {
    UnBoxPanelController::IsShowing = true;  // the caller's part
    return panel->SetShowReward("BoxDaily", box, id);
  }
  std::string Counter() const { return counter->coinAmountTxt->text(); }
  // One entry for each placement of a coin_sources event, in queue order and with repeats kept, so
  // a test sees how many coin payments were reported as well as where. Events without parameters
  // are passed over.
  static std::vector<std::string> Placements() {
    std::vector<std::string> out;
    for (const auto& e : FirebaseAnalyticsController::ListTrackingEventInQueue) {
      if (e.EventName != "coin_sources" || !e.FireBaseParameters) continue;
      for (const auto& p : *e.FireBaseParameters)
        if (p.name == "placement") out.push_back(std::get<std::string>(p.value));
    }
    return out;
  }
  static int Count(const std::string& line) {
    const auto lines = TranscriptKinds();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(UnBoxPanelTest, ABoxPaysEveryRowAtOnceAndTheCounterMovesOnlyAtTheTap) {
  // Counting starts before the box opens so that the payment's own writes are included. Where the
  // build has no file seam this returns false and only the write check is left out.
  const bool counting = CountWrites();
  const RewardData box{TaskType::Daily, "RD_Test", {Row(eRewardType::Coin, 100), Row(eRewardType::TicketGacha, 2, "RewardTicket")}};
  const std::string id = UnBoxPanelController::ClaimId(TaskType::Daily, 1767571200, 1);
  EXPECT_EQ(id, "task:box:daily:1767571200:1");
  ASSERT_TRUE(Open(box, id));
  // The payment happens inside the call, before a frame has run: 400 + 100 coins and 1 + 2
  // tickets. Both records hold the id although each gains from only one of the rows.
  EXPECT_EQ(UserProfileData::Ins()->Coin, 500);
  EXPECT_EQ(ShopSave::Ins()->GachaTickets, 3);
  EXPECT_TRUE(UserProfileData::Ins()->claimLedger.Holds(id));
  EXPECT_TRUE(ShopSave::Ins()->claimLedger.Holds(id));
  engine::Driver::Frames(1);
  if (counting) {
    EXPECT_EQ(Writes(), 2);  // the profile once, the shop record once
  }
  EXPECT_EQ(Placements(), std::vector<std::string>{"daily_task"});
  EXPECT_EQ(Count("box open RD_Test rows 2"), 1);

  engine::Driver::Seconds(2.0);
  // Two seconds in, the opening is still playing: the profile already has 500, but the counter
  // must go on showing 400 and the box cannot be collected yet.
  EXPECT_TRUE(UnBoxPanelController::IsShowing);
  EXPECT_FALSE(panel->IsWaitingForCollect());
  EXPECT_EQ(Counter(), "400");
  // Two rows: the two positions for two, each with its highlight on.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(panel->_listSlotReward[i]->gameObject()->activeSelf()) << i;
    EXPECT_EQ(panel->_listSlotReward[i]->position(), panel->_listTransTargetForTowReward[i]->position()) << i;
    EXPECT_TRUE(panel->_listTransTargetForTowReward[i]->GetChild(0)->gameObject()->activeSelf()) << i;
  }
  EXPECT_FALSE(panel->_listSlotReward[2]->gameObject()->activeSelf());
  EXPECT_EQ(panel->_listSlotReward[1]->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text(), "+2");
  EXPECT_EQ(panel->_listSlotReward[0]->GetChild(0)->gameObject()->GetComponent<engine::Image>()->sprite(), "RewardCoin");

  engine::Driver::Seconds(2.3);
  ASSERT_TRUE(panel->IsWaitingForCollect());
  ASSERT_TRUE(engine::Driver::Tap(kCollect));
  engine::Driver::Frames(2);
  EXPECT_FALSE(UnBoxPanelController::IsShowing);
  EXPECT_EQ(Count("box collect"), 1);
  EXPECT_EQ(UserProfileData::Ins()->Coin, 500);
  // Two frames after the tap the counter is still on its way from 400. The strict upper bound
  // shows that it rolls; a jump straight to the balance would read 500 here.
  const int rolling = std::stoi(Counter());
  EXPECT_GE(rolling, 400);
  EXPECT_LT(rolling, 500);
  engine::Driver::Seconds(0.6);
  EXPECT_EQ(Counter(), "500");
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(panel->_listTransTargetForTowReward[0]->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(panel->_listParticleIsHighlighting.empty());
}

TEST_F(UnBoxPanelTest, AWeeklyBoxReportsItsCoinsAsWeeklyAndPlacesThreeRows) {
  const RewardData box{TaskType::Weekly, "RD_W",
                       {Row(eRewardType::Coin, 200), Row(eRewardType::TicketGacha, 1), Row(eRewardType::Coin, 50)}};
  ASSERT_TRUE(Open(box, UnBoxPanelController::ClaimId(TaskType::Weekly, 1767571200, 2)));
  EXPECT_EQ(UserProfileData::Ins()->Coin, 650);
  // 400 + 200 + 50 = 650. The coin rows are reported one by one, not summed, hence the same
  // placement twice.
  EXPECT_EQ(Placements(), (std::vector<std::string>{"weekly_task", "weekly_task"}));
  engine::Driver::Seconds(2.5);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(panel->_listSlotReward[i]->position(), panel->_listTransTargetForThreeReward[i]->position()) << i;
}

TEST_F(UnBoxPanelTest, AnEnvironmentBoxSkipsTheOpeningAndHoldsTheFlagUntilTheOfferHides) {
  const RewardData box{TaskType::Weekly, "RD_Env",
                       {Row(eRewardType::Environment, 6, "RewardEnvironment_6"), Row(eRewardType::Coin, 300)}};
  ASSERT_TRUE(Open(box, "task:box:weekly:1767571200:2"));
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(UserProfileData::Ins()->Coin, 700);
  // The environment is not handed over outright: it goes on the waitlist, still locked by ads, and
  // the offer dialog is opened for it.
  EXPECT_TRUE(ShopSave::Ins()->IsEnviLockedByAds(6));
  EXPECT_EQ(Count("skin waitlist Environment 6"), 1);
  // Its coins reach the counters at once: there is no collect tap to replay them.
  EXPECT_EQ(Counter(), "400");
  engine::Driver::Seconds(0.6);
  EXPECT_EQ(Counter(), "700");
  auto* offer = dialogs->GetDialog<UnlockNewSkinDialog>(false);
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsShowed());
  EXPECT_EQ(offer->skinType, ShopItemType::Environment);
  EXPECT_EQ(offer->_skinID, 6);
  EXPECT_TRUE(UnBoxPanelController::IsShowing);
  // Waiting does not release the flag: two more seconds change nothing, and it falls only after
  // the offer is hidden.
  engine::Driver::Seconds(2.0);
  EXPECT_TRUE(UnBoxPanelController::IsShowing);
  offer->Hide();
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(UnBoxPanelController::IsShowing);
}

TEST_F(UnBoxPanelTest, ACarRowIsNeitherShownNorPaidAndASecondCollectPaysNothing) {
  const std::vector<int32_t> cars = ShopSave::Ins()->unlockedCarIds;
  const RewardData box{TaskType::Daily, "RD_Car", {Row(eRewardType::Car, 3, "RewardCar"), Row(eRewardType::Coin, 50)}};
  const std::string id = "task:box:daily:1767571200:0";
  {
    testsupport::LogCapture log(engine::LogLevel::Warning);
    ASSERT_TRUE(Open(box, id));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "RD_Car: a Car row is skipped"));
  }
  EXPECT_EQ(UserProfileData::Ins()->Coin, 450);
  EXPECT_EQ(ShopSave::Ins()->unlockedCarIds, cars);
  // The row count is taken after the Car row is dropped: 2 rows in the data, 1 in the box. The
  // coin row then moves up to slot 0 and gets the position for a single reward.
  EXPECT_EQ(Count("box open RD_Car rows 1"), 1);
  engine::Driver::Seconds(4.5);
  EXPECT_EQ(panel->_listSlotReward[0]->GetChild(0)->gameObject()->GetComponent<engine::Image>()->sprite(), "RewardCoin");
  EXPECT_EQ(panel->_listSlotReward[0]->position(), panel->_transTargetForOneReward->position());
  EXPECT_FALSE(panel->_listSlotReward[1]->gameObject()->activeSelf());
  panel->OnClickCollect();
  engine::Driver::Seconds(0.5);

  // The same id again. Open raises the flag, and the refused call has to lower it itself, since no
  // collect or offer will follow to do so. The balance stays at 400 + 50.
  EXPECT_FALSE(Open(box, id));
  EXPECT_FALSE(UnBoxPanelController::IsShowing);
  EXPECT_EQ(UserProfileData::Ins()->Coin, 450);
  EXPECT_EQ(Count("box open RD_Car rows 1"), 1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(UnBoxPanelTest, TheLoaderRefusesContentsThePanelCannotPayAsShown) {
  struct Case {
    std::vector<BoxRewardBase> rows;
    const char* reason;
  };
  // The order matters below: ids are built from the list size, so these become RD_0, RD_1 and
  // RD_2, and only RD_0, with three rows for three slots, may survive. An empty reason means
  // accepted.
  const Case cases[] = {
      {{Row(eRewardType::Coin, 50), Row(eRewardType::TicketGacha, 1), Row(eRewardType::Environment, 6)}, ""},
      {{Row(eRewardType::Coin, 50), Row(eRewardType::Car, 2)}, "a Car row, which the box never grants"},
      {{Row(eRewardType::Coin, 1), Row(eRewardType::Coin, 2), Row(eRewardType::Coin, 3), Row(eRewardType::Coin, 4)},
       "4 rows, more than the box's 3 slots"},
  };
  UITaskSetup setup;
  for (const Case& c : cases) {
    const RewardData data{TaskType::Daily, "RD_" + std::to_string(setup._listRewardData.size()), c.rows};
    EXPECT_EQ(ValidateRewardData(data), c.reason);
    setup._listRewardData.push_back(data);
  }
  testsupport::LogCapture log(engine::LogLevel::Warning);
  DropRefusedRewardData(setup);
  ASSERT_EQ(setup._listRewardData.size(), 1u);
  EXPECT_EQ(setup._listRewardData[0].RewardDataID, "RD_0");
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "box content RD_1 refused"));
  // Every shipped content passes, and every box set names one.
  const UITaskSetup& shipped = GameDefinesData::Ins()->GetTaskData();
  for (const RewardData& data : shipped._listRewardData) EXPECT_EQ(ValidateRewardData(data), "") << data.RewardDataID;
  // A box set refers to its contents by id only, so each id of the daily and weekly sets is looked
  // up in the shipped list; a misspelt one would name no reward.
  for (const auto* sets : {&shipped._listDailyTaskBoxData, &shipped._listWeeklyTaskBoxData})
    for (const TaskBoxBaseItem& set : *sets)
      for (const std::string& content : set._ListRewardId)
        EXPECT_TRUE(std::any_of(shipped._listRewardData.begin(), shipped._listRewardData.end(),
                                [&](const RewardData& d) { return d.RewardDataID == content; }))
            << set._taskBoxId << " " << content;
}

}  // namespace
