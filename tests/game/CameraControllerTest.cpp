// The gameplay camera: framing maths against worked examples, the fixed-step projection blend,
// and the pose changes between home, pre-game and game.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "game/CameraController.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "support/EngineTest.h"

namespace {

using namespace Vexlo;
using engine::Vector3;

// HorizontalFov returns radians, so its result is multiplied by this before it is compared with a
// figure in degrees.
constexpr float kDeg = engine::Mathf::Rad2Deg;

// One row of the width table: the inputs to CenterPointAndWidth and the width it must return. The
// name is printed only when the row fails.
struct FrameCase {
  const char* name;
  Vector2Int size;
  LevelFrameKind kind;
  // Handed straight to CenterPointAndWidth, so these rows do not depend on the resolution set on
  // Screen.
  bool wide;
  float width;
};

TEST(CameraFramingTest, WidthFollowsBoardSizeKindAndScreen) {
  // A board is long when size.x / size.y falls under a limit that depends on kind and screen. On
  // an ordinary screen 22 / 40 = 0.55 is still long for an Ordinary level, while a Boss level
  // needs less than 0.5: 20 / 40 gives the capped 31.5 but 19 / 40 = 0.475 gives 25. FindCar
  // accepts 23 / 40 = 0.575. The rows sit on or beside these limits, so changing a comparison from
  // inclusive to strict shows up here.
  const FrameCase cases[] = {
      {"15x15 plain", {15, 15}, LevelFrameKind::Ordinary, false, 23.077f},
      {"6x10 raised to the minimum", {6, 10}, LevelFrameKind::Ordinary, false, 15.0f},
      {"24x24 capped, ordinary screen", {24, 24}, LevelFrameKind::Ordinary, false, 31.5f},
      {"24x24 capped, wide screen", {24, 24}, LevelFrameKind::Ordinary, true, 35.0f},
      {"10x40 long, ordinary screen", {10, 40}, LevelFrameKind::Ordinary, false, 25.0f},
      {"10x40 long, wide screen below its cap", {10, 40}, LevelFrameKind::Ordinary, true, 29.231f},
      {"ratio exactly 0.55 is long", {22, 40}, LevelFrameKind::Ordinary, false, 25.0f},
      {"ratio exactly 0.5 on a wide screen is not long", {20, 40}, LevelFrameKind::Ordinary, true, 35.0f},
      {"boss raised to its minimum", {10, 10}, LevelFrameKind::Boss, false, 20.0f},
      {"boss ratio equal to 0.5 is not long", {20, 40}, LevelFrameKind::Boss, false, 31.5f},
      {"boss ratio below 0.5 is long", {19, 40}, LevelFrameKind::Boss, false, 25.0f},
      {"find-car long threshold 0.6", {23, 40}, LevelFrameKind::FindCar, false, 25.0f},
      {"find-car on a wide screen always its widest", {20, 80}, LevelFrameKind::FindCar, true, 35.0f},
      {"free-the-bus long on a wide screen", {23, 40}, LevelFrameKind::FreeTheBus, true, 30.0f},
  };
  for (const FrameCase& c : cases)
    EXPECT_NEAR(CameraFraming::CenterPointAndWidth(c.size, c.kind, c.wide, {}).width, c.width, 1e-3f) << c.name;
}

TEST(CameraFramingTest, CenterIsOffsetForTallAndBossBoards) {
  CameraFramingSettings s;
  // Set away from the defaults so that the Boss check below depends on this field.
  s._posOffsetBoss = {2.0f, 4.0f};
  // Captures the settings by reference and passes false for the wide screen. The y component is
  // compared exactly because the centre must lie on the ground plane, while x and z get a small
  // tolerance.
  const auto check = [&](Vector2Int size, LevelFrameKind kind, Vector3 center) {
    const Vector3 got = CameraFraming::CenterPointAndWidth(size, kind, false, s).center;
    EXPECT_NEAR(got.x, center.x, 1e-5f);
    EXPECT_EQ(got.y, 0.0f);
    EXPECT_NEAR(got.z, center.z, 1e-5f);
  };
  check({15, 15}, LevelFrameKind::Ordinary, {7.5f, 0, 7.5f});
  // 15 / 29 is about 0.517, below the 0.55 that counts as long for the width, yet the centre stays
  // at half the size. The limit for shifting the centre is therefore separate from the one for the
  // width.
  check({15, 29}, LevelFrameKind::Ordinary, {7.5f, 0, 14.5f});
  // Half the board is (5, 20), so a board this tall is shifted by 1 in x and 2 in z.
  check({10, 40}, LevelFrameKind::Ordinary, {6.0f, 0, 22.0f});
  // Half the board is (7.5, 7.5) and the result adds (1, 2), which is half of the (2, 4) set
  // above.
  check({15, 15}, LevelFrameKind::Boss, {8.5f, 0, 9.5f});
}

TEST(CameraFramingTest, FieldOfViewFitsTheScreen) {
  // The vertical angle is converted at 9:16: tan 30 degrees x 0.5625 = 0.3248, whose arctangent is
  // 17.99 degrees, and twice that is 35.983.
  EXPECT_NEAR(CameraFraming::HorizontalFov(60.0f) * kDeg, 35.983f, 1e-3f);
  const float hfov = CameraFraming::HorizontalFov(60.0f);
  // The horizontal angle is held and the vertical one follows the aspect, so 0.5625 gives the
  // original 60 back. At 0.45 the half-angle tangent is 0.3248 / 0.45 = 0.7217, or 35.82 degrees,
  // hence 71.635. A narrower screen needs a larger vertical angle to show the same width.
  EXPECT_NEAR(CameraFraming::FittedFovDegrees(hfov, 0.5625f), 60.0f, 1e-3f);
  EXPECT_NEAR(CameraFraming::FittedFovDegrees(hfov, 0.45f), 71.635f, 1e-3f);
  EXPECT_NEAR(CameraFraming::FittedFovDegrees(hfov, 0.75f), 46.826f, 1e-3f);
  // Size times aspect stays constant: 16.5 x 0.5625 = 9.28125, and 9.28125 / 0.45 = 20.625. The
  // visible width is thus the same on both screens.
  EXPECT_NEAR(CameraFraming::OrthographicSizeFor(0.5625f), 16.5f, 1e-4f);
  EXPECT_NEAR(CameraFraming::OrthographicSizeFor(0.45f), 20.625f, 1e-4f);
  // The limit is strict: exactly 0.6 still counts as an ordinary screen.
  EXPECT_FALSE(CameraFraming::IsWideAspect(0.6f));
  EXPECT_TRUE(CameraFraming::IsWideAspect(0.61f));
}

TEST(CameraFramingTest, PositionLooksAtTheCenterFromTheFittingDistance) {
  const float hfov = CameraFraming::HorizontalFov(60.0f);
  const Vector3 forward = engine::Quaternion::Euler(60.0f, -20.0f, 0.0f) * Vector3::forward();
  const Vector3 center{7.5f, 0.0f, 7.5f};
  // The distance is half the width over the tangent of half the horizontal angle: 11.5385 / 0.3248
  // = 35.53. With a pitch of 60 degrees the height is 35.53 x sin 60 = 30.77.
  const Vector3 p = CameraFraming::CameraPosition(center, 23.077f, forward, hfov);
  const Vector3 back = center - p;
  EXPECT_NEAR(back.Magnitude(), 35.53f, 0.01f);
  EXPECT_NEAR(p.y, 30.77f, 0.01f);
  // Comparing the normalised direction separately from the distance tells a wrong angle from a
  // wrong fit.
  const Vector3 dir = back / back.Magnitude();
  EXPECT_NEAR(dir.x, forward.x, 1e-4f);
  EXPECT_NEAR(dir.z, forward.z, 1e-4f);
}

TEST(CameraFramingTest, MatrixLerpClampsAndBlendsEveryEntry) {
  engine::Matrix4x4 a = engine::Matrix4x4::identity(), b;
  // Sixteen different values, so an entry that is skipped or swapped cannot pass unnoticed.
  for (int i = 0; i < 16; ++i) b[i] = static_cast<float>(i);
  // Weights outside 0 to 1 must give exactly one of the two ends, hence the exact comparison.
  EXPECT_EQ(CameraFraming::MatrixLerp(a, b, -1.0f), a);
  EXPECT_EQ(CameraFraming::MatrixLerp(a, b, 2.0f), b);
  const engine::Matrix4x4 half = CameraFraming::MatrixLerp(a, b, 0.5f);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(half[i], (a[i] + b[i]) / 2.0f) << i;
  // Halfway through the duration the weight is already 1 - 1/256 = 0.996, so with power 8 the
  // blend is nearly complete by then.
  EXPECT_NEAR(CameraFraming::ProjectionBlendWeight(0.25f, 0.5f, 8), 1.0f - std::pow(0.5f, 8.0f), 1e-6f);
}

// Fixture with one object carrying both the camera and its controller. The mode, type and
// initialised flag live in the shared GameController session rather than in a game object, so they
// are set before a test and the flag and mode are put back after it.
class CameraControllerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The resolution is set before the components exist, so that whatever they read on creation is
    // already 9:16.
    engine::Screen::SetResolution(1080, 1920);  // 9:16
    auto* object = engine::GameObject::Create("GameplayCamera");
    camera = object->AddComponent<engine::Camera>();
    controller = object->AddComponent<CameraController>();
    GameController::Session().GameMode = EGameMode::Classic;
    GameController::Session().GameType = EGameType::Normal;
    GameController::Session().IsInitialized = true;
  }
  void TearDown() override {
    GameController::Session().IsInitialized = false;
    GameController::Session().GameMode = EGameMode::Classic;
    EngineTest::TearDown();
  }
  // Steps the whole engine n times. At the default step 60 frames are one second, which is how the
  // frame counts in these tests turn into durations.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(dt);
  }
  /// Initialises with duration 0 and lets the home move finish.
  void Initialise() {
    // The 90 frames are 1.5 s. The routine and the move it starts both need frames to advance, so
    // calling InitializeIE without them would leave the camera where it was.
    controller->StartRoutine(controller->InitializeIE(0.0f));
    Frames(90);
  }
  static void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }
  engine::Camera* camera = nullptr;
  CameraController* controller = nullptr;
  Dravolin::Level level;  // 15 x 15
};

