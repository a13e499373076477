// The challenge tutorials: the unlock step with its pointer from the home screen's Challenge tab
// over the first tile, the dialog before the first challenge, and the HUD's overlay, which holds
// the HUD only while the tutorial is really unlocked.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/Localization.h"
#include "game/GameController.h"
#include "live/ChallengeController.h"
#include "live/ChallengeDialog.h"
#include "live/ChallengeSave.h"
#include "live/NotifyController.h"
#include "live/TutorialChallengeDialog.h"
#include "live/TutorialDialogChallenge.h"
#include "support/UiFixture.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/TutorialPointers.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;
using Game::Challenge::State;
constexpr auto N = ChallengeDifficulty::Normal;
// The shipped schedule reaches normal challenge 0 at classic level 10.
constexpr int32_t kFirstChallengeLevel = 10;

// The dialogs, the notifier and a game controller are live in every test here, so a step can go
// from the home screen into a played challenge. Profile and save are the singletons the screens
// read too, so a value written by a test takes effect without a reload.
class ChallengeTutorialTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RegisterDialogsOfEverySubsystem();
    dialogs = UIDialogController::CreateManagerObject();
    engine::GameObject::Create("NotifyController")->AddComponent<NotifyController>();
    engine::GameObject::Create("Game")->AddComponent<GameController>();
    profile = UserProfileData::Ins();
    save = ChallengeSave::Ins();
    profile->CurrentBusOutLevel = 3;
    profile->IsFirstTimeShowSpeedUpDialog = true;
    profile->IsShowedTutorialTouchCity = true;
    // The selected tab is a static and outlives a single test. Without this reset a test that left
    // it on another difficulty would change which tab the next one opens on.
    ChallengeController::selectedTab = N;
  }
  void TearDown() override {
    // This flag is static as well, so it is put back before the base fixture takes the scene down.
    DialogMainMenu::IsInTutorialCity = false;
    UiFixture::TearDown();
  }
  DialogMainMenu* Home() {
    DialogMainMenu* home = dialogs->GetDialog<DialogMainMenu>();
    home->Show();
    engine::Driver::Frames(2);
    return home;
  }
  // Invokes the button's click event itself instead of tapping a screen position, so what lies
  // over the tab cannot decide the outcome. If no tab carries the name nothing is clicked and only
  // the 1.5 seconds pass.
  static void OpenChallengeTab(DialogMainMenu* home) {
    for (auto& tab : home->_tabSystem->ListTab())
      if (tab->TabName() == DialogMainMenu::TAB_CHALLENGE) tab->Button()->onClick.Invoke();
    engine::Driver::Seconds(1.5);
  }
  // The path is relative to the challenge panel. The second of run time passes after a miss too,
  // so a caller that ignores the result still sees a settled screen.
  static bool Tap(const std::string& path) {
    const bool hit = engine::Driver::Tap("UIDialogController/Dialogs/ChallengeDialog/_pnlContent/_challengePanel/" + path);
    engine::Driver::Seconds(1.0);
    return hit;
  }
  // Reads the message under the pointer. Nothing is checked for null on the way, so the dialog
  // must already exist and its marker must have the panel.
  static std::string Bubble(ChallengeDialog* dialog) {
    engine::Transform* panel = dialog->_markerTouchChallenge->transform()->Find("MessagePanel");
    return panel->gameObject()->GetComponent<TutorialContent>()->_txtMessage->text();
  }
  UIDialogController* dialogs = nullptr;
  UserProfileData* profile = nullptr;
  ChallengeSave* save = nullptr;
};

TEST_F(ChallengeTutorialTest, ItUnlocksAtTheFirstChallengesLevelAndAnotherWinFirstEndsItWithoutPointer) {
  // Level 9, one short of the first challenge: the check must refuse and leave the saved state
  // Locked, not merely return false.
  profile->CurrentlevelClassic = kFirstChallengeLevel - 1;
  EXPECT_FALSE(save->CheckUnlockTutorial());
  EXPECT_EQ(save->_ChallengeTutorial, ChallengeTutorial::Locked);
  profile->CurrentlevelClassic = kFirstChallengeLevel;
  EXPECT_TRUE(save->CheckUnlockTutorial());
  EXPECT_EQ(save->_ChallengeTutorial, ChallengeTutorial::Unlocked);
  // Every classic win ends a tutorial still waiting for the tab.
  profile->CurrentlevelClassic = kFirstChallengeLevel + 1;
  // The win at level 11 comes before the player ever opened the tab, so the state goes from
  // Unlocked straight to Done.
  save->CheckDoneTutorial();
  EXPECT_EQ(save->_ChallengeTutorial, ChallengeTutorial::Done);
  DialogMainMenu* home = Home();
  // With the state at Done this check must start nothing: neither the home screen's flag nor its
  // marker may come on.
  home->CheckTutorialChallenge();
  EXPECT_FALSE(home->IsInTutorialChallenge);
  EXPECT_FALSE(home->_markerTouchChallenge->activeSelf());
  OpenChallengeTab(home);
  EXPECT_FALSE(dialogs->GetDialog<ChallengeDialog>(false)->IsInTutorialUnlock());
}

