// "dump ui" lines and the Driver's taps by path and by point, as scripts use them.
#include <gtest/gtest.h>

#include "engine/EventSystem.h"
#include "engine/ScrollRect.h"
#include "engine/Script.h"
#include "engine/UiDump.h"
#include "support/LogCapture.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// Builds small canvases through the fixture, drives them with Driver calls or script text, and
// compares the dump, the click counters and the scroll position with exact values. Input is queued
// first and takes effect only as frames run, so the checks on clicks and scrolling come after a
// frame count or a script wait that covers the whole gesture. Positions given to the fixture are
// offsets from the screen centre, (500, 1000), while taps and drags by point use screen pixels.
class UiDumpTest : public testsupport::UiFixture {
 protected:
  // Runs every line of a script, then `frames` more frames.
  static void RunScript(const std::string& text, int frames) {
    std::string error;
    auto lines = Script::Parse(text, error);
    // A failed ASSERT returns from this helper only, so the calling test carries on with its own
    // checks after a parse error.
    ASSERT_TRUE(lines) << error;
    ScriptRunner runner(std::move(*lines), -1);
    while (runner.HasScript()) runner.Step();
    // Lets input still queued at the end of the script play out; a script that ends in a long
    // enough wait can pass 0.
    Driver::Frames(frames);
  }
  // Compares whole lines, so a wanted string that is only a prefix of a dumped line does not
  // match.
  static bool Has(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
  }
};

TEST_F(UiDumpTest, DumpListsTheUiTreeWithEffectiveAlphaAndInteractability) {
  Canvas* hud = MakeCanvas("HUD");
  RectTransform* panel = MakeRect("Panel", hud, {0, 0}, {500, 500});
  panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  MakeRect("Title", panel, {0, 0}, {100, 40})->gameObject()->AddComponent<Text>()->SetText("Say \"hi\"\\\nnow");
  int clicks = 0;
  Button* play = MakeButton("Play", panel, {0, 0}, {100, 100}, &clicks);
  static_cast<Image*>(play->targetGraphic.Get())->SetSprite("btn_green");
  play->SetInteractable(false);
  RectTransform* inner = MakeRect("Inner", panel, {0, 0}, {10, 10});
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  innerGroup->SetInteractable(false);
  MakeImage("Icon", inner, {0, 0}, {10, 10})->SetSprite("coin");
  RectTransform* closed = MakeRect("Closed", hud, {0, 0}, {10, 10});
  MakeRect("Hidden", closed, {0, 0}, {10, 10});
  closed->gameObject()->SetActive(false);
  GameObject::Create("Effect", hud->transform());                   // not a UI object: skipped
  GameObject* world = GameObject::Create("World");                  // no canvas: skipped
  GameObject* nested = CreateUi("Overlay", world->transform());     // a canvas under a plain root
  nested->AddComponent<Canvas>();
  int token = UiDump::AddExtraLines([] { return std::vector<std::string>{"dialog Shop stage=shown queued=-"}; });

  // The order is depth first, with siblings as they were created and the extra lines last. Alpha
  // multiplies down the groups: 0.5 on Panel times 0.5 on Inner gives 0.25 for Icon. Closed is
  // listed as inactive, but its child Hidden is left out.
  EXPECT_EQ(Driver::DumpUi(), (std::vector<std::string>{
                                  "ui HUD active=1 alpha=1.00 interactable=1",
                                  "ui HUD/Panel active=1 alpha=0.50 interactable=1",
                                  "ui HUD/Panel/Title active=1 alpha=0.50 interactable=1 text=\"Say \\\"hi\\\"\\\\\\nnow\"",
                                  "ui HUD/Panel/Play active=1 alpha=0.50 interactable=0 sprite=btn_green",
                                  "ui HUD/Panel/Inner active=1 alpha=0.25 interactable=0",
                                  "ui HUD/Panel/Inner/Icon active=1 alpha=0.25 interactable=0 sprite=coin",
                                  "ui HUD/Closed active=0 alpha=1.00 interactable=1",
                                  "ui World/Overlay active=1 alpha=1.00 interactable=1",
                                  "dialog Shop stage=shown queued=-",
                              }));
  // The extra line has to go before the size check below, which would otherwise count three lines.
  UiDump::RemoveExtraLines(token);
  // Icon now takes only Inner's own 0.5 instead of 0.25, and stays at interactable=0 because
  // Inner's own flag is still off.
  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_TRUE(Has(Driver::DumpUi(), "ui HUD/Panel/Inner/Icon active=1 alpha=0.50 interactable=0 sprite=coin"));
  hud->SetEnabled(false);  // a disabled canvas ends its branch
  EXPECT_EQ(Driver::DumpUi().front(), "ui HUD active=1 alpha=1.00 interactable=1");
  // What remains is HUD itself, still active because only its Canvas component is off, and
  // World/Overlay.
  EXPECT_EQ(Driver::DumpUi().size(), 2u);
}