TEST_F(CameraControllerTest, CreationSetsThePitchAndGameplayAngles) {
  // Checked without running a frame: the pitch has to be in place as soon as the component has
  // been added.
  ExpectNear(camera->transform()->localEulerAngles(), {60, 0, 0});
  ExpectNear(CameraController::EulerGameplay(EGameMode::Classic), {60, -20, 0});
  // The yaw of -20 degrees is dropped in this mode, leaving only the pitch.
  ExpectNear(CameraController::EulerGameplay(EGameMode::Escapse), {60, 0, 0});
}

TEST_F(CameraControllerTest, InitialisationFitsTheViewWithinTwoFramesThenGoesHome) {
  // 1080 / 2400 = 0.45, so the expected 71.635 below is the figure from the field-of-view test.
  engine::Screen::SetResolution(1080, 2400);  // aspect 0.45
  int started = 0, completed = 0;
  controller->actionCamAnimStart.push_back([&] { ++started; });
  controller->actionCamAnimCompled.push_back([&] { ++completed; });
  controller->StartRoutine(controller->InitializeIE(0.0f));
  Frames(2);
  EXPECT_NEAR(camera->fieldOfView, 71.635f, 1e-3f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 200.0f);
  // The distance is checked here, before the move home has started, and not again afterwards.
  EXPECT_NEAR(engine::RenderSettings::shadowDistance(), 0.01f, 1e-6f);
  Frames(2);
  EXPECT_EQ(CameraController::CurrentCamState, CameraState::Home);
  EXPECT_EQ(started, 1);
  Frames(70);
  EXPECT_EQ(completed, 1);
  ExpectNear(camera->transform()->position(), controller->_homeCamData.CameraPos);
  // A second initialisation does nothing.
  camera->fieldOfView = 10.0f;
  controller->StartRoutine(controller->InitializeIE(0.0f));
  Frames(3);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 10.0f);
}

