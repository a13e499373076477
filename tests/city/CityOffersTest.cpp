// The decor offers of a house, drawn from the seeded global generator over many seeds: up to three
// distinct decor neither bought nor offered, the rest topped up from the current offers, and an ad
// decor in 70 percent of the draws that is never the last of two or three offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "CityFixture.h"

namespace citytest {

using namespace Vexlo;

// These tests draw a house's decor offers from known seeds and check the rules that every draw
// must keep, along with the share of draws that carry an ad decor. The helper writes the house's
// record directly, so a case can state exactly which decor is left, and the refresh then draws
// from it. Others set the offers by hand, or replay a seed over an emptied data folder to show
// that the result depends on the seed alone.
class CityOffersTest : public CityFixture {
 protected:
  /// House 0 bought with every decor but `left` bought, and its offers drawn anew.
  HouseData& HouseWithDecorLeft(const std::vector<int32_t>& left) {
    City().UnlockHouse("0");
    HouseData& house = *City().FindHouse("0");
    // Both lists are rebuilt on each call, because the loop over the seeds uses the same house
    // again and again.
    house.DecorHouseAvailable.clear();
    house.DecorHouseUnlocked.clear();
    for (int32_t d = 0; d < DecorCount(); ++d)
      if (std::find(left.begin(), left.end(), d) == left.end()) house.DecorHouseUnlocked.push_back(d);
    // The offers are still empty here; the caller fills them with its own refresh.
    return house;
  }
  static int32_t DecorCount() { return static_cast<int32_t>(Defines().ListHouseData[0].listItem.size()); }
};

TEST_F(CityOffersTest, EachDrawOffersWhatIsLeftAndAnAdDecorThatIsNeverTheLastOfSeveral) {
  // The cases name decor up to id 5, so the first house needs at least six.
  ASSERT_GE(DecorCount(), 6);
  struct Case {
    std::vector<int32_t> left;
    size_t offers;
  };
  // The number of offers is the smaller of 3 and what is left: four left give 3, two give 2, none
  // gives 0.
  const Case cases[] = {{{0, 1, 2, 3, 4, 5}, 3}, {{1, 3, 4, 5}, 3}, {{2, 4, 5}, 3}, {{0, 5}, 2}, {{4}, 1}, {{}, 0}};
  for (const Case& c : cases) {
    int ads = 0;
    constexpr int kSeeds = 400;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
      engine::Random::InitState(seed);
      HouseData& house = HouseWithDecorLeft(c.left);
      house.RefreshDecorToUnlock();
      const std::vector<int32_t>& offers = house.DecorHouseAvailable;
      ASSERT_EQ(offers.size(), c.offers) << c.left.size();
      EXPECT_EQ(std::set<int32_t>(offers.begin(), offers.end()).size(), offers.size());
      for (int32_t id : offers) EXPECT_NE(std::find(c.left.begin(), c.left.end(), id), c.left.end()) << id;
      // -1 marks a draw without an ad decor.
      if (house.DecorIdAds == -1) continue;
      ++ads;
      ASSERT_NE(std::find(offers.begin(), offers.end(), house.DecorIdAds), offers.end());
      // A single offer is also the last one, and there the ad decor is allowed.
      if (offers.size() > 1) {
        EXPECT_NE(house.DecorIdAds, offers.back());
      }
    }
    if (c.offers == 0) {
      EXPECT_EQ(ads, 0);
    } else {
      // Of 400 draws, 280 are expected to carry an ad decor, and 248 to 312 are accepted.
      EXPECT_NEAR(ads, kSeeds * 0.7, kSeeds * 0.08) << c.left.size();
    }
  }
  // The last case left nothing to buy, so the house must now count as complete.
  EXPECT_TRUE(City().FindHouse("0")->IsFullUnlock());
}

TEST_F(CityOffersTest, TwoDecorLeftAndBothOfferedAreOfferedAgainInTheSameOrder) {
  HouseData& house = HouseWithDecorLeft({1, 4});
  // Both decor left are already on offer, so nothing new can be drawn and the old offers fill the
  // places in order. Decor 1 is last, which leaves 4 as the only possible ad decor.
  house.DecorHouseAvailable = {4, 1};
  house.RefreshDecorToUnlock();
  EXPECT_EQ(house.DecorHouseAvailable, (std::vector<int32_t>{4, 1}));
  EXPECT_TRUE(house.DecorIdAds == -1 || house.DecorIdAds == 4);
}

TEST_F(CityOffersTest, ASeededDrawIsTheSameEveryRunAndWrittenToTheTranscript) {
  engine::Random::InitState(3);
  City().UnlockHouse("0");
  // A copy and not a reference, because the restart resets the engine that the record belongs to.
  const HouseData first = *City().FindHouse("0");
  Restart();
  // The restart keeps the data folder, so it is emptied here; otherwise the second run could begin
  // with the house already bought.
  std::filesystem::remove_all(DataDir());
  std::filesystem::create_directories(DataDir());
  engine::Random::InitState(3);
  City().UnlockHouse("0");
  const HouseData& again = *City().FindHouse("0");
  EXPECT_EQ(again.DecorHouseAvailable, first.DecorHouseAvailable);
  EXPECT_EQ(again.DecorIdAds, first.DecorIdAds);
  std::string ids;
  for (int32_t id : again.DecorHouseAvailable) ids += (ids.empty() ? "" : ",") + std::to_string(id);
  // The offers are written before the purchase line, so they come first, as ids joined by commas
  // in the order drawn.
  EXPECT_EQ(Lines("city").front(), "city offers 0 " + ids + " ads " + std::to_string(again.DecorIdAds));
}

TEST_F(CityOffersTest, BuyingAnOfferTakesItOffAndKeepsTheAdDecor) {
  City().UnlockHouse("0");
  HouseData& house = *City().FindHouse("0");
  house.DecorHouseAvailable = {2, 0, 3};
  house.DecorIdAds = 0;
  City().UnlockDecorId("0", 2);
  EXPECT_EQ(house.DecorHouseAvailable, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(house.DecorIdAds, 0);
  // Buying the same decor again must not enter it a second time.
  City().UnlockDecorId("0", 2);
  EXPECT_EQ(house.DecorHouseUnlocked, (std::vector<int32_t>{2}));
  City().UnlockDecorId("9", 0);  // no such house: nothing
  // The last line still names house 0, so the call for the unknown house wrote nothing after it.
  EXPECT_EQ(Lines("city").back(), "city decor 0 2");
}

}  // namespace citytest
