// The settings dialog from its template, tapped by path: the click of the sound switch, the
// language table, the copy caption's 3 s, the fills on reopening, its sorting order, and the HUD
// given back after it was opened from the pause button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/SceneGameManager.h"
#include "core/UserProfileData.h"
#include "engine/Audio.h"
#include "engine/Clipboard.h"
#include "engine/Driver.h"
#include "engine/Localization.h"
#include "engine/Time.h"
#include "game/AudioManager.h"
#include "game/GameAudioController.h"
#include "support/UiFixture.h"
#include "app/GameScenes.h"
#include "ui/GameUIController.h"
#include "ui/SettingDialog.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;
using engine::AudioLog;
using engine::AudioRecord;

// Drives the settings dialog through taps on object paths and checks what each tap leaves behind.
// The fixture builds the managers, registers the dialogs and creates the dialog controller; a test
// then opens the dialog, taps a child found by appending its path to this prefix, and reads the
// result from the shared profile, the audio log, the clipboard or the saved files. The prefix ends
// in a slash, so child paths must start without one.
constexpr const char* kPath = "UIDialogController/Dialogs/SettingDialog/settingPanel/";

class SettingDialogTest : public testsupport::UiFixture {
 protected:
  UserProfileData* profile = nullptr;
  UIDialogController* dialogs = nullptr;

