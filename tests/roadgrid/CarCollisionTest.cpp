// Road-grid car collisions in the scene: a car bump with the hit car's shake and the play-back, the
// seeded presses, the boulder bump, the boss one-hit loss, pedestrians on and off the route, and a
// contact the physics never reported.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GameDefinesData.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyTaskController.h"
#include "roadgrid/BoulderObstacle.h"
#include "roadgrid/HumanControllerQZ.h"
#include "roadgrid/MapController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/RoadGridFixture.h"
#include "roadgrid/TouchController.h"
#include "support/TaskCount.h"

namespace carcollisiontest {

using namespace roadgridtest;
using Result = Quazzle::GridSystem::PathResult;
using Status = CarObject::CarMoveStatus;
using Side = Quazzle::eHitDirection;

/// c and e stand in one column: e bumps into c's tail; d drives down into a boulder; f stands apart.
constexpr const char* kBump = R"(level 5 6
..... .....
..... ..c..
..... ..c.f
..... ..edf
..... ..ed.
..... ...*.
car c up straight
car e up straight
car d down straight
car f up straight
)";

/// A walks up through row 0, where a pedestrian walks; b walks up through column 3, away from it.
constexpr const char* kPedestrian = R"(level 4 5
.... ....
.... a..b
.... a..b
.... ....
.... ....
car a up straight
car b up straight
walk 0,0 1,0
)";

// Cars are picked by the order of the car lines in a drawing. In kBump, Car(0) is c, Car(1) is e,
// Car(2) is d and Car(3) is f, so adding or moving a car line changes which car each test drives.
class CarCollisionTest : public RoadGridFixture {
 protected:
  void SetUp() override {
    RoadGridFixture::SetUp();
    engine::GameObject::Create("Tasks")->AddComponent<DailyTaskController>();
  }
  // CountTask names the message to watch, and Counted then reads its tally. A test calls CountTask
  // after Play and before the drive, so the tally covers that drive.
  static void CountTask(const std::string& message) { testsupport::CountTask(message); }
  static Quazzle::ObstacleManager* Obstacles() { return Quazzle::ObstacleManager::Ins(); }
  static int Counted() { return testsupport::TaskCounted(); }
  /// Runs until the car stands at its start with every hit animation over.
  bool Settled(CarObject* car) {
    // IsMultiHitCar belongs to the game rather than to this car, so another car that is still
    // shaking also holds the wait open.
    return RunUntil([car] { return !car->IsStartMove() && !car->isHited && !GameController::IsMultiHitCar(); }, 3000);
  }
  /// A contact of car with collider, as the physics reports it from car's side.
  static engine::Collision Contact(engine::Collider* collider) {
    // The collider is the one field filled in, so a handler fed with this contact has to find the
    // other party through it.
    engine::Collision c;
    c.collider = collider;
    return c;
  }
};

TEST_F(CarCollisionTest, ACarBumpShakesTheHitCarAndPlaysBackToTheStartAtTwoAndAHalfTimesTheSpeed) {
  Play(kBump);
  CountTask("hit_cars");
  // Five moves keep the out-of-move loss out of this drive; the next test covers that loss with a
  // single move.
  manager->RuleGame().SetMove(5);
  CarObject* m = Car(1);
  CarObject* h = Car(0);
  const engine::Vector3 start = m->transform()->position(), euler = m->Euler();
  m->StartMove();
  // The route's outcome is known as soon as StartMove returns, before a frame has run.
  ASSERT_EQ(m->PathResult, Result::HitCar);
  ASSERT_TRUE(RunUntil([&] { return h->isHited; }, 600));
  EXPECT_EQ(h->curHitDirection, Side::Back);  // e drives into c's tail
  EXPECT_TRUE(m->IsHitCollision);
  EXPECT_TRUE(game->isLeveBumCar);
  EXPECT_EQ(Counted(), 1);
  ASSERT_TRUE(RunUntil([&] { return m->CarStatus() == Status::MoveBack; }, 600));
  EXPECT_TRUE(m->TweenMove().IsBackwards());
  EXPECT_FLOAT_EQ(m->TweenMove().TimeScale(), 2.5f);
  // Sampled at each step of the wait, because the end state alone could not show that taps had
  // opened too early. If m were already idle while h still shook, enabled touch would set the
  // flag.
  bool tapsBeforeBoth = false;
  ASSERT_TRUE(RunUntil([&] {
    if (Quazzle::TouchController::IsEnableTouch && (h->isHited || m->CarStatus() != Status::Idle)) tapsBeforeBoth = true;
    return m->CarStatus() == Status::Idle && !h->isHited && !GameController::IsMultiHitCar();
  }, 3000));
  EXPECT_FALSE(tapsBeforeBoth);
  EXPECT_TRUE(Quazzle::TouchController::IsEnableTouch);
  EXPECT_EQ(GameController::Session().numCarPlayAnimHit, 0);
  EXPECT_FALSE(Spawner()->CarTilting);
  EXPECT_LT((m->transform()->position() - start).Magnitude(), 1e-4f);
  EXPECT_EQ(m->Euler(), euler);
  // The faster play-back must not leak into the next drive, so the tween's scale has to be back at
  // 1.
  EXPECT_FLOAT_EQ(m->TweenMove().TimeScale(), 1.0f);
  EXPECT_EQ(h->curHitDirection, Side::None);
  EXPECT_EQ(h->CarStatus(), Status::Idle);
  EXPECT_TRUE(h->boxCollider->enabled());
  // Still one: neither the play-back nor the end of the shake counted the same bump again.
  EXPECT_EQ(Counted(), 1);
}

