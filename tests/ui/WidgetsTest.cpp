// Canvas fitting, the countdown label, the grey-out of buttons, tabs and multi-state widgets.
#include <gtest/gtest.h>

#include "core/EventDispatch.h"
#include "engine/Audio.h"
#include "engine/Driver.h"
#include "engine/Screen.h"
#include "support/UiFixture.h"
#include "ui/GButtonPlus.h"
#include "ui/MultiImageTargetGraphics.h"
#include "ui/TextChangeTimeZell.h"
#include "ui/UICanvasAbstract.h"
#include "ui/UIComponentMultiState.h"
#include "ui/UiEffects.h"
#include "ui/UITabSystem.h"

namespace {

using Vexlo::TextChangeTimeZell;

// Builds small UI components on a canvas, steps simulated time by hand and reads back rects,
// colours, sprites and labels. A test wires a component through its public fields, in places
// inside engine::BuildTogether, then calls engine::Driver::Frames or Seconds so that updates and
// animations can run. Presses, tab clicks and background time are raised by direct calls. The
// countdown tests use a second fixture that shares one label, one timer and a count of end events.
class WidgetsTest : public testsupport::UiFixture {};

TEST_F(WidgetsTest, CanvasFitting) {
  struct Case {
    int w, h;
    float match, multiplier;
  };
  // The two tall screens get a multiplier of 1920 / height: 1920 / 2400 = 0.8 and 1920 / 2340 =
  // 0.8205128. At 1200x1600 the screen is wider in shape than the 1080x1920 reference (0.75
  // against 0.5625), so the match goes to 1 and the multiplier stays 1.
  for (const Case& c : {Case{1080, 2400, 0.3f, 0.8f}, Case{1200, 1600, 1.0f, 1.0f}, Case{1080, 1920, 0.3f, 1.0f},
                        Case{1080, 2340, 0.3f, 0.8205128f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::Screen::SetResolution(c.w, c.h);
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.3f);
    engine::Image* image = MakeImage("Bg", canvas, {0, 0}, {10, 10});
    engine::BuildTogether([&] {
      canvas->gameObject()->AddComponent<Vexlo::CanvasAbstract>()->mainCanvasScaler = scaler;
      image->gameObject()->AddComponent<Vexlo::ScaleImageToFitScreen>()->_img = image;
    });
    engine::Driver::Frames(1);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
    EXPECT_NEAR(image->pixelsPerUnitMultiplier(), c.multiplier, 1e-5f);
  }
}

TEST_F(WidgetsTest, SafeAreaAndSquareGrid) {
  // The anchors expected below are this area over a 1000 x 2000 screen: 100 / 2000 = 0.05 at the
  // bottom, (100 + 1800) / 2000 = 0.95 at the top.
  engine::Screen::safeArea = {0, 100, 1000, 1800};
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::RectTransform* panel = MakeRect("Safe", canvas, {0, 0}, {10, 10});
  panel->gameObject()->AddComponent<Vexlo::SafeAreaPanel>();
  engine::RectTransform* gridRect = MakeRect("Grid", canvas, {0, 0}, {500, 100});
  auto* grid = gridRect->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->padding.left = grid->padding.right = 10;
  grid->cellSize = {7, 7};
  engine::BuildTogether([&] {
    auto* fit = gridRect->gameObject()->AddComponent<Vexlo::AutoChildScaleGridLayout>();
    fit->gridLayoutGroup = grid;
    fit->rect = gridRect;
  });
  engine::Driver::Frames(1);
  EXPECT_EQ(panel->anchorMin(), (engine::Vector2{0, 0.05f}));
  EXPECT_EQ(panel->anchorMax(), (engine::Vector2{1, 0.95f}));
  EXPECT_EQ(grid->cellSize, (engine::Vector2{100, 100}));
  // Put back to 7 so that a resize that leaves the cells alone can be told from one that writes
  // 100 again. The later width of 300 is above the limit of 280 and refits them without a frame.
  grid->cellSize = {7, 7};
  gridRect->SetSizeDelta({250, 100});  // 250 <= (100 + 40) x 2: unchanged
  EXPECT_EQ(grid->cellSize, (engine::Vector2{7, 7}));
  gridRect->SetSizeDelta({300, 100});
  EXPECT_EQ(grid->cellSize, (engine::Vector2{100, 100}));
}

TEST(CountdownFormat, ThreeFormats) {
  struct Case {
    int type;
    int64_t seconds;
    const char* text;
  };
  // Type 0 drops whole days: 90061 s is 1 d 1 h 1 m 1 s and reads 01:01:01. Type 1 lets the hours
  // pass 24. In types 1 and 2 a spare half minute lifts the minutes, so 3630 s = 1 h 0 m 30 s
  // reads 01h 01m, but 200000 s = 2 d 7 h 33 m 20 s keeps 07h. A negative count reads as zero.
  for (const Case& c : {Case{0, 3725, "01:02:05"}, Case{0, 59, "00:00:59"}, Case{0, 90061, "01:01:01"},
                        Case{1, 125, "02m 05s"}, Case{1, 3630, "01h 01m"}, Case{1, 3600, "01h 00m"},
                        Case{1, 90000, "25h 00m"}, Case{2, 200000, "02d 07h"}, Case{2, 7230, "02h 01m"},
                        Case{2, 45, "00m 45s"}, Case{0, -5, "00:00:00"}}) {
    std::string got = c.type == 0   ? TextChangeTimeZell::ConvertToText(c.seconds)
                      : c.type == 1 ? TextChangeTimeZell::ConvertToTextHour(c.seconds)
                                    : TextChangeTimeZell::ConvertToTextDay(c.seconds);
    EXPECT_EQ(got, c.text) << c.type << " " << c.seconds;
  }
}

class CountdownTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::Canvas* canvas = MakeCanvas("Canvas");
    label = MakeRect("Time", canvas, {0, 0}, {200, 50})->gameObject()->AddComponent<engine::Text>();
    timer = label->gameObject()->AddComponent<TextChangeTimeZell>();
    timer->_txtTimeRemain = label;
    timer->OnRefreshTime.AddListener([this] { ++ends; });
  }
  engine::Text* label = nullptr;
  TextChangeTimeZell* timer = nullptr;
  int ends = 0;
};