TEST_F(UiDumpTest, TapByPathPressesInOneFrameAndReleasesInTheNext) {
  Canvas* menu = MakeCanvas("Menu");
  int start = 0, quit = 0;
  Button* startButton = MakeButton("Start", menu, {0, 200}, {300, 100}, &start);
  MakeButton("Quit", menu, {0, -200}, {300, 100}, &quit);
  MakeRect("Label", startButton, {0, 0}, {200, 50})->gameObject()->AddComponent<Text>()->SetText("Play");

  EXPECT_TRUE(Driver::Tap("Menu/Start"));
  Driver::Frames(1);
  EXPECT_EQ(startButton->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(start, 0);
  Driver::Frames(1);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(quit, 0);

  // The label inside the button reaches the button; two taps queue one after the other.
  EXPECT_TRUE(Driver::Tap("Menu/Start/Label"));
  EXPECT_TRUE(Driver::Tap("Menu/Quit"));
  // Two taps at two frames each, press then release, need four frames.
  Driver::Frames(4);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(quit, 1);

  testsupport::LogCapture log;
  EXPECT_FALSE(Driver::Tap("Menu/Missing"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "tap Menu/Missing: no active object there"));
  // A pop-up over the button takes the tap, as it would take a player's.
  Canvas* popup = MakeCanvas("Popup", 10);
  MakeImage("Dim", popup, {0, 0}, {1000, 2000});
  // True means that the path led to an active object, not that the object got the click: the count
  // stays at 2.
  EXPECT_TRUE(Driver::Tap("Menu/Start"));
  Driver::Frames(2);
  EXPECT_EQ(start, 2);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "tap Menu/Start: covered by Popup/Dim"));
}

TEST_F(UiDumpTest, ScriptTapsDragsAndDumpsReachTheTranscript) {
  Canvas* menu = MakeCanvas("Menu");
  int start = 0;
  MakeButton("Start", menu, {0, 0}, {300, 100}, &start);
  RectTransform* view = MakeRect("List", menu, {0, 500}, {400, 400});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", view, {0, 0}, {400, 1200});
  scroll->content = content;
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetVerticalNormalizedPosition(1);  // top of the list
  // Content is 1200 high in a view of 400, so it travels 800 in all, from -400 at the top to 400
  // at the bottom.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, -400.0f);

  // The first wait lets the tap finish before the drag starts, and the second covers the drag's
  // press, ten moves and release.
  RunScript("tapat 500 1000\nwait 0.05\ndrag 500 1400 500 1700\nwait 0.2\ndump ui\n", 0);
  EXPECT_EQ(start, 1);
  // The content follows the finger from where the drag began: 30 px past the press (one move).
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, -130.0f);
  // From the bottom end at 400 back to -130 is 530 of the 800 travel, which gives 0.6625.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.6625f);
  auto lines = TranscriptKinds();
  EXPECT_TRUE(Has(lines, "input tapat 500 1000"));
  EXPECT_TRUE(Has(lines, "input drag 500 1400 500 1700"));
  EXPECT_TRUE(Has(lines, "ui Menu/Start active=1 alpha=1.00 interactable=1"));

  // Dragging far past the end stops at the bottom edge of the content.
  RunScript("drag 500 1400 500 2400\nwait 0.2\n", 0);
  // Moves of 100 px leave 900 after the drag begins; -130 + 900 would be 770, and Clamped holds it
  // at 400.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

}  // namespace
