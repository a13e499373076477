// The layout check: its findings on small hand-made screens, and zero findings over the game's
// own screens, booted as a returning player, at phone and tablet sizes.
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "busout/GameBusOutManager.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/UiCheck.h"
#include "core/GameMode.h"
#include "support/UiFixture.h"
#include "ui/DialogMainMenu.h"
#include "ui/UIDialogController.h"

namespace {
using engine::UiCheck;

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// The kind must open the line and be followed by a space, so a kind named later in a finding's
// text does not count as a match.
bool HasKind(const std::vector<std::string>& lines, const std::string& kind) {
  for (const auto& l : lines)
    if (l.rfind(kind + " ", 0) == 0) return true;
  return false;
}

class LayoutCheck : public testsupport::UiFixture {};

// Each case runs on an emptied canvas: the check must first find nothing, then report the expected
// kind once the case is built. Findings of other kinds beside it are allowed.
TEST_F(LayoutCheck, FindsEachKindOfFault) {
  int clicks = 0;
  engine::Canvas* canvas = MakeCanvas("Screen");
  struct Case {
    const char* kind;
    std::function<void()> build;
  };
  const std::vector<Case> cases = {
      {"off-screen", [&] { MakeButton("Edge", canvas, {480, 0}, {100, 100}, &clicks); }},
      {"overlap", [&] {
         // Both buttons are 200 wide and their positions are 100 apart, so they share a strip 100
         // wide.
         MakeButton("A", canvas, {0, 0}, {200, 100}, &clicks);
         MakeButton("B", canvas, {100, 0}, {200, 100}, &clicks);
       }},
      {"unreached", [&] {
         // The cover is made after the button and is three times its size on both axes, so no part
         // of the button is left to press.
         MakeButton("Under", canvas, {0, 0}, {100, 100}, &clicks);
         MakeImage("Cover", canvas, {0, 0}, {300, 300});
       }},
      {"text-fit", [&] {
         // Nine letters at size 36 have only a box 100 wide and 40 high.
         auto* t = MakeRect("Label", canvas, {0, 0}, {100, 40})->gameObject()->AddComponent<engine::Text>();
         t->SetFontSize(36);
         t->SetText("Challenge");
       }},
      {"contrast", [&] {
         MakeImage("Ground", canvas, {0, 0}, {400, 100})->SetColor({0.3f, 0.3f, 0.3f, 1});
         auto* t = MakeRect("Grey", canvas, {0, 0}, {400, 100})->gameObject()->AddComponent<engine::Text>();
         t->SetFontSize(30);
         t->SetText("Dim");
         t->SetColor({0.45f, 0.45f, 0.45f, 1});
         // With the outline in the text's own colour, the outline cannot lend the dim text any
         // contrast, which leaves two close greys, 0.45 on 0.3.
         t->SetOutlineColor(t->color());
       }},
  };
  for (const Case& c : cases) {
    std::vector<engine::GameObject*> old;
    // The pointers are copied out first, so destroying a child cannot disturb the loop over the
    // live child list.
    for (auto& child : canvas->gameObject()->children()) old.push_back(child.get());
    for (engine::GameObject* g : old) engine::DestroyImmediate(g);
    // Without this clean start, a finding left by the previous case could pass for the one
    // expected next.
    EXPECT_TRUE(UiCheck::Findings().empty()) << Joined(UiCheck::Findings());
    c.build();
    const auto findings = UiCheck::Findings();
    EXPECT_TRUE(HasKind(findings, c.kind)) << c.kind << ":\n" << Joined(findings);
  }
}

TEST_F(LayoutCheck, ASafeAreaInsetAndAFullScreenCoverAreHonoured) {
  int clicks = 0;
  engine::Canvas* canvas = MakeCanvas("Screen");
  // On a screen 2000 high with positions taken from the centre, the button spans 910 to 990, just
  // inside the top edge at 1000.
  MakeButton("Top", canvas, {0, 950}, {200, 80}, &clicks);
  EXPECT_TRUE(UiCheck::Findings().empty());
  // The area now ends 100 short of the top, at 900 from the centre, so the button that passed
  // above lies wholly outside it.
  engine::Screen::safeArea = {0, 0, 1000, 1900};
  EXPECT_TRUE(HasKind(UiCheck::Findings(), "off-safe-area"));
  // Under another screen's full-screen shade nothing is pressable, so nothing is at fault.
  MakeImage("Shade", canvas, {0, 0}, {1000, 2000})->SetColor({0, 0, 0, 0.6f});
  EXPECT_TRUE(UiCheck::Findings().empty()) << Joined(UiCheck::Findings());
}

// White on black gives (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is, and two equal
// colours give 1, the smallest.
TEST(UiCheckContrast, FollowsTheLuminanceRatio) {
  EXPECT_NEAR(UiCheck::Contrast(engine::Color::white(), engine::Color::black()), 21.0f, 0.01f);
  EXPECT_NEAR(UiCheck::Contrast({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0f, 1e-5f);
}

struct ScreenSize {
  int w, h;
};

class GameScreens : public testsupport::UiFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The order matters: the resolution and the saved record must be in place before the launch
  // scene loads. The scene then comes up as Boot() runs frames.
  void SetUp() override {
    UiFixture::SetUp();
    engine::Screen::SetResolution(GetParam().w, GetParam().h);
    // The stream is a temporary, so the file is closed and written out at the end of this
    // statement, before the load starts. Profile() is virtual and called after construction, so a
    // derived fixture's record is the one saved.
    std::ofstream(DataDir() + "/UserProfileData") << Profile();
    Vexlo::RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync(Vexlo::kLaunchScene, false);
  }
  /// A returning player's record.
  virtual const char* Profile() const { return R"({"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4})"; }
  static Vexlo::UIDialogController* Dialogs() { return Vexlo::UIDialogController::Instance(); }
  // The condition is tested before each frame, so one that already holds costs no frames. The
  // default limit of 1200 frames at 1/60 s is 20 seconds of game time.
  static bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine::Engine::Frame(1.0f / 60.0f);
    return done();
  }
  // Whole frames only: 1.5 seconds is 90 frames, and a fraction of a frame is dropped.
  static void Settle(float seconds) { engine::Driver::Frames(static_cast<int>(seconds * 60)); }
  void ExpectClean(const std::string& screen) {
    const auto findings = UiCheck::Findings();
    EXPECT_TRUE(findings.empty()) << screen << " at " << GetParam().w << "x" << GetParam().h << ":\n" << Joined(findings);
  }
  // Every test calls this first. The instance is checked for null because the dialog controller
  // does not exist until the launch has created it.
  void Boot() {
    ASSERT_TRUE(RunUntil([] { return Dialogs() && Dialogs()->IsShowed<Vexlo::DialogMainMenu>(); }));
    Settle(4);
    // A pop-up here would be measured together with the home screen and blur what a finding
    // belongs to.
    ASSERT_EQ(Dialogs()->GetActiveDialogCount(), 0) << "a pop-up over the home screen";
  }
};

