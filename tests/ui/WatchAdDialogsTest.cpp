// The black-hole booster dialog's grants (coins and video), the coin dialog's single credit, the
// rate dialog's stars and store rule, and the banner strip.
#include <gtest/gtest.h>

#include "app/AdsManager.h"
#include "app/InternetConnectionWatcher.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"
#include "game/BlackHoleBooster.h"
#include "shop/ShopSave.h"
#include "engine/Paths.h"
#include "engine/SaveFile.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"
#include "support/TempDir.h"
#include "support/TestAds.h"
#include "support/UiFixture.h"
#include "ui/BannerArea.h"
#include "ui/DialogMainMenu.h"
#include "app/GameScenes.h"
#include "ui/GameUIController.h"
#include "ui/RateDialog.h"
#include "ui/UIDialogController.h"
#include "ui/WatchAdDialogs.h"

namespace {

using namespace Vexlo;
using Dravolin::AdsManager;
using Dravolin::AdvertisingModules;

// Checks what the offer dialogs grant and when, together with the rating dialog, the home screen's
// speed-up button and the banner strip. Some dialogs are built by hand with just the parts a test
// needs, others are fetched from their registered templates through the dialog controller. Coins
// and boosters land in the shared profile and shop save, so tests set or note the balance first
// and compare afterwards. A test that needs a video starts the test ads itself before asking for
// one.
class WatchAdDialogsTest : public testsupport::UiFixture {
 protected:
  UIDialogController* dialogs = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    RegisterDialogsOfEverySubsystem();
    dialogs = UIDialogController::CreateManagerObject();
  }
  // The ads are stopped while the fixture's world still exists. This also runs after tests that
  // never started them.
  void TearDown() override {
    testsupport::StopTestAds();
    UiFixture::TearDown();
  }
  static void StartAds() { testsupport::StartTestAds(); }
  // The root stays inactive until its buttons and amount label are assigned, so the dialog wakes
  // up with them in place and can choose at once between Buy and Watch. The cost label is left
  // unset.
  static RewardAdsBoosterDialog* MakeBoosterDialog(UIDialogController* parent) {
    engine::GameObject* root = engine::CreateUi("RewardAdsBoosterDialog", parent->transform());
    root->AddComponent<engine::CanvasGroup>();
    root->SetActive(false);
    auto* d = root->AddComponent<RewardAdsBoosterDialog>();
    d->_btnWatchAds = engine::CreateUi("Watch", root->transform())->AddComponent<engine::Button>();
    d->_btnBuyBooster = engine::CreateUi("Buy", root->transform())->AddComponent<engine::Button>();
    d->_btnCancel = engine::CreateUi("Cancel", root->transform())->AddComponent<engine::Button>();
    d->_txtAmount = engine::CreateUi("Amount", root->transform())->AddComponent<engine::Text>();
    root->SetActive(true);
    return d;
  }
};

TEST_F(WatchAdDialogsTest, BoosterDialogGrantsForCoinsOrForAWatchedVideo) {
  HoleBooster offer = GameConfig::GetBoosterConfig();
  ASSERT_GT(offer.BoosterCost, 0);
  // Exactly one purchase can be paid for: at a cost of 100 the balance goes from 100 to 0, and the
  // second attempt must fail.
  UserProfileData::Ins()->Coin = offer.BoosterCost;
  ShopSave* shop = ShopSave::Ins();
  int32_t before = shop->BlackHoleBooster;
  // The flag is static and may still be set from earlier, so it is cleared to show that the
  // purchase sets it.
  BlackHoleBooster::boughtBlackHole = false;

  RewardAdsBoosterDialog* dialog = MakeBoosterDialog(dialogs);
  EXPECT_TRUE(dialog->_btnBuyBooster->gameObject()->activeSelf());  // a priced offer: buy only
  EXPECT_FALSE(dialog->_btnWatchAds->gameObject()->activeSelf());
  EXPECT_EQ(dialog->_txtAmount->text(), std::to_string(offer.BoosterQuantity));
  dialog->Show();
  dialog->BuyBooster();
  EXPECT_EQ(UserProfileData::Ins()->Coin, 0);
  EXPECT_EQ(shop->BlackHoleBooster, before + offer.BoosterQuantity);
  EXPECT_TRUE(BlackHoleBooster::boughtBlackHole);

  dialog->BuyBooster();  // no coins left: nothing changes
  EXPECT_EQ(shop->BlackHoleBooster, before + offer.BoosterQuantity);

  StartAds();
  int updates = 0;
  // The handler refers to the local counter, so it has to be unregistered before the test returns.
  // The fixture serves as the key for that.
  EventDispatch::AddEvent(this, [&](const std::any&) { ++updates; }, "UpdateBoosterState");
  dialog->WatchAds();
  // Cancel is locked while the video is pending, so the dialog cannot be closed before the answer
  // arrives.
  EXPECT_FALSE(dialog->_btnCancel->interactable());
  engine::Driver::Seconds(1.5);
  // Two grants in total, one for the coins and one for the video; the purchase without coins added
  // nothing. With a quantity of 3, a stock of 1 becomes 7.
  EXPECT_EQ(shop->BlackHoleBooster, before + 2 * offer.BoosterQuantity);
  EXPECT_GE(updates, 1);
  EventDispatch::UnRegister(this);
}

