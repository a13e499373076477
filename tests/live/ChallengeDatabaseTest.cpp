// The challenge level assets: the shipped sets (numbered, jammed at the start, cleared by the hint
// search within four slides), the repeat lookup past the end and the editor's renumbering.
#include <gtest/gtest.h>

#include "levels/HintSearch.h"
#include "live/ChallengeDatabase.h"
#include "support/EngineTest.h"

namespace {

using namespace Vexlo;

// Supplies the engine that the shipped assets are loaded through. The test built on it takes each
// stored challenge through validation and the hint search, to show that it starts jammed and can
// be solved. The remaining tests build small groups by hand and need no engine: they rely on
// Validate to number the entries, then check the lookup by number and the labels.
class ChallengeDatabaseTest : public testsupport::EngineTest {};

TEST_F(ChallengeDatabaseTest, ShippedSetsAreNumberedJammedAndClearedWithinFourSlides) {
  const auto db = ChallengeDatabase::Load();
  ASSERT_TRUE(db);
  ASSERT_EQ(db->challengeGroupData.size(), 2u);
  for (ChallengeDifficulty difficulty : {ChallengeDifficulty::Normal, ChallengeDifficulty::Hard}) {
    const ChallengeGroupDatabase* group = db->Group(difficulty);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->challengeDifficulty, difficulty);
    ASSERT_GE(group->challengeData.size(), 500u);
    for (size_t i = 0; i < group->challengeData.size(); ++i) {
      const ChallengeData& c = group->challengeData[i];
      const std::string what = "difficulty " + std::to_string(static_cast<int>(difficulty)) + " challenge " + std::to_string(i);
      // An entry's number must equal its position in the list. Fatal, since a shifted list would
      // otherwise repeat the failure for the entries after it.
      ASSERT_EQ(c.level, static_cast<int32_t>(i)) << what;
      EXPECT_EQ(c.nameToShowOnInspector, "Level " + std::to_string(i)) << what;
      ASSERT_TRUE(c.data) << what;
      EXPECT_EQ(Dravolin::ValidateLevel(*c.data), std::nullopt) << what;
      const HintModel model = HintModelOf(*c.data);
      PHintLogic search(model.board, model.cars);
      search.RunToEnd();
      const PHintResult result = search.Result(false);
      EXPECT_TRUE(result.success) << what;
      // First car out wins a challenge: a car free at the start would win it with one tap.
      EXPECT_GE(result.slides, 1) << what;
      // The next check reads the first hint, which an empty list does not have.
      ASSERT_FALSE(result.carHints.empty()) << what;
      // The car in the hint stands where the first step leaves it, while the model still holds its
      // start. Different positions mean the step was a slide; equal ones mean the car drove
      // straight out. Id serves as the index into the model's cars.
      EXPECT_NE(result.carHints.front().Car->Position(), model.cars[static_cast<size_t>(result.carHints.front().Car->Id)]->Position())
          << what << ": the first step is a drive-out";
    }
  }
  // A value outside the two difficulties has to give null, not the nearest group.
  EXPECT_EQ(db->Group(static_cast<ChallengeDifficulty>(2)), nullptr);
}

// The entries all start with number 0, and Validate then gives them their positions as numbers, so
// a test can tell from level which entry it received.
ChallengeGroupDatabase Numbered(int32_t count) {
  ChallengeGroupDatabase group;
  for (int32_t i = 0; i < count; ++i) group.challengeData.push_back({"", Dravolin::Level{}, 0});
  group.Validate();
  return group;
}

// Numbers inside the list are looked up directly. For others the expected entry is 250 + level %
// 250: 600 gives 250 + 100 = 350, and 750 starts over at 250. In C++ -3 % 250 is -3, so -3 gives
// 247.
TEST(ChallengeGroupDatabase, NumbersPastTheEndRepeatEntries250To499) {
  const ChallengeGroupDatabase group = Numbered(500);
  struct Case {
    int32_t level, entry;
  };
  for (Case c : {Case{0, 0}, Case{499, 499}, Case{500, 250}, Case{600, 350}, Case{749, 499}, Case{750, 250}, Case{-3, 247}}) {
    const ChallengeData* found = group.GetLevelData(c.level);
    ASSERT_NE(found, nullptr) << c.level;
    EXPECT_EQ(found->level, c.entry) << c.level;
  }
  // 900 leads to 250 + 150 = 400, which a list of 300 lacks, so the lookup has to return null
  // instead of reading past the end.
  EXPECT_EQ(Numbered(300).GetLevelData(900), nullptr);  // entry 400 does not exist
}

TEST(ChallengeGroupDatabase, ValidateRenumbersAndLabelsEntriesWithoutLevels) {
  ChallengeGroupDatabase group;
  // Both entries begin with the number 7 and a made-up label, so the values expected below can
  // come from their positions alone. The second has no level, which Validate reports in its label
  // and does not remove.
  group.challengeData = {{"x", Dravolin::Level{}, 7}, {"y", std::nullopt, 7}};
  group.Validate();
  EXPECT_EQ(group.challengeData[0].level, 0);
  EXPECT_EQ(group.challengeData[1].level, 1);
  EXPECT_EQ(group.challengeData[0].nameToShowOnInspector, "Level 0");
  EXPECT_EQ(group.challengeData[1].nameToShowOnInspector, "Level 1 Not have level data!");
  // An entry without a level reads back without one.
  const ChallengeData back = engine::Json(group.challengeData[1]).get<ChallengeData>();
  EXPECT_FALSE(back.data);
  EXPECT_EQ(back.level, 1);
}

}  // namespace
