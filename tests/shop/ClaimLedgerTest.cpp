// The claim ledger: a held id pays nothing, the ledger keeps the latest ids, a feature's item whose
// id a ledger holds is marked at load without paying, and a claim paying two records takes its
// missing second part at the next load, once.
#include <gtest/gtest.h>

#include "core/ClaimLedger.h"
#include "core/UserProfileData.h"
#include "shop/ShopSave.h"
#include "ShopFixture.h"

namespace shoptest {

using namespace Vexlo;

// A feature's record of rewards to claim: the box's items, each marked once claimed.
class BoxRecord : public SavedRecord<BoxRecord> {
 public:
  std::vector<bool> claimed = std::vector<bool>(3, false);
  void OnLoad() override {
    bool marked = false;
    for (size_t i = 0; i < claimed.size(); ++i)
      if (!claimed[i] && RecoverClaim(UserProfileData::Ins()->claimLedger, ClaimLedger::Id("box", static_cast<int64_t>(i))))
        claimed[i] = marked = true;
    if (marked) Save();
  }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BoxRecord, claimed)
};

class ClaimLedgerTest : public ShopFixture {
 protected:
  // A new run of the game over the same data folder.
  static void Restart() {
    engine::Engine::Reset();
    engine::Transcript::Clear();
  }
  static bool PayCoins(const std::string& id, int32_t coins) {
    return UserProfileData::Ins()->Pay(id, [coins](UserProfileData& p) { p.AddCoins(coins, false); });
  }
};

TEST_F(ClaimLedgerTest, AHeldIdPaysNothing) {
  EXPECT_TRUE(PayCoins("gacha:17", 50));
  EXPECT_FALSE(PayCoins("gacha:17", 50));
  EXPECT_EQ(UserProfileData::Ins()->Coin, 50);
  EXPECT_EQ(Lines("claim"), (std::vector<std::string>{"claim paid gacha:17"}));
  Restart();
  EXPECT_FALSE(PayCoins("gacha:17", 50));  // the id was written with the payout
  EXPECT_EQ(UserProfileData::Ins()->Coin, 50);
}

TEST_F(ClaimLedgerTest, TheLedgerKeepsTheLatestIds) {
  ClaimLedger ledger;
  for (int64_t i = 0; i < 300; ++i) ledger.Note(ClaimLedger::Id("task", i));
  EXPECT_EQ(ledger.paid.size(), ClaimLedger::kCapacity);
  EXPECT_FALSE(ledger.Holds("task:43"));
  EXPECT_TRUE(ledger.Holds("task:44"));
  EXPECT_TRUE(ledger.Holds("task:299"));
  // An older file without a ledger loads with an empty one.
  EXPECT_TRUE(engine::FromJsonText<UserProfileData>(R"({"Coin": 5})").value.claimLedger.paid.empty());
}

TEST_F(ClaimLedgerTest, AnItemAPaidIdNamesIsMarkedAtLoadWithoutPaying) {
  BoxRecord::Ins();  // the box's file, nothing claimed
  // The crash came after the payout's write and before the box marked its item.
  ASSERT_TRUE(PayCoins(ClaimLedger::Id("box", 1), 40));
  Restart();
  BoxRecord* box = BoxRecord::Ins();
  EXPECT_EQ(box->claimed, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(UserProfileData::Ins()->Coin, 40);
  EXPECT_EQ(Lines("claim"), (std::vector<std::string>{"claim recovered box:1"}));
  EXPECT_TRUE(Lines("coins").empty());
  Restart();
  BoxRecord::Ins();
  EXPECT_TRUE(Lines("claim").empty());  // marked for good
}

TEST_F(ClaimLedgerTest, TheMissingSecondPartIsTakenAtLoadOnce) {
  ShopSave::Ins();
  // The profile's write with the ticket part noted; the crash came before the shop took it.
  ASSERT_TRUE(UserProfileData::Ins()->Pay("ledger:1", [](UserProfileData& p) { p.AddCoins(50, false); },
                                          "ShopSave tickets 1"));
  Restart();
  ShopSave* shop = ShopSave::Ins();
  EXPECT_EQ(shop->GachaTickets, 2);
  EXPECT_TRUE(shop->claimLedger.Holds("ledger:1"));
  EXPECT_EQ(Lines("claim").front(), "claim recovered ledger:1");
  Restart();
  EXPECT_EQ(ShopSave::Ins()->GachaTickets, 2);
  EXPECT_EQ(UserProfileData::Ins()->Coin, 50);
}

TEST_F(ClaimLedgerTest, ATwoRecordClaimPaysEachRecordOnce) {
  EXPECT_TRUE(ShopSave::PayCoinsAndTickets("ledger:2", 50, 1));
  EXPECT_FALSE(ShopSave::PayCoinsAndTickets("ledger:2", 50, 1));
  EXPECT_EQ(UserProfileData::Ins()->Coin, 50);
  EXPECT_EQ(ShopSave::Ins()->GachaTickets, 2);
  EXPECT_EQ(Lines("tickets"), (std::vector<std::string>{"tickets 2"}));
}

}  // namespace shoptest