// SetupTime writes the label at once, but the end event waits for a frame even when no time is
// left. Its second argument picks the format: 1 gives minutes and seconds here, 0 the clock form.
// The extra frames would expose a finished timer that fires again.
TEST_F(CountdownTest, ZeroEndsOnTheNextFrameOnce) {
  timer->SetupTime(0, 1);
  EXPECT_EQ(label->text(), " 00m 00s");
  engine::Driver::Frames(3);
  EXPECT_EQ(ends, 1);
}

TEST_F(CountdownTest, HalvesRoundToEvenAndTheActionRunsAtZero) {
  timer->SetupTime(10, 0);
  // 17 x 0.5 = 8.5 s have passed. A tie goes to the even number, so 1.5 shows as 2, and two steps
  // later 0.5 shows as 0, although the end event is still one step away.
  engine::Driver::Frames(17, 0.5f);  // 1.5 s left
  EXPECT_EQ(label->text(), " 00:00:02");
  engine::Driver::Frames(2, 0.5f);  // 0.5 s left
  EXPECT_EQ(label->text(), " 00:00:00");
  EXPECT_EQ(ends, 0);
  engine::Driver::Frames(1, 0.5f);
  EXPECT_EQ(ends, 1);
  // Text set after the end has to survive later frames, so an ended timer must stop writing its
  // label.
  timer->SetValue("Ended");
  engine::Driver::Frames(2);
  EXPECT_EQ(label->text(), "Ended");
}

TEST_F(CountdownTest, BackgroundTimeAndRefreshAll) {
  timer->SetupTime(300, 0);
  // The event carries the seconds to take off: 300 - 120 = 180, and the tolerance of 0.1 absorbs
  // the one frame that runs.
  Vexlo::EventDispatch::RaiseEventWithData(120.0, "InterruptTime");
  engine::Driver::Frames(1);
  EXPECT_NEAR(timer->GetTimeLeft(), 180.0f, 0.1f);
  Vexlo::EventDispatch::RaiseEvent("RWRefreshAllDecors");
  EXPECT_EQ(label->text(), " 00:00:00");
  engine::Driver::Frames(1);
  EXPECT_EQ(ends, 1);
}

