// The home screen as a returning player meets it: the guards on its buttons, the Play button's
// look and label, the tabs, the feature locks with their notices, the speed-up countdown, and the
// start-up pop-ups with the win's queue, the return flags and the tutorials that follow them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include "core/GameConfig.h"
#include <vector>

#include "app/SceneGameManager.h"
#include "core/GameUtils.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/Scene.h"
#include "live/ChallengeDialog.h"
#include "live/DailyRewardDialog.h"
#include "live/DailyTaskController.h"
#include "live/LeaderboardManager.h"
#include "live/LeagueDialogs.h"
#include "live/NotifyController.h"
#include "live/RaceDialogManager.h"
#include "shop/GachaDialog.h"
#include "shop/ShopController.h"
#include "shop/ShopSave.h"
#include "support/RemoteValues.h"
#include "support/UiFixture.h"
#include "ui/DialogMainMenu.h"
#include "app/GameScenes.h"
#include "ui/MessageDialog.h"
#include "ui/RateDialog.h"
#include "ui/TutorialPointers.h"
#include "ui/UIDialogController.h"
#include "ui/WatchAdDialogs.h"

namespace {

using namespace Vexlo;

class HomeFixture : public testsupport::UiFixture {
 protected:
  UIDialogController* dialogs = nullptr;
  NotifyController* hub = nullptr;
  UserProfileData* profile = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    // These flags are static and outlive a test, so they are reset before and after each one.
    ResetFlags();
    RegisterDialogsOfEverySubsystem();
    // Comes after the registrations, so the manager has a template for each dialog the tests ask
    // for.
    dialogs = UIDialogController::CreateManagerObject();
    hub = engine::GameObject::Create("NotifyController")->AddComponent<NotifyController>();
    profile = UserProfileData::Ins();
    // A player early in the game: nothing is due at start-up.
    profile->CurrentlevelClassic = 2;
    profile->CurrentBusOutLevel = 1;
    // Set to true, the speed-up offer counts as already shown. The start-up test sets it to false
    // to make that pop-up due.
    profile->IsFirstTimeShowSpeedUpDialog = true;
    // Without a ticket the gacha is not offered, so tests that want the offer add tickets
    // themselves.
    ShopSave::Ins()->GachaTickets = 0;
  }
  void TearDown() override {
    ResetFlags();
    UiFixture::TearDown();
  }
  static void ResetFlags() {
    SceneGameManager::IsInSceneTransition = false;
    DialogMainMenu::IsInTutorialCity = false;
    DialogMainMenu::IsBackFromChallenge = DialogMainMenu::IsBackFromClassic = DialogMainMenu::IsBackFromBoss = false;
    DialogMainMenu::IsForceShowLEaderboard = false;
  }
  void Remote(const nlohmann::json& values) { testsupport::StartRemoteConfig(values, DataDir()); }
  DialogMainMenu* Home() { return dialogs->GetDialog<DialogMainMenu>(); }
  // Two frames let the work that follows a show run, such as opening the first queued pop-up.
  // Callers drive more time when they need animations to end.
  DialogMainMenu* ShowHome() {
    DialogMainMenu* home = Home();
    home->Show();
    engine::Driver::Frames(2);
    return home;
  }
  static bool Active(UIComponentMultiState* looks, const char* id) { return looks->GetUI(id)->gameObject()->activeSelf(); }
  std::string LastNotice() {
    // With false the notice dialog is not created by the look-up, so an empty string means that no
    // notice has been made yet. The text stays readable for the next check even if the notice has
    // closed.
    auto* notice = dialogs->GetDialog<MessageDialog>(false);
    return notice != nullptr && notice->msgText ? notice->msgText->text() : "";
  }
  // Presses the tab through its button's click event, as a tap would, so the home screen's own
  // guards decide whether it counts. A name that matches no tab presses nothing.
  void TapTab(DialogMainMenu* home, const std::string& name) {
    for (auto& tab : home->_tabSystem->ListTab())
      if (tab->TabName() == name) tab->Button()->onClick.Invoke();
    engine::Driver::Frames(2);
  }
};

// ---- layout, tabs and navigation ----

class HomeScreenTest : public HomeFixture {};