TEST_F(CameraControllerTest, ReturningHomeWaitsForInitialisationAndTheGameController) {
  // Even a forced return is ignored before InitializeIE has run, so the state stays Default.
  controller->OnBackToHomeTransition(true);
  Frames(2);
  EXPECT_EQ(CameraController::CurrentCamState, CameraState::Default);  // not initialised: nothing

  // With the session flag off, the state turns to Home at once but the move itself is held back.
  // The state alone therefore does not tell that the camera has arrived.
  GameController::Session().IsInitialized = false;
  controller->StartRoutine(controller->InitializeIE(0.0f));
  Frames(60);
  EXPECT_EQ(CameraController::CurrentCamState, CameraState::Home);
  ExpectNear(camera->transform()->position(), {0, 0, 0});  // still waiting for the game controller
  GameController::Session().IsInitialized = true;
  Frames(70);
  ExpectNear(camera->transform()->position(), controller->_homeCamData.CameraPos);
}

TEST_F(CameraControllerTest, ForcedHomeUsesTheMarkerOrTheFallbackPose) {
  Initialise();
  // Position and far plane are moved off their home values, so the checks after the call can only
  // pass if it restores them.
  camera->transform()->SetPosition({1, 2, 3});
  camera->farClipPlane = 50.0f;
  controller->OnBackToHomeTransition(true);
  // No frame runs between the call and these checks: passing true places the camera immediately
  // instead of moving it.
  ExpectNear(camera->transform()->position(), controller->_homeCamData.CameraPos);
  EXPECT_FLOAT_EQ(camera->fieldOfView, CameraController::FOV);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 200.0f);

  auto* marker = engine::GameObject::Create("markerCameraStart")->AddComponent<engine::Camera>();
  marker->transform()->SetPosition({4, 20, -9});
  marker->transform()->SetEulerAngles({35, 10, 0});
  marker->fieldOfView = 50.0f;
  marker->farClipPlane = 150.0f;
  // Once a marker is assigned it wins over _homeCamData, and its position, angles, field of view
  // and far plane are taken over together.
  controller->markerCameraStart = marker;
  controller->OnBackToHomeTransition(true);
  ExpectNear(camera->transform()->position(), {4, 20, -9});
  ExpectNear(camera->transform()->eulerAngles(), {35, 10, 0});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 150.0f);
}

