// Rigid bodies: ballistic flight, freezes, impulses at a point, kinematic moves, sleep.
#include <gtest/gtest.h>

#include "engine/PhysicsTestUtil.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

using namespace engine;
using physicstest::Box;
using physicstest::Steps;

namespace {

class RigidbodyTest : public testsupport::EngineTest {
 protected:
  // Gives a box with a body that moves under physics; the mass is left at 1 kg, which the impulse
  // figures below rely on.
  static Rigidbody* Dynamic(Vector3 pos) { return Box("Body", pos)->AddComponent<Rigidbody>(); }
};

// With a step of 1/60 s the 30 steps give a fall of 9.81 * 465 / 3600, about 1.267, and a final
// speed of 4.905.
TEST_F(RigidbodyTest, DroppedBodyFallsUnlessItsHeightIsFrozen) {
  struct Case {
    const char* what;
    RigidbodyConstraints freeze;
    bool gravity;
    bool falls;
  };
  const Case cases[] = {
      {"free", RigidbodyConstraints::None, true, true},
      {"vertical freeze", RigidbodyConstraints::FreezePositionY, true, false},
      {"other freezes", RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation, true, true},
      {"gravity off", RigidbodyConstraints::None, false, false},
  };
  const int n = 30;
  const float dt = Time::fixedDeltaTime;
  // Semi-implicit Euler: after n steps the body has fallen g dt^2 n (n + 1) / 2.
  const float fallen = 9.81f * dt * dt * n * (n + 1) / 2.0f;
  for (const Case& c : cases) {
    Rigidbody* body = Dynamic({1, 10, 0});
    body->constraints = c.freeze;
    body->useGravity = c.gravity;
    Steps(n);
    EXPECT_NEAR(body->position().y, c.falls ? 10.0f - fallen : 10.0f, 1e-4f) << c.what;
    EXPECT_NEAR(body->velocity().y, c.falls ? -9.81f * dt * n : 0.0f, 1e-4f) << c.what;
    EXPECT_EQ(body->position().x, 1.0f) << c.what;
    // The next case starts at the same place, so this box has to be gone at once or the two would
    // overlap.
    DestroyImmediate(body->gameObject());
  }
}

// Gravity is turned along z so that its effect can be told apart from the impulse on y and the
// force on x. Impulse and VelocityChange alter the velocity during the call, while Force is held
// until the step and then used up.
TEST_F(RigidbodyTest, GravitySettingAndForces) {
  Physics::gravity = {0, 0, 2};
  Rigidbody* body = Dynamic({0, 0, 0});
  body->SetMass(2.0f);
  body->AddForce({0, 6, 0}, ForceMode::Impulse);  // 3 units/s at once
  EXPECT_EQ(body->velocity(), Vector3(0, 3, 0));
  body->AddForce({0, 0, 0.5f}, ForceMode::VelocityChange);
  body->AddForce({120, 0, 0}, ForceMode::Force);  // 120 N on 2 kg for one step: 1 unit/s
  Steps(1);
  const float dt = Time::fixedDeltaTime;
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
  // The velocity change of 0.5 plus one step of gravity, 2 / 60, is about 0.533.
  EXPECT_NEAR(body->velocity().z, 0.5f + 2.0f * dt, 1e-6f);
  EXPECT_NEAR(body->position().y, 3.0f * dt, 1e-6f);
  Steps(1);
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);  // the force acted once

  body->SetMass(-1.0f);  // refused
  EXPECT_EQ(body->mass(), 2.0f);
  // Resetting the engine also restores gravity, so the change made above does not reach other
  // tests.
  Engine::Reset();
  EXPECT_EQ(Physics::gravity, Vector3(0, -9.81f, 0));
}