TEST_F(CarCollisionTest, WithOneMoveLeftTheOutOfMoveLossWaitsForThePlayBack) {
  Play(kBump);
  // The drive spends this last move, so the count is already used up when the car bumps.
  manager->RuleGame().SetMove(1);
  CarObject* m = Car(1);
  m->StartMove();
  ASSERT_TRUE(RunUntil([&] { return m->CarStatus() == Status::MoveBack; }, 600));
  // At the start of the play-back the loss is neither recorded nor being gathered; it comes once
  // the car is idle again.
  EXPECT_TRUE(game->loseReasons.empty());
  EXPECT_FALSE(game->IsGatheringLose());
  ASSERT_TRUE(RunUntil([&] { return m->CarStatus() == Status::Idle; }, 600));
  // Comparing the whole list also rules out a second reason or a repeated one.
  EXPECT_EQ(game->loseReasons, std::vector<Reason>{Reason::OutOfMove});
}

TEST_F(CarCollisionTest, SeededPressesAboutOneHitInFiveNeverUnderTheOneHitRuleNorBackFromABulldozer) {
  struct Case {
    const char* name;
    EGameMode mode;
    bool bulldozer;
    // Inclusive bounds on the presses among 100 hits. One in five would give 20, and 10 to 34
    // leaves room for the spread; 0 to 0 means a press is forbidden.
    int lowest, highest;
  };
  const Case cases[] = {{"classic", EGameMode::Classic, false, 10, 34},
                        {"one-hit boss", EGameMode::Boss, false, 0, 0},
                        {"a bulldozer into the tail", EGameMode::Classic, true, 0, 0}};
  for (const Case& c : cases) {
    // The mode is set before Play, so the level is built under the rule being tested.
    GameController::SetGameMode(c.mode);
    std::string drawing = kBump;
    // 17 is the length of the text being replaced, so the line keeps its words and gains the
    // bulldozer mark. The drawing must contain exactly this text, or replace throws.
    if (c.bulldozer) drawing.replace(drawing.find("car e up straight"), 17, "car e up straight bulldozer");
    Play(drawing.c_str());
    CarObject* h = Car(0);
    CarObject* m = Car(1);
    // Seeded after Play, so random draws made while the level is built cannot shift the sequence,
    // and each case starts from the same point.
    engine::Random::InitState(2024);
    int presses = 0;
    for (int hit = 0; hit < 100; ++hit) {
      // The hit routine is started directly on the hit car with m as the hitter, so no drive is
      // needed. It runs up to its first wait at once, which is why the pivot can be read on the
      // next line without a frame.
      h->StartRoutine(h->Collide({}, m));
      // A press hangs the hitter's body on a pivot half its length back, a wheelie a quarter.
      if (m->transHitParent->localPosition().z == -1.0f) ++presses;
      // Under the one-hit rule the hit car's shake stays frozen until the revive.
      const bool frozen = c.mode == EGameMode::Boss;
      ASSERT_TRUE(RunUntil([&] { return (frozen || !h->isHited) && !m->SeqCarHitAnim().IsActive(); }, 600)) << c.name;
      // Clears what one hit leaves behind: the pending loss check, the recorded pair and the state
      // of both cars. Without this, a later hit would not start from the same conditions.
      game->StopCheckingLose();
      Spawner()->CollisionPair.clear();
      h->Reset();
      m->Reset();
    }
    EXPECT_GE(presses, c.lowest) << c.name;
    EXPECT_LE(presses, c.highest) << c.name;
  }
}

