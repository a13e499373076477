// The main scene's light sets: one set on at a time, the first manager of the run kept.
#include <gtest/gtest.h>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "game/LightManager.h"
#include "support/EngineTest.h"

namespace gametest {

using Vexlo::LightManager;

// The fixture adds nothing to EngineTest; the test below builds one manager from the stored
// settings, switches its two sets, then adds a rival manager.
class LightManagerTest : public testsupport::EngineTest {};

// Both sets are checked after each switch, because turning one on must also turn the other off.
// Neon is index 1 and Default is index 0.
TEST_F(LightManagerTest, OneSetIsOnAndALaterManagerGoes) {
  const auto settings = engine::Resources::Load<Vexlo::LightManagerSettings>("GameAssets/LightManagerSettings");
  ASSERT_TRUE(settings);
  ASSERT_EQ(settings->Lights.size(), 2u);
  auto* lights = engine::GameObject::Create("LightManager")->AddComponent<LightManager>();
  lights->BuildSets(*settings);
  ASSERT_EQ(LightManager::Ins(), lights);
  lights->EnableLight(LightManager::LightMode::Neon);
  EXPECT_FALSE(lights->Lights[0]->activeSelf());
  EXPECT_TRUE(lights->Lights[1]->activeSelf());
  lights->EnableLight(LightManager::LightMode::Default);
  EXPECT_TRUE(lights->Lights[0]->activeSelf());
  EXPECT_FALSE(lights->Lights[1]->activeSelf());

  engine::GameObject* second = engine::GameObject::Create("Second");
  second->AddComponent<LightManager>();
  // The managers are counted after a frame, which leaves time for a removal that takes effect at
  // the end of the frame.
  engine::Driver::Frames(1);
  EXPECT_EQ(LightManager::Ins(), lights);
  EXPECT_EQ(engine::FindObjectsOfType<LightManager>().size(), 1u);
}

}  // namespace gametest