TEST_F(CameraControllerTest, HomeIsTheSurroundingsMarkerAndTheMoveBringsTheSurroundingsHome) {
  EnvironmentController::RegisterTemplate();
  auto* env = engine::Instantiate(EnvironmentController::kTemplateName)->GetComponent<EnvironmentController>();
  Dravolin::Level board;
  board.size = {15, 20};
  env->Init(&board, false);
  // The surroundings are set up first, so their marker exists by the time the move home picks its
  // destination. The test does not assign the controller's own marker.
  Initialise();  // the move home from initialisation
  engine::Camera* marker = env->markerCameraStart.Get();
  ASSERT_NE(marker, nullptr);
  ExpectNear(camera->transform()->position(), marker->transform()->position());
  ExpectNear(camera->transform()->eulerAngles(), marker->transform()->eulerAngles());
  EXPECT_NEAR(camera->fieldOfView, marker->fieldOfView, 1e-3f);
  // The marker's far plane is used only up to FAR, which acts as an upper limit.
  EXPECT_FLOAT_EQ(camera->farClipPlane, std::min(marker->farClipPlane, CameraController::FAR));
  // The z of 13 is 8 + 5 for the home layout. For the 20-long board the same piece stands at 20 +
  // 5 = 25, as checked after the second Init.
  ExpectNear(env->topEnvironment->position(), {0, 0, 13});  // the 8 x 8 home layout

  env->Init(&board, false);
  controller->OnBackToHomeTransition(true);  // a forced put leaves the surroundings alone
  ExpectNear(env->topEnvironment->position(), {0, 0, 25});
  ExpectNear(camera->transform()->position(), marker->transform()->position());
}

