/*
 * Checks a window's screenshot against points and colours computed without a window. A fixture's
 * SetUp loads the shot, copies the played data and replays the script up to its screenshot line,
 * so the engine's scene stands as it did when the shot was taken. The test then asks that scene
 * where things lie, uses CoveredBy to drop hidden points, and hands the rest to ExpectBoardShown.
 * TearDown takes the engine down again, since its state is global and outlives the fixture.
 */
#include "window/ShotCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "engine/Engine.h"
#include "engine/Script.h"
#include "main/LaunchOptions.h"
#include "main/desktop/Png.h"

namespace shotcheck {
namespace {

constexpr size_t kMinColours = 20;
// Share of all pixels one colour may hold: a 100x100 shot fails once a colour covers more than
// 7000 of them.
constexpr double kMaxShare = 0.7;
/// Tolerances: the clear colour's dithering, and a lit surface's rounding and blending.
constexpr int kClearTolerance = 2, kLitTolerance = 10;
/// A drawn interface item at least this opaque hides what lies under it.
constexpr float kVisibleAlpha = 0.05f;

// A pixel of the colour within `radius` of the point: the point is computed, the pixel rounded.
bool ShowsAround(const desktop::Pixels& p, int x, int y, Rgb colour, int radius, int tolerance) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = x + dx, py = y + dy;
      // The bounds come first because At reads without checking. Radius 0 tests the one pixel;
      // radius 2 tests a 5x5 square, clipped at the shot's edges.
      if (px >= 0 && py >= 0 && px < p.width && py < p.height && Near(At(p, px, py), colour, tolerance)) return true;
    }
  return false;
}

}  // namespace

// Rows lie one after another, four bytes a pixel, and the fourth byte is dropped. The caller keeps
// x and y inside the picture.
Rgb At(const desktop::Pixels& p, int x, int y) {
  const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  return {px[0], px[1], px[2]};
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Rgb Bytes(float r, float g, float b) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(r), byte(g), byte(b)};
}

void ExpectBoardShown(const desktop::Pixels& shot, std::optional<Rgb> clear, const std::vector<ShotCar>& cars) {
  std::unordered_map<int, size_t> counts;
  size_t clearish = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const Rgb px = At(shot, x, y);
      ++counts[px.r << 16 | px.g << 8 | px.b];
      if (clear && Near(px, *clear, kClearTolerance)) ++clearish;
    }
  // Dithering spreads the clear colour over several exact colours, so its near matches are counted
  // as one and compete with the largest exact count.
  size_t commonest = clearish;
  for (const auto& [colour, n] : counts) commonest = std::max(commonest, n);
  const size_t pixels = static_cast<size_t>(shot.width) * shot.height;
  EXPECT_GE(counts.size(), kMinColours);
  EXPECT_LE(static_cast<double>(commonest), kMaxShare * static_cast<double>(pixels)) << "one colour covers most of the shot";

  for (const ShotCar& car : cars)
    EXPECT_TRUE(ShowsAround(shot, car.x, car.y, car.lit, car.radius, kLitTolerance))
        << car.kind << " " << car.id << " at " << car.x << "," << car.y << " wants " << car.lit.r << " " << car.lit.g << " "
        << car.lit.b;
}

// Returns the first covering item in list order, which need not be the topmost: callers only need
// to know that something covers the point.
std::optional<std::string> CoveredBy(const desktop::UiList& ui, engine::Vector2 p) {
  for (const desktop::UiItem& item : ui.items) {
    if (item.color.a < kVisibleAlpha || (item.clip.on && !InRect(item.clip.rect, p))) continue;
    bool over = item.kind == desktop::UiItem::Kind::Text && InRect(item.box, p);
    for (uint32_t v = item.firstVertex; !over && v + 2 < item.firstVertex + item.vertexCount; v += 3) {
      const desktop::UiVertex* t = &ui.vertices[v];
      over = InTriangle(p, {t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y});
    }
    if (over) return item.name.empty() ? std::string("an untextured item") : item.name;
  }
  return std::nullopt;
}

bool InTriangle(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
  auto side = [](engine::Vector2 o, engine::Vector2 u, engine::Vector2 v) {
    return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
  };
  // The three cross products share a sign when the point is inside, whichever way the corners
  // wind; zero, a point on an edge, counts as inside.
  const float ab = side(a, b, p), bc = side(b, c, p), ca = side(c, a, p);
  return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

// The right and far edges are excluded, so two rectangles sharing an edge never both claim a
// point.
bool InRect(const engine::Rect& r, engine::Vector2 p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

bool PlayUntilTheShot(const std::string& scriptFile, int width, int height, const std::string& dataDir,
                      const std::string& clock) {
  std::vector<engine::ScriptLine> lines;
  std::string error;
  if (!launch::LoadScript(scriptFile, lines, error)) {
    ADD_FAILURE() << error;
    return false;
  }
  size_t shot = 0;
  while (shot < lines.size() && lines[shot].kind != engine::ScriptLine::Kind::Screenshot) ++shot;
  if (shot == lines.size()) {
    ADD_FAILURE() << scriptFile << " takes no screenshot";
    return false;
  }
  lines.resize(shot);
  lines.emplace_back().kind = engine::ScriptLine::Kind::Quit;
  launch::Options o;
  o.dataDir = dataDir;
  o.clock = clock;
  // The replay needs the shot's own size, or computed screen points would not match its pixels.
  o.screen = std::to_string(width) + "x" + std::to_string(height);
  launch::ApplyOptions(o);
  engine::Engine::SetHeadless(false);
  launch::StartGame();
  engine::ScriptRunner runner(std::move(lines), -1);
  while (runner.Step()) {
  }
  return true;
}

void ReplayedShot::SetUp() {
  auto variable = [this](const char* name) { return std::getenv((prefix_ + name).c_str()); };
  const char* shotFile = variable("_SHOT");
  const char* scriptFile = variable("_SCRIPT");
  const char* played = variable("_DATA");
  const char* clock = variable("_CLOCK");
  // The skip returns from SetUp and gtest then leaves out the test body, so a plain run without
  // these variables does not fail.
  if (!shotFile || !scriptFile || !played || !clock) GTEST_SKIP() << "run by " << runBy_ << " after the game's shot";
  std::string error;
  std::optional<desktop::Pixels> shot = desktop::ReadPng(shotFile, error);
  ASSERT_TRUE(shot) << error;
  shot_ = std::move(*shot);
  // The replay plays on the copy, so what it saves does not alter the played folder for a later
  // run.
  std::filesystem::copy(played, data_.path(), std::filesystem::copy_options::recursive);
  ASSERT_TRUE(PlayUntilTheShot(scriptFile, shot_.width, shot_.height, data_.path(), clock));
}

// Gtest calls this even after SetUp skipped or failed, so it also runs when no game was started.
void ReplayedShot::TearDown() {
  engine::Engine::Quit();
  engine::Engine::Reset();
}

}  // namespace shotcheck
