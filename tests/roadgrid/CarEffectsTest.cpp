/*
 * Checks how a car looks and what it shows while driving: paint, direction arrow, trail, skid
 * marks, flames and exit emoji, and also how body colliders pass trigger events to their car. The
 * first fixture builds bare bodies by hand to test the paint rules; the second registers the car
 * templates, selects classic mode and instantiates whole cars named by the shop catalogue. Tests
 * set up a car, step the engine driver where time matters, and read the resulting state. The
 * colour index, shop selection, game mode and random generator are shared, so tests that depend on
 * one set it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "engine/Driver.h"
#include "engine/Effects.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "game/GameController.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/CarSkins.h"
#include "roadgrid/CarTemplates.h"
#include "roadgrid/EffectEmojiCarRelease.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "support/EngineTest.h"

namespace roadgridtest {

using namespace Quazzle;
using engine::Vector3;

class CarColorTest : public testsupport::EngineTest {
 protected:
  // The names matter: tests recognise a colour by the material name found in a slot.
  std::vector<engine::MaterialPtr> colours{std::make_shared<engine::Material>("c0"),
                                           std::make_shared<engine::Material>("c1"),
                                           std::make_shared<engine::Material>("c2")};
  /// A car body with two material slots over the three colours.
  CarSkinColorRender* MakeBody(bool ignoreSkin = false) {
    auto* go = engine::GameObject::Create("Body");
    auto* render = go->AddComponent<CarSkinColorRender>();
    render->_meshRenderer = go->AddComponent<engine::MeshRenderer>();
    // Both slots start with a material named own, so a body that was left unpainted reads as "own
    // own ".
    render->_meshRenderer->SetSharedMaterials({std::make_shared<engine::Material>("own"),
                                               std::make_shared<engine::Material>("own")});
    render->_materialsColor = colours;
    render->_ignoreCarSkin = ignoreSkin;
    return render;
  }
  // Joins the slot names in order with a space after each one, so two slots of c0 give "c0 c0 "
  // including the last space.
  static std::string SlotNames(const CarSkinColorRender* render) {
    std::string names;
    for (const auto& m : render->_meshRenderer->sharedMaterials()) names += m->name + " ";
    return names;
  }
};

TEST_F(CarColorTest, FourCarsOverThreeColoursTakeThemInTurn) {
  // The index is static and outlives a single test, so it is reset here to make c0 the first
  // colour handed out.
  CarSkinColorRender::CarSkinIndex = 0;
  std::vector<std::string> got;
  for (int i = 0; i < 4; ++i) {
    CarSkinColorRender* body = MakeBody();
    body->SetCarColor();
    got.push_back(SlotNames(body));
  }
  // The fourth car wraps round: with three colours, turn 3 falls on colour 0 again.
  EXPECT_EQ(got, (std::vector<std::string>{"c0 c0 ", "c1 c1 ", "c2 c2 ", "c0 c0 "}));
}

TEST_F(CarColorTest, AnIgnoringOrColourlessBodyKeepsItsMaterialsAndUsesNoColour) {
  CarSkinColorRender::CarSkinIndex = 0;
  CarSkinColorRender* ignoring = MakeBody(true);
  ignoring->SetCarColor();
  CarSkinColorRender* colourless = MakeBody();
  colourless->_materialsColor.clear();
  colourless->SetCarColor();
  EXPECT_EQ(SlotNames(ignoring), "own own ");
  EXPECT_EQ(SlotNames(colourless), "own own ");
  // Neither skipped body may use up a turn. The next ordinary body proves it by still getting c0.
  EXPECT_EQ(CarSkinColorRender::CarSkinIndex, 0);
  CarSkinColorRender* next = MakeBody();
  next->SetCarColor();
  EXPECT_EQ(SlotNames(next), "c0 c0 ");
}

/// A straight run along +x of `count` points that turns by `degrees` after point `corner`.
std::vector<Vector3> RouteTurningAt(size_t count, size_t corner, float degrees) {
  std::vector<Vector3> points{Vector3(0, 0, 0)};
  const float rad = degrees * 3.14159265f / 180.0f;
  for (size_t i = 1; i < count; ++i) {
    // Steps up to the corner go along +x and later ones take the turned direction. With 9 points,
    // corner 6 and 90 degrees, point 6 is (6,0,0) and point 7 is about (6,0,1). If the corner is
    // the last point, no step follows it and the route stays straight.
    const Vector3 step = i <= corner ? Vector3(1, 0, 0) : Vector3(std::cos(rad), 0, std::sin(rad));
    points.push_back(points.back() + step);
  }
  return points;
}

TEST(SkidCornerRule, MarksOnlySharpCornersOfLongRoutes) {
  struct Case {
    const char* name;
    std::vector<Vector3> route;
    std::vector<size_t> corners;
  };
  std::vector<Vector3> withRepeat = RouteTurningAt(9, 6, 90);
  // Doubles the corner, so points 6 and 7 are the same. The step between them has no length, and
  // neither copy has both a direction in and a direction out to compare.
  withRepeat.insert(withRepeat.begin() + 6, withRepeat[6]);
  // The cases sit on both sides of each limit: 35 degrees is not enough but 36 is, index 4 is too
  // early, and a route of seven points is too short even with a right angle at index 5.
  const std::vector<Case> cases{
      {"right angle at the 7th point", RouteTurningAt(9, 6, 90), {6}},
      {"seven points", RouteTurningAt(7, 5, 90), {}},
      {"exactly 35 degrees", RouteTurningAt(9, 6, 35), {}},
      {"just past 35 degrees", RouteTurningAt(9, 6, 36), {6}},
      {"corner before index 5", RouteTurningAt(9, 4, 90), {}},
      {"corner on the last point", RouteTurningAt(9, 8, 90), {}},
      {"straight", RouteTurningAt(10, 9, 0), {}},
      {"a repeated corner point gives no direction", withRepeat, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SkidCornerIndices(c.route), c.corners) << c.name;
}

TEST_F(CarColorTest, HomeAndBusOutPaints) {
  CarSkinColorRender* body = MakeBody();
  std::set<std::string> seen;
  // One seeded generator serves all the draws, so the run repeats exactly.
  engine::Rng rng{3u};
  for (int i = 0; i < 40; ++i) {
    body->RandomlySetCarColorAtHome(rng);
    const std::string slots = SlotNames(body);
    // Each name with its space takes three characters, so the two halves of the text are the two
    // slots.
    EXPECT_EQ(slots.substr(0, 3), slots.substr(3, 3)) << "every slot the same colour";
    seen.insert(slots);
  }
  EXPECT_EQ(seen.size(), 3u);  // every colour can come up
  CarSkinColorRender* single = MakeBody();
  // Cut down to a single colour, the list leaves nothing to choose between, and the body must keep
  // its own materials.
  single->_materialsColor.resize(1);
  single->RandomlySetCarColorAtHome(rng);
  EXPECT_EQ(SlotNames(single), "own own ");  // one colour is no choice: the model keeps its own

  // The bus-out car: every body and hood mesh holds just the one material.
  auto* bus = engine::GameObject::Create("Bus");
  auto* render = bus->AddComponent<CarSkinColorRender>();
  for (auto* list : {&render->_meshBodyBO, &render->_meshHoodBO})
    for (int i = 0; i < 2; ++i) {
      auto* mesh = engine::GameObject::Create("Mesh", bus->transform())->AddComponent<engine::MeshRenderer>();
      // Each mesh starts with two materials, so the final check shows that the list was replaced
      // by a single entry and not merely repainted slot by slot.
      mesh->SetSharedMaterials({colours[0], colours[1]});
      list->emplace_back(mesh);
    }
  render->SetColorBusOutCar(colours[2]);
  for (auto* list : {&render->_meshBodyBO, &render->_meshHoodBO})
    for (const auto& mesh : *list) EXPECT_EQ(mesh->sharedMaterials(), std::vector<engine::MaterialPtr>{colours[2]});
}

/// The shipped car templates in an empty scene.
class CarTemplateTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Templates are registered before any test body runs, since MakeCar instantiates them by name.
    RegisterCarTemplates();
    // The mode is shared by all tests and one of them switches to bus-out, so each test starts
    // again from classic.
    Vexlo::GameController::SetGameMode(Vexlo::EGameMode::Classic);
  }
  /// The first catalogue car of a length (2 or 3).
  static CarObject* MakeCar(int32_t size = 2) {
    // The scene objects are ordered by length, so size minus 2 is the index: length 2 takes entry
    // 0 and length 3 takes entry 1. Other sizes would fall outside this mapping.
    const std::string name = Vexlo::ShopDatabase::Ins()->DataCar.front().carSceneObjects[static_cast<size_t>(size - 2)];
    engine::GameObject* object = engine::Instantiate(name);
    return object != nullptr ? object->GetComponent<CarObject>() : nullptr;
  }
  // A default config is enough for tests that do not care about direction. It also makes the car
  // pick up its trail, which has no id before this call.
  static void Configure(CarObject* car) { car->SetCarConfig(CarConfig{}, engine::Quaternion::identity(), "car_1"); }
  /// The trail instances under every anchor of the car, by anchor.
  static std::vector<std::string> TrailsUnderAnchors(const CarObject* car) {
    // Gives one entry per anchor, in order, with an empty string where nothing hangs. Children
    // already marked as destroyed are skipped, so a replaced trail is not counted beside its
    // successor.
    std::vector<std::string> names;
    for (const auto& anchor : car->Trail->_trailPos) {
      std::string here;
      for (int i = 0; i < anchor->childCount(); ++i)
        if (!anchor->GetChild(i)->gameObject()->IsDestroyed()) here += anchor->GetChild(i)->name();
      names.push_back(here);
    }
    return names;
  }
};

TEST_F(CarTemplateTest, EveryCarTemplateCarriesItsLooksAndEffects) {
  for (int32_t size : {2, 3}) {
    CarObject* car = MakeCar(size);
    ASSERT_NE(car, nullptr) << size;
    EXPECT_EQ(car->Size(), size);
    ASSERT_TRUE(car->_carDirectionUI) << size;
    for (const auto& arrow : car->_carDirectionUI->_directions) EXPECT_TRUE(arrow) << size;
    ASSERT_TRUE(car->GetCarSkinColorRender()) << size;
    const auto& colours = car->GetCarSkinColorRender()->_materialsColor;
    ASSERT_EQ(static_cast<int32_t>(colours.size()), Vexlo::kCarColorCount) << size;
    std::set<std::string> distinct;
    // Builds a key from the three colour channels, so two materials with different names but the
    // same colour would count as one.
    for (const auto& m : colours) distinct.insert(std::to_string(m->color.r) + std::to_string(m->color.g) + std::to_string(m->color.b));
    EXPECT_EQ(static_cast<int32_t>(distinct.size()), Vexlo::kCarColorCount) << "each colour looks different";
    ASSERT_TRUE(car->Trail) << size;
    EXPECT_GE(car->Trail->_trailPos.size(), 1u);
    for (const auto& anchor : car->Trail->_trailPos) EXPECT_TRUE(anchor->gameObject()->CompareTag("TrailPosition"));
    ASSERT_TRUE(car->_speedUpEffect) << size;
    // A fresh car must be at rest: no flames playing and the rockets hidden until the effect is
    // started.
    EXPECT_FALSE(car->_speedUpEffect->IsPlaying());
    for (const auto& decor : car->_speedUpEffect->_rocketDecords) EXPECT_FALSE(decor->activeSelf());
    EXPECT_TRUE(car->_carPhysic && car->_carPhysic->_rigidbody && car->_carPhysic->_boxCollider) << size;
    EXPECT_TRUE(car->hitParticle && car->smokeParticle && car->armAnimator && car->_animation) << size;
    ASSERT_TRUE(car->_CarSkinBox) << size;
    EXPECT_FALSE(car->_CarSkinBox->enabled()) << "the body's own box waits for a bump";
    // The marks are instantiated under the car, and the checks below confirm that the controller
    // found that car without being told.
    engine::GameObject* marks = engine::Instantiate(car->SkidmarkTrailObject, car->transform());
    ASSERT_NE(marks, nullptr);
    auto* pair = marks->GetComponent<SkidmarksController>();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->_carObject.Get(), car);
    ASSERT_TRUE(pair->_leftSkidmark && pair->_rightSkidmark);
    EXPECT_FALSE(pair->_leftSkidmark->_trail->emitting);
    EXPECT_TRUE(pair->_car);
  }
  EXPECT_NE(engine::Instantiate(kBulldozerTemplate), nullptr);
  // The trail templates are named by shop data, so a wrong name in the catalogue would show up
  // here.
  for (const auto& trail : Vexlo::ShopDatabase::Ins()->DataTrail) EXPECT_NE(engine::Instantiate(trail.TemplateTrail), nullptr) << trail.TemplateTrail;
}

TEST_F(CarTemplateTest, TheArrowShowsTheRouteAndHidesAsTheCarLeaves) {
  CarObject* car = MakeCar();
  CarConfig config;
  // The same car is configured again for each direction, so the arrow shown before has to be
  // switched off as well as the new one switched on.
  for (int32_t direction = 0; direction < CarDirectionUI::kDirectionCount; ++direction) {
    config.Direction = direction;
    car->SetCarConfig(config, engine::Quaternion::identity(), "car_1");
    for (int32_t i = 0; i < CarDirectionUI::kDirectionCount; ++i)
      EXPECT_EQ(car->_carDirectionUI->_directions[static_cast<size_t>(i)]->activeSelf(), i == direction) << direction;
  }
  car->_carDirectionUI->SetVisible(false);
  EXPECT_FALSE(car->_carDirectionUI->gameObject()->activeSelf());
}

TEST_F(CarTemplateTest, TheTrailFollowsTheSelectionAndIsZeroInBusOut) {
  Vexlo::ShopDatabase* db = Vexlo::ShopDatabase::Ins();
  ASSERT_GE(db->DataTrail.size(), 3u);
  db->DataTrail[2].PositionIdx = 1;  // the third trail hangs on the second anchor
  // Init runs after the edit above, so what it prepares from the catalogue includes the changed
  // anchor.
  db->Init();
  Vexlo::ShopSave* shop = Vexlo::ShopSave::Ins();
  // Selected before the car is configured, because configuring is what reads the selection and
  // builds the trail.
  shop->TrailSkinIdSelected = 1;
  CarObject* car = MakeCar();
  EXPECT_EQ(car->Trail->TrailID, -1);
  Configure(car);
  const std::string second = db->DataTrail[1].TemplateTrail, third = db->DataTrail[2].TemplateTrail;
  EXPECT_EQ(car->Trail->TrailID, 1);
  EXPECT_EQ(TrailsUnderAnchors(car), (std::vector<std::string>{second, ""}));
  ASSERT_TRUE(car->Trail->_particleTrail);
  EXPECT_FALSE(car->Trail->_particleTrail->gameObject()->activeSelf()) << "hidden until the car drives";
  car->Trail->Play();
  EXPECT_TRUE(car->Trail->_particleTrail->gameObject()->activeSelf());
  EXPECT_TRUE(car->Trail->_particleTrail->isPlaying());

  // The same selection raised again keeps the very instance, playing.
  engine::Ref<engine::ParticleSystem> kept = car->Trail->_particleTrail;
  Vexlo::EventDispatch::RaiseEvent(Vexlo::Defines::Events::TrailChange);
  engine::Driver::Frames(1);
  EXPECT_TRUE(kept);
  EXPECT_EQ(car->Trail->_particleTrail.Get(), kept.Get());
  EXPECT_TRUE(kept->isPlaying());

  // Another selection rebuilds it under the anchor its item names.
  shop->TrailSkinIdSelected = 2;
  Vexlo::EventDispatch::RaiseEvent(Vexlo::Defines::Events::TrailChange);
  engine::Driver::Frames(1);
  // The old instance must really be gone, not just hidden or moved to the other anchor.
  EXPECT_FALSE(kept);
  EXPECT_EQ(TrailsUnderAnchors(car), (std::vector<std::string>{"", third}));
  car->Trail->Stop();
  EXPECT_FALSE(car->Trail->_particleTrail->gameObject()->activeSelf());

  // Bus-out cars always wear trail 0.
  Vexlo::GameController::SetGameMode(Vexlo::EGameMode::BusOut);
  CarObject* bus = MakeCar();
  Configure(bus);
  // The saved selection is still 2 here, so the 0 comes from the mode and not from the shop.
  EXPECT_EQ(bus->Trail->TrailID, 0);
  EXPECT_EQ(TrailsUnderAnchors(bus), (std::vector<std::string>{db->DataTrail[0].TemplateTrail, ""}));

  // A saved selection past the catalogue leaves the car without a trail rather than out of bounds.
  Vexlo::GameController::SetGameMode(Vexlo::EGameMode::Classic);
  // The index lies far beyond the catalogue. The car's old trail is removed and nothing takes its
  // place, so later calls must cope with having no particle system.
  shop->TrailSkinIdSelected = 99;
  Vexlo::EventDispatch::RaiseEvent(Vexlo::Defines::Events::TrailChange);
  engine::Driver::Frames(1);
  EXPECT_EQ(TrailsUnderAnchors(car), (std::vector<std::string>{"", ""}));
  car->Trail->Play();  // nothing to play, and no crash
}

TEST_F(CarTemplateTest, SkidMarksDrawNearTheCornerThenFadeAndGo) {
  CarObject* car = MakeCar();
  Configure(car);
  // The marks depend on the car driving forward; the later switch to MoveBack makes them
  // disappear.
  car->SetCarStatus(CarObject::CarMoveStatus::MoveStraight);
  const engine::Vector3 corner{5.0f, 0.0f, 5.0f};
  // Each call hangs a new pair under the car and hands it the corner. It returns a Ref because the
  // pair destroys itself, and the test has to notice that without touching a dead object.
  auto make = [&] {
    auto* pair = engine::Instantiate(car->SkidmarkTrailObject, car->transform())->GetComponent<SkidmarksController>();
    pair->SetUp(corner);
    return engine::Ref<SkidmarksController>(pair);
  };
  engine::Ref<SkidmarksController> pair = make();
  EXPECT_TRUE(pair->_leftSkidmark->canBeUsing && pair->_rightSkidmark->canBeUsing);
  EXPECT_EQ(pair->_rightSkidmark->targetTurnPoint, corner);
  engine::Driver::Frames(2);
  EXPECT_FALSE(pair->isSteering) << "far from its corner it stays idle";
  // The car is now 0.3 from the corner, which is near enough to start drawing.
  car->transform()->SetPosition({5.0f, 0.0f, 5.3f});
  engine::Driver::Frames(1);
  EXPECT_TRUE(pair->isSteering);
  EXPECT_TRUE(pair->_leftSkidmark->_trail->emitting && pair->_rightSkidmark->_trail->emitting);
  // At a distance of 1.0 drawing ends, so the limit lies somewhere between 0.3 and 1.0.
  car->transform()->SetPosition({5.0f, 0.0f, 6.0f});
  engine::Driver::Frames(1);
  EXPECT_FALSE(pair->isSteering);
  EXPECT_FALSE(pair->_leftSkidmark->_trail->emitting);
  // Holding the shared material keeps it alive after the pair is gone, so the final alpha can
  // still be read.
  const engine::MaterialPtr left = pair->_leftSkidmark->_trail->material();
  engine::Driver::Seconds(0.9);
  EXPECT_FLOAT_EQ(left->color.a, 1.0f) << "the fade waits 1 s";
  // About 1.5 s after drawing stopped, the one-second wait is over and the fade is under way but
  // not finished, so the alpha lies between 0 and 1.
  engine::Driver::Seconds(0.6);
  EXPECT_GT(left->color.a, 0.0f);
  EXPECT_LT(left->color.a, 1.0f);
  // Ends as soon as the pair is gone; the limit of 120 frames turns a pair that stays into a
  // failed check instead of an endless loop.
  for (int i = 0; i < 120 && pair; ++i) engine::Driver::Frames(1);
  EXPECT_FALSE(pair) << "gone once faded";
  EXPECT_FLOAT_EQ(left->color.a, 0.0f);

  // A car that stops driving forward while drawing takes its marks away at once.
  pair = make();
  car->transform()->SetPosition(corner);
  engine::Driver::Frames(1);
  ASSERT_TRUE(pair->isSteering);
  car->SetCarStatus(CarObject::CarMoveStatus::MoveBack);
  engine::Driver::Frames(1);
  EXPECT_FALSE(pair);
  // One whose corner is never reached stays idle under the car.
  pair = make();
  engine::Driver::Seconds(3.0);
  EXPECT_TRUE(pair);
}

TEST_F(CarTemplateTest, TheFlamesShowForThreeTenthsOfASecond) {
  CarObject* car = MakeCar();
  SpeedUpEffect* flames = car->_speedUpEffect.Get();
  // Measured in unscaled time, so a change of the game's time scale would not alter the measured
  // duration.
  const double start = engine::Time::unscaledTime;
  flames->PlayEffect();
  EXPECT_TRUE(flames->IsPlaying());
  for (const auto& decor : flames->_rocketDecords) EXPECT_TRUE(decor->activeSelf());
  // Bounds the wait below, so flames that failed to stop would not hang the test.
  int frames = 0;
  while (flames->IsPlaying() && frames++ < 120) engine::Driver::Frames(1);
  const double shown = engine::Time::unscaledTime - start;
  EXPECT_GE(shown, SpeedUpEffect::kShowSeconds - 1e-4);
  // The end can be noticed only when a frame runs, so the effect may last up to one frame longer
  // than its set time.
  EXPECT_LT(shown, SpeedUpEffect::kShowSeconds + engine::Driver::kFrameTime + 1e-4);
  for (const auto& decor : flames->_rocketDecords) EXPECT_FALSE(decor->activeSelf());
  // A car-on-car hit stops the flames but leaves the rockets to their own timer.
  flames->PlayEffect();
  flames->StopEffect();
  EXPECT_FALSE(flames->IsPlaying());
  for (const auto& decor : flames->_rocketDecords) EXPECT_TRUE(decor->activeSelf());
}

TEST_F(CarTemplateTest, ABodyColliderRelaysToItsCarOnceAndTheCarsOwnIsNotDoubled) {
  // Counts the trigger calls that reach the car, whether they come from the engine directly or
  // through a linker.
  struct Counting : CarObject {
    int entered = 0, left = 0;
    void OnTriggerEnter(engine::Collider&) override { ++entered; }
    void OnTriggerExit(engine::Collider&) override { ++left; }
  };
  // A car whose own kinematic body hears its own box; a child with a body of its own relays.
  auto* root = engine::GameObject::Create("Car");
  auto* car = root->AddComponent<Counting>();
  root->AddComponent<engine::BoxCollider>();
  root->AddComponent<engine::Rigidbody>()->isKinematic = true;
  // This linker sits on the same object as the car, which already hears the box itself. If it
  // relayed as well, one entry would count twice.
  root->AddComponent<CarObjectLinker>()->car = car;
  auto* child = engine::GameObject::Create("Bumper", root->transform());
  // Three units of distance let the zone touch one box at a time, so each count belongs to a
  // single source.
  child->transform()->SetLocalPosition({0.0f, 0.0f, 3.0f});
  // With its own rigidbody, the child receives its box's events instead of the root, so the car
  // hears of them through the child's linker.
  child->AddComponent<engine::Rigidbody>()->isKinematic = true;
  child->AddComponent<engine::BoxCollider>();
  child->AddComponent<CarObjectLinker>()->car = car;
  auto* zone = engine::GameObject::Create("Zone");
  zone->AddComponent<engine::BoxCollider>()->isTrigger = true;
  zone->transform()->SetPosition({0.0f, 0.0f, 50.0f});
  engine::Driver::Frames(2);
  // Each entry is a place for the zone and the number of calls expected there: first at the car's
  // own box, then at the child's. Both must give exactly one.
  const std::pair<engine::Vector3, int> places[] = {{{0, 0, 0}, 1}, {{0, 0, 3}, 1}};
  for (const auto& [at, count] : places) {
    car->entered = car->left = 0;
    zone->transform()->SetPosition(at);
    engine::Driver::Frames(2);
    EXPECT_EQ(car->entered, count) << at.z;
    // Moving the zone far away produces the matching exit and leaves it clear of both boxes before
    // the next place.
    zone->transform()->SetPosition({0.0f, 0.0f, 50.0f});
    engine::Driver::Frames(2);
    EXPECT_EQ(car->left, count) << at.z;
  }
}

/// An exit emoji with its sprite, shown at once.
engine::Ref<EffectEmojiCarRelease> ShowEmoji() {
  auto* object = engine::GameObject::Create("Emoji");
  auto* sprite = engine::GameObject::Create("Sprite", object->transform())->AddComponent<engine::SpriteRenderer>();
  auto* effect = object->AddComponent<EffectEmojiCarRelease>();
  effect->_renderer = sprite;
  // The renderer is assigned before Awake is called by hand, then Init supplies the position and
  // sprite, and Show starts last.
  effect->Awake();
  effect->Init({0.0f, 0.0f, 0.0f}, "Emoji_1", {0.2f, 0.2f});
  effect->StartRoutine(effect->Show());
  return engine::Ref<EffectEmojiCarRelease>(effect);
}

TEST_F(CarTemplateTest, EmojiFlightsAreDrawnOneByOneFromTheSharedGenerator) {
  std::vector<double> flights;
  for (uint32_t seed : {7u, 8u}) {
    engine::Random::InitState(seed);
    // A separate generator with the same seed predicts the first draw of the shared one. This
    // holds as long as nothing else draws between InitState and the start of the flight.
    const double drawn = engine::Rng(seed).Range(1.3f, 1.8f);
    const double start = engine::Time::time;
    engine::Ref<EffectEmojiCarRelease> emoji = ShowEmoji();
    for (int f = 0; f < 200 && emoji; ++f) engine::Driver::Frames(1);
    ASSERT_FALSE(emoji) << "hides itself at the end of its flight";
    // The fixed 0.05 s is taken off the elapsed time, so what remains can be compared with the
    // drawn flight time.
    const double flight = engine::Time::time - start - 0.05;
    EXPECT_GE(flight, 1.3 - 1e-3);
    EXPECT_LE(flight, 1.8 + 2 * engine::Driver::kFrameTime);
    // Ties the measured flight to the predicted draw within two frames, since both the start and
    // the end fall on whole frames.
    EXPECT_NEAR(flight, drawn, 2 * engine::Driver::kFrameTime) << seed;
    flights.push_back(drawn);
  }
  // Different seeds must give different lengths. The stored values are the predictions, each
  // already matched to a real flight above.
  EXPECT_NE(flights[0], flights[1]);
}

}  // namespace roadgridtest