TEST_F(WatchAdDialogsTest, AVideoThatIsNotWatchedGivesTheButtonsBack) {
  RewardAdsBoosterDialog* dialog = MakeBoosterDialog(dialogs);
  int32_t before = ShopSave::Ins()->BlackHoleBooster;
  dialog->WatchAds();  // no ads set up, no probe address: offline
  EXPECT_FALSE(dialog->_btnWatchAds->interactable());
  // The buttons lock at once, but the refusal arrives later, so frames must run before they are
  // given back.
  engine::Driver::Frames(2);
  EXPECT_TRUE(dialog->_btnWatchAds->interactable());
  EXPECT_TRUE(dialog->_btnCancel->interactable());
  EXPECT_EQ(ShopSave::Ins()->BlackHoleBooster, before);
}

TEST_F(WatchAdDialogsTest, CoinDialogCreditsAndWritesItsCoinsAtTheAnswerOnce) {
  StartAds();
  engine::GameObject* root = engine::CreateUi("RewardAdsDialog", dialogs->transform());
  root->AddComponent<engine::CanvasGroup>();
  auto* dialog = root->AddComponent<RewardAdsDialog>();
  // The amount given here is the whole reward, 30 coins.
  dialog->SetupCoinAnim(30, root->transform());
  dialog->Show();
  int32_t coins = UserProfileData::Ins()->Coin;
  dialog->WatchAds();
  // Stepping one frame at a time stops on the frame in which the balance first changes. The next
  // check therefore demands all 30 coins in one step, not a gradual count. The limit of 600 frames
  // ends the wait if no answer comes.
  for (int frame = 0; frame < 600 && UserProfileData::Ins()->Coin == coins; ++frame) engine::Driver::Frames(1);
  ASSERT_EQ(UserProfileData::Ins()->Coin, coins + 30);
  // Closed 0.1 s after "watched", the coins stay, written.
  engine::Driver::Seconds(0.1);
  dialog->Hide();
  // Enough time for anything still running after the close to add the coins a second time, which
  // the next check would catch.
  engine::Driver::Seconds(3.0);
  EXPECT_EQ(UserProfileData::Ins()->Coin, coins + 30);
  // Read back from the save file and not from the live profile, so it proves the coins were
  // written.
  EXPECT_EQ(engine::SaveFile::LoadRecord<UserProfileData>("UserProfileData")->Coin, coins + 30);
}

