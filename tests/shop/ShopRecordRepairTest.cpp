// The load of a shop record whose saved ids the catalogue cannot serve: each field mended on its own,
// one warning naming it, the record written back; a sound record loads untouched.
#include <gtest/gtest.h>

#include "engine/SaveFile.h"
#include "shop/ShopSave.h"
#include "support/LogCapture.h"
#include "ShopFixture.h"

namespace {

using namespace Vexlo;

class ShopRecordRepairTest : public shoptest::ShopFixture {
 protected:
  // Loads a record saved as `json` the way the store does and answers the repaired value of `field`.
  engine::Json Load(const std::string& json, const std::string& field, testsupport::LogCapture& log) {
    engine::SaveFile::Write("ShopSave", json);
    std::optional<ShopSave> shop = engine::SaveFile::LoadRecord<ShopSave>("ShopSave");
    if (!shop) return {};
    shop->OnLoad();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "[ShopSave] repaired " + field + ":"));
    // Written back as repaired.
    EXPECT_EQ(engine::SaveFile::Read("ShopSave").text, shop->ToJsonText());
    return engine::ParseJson(shop->ToJsonText()).value[field];
  }
};

TEST_F(ShopRecordRepairTest, EachFieldIsMendedWithAWarning) {
  struct Row {
    const char* saved;
    const char* field;
    const char* repaired;
  };
  // The shipped catalogue: 4 cars, 3 trails and 3 on offer, 3 pedestrians, 9 environments.
  const Row rows[] = {
      {R"({"unlockedCarIds":[0,3,3,99,-1]})", "unlockedCarIds", "[0,3]"},
      {R"({"unlockedTrailIds":[2,1]})", "unlockedTrailIds", "[0,2,1]"},
      {R"({"unlockedGrannyIds":[0,0,5]})", "unlockedGrannyIds", "[0]"},
      {R"({"unlockedEnvironmentIds":[0,8,9]})", "unlockedEnvironmentIds", "[0,8]"},
      {R"({"CarSkinSelected":99})", "CarSkinSelected", "0"},
      {R"({"unlockedTrailIds":[0,1],"TrailSkinIdSelected":2})", "TrailSkinIdSelected", "0"},
      {R"({"GrannySkinIdSelected":-1})", "GrannySkinIdSelected", "0"},
      {R"({"EnvironmentSkinIdSelected":4})", "EnvironmentSkinIdSelected", "0"},
      {R"({"TrailUnlockScreen":11})", "TrailUnlockScreen", "3"},
      {R"({"GrannyUnlockScreen":0})", "GrannyUnlockScreen", "1"},
      {R"({"enviUnlockWaitlist":[1,1,77]})", "enviUnlockWaitlist", "[1]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.saved);
    testsupport::LogCapture log(engine::LogLevel::Warning);
    EXPECT_EQ(Load(row.saved, row.field, log).dump(), row.repaired);
  }
}

TEST_F(ShopRecordRepairTest, ASoundRecordIsNotRewritten) {
  const std::string sound = R"({"unlockedCarIds":[0,2],"CarSkinSelected":2,"TrailUnlockScreen":3,"enviUnlockWaitlist":[1,6]})";
  engine::SaveFile::Write("ShopSave", sound);
  testsupport::LogCapture log(engine::LogLevel::Warning);
  ShopSave* shop = ShopSave::Ins();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(shop->CarSkinSelected, 2);
  EXPECT_EQ(engine::SaveFile::Read("ShopSave").text, sound);
}

TEST_F(ShopRecordRepairTest, CountersOutsideTheirRangeAreStillRefused) {
  testsupport::LogCapture log(engine::LogLevel::Error);
  engine::SaveFile::Write("ShopSave", R"({"GachaTickets":-4,"unlockedCarIds":[0,2]})");
  ShopSave* shop = ShopSave::Ins();
  EXPECT_EQ(shop->GachaTickets, 1);
  EXPECT_EQ(shop->unlockedCarIds, (std::vector<int32_t>{0}));
}

}  // namespace