TEST_F(CameraControllerTest, EnteringFromHomePassesThePreGamePoseFirst) {
  Initialise();
  ASSERT_EQ(CameraController::CurrentCamState, CameraState::Home);
  bool arrived = false;
  controller->ChangeAngleToGamePosition(&level, [&] { arrived = true; });
  // The destination is computed before any frame runs, so it does not depend on where the camera
  // is along the way.
  const Vector3 target = controller->PositionGameplay(level, EGameMode::Classic);
  // 45 frames are 0.75 s. The 60 that follow bring the total to 1.75 s, past the 1.5 s that both
  // moves take together.
  Frames(45);  // within the 1 s pre-game move
  EXPECT_NE(CameraController::CurrentCamState, CameraState::Game);
  Frames(60);  // pre-game move done, then the 0.5 s game move
  EXPECT_EQ(CameraController::CurrentCamState, CameraState::Game);
  EXPECT_TRUE(arrived);
  ExpectNear(camera->transform()->position(), target);
  ExpectNear(camera->transform()->eulerAngles(), {60, -20, 0});
  EXPECT_FALSE(camera->orthographic);
}

TEST_F(CameraControllerTest, EnteringFromGameMovesStraightInHalfASecond) {
  Initialise();
  controller->ChangeAngleToGamePosition(&level);
  // 100 frames are about 1.67 s, enough for both moves, so the second call really starts from the
  // Game state.
  Frames(100);
  ASSERT_EQ(CameraController::CurrentCamState, CameraState::Game);
  Dravolin::Level wide;
  wide.size = {24, 24};
  const Vector3 target = controller->PositionGameplay(wide, EGameMode::Classic);
  bool arrived = false;
  controller->ChangeAngleToGamePosition(&wide, [&] { arrived = true; });
  // The move can be found by its id right after the call, and there is just one, so no pre-game
  // move is queued before it.
  EXPECT_EQ(engine::Scheduler::FindById(std::to_string(CameraController::kGameMoveTweenId)).size(), 1u);
  // 29 frames are 0.483 s and 31 are 0.517 s, which brackets the half second.
  Frames(29);
  EXPECT_FALSE(arrived);
  Frames(2);
  EXPECT_TRUE(arrived);
  ExpectNear(camera->transform()->position(), target);
}

TEST_F(CameraControllerTest, ChallengeBlendsToOrthographicInThirtyFramesWhateverTheFrameTime) {
  // At 0.1 s a frame, 15 frames would be 1.5 s of real time, three times the duration. The halfway
  // check therefore holds only if each frame counts as a sixtieth.
  for (float dt : {1.0f / 60.0f, 0.1f}) {
    SCOPED_TRACE(dt);
    // The previous round ends orthographic, so the camera is reset to a plain perspective matrix
    // before the start is recorded.
    camera->orthographic = false;
    camera->ResetProjectionMatrix();
    const engine::Matrix4x4 start = camera->projectionMatrix();
    controller->TransitionToOrtho(16.5f, 0.5f);
    engine::Matrix4x4 target = controller->ortho;
    // The blend heads for the controller's orthographic matrix with these two entries cleared, so
    // the expected matrix must clear them too.
    target(0, 2) = target(1, 2) = 0.0f;
    Frames(15, dt);
    const float w = CameraFraming::ProjectionBlendWeight(15.0f / 60.0f, 0.5f, 8);
    const engine::Matrix4x4 expected = CameraFraming::MatrixLerp(start, target, w);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(camera->projectionMatrix()[i], expected[i], 1e-4f) << i;
    // This makes 29 frames. The flag switches only on the 30th, which also drops the custom matrix
    // so that the camera builds its own projection again.
    Frames(14, dt);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_TRUE(camera->hasCustomProjection());
    Frames(1, dt);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FALSE(camera->hasCustomProjection());
  }
}

TEST_F(CameraControllerTest, ChallengeLevelStartSetsTheOrthographicSize) {
  GameController::Session().GameMode = EGameMode::Escapse;
  // Switched on beforehand, so the first InitLevel has to keep it and the Boss level has to turn
  // it off.
  camera->orthographic = true;
  controller->InitLevel(&level);
  EXPECT_NEAR(camera->orthographicSize, 16.5f, 1e-4f);
  EXPECT_TRUE(camera->orthographic);
  GameController::Session().GameMode = EGameMode::Boss;
  controller->InitLevel(&level);
  EXPECT_FALSE(camera->orthographic);
}