TEST_F(HomeScreenTest, PlayIsIgnoredDuringASceneChangeOrAHomeTutorial) {
  struct Case {
    const char* what;
    bool transition, cityTutorial, challengeTutorial, ignored;
  };
  DialogMainMenu* home = ShowHome();
  for (const Case& c : {Case{"free", false, false, false, false}, Case{"scene change", true, false, false, true},
                        Case{"city tutorial", false, true, false, true}, Case{"challenge tutorial", false, false, true, true}}) {
    SceneGameManager::IsInSceneTransition = c.transition;
    DialogMainMenu::IsInTutorialCity = c.cityTutorial;
    home->IsInTutorialChallenge = c.challengeTutorial;
    // The same screen serves all the cases, so what a taken press left behind, the flag and the
    // shrunken button, is undone before the next one.
    home->_isOnClickPlay = false;
    home->_btnPlayMultiState->transform()->SetLocalScale(engine::Vector3::one());
    home->_btnGameplay->onClick.Invoke();
    // Half a second lets the button shrink, so a scale of exactly 1 afterwards means the press was
    // ignored.
    engine::Driver::Seconds(0.5);
    EXPECT_EQ(home->_isOnClickPlay, !c.ignored) << c.what;
    // Taken, the button shrinks away on its way into play; ignored, it stays.
    EXPECT_EQ(home->_btnPlayMultiState->transform()->localScale().x == 1.0f, c.ignored) << c.what;
  }
}

TEST_F(HomeScreenTest, PlayShowsClassicBeforeEveryNormalBusOutLevelOnly) {
  DialogMainMenu* home = ShowHome();
  std::vector<int> classic;
  // CurrentBusOutLevel counts finished levels and the label shows the next one: with 3 the text is
  // "LV 4" and the Classic look is on.
  for (int n = 0; n <= 9; ++n) {
    profile->CurrentBusOutLevel = n;
    home->_lastClassicLevelOnBtnPlay = n + 1;  // no advance: no animation
    home->UpdateBtnPlay();
    if (Active(home->_btnPlayMultiState.Get(), "Classic")) classic.push_back(n);
    // Exactly one of the two looks may be active. Both on or both off would make the values equal
    // and fail.
    EXPECT_NE(Active(home->_btnPlayMultiState.Get(), "Hard"), Active(home->_btnPlayMultiState.Get(), "Classic")) << n;
    EXPECT_EQ(home->_txtLevelClassic->text(), "LV " + std::to_string(n + 1)) << n;
  }
  // Multiples of 3 get the Classic look, except 0: a player who has finished no bus-out level is
  // not sent to a classic one.
  EXPECT_EQ(classic, (std::vector<int>{3, 6, 9}));
}

TEST_F(HomeScreenTest, AfterABusOutWinThePlayLabelAnimatesToTheNewLevel) {
  for (bool queued : {false, true}) {
    SCOPED_TRACE(queued ? "with a queued pop-up" : "nothing queued");
    DialogMainMenu* home = Home();
    profile->CurrentBusOutLevel = 2;
    // Two levels are finished, so level 3 is next, while the button last showed 2. That difference
    // is what makes the label animate from "LV 2" to "LV 3".
    home->_lastClassicLevelOnBtnPlay = 2;  // the screen last showed level 2; level 3 is next
    // Queued before the home screen shows, as after a win, so the screen finds it waiting and has
    // to hold the animation back.
    if (queued) dialogs->AddToStack<RateDialog>();
    ShowHome();
    EXPECT_EQ(home->_txtLevelBoss->text(), "LV 2");
    engine::Driver::Seconds(1.5);
    if (queued) {
      EXPECT_EQ(home->_txtLevelBoss->text(), "LV 2") << "animated while the pop-up is up";
      ASSERT_TRUE(dialogs->IsShowed<RateDialog>());
      dialogs->GetDialog<RateDialog>()->Hide();
      // Only 0.3 s after the hide began the pop-up is still going away, so the label must not have
      // changed yet.
      engine::Driver::Seconds(0.3);
      EXPECT_EQ(home->_txtLevelBoss->text(), "LV 2");
      engine::Driver::Seconds(1.2);  // its 0.75 s hide, then half a second
    }
    EXPECT_EQ(home->_txtLevelBoss->text(), "LV 3");
    // The cached screen is hidden and given a second, so the second pass goes through a full show
    // again.
    home->Hide();
    engine::Driver::Seconds(1.0);
  }
}

