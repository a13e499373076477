// The scenery behind the home screen: dressed in the selected skins, its display cars kept or
// replaced by the car chosen, its lawn left alone without a sprite, and shown again with the home
// screen after a level has hidden it.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "city/CityAmbient.h"
#include "city/CityFixture.h"
#include "city/MovableDecordHome.h"
#include "engine/Driver.h"
#include "engine/Random.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "ui/DialogMainMenu.h"
#include "ui/UIDialogController.h"

namespace citytest {
namespace {

using namespace Vexlo;

// Builds the home scenery from its shipped settings for each test, then checks what the dressing
// calls leave behind in it. Tests change the shop's selection or data, call an update on the
// scenery, and read the result through the helpers, which look at the slots and paths themselves.
// Set-up ends with the lawn hidden, so a test that expects it visible has to cause that.
class HomeSceneryTest : public CityFixture {
 protected:
  MovableDecordHome* home = nullptr;
  void SetUp() override {
    CityFixture::SetUp();
    RegisterGameScenes();
    home = MovableDecordHome::Build(MovableDecordHomeSettings::Load());
    engine::Driver::Frames(1);
    ASSERT_EQ(MovableDecordHome::Existing(), home);
    EXPECT_FALSE(home->_grass->gameObject()->activeSelf()) << "hidden until the home screen shows";
  }
  std::vector<engine::GameObject*> DisplayModels() const {
    std::vector<engine::GameObject*> out;
    // An empty slot gives a null entry instead of being skipped, so index i in the result is still
    // slot i.
    for (const auto& slot : home->_objectDecor) out.push_back(slot->transform()->childCount() ? slot->transform()->GetChild(0)->gameObject() : nullptr);
    return out;
  }
  static std::vector<uint64_t> IdsOf(const std::vector<engine::GameObject*>& objects) {
    std::vector<uint64_t> out;
    // A null entry becomes 0, which keeps the list the same length and order as the slots.
    for (const engine::GameObject* g : objects) out.push_back(g ? g->GetInstanceID() : 0);
    return out;
  }
  template <class Container>
  static engine::GameObject* Model(const engine::Ref<engine::GameObject>& path) {
    auto* container = path->GetComponentInChildren<Container>(true);
    // Null covers both a path without such a container and a container with no clone yet, so one
    // null check in a test catches either.
    return container ? container->skinClone.Get() : nullptr;
  }
  // The lookup is dereferenced unchecked: pass only ids the shop database holds.
  static const CarItemData& Car(int32_t id) { return *ShopDatabase::Ins()->GetItemDataCar(id); }
};

TEST_F(HomeSceneryTest, TheShippedSceneryIsDressedInTheSelectedSkins) {
  ASSERT_EQ(home->_lsMan.size(), 3u);
  ASSERT_EQ(home->_lsCar.size(), 2u);
  // Fatal because the slots are indexed below: with fewer than two, models[1] would read past the
  // end.
  ASSERT_EQ(home->_objectDecor.size(), 3u);
  home->UpdateMovableSkin();
  for (const auto& path : home->_lsMan) {
    ASSERT_NE(Model<HumanDecorContainer>(path), nullptr);
    EXPECT_EQ(Model<HumanDecorContainer>(path)->name(), "human_decor");
    EXPECT_NE(path->GetComponentInChildren<FollowPathCreator>(true)->_animator.Get(), nullptr) << "walks and pauses";
  }
  for (const auto& path : home->_lsCar) EXPECT_NE(Model<CarDecorContainer>(path), nullptr);
  const auto models = DisplayModels();
  EXPECT_EQ(models[0]->name(), Car(0).GetCarObject(1)) << "slot 0 shows the long car";
  EXPECT_EQ(models[1]->name(), Car(0).GetCarObject(0));
}

TEST_F(HomeSceneryTest, TheSameCarKeepsTheDisplayModelsAndAnotherReplacesThem) {
  // The random colours come from the scenery's own generator: the game's draws stay as they were.
  engine::Random::InitState(11);
  const int32_t untouched = engine::Random::Range(0, 1 << 30);
  // Seeding with 11 again rewinds the generator, so the draw after the update equals the one above
  // only if the update left the global generator's state alone.
  engine::Random::InitState(11);
  home->UpdateMovableSkin();
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), untouched);
  // Compared by instance id: a replaced object's memory may be reused by its successor.
  const auto first = IdsOf(DisplayModels());
  const uint64_t driving = Model<CarDecorContainer>(home->_lsCar[0])->GetInstanceID();
  home->UpdateMovableSkin();
  EXPECT_EQ(IdsOf(DisplayModels()), first) << "the same car: the models stay";
  EXPECT_NE(Model<CarDecorContainer>(home->_lsCar[0])->GetInstanceID(), driving) << "but the paths are dressed anew";
  // Both fields are set directly on the record; nothing redraws until the update below reads the
  // new selection.
  ShopSave::Ins()->unlockedCarIds = {0, 1};
  ShopSave::Ins()->CarSkinSelected = 1;
  home->UpdateMovableSkin();
  const auto second = DisplayModels();
  for (size_t i = 0; i < second.size(); ++i) {
    ASSERT_NE(second[i], nullptr);
    EXPECT_NE(second[i]->GetInstanceID(), first[i]) << i;
  }
  EXPECT_EQ(second[0]->name(), Car(1).GetCarObject(1));
}

TEST_F(HomeSceneryTest, AnEnvironmentWithoutALawnSpriteKeepsThePreviousLawn) {
  home->UpdateGrassDecor();
  const std::string lawn = home->_grass->sprite.name;
  // Without this, two empty names would compare equal at the end and the test would prove nothing.
  ASSERT_FALSE(lawn.empty());
  auto& environments = ShopDatabase::Ins()->DataEnvironment;
  // Clears the sprite in the shared database entry itself, through the reference; the selected id
  // serves as the index into the list.
  environments[static_cast<size_t>(ShopSave::Ins()->EnvironmentSkinIdSelected)].EnvironmentSprite.clear();
  home->UpdateEnvDecor();
  EXPECT_EQ(home->_grass->sprite.name, lawn);
}

TEST_F(HomeSceneryTest, TheHomeScreenShowsTheSceneryALevelHid) {
  UIDialogController* dialogs = UIDialogController::CreateManagerObject();
  home->SetVisibilityAllMovable(false);
  // Confirms the cars really went inactive, so finding them active later is the menu's doing.
  for (const auto& path : home->_lsCar) EXPECT_FALSE(path->activeSelf());
  auto* menu = dialogs->ShowDialog<DialogMainMenu>();
  ASSERT_NE(menu, nullptr);
  engine::Driver::Frames(2);
  for (const auto* list : {&home->_lsMan, &home->_lsCar, &home->_objectDecor})
    for (const auto& object : *list) EXPECT_TRUE(object->activeSelf()) << object->name();
  EXPECT_TRUE(home->_grass->gameObject()->activeSelf()) << "the lawn with it";
  // This test never calls UpdateMovableSkin itself, so the model must already come from building
  // the scenery or showing the menu.
  EXPECT_NE(Model<HumanDecorContainer>(home->_lsMan[0]), nullptr) << "and dressed";
}

}  // namespace
}  // namespace citytest