TEST_F(WatchAdDialogsTest, RateDialogSendsOnlySatisfiedPlayersToTheStoreWhenGated) {
  struct Case {
    bool gated;
    int stars;
    bool store;
  };
  // When gated, 3 stars stay in the game and 4 go to the store, which fixes the threshold between
  // them. Without the gate even 1 star goes to the store.
  const Case cases[] = {{true, 3, false}, {true, 4, true}, {false, 1, true}, {false, 5, true}};
  for (const Case& c : cases) {
    engine::GameObject* root = engine::CreateUi("RateDialog", dialogs->transform());
    root->AddComponent<engine::CanvasGroup>();
    auto* dialog = root->AddComponent<RateDialog>();
    dialog->submitButton = engine::CreateUi("Submit", root->transform())->AddComponent<engine::Button>();
    // Star i is stored at index i - 1 in both lists, so they must be filled in the same order.
    for (int i = 1; i <= 5; ++i) {
      dialog->starButton.push_back(engine::CreateUi(std::to_string(i), root->transform())->AddComponent<engine::Button>());
      dialog->starShine.push_back(engine::CreateUi("Lit" + std::to_string(i), root->transform()));
    }
    dialog->Setup();
    EXPECT_EQ(dialog->numStar, 5);
    EXPECT_TRUE(dialog->submitButton->interactable());
    dialog->SetupStar(dialog->starButton[c.stars - 1].Get());
    EXPECT_EQ(dialog->starShine[c.stars - 1]->activeSelf(), true);
    // The star after the chosen one must be dark. With 5 stars there is no index 5 to look at, so
    // the check is replaced by a plain false.
    EXPECT_EQ(c.stars < 5 ? dialog->starShine[c.stars]->activeSelf() : false, false);
    int opened = 0;
    // Replaces the opening of a link with a counter, set anew for each case because it refers to
    // that case's local variable.
    RateDialog::OpenUrl = [&](const std::string&) { ++opened; };
    testsupport::StartRemoteConfig({{RateDialog::kRatingKey, c.gated}}, DataDir());
    // Confirms that the setting has taken effect; otherwise a case could pass under the wrong
    // rule.
    ASSERT_EQ(RemoteConfig::GetBool(RateDialog::kRatingKey), c.gated);
    dialog->Submit();
    EXPECT_EQ(opened, c.store ? 1 : 0) << c.gated << " " << c.stars;
    // Holds in all four cases, including the one that does not open the store: submitting is what
    // counts as having rated.
    EXPECT_TRUE(UserProfileData::Ins()->isRated);
    // Removed so that the next case starts with one fresh dialog under the controller.
    engine::Destroy(root);
  }
}

TEST_F(WatchAdDialogsTest, SpeedUpOffersItsFreeUsesBeforeCoinsOrAVideo) {
  engine::GameObject* root = engine::CreateUi("SpeedUpDialog", dialogs->transform());
  root->AddComponent<engine::CanvasGroup>();
  auto* dialog = root->AddComponent<SpeedUpDialog>();
  UserProfileData* profile = UserProfileData::Ins();
  // Despite its name this is a count of free uses left. It goes 2, 1, 0, giving two free offers
  // before the third falls through to the video.
  profile->IsFirstTimeUseSpeedUp = 2;
  profile->Coin = 0;
  std::vector<std::string> offers;
  for (int i = 0; i < 3; ++i) {
    dialog->Show();
    offers.push_back(dialog->currentState);
    // Only a free offer is accepted; the third round just records what is shown.
    if (dialog->currentState == SpeedUpDialog::kStateFree) dialog->FreeOnClick();
    engine::Driver::Seconds(1.0);
  }
  // With no coins (or no price) the third offer is the video.
  EXPECT_EQ(offers, (std::vector<std::string>{"Free", "Free", "Ads"}));
  EXPECT_TRUE(profile->IsFirstTimeShowSpeedUpDialog);
  EXPECT_EQ(profile->IsFirstTimeUseSpeedUp, 0);
}

