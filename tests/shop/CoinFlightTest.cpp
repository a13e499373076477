// The coin flight: how many images a flight shows, one call-back per flight however it ends (landing,
// no image, its target or container gone), IsSpawning counting the main flights still on their way,
// the landing times, the floating label and the pool's reuse.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "shop/CurrencyCloudController.h"
#include "support/UiFixture.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;
using Item = CurrencyCloudController::Item;

// Launches coin and ticket flights between two rects, advances engine frames, and watches the
// callbacks, the images in the air, the pool and IsSpawning. Main starts the kind of flight that
// IsSpawning counts; the scene-to-canvas call starts a kind it does not. Many checks depend on
// when they run: a flight's callback comes with its first landing, 0.7 to 0.9 s after launch, and
// its last image is down by 1.3 s, so the waits are chosen around those times.
class CoinFlightTest : public testsupport::UiFixture {
 protected:
  UIDialogController* dialogs = nullptr;
  CurrencyCloudController* cloud = nullptr;
  engine::RectTransform* from = nullptr;
  engine::RectTransform* to = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    dialogs = UIDialogController::CreateManagerObject();
    cloud = CurrencyCloudController::currencyCloud();
    ASSERT_NE(cloud, nullptr);
    from = MakeRect("From", dialogs, {0, -600}, {100, 100});
    to = MakeRect("To", dialogs, {300, 800}, {90, 90});
  }
  // A null target falls back to the fixture's own rect, so only tests that move or destroy the
  // target pass one.
  void Main(int32_t count, std::function<void()> hit, engine::RectTransform* target = nullptr) {
    CurrencyCloudController::SpawnCurrencyWithUIComponent(Item::Coin, from, count, "", nullptr, target ? target : to,
                                                          std::move(hit));
  }
};

TEST_F(CoinFlightTest, AFlightShowsItsClampedCountAndCallsBackOnce) {
  struct Case {
    bool main;
    int32_t asked, shown;
  };
  // The two kinds have different caps: a main flight asked for 60 shows 50, the other asked for 30
  // shows 20, and smaller counts such as 7 and 3 pass unchanged.
  for (const Case& c : {Case{true, 60, 50}, Case{true, 7, 7}, Case{false, 30, 20}, Case{false, 3, 3}}) {
    int hits = 0;
    auto hit = [&hits] { ++hits; };
    if (c.main) Main(c.asked, hit);
    else CurrencyCloudController::SpawnCurrencyFromSceneObjectCanvasToMainCanvas(Item::Ticket, from, c.asked, to, nullptr,
                                                                                 dialogs->transform(), hit);
    // Read before a frame has run, so the images are counted as flying from the spawn call itself.
    EXPECT_EQ(cloud->FlyingCount(), c.shown) << c.asked;
    EXPECT_EQ(CurrencyCloudController::IsSpawning(), c.main) << c.asked;
    // Longer than the 1.3 s a last image may take, so nothing still refers to this round's hits
    // when it goes out of scope.
    engine::Driver::Seconds(1.5);
    EXPECT_EQ(hits, 1) << c.asked;
    EXPECT_EQ(cloud->FlyingCount(), 0) << c.asked;
    EXPECT_FALSE(CurrencyCloudController::IsSpawning()) << c.asked;
  }
  // Sixty images were never out at once: the pool of 100 served every flight.
  EXPECT_EQ(cloud->PoolCount(), CurrencyCloudController::kPoolSize);
}

TEST_F(CoinFlightTest, TheFirstImageLandsAfterItsScatterAndTheLastByOnePointThreeSeconds) {
  const float start = engine::Time::time;
  // Negative until the callback runs, which lets the assertion below tell a missing call from an
  // early one.
  float landed = -1.0f;
  Main(50, [&landed] { landed = engine::Time::time; });
  while (cloud->FlyingCount() > 0 && engine::Time::time - start < 3.0f) engine::Driver::Frames(1);
  // Taken when the loop ends, either because no image is left or because its 3 s limit stopped a
  // flight that never finishes.
  const float last = engine::Time::time - start;
  ASSERT_GE(landed, 0.0f);
  // One frame of tolerance on each side, because engine time moves in whole frames and a landing
  // is noticed only on one.
  EXPECT_GE(landed - start, 0.7f - engine::Driver::kFrameTime);
  EXPECT_LE(landed - start, 0.9f + engine::Driver::kFrameTime);
  EXPECT_LE(last, 1.3f + engine::Driver::kFrameTime);
}

