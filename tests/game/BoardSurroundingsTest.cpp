// The board surroundings: the layout numbers for a board, the transition, the parking sprites, the
// exit chain of leaving swipe cars and the rising win-coin count.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/SurroundingsLayout.h"
#include "support/EngineTest.h"

namespace gametest {

using namespace Vexlo;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(SurroundingsLayoutTest, WorkedExamples) {
  struct Case {
    Vector2Int size;
    bool escape;
    LayoutKind kind;
    float middleDepth, lotWidth;
    Vector3 topRoad;
  };
  const Case cases[] = {
      {{10, 9}, false, LayoutKind::AtOnce, 8.5f, 3 * 2.44f, {-0.25f, 0, 9.25f}},
      {{10, 10}, false, LayoutKind::AtOnce, 1.5f, 3 * 2.44f, {-0.25f, 0, 10.25f}},
      {{10, 9}, false, LayoutKind::Transition, 7.5f, 3 * 2.44f, {-0.25f, 0, 9.25f}},
      {{10, 10}, false, LayoutKind::Transition, 8.5f, 3 * 2.44f, {-0.25f, 0, 10.25f}},
      {{8, 8}, false, LayoutKind::AtOnce, 8.5f, 4.88f, {-0.25f, 0, 8.25f}},
      {{12, 12}, false, LayoutKind::AtOnce, 3.5f, 9.76f, {-0.25f, 0, 12.25f}},
      {{12, 12}, false, LayoutKind::Transition, 10.5f, 9.76f, {-0.25f, 0, 12.25f}},
      {{15, 9}, false, LayoutKind::AtOnce, 8.5f, 12.2f, {-0.25f, 0, 9.25f}},
      {{10, 20}, true, LayoutKind::AtOnce, 11.5f, 7.32f, {10.5f, 0, 8}},  // 7.5 rounds to 8
      {{10, 18}, true, LayoutKind::AtOnce, 9.5f, 7.32f, {10.5f, 0, 6}},   // 6.5 rounds to 6
      {{10, 20}, true, LayoutKind::Transition, 18.5f, 7.32f, {-0.25f, 0, 20.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " kind " << static_cast<int>(c.kind));
    SurroundingsLayout l = ComputeSurroundingsLayout(c.size, 1.0f, c.escape, c.kind);
    EXPECT_FLOAT_EQ(l.middleParkingScale.z, c.middleDepth);
    EXPECT_NEAR(l.parkingLotSize.x, c.lotWidth, 1e-4f);
    EXPECT_FLOAT_EQ(l.parkingLotSize.y, 2.4f);
    ExpectNear(l.topRoad, c.topRoad);
    const float X = static_cast<float>(c.size.x), Y = static_cast<float>(c.size.y);
    ExpectNear(l.rightEnvironment, {X + 5, 0, Y});
    ExpectNear(l.topParking, {-0.25f, 0, Y - 4.75f});
    EXPECT_FLOAT_EQ(l.sideBorderLength, Y - 1);
    EXPECT_FLOAT_EQ(l.bottomBorderZ, X / 2);
    EXPECT_EQ(l.tiling.has_value(), c.kind == LayoutKind::Transition);
  }
  EXPECT_EQ(ComputeSurroundingsLayout({8, 8}, 1, false, LayoutKind::Transition).tiling, engine::Vector4(2, 1, 0, 0));
}

// The exit triggers for every board and both layouts: each road strip lies beyond its own edge
// (a car resting on the edge cells is not on it), the top strip clear of the left road's lane, and
// the gate, the scanner and the finish follow each other up the left road, above the highest point
// a car turning onto the top road reaches (z = H + 2.71 with the half width of a car).
TEST(SurroundingsLayoutTest, ExitTriggersLieBeyondEveryEdgeForEveryBoard) {
  auto lo = [](const TriggerBox& b) { return b.center - b.size * 0.5f; };
  auto hi = [](const TriggerBox& b) { return b.center + b.size * 0.5f; };
  for (int x = 6; x <= 16; ++x)
    for (int y = 6; y <= 20; ++y)
      for (LayoutKind kind : {LayoutKind::AtOnce, LayoutKind::Transition}) {
        SCOPED_TRACE(testing::Message() << x << "x" << y << " kind " << static_cast<int>(kind));
        const SurroundingsLayout l = ComputeSurroundingsLayout({x, y}, 1.0f, false, kind);
        const float X = static_cast<float>(x), Y = static_cast<float>(y);
        EXPECT_GT(lo(l.topRoadTrigger).z, Y);
        EXPECT_GT(lo(l.topRoadTrigger).x, 1.125f) << "left-road cars reach x = 1.125";
        EXPECT_LT(lo(l.topRoadTrigger).x, 2.0f) << "a car leaving the top by the first column enters it";
        EXPECT_FLOAT_EQ(hi(l.topRoadTrigger).x, X);
        EXPECT_GT(lo(l.rightRoadTrigger).x, X);
        EXPECT_FLOAT_EQ(l.rightRoadTrigger.size.z, Y);
        EXPECT_LT(hi(l.bottomRoadTrigger).z, 0.0f);
        EXPECT_FLOAT_EQ(l.bottomRoadTrigger.size.x, X);
        EXPECT_LT(hi(l.leftRoadTrigger).x, 0.0f);
        EXPECT_FLOAT_EQ(l.leftRoadTrigger.size.z, Y);
        EXPECT_GT(lo(l.gate).z, Y + 2.71f);
        EXPECT_GT(lo(l.scanner).z, hi(l.gate).z) << "the gate comes first";
        EXPECT_LT(lo(l.scanner).x, -0.25f);
        EXPECT_GT(hi(l.scanner).x, -0.25f);
        const float finishZ = l.leftOutRoadMidPoint.z - 0.25f;  // the left road sits 0.25 below the board
        EXPECT_GT(finishZ, hi(l.scanner).z) << "a car at the finish has driven through the scanner";
        EXPECT_GT(l.leftOutRoadEndPoint.z, l.leftOutRoadMidPoint.z) << "the left road runs forward, +z";
      }
}

TEST(SurroundingsLayoutTest, DurationsParkingSpritesAndPitch) {
  EXPECT_FLOAT_EQ(TransitionDuration(15), 0.5f);
  EXPECT_FLOAT_EQ(TransitionDuration(16), 0.75f);
  EXPECT_EQ(ParkingLotsFor(8), ParkingLotShow::None);
  EXPECT_EQ(ParkingLotsFor(9), ParkingLotShow::BottomOnly);
  EXPECT_EQ(ParkingLotsFor(13), ParkingLotShow::BottomOnly);
  EXPECT_EQ(ParkingLotsFor(14), ParkingLotShow::Both);
  const float four[] = {0.875f, 1.0f, 1.125f, 1.25f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(WinCoinPitch(i + 1, 4), four[i]);
  EXPECT_FLOAT_EQ(WinCoinPitch(1, 0), 1.25f);  // no division by zero
  EXPECT_FLOAT_EQ(WinCoinPitch(7, 4), 1.25f);  // a stray extra coin stays in range
}

class EnvironmentTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameController::Session().GameMode = EGameMode::Classic;
    EnvironmentController::RegisterTemplate();
    env = engine::Instantiate(EnvironmentController::kTemplateName)->GetComponent<EnvironmentController>();
    env->showWinButtons = [this] { ++buttonsShown; };
  }
  EnvironmentController* env = nullptr;
  int buttonsShown = 0;
};

TEST_F(EnvironmentTest, InitPlacesAtOnceAndTheTransitionTweens) {
  ASSERT_EQ(EnvironmentController::Instance(), env);
  Dravolin::Level level;
  level.size = {10, 14};
  env->Init(&level, false);
  ExpectNear(env->topEnvironment->position(), {0, 0, 19});
  ExpectNear(env->leftBorder->localPosition(), {-0.1f, 0, 7});  // x kept from the template
  ExpectNear(env->leftBorder->localScale(), {13, 1, 1});
  ExpectNear(env->middleParking->localScale(), {10.5f, 1, 5.5f});

  level.size = {16, 9};
  env->NewLevelTransition(&level);
  engine::Driver::Seconds(0.5);
  EXPECT_GT(env->rightEnvironment->position().x, 15.0f);  // still under way at 0.5 s of 0.75
  EXPECT_LT(env->rightEnvironment->position().x, 21.0f);
  engine::Driver::Seconds(0.3);
  ExpectNear(env->rightEnvironment->position(), {21, 0, 9});
  ExpectNear(env->middleParking->localScale(), {16.5f, 1, 7.5f});
  EXPECT_NEAR(env->topParkingLot->size.x, 5 * 2.44f, 1e-4f);
  EXPECT_EQ(env->parkingPatternMaterial->GetVector("_Tiling"), engine::Vector4(5, 1, 0, 0));
  EXPECT_TRUE(env->bottomParkingLot->gameObject()->activeSelf());  // 9 rows: the bottom sprite only
  EXPECT_FALSE(env->topParkingLot->gameObject()->activeSelf());

  env->HomeLevelTransition();
  engine::Driver::Seconds(0.6);
  ExpectNear(env->bottomEnvironment->position(), {8, 0, -5});
  ExpectNear(env->topParking->position(), {-0.25f, 0, 3.25f});
}

TEST_F(EnvironmentTest, ParkingSpritesFollowTheLatestBoard) {
  Dravolin::Level level;
  level.size = {10, 8};
  env->Init(&level, false);  // 8 rows: both sprites start fading out
  engine::Driver::Seconds(0.2);
  level.size = {10, 14};
  env->NewLevelTransition(&level);  // 14 rows before the fade ended: both shown
  engine::Driver::Seconds(0.6);
  for (auto* lot : {env->bottomParkingLot.Get(), env->topParkingLot.Get()}) {
    EXPECT_TRUE(lot->gameObject()->activeSelf()) << lot->gameObject()->name();
    EXPECT_FLOAT_EQ(lot->material()->color.a, 1.0f);
  }
  env->bottomParkingLot->material()->color = {0.5f, 0.6f, 0.7f, 1.0f};
  level.size = {10, 8};
  env->NewLevelTransition(&level);
  engine::Driver::Seconds(0.25);  // a fade out changes the alpha only
  EXPECT_FLOAT_EQ(env->bottomParkingLot->material()->color.g, 0.6f);
  EXPECT_LT(env->bottomParkingLot->material()->color.a, 1.0f);
  engine::Driver::Seconds(0.3);
  EXPECT_FALSE(env->bottomParkingLot->gameObject()->activeSelf());
}

TEST_F(EnvironmentTest, ExitChainAndCorners) {
  Dravolin::Level level;
  level.size = {8, 8};
  env->Init(&level, false);
  EXPECT_EQ(env->GetNextRoad(env->topRoad.Get()), env->rightRoad.Get());
  EXPECT_EQ(env->GetNextRoad(env->rightRoad.Get()), env->bottomRoad.Get());
  EXPECT_EQ(env->GetNextRoad(env->bottomRoad.Get()), env->leftRoad.Get());
  EXPECT_EQ(env->GetNextRoad(env->leftRoad.Get()), nullptr);
  EXPECT_TRUE(env->IsFinishRoad(env->leftRoad.Get()));
  EXPECT_FALSE(env->IsFinishRoad(env->topRoad.Get()));
  ExpectNear(env->GetFinishPosition(env->leftRoad.Get()), env->leftOutRoadMidPoint->position());
  ExpectNear(env->GetFinishPosition(env->leftRoad.Get()), {-0.25f, 0, 8 + LeftRoadLayout::kFinishZ});
  ExpectNear(env->GetFinishPosition(env->bottomRoad.Get()), {-0.25f + 1.5f, 0, -0.25f});
  ExpectNear(env->GetFinishPosition(env->rightRoad.Get()), {8.25f, 0, -0.25f + 1.5f});
  ExpectNear(env->GetFinishPosition(env->topRoad.Get()), {8.25f - 1.5f, 0, 8.25f});
  ExpectNear(env->GetTopLeftPosition(), {-0.25f, 0, 8.25f});
  // Parallel lines do not cross: the corner is the origin moved by its offset.
  env->bottomRoadStartPoint->SetPosition({0, 0, 5});
  env->bottomRoadEndPoint->SetPosition({0, 0, 6});
  ExpectNear(env->GetBottomLeftPosition(), {1.5f, 0, 0});

  env->gameMode = EGameMode::Escapse;
  EXPECT_EQ(env->GetNextRoad(env->topRoad.Get()), nullptr);
  EXPECT_TRUE(env->IsFinishRoad(env->topRoad.Get()));
  EXPECT_FALSE(env->IsFinishRoad(env->leftRoad.Get()));
}

TEST_F(EnvironmentTest, WinButtonsShowOnceAllCoinsArrived) {
  for (int coins : {0, 1, 10}) {
    SCOPED_TRACE(coins);
    buttonsShown = 0;
    env->ShowWinPanel(nullptr, coins);
    EXPECT_EQ(env->winAmountOfCoins, coins);
    EXPECT_EQ(buttonsShown, coins == 0 ? 1 : 0);  // nothing to wait for with no coins
    for (int i = 0; i < coins; ++i) {
      EXPECT_EQ(buttonsShown, 0) << "shown before the last coin";
      env->CollectCoin();
    }
    EXPECT_EQ(buttonsShown, 1);
    env->CollectCoin();  // a late coin does not show them again
    EXPECT_EQ(buttonsShown, 1);
    EXPECT_EQ(env->collectedAmount, coins + 1);
  }
}

// Built under a pitched camera rig (as the level flow does), the surroundings still lie level
// with the world: their looks stand on the ground and the home camera marker keeps its pose.
TEST_F(EnvironmentTest, BuiltUnderAPitchedParentTheSurroundingsLieLevel) {
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  rig->transform()->SetPosition({4, 16, -7});
  rig->transform()->SetEulerAngles({60, 0, 0});
  engine::GameObject* made = engine::Instantiate(EnvironmentController::kTemplateName, rig->transform());
  ASSERT_NE(made, nullptr);
  made->transform()->SetParent(nullptr);
  const engine::Quaternion r = made->transform()->rotation();
  EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-5f);
  EXPECT_NEAR(made->transform()->position().y, 0.0f, 1e-4f);
  engine::Transform* lawn = made->transform()->Find("Lawn");
  ASSERT_NE(lawn, nullptr);
  EXPECT_NEAR(lawn->position().y, -0.05f, 1e-4f);
  engine::Transform* marker = made->transform()->Find("MarkerCameraStart");
  ASSERT_NE(marker, nullptr);
  EXPECT_NEAR(marker->eulerAngles().x, 60.0f, 1e-3f);
}

}  // namespace gametest