TEST_F(RigidbodyTest, ImpulseAtAPointSpinsUnlessRotationIsFrozen) {
  Rigidbody* body = Dynamic({0, 5, 0});
  body->useGravity = false;
  EXPECT_EQ(body->worldCenterOfMass(), Vector3(0, 5, 0));
  // Unit cube, 1 kg: inertia 1/6 about z; lever 0.5 along x under an upward impulse of 1.
  body->AddForceAtPosition({0, 1, 0}, {0.5f, 5, 0}, ForceMode::Impulse);
  // The spin is the lever times the impulse over the inertia: 0.5 * 1 / (1/6) = 3 radians per
  // second. After one step of 1/60 s that is 0.05 radians, about 2.86 degrees.
  EXPECT_EQ(body->velocity(), Vector3(0, 1, 0));
  EXPECT_NEAR(body->angularVelocity().z, 3.0f, 1e-5f);
  Steps(1);
  EXPECT_NEAR(body->transform()->eulerAngles().z, 3.0f * Time::fixedDeltaTime * Mathf::Rad2Deg, 1e-3f);

  Rigidbody* fast = Dynamic({5, 0, 0});
  // Unlimited, this would spin at 0.5 * 100 * 6 = 300 radians per second. The limit applies within
  // the call, before a step has run.
  fast->AddForceAtPosition({0, 100, 0}, {5.5f, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(fast->angularVelocity().Magnitude(), fast->maxAngularVelocity, 1e-4f);

  Rigidbody* held = Dynamic({-5, 0, 0});
  held->useGravity = false;
  held->constraints = RigidbodyConstraints::FreezeRotation;
  // The frozen rotation drops the spin but keeps the linear part of the impulse, so the body still
  // rises.
  held->AddForceAtPosition({0, 1, 0}, {-4.5f, 0, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_EQ(held->angularVelocity(), Vector3::zero());
  EXPECT_EQ(held->rotation(), Quaternion::identity());
  EXPECT_GT(held->position().y, 0.0f);
}

// Forces do not act on a kinematic body, and its moves wait for the next step. The two further
// steps show that it stays at the target and keeps no velocity from having been moved.
TEST_F(RigidbodyTest, KinematicBodyMovesOnlyWhereItIsPut) {
  Rigidbody* body = Dynamic({0, 0, 0});
  body->isKinematic = true;
  body->AddForce({0, 100, 0}, ForceMode::Impulse);
  body->MovePosition({1, 2, 3});
  body->MoveRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(body->position(), Vector3::zero());  // applied at the step
  Steps(3);
  EXPECT_EQ(body->position(), Vector3(1, 2, 3));
  EXPECT_NEAR(body->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(body->velocity(), Vector3::zero());
}

TEST_F(RigidbodyTest, BodiesSleepAtRestAndWakeWhenGravityCanMoveThem) {
  Rigidbody* body = Dynamic({0, 0, 0});
  body->constraints = RigidbodyConstraints::FreezeAll;
  // 23 steps are about 0.383 s, just short of the 0.4 s of rest that puts a body to sleep.
  Steps(23);
  EXPECT_FALSE(body->IsSleeping());
  Steps(1);  // 0.4 s at rest
  EXPECT_TRUE(body->IsSleeping());

  // Freeing the height lets gravity pull it down.
  body->constraints = RigidbodyConstraints::FreezeAll & ~RigidbodyConstraints::FreezePositionY;
  Steps(1);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_LT(body->position().y, 0.0f);

  Rigidbody* drifting = Dynamic({5, 0, 0});
  drifting->useGravity = false;
  drifting->SetVelocity({0.05f, 0, 0});  // energy 0.00125, under the threshold
  Steps(24);
  EXPECT_TRUE(drifting->IsSleeping());
  // Falling asleep clears the remaining velocity, so the position must then hold exactly, without
  // a tolerance.
  EXPECT_EQ(drifting->velocity(), Vector3::zero());
  float x = drifting->position().x;
  Steps(5);
  EXPECT_EQ(drifting->position().x, x);
  drifting->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  // The push wakes the body during the call; otherwise the next step would pass over it.
  EXPECT_FALSE(drifting->IsSleeping());
  Steps(1);
  EXPECT_GT(drifting->position().x, x);
}

}  // namespace