TEST_F(HomeScreenTest, ATabChangeHidesTheTabBeforeAndAnIgnoredTapPutsTheBarBack) {
  DialogMainMenu* home = ShowHome();
  TapTab(home, DialogMainMenu::TAB_SKIN);
  EXPECT_TRUE(dialogs->IsShowed<ShopDialog>());
  TapTab(home, DialogMainMenu::TAB_MISSION);
  // Opening Missions has to close the shop, since the dialog of the tab left behind would
  // otherwise stay up.
  EXPECT_FALSE(dialogs->IsShowed<ShopDialog>());
  EXPECT_TRUE(dialogs->IsShowed<TasksDialog>());
  EXPECT_EQ(home->_tabSystem->CurTabSelected, DialogMainMenu::TAB_MISSION);

  // During the city tutorial only "City" is taken: the bar stays on the open tab, and the tab tapped
  // in vain can be tapped again later.
  DialogMainMenu::IsInTutorialCity = true;
  // The tap is refused, and the bar must not keep Skin as its selected tab. If it did, the later
  // tap on Skin would count as no change and open nothing.
  TapTab(home, DialogMainMenu::TAB_SKIN);
  EXPECT_EQ(home->_tabSystem->CurTabSelected, DialogMainMenu::TAB_MISSION);
  EXPECT_FALSE(dialogs->IsShowed<ShopDialog>());
  DialogMainMenu::IsInTutorialCity = false;
  TapTab(home, DialogMainMenu::TAB_SKIN);
  EXPECT_TRUE(dialogs->IsShowed<ShopDialog>());
  EXPECT_FALSE(dialogs->IsShowed<TasksDialog>());
}

TEST_F(HomeScreenTest, TheShopTheMissionsAndTheChallengesClosedByTheirBackOpenAgainFromTheirTabs) {
  DialogMainMenu* home = ShowHome();
  struct Case {
    const char* tab;
    std::function<UIDialogBase*()> dialog;
  } cases[] = {{DialogMainMenu::TAB_SKIN, [this] { return dialogs->GetDialog<ShopDialog>(false); }},
               {DialogMainMenu::TAB_MISSION, [this] { return dialogs->GetDialog<TasksDialog>(false); }},
               {DialogMainMenu::TAB_CHALLENGE, [this] { return dialogs->GetDialog<ChallengeDialog>(false); }}};
  for (const Case& c : cases)
    for (int visit = 0; visit < 2; ++visit) {
      TapTab(home, c.tab);
      UIDialogBase* dialog = c.dialog();
      ASSERT_TRUE(dialog && dialog->IsShowed()) << c.tab << " visit " << visit;
      dialog->DismissControl()->onClick.Invoke();
      engine::Driver::Seconds(0.5);
      EXPECT_FALSE(dialog->IsShowed()) << c.tab;
      EXPECT_EQ(home->_tabSystem->CurTabSelected, DialogMainMenu::TAB_HOME) << c.tab;
    }
}

TEST_F(HomeScreenTest, ChallengeTabDuringItsTutorialCompletesItAndOtherTabsAreIgnored) {
  DialogMainMenu* home = ShowHome();
  home->IsInTutorialChallenge = true;
  TapTab(home, DialogMainMenu::TAB_SKIN);
  // While the challenge tutorial runs, a tap on another tab opens nothing; the Challenge tab is
  // the one that ends it.
  EXPECT_FALSE(dialogs->IsShowed<ShopDialog>());
  TapTab(home, DialogMainMenu::TAB_CHALLENGE);
  EXPECT_FALSE(home->IsInTutorialChallenge);
  auto* challenge = dialogs->GetDialog<ChallengeDialog>(false);
  ASSERT_TRUE(challenge != nullptr && challenge->IsShowed());
  // The tutorial goes on inside the list, where a marker now points at what to touch.
  EXPECT_TRUE(challenge->_markerTouchChallenge->activeSelf());
  // Closing the list ends the pointer too, so the home buttons come back either way.
  home->SetTouchAbilityButtonPlay(false);
  challenge->Hide();
  EXPECT_TRUE(home->_btnGameplay->enabled());
}

// ---- locks and the speed-up countdown ----

class HomeLocksTest : public HomeFixture {};