TEST_F(ChallengeTutorialTest, ThePointerHoldsTabsAndScrollNotTheTileAndPlayingGivesTheHomeScreenBack) {
  profile->CurrentlevelClassic = kFirstChallengeLevel;
  // With no coins the unlock tap further down can only succeed because the first tile costs
  // nothing.
  profile->Coin = 0;
  ASSERT_TRUE(save->CheckUnlockTutorial());
  DialogMainMenu* home = Home();
  home->CheckTutorialChallenge();
  ASSERT_TRUE(home->IsInTutorialChallenge);
  EXPECT_FALSE(home->_btnGameplay->enabled());
  OpenChallengeTab(home);
  // The saved state is Done as soon as the tab opens, while the dialog keeps its own flag up. From
  // here the step lives in the dialog alone, so code that asks the save whether the pointer is
  // showing gets the wrong answer.
  EXPECT_EQ(save->_ChallengeTutorial, ChallengeTutorial::Done);
  auto* dialog = dialogs->GetDialog<ChallengeDialog>(false);
  ASSERT_TRUE(dialog != nullptr && dialog->IsInTutorialUnlock());
  engine::Transform* pointer = dialog->_markerTouchChallenge->transform();
  for (const char* part : {"TutorialMask", "Hand", "MessagePanel"})
    EXPECT_TRUE(pointer->Find(part)->gameObject()->activeSelf()) << part;
  // Exactly 1 means that the mask has reached its full size within the 1.5 seconds spent opening
  // the tab.
  EXPECT_EQ(pointer->Find("TutorialMask")->localScale().x, 1.0f);
  EXPECT_EQ(Bubble(dialog), "Unlock challenge level");
  ChallengePanel& panel = *ChallengePanel::Ins;
  EXPECT_FALSE(panel._btnHard->IsInteractable());
  EXPECT_FALSE(panel._scrollRectNomal->enabled());
  // The result is ignored on purpose: whether or not the tap hits something, the normal tab has to
  // stay in front.
  Tap("_btnHard");
  EXPECT_TRUE(panel._tabNormal->activeSelf());
  EXPECT_FALSE(panel._tabHard->activeSelf());
  // The free first tile answers under the pointer; the bubble then asks to play it.
  ASSERT_TRUE(Tap("_tabNormal/_contentItemsNormal/Tile0/LockedByCoin/_btnUnlock"));
  // Unlocking is only half of the step. The tile changes state and the bubble its text, but the
  // home screen stays held until the challenge is played.
  EXPECT_EQ(save->GetChallengeSaveData(N, 0)->state, State::UnlockedNotPlay);
  EXPECT_TRUE(dialog->IsInTutorialUnlock());
  EXPECT_EQ(Bubble(dialog), "Play challenge");
  EXPECT_FALSE(home->_btnGameplay->enabled());
  ASSERT_TRUE(Tap("_tabNormal/_contentItemsNormal/Tile0/UnlockedNotPlay/_btnPlay"));
  // Playing ends the step, and everything held above must come back: the home play button, the
  // Hard tab, the scroll and each tab of the home screen. One missed here would leave the player
  // with a dead control.
  EXPECT_FALSE(dialog->IsInTutorialUnlock());
  EXPECT_TRUE(home->_btnGameplay->enabled());
  EXPECT_TRUE(panel._btnHard->IsInteractable());
  EXPECT_TRUE(panel._scrollRectNomal->enabled());
  for (auto& tab : home->_tabSystem->ListTab()) EXPECT_TRUE(tab->Button()->enabled()) << tab->TabName();
}

// The button's delay is bracketed from both sides. The first wait ends 0.05 s after the text, the
// second 0.40 s after it with the button still hidden, the third 0.60 s after it with the button
// shown, so the half second must fall between the last two.
TEST_F(ChallengeTutorialTest, TheDialogShowsTapToPlayHalfASecondAfterItsTextAndTheButtonClosesIt) {
  auto* dialog = dialogs->ShowDialog<TutorialChallengeDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->_btnTapToPlay->gameObject()->activeSelf());
  // 0.25 s of fade-in, then the text types in over _durationRunText.
  engine::Driver::Seconds(0.25 + dialog->_durationRunText + 0.05);
  EXPECT_EQ(dialog->_textWarning->text(), engine::Localization::Get("TXT_CHALLENGE_TUT_DESC"));
  EXPECT_FALSE(dialog->Description.empty());
  EXPECT_NE(dialog->_iconWarning->transform()->localScale().x, 1.0f);
  engine::Driver::Seconds(0.35);
  EXPECT_FALSE(dialog->_btnTapToPlay->gameObject()->activeSelf());
  engine::Driver::Seconds(0.2);
  ASSERT_TRUE(dialog->_btnTapToPlay->gameObject()->activeSelf());
  ASSERT_TRUE(engine::Driver::Tap("UIDialogController/Dialogs/TutorialChallengeDialog/_pnlContent/_btnTapToPlay"));
  // Leaves time for the closing to finish, since the dialog need not count as hidden in the frame
  // of the tap.
  engine::Driver::Seconds(0.6);
  EXPECT_FALSE(dialog->IsShowed());
}

