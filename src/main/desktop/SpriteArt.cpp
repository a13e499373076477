/*
 * Paints a sprite name's picture into a square RGBA texture without reading any image. FamilyOf
 * matches the name against an ordered table of patterns to pick a Drawing, and Draw paints that
 * Drawing on a Raster in layers, later ones over earlier ones. Most layers are shapes given as
 * signed distance functions, which Fill turns into soft-edged coverage; patterns and gradients
 * give a colour per texel through Shade. Both end in Blend, the one place that writes texels. The
 * name goes along to Draw because some drawings pick their colours from it. DrawSprite keeps the
 * only state that outlives a call, the set of unmatched names already logged.
 */
#include "main/desktop/SpriteArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "engine/Log.h"

namespace desktop {
namespace {

// One row of the name table. The pattern may sit anywhere in a name and letter case is ignored, so
// a short pattern also hits longer words that contain it, and the row's position matters.
struct Family {
  const char* pattern;
  Drawing drawing;
};

// The name families, most specific first: a name takes the first pattern it contains.
constexpr Family kFamilies[] = {
    {"RoadSurface", Drawing::Clear},   {"MapBound", Drawing::Clear},      {"RedDot", Drawing::RedDot},       {"PathDot", Drawing::Dot},         {"Crossing", Drawing::Crossing},
    {"RoadLine", Drawing::LaneLine},   {"TwoLaneRoad", Drawing::Road},    {"TrafficLight", Drawing::TrafficLight},
    {"Bulldozer", Drawing::Car},       {"Pedestrian", Drawing::Skin},     {"Title", Drawing::Button},
    {"Close", Drawing::Close},         {"ButtonSetting", Drawing::Gear},
    {"Clock", Drawing::Clock},         {"Hand", Drawing::Hand},           {"Arrow", Drawing::Arrow},
    {"Pointer", Drawing::Arrow},       {"Ring", Drawing::Ring},           {"TabHome", Drawing::Home},
    {"TabSkin", Drawing::Skin},        {"TabChallenge", Drawing::Challenge}, {"TabCity", Drawing::City},
    {"TabMission", Drawing::Mission},  {"TabLeague", Drawing::League},    {"TabLeaderboard", Drawing::League},
    {"Trail", Drawing::Trail},         {"_Car", Drawing::Car},            {"_Env", Drawing::Landscape},
    {"_Ped", Drawing::Skin},           {"Bar", Drawing::Bar},             {"Fill", Drawing::Bar},
    {"Switch", Drawing::Bar},          {"Coin", Drawing::Coin},           {"Ticket", Drawing::Ticket},
    {"Key", Drawing::Key},             {"Frame", Drawing::Panel},         {"Lock", Drawing::Lock},
    {"Video", Drawing::Video},         {"Ads", Drawing::Video},           {"Gift", Drawing::Gift},
    {"Star", Drawing::Star},           {"Boss", Drawing::Boss},           {"Trophy", Drawing::League},
    {"Language", Drawing::Flag},       {"Button", Drawing::Button},       {"Btn", Drawing::Button},
    {"Panel", Drawing::Panel},         {"Dialog", Drawing::Panel},        {"Bubble", Drawing::Panel},
    {"TaskRow", Drawing::Panel},
    {"Emoji", Drawing::Coin},
    {"Back", Drawing::Panel},          {"Slot", Drawing::Panel},          {"Tile", Drawing::Panel},
    {"Box", Drawing::Panel},           {"Mask", Drawing::Panel},          {"_imgEnv", Drawing::Panel},
    {"Cloud", Drawing::Cloud},         {"Fade", Drawing::FadeDown},       {"Hexagon", Drawing::Hexagons},
    {"Ground", Drawing::Ground},       {"Sky", Drawing::Sky},             {"spriteDay", Drawing::Sky},       {"spriteSunset", Drawing::Sky},
    {"spriteNight", Drawing::Sky},     {"BGBuy", Drawing::Panel},         {"BGDecor", Drawing::Panel},
    {"DecorHouse", Drawing::Landscape}, {"House", Drawing::City},         {"Environment", Drawing::Landscape},
    {"Icon", Drawing::Star},
};

// Searches with both sides lowered, so "roadline" matches "RoadLine". An empty name contains none
// of the table's patterns.
bool Contains(std::string_view name, std::string_view pattern) {
  // The cast to unsigned char comes first because tolower is undefined for negative values, which
  // a plain char holds for non-ASCII bytes.
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(name.begin(), name.end(), pattern.begin(), pattern.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != name.end();
}

// Colour with straight (not premultiplied) alpha. Three numbers make an opaque colour. Channels
// may go above 1 while a shade is computed, since Blend clamps them before they are stored.
struct Rgba {
  float r, g, b, a = 1.0f;
};

constexpr Rgba kWhite{1, 1, 1}, kShadow{0, 0, 0, 0.3f}, kRim{0.8f, 0.8f, 0.82f}, kDark{0.18f, 0.16f, 0.2f};
constexpr Rgba kGold{1.0f, 0.8f, 0.22f}, kDeepGold{0.78f, 0.52f, 0.1f}, kRed{0.92f, 0.22f, 0.24f};

// Signed distances in the picture's own units: x and y from -1 to 1, y up, negative inside.
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// hx and hy are half sizes and include the rounding: the box is shrunk by round, measured, then
// grown back. With half sizes 0.9 and 0.7 and round 0.4, the side point (0.9, 0) gives 0.4 - 0.4 =
// 0, on the edge, while the corner (0.9, 0.7) gives hypot(0.4, 0.4) - 0.4 = 0.17, outside. Keep
// round no larger than the smaller half size.
float Box(float x, float y, float cx, float cy, float hx, float hy, float round = 0) {
  const float qx = std::abs(x - cx) - (hx - round), qy = std::abs(y - cy) - (hy - round);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
}
// Distance to the segment from a to b, less the radius, which makes a thick line with round ends.
// The two ends must differ, because the projection divides by the squared length.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // Clamping keeps the nearest point on the segment; without it the line would run on past both
  // ends.
  const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - r;
}
// A convex polygon given counter-clockwise.
template <size_t N>
float Polygon(float x, float y, const float (&pts)[N][2]) {
  // Takes the largest of the distances to the edge lines, so a point is inside only when it is
  // inside each edge. The sign relies on the counter-clockwise order: listed clockwise, the
  // interior comes out positive and stays unpainted. Beyond a corner the result is smaller than
  // the true distance, which matters little for filling.
  float d = -1e9f;
  for (size_t i = 0; i < N; ++i) {
    const float* a = pts[i];
    const float* b = pts[(i + 1) % N];
    const float ex = b[0] - a[0], ey = b[1] - a[1], len = std::hypot(ex, ey);
    d = std::max(d, ((x - a[0]) * ey - (y - a[1]) * ex) / len);
  }
  return d;
}

// The canvas of one sprite: it starts fully transparent, takes layers through Fill and Shade in
// painting order, and gives its pixels away with Take.
class Raster {
 public:
  Raster() : p_{kSpriteTexels, kSpriteTexels, std::vector<uint8_t>(kSpriteTexels * kSpriteTexels * 4, 0)} {}
  /// Paints c over what is there, where the distance is negative, with a one-texel soft edge.
  template <class F>
  void Fill(F distance, Rgba c) {
    // The picture is 2 units wide, so with 64 texels one texel is 0.03125 units; distances are
    // divided by it to count in texels.
    const float texel = 2.0f / kSpriteTexels;
    for (int y = 0; y < kSpriteTexels; ++y)
      for (int x = 0; x < kSpriteTexels; ++x) {
        // Samples the texel's centre: column 0 is at -0.984 and column 63 at 0.984. Row 0 is the
        // bottom, which makes v grow upwards as the shapes expect.
        const float u = (x + 0.5f) * texel - 1.0f, v = (y + 0.5f) * texel - 1.0f;
        // On the outline the coverage is one half; it reaches 1 half a texel inside and 0 half a
        // texel outside. Functions that are not true distances still fill the right area, but
        // their edge may be softer or harder.
        const float cover = std::clamp(0.5f - distance(u, v) / texel, 0.0f, 1.0f) * c.a;
        if (cover > 0) Blend(x, y, c, cover);
      }
  }
  /// Paints every texel with the colour the function gives (a pattern or a gradient).
  template <class F>
  void Shade(F colour) {
    const float texel = 2.0f / kSpriteTexels;
    for (int y = 0; y < kSpriteTexels; ++y)
      for (int x = 0; x < kSpriteTexels; ++x) {
        // The function gets the texel's indices as well as its centre, so a pattern or gradient
        // can be exact per texel or row. There is no edge softening here: the colour's own alpha
        // is the coverage.
        const Rgba c = colour(x, y, (x + 0.5f) * texel - 1.0f, (y + 0.5f) * texel - 1.0f);
        Blend(x, y, c, c.a);
      }
  }
  // Moves the pixels out and leaves the raster without a buffer, so it has to be the last call on
  // it.
  Pixels Take() { return std::move(p_); }