  // The user id is set before a test opens the dialog, because the ID line is checked against it.
  // The dialogs are registered before the controller that shows them is created.
  void SetUp() override {
    UiFixture::SetUp();
    profile = UserProfileData::Ins();
    profile->userId = "P-1234";
    engine::GameObject::Create("Audio")->AddComponent<GameAudioController>();
    engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
    AudioManager::Ins();
    RegisterDialogsOfEverySubsystem();
    dialogs = UIDialogController::CreateManagerObject();
    engine::Driver::Seconds(1.0);
  }
  // Waits half a simulated second so that the opening has played before the first tap. The pointer
  // is passed on unchecked.
  SettingDialog* Open() {
    auto* dialog = dialogs->ShowDialog<SettingDialog>();
    engine::Driver::Seconds(0.5);
    return dialog;
  }
  // Two frames run after the tap so that its effects can be checked at once. The result tells
  // whether the tap hit something, which a wrong path would otherwise hide.
  static bool Tap(const std::string& child) {
    bool hit = engine::Driver::Tap(kPath + child);
    engine::Driver::Frames(2);
    return hit;
  }
  // Adds each comparison as 0 or 1, so other clips and other kinds of record count nothing. The
  // count runs from the last clearing of the log.
  static int Clicks() {
    int n = 0;
    for (const AudioRecord& r : AudioLog::Records()) n += r.kind == AudioRecord::Kind::Play && r.clip == "sfx_button_click";
    return n;
  }
  static std::string Caption(SettingDialog* d) { return d->_txtCopyUID->text(); }
  // Whether any saved file in the data folder holds the text.
  bool SavedHolds(const std::string& text) const {
    // The search goes through subfolders too, so a caller need not know which file a record is
    // saved in.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataDir())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      std::stringstream all;
      all << in.rdbuf();
      // The file is compared as one string, so a match may span lines. A file that cannot be
      // opened yields an empty string and does not match.
      if (all.str().find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(SettingDialogTest, SoundOffPlaysNoClickForItsOwnTapAndSoundOnDoes) {
  SettingDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Starting from on makes the first tap the one that switches off. The log is cleared only after
  // the opening, so its sounds are not counted.
  profile->soundOn = true;
  AudioLog::Clear();
  ASSERT_TRUE(Tap("soundButtonRow/soundButton"));
  EXPECT_FALSE(profile->soundOn);
  EXPECT_EQ(Clicks(), 0);
  ASSERT_TRUE(Tap("soundButtonRow/soundButton"));
  EXPECT_TRUE(profile->soundOn);
  // The log was not cleared between the taps, so going from 0 to 1 means the second tap alone
  // clicked. The click follows the state after the tap, not the one before it.
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(SettingDialogTest, LanguageTogglesBetweenEnglishAndJapanese) {
  struct Case {
    const char* stored;
    const char* after;
    const char* sprite;
  };
  SettingDialog* dialog = Open();
  // French covers a stored value that is neither of the two: it leads to English, and only a
  // stored English leads to Japanese.
  for (const Case& c : {Case{"English", "Japanese", "LanguageJP"}, Case{"Japanese", "English", "LanguageEN"},
                        Case{"French", "English", "LanguageEN"}}) {
    // Written while the dialog is open, so the tap has to read the profile at that moment and not
    // a value kept from the opening.
    profile->Language = c.stored;
    ASSERT_TRUE(Tap("_btnChangeLanguage"));
    EXPECT_EQ(profile->Language, c.after) << c.stored;
    EXPECT_EQ(engine::Localization::Language(), c.after) << c.stored;
    EXPECT_EQ(dialog->_imgChangeLangBtn->sprite(), c.sprite) << c.stored;
  }
}

TEST_F(SettingDialogTest, TwoCopiesWithinThreeSecondsRestoreTheCaptionThreeSecondsAfterTheFirst) {
  SettingDialog* dialog = Open();
  EXPECT_EQ(dialog->_txtUserID->text(), "Player ID: P-1234");
  engine::Time::timeScale = 0.0f;  // the caption's timer ignores the time scale
  ASSERT_TRUE(Tap("_userID/_btnCopyUID"));
  EXPECT_EQ(Caption(dialog), "COPIED");
  EXPECT_EQ(engine::Clipboard::GetText(), "P-1234");
  engine::Driver::Seconds(2.0);
  // Emptied so that the next check can tell a second copy from the text left by the first.
  engine::Clipboard::SetText("");
  ASSERT_TRUE(Tap("_userID/_btnCopyUID"));
  EXPECT_EQ(engine::Clipboard::GetText(), "P-1234");  // copied again
  engine::Driver::Seconds(0.9);
  EXPECT_EQ(Caption(dialog), "COPIED");
  // About 3.1 s have passed since the first copy but only 1.1 s since the second, so a timer
  // restarted by the second tap would still show COPIED here.
  engine::Driver::Seconds(0.2);
  EXPECT_EQ(Caption(dialog), "TAP TO COPY");
  EXPECT_FALSE(dialog->_isCopying);
  // The time scale is static and would otherwise stay at zero for later tests.
  engine::Time::timeScale = 1.0f;
}

TEST_F(SettingDialogTest, ReopeningShowsEachFillAtItsStateAndDrawsAboveEveryDialog) {
  SettingDialog* dialog = Open();
  EXPECT_EQ(dialog->canvas()->sortingOrder, 13);
  // These go straight to the profile, past the switches of the open dialog, so the reopened dialog
  // must take its fills from the profile: sound on gives width 170, music off 75, and vibration,
  // tapped from on to off, 75.
  profile->soundOn = true;
  profile->musicOn = false;
  profile->vibrateOn = true;
  Tap("vibrateButtonRow/vibrateButton");
  EXPECT_FALSE(profile->vibrateOn);
  EXPECT_FALSE(dialog->onVibrate);
  Tap("exitButton");
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(dialog->IsShowed());
  dialogs->ShowDialog<SettingDialog>();
  // At once, before any fill tween could run.
  EXPECT_EQ(dialog->soundFill->sizeDelta(), (engine::Vector2{170, 78}));
  EXPECT_EQ(dialog->musicFill->sizeDelta(), (engine::Vector2{75, 78}));
  EXPECT_EQ(dialog->vibrateFill->sizeDelta(), (engine::Vector2{75, 78}));
}

TEST_F(SettingDialogTest, OpenedFromThePauseButtonItGivesTheHudBackWhenClosed) {
  GameUIController::RegisterTemplate();
  GameUIController* hud = engine::Instantiate(GameUIController::kTemplateName)->GetComponent<GameUIController>();
  engine::Driver::Frames(2);
  // The HUD is made usable first, so the zero alpha after pausing is a change made by the pause
  // button.
  hud->SetInteractableGenerateButton(true);
  hud->SetInteractGameCanvas(true);
  // Starting from on makes the tap below store false, the value later looked for in the saved
  // files.
  profile->soundOn = true;
  hud->_btnPause->onClick.Invoke();
  engine::Driver::Seconds(0.5);
  EXPECT_EQ(hud->gameCanvas->alpha(), 0.0f);
  EXPECT_FALSE(hud->gameCanvas->interactable());
  ASSERT_TRUE(Tap("soundButtonRow/soundButton"));
  ASSERT_TRUE(Tap("exitButton"));
  engine::Driver::Seconds(0.5);
  EXPECT_EQ(hud->gameCanvas->alpha(), 1.0f);
  EXPECT_TRUE(hud->gameCanvas->interactable());
  // Either spacing after the colon is accepted, so the check does not depend on how the JSON is
  // laid out.
  EXPECT_TRUE(SavedHolds("\"soundOn\":false") || SavedHolds("\"soundOn\": false"));
  auto kinds = TranscriptKinds();
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "dialog show SettingDialog"), kinds.end());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "dialog hide SettingDialog"), kinds.end());
}

}  // namespace