TEST_P(GameScreens, HomeAndItsDialogsFit) {
  Boot();
  ExpectClean("home");
  // Each dialog is opened by its type name, given time to come to rest, checked, and hidden again
  // before the next opens, so that a finding belongs to the dialog named in the message.
  for (const char* type : {"SettingDialog", "RewardAdsDialog", "RewardAdsBoosterDialog", "SpeedUpDialog", "RateDialog", "ShopDialog", "TasksDialog", "DailyRewardDialog"}) {
    ASSERT_NE(Dialogs()->ShowDialog(type), nullptr) << type;
    Settle(1.5f);
    ExpectClean(type);
    Dialogs()->HideDialog(type);
    Settle(1.5f);
  }
}

TEST_P(GameScreens, HomeTabsFit) {
  Boot();
  // Home comes last, so it is checked again after a return from the other tabs.
  for (const char* tab : {"City", "Skin", "Challenge", "Mission", "Leaderboard", "Home"}) {
    ASSERT_TRUE(engine::Driver::Tap(std::string("UIDialogController/Dialogs/DialogMainMenu/BottomBar/_tabSystem/") + tab)) << tab;
    Settle(2);
    ExpectClean(std::string("the ") + tab + " tab");
  }
}

TEST_P(GameScreens, BusOutHudFits) {
  Boot();
  Vexlo::SceneGameManager::Instance()->GoToGameplay(Vexlo::EGameMode::BusOut, true);
  Settle(6);
  // Without a board the screen could be nearly empty and pass the layout check for the wrong
  // reason.
  ASSERT_NE(Vexlo::GameBusOutManager::Ins(), nullptr) << "no bus-out board";
  ExpectClean("bus-out HUD");
}

TEST_P(GameScreens, GameplayHudFits) {
  Boot();
  Vexlo::SceneGameManager::Instance()->GoToGameplay(Vexlo::EGameMode::Classic, true);
  Settle(6);
  // The level opens with its road tutorial over the HUD.
  ASSERT_TRUE(Dialogs()->IsShowed("TutorialTwoLaneRoadDialog"));
  ExpectClean("classic HUD with its tutorial");
  // The HUD is checked twice, under the tutorial and then alone, because a cover can hide faults
  // among the controls beneath it.
  Dialogs()->HideDialog("TutorialTwoLaneRoadDialog");
  Settle(1.5f);
  ExpectClean("classic HUD");
  // The dialogs are opened directly, with no level won or lost, since only their layout is under
  // test.
  for (const char* type : {"WinDialog", "FailDialog"}) {
    ASSERT_NE(Dialogs()->ShowDialog(type), nullptr) << type;
    Settle(2);
    ExpectClean(type);
    Dialogs()->HideDialog(type);
    Settle(1.5f);
  }
}

// Past the first bus-out level and before the second classic one, the home keeps the HUD in view:
// its side buttons and top buttons share the screen with the home's tab bar and sky band.
class NewPlayerScreens : public GameScreens {
 protected:
  const char* Profile() const override { return R"({"CurrentBusOutLevel": 1, "IsTutorialBusOutLevel1": true})"; }
};

TEST_P(NewPlayerScreens, HomeWithTheHudFits) {
  Boot();
  ExpectClean("a new player's home");
}

// The shapes differ as well as the sizes: 1080x2400 and 1440x3200 are both 9:20, 720x1280 is 9:16,
// 1536x2048 is 3:4, and 414x921 is the narrowest.
const auto kSizes = ::testing::Values(ScreenSize{1080, 2400}, ScreenSize{720, 1280}, ScreenSize{1440, 3200},
                                      ScreenSize{1536, 2048}, ScreenSize{414, 921});
// The result becomes the end of the test's name, as in HomeTabsFit/1080x2400. GoogleTest needs
// these names to be unique and made of letters, digits or underscores.
std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}
INSTANTIATE_TEST_SUITE_P(Sizes, GameScreens, kSizes, SizeName);
// Deriving from GameScreens does not bring its tests along: the four tests there run at five sizes
// each, and this suite adds its own single test at the same five.
INSTANTIATE_TEST_SUITE_P(Sizes, NewPlayerScreens, kSizes, SizeName);

}  // namespace