 private:
  // Source-over blending for straight alpha: the two colours are weighted by their alphas and
  // divided by the resulting alpha, so a faint layer on an empty texel keeps its full colour
  // instead of darkening. Half-covering opaque black with white gives out = 1 and 0.5 * 255,
  // stored as 128.
  void Blend(int x, int y, Rgba c, float a) {
    uint8_t* px = &p_.rgba[(static_cast<size_t>(y) * kSpriteTexels + x) * 4];
    const float under = px[3] / 255.0f, out = a + under * (1 - a);
    auto mix = [&](uint8_t old, float v) {
      return static_cast<uint8_t>(std::lround(std::clamp((v * a + old / 255.0f * under * (1 - a)) / out, 0.0f, 1.0f) * 255));
    };
    px[0] = mix(px[0], c.r);
    px[1] = mix(px[1], c.g);
    px[2] = mix(px[2], c.b);
    px[3] = static_cast<uint8_t>(std::lround(out * 255));
  }
  Pixels p_;
};

// A frame: a soft shadow, a white body for the widget's colour and an inner border.
void DrawFrame(Raster& r, float round, bool lip) {
  // The layers are stacked by their lower edges: the shadow reaches down to -0.96, the lip to
  // -0.91 and the body to -0.82. Painted in this order, the lip shows as a grey strip about three
  // texels high below the body.
  r.Fill([&](float x, float y) { return Box(x, y, 0, -0.06f, 0.94f, 0.9f, round); }, kShadow);
  if (lip) r.Fill([&](float x, float y) { return Box(x, y, 0, -0.03f, 0.92f, 0.88f, round); }, {0.68f, 0.68f, 0.7f});
  r.Fill([&](float x, float y) { return Box(x, y, 0, 0.04f, 0.92f, 0.86f, round); }, kWhite);
  r.Fill([&](float x, float y) { return std::abs(Box(x, y, 0, 0.04f, 0.8f, 0.74f, round * 0.7f)) - 0.025f; }, kRim);
}

void DrawStar(Raster& r, Rgba fill, float scale) {
  auto star = [scale](float x, float y) {
    // k is a fifth of a turn, the angle after which the shape repeats.
    const float a = std::atan2(y, x) - 1.5707963f, k = 6.2831853f / 5;
    // fmod keeps the sign of its argument and the angle can be negative, so k is added and fmod
    // taken again to land in the range 0 to k.
    const float t = std::abs(std::fmod(std::fmod(a, k) + k, k) - k / 2) / (k / 2);  // 0 at a point, 1 between
    return std::hypot(x, y) - scale * (0.42f + 0.52f * (1 - t) * (1 - t));
  };
  // The same star grown by 0.06 and darkened goes underneath as the outline. At scale 1 its points
  // reach 1.0, the picture's edge, so a larger scale would be cut off.
  r.Fill([&](float x, float y) { return star(x, y) - 0.06f; }, {fill.r * 0.7f, fill.g * 0.6f, fill.b * 0.5f});
  r.Fill(star, fill);
}

// The cabin starts at y 0.06, below the body's top at 0.2, so no gap opens between them. The
// wheels come last because they overlap the body.
void DrawCar(Raster& r, Rgba body) {
  r.Fill([](float x, float y) { return Box(x, y, 0, -0.12f, 0.92f, 0.32f, 0.16f); }, body);
  r.Fill([](float x, float y) { return Box(x, y, -0.05f, 0.32f, 0.52f, 0.26f, 0.18f); }, {body.r * 0.85f, body.g * 0.85f, body.b * 0.85f});
  r.Fill([](float x, float y) { return Box(x, y, -0.05f, 0.34f, 0.4f, 0.16f, 0.08f); }, {0.72f, 0.88f, 1.0f});
  for (float cx : {-0.5f, 0.5f}) {
    r.Fill([cx](float x, float y) { return Circle(x, y, cx, -0.46f, 0.22f); }, kDark);
    r.Fill([cx](float x, float y) { return Circle(x, y, cx, -0.46f, 0.09f); }, {0.7f, 0.7f, 0.72f});
  }
}

// A seamless speckle: the same texel hash at opposite edges, so tiled grass shows no seams.
float Speckle(int x, int y) {
  // The unsigned products wrap around by design. The result depends on the texel alone, so the
  // speckle is the same in each run; the low byte becomes a value from 0 to 1.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xFFu) / 255.0f;
}

// The first matching word wins: a name with both "Night" and "Town" gets the night colour. Names
// with none of the words get plain green.
Rgba GroundColour(std::string_view name) {
  if (Contains(name, "Desert") || Contains(name, "Beach")) return {0.9f, 0.8f, 0.55f};
  if (Contains(name, "Snow")) return {0.9f, 0.94f, 0.98f};
  if (Contains(name, "Night")) return {0.18f, 0.34f, 0.24f};
  if (Contains(name, "Town")) return {0.46f, 0.66f, 0.4f};  // the town's lawns
  return {0.42f, 0.7f, 0.32f};
}

// Paints the layers of one drawing. In the distance functions min joins shapes, max intersects
// them, and max with a negated distance cuts a shape out. The switch has no default, so compilers
// can warn when a new Drawing lacks a case.
void Draw(Drawing d, std::string_view name, Raster& r) {
  using D = Drawing;
  switch (d) {
    case D::Clear: return;  // drawn by the board: the road models are the surface, their kerbs the edge
    case D::Panel: DrawFrame(r, 0.34f, false); return;
    case D::Button: DrawFrame(r, 0.4f, true); return;
    case D::Bar:
      // The slightly larger rim goes first and the white body covers its middle, leaving a thin
      // border.
      r.Fill([](float x, float y) { return Box(x, y, 0, 0, 0.96f, 0.8f, 0.45f); }, kRim);
      r.Fill([](float x, float y) { return Box(x, y, 0, 0, 0.9f, 0.7f, 0.4f); }, kWhite);
      return;
    case D::Coin:
      r.Fill([](float x, float y) { return Circle(x, y, 0, 0, 0.94f); }, kDeepGold);
      r.Fill([](float x, float y) { return Circle(x, y, 0, 0.04f, 0.8f); }, kGold);
      r.Fill([](float x, float y) { return std::abs(Circle(x, y, 0, 0.04f, 0.58f)) - 0.05f; }, kDeepGold);
      r.Fill([](float x, float y) { return Box(x, y, 0, 0.04f, 0.1f, 0.34f, 0.05f); }, kDeepGold);
      return;
    case D::Ticket:
      r.Fill([](float x, float y) {
        // The two negated circles bite a round notch out of the left and right edges.
        return std::max({Box(x, y, 0, 0, 0.94f, 0.6f, 0.12f), -Circle(x, y, -0.94f, 0, 0.2f), -Circle(x, y, 0.94f, 0, 0.2f)});
      }, {1.0f, 0.6f, 0.22f});
      // Dashes with a period of 0.2: the first half of each period is cut away. At y = 0.05 fmod
      // gives 0.05, a gap; at y = 0.15 it gives 0.15, a dash. Adding 2 keeps the argument
      // positive, because fmod of a negative number would be negative and break the pattern below
      // the middle.
      r.Fill([](float x, float y) { return std::max(Box(x, y, 0.4f, 0, 0.03f, 0.5f), -Box(x, std::fmod(y + 2, 0.2f), 0.4f, 0.05f, 1, 0.05f)); },
             {0.85f, 0.42f, 0.1f});
      return;
    case D::Key:
      r.Fill([](float x, float y) { return std::abs(Circle(x, y, -0.45f, 0, 0.32f)) - 0.12f; }, kGold);
      r.Fill([](float x, float y) { return Box(x, y, 0.25f, 0, 0.55f, 0.1f); }, kGold);
      r.Fill([](float x, float y) { return std::min(Box(x, y, 0.62f, -0.18f, 0.07f, 0.14f), Box(x, y, 0.38f, -0.16f, 0.07f, 0.1f)); }, kGold);
      return;
    case D::Lock:
      // The max with -y keeps only the part of the ring above y = 0. Its cut ends are hidden by
      // the body, which reaches up to 0.17 and is painted later.
      r.Fill([](float x, float y) { return std::max(std::abs(Circle(x, y, 0, 0.2f, 0.42f)) - 0.1f, -y); }, {0.72f, 0.74f, 0.78f});
      r.Fill([](float x, float y) { return Box(x, y, 0, 0.05f, 0.1f, 0.18f); }, {0.72f, 0.74f, 0.78f});
      r.Fill([](float x, float y) { return Box(x, y, 0, -0.35f, 0.68f, 0.52f, 0.14f); }, kGold);
      r.Fill([](float x, float y) { return std::min(Circle(x, y, 0, -0.26f, 0.13f), Box(x, y, 0, -0.48f, 0.05f, 0.15f)); }, kDark);
      return;
    case D::RedDot:
      r.Fill([](float x, float y) { return Circle(x, y, 0, 0, 0.96f); }, kWhite);
      r.Fill([](float x, float y) { return Circle(x, y, 0, 0, 0.76f); }, kRed);
      return;
    case D::Video: {
      // Static, so the lambda can use the array without capturing it; Polygon needs the corners
      // counter-clockwise.
      static const float play[][2] = {{-0.22f, -0.38f}, {0.42f, 0}, {-0.22f, 0.38f}};
      r.Fill([](float x, float y) { return Box(x, y, 0, 0, 0.94f, 0.7f, 0.22f); }, {0.56f, 0.3f, 0.86f});
      r.Fill([](float x, float y) { return Polygon(x, y, play); }, kWhite);
      return;
    }
    case D::Gift:
      r.Fill([](float x, float y) { return Box(x, y, 0, -0.25f, 0.78f, 0.6f, 0.08f); }, {0.9f, 0.26f, 0.32f});
      r.Fill([](float x, float y) { return Box(x, y, 0, 0.42f, 0.9f, 0.16f, 0.06f); }, {0.76f, 0.18f, 0.26f});
      r.Fill([](float x, float y) { return std::min(Box(x, y, 0, -0.1f, 0.13f, 0.76f), std::abs(Circle(x, y, -0.22f, 0.72f, 0.18f)) - 0.06f); }, kGold);
      r.Fill([](float x, float y) { return std::abs(Circle(x, y, 0.22f, 0.72f, 0.18f)) - 0.06f; }, kGold);
      return;
    case D::Star: DrawStar(r, kGold, 1.0f); return;
    case D::Boss:
      r.Fill([](float x, float y) { return Circle(x, y, 0, 0, 0.94f); }, {0.6f, 0.1f, 0.16f});
      DrawStar(r, kGold, 0.72f);
      return;
    case D::Arrow: {
      static const float head[][2] = {{-0.72f, 0.1f}, {0.72f, 0.1f}, {0, 0.92f}};
      r.Fill([](float x, float y) { return std::min(Polygon(x, y, head), Box(x, y, 0, -0.38f, 0.24f, 0.52f, 0.06f)); }, kWhite);
      return;
    }
    case D::Hand: {
      auto hand = [](float x, float y) {
        return std::min({Circle(x, y, 0.02f, -0.42f, 0.4f), Capsule(x, y, -0.02f, -0.2f, -0.02f, 0.72f, 0.16f),
                         Capsule(x, y, -0.36f, -0.32f, -0.62f, 0.04f, 0.13f)});
      };
      // The same shape grown by 0.07 is painted first, so a dark outline stays visible around the
      // hand.
      r.Fill([&](float x, float y) { return hand(x, y) - 0.07f; }, {0.45f, 0.28f, 0.2f});
      r.Fill(hand, {1.0f, 0.84f, 0.7f});
      return;
    }
    case D::Close:
      r.Fill([](float x, float y) { return Circle(x, y, 0, 0, 0.94f); }, kRed);
      r.Fill([](float x, float y) {
        return std::min(Capsule(x, y, -0.4f, -0.4f, 0.4f, 0.4f, 0.11f), Capsule(x, y, -0.4f, 0.4f, 0.4f, -0.4f, 0.11f));
      }, kWhite);
      return;
    case D::Gear:
      r.Fill([](float x, float y) {
        // The cosine peaks eight times per turn, giving eight teeth that raise the radius from
        // 0.64 to 0.88. The radius jumps rather than slopes, so the sides of the teeth are not
        // softened.
        const float teeth = std::cos(8 * std::atan2(y, x)) > 0.2f ? 0.24f : 0.0f;
        return std::max(std::hypot(x, y) - 0.64f - teeth, -Circle(x, y, 0, 0, 0.26f));
      }, {0.56f, 0.62f, 0.72f});
      return;
    case D::Clock:
      r.Fill([](float x, float y) { return Circle(x, y, 0, 0, 0.94f); }, kDark);
      r.Fill([](float x, float y) { return Circle(x, y, 0, 0, 0.8f); }, {0.97f, 0.97f, 0.95f});
      r.Fill([](float x, float y) { return std::min(Capsule(x, y, 0, 0, 0, 0.56f, 0.07f), Capsule(x, y, 0, 0, 0.4f, -0.1f, 0.07f)); }, kDark);
      return;
    case D::Home: {
      static const float roof[][2] = {{-0.9f, 0.08f}, {0.9f, 0.08f}, {0, 0.88f}};
      r.Fill([](float x, float y) { return Box(x, y, 0, -0.4f, 0.62f, 0.5f); }, {1.0f, 0.93f, 0.78f});
      r.Fill([](float x, float y) { return Polygon(x, y, roof); }, {0.92f, 0.36f, 0.26f});
      r.Fill([](float x, float y) { return Box(x, y, 0, -0.62f, 0.16f, 0.28f, 0.04f); }, {0.55f, 0.34f, 0.2f});
      return;
    }
    case D::Skin:
      r.Fill([](float x, float y) { return Circle(x, y, 0, 0.42f, 0.3f); }, {1.0f, 0.84f, 0.7f});
      r.Fill([](float x, float y) { return Box(x, y, 0, -0.45f, 0.55f, 0.45f, 0.3f); }, {0.3f, 0.56f, 0.95f});
      return;
    case D::Car: DrawCar(r, Contains(name, "Bulldozer") ? Rgba{1.0f, 0.75f, 0.15f} : Rgba{0.25f, 0.52f, 0.95f}); return;
    case D::Dot:
      r.Fill([](float x, float y) { return Circle(x, y, 0, 0, 0.7f); }, Contains(name, "True") ? Rgba{0.25f, 0.8f, 0.35f} : kRed);
      return;
    case D::LaneLine: r.Fill([](float x, float y) { return Box(x, y, 0, 0, 0.12f, 0.6f, 0.04f); }, kWhite); return;
    case D::Crossing:
      // fmod folds y into periods of 0.5, and each is painted from 0.12 to 0.38. The picture is 2
      // units high, which makes four stripes.
      r.Fill([](float x, float y) { return Box(x, std::fmod(y + 2.0f, 0.5f), 0, 0.25f, 0.9f, 0.13f); }, kWhite);
      return;
    case D::Road:
      r.Fill([](float x, float y) { return Box(x, y, 0, 0, 0.94f, 0.94f, 0.1f); }, {0.3f, 0.31f, 0.34f});
      // The centre line repeats every 0.4 and is cut from 0.12 to 0.28 of each period, leaving
      // dashes of 0.24 and gaps of 0.16.
      r.Fill([](float x, float y) { return std::max(Box(x, y, 0, 0, 0.05f, 0.8f), -Box(x, std::fmod(y + 2.0f, 0.4f), 0, 0.2f, 1, 0.08f)); },
             kWhite);
      return;
    case D::TrafficLight:
      r.Fill([](float x, float y) { return Box(x, y, 0, 0, 0.42f, 0.94f, 0.16f); }, kDark);
      // The first entry names the pair type that the other braced entries take. The lambda copies
      // cy through an initialiser because C++17 does not let a structured binding be captured by
      // its plain name.
      for (auto [cy, c] : {std::pair{0.56f, kRed}, {0.0f, kGold}, {-0.56f, Rgba{0.25f, 0.8f, 0.35f}}})
        r.Fill([cy = cy](float x, float y) { return Circle(x, y, 0, cy, 0.24f); }, c);
      return;
    case D::Challenge:
      r.Fill([](float x, float y) { return Capsule(x, y, -0.6f, -0.9f, -0.6f, 0.86f, 0.07f); }, {0.6f, 0.6f, 0.64f});
      r.Shade([](int, int, float x, float y) {
        const bool in = x > -0.56f && x < 0.72f && y > 0.06f && y < 0.84f;
        // The cast truncates towards zero, which would merge the cells on both sides of 0 into
        // one; adding 2 keeps the values positive so that the squares stay equal.
        const bool dark = (static_cast<int>((x + 2) / 0.32f) + static_cast<int>((y + 2) / 0.26f)) % 2 == 0;
        return in ? (dark ? kDark : kWhite) : Rgba{0, 0, 0, 0};
      });
      return;
    case D::City:
      for (auto [cx, h] : {std::pair{-0.55f, 0.5f}, {0.0f, 0.85f}, {0.55f, 0.62f}}) {
        // Centre and half height both depend on h so that the foot stays at -0.92 and the roof is
        // at h - 0.08: 0.42, 0.77 and 0.54 for the three towers.
        r.Fill([cx = cx, h = h](float x, float y) { return Box(x, y, cx, h / 2 - 0.5f, 0.26f, h / 2 + 0.42f, 0.04f); },
               {0.36f, 0.5f, 0.72f});
      }
      r.Shade([](int, int, float x, float y) {
        // Each window is 0.08 by 0.1 in a grid of 0.18 by 0.22. The limit y < 0.2 keeps the rows
        // under the lowest roof, at 0.42.
        const bool window = std::fmod(x + 2.04f, 0.18f) < 0.08f && std::fmod(y + 2, 0.22f) < 0.1f && y < 0.2f && y > -0.8f;
        return window ? Rgba{1.0f, 0.9f, 0.45f, 0.9f} : Rgba{0, 0, 0, 0};
      });
      return;
    case D::Mission:
      r.Fill([](float x, float y) { return Box(x, y, 0, -0.05f, 0.72f, 0.92f, 0.1f); }, {0.62f, 0.42f, 0.26f});
      r.Fill([](float x, float y) { return Box(x, y, 0, -0.1f, 0.58f, 0.74f, 0.04f); }, kWhite);
      for (float cy : {0.35f, -0.05f, -0.45f}) {
        r.Fill([cy](float x, float y) { return Box(x, y, 0.12f, cy, 0.3f, 0.05f); }, {0.55f, 0.58f, 0.62f});
        r.Fill([cy](float x, float y) { return Circle(x, y, -0.35f, cy, 0.09f); }, {0.25f, 0.72f, 0.36f});
      }
      return;
    case D::League:
      // The circle is cut flat at y = 0.6, which leaves a bowl with an open top.
      r.Fill([](float x, float y) { return std::max(Circle(x, y, 0, 0.45f, 0.6f), y - 0.6f); }, kGold);
      r.Fill([](float x, float y) { return std::min(std::abs(Circle(x, y, -0.6f, 0.35f, 0.2f)), std::abs(Circle(x, y, 0.6f, 0.35f, 0.2f))) - 0.06f; },
             kGold);
      r.Fill([](float x, float y) { return std::min(Box(x, y, 0, -0.38f, 0.1f, 0.25f), Box(x, y, 0, -0.74f, 0.45f, 0.12f, 0.04f)); },
             kDeepGold);
      return;
    case D::Trail:
      for (int i = 0; i < 3; ++i) {
        // The streaks lie at 0.45, 0 and -0.45, and their colour moves from orange at the top to
        // light blue at the bottom.
        const float cy = 0.45f - 0.45f * static_cast<float>(i);
        r.Fill([cy](float x, float y) { return Capsule(x, y, -0.8f, cy, 0.7f, cy, 0.12f); },
               {1.0f - 0.3f * static_cast<float>(i), 0.45f + 0.2f * static_cast<float>(i), 0.2f + 0.35f * static_cast<float>(i)});
      }
      return;
    case D::Landscape:
      r.Fill([](float x, float y) { return Box(x, y, 0, 0, 0.94f, 0.94f, 0.16f); }, {0.55f, 0.78f, 0.98f});
      r.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.2f); }, {1.0f, 0.88f, 0.35f});
      // The hill is part of a large circle centred below the picture. Intersecting it with the
      // sky's box keeps it inside the rounded corners.
      r.Fill([](float x, float y) { return std::max(Circle(x, y, -0.3f, -1.1f, 1.0f), Box(x, y, 0, 0, 0.94f, 0.94f, 0.16f)); },
             GroundColour(name));
      return;
    case D::Cloud:
      r.Fill([](float x, float y) {
        return std::min({Circle(x, y, -0.45f, -0.1f, 0.4f), Circle(x, y, 0.1f, 0.15f, 0.55f), Circle(x, y, 0.55f, -0.15f, 0.36f),
                         Box(x, y, 0, -0.3f, 0.8f, 0.2f, 0.2f)});
      }, {1, 1, 1, 0.96f});
      return;
    case D::FadeDown:
      // Alpha rises with the row, from 0 at the bottom to 1 at the top; dividing by 63 rather than
      // 64 lets the last row reach exactly 1.
      r.Shade([](int, int y, float, float) { return Rgba{1, 1, 1, static_cast<float>(y) / (kSpriteTexels - 1)}; });
      return;
    case D::Ring: r.Fill([](float x, float y) { return std::abs(Circle(x, y, 0, 0, 0.78f)) - 0.14f; }, kWhite); return;
    case D::Hexagons:
      r.Shade([](int, int, float x, float y) {
        // Distance to the nearest hexagon edge of a grid of cells 0.5 across.
        const float s = 0.25f, gx = x / (s * 1.5f), gy = y / (s * 1.7320508f);
        const float fx = gx - std::floor(gx) - 0.5f, fy = gy - std::floor(gy) - 0.5f;
        const bool line = std::abs(std::abs(fx) * 0.5f + std::abs(fy) * 0.866f - 0.43f) < 0.05f;
        return line ? Rgba{0.82f, 0.86f, 0.95f} : kWhite;
      });
      return;
    case D::Ground: {
      const Rgba base = GroundColour(name);
      r.Shade([base](int x, int y, float, float) {
        // Varies the brightness from 0.9 to 1.1. Snow's blue can reach 0.98 * 1.1 = 1.08, which
        // Blend clamps to full.
        const float k = 0.9f + 0.2f * Speckle(x, y);
        return Rgba{base.r * k, base.g * k, base.b * k};
      });
      return;
    }
    case D::Sky: {
      // Night is tested before sunset below, so a name with both words gets the night sky; one
      // with neither gets the day colours.
      const bool night = Contains(name, "Night"), sunset = Contains(name, "Sunset");
      const Rgba top = night ? Rgba{0.05f, 0.07f, 0.2f} : sunset ? Rgba{0.35f, 0.3f, 0.6f} : Rgba{0.3f, 0.55f, 0.92f};
      const Rgba low = night ? Rgba{0.15f, 0.18f, 0.35f} : sunset ? Rgba{1.0f, 0.6f, 0.4f} : Rgba{0.75f, 0.88f, 1.0f};
      r.Shade([top, low](int, int y, float, float) {
        const float t = static_cast<float>(y) / (kSpriteTexels - 1);
        return Rgba{low.r + (top.r - low.r) * t, low.g + (top.g - low.g) * t, low.b + (top.b - low.b) * t};
      });
      return;
    }
    case D::Flag:
      if (Contains(name, "JP")) {
        r.Fill([](float x, float y) { return Box(x, y, 0, 0, 0.94f, 0.64f, 0.08f); }, kWhite);
        r.Fill([](float x, float y) { return Circle(x, y, 0, 0, 0.36f); }, kRed);
      } else {
        r.Fill([](float x, float y) { return Box(x, y, 0, 0, 0.94f, 0.64f, 0.08f); }, {0.12f, 0.22f, 0.55f});
        // The white cross is twice as wide as the red one painted over it, which leaves a white
        // border of 0.08 on each side.
        r.Fill([](float x, float y) { return std::min(Box(x, y, 0, 0, 0.94f, 0.16f), Box(x, y, 0, 0, 0.16f, 0.64f)); }, kWhite);
        r.Fill([](float x, float y) { return std::min(Box(x, y, 0, 0, 0.94f, 0.08f), Box(x, y, 0, 0, 0.08f, 0.64f)); }, kRed);
      }
      return;
  }
}

}  // namespace

