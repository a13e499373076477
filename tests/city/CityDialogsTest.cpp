// The city's milestone dialogs: the compliment's close re-entering the city, and the unlock offer
// marking the city unlocked, its No showing exactly one queued pop-up and its Go deferred to the hide.
#include <gtest/gtest.h>

#include "city/CitySceneFixture.h"
#include "engine/Json.h"
#include "engine/SaveFile.h"
#include "ui/DialogMainMenu.h"

namespace citytest {
namespace {

using namespace Vexlo;

// These tests drive the city's milestone dialogs through the real dialog controller and check what
// each button changes at once and what waits for the fade-out. Each one shows a dialog, runs the
// engine until the fade-in is over, presses a button, checks the state in between, then runs on
// until the dialog has hidden. The game's state is read through the city manager, the profile and
// the transcript, so the checks depend on that order.
class CityDialogsTest : public CitySceneTest {
 protected:
  static UIDialogController& Dialogs() { return *UIDialogController::Instance(); }
  // Only lines that start with the show prefix count, so other dialog lines in the transcript
  // leave the number unchanged.
  static int Shows() {
    int n = 0;
    for (const std::string& line : Lines("dialog"))
      if (line.rfind("dialog show ", 0) == 0) ++n;
    return n;
  }
};

TEST_F(CityDialogsTest, ClosingTheComplimentReEntersTheCityAndGivesBackTapsAndDrags) {
  Manager()->IsInteractable = Manager()->CanDrag = false;
  Manager()->OnExitCity();
  auto* dialog = Dialogs().ShowDialog<DialogComplimentUnlockCity>();
  ASSERT_NE(dialog, nullptr);
  // The re-entry hangs on the hide, which is why interaction must still be off right after the
  // press below.
  dialog->ListActionOnHide_Add([] { Manager()->OnGoCity(); });
  engine::Driver::Seconds(0.6);
  EXPECT_NEAR(dialog->canvasGroup->alpha(), 1.0f, 1e-3f) << "faded in";
  ASSERT_TRUE(Press(dialog->_btnTapToContinue.Get()));
  EXPECT_FALSE(dialog->_btnTapToContinue->IsInteractable()) << "one tap only";
  EXPECT_FALSE(Manager()->IsInteractable) << "not before the fade-out ends";
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(dialog->IsShowed());
  EXPECT_TRUE(Manager()->IsInteractable);
  EXPECT_TRUE(Manager()->CanDrag);
  EXPECT_TRUE(Hud().gameObject()->activeInHierarchy()) << "the city's interface is back";
}

TEST_F(CityDialogsTest, TheOfferMarksTheCityUnlockedAndItsNoShowsExactlyOneQueuedDialog) {
  Profile().isUnlockCity = false;
  Dialogs().AddToStack<ChangeCityDialog>();
  Dialogs().AddToStack<DialogComplimentUnlockCity>();
  Dialogs().AddToStack<UnlockCityDialog>();
  Dialogs().ShowDialogsInStack();
  // The offer was added last of the three, yet it is the one showing.
  auto* offer = Dialogs().GetDialog<UnlockCityDialog>(false);
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(offer->IsShowed());
  EXPECT_TRUE(Profile().isUnlockCity);
  engine::Driver::Seconds(0.5);
  const engine::SaveText saved = engine::SaveFile::Read("UserProfileData");
  // With exceptions turned off, unreadable text gives a value that is not an object, so the check
  // fails and prints the text instead of throwing.
  const nlohmann::json json = nlohmann::json::parse(saved.text, nullptr, false);
  EXPECT_TRUE(json.is_object() && json.value("isUnlockCity", false)) << "saved: " << saved.text;
  // Counted once the offer is already up, so its own show is not part of the difference.
  const int before = Shows();
  ASSERT_TRUE(Press(offer->_btnNo.Get()));
  EXPECT_FALSE(offer->_btnGoCity->IsInteractable());
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(offer->IsShowed());
  EXPECT_EQ(Shows(), before + 1) << "the hide shows the next one, and only that";
  EXPECT_TRUE(Dialogs().IsDialogContainInStack<ChangeCityDialog>());
}

TEST_F(CityDialogsTest, GoMarksTheHomePointerSeenAndEntersOnlyOnceTheOfferHasHidden) {
  Profile().IsShowedTutorialTouchCity = false;
  auto* offer = Dialogs().ShowDialog<UnlockCityDialog>();
  ASSERT_NE(offer, nullptr);
  engine::Driver::Seconds(0.5);
  int entered = 0;
  // The counter stands in for entering the city: 0 during the fade, then exactly 1.
  offer->ListActionOnHide_Add([&entered] { ++entered; });
  ASSERT_TRUE(Press(offer->_btnGoCity.Get()));
  EXPECT_TRUE(Profile().IsShowedTutorialTouchCity);
  EXPECT_EQ(entered, 0) << "still fading out";
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(offer->IsShowed());
  EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace citytest
