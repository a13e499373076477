// The day and night sky: its clock driven by frames under the "TimeCycleData" record, its sky angle,
// its freeze during challenge play, and the panorama layers' texture scroll.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "game/DualPanoramicSkyboxTimeCycle.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "support/EngineTest.h"
#include "support/RemoteValues.h"
#include "ui/DialogMainMenu.h"
#include "app/GameScenes.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

class SkyTimeCycleTest : public testsupport::EngineTest {
 protected:
  /// The sky with hours day 6, sunset 18, night 20, under the given remote record.
  DualPanoramicSkyboxTimeCycle* MakeSky(const nlohmann::json& record) {
    // The remote record is put in place before the sky is created, so whatever the sky reads on
    // creation or in its first frame comes from this record.
    testsupport::StartRemoteConfig({{"TimeCycleData", record}}, DataDir());
    SkySettings settings;
    settings.spriteDay = {"Day", "DayTex"};
    settings.spriteSunset = {"Sunset", "SunsetTex"};
    settings.spriteNight = {"Night", "NightTex"};
    // Red at 0 and blue at 1 make the progress of the transition readable from the light: red
    // falls from 1 while blue rises from 0.
    settings.gradientDayToSunset.SetKeys({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}}, {});
    return DualPanoramicSkyboxTimeCycle::Create(settings);
  }
  /// Whether either panorama layer shows the sprite.
  static bool Shows(DualPanoramicSkyboxTimeCycle* sky, const std::string& sprite) {
    // Looks at both layers, so the tests do not depend on which of the two receives the new
    // sprite.
    for (auto& layer : sky->_listRenderers)
      if (layer->sprite.name == sprite) return true;
    return false;
  }
  /// Frames of 0.25 s: half a game minute each when an hour lasts 30 s, exact in floating point.
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::Frame(0.25f);
  }
  // Thirty seconds per game hour at four frames a second gives 120 frames. It holds only for
  // records with Duration 30; another duration needs another count.
  static constexpr int kFramesPerHour = 30 * 4;
  const nlohmann::json running = {{"IsEnabled", true}, {"Duration", 30}, {"Transition", 10}};
};

TEST_F(SkyTimeCycleTest, TransitionsStartAtTheirHoursFromHourEight) {
  auto* sky = MakeSky(running);
  // Stops one frame short: 10 x 120 - 1 = 1199 frames put the clock at 17:59.5, so the next half
  // minute has to start the sunset.
  Run((18 - 8) * kFramesPerHour - 1);
  EXPECT_EQ(sky->Hours(), 17);
  EXPECT_FALSE(Shows(sky, "Sunset"));
  Run(1);  // (18 - 8) x 30 s
  EXPECT_EQ(sky->Hours(), 18);
  EXPECT_TRUE(Shows(sky, "Sunset"));
  // A copy of the colour, taken on the frame that starts the transition, before later frames
  // change the light.
  const engine::Color start = sky->_globalLight->color;
  EXPECT_FLOAT_EQ(start.r, 1.0f);  // the day-to-sunset gradient's first colour
  Run(20);  // 5 of the 10 s transition
  EXPECT_LT(sky->_globalLight->color.r, 1.0f);
  EXPECT_GT(sky->_globalLight->color.b, 0.0f);
  // The night is due at frame 12 x 120 = 1440. So far 1199 + 1 + 20 = 1220 have run, and 240 - 21
  // = 219 more give 1439, again one frame short.
  Run((20 - 18) * kFramesPerHour - 21);
  EXPECT_FALSE(Shows(sky, "Night"));
  Run(1);  // (20 - 8) x 30 s
  EXPECT_EQ(sky->Hours(), 20);
  EXPECT_TRUE(Shows(sky, "Night"));
  EXPECT_FLOAT_EQ(sky->_lerpDuration, 10.0f);
}

TEST_F(SkyTimeCycleTest, DayWrapsAfterHourTwentyFour) {
  auto* sky = MakeSky(running);
  // One frame runs before the clock is set by hand, so that first-frame work is over and cannot
  // replace the values set below.
  Run(1);
  sky->SetHours(23);
  sky->minutes = 0.0f;
  Run(kFramesPerHour);
  // Hour 24 is a value callers can see: the clock shows it for the frame that completes hour 23
  // and turns to 0 on the next. Code reading Hours() must not assume a limit of 23.
  EXPECT_EQ(sky->Hours(), 24);
  Run(1);
  EXPECT_EQ(sky->Hours(), 0);
}

TEST_F(SkyTimeCycleTest, WithTheCycleOffTheClockStaysAtEight) {
  auto* sky = MakeSky({{"IsEnabled", false}, {"Duration", 30}, {"Transition", 10}});
  // Twenty hours' worth of frames, enough for a running clock to pass every transition and
  // midnight.
  Run(20 * kFramesPerHour);
  EXPECT_EQ(sky->Hours(), 8);
  EXPECT_EQ(sky->_secondaryLight->intensity, 0.5f);  // the plain lights
  EXPECT_FLOAT_EQ(sky->_globalLight->color.b, 0.7843138f);
}