TEST_F(CoinFlightTest, ThreeFlightsAtOnceEachCallBackOnceAndIsSpawningLastsUntilTheLast) {
  engine::RectTransform* far = MakeRect("Far", dialogs, {-400, 900}, {90, 90});
  std::vector<int> hits(3, 0);
  Main(48, [&hits] { ++hits[0]; });
  Main(2, [&hits] { ++hits[1]; });
  engine::Driver::Seconds(0.5);
  Main(50, [&hits] { ++hits[2]; }, far);
  // Nothing lands within the first 0.5 s, so 48 + 2 + 50 images are out together and use up the
  // pool of 100 exactly.
  EXPECT_EQ(cloud->FlyingCount(), 100);
  EXPECT_EQ(cloud->PoolCount(), CurrencyCloudController::kPoolSize);  // no image made past the pool
  // The first two flights are now 0.95 s old, past the latest first landing at 0.9 s, while the
  // third is 0.45 s old and cannot land before 0.7 s.
  engine::Driver::Seconds(0.45);
  // The first two have landed; the third still flies, so a single flag cleared by them would lie.
  EXPECT_EQ(hits, (std::vector<int>{1, 1, 0}));
  EXPECT_TRUE(CurrencyCloudController::IsSpawning());
  engine::Driver::Seconds(1.5);
  EXPECT_EQ(hits, (std::vector<int>{1, 1, 1}));
  EXPECT_FALSE(CurrencyCloudController::IsSpawning());
}

TEST_F(CoinFlightTest, AFlightWithoutImagesCallsBackAtOnce) {
  for (int32_t count : {0, -3}) {
    int hits = 0;
    Main(count, [&hits] { ++hits; });
    // No frame runs in between: with nothing to land, the callback has to come from inside the
    // spawn call.
    EXPECT_EQ(hits, 1) << count;
    EXPECT_FALSE(CurrencyCloudController::IsSpawning()) << count;
  }
  int hits = 0;
  // A missing start rect is handled like a count of zero, so the caller still gets its callback.
  CurrencyCloudController::SpawnCurrencyWithUIComponent(Item::Coin, nullptr, 10, "", nullptr, to, [&hits] { ++hits; });
  EXPECT_EQ(hits, 1);
}

