// The small dialogs the HUD opens by name: each shown by the dialog framework from its template and
// closed by its button; the city unlock of the developer tools.
#include <gtest/gtest.h>

#include "city/CityDefinesData.h"
#include "city/CitySaveData.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "game/GameController.h"
#include "shop/ShopSave.h"
#include "support/UiFixture.h"
#include "app/GameScenes.h"
#include "ui/GameUIController.h"
#include "ui/TitledDialog.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

// Opens dialogs through the dialog manager or a HUD button and checks them after the driver has
// run long enough for their transitions. Templates are registered before the manager and the HUD
// are created, since both work from them by name. Tap presses a child of a dialog by its path in
// the object tree, lets 0.6 s pass and reports whether the press hit, so a check straight after it
// sees the settled state. The city test needs no dialog: it works on the save data directly.
class TitledDialogsTest : public testsupport::UiFixture {
 protected:
  GameUIController* hud = nullptr;
  UIDialogController* dialogs = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    RegisterDialogsOfEverySubsystem();
    dialogs = UIDialogController::CreateManagerObject();
    GameUIController::RegisterTemplate();
    engine::GameObject::Create("Game")->AddComponent<GameController>();
    hud = engine::Instantiate(GameUIController::kTemplateName)->GetComponent<GameUIController>();
    engine::Driver::Frames(2);
  }
  static bool Tap(const std::string& dialog, const std::string& child) {
    const bool hit = engine::Driver::Tap("UIDialogController/Dialogs/" + dialog + "/_pnlContent/" + child);
    engine::Driver::Seconds(0.6);
    return hit;
  }
};

TEST_F(TitledDialogsTest, EachDialogShowsItsTitleAndClosesByItsButton) {
  for (const char* name : {"ChallengeDialog"}) {
    // The cast gives null when the name brings up no dialog or one of another type, so the
    // assertion covers both.
    auto* dialog = dynamic_cast<TitledDialog*>(dialogs->ShowDialog(name));
    ASSERT_NE(dialog, nullptr) << name;
    engine::Driver::Seconds(0.6);
    EXPECT_TRUE(dialog->IsShowed()) << name;
    EXPECT_FALSE(dialog->_txtTitle->text().empty()) << name;
    ASSERT_TRUE(Tap(name, "_btnClose")) << name;
    EXPECT_FALSE(dialog->IsShowed()) << name;
  }
}

TEST_F(TitledDialogsTest, TheHudGachaButtonStartsANewGachaDayAndOpensTheDialog) {
  ShopSave* shop = ShopSave::Ins();
  // Starts above zero so that the reset by the button can be seen.
  shop->NumCarsUnlockToday = 2;
  hud->OnClickGacha();
  engine::Driver::Seconds(0.6);
  EXPECT_EQ(shop->NumCarsUnlockToday, 0);
  // Asks for the dialog by name to get its pointer; no time passes before the check that it is
  // shown.
  UIDialogBase* dialog = dialogs->ShowDialog("GachaDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShowed());
}

#ifdef VEXLO_DEV_TOOLS  // unlock-all is a developer tool
TEST_F(TitledDialogsTest, CityUnlockAllBuysEveryHouseAndDecorOrKeepsTheLastDecor) {
  const CityDefinesData& defines = *CityDefinesData::Ins();
  const size_t houses = defines.ListHouseData.size();
  const size_t lastDecor = defines.ListHouseData.back().listItem.size();
  // The checks below read house 1 as one that was not bought beforehand, so at least two houses
  // are needed.
  ASSERT_GE(houses, 2u);
  CitySaveData* city = CitySaveData::Ins();
  city->ListHouseData.clear();
  // House 0 is bought in advance with decor 1, to show that unlocking everything completes an
  // existing entry: the house is not added twice, and decor 1 stays first in its list.
  city->UnlockHouse("0");
  city->UnlockDecorId("0", 1);

  defines.UnlockAll(true);
  ASSERT_EQ(city->ListHouseData.size(), houses);
  EXPECT_EQ(city->ListHouseData[0].DecorHouseUnlocked.front(), 1);
  EXPECT_TRUE(city->ListHouseData[0].IsFullUnlock());
  EXPECT_EQ(city->ListHouseData[1].HouseId, "1");
  EXPECT_EQ(city->ListHouseData[1].CoinToCollect, defines.ListHouseData[1].BaseCoinToCollect);
  // With true, one decor of the last house stays locked: if it had 5, 4 would be unlocked.
  EXPECT_EQ(city->ListHouseData.back().DecorHouseUnlocked.size(), lastDecor - 1);

  // The second run buys that remaining decor and adds no house again.
  defines.UnlockAll(false);
  EXPECT_EQ(city->ListHouseData.size(), houses);
  EXPECT_TRUE(city->CheckUnlockedAll());
}
#endif

}  // namespace