TEST_F(WatchAdDialogsTest, SpeedUpActivationRefreshesTheHomeButtonAndHidesTheBannerStrip) {
  // The settings come first because the button reads them: unlocking at level 5 gives the label Lv
  // 5, and the duration of 120 is the countdown checked near the end.
  testsupport::StartRemoteConfig(
      {{"SpeedBoost", {{"IsEnabled", true}, {"LevelUnlock", 5}, {"UsingCoins", 90}, {"Duration", 120}}}}, DataDir());
  engine::GameObject* hudRoot = engine::CreateUi("GameUI");
  auto* hud = hudRoot->AddComponent<GameUIController>();
  auto* area = engine::CreateUi("BannerArea", hudRoot->transform())->AddComponent<BannerArea>();
  area->ObjBannerArea = engine::CreateUi("Strip", area->transform());
  // The HUD is built without its template, so the strip has to be connected by hand.
  hud->_bannerArea = area;
  auto* home = dialogs->GetDialog<DialogMainMenu>();
  ASSERT_TRUE(home && home->_btnSpeedUp && home->_timeSpeedUpRow);
  UserProfileData* profile = UserProfileData::Ins();

  // The stored level counts from zero, so 2 means level 3, and 4 below means level 5, the first
  // one unlocked.
  profile->CurrentlevelClassic = 2;  // level 3 of 5: locked
  home->UpdateBtnSpeedUp();
  EXPECT_EQ(home->_txtLevelUnLockSpeedup->text(), "Lv 5");
  EXPECT_TRUE(home->_stateSpeedUp->GetUI("Lock")->gameObject()->activeSelf());
  EXPECT_FALSE(home->_btnSpeedUp->interactable());

  profile->CurrentlevelClassic = 4;  // idle: pressable, and the never-shown dialog is queued
  home->UpdateBtnSpeedUp();
  EXPECT_TRUE(home->_stateSpeedUp->GetUI("UnLock")->gameObject()->activeSelf());
  EXPECT_TRUE(home->_btnSpeedUp->interactable());
  EXPECT_FALSE(home->_timeSpeedUpRow->activeSelf());
  EXPECT_TRUE(dialogs->IsDialogContainInStack<SpeedUpDialog>());

  auto* dialog = dialogs->ShowDialog<SpeedUpDialog>();
  engine::Driver::Seconds(0.5);
  EXPECT_TRUE(area->gameObject()->activeSelf());  // showing leaves the strip as it was
  profile->IsFirstTimeUseSpeedUp = 1;
  // The free use was granted while the dialog was already open, so the offer has to be worked out
  // again before the free button is pressed.
  dialog->CheckState();
  dialog->FreeOnClick();
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(dialog->IsShowed());
  // Taking the speed-up closes the dialog and hides the strip, whereas merely showing the dialog
  // left it alone.
  EXPECT_FALSE(area->gameObject()->activeSelf());
  // The running speed-up counts down on the home button, which is not pressable meanwhile.
  EXPECT_TRUE(home->_timeSpeedUpRow->activeSelf());
  EXPECT_FALSE(home->_btnSpeedUp->interactable());
  // About half a second has already run off the 120, hence the tolerance of 1.
  EXPECT_NEAR(home->_textChangeTimeZell_TimeSpeedUp->_secondLeft, 120, 1);
  // The argument works the other way round from the method's name: true keeps the strip hidden,
  // false brings it back.
  hud->CheckShowBannerArea(true);
  EXPECT_FALSE(area->gameObject()->activeSelf());
  hud->CheckShowBannerArea(false);
  EXPECT_TRUE(area->gameObject()->activeSelf());
}

TEST(HudTest, HomeButtonRefusesWhileTheBlackHoleChoosesOrAnimates) {
  struct Case {
    bool choosing, animating, refused;
  };
  // Either flag is enough for a refusal, and with neither set the button is accepted.
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    BlackHoleBooster::ChoosingGranny = c.choosing;
    BlackHoleBooster::PlayingAnim = c.animating;
    EXPECT_EQ(GameUIController::IsHomeRefused(), c.refused) << c.choosing << c.animating;
  }
  // The flags are static, so they are cleared to keep later tests from being refused.
  BlackHoleBooster::ChoosingGranny = BlackHoleBooster::PlayingAnim = false;
}

TEST_F(WatchAdDialogsTest, BannerStripShowsWheneverItsComponentIsEnabled) {
  engine::GameObject* holder = engine::CreateUi("Banner");
  // The component is added while its object is inactive and the strip is hidden by hand, so
  // turning the object on is the only thing that can show the strip.
  holder->SetActive(false);
  auto* area = holder->AddComponent<BannerArea>();
  area->ObjBannerArea = engine::CreateUi("Strip", holder->transform());
  area->ObjBannerArea->SetActive(false);
  holder->SetActive(true);
  EXPECT_TRUE(area->ObjBannerArea->activeSelf());
}

}  // namespace