TEST_F(WidgetsTest, GrayscaleRatioRule) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::Image* face = MakeImage("Button", canvas, {0, 0}, {200, 80});
  face->SetSprite("btn_green");
  engine::Image* icon = MakeImage("Icon", face, {0, 0}, {40, 40});
  auto* text = MakeRect("Label", face, {0, 0}, {100, 40})->gameObject()->AddComponent<engine::Text>();
  text->SetColor({1, 0, 0, 1});
  text->SetOutlineColor({0, 0, 1, 1});
  auto* gray = face->gameObject()->AddComponent<Vexlo::MultiImageTargetGraphicsGrayscale>();
  gray->_graySprite = "btn_gray";

  gray->Grayscale(0.3f);
  EXPECT_EQ(text->color(), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(face->sprite(), "btn_gray");
  // At 0.3 the face had swapped its sprite while the text kept its colour; 0.5 is enough for the
  // text too. It turns fully grey, not half way: pure red becomes its brightness weight, 0.299.
  gray->Grayscale(0.5f);
  EXPECT_NEAR(text->color().r, 0.299f, 1e-6f);
  EXPECT_FLOAT_EQ(text->color().a, 1.0f);
  EXPECT_NEAR(text->outlineColor().b, 29.0f / 255.0f, 1e-6f);  // 0.114 as a byte
  ASSERT_NE(icon->material(), nullptr);
  EXPECT_EQ(icon->material()->name, "UIGrayscale_Icon_grayscale");
  EXPECT_FLOAT_EQ(icon->material()->GetFloat("_GrayscaleAmount"), 0.5f);
  EXPECT_EQ(face->material(), nullptr);  // the face swaps its picture instead
  auto iconMaterial = icon->material();
  // Two grey-outs came before this, the second on a face already showing btn_gray. Getting
  // btn_green and pure red back means that the second call did not overwrite the remembered
  // originals. The icon keeps its material and has the amount set to 0.
  gray->Grayscale(false);
  EXPECT_EQ(icon->material(), iconMaterial);
  EXPECT_FLOAT_EQ(iconMaterial->GetFloat("_GrayscaleAmount"), 0.0f);
  EXPECT_EQ(face->sprite(), "btn_green");
  EXPECT_EQ(text->color(), (engine::Color{1, 0, 0, 1}));
  gray->Grayscale(7.0f);  // clamped to 1
  EXPECT_FLOAT_EQ(iconMaterial->GetFloat("_GrayscaleAmount"), 1.0f);
}

TEST_F(WidgetsTest, ButtonPressDropsTintsAndClicksOnce) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  engine::Button* button = MakeButton("Button", canvas, {0, 0}, {200, 80}, &clicks);
  auto* feel = button->gameObject()->AddComponent<Vexlo::GButtonPlus>();
  feel->graphic = engine::RectOf(button->gameObject());
  engine::Driver::Frames(1);
  engine::Driver::Seconds(0.1);  // the haptic throttle counts from time 0
  engine::PointerEventData d;
  feel->OnPointerDown(d);
  // The drop of 22 units is immediate, while the tint is given 0.15 s to darken white to 0.6.
  EXPECT_EQ(feel->graphic->anchoredPosition(), (engine::Vector2{0, -22}));
  engine::Driver::Seconds(0.15);
  EXPECT_NEAR(button->GetComponent<engine::Image>()->color().r, 0.6f, 1e-5f);
  feel->OnPointerUp(d);
  engine::Driver::Seconds(0.15);
  EXPECT_EQ(feel->graphic->anchoredPosition(), (engine::Vector2{0, 0}));
  EXPECT_NEAR(button->GetComponent<engine::Image>()->color().r, 1.0f, 1e-5f);
  int sounds = 0, haptics = 0;
  for (auto& r : engine::AudioLog::Records()) {
    sounds += r.clip == "sfx_button_click";
    haptics += r.kind == engine::AudioRecord::Kind::Haptic;
  }
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(haptics, 1);

  button->SetInteractable(false);
  feel->OnPointerDown(d);
  EXPECT_EQ(feel->graphic->anchoredPosition(), (engine::Vector2{0, 0}));
}