TEST_F(HomeLocksTest, AnUnscheduledRaceReadsComingSoon) {
  // The start level 999999 lies far above the player's 500, so the race counts as not scheduled
  // and the label reads "Coming soon" instead of naming a level.
  Remote({{"TournamentRule", {{"numberLevelToWin", 10}, {"timeEnd", 60}, {"levelStartTournament", 999999}}}});
  profile->CurrentlevelClassic = 500;
  DialogMainMenu* home = ShowHome();
  EXPECT_TRUE(Active(home->_stateRace.Get(), "Lock"));
  EXPECT_FALSE(home->_btnRace->enabled());
  EXPECT_EQ(home->_txtLevelUnLockRace->text(), "Coming soon");
  EXPECT_EQ(home->_txtLevelUnLockRace->fontSize(), 23);
  // The lock's handler is called directly, as the race button itself is disabled.
  home->OnClick_BtnRaceLock();
  EXPECT_EQ(LastNotice(), "TOURNAMENT IS\nCOMING SOON");
}

TEST_F(HomeLocksTest, LockNoticesAndLabelsFollowTheConfiguredLevels) {
  struct Case {
    int cityUnlock, classic;
    bool locked;
    const char* label;
    const char* notice;
  };
  // Levels are stored from 0 and shown from 1. With CityUnlock 20 the city is locked at 19 and
  // open at 20, and the texts say 21.
  for (const Case& c : {Case{20, 19, true, "Lv 21", "City will unlock\nat Classic Level 21"},
                        Case{20, 20, false, "", "City will unlock\nat Classic Level 21"},
                        Case{19, 3, true, "Lv 20", "City will unlock\nat Classic Level 20"}}) {
    SCOPED_TRACE(c.cityUnlock);
    Remote({{"CityUnlock", c.cityUnlock}});
    profile->CurrentlevelClassic = c.classic;
    DialogMainMenu* home = Home();
    // The button is refreshed directly, without showing the screen, so no start-up pop-up can get
    // in the way of the notices.
    home->UpdateBtnCity();
    EXPECT_EQ(Active(home->_stateGoCity.Get(), "Lock"), c.locked);
    EXPECT_EQ(home->_btnGoCity->enabled(), !c.locked);
    // The label has a meaning only while the lock look is on, so an open city's text is not
    // checked.
    if (c.locked) {
      EXPECT_EQ(home->_txtLevelUnLockCity->text(), c.label);
    }
    // The notice depends on the configured level alone, so the handler gives the same text in the
    // case where the city is already open.
    home->OnClick_BtnCityLock();
    EXPECT_EQ(LastNotice(), c.notice);
    home->OnClick_BtnGachaLock();
    EXPECT_EQ(LastNotice(), "Gacha will unlock\nat Classic Level " + std::to_string(GameConfig::GetLevelUnlockGacha()));
  }
}

TEST_F(HomeLocksTest, ARunningSpeedUpCountsDownOnTheHeldButtonThenFreesIt) {
  // LevelUnlock is 5 while the profile holds 4, and the unlocked look is expected. This setting
  // counts levels from 1, unlike CityUnlock above, which is compared with the stored value as it
  // is.
  Remote({{"SpeedBoost", {{"IsEnabled", true}, {"LevelUnlock", 5}, {"UsingCoins", 90}, {"Duration", 120}}}});
  profile->CurrentlevelClassic = 4;
  profile->IsFirstTimeShowSpeedUpDialog = true;
  // Leaves a free use in hand. The dot must still stay off while a speed-up runs, and come on once
  // it ends.
  profile->IsFirstTimeUseSpeedUp = 1;
  // The speed-up ends in 3 s. The checks stand at about 0.5 s, while it runs, and at about 3.5 s,
  // after its end.
  profile->SetSpeedUpDateTime(GameUtils::CurrentTime() + TimeSpan::FromSeconds(3), "free");
  DialogMainMenu* home = ShowHome();
  engine::Driver::Seconds(0.5);
  ASSERT_TRUE(home->_reddotNotiSpeedUp);
  EXPECT_FALSE(home->_reddotNotiSpeedUp->IsNoti()) << "no free use while one runs";
  EXPECT_TRUE(Active(home->_stateSpeedUp.Get(), "UnLock"));
  EXPECT_TRUE(home->_timeSpeedUpRow->activeSelf());
  EXPECT_FALSE(home->_btnSpeedUp->interactable());
  EXPECT_TRUE(Active(home->_speedUpMultiState.Get(), "PlayAnim"));
  EXPECT_NE(home->_skeletonAnimSpeedUp->GetCurrent(0), nullptr);

  engine::Driver::Seconds(3.0);
  EXPECT_FALSE(home->_timeSpeedUpRow->activeSelf());
  EXPECT_TRUE(home->_btnSpeedUp->interactable());
  EXPECT_TRUE(Active(home->_speedUpMultiState.Get(), "Idle"));
  // An empty track 0 means the animation was really stopped, not just hidden along with its look.
  EXPECT_EQ(home->_skeletonAnimSpeedUp->GetCurrent(0), nullptr);
  EXPECT_TRUE(home->_reddotNotiSpeedUp->IsNoti()) << "the dot re-checked at zero";
}

