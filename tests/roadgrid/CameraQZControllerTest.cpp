// The road-grid camera: the fit of a level to a screen, the tall-screen table, the same framing
// whatever level came before, and the scene camera following the map's targets.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/Driver.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "roadgrid/CameraQZController.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/MapController.h"
#include "support/EngineTest.h"

namespace roadgridtest {

using Quazzle::CameraFit;
using Quazzle::CameraQZController;
using Quazzle::CameraQZSettings;
using Vexlo::CameraConfig;
using Vexlo::CameraConfigSO;

// Checks the road-grid camera in two ways. The fit tests call the static Fit with a level size, a
// screen size, the settings and a table of records, and compare the resulting position and lengths
// with worked values; they load no scene. The scene tests load the real game scene, run Setup on
// its camera controller and follow the camera over frames as the map's targets move. Positions are
// compared through this helper, one axis at a time, within 0.0001.
void ExpectNear(engine::Vector3 got, engine::Vector3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// Builds one table record for a screen shape x:y. The sizes are {width, height} pairs naming the
// levels it applies to, and an empty list applies to none.
CameraConfig Record(float x, float y, std::vector<std::array<int32_t, 2>> sizes, float minLength = 8.0f) {
  CameraConfig c;
  c.ScreenRatio = {x, y};
  c.MinLength = minLength;
  c.ZOffset = -1.0f;
  c.LevelsRatioToApply = std::move(sizes);
  return c;
}

class CameraFitTest : public testsupport::EngineTest {
 protected:
  CameraQZSettings values = CameraQZSettings::Load();
  CameraConfigSO shipped = CameraConfigSO::Load();
};

TEST_F(CameraFitTest, OrdinaryScreensStandOverTheMap) {
  struct Case {
    int32_t w, h;
    float sw, sh;
    engine::Vector3 target;
  };
  // The target's x is half the level's width. For 6x10, 7x10 and 9x13 the height is 1.8 a row: 10
  // * 1.8 = 18 and 13 * 1.8 = 23.4. The 10x8 level is wider than tall and needs 23, well above 8 *
  // 1.8 = 14.4. For the last case 1100 / 2000 = 0.55, which is 0.0125 below 9:16.
  const Case cases[] = {
      {6, 10, 1080, 1920, {3, 18, -1}},
      {10, 8, 1080, 1920, {5, 23, -1}},
      {9, 13, 1080, 1920, {4.5f, 23.4f, -1}},
      // within 0.02 of 9:16, so fitted like an ordinary screen though below it
      {7, 10, 1100, 2000, {3.5f, 18, -1}},
  };
  for (const Case& c : cases) {
    const CameraFit fit = CameraQZController::Fit(c.w, c.h, c.sw, c.sh, values, shipped);
    ExpectNear(fit.position, c.target, std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_FLOAT_EQ(fit.eachHeightRatioForwidthMap, 2.4f);
    EXPECT_FLOAT_EQ(fit.eachHeightRatioForHeightMap, 1.8f);
  }
}

TEST_F(CameraFitTest, HalfShapedLevelsOnTallScreensBeforeTheTable) {
  // An empty table, so no record can replace the values of the plain rule.
  const CameraConfigSO none;
  // The level's shape is 9 / 18 = 0.5 and the screen's is 1080 / 2340, about 0.46, so the level is
  // slightly wider than the screen.
  CameraFit fit = CameraQZController::Fit(9, 18, 1080, 2340, values, none);
  EXPECT_FLOAT_EQ(fit.minLength, 10.5f);
  EXPECT_FLOAT_EQ(fit.posOffset.z, -2.2f);
  fit = CameraQZController::Fit(9, 18, 1080, 2160, values, none);  // the screen has the level's shape
  EXPECT_FLOAT_EQ(fit.minLength, 12.0f);
  EXPECT_FLOAT_EQ(fit.posOffset.z, -2.2f);
  fit = CameraQZController::Fit(7, 14, 1080, 2340, values, none);
  EXPECT_FLOAT_EQ(fit.minLength, 8.5f);
  // 6 / 10 = 0.6 against a screen of 0.45: no half-shaped level, so the shorter length applies.
  fit = CameraQZController::Fit(6, 10, 1080, 2400, values, none);  // wider than the screen
  EXPECT_FLOAT_EQ(fit.minLength, 5.5f);
}

TEST_F(CameraFitTest, TallScreensLookAtTheMapCentreFromFarEnoughBack) {
  CameraConfigSO table;
  // 9:20 is 0.45, exactly the shape of the 1080x2400 screen used below, so this record is the one
  // chosen.
  table.ListConfigsByResolution = {Record(9, 20, {{7, 10}, {9, 13}, {8, 11}})};
  struct Case {
    int32_t w, h;
    float minLength, z;
  };
  // Starting from the record's 8 and -1, the 8x11 level gets 8 + 2 = 10 and -1 - 0.5 = -1.5, and
  // the 9x13 level gets 8 + 4 + 0 = 12.
  const Case cases[] = {
      {7, 10, 8.0f, -1.0f},    // listed, narrow: the record's values
      {8, 11, 10.0f, -1.5f},   // listed, 8 wide: 2 more and half a unit nearer
      {9, 13, 12.0f, -1.5f},   // listed, wider than 8: 4 + (W - 9) more
      {8, 12, 5.5f, 0.0f},     // not listed: wider than the screen, the plain rule
  };
  for (const Case& c : cases) {
    const CameraFit fit = CameraQZController::Fit(c.w, c.h, 1080, 2400, values, table);
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_FLOAT_EQ(fit.minLength, c.minLength) << what;
    EXPECT_FLOAT_EQ(fit.posOffset.z, c.z) << what;
    // The view through the target's angles meets the ground at the (offset) map centre.
    const engine::Vector3 d = engine::Quaternion::Euler(70, 0, 0) * engine::Vector3::forward();
    // The view points down, so d.y is negative and this distance along the view to the ground is
    // positive.
    const float along = -fit.position.y / d.y;
    // For the 7x10 level with offset -1 the point is (3.5, 0, 4.5).
    ExpectNear(fit.position + d * along, {c.w / 2.0f, 0, (c.h + c.z) / 2.0f}, what);
    // The visible width at the centre is the wanted length.
    const float halfFov = std::atan(std::tan(values._fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * 0.45f);
    // The record's length is only a minimum; a level whose own weighted size asks for more gets
    // more.
    const float length = std::max((0.9f * c.w + 0.1f * c.h) * 2.0f / values._lengthRatio, c.minLength);
    EXPECT_NEAR(2.0f * along * std::tan(halfFov), length, 1e-3f) << what;
  }
}

TEST_F(CameraFitTest, TheNearestRecordWinsAndTheFirstOnATie) {
  CameraConfigSO table;
  const CameraConfig* record = nullptr;
  EXPECT_FALSE(table.IsApplicableToLevel(1080, 2400, 7, 10, record));
  EXPECT_EQ(record, nullptr);
  // The screen is 0.45 and the records are 0.5, about 0.41 and 0.45. The third wins although it
  // lists no level: the choice goes by shape alone, and the level is looked at afterwards.
  table.ListConfigsByResolution = {Record(9, 18, {{7, 10}}, 1), Record(9, 22, {{7, 10}}, 2), Record(9, 20, {}, 3)};
  EXPECT_EQ(table.GetCameraConfigForResolution(1080, 2400)->MinLength, 3);
  // The first and third records have the same shape, so a later equal record must not displace an
  // earlier one either.
  table.ListConfigsByResolution = {Record(1, 2, {}, 1), Record(1, 4, {}, 2), Record(1, 2, {}, 3)};
  EXPECT_EQ(table.GetCameraConfigForResolution(3, 8)->MinLength, 1);  // 0.375: 1:2 and 1:4 both 0.125 away
  EXPECT_FALSE(table.IsApplicableToLevel(3, 8, 7, 10, record));
  ASSERT_NE(record, nullptr);  // handed out even when it does not apply
  EXPECT_EQ(record->MinLength, 1);
}

TEST_F(CameraFitTest, ShippedTableCoversEveryTallShapeAndEveryShippedSize) {
  for (auto [w, h] : {std::pair{1080, 2160}, {1080, 2340}, {1080, 2400}, {1080, 2520}}) {
    const CameraConfig* record = nullptr;
    EXPECT_TRUE(shipped.IsApplicableToLevel(w, h, 8, 11, record)) << w << "x" << h;
    ASSERT_NE(record, nullptr);
    // The four shapes lie more than 0.01 apart, so a tolerance of 0.003 shows that each has a
    // record of its own and does not borrow a neighbour's.
    EXPECT_NEAR(record->fRatio(), static_cast<float>(w) / h, 0.003f);
  }
}

/// The road-grid scene loaded, so the map's targets and the scene camera are the real ones.
class CameraSceneTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before the scene loads, so that it comes up on an ordinary 9:16 screen.
    engine::Screen::SetResolution(1080, 1920);
    Vexlo::RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
    // The load is asynchronous, so frames run until the manager exists, ten at most.
    for (int i = 0; i < 10 && !Vexlo::GameQZManager::Ins(); ++i) engine::Driver::Frames(1);
    ASSERT_NE(Vexlo::GameQZManager::Ins(), nullptr);
    control = Vexlo::GameQZManager::Ins()->CameraControl();
    map = Quazzle::MapController::Ins();
    ASSERT_TRUE(control && map && control->_camera);
  }
  // Only the size is filled in, which is enough for the framing.
  static Quazzle::LevelConfig Level(int32_t w, int32_t h) {
    Quazzle::LevelConfig level;
    level.SetSize(w, h);
    return level;
  }
  engine::Transform* View() const { return control->_camera->transform(); }
  CameraQZController* control = nullptr;
  Quazzle::MapController* map = nullptr;
};

TEST_F(CameraSceneTest, ALevelFramesTheSameAfterAnother) {
  control->Setup(Level(6, 10));
  const engine::Vector3 first = View()->position();
  ExpectNear(map->_cameraTargetDefault->transform()->position(), {3, 18, -1}, "default target");
  ExpectNear(first, {3, 18, -1}, "the camera takes the target at once");
  // A wide level and a half-shaped one come between, then 6x10 again. Any offset or length left
  // over from them would show as a different position.
  for (auto [w, h] : {std::pair{10, 8}, {9, 18}, {6, 10}}) control->Setup(Level(w, h));
  ExpectNear(View()->position(), first, "camera after other levels");
  ExpectNear(View()->eulerAngles(), {70, 0, 0}, "the settings' angles");
  EXPECT_FLOAT_EQ(control->_camera->fieldOfView, CameraQZSettings::Load()._fieldOfView);
}

TEST_F(CameraSceneTest, TheCameraEasesOntoTheFocusAndBack) {
  control->Setup(Level(6, 10));
  const engine::Vector3 home = View()->position();
  map->SetTargetCameraFocus({2, 0, 4}, 15, -4.5f, true);
  // The focus point (2, 0, 4) raised by 15 and shifted by -4.5 in z: 4 - 4.5 = -0.5.
  const engine::Vector3 focus{2, 15, -0.5f};
  engine::Driver::Frames(1);
  const float firstStep = engine::Vector3::Distance(View()->position(), home);
  EXPECT_GT(firstStep, 0.0f);
  EXPECT_LT(firstStep, engine::Vector3::Distance(focus, home) * 0.5f);  // on the way, not there
  // Half a second is enough for the blend to end, in this direction and on the way back.
  engine::Driver::Seconds(0.5);
  ExpectNear(View()->position(), focus, "focus reached after the blend");
  control->ResetCameraDefaultPosOnMap();
  engine::Driver::Frames(1);
  // Still away from home after one frame, so the return is eased too and not a jump.
  EXPECT_GT(engine::Vector3::Distance(View()->position(), home), 0.01f);
  engine::Driver::Seconds(0.5);
  ExpectNear(View()->position(), home, "back on the default target");
}

}  // namespace roadgridtest
