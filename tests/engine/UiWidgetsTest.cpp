// Listener lists, toggles, sliders, input fields, images, text estimates and the clipboard.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Clipboard.h"
#include "engine/InputField.h"
#include "support/LogCapture.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// Drives widgets with simulated taps and drags or with direct calls, then reads back their state.
// Listeners write to locals captured by reference, so a test can check which callbacks ran, in
// what order and with what values. The tapped widgets are centred on the canvas, which puts them
// under screen point (500, 1000).
class UiWidgetsTest : public testsupport::UiFixture {};

TEST_F(UiWidgetsTest, ClickListenersAreRemovedByToken) {
  Canvas* c = MakeCanvas("C");
  int clicks = 0;
  Button* b = MakeButton("B", c, {0, 0}, {100, 100}, &clicks);
  std::string heard;
  int a = b->onClick.AddListener([&] { heard += "a"; });
  b->onClick.AddListener([&] { heard += "b"; });
  EXPECT_TRUE(b->onClick.RemoveListener(a));
  EXPECT_FALSE(b->onClick.RemoveListener(a));
  Tap({500, 1000});
  EXPECT_EQ(heard, "b");
  EXPECT_EQ(clicks, 1);

  // Removed during the invoke: skipped; added during it: waits for the next one.
  b->onClick.RemoveAllListeners();
  // Captured by reference because the token is known only after the first listener has been added;
  // a copy would stay 0.
  int y = 0;
  b->onClick.AddListener([&] {
    heard += "x";
    b->onClick.RemoveListener(y);
    b->onClick.AddListener([&] { heard += "late"; });
  });
  y = b->onClick.AddListener([&] { heard += "y"; });
  heard.clear();
  b->onClick.Invoke();
  EXPECT_EQ(heard, "x");
  heard.clear();
  // The first invoke removed y and added one late listener, so this one runs x and then that; the
  // late listener added now waits in turn.
  b->onClick.Invoke();
  EXPECT_EQ(heard, "xlate");

  // SetListener replaces all; a throwing listener is logged and the others still run.
  testsupport::LogCapture log;
  int late = 0;
  b->onClick.SetListener([] { throw std::runtime_error("boom"); });
  b->onClick.AddListener([&] { ++late; });
  // Just the thrower and the counter: x and the late listeners were replaced.
  EXPECT_EQ(b->onClick.listenerCount(), 2);
  Tap({500, 1000});
  EXPECT_EQ(late, 1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "boom"));
}

TEST_F(UiWidgetsTest, ToggleFlipsOnClickAndShowsItsMark) {
  Canvas* c = MakeCanvas("C");
  Image* box = MakeImage("Box", c, {0, 0}, {100, 100});
  auto* t = box->gameObject()->AddComponent<Toggle>();
  Image* mark = MakeImage("Mark", box, {0, 0}, {50, 50});
  // The mark covers the tapped point, so it has to let the tap through to the box.
  mark->SetRaycastTarget(false);
  t->graphic = mark;
  t->toggleTransition = Toggle::ToggleTransition::None;
  std::vector<bool> heard;
  t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  Tap({500, 1000});
  EXPECT_FALSE(t->isOn());
  EXPECT_FLOAT_EQ(mark->tint().a, 0.0f);
  // Updates the mark but calls no listener, and leaves the next call nothing to change.
  t->SetIsOnWithoutNotify(true);
  t->SetIsOn(true);  // no change, no notification
  EXPECT_EQ(heard, (std::vector<bool>{false}));
  EXPECT_FLOAT_EQ(mark->tint().a, 1.0f);
}

TEST_F(UiWidgetsTest, SliderFollowsTheFingerAndClampsItsValue) {
  Canvas* c = MakeCanvas("C");
  RectTransform* area = MakeRect("Area", c, {0, 0}, {400, 40});
  area->gameObject()->AddComponent<Image>();
  auto* s = area->gameObject()->AddComponent<Slider>();
  RectTransform* fill = MakeRect("Fill", area, {0, 0}, {0, 0});
  s->fillRect = fill;
  s->SetRange(0, 10);
  s->SetWholeNumbers(true);
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // The track spans x 300 to 700, so 400 is 0.25, or 2.5 of 10, and 660 is 0.9, or 9.
  Driver::Drag({400, 1000}, {660, 1000});  // 1/4 of the way, then 0.9
  Driver::Frames(12);
  EXPECT_FLOAT_EQ(s->value(), 9.0f);
  EXPECT_FLOAT_EQ(heard.front(), 2.0f);  // 2.5 rounds half to even
  // The fill is sized through its anchors, whose far end is the normalized value, 9 / 10.
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.9f);
  s->SetValue(42);
  EXPECT_FLOAT_EQ(s->value(), 10.0f);
  s->SetDirection(Slider::Direction::RightToLeft);
  s->SetNormalizedValue(0.25f);
  EXPECT_FLOAT_EQ(s->value(), 2.0f);
  // A quarter of 10 rounds to 2, and from the right the fill starts at 1 - 0.2 = 0.8.
  EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.8f);
}