TEST_F(CarCollisionTest, AShakingCarPassesItsShakeToAnIdleCarByTheChainTable) {
  struct Case {
    const char* name;
    EGameMode mode;
    Side aHit;
    Status bStatus;
    bool shakes;
  };
  const Case cases[] = {{"a front hit passes on", EGameMode::Classic, Side::Front, Status::Idle, true},
                        {"a dash cell passes nothing", EGameMode::Classic, Side::Center_Left, Status::Idle, false},
                        {"a moving car is not affected", EGameMode::Classic, Side::Front, Status::MoveStraight, false},
                        {"nothing under the one-hit rule", EGameMode::Boss, Side::Front, Status::Idle, false}};
  for (const Case& c : cases) {
    GameController::SetGameMode(c.mode);
    Play(kBump);
    CarObject* a = Car(0);
    CarObject* b = Car(3);
    // The shaking state is written by hand, so the case depends on the hit side and on b's status,
    // not on a real drive.
    a->isHited = true;
    a->curHitDirection = c.aHit;
    b->SetCarStatus(c.bStatus);
    a->OnCollisionEnter(Contact(b->boxCollider.Get()));
    // A shaking car has its body hung under transHitParent, so the parent tells whether the shake
    // was passed on.
    EXPECT_EQ(b->GetCarSkinColorRender()->transform()->parent() == b->transHitParent.Get(), c.shakes) << c.name;
    EXPECT_EQ(GameController::IsMultiHitCar(), c.shakes) << c.name;
    // Where nothing was passed there is no shake to wait for, and the checks on its end do not
    // apply.
    if (!c.shakes) continue;
    // The box is off while the shake lasts and must come back afterwards, or the car could no
    // longer be touched.
    EXPECT_FALSE(b->boxCollider->enabled()) << c.name;
    ASSERT_TRUE(RunUntil([] { return !GameController::IsMultiHitCar(); }, 600)) << c.name;
    EXPECT_TRUE(b->boxCollider->enabled()) << c.name;
    EXPECT_NE(b->GetCarSkinColorRender()->transform()->parent(), b->transHitParent.Get()) << c.name;
    EXPECT_EQ(b->CarStatus(), Status::Idle) << c.name;
    EXPECT_FALSE(b->isHited) << c.name;
  }
}

TEST_F(CarCollisionTest, ABoulderOnTheRouteBumpsOncePerDriveTiltsFifteenDegreesThenDrivesBack) {
  Play(kBump);
  CountTask("hit_obstacle");
  manager->RuleGame().SetMove(5);
  CarObject* car = Car(2);
  const engine::Vector3 start = car->transform()->position();
  car->StartMove();
  ASSERT_EQ(car->PathResult, Result::HitBoulder);
  float tilt = 0;
  ASSERT_TRUE(RunUntil([&] {
    const engine::Vector3 e = car->transHitParent->localEulerAngles();
    // Euler angles read from 0 to 360, so a small negative tilt appears near 360: 350 becomes -10.
    // Taking the maximum from 0 then keeps the largest positive tilt.
    tilt = std::max(tilt, e.x > 180 ? e.x - 360 : e.x);
    return car->CarStatus() == Status::MoveBack;
  }, 600));
  EXPECT_NEAR(tilt, 15.0f, 0.01f);
  EXPECT_EQ(car->transHitParent->localPosition().z, 1.0f);  // the pivot sits at the front end
  // Met again on the way back, as a zone or a contact: no second bump.
  engine::Collider* rock = Obstacles()->_listBoulder.front()->_collision.Get();
  car->OnCollisionEnter(Contact(rock));
  ASSERT_TRUE(Settled(car));
  EXPECT_EQ(Counted(), 1);
  EXPECT_LT((car->transform()->position() - start).Magnitude(), 1e-4f);
  EXPECT_TRUE(Quazzle::TouchController::IsEnableTouch);
  EXPECT_FALSE(car->IsHitCollision);
}