// ---- start-up pop-ups, return flags and tutorials ----

class HomePopupsTest : public HomeFixture {
 protected:
  // Hides each pop-up as it shows and lists them in order.
  std::vector<std::string> DrainQueue(const std::vector<std::string>& types) {
    std::vector<std::string> shown;
    // The limit of 20 rounds ends the loop even if a pop-up keeps coming back, so such a fault
    // fails the comparison instead of hanging the test.
    for (int guard = 0; guard < 20; ++guard) {
      // A second per round gives the last hide time to end and the next pop-up time to show. A
      // queue slower than that would be taken for empty.
      engine::Driver::Seconds(1.0);
      UIDialogBase* up = nullptr;
      // Only the listed types are looked for, without creating them. A pop-up missing from the
      // list is not seen, and the loop stops there as if the queue had ended.
      for (const std::string& type : types)
        if (UIDialogBase* d = dialogs->GetDialog(type, false); d != nullptr && d->IsShowed()) up = d;
      if (up == nullptr) break;
      shown.push_back(up->DialogType());
      up->Hide();
    }
    return shown;
  }
  const std::vector<std::string> kPopups{"DailyRewardDialog", "SpeedUpDialog", "RaceDialogManager",
                                         "TrophyLeagueTutorialDialog", "GachaDialog", "RateDialog"};
};

TEST_F(HomePopupsTest, StartUpPopUpsShowOnceEachBeforeTheWinsQueue) {
  // The city tutorial starts only if the city's scene can be entered, so an empty scene is
  // registered under its name.
  engine::SceneManager::RegisterScene("BuildCity 1", [](engine::Scene&) {});
  Remote({{"TournamentRule", {{"numberLevelToWin", 10}, {"timeEnd", 60}, {"levelStartTournament", 20}}}});
  // The values from here on make each pop-up due: the level opens the league, gacha, speed-up and
  // race, and the bus-out level brings the daily reward.
  profile->CurrentlevelClassic = 20;  // the league's unlock level; gacha, speed-up and race are open
  profile->CurrentBusOutLevel = 4;    // the daily reward's first level
  profile->IsFirstTimeShowSpeedUpDialog = false;
  ShopSave::Ins()->GachaTickets = 2;
  // Pushed before the home screen adds its own pop-ups. The queue shows the last pushed first, so
  // this one comes out last.
  dialogs->AddToStack<RateDialog>();  // what the win queued
  DialogMainMenu* home = ShowHome();
  EXPECT_EQ(DrainQueue(kPopups), (std::vector<std::string>{"DailyRewardDialog", "SpeedUpDialog", "RaceDialogManager",
                                                           "TrophyLeagueTutorialDialog", "GachaDialog", "RateDialog"}));
  EXPECT_TRUE(dialogs->IsEmptyStack());
  // The tutorial may start only when the queue has run out, or it would lock the buttons under a
  // pop-up.
  EXPECT_TRUE(DialogMainMenu::IsInTutorialCity) << "the city tutorial follows the last pop-up";
  EXPECT_EQ(home->_tabSystem->CurTabSelected, DialogMainMenu::TAB_HOME);
}

TEST_F(HomePopupsTest, TheLeagueConfirmationOpensTheLeaderboardWhenTheQueueEnds) {
  dialogs->AddToStack<TrophyLeagueTutorialDialog>();
  DialogMainMenu* home = ShowHome();
  auto* tutorial = dialogs->GetDialog<TrophyLeagueTutorialDialog>(false);
  // The league dialog was queued before the home screen showed, and ShowHome's two frames are
  // enough for it to come up.
  ASSERT_TRUE(tutorial != nullptr && tutorial->IsShowed());
  tutorial->_btnConfirm->onClick.Invoke();
  engine::Driver::Seconds(1.0);
  // The confirmation does not open the tab itself: the request is kept in IsForceShowLEaderboard
  // until the queue ends. The flag is then cleared, so the next visit does not open the
  // leaderboard again.
  EXPECT_EQ(home->_tabSystem->CurTabSelected, DialogMainMenu::TAB_LEADERBOARD);
  EXPECT_TRUE(dialogs->IsShowed<LeaderBoardDialog>());
  EXPECT_FALSE(DialogMainMenu::IsForceShowLEaderboard);
}