TEST_F(CoinFlightTest, AFlightCutOffMidWayCallsBackAtOnce) {
  struct Case {
    const char* name;
    std::function<void(engine::RectTransform* target, engine::Transform* parent)> cut;
  };
  // Each cut removes something the flights depend on: the rect they head for, or the parent that
  // holds their images, destroyed or merely deactivated.
  const Case cases[] = {
      {"target destroyed", [](engine::RectTransform* target, engine::Transform*) { engine::DestroyImmediate(target->gameObject()); }},
      {"container destroyed", [](engine::RectTransform*, engine::Transform* parent) { engine::DestroyImmediate(parent->gameObject()); }},
      {"container hidden", [](engine::RectTransform*, engine::Transform* parent) { parent->gameObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    engine::RectTransform* target = MakeRect("Target", dialogs, {0, 800}, {90, 90});
    // Taken while the target is alive, so the end of the loop can tell whether the cut already
    // destroyed it.
    engine::Ref<engine::GameObject> targetObject(target->gameObject());
    engine::RectTransform* parent = MakeRect("Container", dialogs, {0, 0}, {1000, 2000});
    std::vector<int> hits(3, 0);
    // Three flights share one target and container, so a single cut has to end each of them, not
    // just the first.
    for (int i = 0; i < 3; ++i)
      CurrencyCloudController::SpawnCurrencyWithUIComponent(Item::Coin, from, 20, "", nullptr, target,
                                                            [&hits, i] { ++hits[i]; }, parent->transform());
    // Well before the earliest landing at 0.7 s, so the callbacks checked below can only come from
    // the cut.
    engine::Driver::Seconds(0.3);
    c.cut(target, parent->transform());
    engine::Driver::Frames(2);
    EXPECT_EQ(hits, (std::vector<int>{1, 1, 1})) << c.name;
    EXPECT_FALSE(CurrencyCloudController::IsSpawning()) << c.name;
    EXPECT_EQ(cloud->FlyingCount(), 0) << c.name;
    // Runs past the time the flights would have landed, to show that a cut flight does not call
    // back a second time.
    engine::Driver::Seconds(1.5);
    EXPECT_EQ(hits, (std::vector<int>{1, 1, 1})) << c.name;
    if (targetObject) engine::DestroyImmediate(targetObject.Get());
  }
  // Images destroyed with their container were replaced: the next flight still shows all of its.
  Main(50, [] {});
  EXPECT_EQ(cloud->FlyingCount(), 50);
}

TEST_F(CoinFlightTest, AFlightCutOffByASceneChangeCallsBackAtOnce) {
  engine::SceneManager::RegisterScene("NextScene", [](engine::Scene&) {});
  int hits = 0;
  Main(30, [&hits] { ++hits; });
  auto load = engine::SceneManager::LoadSceneAsync("NextScene", true);
  while (!load->isDone) engine::Driver::Frames(1);
  // Loading the scene alone must not end the flight. This also proves that no image landed during
  // the load, so the later callback comes from switching the active scene.
  ASSERT_EQ(hits, 0);
  ASSERT_TRUE(engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("NextScene")));
  engine::Driver::Frames(1);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(CurrencyCloudController::IsSpawning());
  EXPECT_EQ(cloud->FlyingCount(), 0);
}

TEST_F(CoinFlightTest, TheFloatingLabelRisesAboveTheStartAndGoes) {
  // The callback is left empty here, which a flight must accept.
  CurrencyCloudController::SpawnCurrencyWithUIComponent(Item::Coin, from, 5, "+40", nullptr, to, {});
  engine::Text* label = cloud->floatingText.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->gameObject()->activeSelf());
  EXPECT_EQ(label->text(), "+40");
  const float startY = label->transform()->position().y;
  engine::Driver::Seconds(0.5);
  EXPECT_GT(label->transform()->position().y, startY);
  // One second after the spawn the label is deactivated again, though it was still rising from its
  // start at the halfway check.
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(label->gameObject()->activeSelf());
}

TEST_F(CoinFlightTest, TheScatterDrawsFromItsOwnGenerator) {
  // Both states are recorded before the flight: the scatter must advance its own generator and
  // leave the global one untouched, or showing coins would shift the results of later global
  // draws.
  const uint64_t global = engine::Random::Global().state();
  const uint64_t own = cloud->ScatterRng().state();
  Main(10, [] {});
  engine::Driver::Seconds(1.5);  // the landing shake too
  EXPECT_EQ(engine::Random::Global().state(), global);
  EXPECT_NE(cloud->ScatterRng().state(), own);
  // Two generators keep the draws apart. The squared length is compared with the squared radius,
  // 22500 for the sphere and 4 for the disc, plus a small allowance for float rounding.
  engine::Rng a(7), b(7);
  for (int i = 0; i < 20; ++i) {
    const engine::Vector3 p = RandomInSphere(a, 150.0f), q = RandomInDisc(b, 2.0f);
    EXPECT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 150.0f * 150.0f + 1e-2f);
    EXPECT_LE(q.x * q.x + q.y * q.y, 4.0f + 1e-4f);
    EXPECT_EQ(q.z, 0.0f);
  }
}

}  // namespace