TEST_F(WidgetsTest, TabsIgnoreTheCurrentDisabledAndSwitchedOff) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::RectTransform* bar = MakeRect("Bar", canvas, {0, 0}, {600, 100});
  std::vector<Vexlo::UITab*> tabs;
  Vexlo::UITabSystem* system = nullptr;
  engine::BuildTogether([&] {
    for (const char* name : {"Home", "Shop", "Mission"}) {
      int unused = 0;
      engine::Button* b = MakeButton(name, bar, {0, 0}, {100, 100}, &unused);
      auto* tab = b->gameObject()->AddComponent<Vexlo::UITab>();
      tab->_tabName = name;
      tabs.push_back(tab);
    }
    system = bar->gameObject()->AddComponent<Vexlo::UITabSystem>();
  });
  std::vector<std::string> heard;
  system->OnTabSelectedAction = [&heard](Vexlo::UITab* t) { heard.push_back(t->TabName()); };
  system->SetTab("Home");
  EXPECT_TRUE(heard.empty());
  tabs[0]->Button()->onClick.Invoke();  // the current tab
  system->AddDisableTabs("Shop");
  tabs[1]->Button()->onClick.Invoke();
  EXPECT_TRUE(heard.empty());
  system->ClearDisableTabs();
  tabs[1]->Button()->onClick.Invoke();
  EXPECT_EQ(heard, std::vector<std::string>{"Shop"});
  EXPECT_EQ(system->LastTabSelected, "Home");
  // Switching the system off blocks clicks but not SetTab, so code can still move the selection.
  system->IsEnable = false;
  tabs[2]->Button()->onClick.Invoke();
  EXPECT_EQ(system->CurTabSelected, "Shop");
  system->SetTab("Mission");
  EXPECT_EQ(system->CurTabSelected, "Mission");
  // SetTab leaves LastTabSelected alone: it still holds Home from the click on Shop, though Shop
  // was the tab before Mission.
  EXPECT_EQ(system->LastTabSelected, "Home");
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(WidgetsTest, MultiStateShowsOneStateAndSwapsMidAnimation) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::RectTransform* widget = MakeRect("Widget", canvas, {0, 0}, {100, 100});
  std::vector<Vexlo::UIComponentState*> states;
  Vexlo::UIComponentMultiState* multi = nullptr;
  engine::BuildTogether([&] {
    for (const char* id : {"locked", "ready"}) {
      auto* s = MakeRect(id, widget, {0, 0}, {10, 10})->gameObject()->AddComponent<Vexlo::UIComponentState>();
      s->_id = id;
      states.push_back(s);
    }
    multi = widget->gameObject()->AddComponent<Vexlo::UIComponentMultiState>();
  });
  multi->ShowStateForID("locked");
  EXPECT_EQ(multi->CurrentStateShowed(), states[0]);
  multi->ShowStateForID("unknown");
  EXPECT_EQ(multi->CurrentStateShowed(), nullptr);
  std::string clicked;
  multi->EventListenOnClickState = [&clicked](const std::string& id) { clicked = id; };
  states[1]->OnClick();
  EXPECT_EQ(clicked, "ready");

  int done = 0;
  multi->ShowStateForID("locked");
  // An unknown starting state gives back an empty handle and does not run its callback; otherwise
  // done would end at 2.
  EXPECT_FALSE(static_cast<bool>(multi->PlayAnimChangeState("nope", "ready", [&done] { ++done; })));
  multi->PlayAnimChangeState("locked", "ready", [&done] { ++done; });
  engine::Driver::Seconds(0.3);  // squashed, not yet swapped
  EXPECT_EQ(multi->CurrentStateShowed(), states[0]);
  EXPECT_LT(widget->localScale().y, 1.0f);
  // The swap and the callback both fall between 0.3 and 0.4 s; the scale then gets another second
  // to return to 1.
  engine::Driver::Seconds(0.1);
  EXPECT_EQ(multi->CurrentStateShowed(), states[1]);
  EXPECT_EQ(done, 1);
  engine::Driver::Seconds(1.0);
  EXPECT_FLOAT_EQ(widget->localScale().y, 1.0f);
}

TEST_F(WidgetsTest, BlinkingBadgesShareOneValueAndTheFlashReplays) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::Image* first = MakeImage("Dot1", canvas, {0, 0}, {10, 10});
  first->gameObject()->AddComponent<Vexlo::BlinkOverTime>();
  engine::Driver::Seconds(0.3);
  // Added 0.3 s late on purpose. If blinking ran from a badge's own start, the two alphas would be
  // out of step; 30 frames are compared because a single match could be chance.
  engine::Image* second = MakeImage("Dot2", canvas, {20, 0}, {10, 10});
  second->gameObject()->AddComponent<Vexlo::BlinkOverTime>();
  for (int i = 0; i < 30; ++i) {
    engine::Driver::Frames(1);
    ASSERT_FLOAT_EQ(first->color().a, second->color().a);
  }
  EXPECT_LT(first->color().a, 1.0f);

  auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* flash = canvas->gameObject()->AddComponent<Vexlo::ShowAndAutoHide>();
  flash->Show(1.0f, 2.0f);
  engine::Driver::Seconds(1.0);
  EXPECT_NEAR(group->alpha(), 1.0f, 0.05f);
  engine::Driver::Seconds(1.0);
  // Shows that there is alpha left to lose, since otherwise the value below 0.1 after the replay
  // would prove nothing.
  EXPECT_GT(group->alpha(), 0.2f);
  flash->Show(1.0f, 2.0f);  // restarts from alpha 0
  engine::Driver::Frames(1);
  EXPECT_LT(group->alpha(), 0.1f);
  engine::Driver::Seconds(3.1);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

}  // namespace