TEST_F(HomePopupsTest, BackFromAChallengeOpensItsListUnlessPopUpsWait) {
  for (bool queued : {false, true}) {
    SCOPED_TRACE(queued ? "with a queued pop-up" : "nothing queued");
    DialogMainMenu::IsBackFromChallenge = true;
    if (queued) dialogs->AddToStack<RateDialog>();
    DialogMainMenu* home = ShowHome();
    engine::Driver::Seconds(0.5);
    // The flag is cleared in both passes, even when a waiting pop-up kept the list from opening,
    // so it cannot open the list on a later visit.
    EXPECT_FALSE(DialogMainMenu::IsBackFromChallenge);
    // The list may not have been built in this pass, so it is looked up without creating it and
    // null counts as not shown.
    auto* challenge = dialogs->GetDialog<ChallengeDialog>(false);
    const bool listShown = challenge != nullptr && challenge->IsShowed();
    EXPECT_EQ(listShown, !queued);
    EXPECT_EQ(home->_tabSystem->CurTabSelected, queued ? DialogMainMenu::TAB_HOME : DialogMainMenu::TAB_CHALLENGE);
    if (challenge != nullptr) challenge->Hide();
    if (queued) dialogs->GetDialog<RateDialog>()->Hide();
    // The first pass ends on the Challenge tab. Going back to Home and hiding the screen gives the
    // second pass the same start.
    home->ShowTab(DialogMainMenu::TAB_HOME);
    home->Hide();
    engine::Driver::Seconds(1.0);
  }
}

TEST_F(HomePopupsTest, WithoutACitySceneToEnterTheCityTutorialNeverLocksPlay) {
  profile->CurrentlevelClassic = 15;  // the city's unlock level
  // The name is changed because another test may already have registered "BuildCity 1"; an unknown
  // name keeps the city out of reach in any test order.
  Home()->_cityInfoSo_buildCity1.SceneCityName = "NoSuchCity";  // registered scenes outlive a test
  DialogMainMenu* home = ShowHome();
  engine::Driver::Seconds(1.0);
  EXPECT_FALSE(DialogMainMenu::IsInTutorialCity);
  // The tutorial disables Play until the city button is tapped. Without a city to enter the player
  // would be stuck, so it must not begin.
  EXPECT_TRUE(home->_btnGameplay->enabled());
  EXPECT_FALSE(profile->IsShowedTutorialTouchCity) << "it still shows once the city can be entered";
}

TEST_F(HomePopupsTest, TheCityTutorialWaitsForTheLastPopUpAndTheCityButtonEndsIt) {
  engine::SceneManager::RegisterScene("BuildCity 1", [](engine::Scene&) {});
  profile->CurrentlevelClassic = 15;  // the city's unlock level
  dialogs->AddToStack<RateDialog>();
  DialogMainMenu* home = ShowHome();
  engine::Driver::Seconds(1.0);
  ASSERT_TRUE(dialogs->IsShowed<RateDialog>());
  // The tutorial is due at this level, but it holds back while the queued pop-up is up.
  EXPECT_FALSE(DialogMainMenu::IsInTutorialCity);
  dialogs->GetDialog<RateDialog>()->Hide();
  engine::Driver::Seconds(1.0);
  ASSERT_TRUE(DialogMainMenu::IsInTutorialCity);
  EXPECT_TRUE(home->_markerTouchCity->activeSelf());
  // While the tutorial runs, Play and the tabs are off, which leaves the city button as the way
  // on.
  EXPECT_FALSE(home->_btnGameplay->enabled());
  EXPECT_FALSE(home->_tabSystem->IsEnable);
  engine::Driver::Seconds(1.5);  // the mask closes in, then the bubble types its message
  EXPECT_EQ(home->_markerTouchCity->transform()->Find("MessagePanel")->gameObject()->GetComponent<TutorialContent>()
                ->_txtMessage->text(),
            "Tap here to start building\nyour city");
  // Tapping the city both ends the tutorial and records it in the profile, so it does not come
  // again.
  home->OnClick_BtnGoCity();
  EXPECT_FALSE(DialogMainMenu::IsInTutorialCity);
  EXPECT_TRUE(profile->IsShowedTutorialTouchCity);
  EXPECT_TRUE(home->_btnGameplay->enabled());
  EXPECT_TRUE(home->_tabSystem->IsEnable);
  // Giving touch back must not enable everything: each button's own level lock still applies, and
  // level 15 is below the race's 25.
  EXPECT_FALSE(home->_btnRace->enabled()) << "touch given back, the race (level 25) stays locked";
}

