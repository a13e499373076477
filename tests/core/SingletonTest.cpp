// The singleton bases: found or created on demand, kept across scene loads, later copies removed,
// access after a destroy that is not the application quit, and settings assets by type name.
#include <gtest/gtest.h>

#include "core/GameDefinesData.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace coretest {

// Exercises each singleton base through a small class of its own, checking who creates the
// instance, how long it lives and what happens to a second one. The fixture registers scenes that
// place such components and loads them one after another, so an instance has to survive the change
// or vanish with its scene. Captured logs show which cases are reported. Service also counts its
// Init calls, which tells a new instance from a reused one.
class Service : public Vexlo::SingletonMono<Service> {
 public:
  static inline int inits = 0;
  void Init() { ++inits; }
};

class Placed : public Vexlo::SingletonMonoPersistent<Placed> {};
class OnDemand : public Vexlo::SingletonMonoAutoCreate<OnDemand> {};
class Kept : public Vexlo::SingletonPersistentAutoCreate<Kept> {};
class SceneOwned : public Vexlo::SingletonScene<SceneOwned> {};

// No asset exists for this type, so it stands for the failed load.
struct NoSuchAsset : Vexlo::SingletonScriptObject<NoSuchAsset> {
  int value = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(NoSuchAsset, value)
};

class SingletonTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The count is static and would otherwise carry over from the test before.
    Service::inits = 0;
    engine::SceneManager::RegisterScene("SingletonA", [](engine::Scene&) {
      engine::GameObject::Create("PlacedA")->AddComponent<Placed>();
    });
    engine::SceneManager::RegisterScene("SingletonB", [](engine::Scene&) {
      engine::GameObject::Create("PlacedB")->AddComponent<Placed>();
    });
    engine::SceneManager::RegisterScene("SingletonOwned", [](engine::Scene&) {
      engine::GameObject::Create("Owned")->AddComponent<SceneOwned>();
    });
  }
  // Steps frames until the load is done, ten at most, and then one more before the test looks at
  // the scene. Running out of frames is not reported here, so callers must check for what they
  // expect to find.
  static void Load(const std::string& scene) {
    auto op = engine::SceneManager::LoadSceneAsync(scene, false);
    for (int i = 0; i < 10 && !op->isDone; ++i) engine::Engine::Frame(1.0f / 60.0f);
    engine::Engine::Frame(1.0f / 60.0f);
  }
};

TEST_F(SingletonTest, CreatedOnDemandInitialisedOnceAndKeptAcrossALoad) {
  Service* s = Service::Ins();
  ASSERT_NE(s, nullptr);
  // This base names the object by the full type name with its namespace, while the auto-creating
  // bases tested below use the short name.
  EXPECT_EQ(s->gameObject()->name(), "(singleton) coretest.Service");
  EXPECT_EQ(Service::inits, 1);
  Load("SingletonA");
  EXPECT_EQ(Service::Ins(), s);
  EXPECT_EQ(Service::inits, 1);
}

TEST_F(SingletonTest, TwoInTheScenesLogAnErrorAndInitNeither) {
  testsupport::LogCapture log(engine::LogLevel::Error);
  // Both copies are placed before the first Ins(), so the lookup finds two. It still returns the
  // first, but logs an error and does not call Init.
  Service* first = engine::GameObject::Create("s1")->AddComponent<Service>();
  engine::GameObject::Create("s2")->AddComponent<Service>();
  EXPECT_EQ(Service::Ins(), first);
  EXPECT_EQ(Service::inits, 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "[Singleton] Something went really wrong  - there should never be more than 1 singleton!"));
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedUntilTheApplicationQuits) {
  testsupport::LogCapture log(engine::LogLevel::Warning);
  // Destroying at once means the next Ins() cannot find the old instance and must build another,
  // which brings the Init count to 2.
  engine::DestroyImmediate(Service::Ins()->gameObject());
  Service* again = Service::Ins();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Service::inits, 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

  engine::Engine::Quit();
  EXPECT_EQ(Service::Ins(), again);  // quit hooks may still reach a live instance
  // Only after the quit does a destroyed instance stay gone. Callers that run during shutdown must
  // therefore expect null.
  engine::DestroyImmediate(again->gameObject());
  EXPECT_EQ(Service::Ins(), nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                      "[Singleton] Instance 'coretest.Service' already destroyed on application quit. Won't create "
                      "again - returning null."));
}

TEST_F(SingletonTest, ThePlacedFirstCopyWinsAndLaterCopiesRemoveThemselves) {
  Load("SingletonA");
  Placed* first = Placed::Instance();
  ASSERT_NE(first, nullptr);
  Load("SingletonB");
  EXPECT_EQ(Placed::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<Placed>().size(), 1u);
  // The whole PlacedB object is gone, not just its component. The first copy outlived the scene
  // that placed it.
  EXPECT_EQ(engine::GameObject::Find("PlacedB"), nullptr);
}

TEST_F(SingletonTest, AutoCreatedInstancesLiveWithTheirSceneUnlessPersistent) {
  Load("SingletonA");
  OnDemand* lost = OnDemand::Instance();
  Kept* kept = Kept::Instance();
  EXPECT_EQ(lost->gameObject()->name(), "OnDemand");
  EXPECT_EQ(kept->gameObject()->name(), "Kept");
  // A second Kept made while the first is alive must neither replace it nor remain after the load.
  engine::GameObject::Create("Copy")->AddComponent<Kept>();
  Load("SingletonB");
  EXPECT_EQ(Kept::Instance(), kept);
  EXPECT_EQ(engine::FindObjectsOfType<Kept>().size(), 1u);
  // This call creates the new OnDemand that the next line counts, so the order matters. The old
  // pointer is not compared, because its object is gone and a new one might reuse the address.
  EXPECT_NE(OnDemand::Instance(), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<OnDemand>().size(), 1u);
}

TEST_F(SingletonTest, ASceneOwnedInstanceLivesExactlyAsLongAsItsScene) {
  EXPECT_EQ(SceneOwned::Ins(), nullptr);  // asking never creates one
  EXPECT_TRUE(engine::FindObjectsOfType<SceneOwned>().empty());
  Load("SingletonOwned");
  SceneOwned* owned = SceneOwned::Ins();
  ASSERT_NE(owned, nullptr);
  {
    testsupport::LogCapture log(engine::LogLevel::Error);
    // A second instance in the same scene is reported once and does not take over. The inner block
    // limits the capture to this one error.
    engine::GameObject::Create("Stray")->AddComponent<SceneOwned>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  }
  EXPECT_EQ(SceneOwned::Ins(), owned);
  Load("SingletonA");  // a single load replaces the scene and its instance with it
  EXPECT_EQ(SceneOwned::Ins(), nullptr);
}

TEST_F(SingletonTest, SettingsAssetsLoadByTypeNameAndMissingOnesAreRetried) {
  testsupport::LogCapture log(engine::LogLevel::Error);
  EXPECT_EQ(NoSuchAsset::Ins(), nullptr);
  // Two requests give two errors: a failed load is not remembered, so an asset that turns up later
  // could still be found.
  EXPECT_EQ(NoSuchAsset::Ins(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  ASSERT_NE(Vexlo::GameDefinesData::Ins(), nullptr);
  EXPECT_EQ(Vexlo::GameDefinesData::Ins()->MaxGiftProgress(), 10);
}

}  // namespace coretest
