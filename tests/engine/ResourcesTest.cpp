/*
 * Checks how text and JSON records are loaded from the asset root. The fixture writes a small
 * asset tree into a temporary folder and points the root at it, and the tests then load by
 * relative name. The root belongs to the whole process, so whoever sets it has to clear it again.
 * The last test works without the fixture, because it is about which root gets chosen.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/JsonFields.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::Resources;

// The initializers are the values a record keeps for keys its JSON does not have.
struct DemoSettings {
  float bannerHeight = 50.0f;
  int32_t retries = 3;
  std::string sceneName = "Game";
  VEXLO_JSON_READ_FIELDS(DemoSettings, bannerHeight, retries, sceneName)
};

class ResourcesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(assets_.File("GameAssets"));
    std::ofstream(assets_.File("GameAssets/DemoSettings.json")) << R"({"retries": 9, "unknown": 1})";
    // Valid JSON whose value has the wrong type for an int32_t, so it fails at conversion and not
    // at parsing.
    std::ofstream(assets_.File("GameAssets/BadSettings.json")) << R"({"retries": "nine"})";
    std::ofstream(assets_.File("notes.txt")) << "plain text";
    engine::Paths::SetAssetRoot(assets_.path());
  }
  void TearDown() override {
    // An empty path drops the override; leaving it would send later tests to this fixture's
    // folder.
    engine::Paths::SetAssetRoot({});
    EngineTest::TearDown();
  }
  testsupport::TempDir assets_;
};

TEST_F(ResourcesTest, LoadsARecordByTypeNameWithDefaults) {
  // Load is given the name without its extension, while LoadText takes the full file name.
  auto settings = Resources::Load<DemoSettings>("GameAssets/DemoSettings");
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->retries, 9);
  EXPECT_EQ(settings->bannerHeight, 50.0f);
  EXPECT_EQ(settings->sceneName, "Game");
  EXPECT_EQ(Resources::LoadText("notes.txt"), "plain text");
}

TEST_F(ResourcesTest, MissingOrUnusableAssetIsLoggedAndEmpty) {
  testsupport::LogCapture log;
  EXPECT_FALSE(Resources::Load<DemoSettings>("GameAssets/Absent").has_value());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "GameAssets/Absent.json not found"));
  EXPECT_FALSE(Resources::Load<DemoSettings>("GameAssets/BadSettings").has_value());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "GameAssets/BadSettings.json is unusable"));
  EXPECT_FALSE(Resources::LoadText("GameAssets").has_value());  // a folder
  // One error for each failed load, so reading a folder as text is logged too.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

// The variable is set after a first successful load and still takes effect, so the root may not be
// cached at first use.
TEST(ResourcesRootTest, EnvironmentOverridesTheBuiltInRootAndTheOptionOverridesBoth) {
  testsupport::TempDir env, option;
  std::ofstream(env.File("which.txt")) << "env";
  std::ofstream(option.File("which.txt")) << "option";
  engine::Paths::SetAssetRoot({});
  EXPECT_TRUE(Resources::LoadText("Localization/English.json").has_value());  // the built-in root
  ::setenv("VEXLO_ASSETS", env.path().c_str(), 1);
  EXPECT_EQ(Resources::LoadText("which.txt"), "env");
  engine::Paths::SetAssetRoot(option.path());
  EXPECT_EQ(Resources::LoadText("which.txt"), "option");
  engine::Paths::SetAssetRoot({});
  ::unsetenv("VEXLO_ASSETS");
}

}  // namespace