TEST_F(UiWidgetsTest, InputFieldFocusesOnTapAndKeepsItsLimit) {
  Canvas* c = MakeCanvas("C");
  Image* box = MakeImage("Field", c, {0, 0}, {300, 60});
  auto* f = box->gameObject()->AddComponent<InputField>();
  Text* label = MakeRect("Label", box, {0, 0}, {300, 60})->gameObject()->AddComponent<Text>();
  Text* hint = MakeRect("Hint", box, {0, 0}, {300, 60})->gameObject()->AddComponent<Text>();
  f->textComponent = label;
  f->placeholder = hint;
  f->SetCharacterLimit(4);
  std::string ended;
  f->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  Tap({500, 1000});
  EXPECT_TRUE(f->isFocused());
  // The limit counts code points: four are kept, which takes five bytes. Cutting at four bytes
  // would lose the second l.
  f->SetText("h\xC3\xA9llo");  // five code points, six bytes
  EXPECT_EQ(f->text(), "h\xC3\xA9ll");
  EXPECT_EQ(label->text(), f->text());
  EXPECT_FALSE(hint->enabled());
  // Ending the edit hands the shortened text to onEndEdit.
  f->DeactivateInputField();
  EXPECT_EQ(ended, "h\xC3\xA9ll");
}

TEST_F(UiWidgetsTest, ImageFillNativeSizeAndMaterial) {
  Canvas* c = MakeCanvas("C");
  Image* img = MakeImage("Icon", c, {0, 0}, {10, 10});
  img->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
  img->SetSprite("coin_big");
  img->SetNativeSize();  // size unknown: unchanged
  EXPECT_EQ(RectOf(img->gameObject())->rect().size(), Vector2(10, 10));
  // Sizes are registered per sprite name, so an image that already shows the sprite can now take
  // 64 by 48.
  Image::SetSpriteSize("coin_big", {64, 48});
  img->SetNativeSize();
  EXPECT_EQ(RectOf(img->gameObject())->rect().size(), Vector2(64, 48));
  // Zero is raised to the lower bound of 0.01.
  img->SetPixelsPerUnitMultiplier(0);
  EXPECT_FLOAT_EQ(img->pixelsPerUnitMultiplier(), 0.01f);
  auto grey = std::make_shared<Material>("Grey");
  // The image gets a copy, so a float set through it must not show up in grey.
  img->SetMaterial(std::make_shared<Material>(*grey));
  img->material()->SetFloat("_GrayscaleAmount", 0.5f);
  EXPECT_FLOAT_EQ(img->material()->GetFloat("_GrayscaleAmount"), 0.5f);
  EXPECT_FALSE(grey->HasFloat("_GrayscaleAmount"));
}

TEST_F(UiWidgetsTest, TextLineCountEstimate) {
  Canvas* c = MakeCanvas("C");
  Text* t = MakeRect("T", c, {0, 0}, {100, 100})->gameObject()->AddComponent<Text>();
  t->SetFontSize(20);  // 10 units per character
  struct Case {
    const char* text;
    float width;
    // At 10 units per character a width of 100 holds ten: 25 letters break into 10 + 10 + 5, and
    // three words of four need 14 with their spaces, so the last moves down.
    int lines;
  } cases[] = {
      {"", 100, 0},
      {"abcdefghij", 100, 1},             // exactly fits
      {"abcdefghijk", 100, 2},            // one over: the word breaks
      {"aaaa bbbb cccc", 100, 2},         // "aaaa bbbb" fits in 9
      {"aaaa\nbb\n\ncc", 100, 4},         // a blank line counts
      {"<b>abcdefghij</b>", 100, 1},      // tags take no room
      {"aaaaaaaaaaaaaaaaaaaaaaaaa", 100, 3},
      {"aaaa bbbb cccc", 0, 1},           // no width: no wrap
  };
  for (const Case& k : cases) {
    t->SetText(k.text);
    EXPECT_EQ(t->LineCountAt(k.width), k.lines) << k.text;
  }
  // With rich text off the tags are plain characters: 9 * 10 = 90.
  t->SetRichText(false);
  t->SetText("<b>ab</b>");
  EXPECT_FLOAT_EQ(t->preferredWidth(), 90.0f);
}

TEST_F(UiWidgetsTest, ClipboardIsEmptiedByAReset) {
  Clipboard::SetText("CODE-42");
  EXPECT_EQ(Clipboard::GetText(), "CODE-42");
  Engine::Reset();
  EXPECT_EQ(Clipboard::GetText(), "");
}

}  // namespace