TEST_F(CarCollisionTest, UnderTheOneHitRuleTheFirstCrashLosesWithTheCameraOnTheSmoke) {
  GameController::SetGameMode(EGameMode::Boss);
  Play(kBump);
  manager->RuleGame().SetMove(5);
  CarObject* m = Car(1);
  CarObject* h = Car(0);
  const engine::Vector3 start = m->transform()->position();
  m->StartMove();
  ASSERT_TRUE(RunUntil([&] { return !game->loseReasons.empty(); }, 600));
  EXPECT_EQ(game->loseReasons, std::vector<Reason>{Reason::HitCar});
  EXPECT_TRUE(manager->detectCarHitCarForOneHit);
  // The order matters: the hit car comes first, then the car that drove into it.
  ASSERT_EQ(Spawner()->CollisionPair.size(), 2u);
  EXPECT_EQ(Spawner()->CollisionPair[0].Get(), h);
  EXPECT_EQ(Spawner()->CollisionPair[1].Get(), m);
  EXPECT_TRUE(m->smokeParticle->isPlaying());
  const engine::GameObject* focus = Quazzle::MapController::Ins()->_cameraFocusTarget.Get();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(focus->activeSelf());
  const engine::Vector3 smoke = m->smokeParticle->transform()->position(), at = focus->transform()->position();
  EXPECT_FLOAT_EQ(at.y, smoke.y + 15.0f);
  EXPECT_FLOAT_EQ(at.z, smoke.z - 4.5f);
  const engine::Vector3 crashed = m->transform()->position();
  RunFrames(120);
  EXPECT_EQ(m->CarStatus(), Status::MoveStraight);  // no drive back
  EXPECT_EQ(m->transform()->position(), crashed);
  // Shows that m had really left its start, so the unchanged position above means it stopped at
  // the crash and not that it never moved.
  EXPECT_GT((crashed - start).Magnitude(), 0.1f);
  EXPECT_TRUE(h->isHited);  // the crash stays frozen
}

TEST_F(CarCollisionTest, APedestrianIsHitOnlyOnTheRouteThenTheLossFollowsTheKnock) {
  Play(kPedestrian);
  manager->RuleGame().SetMove(5);
  Quazzle::HumanControllerQZ* human = Obstacles()->_lsHuman.front().Get();
  ASSERT_NE(human, nullptr);
  // Set by hand so that the contact is judged by the car's route and not by the state the
  // pedestrian happens to be in.
  human->_canBeHit = true;
  engine::Collider* body = human->gameObject()->GetComponent<engine::Collider>();
  ASSERT_NE(body, nullptr);
  CarObject* away = Car(1);
  // The car off the route goes first because detectCarHitHuman lives on the manager: after a real
  // hit it would already be true and this check would prove nothing.
  away->StartMove();
  away->OnCollisionEnter(Contact(body));  // touching, but its route never crosses the walk
  EXPECT_EQ(away->CarStatus(), Status::MoveStraight);
  EXPECT_FALSE(manager->detectCarHitHuman);
  CarObject* car = Car(0);
  car->StartMove();
  car->OnCollisionEnter(Contact(body));
  EXPECT_EQ(car->CarStatus(), Status::HitHuman);
  EXPECT_TRUE(manager->detectCarHitHuman);
  EXPECT_TRUE(car->isHitByGrandma);
  const float knock = engine::Time::time;
  ASSERT_TRUE(RunUntil([&] { return game->IsGatheringLose(); }, 120));
  // The loss starts gathering about a tenth of a second after the knock, not in the same frame.
  EXPECT_NEAR(engine::Time::time - knock, 0.1f, 0.02f);
  // Cleared so that the two counts below cover just what is logged from here on.
  engine::Transcript::Clear();
  ASSERT_TRUE(RunUntil([] { return Count("dialog show FailDialog") == 1; }, 600));
  EXPECT_EQ(Count("level lose Classic " + std::to_string(game->GetCurrentLevelId())), 1);
}

TEST_F(CarCollisionTest, AContactThePhysicsNeverReportedIsHandledWhenTheDriveCompletes) {
  // Car 1 runs into another car and car 2 into the boulder, so both kinds of target take the late
  // path.
  for (int car : {1, 2}) {
    Play(kBump);
    manager->RuleGame().SetMove(5);
    CarObject* m = Car(car);
    const engine::Vector3 start = m->transform()->position();
    engine::GameObject* target = car == 1 ? Car(0)->gameObject() : Obstacles()->_listBoulder.front()->gameObject();
    // Child colliders are switched off too, so nothing on the target can report a contact. The
    // route was the sole remaining source of the hit.
    for (engine::Collider* c : target->GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
    m->StartMove();
    // Handled when the drive completes, at the end of the route.
    ASSERT_TRUE(RunUntil([&] { return m->IsHitCollision; }, 600)) << car;
    EXPECT_LT((m->transform()->position() - m->pathEnd).Magnitude(), 1e-4f) << car;
    EXPECT_TRUE(GameController::IsMultiHitCar()) << car;
    ASSERT_TRUE(Settled(m)) << car;
    EXPECT_FALSE(Spawner()->CarTilting) << car;
    EXPECT_TRUE(Quazzle::TouchController::IsEnableTouch) << car;
    EXPECT_LT((m->transform()->position() - start).Magnitude(), 1e-4f) << car;
  }
}

}  // namespace carcollisiontest