TEST_F(HomePopupsTest, TheGachaOfferComparesCalendarDates) {
  profile->CurrentlevelClassic = 12;
  // The city tutorial is marked as done, since it would be due at start-up otherwise and could get
  // in the way.
  profile->IsShowedTutorialTouchCity = true;
  ShopSave::Ins()->GachaTickets = 1;
  const DateTime now = Dravolin::TimeUtils::GetCurTime();
  struct Case {
    const char* what;
    DateTime lastShown;
    bool offered;
  };
  // Going back 365 days usually gives the same day and month, so a check of those alone would take
  // it for today. The offer has to compare the year as well.
  for (const Case& c : {Case{"today", now, false}, Case{"a year ago today", now.AddDays(-365), true},
                        Case{"yesterday", now.AddDays(-1), true}}) {
    profile->LastTimeShowGacha = c.lastShown;
    DialogMainMenu* home = ShowHome();
    EXPECT_EQ(dialogs->IsShowed<GachaDialog>(), c.offered) << c.what;
    if (c.offered) dialogs->GetDialog<GachaDialog>()->Hide();
    engine::Driver::Seconds(0.5);
    // The offer is decided when the home screen shows, so the screen is hidden and given time
    // before the next date is tried.
    home->Hide();
    engine::Driver::Seconds(0.5);
  }
}

TEST_F(HomePopupsTest, TheGachaOfferShowsOnceADay) {
  profile->CurrentlevelClassic = 12;
  profile->IsShowedTutorialTouchCity = true;
  ShopSave::Ins()->GachaTickets = 1;
  const DateTime now = Dravolin::TimeUtils::GetCurTime();
  // Yesterday's date makes the offer due in the first pass. The second pass leaves the date alone
  // and depends on what the first one stored.
  profile->LastTimeShowGacha = now.AddDays(-1);
  for (bool offered : {true, false}) {
    DialogMainMenu* home = ShowHome();
    EXPECT_EQ(dialogs->IsShowed<GachaDialog>(), offered);
    if (offered) dialogs->GetDialog<GachaDialog>()->Hide();
    // The first showing moves the stored date to today, and that is what refuses the second.
    EXPECT_EQ(profile->LastTimeShowGacha.Date(), now.Date());
    engine::Driver::Seconds(0.5);
    home->Hide();
    engine::Driver::Seconds(0.5);
  }
}

TEST_F(HomePopupsTest, TheRatingRequestTakesEachStarAndItsLaterAtTheirOwnPlaces) {
  // Taps land where the player presses: a button stacked under another could never be pressed.
  const std::string panel = "UIDialogController/Dialogs/RateDialog/Panel/";
  dialogs->AddToStack<RateDialog>();
  ShowHome();
  engine::Driver::Seconds(1.5);
  auto* rate = dialogs->GetDialog<RateDialog>(false);
  ASSERT_TRUE(rate != nullptr && rate->IsShowed());
  // The order goes up and down, so each tap must set the rating to its own star; a tap that only
  // ever raised the number would fail at 1.
  for (int star : {2, 4, 1, 3}) {
    // The stars are found by path, their names being their numbers: star 2 is the object "2" in
    // the panel. Tap reports whether the press reached it.
    ASSERT_TRUE(engine::Driver::Tap(panel + std::to_string(star)));
    engine::Driver::Frames(2);
    EXPECT_EQ(rate->numStar, star);
  }
  ASSERT_TRUE(engine::Driver::Tap(panel + "Later"));
  engine::Driver::Seconds(1.5);
  EXPECT_FALSE(rate->IsShowed());
  // Star 3 was still selected when Later was tapped, so choosing a star alone must not mark the
  // game as rated.
  EXPECT_FALSE(profile->isRated) << "later is not a rating";
}

}  // namespace