TEST_F(SkyTimeCycleTest, AnInvalidRecordTimesTheCycleByTheDefaultButKeepsItsSwitch) {
  // Differs from the running record only in Transition, which at 40 s is longer than the 30 s
  // hour.
  auto* sky = MakeSky({{"IsEnabled", true}, {"Duration", 30}, {"Transition", 40}});
  Run(1);
  EXPECT_FLOAT_EQ(sky->_lerpDuration, 5.0f);  // the shipped default record's transition
  // Game minutes per second: an hour of 30 s gives 60 / 30 = 2.
  EXPECT_FLOAT_EQ(sky->_speed, 2.0f);
  EXPECT_EQ(sky->_secondaryLight->intensity, 0.2f);  // the cycle's starting lights
}

TEST_F(SkyTimeCycleTest, ChallengePlayFreezesTheClockUntilTheNextPlay) {
  auto* sky = MakeSky(running);
  Run(3 * kFramesPerHour);
  ASSERT_EQ(sky->Hours(), 11);
  sky->IsInChallengeMode = true;
  // The flag takes effect on the next frame, which sets the clock to 0, not back to the starting
  // hour 8, and brings in the plain lights.
  Run(1);
  EXPECT_EQ(sky->Hours(), 0);
  EXPECT_EQ(sky->_secondaryLight->intensity, 0.5f);
  Run(5 * kFramesPerHour);
  EXPECT_EQ(sky->Hours(), 0);
  EXPECT_EQ(sky->minutes, 0.0f);
  sky->ResetForNextPlay();
  // After the release the clock counts on from 0, so one hour of frames gives 1. The 11 reached
  // before the challenge is not restored.
  Run(kFramesPerHour);
  EXPECT_EQ(sky->Hours(), 1);
}

TEST_F(SkyTimeCycleTest, AChallengeLevelStartFreezesTheSkyAndTheHomeScreenReleasesIt) {
  auto* sky = MakeSky(running);
  RegisterDialogsOfEverySubsystem();
  UIDialogController* dialogs = UIDialogController::CreateManagerObject();
  Run(3 * kFramesPerHour);
  GameController::Session().GameMode = EGameMode::Escapse;
  LevelController::InitLevel(std::make_shared<Dravolin::Level>());
  // The session leaves the challenge mode before a frame has run. The clock must stay held all the
  // same, so the hold lives in the sky and not in the session's mode.
  GameController::Session().GameMode = EGameMode::Classic;
  Run(2 * kFramesPerHour);
  EXPECT_EQ(sky->Hours(), 0);  // reset at the start, then held
  dialogs->ShowDialog<DialogMainMenu>();
  // Checked without a frame in between: showing the main menu releases the sky at once.
  EXPECT_FALSE(sky->IsInChallengeMode);
  Run(kFramesPerHour);
  EXPECT_EQ(sky->Hours(), 1);
}

TEST_F(SkyTimeCycleTest, SecondSkyRemovesItself) {
  auto* sky = MakeSky(running);
  // Added directly, past Create, as a stray component would be. The pointer must not be used after
  // the next frame, because by then the duplicate has removed itself.
  auto* second = engine::GameObject::Create("Other")->AddComponent<DualPanoramicSkyboxTimeCycle>();
  (void)second;
  Run(1);
  EXPECT_EQ(DualPanoramicSkyboxTimeCycle::Instance(), sky);
  EXPECT_EQ(engine::FindObjectsOfType<DualPanoramicSkyboxTimeCycle>().size(), 1u);
}

TEST(SkyAngleTest, FollowsTheDayCurve) {
  const struct {
    // Straight lines between the hours: 10 until 6, then 125 degrees over 12 hours (12 gives 10 +
    // 62.5 = 72.5), 45 over the 2 hours to 20, and 190 over the 4 hours to 24. The end at 370 is
    // 10 plus a full turn, so midnight shows no jump.
    float hour, angle;
  } cases[] = {{0, 10}, {6, 10}, {12, 72.5f}, {18, 135}, {19, 157.5f}, {20, 180}, {22, 275}, {24, 370}};
  for (auto c : cases)
    EXPECT_FLOAT_EQ(DualPanoramicSkyboxTimeCycle::SkyAngle(c.hour, 6, 18, 20, 24, -1), c.angle) << c.hour;
  // Past the day's length there is no segment to follow, and the last argument is returned
  // unchanged.
  EXPECT_FLOAT_EQ(DualPanoramicSkyboxTimeCycle::SkyAngle(24.5f, 6, 18, 20, 24, 42), 42);
}

class ScrollerTest : public testsupport::EngineTest {};

TEST_F(ScrollerTest, OffsetStepsByAFixedSixtiethAndWrapsPastPointSeven) {
  auto* object = engine::GameObject::Create("Layer");
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSharedMaterial(std::make_shared<engine::Material>("Sky"));
  renderer->sprite = {"Day", "DayTex"};
  auto* scroller = object->AddComponent<MaterialOffsetScroller>();
  scroller->_background = renderer;
  // The step is speed / 60: 12 / 60 = 0.2 a frame.
  scroller->_speed = 12.0f;
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    engine::Engine::Frame(0.5f);  // the step ignores the frame time
    seen.push_back(renderer->material()->mainTextureOffset.x);
  }
  EXPECT_NEAR(seen[0], 0.2f, 1e-5f);
  EXPECT_NEAR(seen[1], 0.4f, 1e-5f);
  EXPECT_NEAR(seen[2], 0.6f, 1e-5f);
  // The fourth step would reach 0.8, which is past 0.7. The offset restarts at exactly 0 and does
  // not carry the remaining 0.1 over.
  EXPECT_EQ(seen[3], 0.0f);
  EXPECT_EQ(renderer->material()->mainTexture, "DayTex");
}

}  // namespace
