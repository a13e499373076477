// The skin catalogue: every lookup outside its list answers none or "", the coin kind has no records,
// the avatar lists, bloom, the free-the-emergency bus set drawn without touching the shared
// generator, the check at load, and the unread car price rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/UserProfileData.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "game/LevelController.h"
#include "shop/CarPriceShift.h"
#include "shop/ShopSave.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ShopFixture.h"

namespace {

using namespace Vexlo;
using Avatar = AvatarCustomItemData::eAvatarCustomType;

// Checks the catalogue's lookups and the rules that choose from it, mostly on the shipped data.
// Tests edit the shared ShopDatabase, ShopSave and UserProfileData instances in place, then ask
// the catalogue or LevelController for an answer that depends on them. They therefore rely on the
// fixture's fresh engine for each test. One test loads a broken catalogue from a temporary folder,
// and the last works on a price rule of its own without the catalogue.
class ShopCatalogueTest : public shoptest::ShopFixture {};

TEST_F(ShopCatalogueTest, LookupsOutsideTheirListsAnswerNone) {
  ShopDatabase& db = *ShopDatabase::Ins();
  for (ShopItemType type : {ShopItemType::Car, ShopItemType::Trail, ShopItemType::Granny, ShopItemType::Environment}) {
    SCOPED_TRACE(ShopItemTypeName(type));
    const int32_t size = db.NumOnOffer(type);
    EXPECT_NE(db.GetItemData(type, size - 1), nullptr);
    // One id below the list, the first one past the items on offer, and one far beyond; size - 1
    // above is the last that must answer.
    for (int32_t id : {-1, size, 1 << 30}) {
      EXPECT_EQ(db.GetItemData(type, id), nullptr);
      EXPECT_EQ(db.GetIconOnShop(type, id), "");
      EXPECT_EQ(db.GetIconOnScreen(type, id), "");
    }
  }
  EXPECT_EQ(db.GetItemData(ShopItemType::Coin, 0), nullptr);
  EXPECT_EQ(db.NumOnOffer(ShopItemType::Coin), 0);
  EXPECT_EQ(db.GetCarIconOnScreen(1), db.DataCar[1].IconOnScreenUnlock);
  EXPECT_EQ(db.GetGrannyIconOnOnScreen(2), db.DataGranny[2].IconOnScreenUnlock);
  const VornEnvironmentItemData& harbour = db.DataEnvironment[6];
  // Environments 6 to 8 ship seven obstacle templates, indices 0 to 6, so 7 is the first one past
  // the end.
  EXPECT_EQ(harbour.GetObstacleObject(7), "");
  EXPECT_EQ(harbour.GetDecorHomeMaterial(1), "");
  EXPECT_EQ(harbour.GetTreeDecorHomeMaterial(), "EnvHarbour_Tree");
  EXPECT_EQ(db.DataEnvironment[0].GetTreeDecorHomeMaterial(), "");
  EXPECT_EQ(db.GetEnvironmentUnlockType(6), EnviUnlockType::WeeklyTask);
  // An unknown id answers a real unlock type, GiftBox, so a caller can't tell it from an
  // environment that has that type.
  EXPECT_EQ(db.GetEnvironmentUnlockType(99), EnviUnlockType::GiftBox);
}

TEST_F(ShopCatalogueTest, AvatarsByIdAndKind) {
  const ShopDatabase& db = *ShopDatabase::Ins();
  EXPECT_EQ(db.GetSpriteAvatarCustomById(Avatar::Icon, "AvatarIcon_8"), "AvatarIcon_8");
  EXPECT_EQ(db.GetSpriteAvatarCustomById(Avatar::Theme, "AvatarTheme_4"), "FrameAvatarTheme_4");
  // Each kind looks only in its own list.
  EXPECT_EQ(db.GetSpriteAvatarCustomById(Avatar::Theme, "AvatarIcon_1"), "");
  EXPECT_EQ(db.GetSpriteAvatarCustomById(Avatar::Icon, "AvatarIcon_9"), "");
}

TEST_F(ShopCatalogueTest, BloomComesFromThePedestrianAlone) {
  ShopDatabase& db = *ShopDatabase::Ins();
  ShopSave* shop = ShopSave::Ins();
  shop->EnvironmentSkinIdSelected = 0;
  shop->GrannySkinIdSelected = 1;
  // The environment stays without bloom throughout, so the change from false to true below can
  // come only from the selected granny's flag.
  ASSERT_FALSE(db.DataEnvironment[0].IsBloom);
  db.DataGranny[1].IsBloom = false;
  EXPECT_FALSE(LevelController::IsBloom());
  db.DataGranny[1].IsBloom = true;
  EXPECT_TRUE(LevelController::IsBloom());
}

TEST_F(ShopCatalogueTest, TheBusSetIsDrawnWithoutTheSharedGenerator) {
  ShopDatabase& db = *ShopDatabase::Ins();
  // The three sets are copies of one car, which is why the checks below compare addresses and not
  // contents.
  db._carFreeTheBusData.assign(3, db.DataCar[0]);
  UserProfileData* profile = UserProfileData::Ins();
  EXPECT_EQ(db.GetCarFreeTheBusData(), &db._carFreeTheBusData[0]);  // never played the mode: set 0

  profile->HasPlayedFtecBefore = true;
  profile->CurrentlevelClassic = 12;
  engine::Random::InitState(1234);
  // Taken after seeding and before the draws; a single draw from the shared generator would change
  // it and fail the comparison after the loop.
  const uint64_t state = engine::Random::Global().state();
  for (int i = 0; i < 20; ++i) {
    // Differs from the current level 12, so each pass draws again and doesn't count as a replay.
    profile->lastLevelFTEC = -1;
    const CarItemData* bus = db.GetCarFreeTheBusData();
    ASSERT_NE(bus, nullptr);
    EXPECT_LT(profile->lastBusTemplateIndex, 3);
  }
  EXPECT_EQ(engine::Random::Global().state(), state);
  // A replay of the same level keeps its bus.
  profile->lastLevelFTEC = 12;
  // The stored level now equals the current 12, so index 2 must come back unchanged.
  profile->lastBusTemplateIndex = 2;
  EXPECT_EQ(db.GetCarFreeTheBusData(), &db._carFreeTheBusData[2]);
}

TEST_F(ShopCatalogueTest, AnUnusableCatalogueIsReportedAtLoad) {
  testsupport::TempDir root;
  std::filesystem::create_directories(root.path() + "/GameAssets");
  // Claims three cars but gives no DataCar list, so 3 lies outside the allowed range.
  std::ofstream(root.path() + "/GameAssets/ShopDatabase.json") << R"({"NumOfCarSkinAvailable": 3})";
  const std::string shipped = engine::Paths::AssetRoot();
  engine::Paths::SetAssetRoot(root.path());
  // Opened before Reload, because the error is logged during the load.
  testsupport::LogCapture log(engine::LogLevel::Error);
  ShopDatabase::Reload();
  // The asset root is process-wide, so it goes back to the shipped one straight after the load,
  // before the checks.
  engine::Paths::SetAssetRoot(shipped);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "[ShopDatabase] NumOfCarSkinAvailable outside 1..DataCar"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // Its lookups still answer none.
  EXPECT_EQ(ShopDatabase::Ins()->GetItemDataCar(0), nullptr);
  EXPECT_EQ(ShopDatabase::Ins()->GetCurCarUsing(), nullptr);
}

TEST_F(ShopCatalogueTest, TheShippedCatalogueHasEveryEnvironmentAndThreshold) {
  const ShopDatabase& db = *ShopDatabase::Ins();
  // An empty string means the validation found nothing to report.
  EXPECT_EQ(ValidateShopDatabase(db), "");
  EXPECT_EQ(db.NumOnOffer(ShopItemType::Environment), 9);
  EXPECT_EQ(db.TrailUnlockLevel, (std::vector<int32_t>{3, 5, 7, 12, 25, 37, 45, 60, 80, 100, 150}));
  EXPECT_EQ(db.GrannyUnlockLevel, (std::vector<int32_t>{3, 7, 12, 25, 37, 45, 60, 80, 120, 160, 225}));
  EXPECT_EQ(db.ItemsPerTab, 9);
  for (int32_t id = 6; id < 9; ++id) {
    const VornEnvironmentItemData& environment = db.DataEnvironment[static_cast<size_t>(id)];
    EXPECT_EQ(environment.obstacleTemplates.size(), 7u) << id;
    EXPECT_GE(environment.LsDecorObjectOnMap.size(), 2u) << id;
    EXPECT_LE(environment.LsDecorObjectOnMap.size(), 4u) << id;
  }
}

TEST_F(ShopCatalogueTest, TheCarPriceRule) {
  CarPriceShiftRule rule;
  // Each pair is the first car of a segment and the price added per car from there on. For 7 cars:
  // 500 for car 1, 3 x 250 for cars 2 to 4 and 3 x 500 for cars 5 to 7, in all 2750.
  rule.rule = {{1, 500}, {2, 250}, {5, 500}};
  struct Case {
    int32_t count, price;
  };
  // Segment ends: 500 after car 1, 500 + 3 x 250 = 1250 after car 4.
  for (const Case c : {Case{0, 0}, Case{1, 500}, Case{2, 750}, Case{4, 1250}, Case{5, 1750}, Case{7, 2750}})
    EXPECT_EQ(rule.GetPrice(c.count), c.price) << c.count;
  CarPriceShiftRule late;
  late.rule = {{3, 100}, {6, 200}};
  // The count isn't clamped: (1 - 3 + 1) x 100 = -100. The same formula gives 0 for no cars in the
  // first rule, as (0 - 1 + 1) x 500.
  EXPECT_EQ(late.GetPrice(1), -100);  // below every From: segment 0's formula
  // A rule without segments prices any count at 0.
  EXPECT_EQ(CarPriceShiftRule{}.GetPrice(4), 0);
}

}  // namespace