// Adds the in-game HUD to the base fixture, whose save and dialogs the overlay tests also change.
class ChallengeOverlayTest : public ChallengeTutorialTest {
 protected:
  void SetUp() override {
    ChallengeTutorialTest::SetUp();
    // The HUD is instantiated by its template's name, so the template has to be registered first.
    GameUIController::RegisterTemplate();
    hud = engine::Instantiate(GameUIController::kTemplateName)->GetComponent<GameUIController>();
    engine::Driver::Frames(2);
    overlay = hud->TutorialDialogChallenge();
  }
  GameUIController* hud = nullptr;
  TutorialDialogChallenge* overlay = nullptr;
};

TEST_F(ChallengeOverlayTest, OutsideTheUnlockedStateItChangesNothing) {
  for (ChallengeTutorial state : {ChallengeTutorial::Locked, ChallengeTutorial::Done}) {
    save->_ChallengeTutorial = state;
    overlay->ChallengeTutorial_Show();
    // As long as the unlocked case needs to bring its mask up fully, so a start that was merely
    // late would be caught here too.
    engine::Driver::Seconds(2.0);
    EXPECT_FALSE(overlay->IsInTutorial) << static_cast<int>(state);
    EXPECT_TRUE(hud->_btnReplay->IsInteractable()) << static_cast<int>(state);
    EXPECT_FALSE(overlay->_challengeTutorialMask->gameObject()->activeSelf()) << static_cast<int>(state);
  }
}

TEST_F(ChallengeOverlayTest, UnlockedItHoldsTheHudButFreesTheChallengeButtonAndItsEndGivesAllBack) {
  save->_ChallengeTutorial = ChallengeTutorial::Unlocked;
  overlay->ChallengeTutorial_Show();
  EXPECT_TRUE(overlay->IsInTutorial);
  // At first even the challenge button is held. It is released only once the overlay has come in,
  // as the checks after two seconds show, so it cannot be pressed during the fade.
  EXPECT_FALSE(hud->_btnChallenge->IsInteractable());
  engine::Driver::Seconds(2.0);
  EXPECT_EQ(overlay->_challengeTutorialMask->alpha(), 1.0f);
  EXPECT_EQ(overlay->_challengeTutorialPanel->alpha(), 1.0f);
  EXPECT_TRUE(overlay->_challengeTutorialHand->activeSelf());
  EXPECT_TRUE(hud->_btnChallenge->IsInteractable());
  EXPECT_FALSE(hud->_btnReplay->IsInteractable());
  // Fading and ending are separate calls: this one only takes the panel to zero, and the HUD is
  // released by the end call that follows.
  overlay->FadeOut();
  engine::Driver::Seconds(1.1);
  EXPECT_EQ(overlay->_challengeTutorialPanel->alpha(), 0.0f);
  overlay->ChallengeTutorial_OnEnd();
  engine::Driver::Seconds(0.6);
  EXPECT_FALSE(overlay->IsInTutorial);
  EXPECT_TRUE(hud->_btnReplay->IsInteractable());
  EXPECT_FALSE(overlay->_challengeTutorialMask->gameObject()->activeSelf());
  EXPECT_FALSE(overlay->_challengeTutorialHand->activeSelf());
}

// The release must come from the overlay itself here, because the test never calls its end method.
TEST_F(ChallengeOverlayTest, ATutorialEndedWhileAPopUpWaitsReleasesTheHud) {
  save->_ChallengeTutorial = ChallengeTutorial::Unlocked;
  // Queues the dialog without showing it, which keeps the overlay waiting: the tutorial already
  // counts as running but has not come in.
  dialogs->AddToStack<TutorialChallengeDialog>();
  overlay->ChallengeTutorial_Show();
  engine::Driver::Frames(3);
  EXPECT_TRUE(overlay->IsInTutorial);
  // The state turns Done and the queue empties with no frame between them. When the overlay next
  // looks, nothing blocks it any more but the tutorial is over, so it must let go of the HUD
  // instead of starting.
  save->CheckDoneTutorial();
  dialogs->StackDialog.clear();
  engine::Driver::Frames(3);
  EXPECT_FALSE(overlay->IsInTutorial);
  EXPECT_TRUE(hud->_btnReplay->IsInteractable());
  EXPECT_FALSE(overlay->_challengeTutorialMask->gameObject()->activeSelf());
}

}  // namespace
