// The shop's rule record and catalogue: the gacha chance table's lookup and its -1 answers, and
// the skin catalogue's lookups by id with the colour-set rule.
#include <gtest/gtest.h>

#include "game/GameController.h"
#include "core/GachaRatio.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "support/EngineTest.h"

namespace {

using namespace Vexlo;

// Reads small chance tables from JSON and checks which ratio a lookup answers, then queries the
// shared skin catalogue and runs its validator on damaged copies. The current-skin lookups join
// three shared objects: the catalogue, the selections in ShopSave and the game mode of the
// session, so a test sets the last two before it asks. Damage meant for the validator goes into a
// copy, and the one test that edits the shared catalogue puts it back.
GachaRatioAll Table(const char* json) { return engine::FromJsonText<GachaRatioAll>(json).value; }

TEST(GachaRatioTest, LookupAndInvalidTables) {
  const GachaRatioAll table = Table(R"({"GachaRatio": [{"PercentUnlock": 70, "ratio": [40, 20, 5]},
                                                      {"PercentUnlock": 30, "ratio": [60, 30, 10]}]})");
  struct Case {
    int today, percent, ratio;
  };
  // A row serves percents below its PercentUnlock, and the lowest such bound wins whatever the
  // list order: 29 takes the 30 row, 30 takes the 70 row, and 70 is past both, so it gives 0. The
  // first argument picks the column and stops at the last one, so 5 reads the third value, 10.
  const Case cases[] = {{0, 0, 60}, {1, 29, 30}, {5, 29, 10}, {0, 30, 40}, {2, 69, 5}, {0, 70, 0}, {-1, 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(table.GetRatio(c.today, c.percent), c.ratio) << c.today << " " << c.percent;

  // A missing list is an invalid table and gives -1, while an empty one is valid with no row to
  // match and gives 0.
  EXPECT_EQ(Table(R"({})").GetRatio(0, 0), -1);
  EXPECT_EQ(Table(R"({"GachaRatio": []})").GetRatio(0, 0), 0);
  EXPECT_EQ(Table(R"({"GachaRatio": [{"PercentUnlock": -1, "ratio": [1, 2, 3]}]})").GetRatio(0, 50), -1);
  EXPECT_EQ(Table(R"({"GachaRatio": [{"PercentUnlock": 50}]})").GetRatio(0, 0), -1);
  EXPECT_EQ(Table(R"({"GachaRatio": [{"PercentUnlock": 50, "ratio": [1, -2, 3]}]})").GetRatio(0, 0), -1);
  EXPECT_EQ(Table(R"({"GachaRatio": [{"PercentUnlock": 50, "ratio": [1, 2]}]})").GetRatio(0, 0), -1);
  // An empty ratio list passes the row test; only the chosen row needs 3 values.
  EXPECT_EQ(Table(R"({"GachaRatio": [{"PercentUnlock": 10, "ratio": [7, 8, 9]}, {"PercentUnlock": 50, "ratio": []}]})")
                .GetRatio(1, 0),
            8);
}

class ShopDatabaseTest : public testsupport::EngineTest {};

TEST_F(ShopDatabaseTest, ShippedCatalogueLookups) {
  ShopDatabase* db = ShopDatabase::Ins();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(ValidateShopDatabase(*db), "");
  EXPECT_NE(db->GetItemDataCar(0), nullptr);
  EXPECT_EQ(db->GetItemDataCar(static_cast<int32_t>(db->DataCar.size())), nullptr);
  EXPECT_EQ(db->GetItemDataCar(-1), nullptr);
  EXPECT_EQ(db->GetCarEscapeData(2), nullptr);
  EXPECT_EQ(db->GetItemDataCar(0)->GetMovableObject(99), "");

  ShopSave::Ins()->CarSkinSelected = 2;
  ShopSave::Ins()->GrannySkinIdSelected = 1;
  EXPECT_EQ(db->GetCurCarUsing(), db->GetItemDataCar(2));
  // FindCar mode answers car 0 even though car 2 is still the saved selection; going back to
  // Classic ends that override.
  GameController::Session().GameMode = EGameMode::FindCar;
  EXPECT_EQ(db->GetCurCarUsing(), db->GetItemDataCar(0));
  GameController::Session().GameMode = EGameMode::Classic;
  EXPECT_EQ(db->SkinGrannySelected(), db->DataGranny[1].TemplateGranny);
  ShopSave::Ins()->EnvironmentSkinIdSelected = 99;
  EXPECT_EQ(db->GetCurEnvironmentUsing(), nullptr);
}

TEST_F(ShopDatabaseTest, EveryColourSetCountsTheSameColours) {
  // Held by value, so the removed colour never reaches the shared catalogue.
  ShopDatabase db = *ShopDatabase::Ins();
  db.DataCar[1]._chroma[0]._materialsColor.pop_back();
  EXPECT_NE(ValidateShopDatabase(db).find("colour set"), std::string::npos);
  db = *ShopDatabase::Ins();
  db.NumOfEnvironmentSkinAvailable = static_cast<int32_t>(db.DataEnvironment.size()) + 1;
  EXPECT_NE(ValidateShopDatabase(db), "");
}

TEST_F(ShopDatabaseTest, TheTrailCopyKeepsTheCatalogueOrderUntilInit) {
  ShopDatabase* db = ShopDatabase::Ins();
  ASSERT_GE(db->DataTrail.size(), 2u);
  const std::vector<TrailItemData>& trails = db->DataTrailCloneSorted();
  ASSERT_EQ(trails.size(), db->DataTrail.size());
  for (size_t i = 0; i < trails.size(); ++i) EXPECT_EQ(trails[i].TemplateTrail, db->DataTrail[i].TemplateTrail) << i;
  // The copy is made once: a later catalogue change reaches it only after Init.
  const std::string first = db->DataTrail[0].TemplateTrail;
  db->DataTrail[0].TemplateTrail = "TrailChanged";
  EXPECT_EQ(db->DataTrailCloneSorted()[0].TemplateTrail, first);
  db->Init();
  EXPECT_EQ(db->DataTrailCloneSorted()[0].TemplateTrail, "TrailChanged");
  // The second Init makes the sorted copy again from the restored name, so both lists agree before
  // the copies below are taken.
  db->DataTrail[0].TemplateTrail = first;
  db->Init();

  ShopDatabase bad = *db;
  bad.DataTrail[1].PositionIdx = -1;
  EXPECT_NE(ValidateShopDatabase(bad).find("trail 1"), std::string::npos);
  // Starting over from the sound catalogue leaves the trail count as the sole fault to report.
  bad = *db;
  bad.NumOfTrailSkinAvailable = static_cast<int32_t>(bad.DataTrail.size()) + 1;
  EXPECT_NE(ValidateShopDatabase(bad).find("NumOfTrailSkinAvailable"), std::string::npos);
}

}  // namespace