TEST_F(CameraControllerTest, RotationStepsAFixedSixtiethPerFrame) {
  camera->transform()->SetEulerAngles({0, 0, 0});
  controller->StartRoutine(controller->DoRotate({60, 0, 0}, 0.5f, engine::EaseType::Linear));
  Frames(15, 0.2f);  // slow frames: still 15 fixed steps
  // 60 degrees in 0.5 s is 30 steps of 2. The tolerance of 1.1 around 29 admits 28 or 30 and
  // nothing further away.
  EXPECT_NEAR(camera->transform()->eulerAngles().x, 29.0f, 1.1f);  // 14 or 15 steps of 2 degrees
  // 31 frames in total cover the 30 steps even when the first frame turned nothing.
  Frames(16, 0.2f);
  EXPECT_NEAR(camera->transform()->eulerAngles().x, 60.0f, 1e-3f);
}

TEST_F(CameraControllerTest, ParkingZoomReturnsToItsStart) {
  camera->transform()->SetPosition({0, 10, 0});
  controller->ZoomInCamToParking();
  // After 0.75 s the camera is clearly away from its start, and by 95 frames, about 1.58 s, it is
  // back there.
  Frames(45);
  EXPECT_GT((camera->transform()->position() - Vector3{0, 10, 0}).Magnitude(), 1.0f);
  Frames(50);
  ExpectNear(camera->transform()->position(), {0, 10, 0});
}

TEST(CameraFrameKindTest, TheModesRowChoosesHowAnOrdinaryLevelIsFramed) {
  struct Case {
    EGameMode mode;
    EGameType type;
    LevelFrameKind kind;
  };
  const Dravolin::Level level;
  for (const Case& c : {Case{EGameMode::Classic, EGameType::Normal, LevelFrameKind::Ordinary},
                        Case{EGameMode::Classic, EGameType::MSL, LevelFrameKind::Boss},
                        Case{EGameMode::FindCar, EGameType::Normal, LevelFrameKind::FindCar},
                        Case{EGameMode::Escapse, EGameType::Normal, LevelFrameKind::Ordinary}}) {
    // The static call writes the shared session. There is no fixture here, so the test resets the
    // session itself at the end.
    GameController::SetGameMode(c.mode, c.type);
    EXPECT_EQ(CameraController::FrameKind(level), c.kind) << static_cast<int>(c.mode) << "/" << static_cast<int>(c.type);
  }
  GameController::ResetSession();
}

TEST(CameraComponentsTest, SpriteFitKeepsTheWholeSpriteOnScreen) {
  // The size is the larger of half the height and half the width over the aspect. Here 10 / 2 = 5
  // beats 2 / 0.5 = 4, while the square sprite needs 5 / 0.5 = 10 to fit its width.
  EXPECT_FLOAT_EQ(CameraScript::FitSize({4, 10, 0}, 0.5f), 5.0f);  // screen wider than the sprite
  EXPECT_FLOAT_EQ(CameraScript::FitSize({10, 10, 0}, 0.5f), 10.0f);
}

class CameraSwitchTest : public testsupport::EngineTest {};

TEST_F(CameraSwitchTest, OnlyTheChosenCameraIsActive) {
  auto* cameraSwitch = engine::GameObject::Create("Switch")->AddComponent<CameraSwitch>();
  std::vector<engine::Camera*> cams;
  for (int i = 0; i < 3; ++i) {
    cams.push_back(engine::GameObject::Create("Cam" + std::to_string(i))->AddComponent<engine::Camera>());
    cameraSwitch->_cameras.emplace_back(cams.back());
  }
  cameraSwitch->SetActiveCamera(1);
  EXPECT_FALSE(cams[0]->gameObject()->activeSelf());
  EXPECT_TRUE(cams[1]->gameObject()->activeSelf());
  // Switched on behind the switch's back: it stays on only if a repeated index returns early
  // without touching the cameras.
  cams[0]->gameObject()->SetActive(true);
  cameraSwitch->SetActiveCamera(1);  // same index: untouched
  EXPECT_TRUE(cams[0]->gameObject()->activeSelf());
  // Only 0 to 2 exist, so an index out of range matches no camera and switches them all off.
  cameraSwitch->SetActiveCamera(7);
  for (auto* c : cams) EXPECT_FALSE(c->gameObject()->activeSelf());
}

}  // namespace
