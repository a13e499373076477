// The desktop front-end in a real window (each case under its own virtual display): the boot and
// home screens as drawn, texts, and the mouse as the engine's pointer.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <map>

#include "app/GameScenes.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/FileIO.h"
#include "engine/Input.h"
#include "engine/MeshBatch.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Script.h"
#include "main/desktop/FrontEnd.h"
#include "main/desktop/GameLoop.h"
#include "main/desktop/Png.h"
#include "main/desktop/SpriteArt.h"
#include "support/UiFixture.h"

namespace {
using engine::Color;
using engine::Vector2;

// Channels are ints rather than bytes so that Matches can subtract them without wrapping below
// zero.
struct Rgb {
  int r, g, b;
};

// Pixels are packed row by row at four bytes each, so with a width of 540 the pixel (10, 2) starts
// at byte (2 * 540 + 10) * 4 = 4360. Nothing here checks the range: callers must keep x and y
// inside the picture. The alpha byte is dropped.
Rgb At(const desktop::Pixels& p, int x, int y) {
  const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  return {px[0], px[1], px[2]};
}

// Within `tolerance` per channel of the colour, blended over black by its alpha.
bool Matches(Rgb px, Color c, int tolerance) {
  // With a tolerance of 8, a wanted 0.85 at full alpha becomes 216.75, rounds to 217 and accepts
  // 209 to 225.
  auto channel = [&](int got, float want) { return std::abs(got - static_cast<int>(std::lround(want * c.a * 255))) <= tolerance; };
  return channel(px.r, c.r) && channel(px.g, c.g) && channel(px.b, c.b);
}

// Taking the extremes of all four corners keeps width and height non-negative even for a rotated
// or mirrored rectangle. The tests use the result directly as picture coordinates, with low y at
// the bottom.
engine::Rect BoxOf(const engine::RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The left and bottom edges belong to the box and the right and top ones do not, so boxes that
// touch share no point and an empty box contains none.
bool Inside(const engine::Rect& r, Vector2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

// A test calls Open first, because PlayGame and Deliver both work through `window`.
class DesktopWindow : public testsupport::UiFixture {
 protected:
  void TearDown() override {
    // The window is destroyed before the base fixture tears down. The screen is reset last so that
    // the size set in Open does not carry over into the next case.
    window.reset();
    UiFixture::TearDown();
    engine::Screen::Reset();
  }
  void Open(int w, int h) {
    // FrontEnd::Open takes no size, so the resolution is set before it is called.
    engine::Screen::SetResolution(w, h);
    engine::EventSystem::Install();
    std::string reason;
    window = desktop::FrontEnd::Open(true, reason);
    ASSERT_TRUE(window) << "no window: " << reason;
  }
  // Boots the game and plays the script in the window as the executable does (unpaced).
  void PlayGame(const std::string& script) {
    // The launch scene is loaded by name, so the scenes have to be registered first.
    Vexlo::RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync(Vexlo::kLaunchScene, false);
    std::string error;
    auto lines = engine::Script::Parse(script, error);
    ASSERT_TRUE(lines) << error;
    engine::ScriptRunner runner(std::move(*lines), -1);
    // This flag stays false, so ending the run is left to the script. Each script therefore
    // finishes with `quit`, and the last assertion confirms that it was reached.
    std::atomic<bool> never{false};
    desktop::FrameStats stats;
    desktop::RunGameLoop(runner, window.get(), false, never, stats);
    ASSERT_TRUE(runner.quitRequested());
  }
  // ASSERT macros cannot be used in a function that returns a value, so a failed read is recorded
  // with EXPECT and yields default Pixels. Callers must assert the size before they read any
  // pixel.
  desktop::Pixels Shot(const std::string& file) {
    std::string error;
    auto png = desktop::ReadPng(file, error);
    EXPECT_TRUE(png) << error;
    return png.value_or(desktop::Pixels{});
  }
  // Runs frames with the window until the queued pointer batches are delivered, then one more.
  void Deliver() {
    window->PumpEvents();
    // The cap of 20 frames turns a queue that never drains into a failed expectation in the test
    // instead of a hang.
    for (int i = 0; i < 20 && engine::Input::queuedFrames() > 0; ++i) {
      engine::Engine::Frame(1.0f / 60.0f);
      window->Present();
    }
    engine::Engine::Frame(1.0f / 60.0f);
  }
  std::unique_ptr<desktop::FrontEnd> window;
};

// Every drawn graphic of the interface in drawing order, with its box and whether later ones cover its centre.
struct Widget {
  // Borrowed from the scene, so the list is good only while the scene's objects live.
  const engine::Graphic* graphic;
  engine::Rect box;
  // The graphic's colour after its tint and the alpha of the canvas groups above it.
  Color color;
};

// Walks parents before children and siblings in order, so a higher index means drawn later. Home
// relies on this to decide what covers what. An inactive object drops its whole subtree, and alpha
// is passed by value so a group affects only its own descendants.
void Collect(const engine::GameObject& g, float alpha, std::vector<Widget>& out) {
  if (!g.activeInHierarchy()) return;
  const engine::RectTransform* rt = engine::RectOf(g.transform());
  if (rt) {
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents starts
    // again from its own 0.5.
    if (auto* group = rt->canvasGroup()) alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    if (auto* graphic = rt->graphic()) {
      Color c = graphic->color();
      c = {c.r * graphic->tint().r, c.g * graphic->tint().g, c.b * graphic->tint().b, c.a * graphic->tint().a * alpha};
      auto* text = dynamic_cast<const engine::Text*>(graphic);
      // Fully transparent graphics and texts with nothing to show are left out, otherwise they
      // would count as covering the widgets beneath them.
      if (c.a > 0 && (!text || !text->VisibleText().empty())) out.push_back({graphic, BoxOf(*rt), c});
    }
  }
  for (auto& child : g.children()) Collect(*child, alpha, out);
}

TEST_F(DesktopWindow, Boot) {
  Open(540, 1200);
  const std::string file = DataDir() + "/boot.png";
  PlayGame("wait 0.5\nscreenshot " + file + "\nquit\n");
  const desktop::Pixels shot = Shot(file);
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 1200);
  engine::GameObject* fill = engine::GameObject::Find("BootLoader/Fill");
  ASSERT_NE(fill, nullptr);
  auto* bar = fill->GetComponent<engine::Image>();
  ASSERT_GT(bar->fillAmount(), 0.05f) << "the bar shows no progress at 0.5 s";
  // The filled part, inside the sprite's rim: the bar's colour at mid-height.
  const engine::Rect box = BoxOf(*bar->rectTransform());
  const int y = static_cast<int>(box.y + box.height / 2);
  const float filled = box.width * bar->fillAmount();
  int checked = 0;
  // Both ends are trimmed by a tenth of the filled length plus 4 pixels. With 200 pixels filled,
  // samples run from 24 up to just short of 176, every third pixel.
  for (float x = box.x + filled * 0.1f + 4; x < box.x + filled * 0.9f - 4; x += 3, ++checked)
    ASSERT_TRUE(Matches(At(shot, static_cast<int>(x), y), bar->color(), 8)) << "at x " << x;
  // A filled length of 10 pixels or less leaves no samples, and the loop would then pass without
  // testing anything.
  EXPECT_GT(checked, 0);
}

TEST_F(DesktopWindow, Home) {
  // The save must be on disk before PlayGame boots the game.
  std::ofstream(DataDir() + "/UserProfileData") << R"({"CurrentBusOutLevel": 3, "CurrentlevelClassic": 4})";
  Open(540, 1200);
  const std::string file = DataDir() + "/home.png";
  PlayGame("wait 8\nscreenshot " + file + "\nquit\n");
  const desktop::Pixels shot = Shot(file);
  ASSERT_EQ(shot.width, 540);

  std::map<uint32_t, int> counts;
  // Packs red, green and blue into one key, so 255, 128, 0 becomes 0xFF8000. Alpha is ignored.
  for (size_t i = 0; i < shot.rgba.size(); i += 4)
    ++counts[shot.rgba[i] << 16 | shot.rgba[i + 1] << 8 | shot.rgba[i + 2]];
  EXPECT_GE(counts.size(), 20u);
  // No single colour may fill more than 70 percent of the picture, which is 453600 of the 648000
  // pixels at 540 by 1200. A blank or nearly blank screen fails here.
  for (auto& [colour, n] : counts) EXPECT_LE(n, shot.width * shot.height * 7 / 10) << "colour " << std::hex << colour;

  std::vector<Widget> widgets;
  // All canvases append to one list, bottom first, so index order is drawing order across canvases
  // too.
  for (engine::Canvas* canvas : engine::Canvas::RootCanvasesBottomFirst()) Collect(*canvas->gameObject(), 1.0f, widgets);
  const engine::Rect screen{0, 0, static_cast<float>(shot.width), static_cast<float>(shot.height)};
  int images = 0, texts = 0;
  for (size_t i = 0; i < widgets.size(); ++i) {
    const Widget& w = widgets[i];
    const Vector2 centre{w.box.x + w.box.width / 2, w.box.y + w.box.height / 2};
    if (!Inside(screen, centre)) continue;
    bool covered = false;
    // Any later box over the centre counts as cover, even a translucent one. This errs towards
    // skipping a widget rather than judging it by another's pixels.
    for (size_t j = i + 1; j < widgets.size() && !covered; ++j) covered = Inside(widgets[j].box, centre);
    if (covered) continue;
    const std::string path = w.graphic->gameObject()->Path();
    if (auto* image = dynamic_cast<const engine::Image*>(w.graphic)) {
      // A translucent image shows what is under it too; a partly filled one may leave its centre empty.
      if (w.color.a < 0.99f || (image->type() == engine::Image::Type::Filled && image->fillAmount() < 1)) continue;
      // Icons are drawn in their own colours; only frames and plain images show the widget's at their centre.
      if (const auto family = desktop::FamilyOf(image->sprite()); !image->sprite().empty() && family && !desktop::IsFrame(*family))
        continue;
      ++images;
      EXPECT_TRUE(Matches(At(shot, static_cast<int>(centre.x), static_cast<int>(centre.y)), w.color, 8)) << path;
      continue;
    }
    bool found = false;
    // A text's centre may fall between glyphs, so one matching pixel anywhere in its box is
    // enough. The scan is clipped to the picture because a box can reach beyond the screen.
    for (int y = std::max(0, int(w.box.y)); y < std::min(shot.height, int(w.box.y + w.box.height)) && !found; ++y)
      for (int x = std::max(0, int(w.box.x)); x < std::min(shot.width, int(w.box.x + w.box.width)) && !found; ++x)
        found = Matches(At(shot, x, y), w.color, 8);
    ++texts;
    EXPECT_TRUE(found) << "no pixel of its colour in the text " << path;
  }
  EXPECT_GT(images, 0);
  // The number of texts is only reported; unlike images, none are required.
  RecordProperty("texts", texts);
}

// Count of pixels of a colour inside and outside a box.
std::pair<int, int> CountColour(const desktop::Pixels& p, const engine::Rect& box, Color c) {
  int in = 0, out = 0;
  // Scans the whole picture and tests each pixel by its centre, so a box from 0 to 10 takes pixels
  // 0 to 9.
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (Matches(At(p, x, y), c, 8)) ++(Inside(box, {x + 0.5f, y + 0.5f}) ? in : out);
  return {in, out};
}

TEST_F(DesktopWindow, Text) {
  Open(400, 300);
  engine::Canvas* canvas = MakeCanvas("Canvas");
  // The backdrop and the two text colours differ by far more than the tolerance in at least one
  // channel, so no count picks up another's solid pixels.
  MakeImage("Backdrop", canvas, {0, 0}, {400, 300})->SetColor({0.1f, 0.1f, 0.2f, 1});
  auto* label = MakeRect("Label", canvas, {0, 60}, {360, 80})->gameObject()->AddComponent<engine::Text>();
  label->SetText("<b>Level</b> 12");
  label->SetFontSize(40);
  label->SetColor({1, 0.85f, 0.2f, 1});
  auto* corner = MakeRect("Corner", canvas, {0, -60}, {360, 80})->gameObject()->AddComponent<engine::Text>();
  corner->SetText("left");
  corner->SetFontSize(30);
  corner->SetColor({0.3f, 0.9f, 1, 1});
  corner->SetAlignment(engine::Text::Anchor::LowerLeft);
  engine::Engine::Frame(1.0f / 60.0f);
  window->Present();
  const std::string file = DataDir() + "/text.png";
  engine::Driver::Screenshot(file);
  const desktop::Pixels shot = Shot(file);
  ASSERT_EQ(shot.width, 400);

  const auto [labelIn, labelOut] = CountColour(shot, BoxOf(*label->rectTransform()), label->color());
  EXPECT_GT(labelIn, 200) << "the label's glyphs are missing";
  EXPECT_EQ(labelOut, 0) << "the label drew outside its box";
  // Lower-left alignment: the glyphs sit in the box's left half and lower half.
  const engine::Rect box = BoxOf(*corner->rectTransform());
  // The second count takes in the other three quarters of the corner text's own box as well as the
  // rest of the picture, so a centred or top-aligned text fails.
  const auto [leftLow, elsewhere] = CountColour(shot, {box.x, box.y, box.width / 2, box.height / 2}, corner->color());
  EXPECT_GT(leftLow, 100);
  EXPECT_EQ(elsewhere, 0);
}

TEST_F(DesktopWindow, MeshBatch) {
  Open(200, 200);
  engine::GameObject* eye = engine::GameObject::Create("Eye");
  eye->transform()->SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
  camera->backgroundColor = engine::Color::black();
  auto* batch = engine::GameObject::Create("Batch")->AddComponent<engine::MeshBatch>();
  // One instance is given by primitive type and the other by mesh name, so both ways of naming a
  // shape are drawn. They sit at equal distances either side of the centre, leaving a gap for the
  // middle sample.
  batch->Add({engine::PrimitiveType::Cube, "", engine::Matrix4x4::Translate({-1.5f, 0, 0}), {1, 0, 0, 1}, 36});
  batch->Add({engine::PrimitiveType::None, "Box", engine::Matrix4x4::Translate({1.5f, 0, 0}), {0, 0, 1, 1}, 36});
  engine::Engine::Frame(1.0f / 60.0f);
  window->Present();
  const std::string file = DataDir() + "/batch.png";
  engine::Driver::Screenshot(file);
  const desktop::Pixels shot = Shot(file);
  ASSERT_EQ(shot.width, 200);
  // No light: the ambient share of each instance's colour, left red, right blue, black between.
  const Rgb left = At(shot, 100 - 26, 100), right = At(shot, 100 + 26, 100), middle = At(shot, 100, 100);
  EXPECT_GT(left.r, 100);
  EXPECT_LT(left.b, 10);
  EXPECT_GT(right.b, 100);
  EXPECT_LT(right.r, 10);
  EXPECT_LT(middle.r + middle.g + middle.b, 10);
}

// Counts the drag events that reach it.
class DragProbe : public engine::Component, public engine::BeginDragHandler, public engine::DragHandler,
                  public engine::EndDragHandler {
 public:
  int begins = 0, ends = 0;
  // Sum of signed horizontal steps, so movement back to the left would cancel out.
  float moved = 0;
  void OnBeginDrag(engine::PointerEventData&) override { ++begins; }
  void OnDrag(engine::PointerEventData& d) override { moved += d.delta.x; }
  void OnEndDrag(engine::PointerEventData&) override { ++ends; }
};

// SDL counts y from the top of the window, so callers convert from the engine's upward y.
// SDL_PushEvent returns 1 only when the event was really queued.
void PushButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// The left-button mask marks the motion as made with the button held. The relative fields stay
// zero, so only the positions tell how far the pointer went.
void PushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = x;
  e.motion.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

TEST_F(DesktopWindow, Mouse) {
  Open(400, 400);
  engine::Canvas* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  MakeButton("Button", canvas, {0, 100}, {160, 80}, &clicks);
  auto* pad = MakeImage("Pad", canvas, {0, -100}, {300, 100});
  auto* probe = pad->gameObject()->AddComponent<DragProbe>();
  engine::Engine::Frame(1.0f / 60.0f);

  // The button's centre is at screen (200, 300): window row 400 - 300.
  PushButton(SDL_MOUSEBUTTONDOWN, 200, 100);
  // Press and release are queued together before a single Deliver, so the click must survive both
  // arriving in one pump.
  PushButton(SDL_MOUSEBUTTONUP, 200, 100);
  Deliver();
  EXPECT_EQ(clicks, 1);

  // The pad's centre is at screen (200, 100): window row 300.
  PushButton(SDL_MOUSEBUTTONDOWN, 100, 300);
  // Each stage of the drag is delivered separately, so press, motion and release reach the engine
  // in different frames.
  Deliver();
  PushMotion(300, 300);
  Deliver();
  PushButton(SDL_MOUSEBUTTONUP, 300, 300);
  Deliver();
  EXPECT_EQ(probe->begins, 1);
  EXPECT_EQ(probe->ends, 1);
  // The pointer goes from x 100 to x 300, so the steps must add up to 200 however they are split.
  EXPECT_NEAR(probe->moved, 200, 1);
  // Still the one click from before: the drag on the pad must not reach the button.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