// Scans the table from the top and stops at the first hit, so a new pattern must stand above the
// shorter ones it contains. "Clock" contains "lock" and would draw as a padlock if the "Lock" row
// came first; likewise "DecorHouse" stands before "House".
std::optional<Drawing> FamilyOf(std::string_view name) {
  for (const Family& f : kFamilies)
    if (Contains(name, f.pattern)) return f.drawing;
  // No fallback is chosen here, so a caller can tell an unknown name from a real panel.
  return std::nullopt;
}

// The drawings made of a bordered white body. An unmatched name has no Drawing to ask about,
// although DrawSprite paints it as a panel.
bool IsFrame(Drawing d) { return d == Drawing::Panel || d == Drawing::Button || d == Drawing::Bar; }

// These three shade each texel with alpha 1, so nothing behind them shows through. A drawing
// belongs here only if it also fills the corners; a rounded frame does not.
bool IsOpaque(Drawing d) { return d == Drawing::Ground || d == Drawing::Sky || d == Drawing::Hexagons; }

Pixels DrawSprite(std::string_view name) {
  const std::optional<Drawing> family = FamilyOf(name);
  if (!family) {
    static std::mutex mutex;
    // Grows by one entry per distinct unmatched name and is kept until the program ends, so asking
    // again for the same name does not repeat the warning.
    static std::set<std::string, std::less<>> told;
    // Guards the set when sprites are drawn from several threads. The lock is released at the end
    // of this block, so the painting below runs outside it.
    std::lock_guard lock(mutex);
    if (told.insert(std::string(name)).second)
      engine::Log::Warn("sprite " + std::string(name) + ": no family matches the name; drawn as a panel");
  }
  Raster r;
  // The name still matters after the family is known: "Bulldozer" maps to the car drawing, and
  // Draw finds the word again to paint it yellow instead of blue.
  Draw(family.value_or(Drawing::Panel), name, r);
  return r.Take();
}

}  // namespace desktop