TEST_F(WatchAdDialogsTest, EverySaleDialogOpensFromItsTemplateWithItsButtonsWired) {
  Vexlo::RegisterDialogsOfEverySubsystem();
  auto* booster = dialogs->GetDialog<RewardAdsBoosterDialog>();
  ASSERT_NE(booster, nullptr);
  EXPECT_TRUE(booster->_btnBuyBooster && booster->_btnWatchAds && booster->_txtCost);
  // Looking the dialog up by the booster's type name must give the same object as looking it up by
  // class, or the refill button would open something else.
  EXPECT_EQ(dialogs->GetDialog(BlackHoleBooster::kRefillDialogType), booster);  // the booster's refill button
  auto* coins = dialogs->GetDialog<RewardAdsDialog>();
  ASSERT_NE(coins, nullptr);
  EXPECT_TRUE(coins->watchAdsButton && coins->cancelButton);
  auto* rate = dialogs->GetDialog<RateDialog>();
  ASSERT_NE(rate, nullptr);
  // One button for each star, since a choice is found by its button.
  EXPECT_EQ(rate->starButton.size(), 5u);

  auto* speedUp = dialogs->GetDialog<SpeedUpDialog>();
  ASSERT_NE(speedUp, nullptr);
  // One free use left forces the free offer whatever the balance or price, so only the free button
  // may be visible.
  UserProfileData::Ins()->IsFirstTimeUseSpeedUp = 1;
  speedUp->Show();
  EXPECT_EQ(speedUp->currentState, SpeedUpDialog::kStateFree);
  EXPECT_TRUE(speedUp->_freeBtn->gameObject()->activeSelf());
  EXPECT_FALSE(speedUp->_adsBtn->gameObject()->activeSelf());
}

// A button stacked under another could never be pressed: each shown one must be on top at its centre.
TEST_F(WatchAdDialogsTest, EachButtonOfTheVideoOffersIsOnTopAtItsCentre) {
  // Takes the topmost object at the button's centre and climbs its parents. Reaching the button
  // counts as success, because the hit may be a label inside it; climbing past the root without
  // meeting it means something else covers it. The button must have a rect transform.
  auto onTop = [](const engine::Button* button) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(button->transform());
    const engine::Vector3 c = rect->WorldCenter();
    for (const engine::GameObject* o = engine::EventSystem::RaycastTop({c.x, c.y}); o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
      if (o == button->gameObject()) return true;
    return false;
  };
  auto* booster = dialogs->GetDialog<RewardAdsBoosterDialog>();
  auto* coins = dialogs->GetDialog<RewardAdsDialog>();
  ASSERT_TRUE(booster && coins);
  const std::pair<engine::Component*, std::vector<engine::Button*>> offers[] = {
      {booster, {booster->_btnWatchAds.Get(), booster->_btnBuyBooster.Get(), booster->_btnCancel.Get()}},
      {coins, {coins->watchAdsButton.Get(), coins->cancelButton.Get()}},
  };
  for (const auto& [dialog, buttons] : offers) {
    // Switched on directly and not through Show, as only the layout matters here.
    dialog->gameObject()->SetActive(true);
    for (engine::Button* button : buttons) {
      const bool shown = button->gameObject()->activeSelf();
      button->gameObject()->SetActive(true);  // the booster shows Buy or Watch by its price
      EXPECT_TRUE(onTop(button)) << dialog->gameObject()->name() << "/" << button->gameObject()->name();
      // Put back before the next button is checked, so one that is normally hidden cannot cover
      // its neighbours.
      button->gameObject()->SetActive(shown);
    }
    // Hidden again so that it does not lie over the next dialog's buttons.
    dialog->gameObject()->SetActive(false);
  }
}

namespace {

TEST_F(WatchAdDialogsTest, RateDialogWithoutItsSettingsLogsAndOpensNothing) {
  testsupport::TempDir noAssets;
  const std::string assets = engine::Paths::AssetRoot();
  // Pointing at an empty folder makes the settings impossible to find. The real root was noted
  // first and is put back right after the call, since it is shared by the whole program.
  engine::Paths::SetAssetRoot(noAssets.path());
  int opened = 0;
  RateDialog::OpenUrl = [&](const std::string&) { ++opened; };
  testsupport::LogCapture log(engine::LogLevel::Error);
  // The counter and the log capture are already in place, so both an opened link and the error
  // message would be noticed.
  RateDialog::OpenStoreRating();
  engine::Paths::SetAssetRoot(assets);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no store link"));
}

}  // namespace
