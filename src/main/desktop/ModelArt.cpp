/*
 * Turns the name of a mesh or material, and a size, into a list of simple shapes that together
 * stand for a road tile, car, figure, tree or other prop. A name is first matched to a family
 * through one of two tables, then ModelParts hands it to that family's builder, which reads the
 * name again for variants and appends shapes to a Parts object. LookParts fronts this with a
 * locked cache that lives as long as the process, so a list is built once and then shared by
 * pointer. Part positions are relative to the object's origin, which is the box centre for cars,
 * slots and buildings and the ground for the props.
 */
#include "main/desktop/ModelArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Log.h"
#include "main/desktop/GeneratedArt.h"

namespace desktop {
namespace {
using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// One row of the mesh-name table. The pattern may sit anywhere in the name and letter case is
// ignored, so the row's place in the table decides which of several matching rows wins.
struct Family {
  const char* pattern;
  Model model;
};

// The mesh-name families, most specific first: a name takes the first pattern it contains. Cars
// come last: an environment's name ("EnvCarnival_...") holds the letters too.
constexpr Family kFamilies[] = {
    {"_Side", Model::RoadSide},        {"Road", Model::Road},           {"Bulldozer", Model::Bulldozer},
    {"Ped", Model::Figure},          {"Human", Model::Figure},
    {"TrafficLight", Model::TrafficLight}, {"TrafficCone", Model::Cone}, {"MapLamp", Model::StreetLamp},
    {"Lantern", Model::StreetLamp},    {"Lamp", Model::Lamp},           {"Rock", Model::Rock},
    {"Tree", Model::Tree},             {"Oak", Model::Tree},            {"Pine", Model::Tree},
    {"Palm", Model::Tree},             {"Bush", Model::Bush},           {"Stump", Model::Bush},
    {"DecorationObject", Model::Bush}, {"Cactus", Model::Cactus},       {"Bench", Model::Bench},
    {"Bollard", Model::Post},          {"Hydrant", Model::Post},        {"MailBox", Model::Post},
    {"TrashBin", Model::Post},         {"Barrel", Model::Post},         {"Buoy", Model::Post},
    {"Anchor", Model::Post},           {"Crate", Model::Box},           {"Fence", Model::Fence},
    {"Tent", Model::Tent},             {"Sign", Model::Sign},           {"Flag", Model::Sign},
    {"Balloon", Model::Balloon},       {"Snowman", Model::Snowman},     {"Umbrella", Model::Umbrella},
    {"bus_mesh", Model::Car},          {"fire_truck_mesh", Model::Car}, {"Car", Model::Car},
};

// Primitive looks drawn as a model, by their material's name (a palette's number left off) and,
// where one material paints two looks, the look's object.
struct MaterialFamily {
  // Compared whole and with case, unlike the patterns of Family, after MaterialModelOf has cut the
  // trailing digits from the name it was given.
  const char* material;
  const char* object;  // empty: any
  Model model;
};
// BusOutCar is the row that needs an object too: with "Body" it gives a car, with another object
// it gives no model.
constexpr MaterialFamily kMaterialFamilies[] = {
    {"BusPassenger", "", Model::Figure}, {"BusOutPassenger", "", Model::Figure}, {"BusOutCar", "Body", Model::Car},
    {"Available", "", Model::Slot},      {"Locked", "", Model::Slot},           {"VIP", "", Model::Slot},
    {"House", "", Model::Building},
};

// Case-insensitive substring test, used both to pick a family and to pick variants within one. An
// empty pattern matches a name that isn't empty.
bool Contains(std::string_view name, std::string_view pattern) {
  // The cast to unsigned char matters because tolower is undefined for negative values, which a
  // plain char can hold.
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(name.begin(), name.end(), pattern.begin(), pattern.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != name.end();
}

constexpr Color kAsphalt{0.22f, 0.23f, 0.26f}, kPaint{0.95f, 0.95f, 0.9f}, kKerb{0.86f, 0.86f, 0.82f};
constexpr Color kPavement{0.68f, 0.66f, 0.62f}, kTyre{0.12f, 0.12f, 0.13f}, kHub{0.72f, 0.74f, 0.78f};
constexpr Color kGlass{0.22f, 0.3f, 0.42f}, kDarkMetal{0.22f, 0.23f, 0.26f}, kWood{0.55f, 0.38f, 0.22f};
constexpr Color kLeaf{0.25f, 0.56f, 0.27f}, kSkin{1.0f, 0.82f, 0.68f}, kGold{0.95f, 0.75f, 0.2f};
// White is the neutral tint: on a painted part it leaves the renderer's colour as it is, while a
// shaded white darkens that colour.
constexpr Color kWhite{1, 1, 1}, kNoGlow = Color::clear();

// Scales the colour and keeps its alpha. A factor above 1 lightens and nothing is clamped, so the
// leaf green of 0.56 becomes 0.644 at 1.15.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Builds a model's parts; every part is given by the box it fills (centre and size, world units).
class Parts {
 public:
  /// A shape filling the box at `at` of size `size`, turned by `turn` about its centre.
  Parts& Add(Shape shape, Vector3 at, Vector3 size, Color color, Quaternion turn = Quaternion::identity()) {
    // Capsules and cylinders are two units tall.
    const Vector3 scale = shape == Shape::Capsule || shape == Shape::Cylinder ? Vector3{size.x, size.y / 2, size.z} : size;
    // The part takes the painted and glow settings in force now; changing them later doesn't touch
    // parts already added.
    parts_.push_back({shape, Matrix4x4::TRS(at, turn, scale), painted_, color, glow_});
    return *this;
  }
  Parts& Box(Vector3 at, Vector3 size, Color color) { return Add(Shape::Cube, at, size, color); }
  /// The next parts take the renderer's colour (times theirs).
  Parts& Painted(bool on) {
    // Stays in force until changed, so a builder must switch it off again before adding parts with
    // fixed colours.
    painted_ = on;
    return *this;
  }
  Parts& Glow(Color c) {
    // Also stays in force, which is why chains end with Glow(kNoGlow).
    glow_ = c;
    return *this;
  }
  // Moves the list out, so it is the last call on a Parts object.
  std::vector<ModelPart> Take() { return std::move(parts_); }

 private:
  std::vector<ModelPart> parts_;
  bool painted_ = false;
  Color glow_ = kNoGlow;
};

Quaternion Yaw(float degrees) { return Quaternion::Euler(0, degrees, 0); }
// A wheel's axle runs across the car.
Quaternion Axle() { return Quaternion::Euler(0, 0, 90); }

// ---- roads: a one-unit cell, its top at the ground; sides in the tile's own frame ----

// Sides, then corners, as bits.
constexpr unsigned kLeft = 1, kRight = 2, kTop = 4, kBottom = 8;
// A corner bit marks a small kerb block where two open sides meet. KerbsOf sets one just where
// neither neighbouring side has a kerb of its own.
constexpr unsigned kTopRight = 16, kBottomRight = 32, kTopLeft = 64, kBottomLeft = 128;

// The sides where the tile meets no road (its kerbs) and its off-road corners, as the tile rules place them.
unsigned KerbsOf(std::string_view road) {
  // The first match decides. A bend, for example, is closed on the left and bottom, so road leaves
  // by the top and right, and the corner between those two gets a block.
  if (Contains(road, "Straight")) return kLeft | kRight;
  if (Contains(road, "Bend")) return kLeft | kBottom | kTopRight;
  if (Contains(road, "TJunction")) return kLeft | kTopRight | kBottomRight;
  if (Contains(road, "Crossing")) return kTopRight | kBottomRight | kTopLeft | kBottomLeft;
  if (Contains(road, "DeadEnd")) return kLeft | kRight | kBottom;
  if (Contains(road, "Isolated")) return kLeft | kRight | kTop | kBottom;
  if (Contains(road, "SideOnly")) return kLeft;
  if (Contains(road, "Corner")) return kLeft | kTop;
  return 0;  // the middle of a wide road
}

// Measured from a tile's edge at 0.5, the pavement reaches in to 0.34 and the kerb to 0.29,
// leaving the rest as carriageway.
constexpr float kRoadTop = 0.02f, kPavementWidth = 0.16f, kKerbWidth = 0.05f, kLine = 0.045f;

// The yaw that takes the left side (-x) to the side given.
float SideYaw(unsigned side) { return side == kLeft ? 0.0f : side == kTop ? 90.0f : side == kRight ? 180.0f : 270.0f; }

// Lays the asphalt from y 0 to 0.02, then the markings for the tile's kind. Bends, T-junctions and
// other kinds not tested here stay plain.
void RoadSurface(std::string_view name, Parts& p) {
  p.Box({0, kRoadTop / 2, 0}, {1, kRoadTop, 1}, kAsphalt);
  // Centre height of the markings. They are 0.004 thick, so they rest on the asphalt and rise to
  // 0.024, clear of its surface.
  const float paint = kRoadTop + 0.002f;
  // The two dashes are half a unit apart, so the pattern runs on evenly into the next tile: 0.2
  // here is followed by -0.3 + 1 = 0.7.
  if (Contains(name, "Straight") || Contains(name, "DeadEnd")) {
    // The dashed centre line along the road.
    for (float z : {-0.3f, 0.2f}) p.Box({0, paint, z}, {kLine, 0.004f, 0.25f}, kPaint);
  } else if (Contains(name, "SideOnly")) {
    // The dashed line between this lane and the next one in.
    for (float z : {-0.3f, 0.2f}) p.Box({0.5f - kLine / 2, paint, z}, {kLine, 0.004f, 0.25f}, kPaint);
  } else if (Contains(name, "Crossing")) {
    // Zebra stripes across the far and near arms.
    for (float z : {0.36f, -0.36f})
      for (int i = -3; i <= 3; ++i) p.Box({0.12f * static_cast<float>(i), paint, z}, {0.06f, 0.004f, 0.2f}, kPaint);
  }
}

// Adds the raised edges that go with RoadSurface, as a separate model. A tile whose name gives no
// kerbs yields an empty list, not a failure.
void RoadEdges(std::string_view name, Parts& p) {
  const unsigned kerbs = KerbsOf(name);
  for (unsigned side : {kLeft, kTop, kRight, kBottom}) {
    if ((kerbs & side) == 0) continue;
    const Quaternion turn = Yaw(SideYaw(side));
    // Places a point as if for the left side, then turns it to the side wanted. For the top side,
    // x = -0.42 becomes z = 0.42.
    auto at = [&](float x, float y) { return turn * Vector3{x, y, 0}; };
    // Only the centres are turned, not the boxes, so the direction the strip runs in has to be
    // chosen here. The size helper then swaps width and length for the top and bottom sides.
    const Vector3 along = side == kLeft || side == kRight ? Vector3{0, 0, 1} : Vector3{1, 0, 0};
    auto size = [&](float across, float height) {
      return along.z > 0 ? Vector3{across, height, 1} : Vector3{1, height, across};
    };
    // The edge line of the previous side left painting on; without this reset the next pavement
    // and kerb would take the renderer's colour.
    p.Painted(false);
    p.Box(at(-0.5f + kPavementWidth / 2, kRoadTop + 0.015f), size(kPavementWidth, 0.03f), kPavement);
    // The kerb's top is at 0.06 and the pavement's at 0.05, so the kerb stands slightly proud.
    p.Box(at(-0.5f + kPavementWidth + kKerbWidth / 2, kRoadTop + 0.02f), size(kKerbWidth, 0.04f), kKerb);
    // The edge line in the road's line colour.
    p.Painted(true).Box(at(-0.5f + kPavementWidth + kKerbWidth + 0.05f, kRoadTop + 0.002f), size(0.035f, 0.004f), kWhite);
  }
  p.Painted(false);
  // Centre of a corner block 0.21 wide: 0.5 - 0.105 = 0.395, which puts its outer faces on the
  // tile's edge.
  const float c = 0.5f - (kPavementWidth + kKerbWidth) / 2;
  const std::pair<unsigned, Vector3> corners[] = {
      {kTopRight, {c, 0, c}}, {kBottomRight, {c, 0, -c}}, {kTopLeft, {-c, 0, c}}, {kBottomLeft, {-c, 0, -c}}};
  for (const auto& [corner, centre] : corners) {
    if ((kerbs & corner) == 0) continue;
    const float kerbSide = kPavementWidth + kKerbWidth;
    p.Box({centre.x, kRoadTop + 0.02f, centre.z}, {kerbSide, 0.04f, kerbSide}, kKerb);
    // Shifts the pavement square outward by half a kerb, from 0.395 to 0.42. It then spans 0.34 to
    // 0.5 and leaves a 0.05 strip of kerb showing on the two sides that face the road.
    const float inset = kKerbWidth / 2 * (centre.x > 0 ? 1.0f : -1.0f), insetZ = kKerbWidth / 2 * (centre.z > 0 ? 1.0f : -1.0f);
    // Raised 0.001 above the kerb block so that the two tops don't share a plane and flicker.
    p.Box({centre.x + inset, kRoadTop + 0.021f, centre.z + insetZ}, {kPavementWidth, 0.04f, kPavementWidth}, kPavement);
  }
}

// ---- cars: the shell's box, centred, front toward +z; its top is the bonnet and boot ----

void Car(std::string_view name, Vector3 s, bool bulldozer, Parts& p) {
  // The wheel radius is limited for low cars: a height of 0.5 gives 0.17, a height of 0.3 gives
  // 0.12. Wheel centres sit at bottom + r, so the tyres touch the box's lower face.
  const float r = std::min(0.17f, 0.4f * s.y), bottom = -s.y / 2, top = s.y / 2;
  // The body starts above the lower face, leaving the lower part of the wheels in view.
  const float chassis = bottom + 0.6f * r;
  const bool sport = Contains(name, "Sport"), neon = Contains(name, "Neon");
  p.Painted(true);
  p.Box({0, (chassis + top) / 2, 0}, {s.x, top - chassis, s.z * 0.98f}, kWhite);
  p.Box({0, chassis + 0.03f, 0}, {s.x * 1.02f, 0.06f, s.z}, Shade(kWhite, 0.6f));
  // The spoiler goes over the boot, at the -z end.
  if (sport) p.Box({0, top + 0.1f, -s.z / 2 + 0.08f}, {s.x * 0.9f, 0.04f, 0.12f}, Shade(kWhite, 0.8f));
  if (Contains(name, "Challenge"))
    for (float x : {-0.07f, 0.07f}) p.Painted(false).Box({x, top + 0.002f, 0}, {0.06f, 0.004f, s.z * 0.9f}, kWhite);
  // Needed before the glass, since the body parts above were painted and the mode would carry
  // over.
  p.Painted(false);
  // Glass round the lower part of the roof the car templates set over the shell (its top stays
  // above the glass, so the roof shows in the car's colour or the cabin's).
  const float cabin = sport ? 0.1f : 0.14f;
  p.Box({0, top + cabin / 2, -0.1f}, {s.x * 0.92f, cabin, s.z * 0.5f}, kGlass);
  if (Contains(name, "Taxi")) p.Glow({0.35f, 0.3f, 0.05f}).Box({0, top + 0.34f, -0.1f}, {0.26f, 0.08f, 0.12f}, kGold).Glow(kNoGlow);
  if (neon) p.Glow({0.1f, 0.6f, 0.7f}).Box({0, chassis - 0.01f, 0}, {s.x * 1.03f, 0.025f, s.z * 0.9f}, {0.2f, 0.9f, 1.0f}).Glow(kNoGlow);
  for (float z : {s.z / 2, -s.z / 2}) p.Box({0, chassis + 0.05f, z}, {s.x * 0.9f, 0.08f, 0.05f}, kDarkMetal);
  // Headlights at +z and tail lights at -z, mirrored across the car. Each Glow call replaces the
  // last, so one reset after the loop is enough.
  for (float x : {-0.3f * s.x, 0.3f * s.x}) {
    p.Glow({0.35f, 0.33f, 0.25f}).Box({x, top - 0.1f, s.z / 2 + 0.01f}, {0.14f, 0.07f, 0.03f}, {1.0f, 0.95f, 0.75f});
    p.Glow({0.25f, 0.02f, 0.02f}).Box({x, top - 0.1f, -s.z / 2 - 0.01f}, {0.14f, 0.06f, 0.03f}, {0.85f, 0.1f, 0.1f});
  }
  p.Glow(kNoGlow);
  // Axles sit a fifth of the length in from each end, but at least 0.3: a length of 2 puts them at
  // ±0.6, a length of 1 at ±0.2.
  const float wheelZ = s.z / 2 - std::max(0.3f, 0.2f * s.z), wheelX = s.x / 2 - 0.05f;
  // Tracks replace the wheels: two long boxes as tall as a wheel, plus an upright pipe on the top.
  // The return skips the wheel loop.
  if (bulldozer) {
    for (float x : {-wheelX, wheelX}) p.Box({x, bottom + r, 0}, {0.16f, 2 * r, s.z * 0.9f}, kTyre);
    p.Add(Shape::Cylinder, {s.x * 0.25f, top + 0.2f, -s.z * 0.3f}, {0.08f, 0.4f, 0.08f}, kDarkMetal);
    return;
  }
  for (float z : {-wheelZ, wheelZ})
    for (float x : {-wheelX, wheelX}) {
      // The size is given before the turn, so the 0.14 of height becomes the tyre's width across
      // the car.
      p.Add(Shape::Cylinder, {x, bottom + r, z}, {2 * r, 0.14f, 2 * r}, kTyre, Axle());
      // Half the tyre's radius, moved out a little and slightly thicker so its face shows beyond
      // the tyre. At wheelX 0.45 the tyre ends at 0.52 and the hub at 0.534.
      p.Add(Shape::Cylinder, {x * 1.02f, bottom + r, z}, {r, 0.15f, r}, kHub, Axle());
    }
}

// ---- figures: feet at `bottom`, `height` tall, the body painted in the figure's colour ----

void Figure(std::string_view name, float bottom, float height, float width, bool painted, Parts& p) {
  Color body{0.36f, 0.5f, 0.85f}, legs{0.25f, 0.25f, 0.32f}, head = kSkin;
  // The first matching name sets the colours. In the robot's case legs copies body after body has
  // changed, so that order matters. For a painted figure the body colour goes unused.
  if (Contains(name, "Granny")) body = {0.7f, 0.45f, 0.78f}, legs = {0.5f, 0.32f, 0.56f};
  else if (Contains(name, "Grandpa")) body = {0.55f, 0.4f, 0.28f};
  else if (Contains(name, "Robot")) body = {0.7f, 0.74f, 0.8f}, legs = body, head = {0.8f, 0.84f, 0.9f};
  else if (Contains(name, "Human")) {
    // The colour comes from the name, so different human meshes can be told apart.
    const auto c = NameColour(name);
    body = {c[0], c[1], c[2]};
  }
  // Shoulders wider than the head, so the figure's colour shows from above.
  const float leg = 0.42f * height, torso = 0.36f * height, headSize = 0.22f * height;
  // Leg, torso and head shares add up to the full height: 0.9 gives 0.378, 0.324 and 0.198. Each
  // piece is stacked on those below it.
  for (float x : {-0.2f * width, 0.2f * width}) p.Box({x, bottom + leg / 2, 0}, {0.3f * width, leg, 0.35f * width}, legs);
  // A painted torso is white so that the renderer's colour comes through unchanged. The mode stays
  // on for the arms and is switched off before the head.
  p.Painted(painted).Box({0, bottom + leg + torso / 2, 0}, {0.9f * width, torso, 0.5f * width}, painted ? kWhite : body);
  for (float x : {-0.5f * width, 0.5f * width})
    p.Box({x, bottom + leg + torso * 0.45f, 0}, {0.18f * width, torso * 0.85f, 0.22f * width}, painted ? Shade(kWhite, 0.85f) : Shade(body, 0.85f));
  // The centre is at 0.45 of the head's size, not 0.5, which sinks the head slightly into the
  // shoulders.
  p.Painted(false).Add(Shape::Sphere, {0, bottom + leg + torso + headSize * 0.45f, 0}, Vector3::one() * headSize, head);
  if (Contains(name, "Robot")) p.Glow({0.1f, 0.5f, 0.7f}).Box({0, bottom + leg + torso + headSize * 0.5f, headSize * 0.45f}, {headSize * 0.6f, 0.04f, 0.02f}, {0.3f, 0.9f, 1}).Glow(kNoGlow);
}

// ---- the rest, on the ground at the object's origin ----

void Tree(std::string_view name, Parts& p) {
  const bool pine = Contains(name, "Pine"), palm = Contains(name, "Palm");
  p.Add(Shape::Cylinder, {0, 0.35f, 0}, {0.12f, 0.7f, 0.12f}, kWood);
  if (pine) {
    // Three flattened tiers that narrow upward: 0.7, 0.525 and 0.35 wide, at heights 0.6, 0.9 and
    // 1.2.
    for (int i = 0; i < 3; ++i) {
      const float k = 1.0f - 0.25f * static_cast<float>(i);
      p.Add(Shape::Sphere, {0, 0.6f + 0.3f * static_cast<float>(i), 0}, {0.7f * k, 0.35f, 0.7f * k}, {0.16f, 0.42f, 0.28f});
    }
  } else if (palm) {
    // Five fronds, 72 degrees apart. The same yaw turns both the offset and the shape, so each
    // frond points away from the trunk.
    for (float yaw : {0.0f, 72.0f, 144.0f, 216.0f, 288.0f})
      p.Add(Shape::Sphere, Yaw(yaw) * Vector3{0.25f, 0.72f, 0}, {0.55f, 0.08f, 0.18f}, {0.3f, 0.65f, 0.25f}, Yaw(yaw));
  } else {
    p.Add(Shape::Sphere, {0, 0.85f, 0}, {0.7f, 0.65f, 0.7f}, kLeaf);
    p.Add(Shape::Sphere, {0.15f, 1.05f, 0.05f}, {0.4f, 0.35f, 0.4f}, Shade(kLeaf, 1.15f));
  }
}

// Builds the props of fixed size, with y = 0 as the ground. Models that have a builder of their
// own are routed elsewhere by ModelParts.
void Decoration(Model m, std::string_view name, Parts& p) {
  switch (m) {
    case Model::Bush:
      // Stumps share the bush family in the table, so the name has to separate them here.
      if (Contains(name, "Stump")) {
        p.Add(Shape::Cylinder, {0, 0.1f, 0}, {0.3f, 0.2f, 0.3f}, kWood);
        return;
      }
      p.Add(Shape::Sphere, {0, 0.2f, 0}, {0.55f, 0.4f, 0.5f}, kLeaf);
      p.Add(Shape::Sphere, {0.18f, 0.16f, 0.1f}, {0.35f, 0.3f, 0.35f}, Shade(kLeaf, 1.15f));
      return;
    case Model::Cactus:
      p.Add(Shape::Capsule, {0, 0.4f, 0}, {0.18f, 0.8f, 0.18f}, {0.3f, 0.6f, 0.3f});
      p.Add(Shape::Capsule, {0.16f, 0.45f, 0}, {0.1f, 0.3f, 0.1f}, {0.3f, 0.6f, 0.3f});
      return;
    case Model::Bench:
      p.Box({0, 0.22f, 0}, {0.7f, 0.05f, 0.24f}, kWood).Box({0, 0.38f, -0.11f}, {0.7f, 0.2f, 0.04f}, kWood);
      for (float x : {-0.3f, 0.3f}) p.Box({x, 0.1f, 0}, {0.05f, 0.2f, 0.22f}, kDarkMetal);
      return;
    case Model::StreetLamp:
      p.Add(Shape::Cylinder, {0, 0.6f, 0}, {0.06f, 1.2f, 0.06f}, kDarkMetal);
      p.Glow({0.5f, 0.45f, 0.25f}).Add(Shape::Sphere, {0, 1.25f, 0}, {0.18f, 0.18f, 0.18f}, {1.0f, 0.95f, 0.7f}).Glow(kNoGlow);
      return;
    case Model::Rock:
      p.Add(Shape::Sphere, {0, 0.22f, 0}, {0.75f, 0.5f, 0.65f}, {0.5f, 0.47f, 0.44f});
      p.Add(Shape::Sphere, {0.18f, 0.38f, 0.08f}, {0.35f, 0.3f, 0.32f}, {0.58f, 0.55f, 0.5f});
      return;
    // One body with a cap serves several props, told apart by colour. The mailbox alone gets its
    // own shape, a box on a thin pole.
    case Model::Post: {
      Color c{0.85f, 0.85f, 0.8f};
      if (Contains(name, "Hydrant") || Contains(name, "Buoy")) c = {0.85f, 0.2f, 0.18f};
      else if (Contains(name, "MailBox")) c = {0.2f, 0.4f, 0.85f};
      else if (Contains(name, "TrashBin")) c = {0.25f, 0.55f, 0.3f};
      else if (Contains(name, "Barrel")) c = {0.6f, 0.35f, 0.18f};
      else if (Contains(name, "Anchor")) c = kDarkMetal;
      if (Contains(name, "MailBox")) {
        p.Add(Shape::Cylinder, {0, 0.2f, 0}, {0.06f, 0.4f, 0.06f}, kDarkMetal).Box({0, 0.48f, 0}, {0.22f, 0.18f, 0.3f}, c);
        return;
      }
      p.Add(Shape::Cylinder, {0, 0.22f, 0}, {0.24f, 0.44f, 0.24f}, c);
      p.Add(Shape::Cylinder, {0, 0.46f, 0}, {0.26f, 0.05f, 0.26f}, Shade(c, 0.8f));
      return;
    }
    case Model::Cone:
      // Four stacked discs imitate a cone, with diameters 0.3, 0.234, 0.168 and 0.102, in
      // alternating orange and white.
      for (int i = 0; i < 4; ++i) {
        const float k = 1.0f - 0.22f * static_cast<float>(i);
        p.Add(Shape::Cylinder, {0, 0.05f + 0.1f * static_cast<float>(i), 0}, {0.3f * k, 0.1f, 0.3f * k},
              i % 2 == 0 ? Color{1.0f, 0.5f, 0.1f} : kWhite);
      }
      return;
    // The dark band is 0.02 wider than the crate, so it stands out from the faces instead of lying
    // in them.
    case Model::Box: p.Box({0, 0.2f, 0}, {0.4f, 0.4f, 0.4f}, kWood).Box({0, 0.2f, 0}, {0.42f, 0.06f, 0.42f}, Shade(kWood, 0.7f)); return;
    case Model::Fence: p.Box({0, 0.2f, 0}, {0.9f, 0.4f, 0.12f}, {0.7f, 0.7f, 0.68f}); return;
    case Model::Tent:
      p.Box({0, 0.25f, 0}, {0.7f, 0.5f, 0.7f}, {0.95f, 0.95f, 0.9f});
      // A tilted cube serves as the pitched roof, its lower part sunk into the walls.
      p.Add(Shape::Cube, {0, 0.6f, 0}, {0.55f, 0.55f, 0.55f}, {0.9f, 0.25f, 0.3f}, Quaternion::Euler(45, 45, 0));
      return;
    case Model::Sign:
      p.Add(Shape::Cylinder, {0, 0.45f, 0}, {0.05f, 0.9f, 0.05f}, kDarkMetal);
      p.Box({0.12f, 0.8f, 0}, {0.3f, 0.2f, 0.03f}, Contains(name, "Flag") ? Color{0.9f, 0.3f, 0.3f} : Color{0.2f, 0.45f, 0.85f});
      return;
    case Model::Balloon:
      p.Box({0, 0.4f, 0}, {0.01f, 0.8f, 0.01f}, kWhite).Add(Shape::Sphere, {0, 0.95f, 0}, {0.3f, 0.38f, 0.3f}, {0.95f, 0.3f, 0.45f});
      return;
    case Model::Snowman:
      p.Add(Shape::Sphere, {0, 0.18f, 0}, Vector3::one() * 0.4f, kWhite).Add(Shape::Sphere, {0, 0.5f, 0}, Vector3::one() * 0.28f, kWhite);
      p.Box({0, 0.5f, 0.14f}, {0.05f, 0.05f, 0.12f}, {1.0f, 0.5f, 0.1f});
      return;
    case Model::Umbrella:
      p.Add(Shape::Cylinder, {0, 0.4f, 0}, {0.04f, 0.8f, 0.04f}, kWhite);
      p.Add(Shape::Sphere, {0, 0.8f, 0}, {0.9f, 0.2f, 0.9f}, {0.95f, 0.45f, 0.3f});
      return;
    // Adds nothing, so a model without a case here ends up as an empty list.
    default: return;
  }
}

void TrafficLight(Parts& p) {
  p.Box({0, 0.03f, 0}, {0.3f, 0.06f, 0.3f}, kDarkMetal);
  p.Add(Shape::Cylinder, {0, 0.7f, 0}, {0.08f, 1.4f, 0.08f}, kDarkMetal);
  // The head the lamps sit round: each lamp shows only in its phase.
  p.Box({0, 1.5f, 0}, {0.13f, 0.36f, 0.13f}, {0.12f, 0.12f, 0.13f});
}

// A single glowing ball at the origin, with no post. It is red unless the name holds "Green".
void Lamp(std::string_view name, Parts& p) {
  const bool green = Contains(name, "Green");
  const Color c = green ? Color{0.3f, 1.0f, 0.45f} : Color{1.0f, 0.25f, 0.2f};
  p.Glow(Shade(c, 0.6f)).Add(Shape::Sphere, {}, Vector3::one() * 0.16f, c).Glow(kNoGlow);
}

// ---- primitive looks: the box the primitive fills ----

void Slot(std::string_view material, Vector3 s, Parts& p) {
  // The box is centred on the origin, so its upper face is at half the height; the markings and
  // emblems are placed from there.
  const float top = s.y / 2;
  p.Painted(true).Box({}, s, kWhite).Painted(false);
  // The bay's markings: both sides and the far end; the near end stays open for the car.
  for (float x : {-s.x / 2 + 0.05f, s.x / 2 - 0.05f}) p.Box({x, top + 0.003f, 0}, {0.06f, 0.006f, s.z * 0.96f}, kWhite);
  p.Box({0, top + 0.003f, s.z / 2 - 0.05f}, {s.x * 0.96f, 0.006f, 0.06f}, kWhite);
  // An exact match on the name, digits included. The emblem is a padlock lying flat: a gold body,
  // two bars and a crosspiece for the shackle, and a keyhole resting on the body's top.
  if (material == "Locked") {
    const float y = top + 0.04f;
    p.Box({0, y, -0.05f}, {0.4f, 0.08f, 0.34f}, kGold);
    for (float x : {-0.13f, 0.13f}) p.Box({x, y, 0.2f}, {0.06f, 0.05f, 0.22f}, kHub);
    p.Box({0, y, 0.3f}, {0.32f, 0.05f, 0.06f}, kHub);
    p.Box({0, y + 0.041f, -0.05f}, {0.07f, 0.002f, 0.12f}, kDarkMetal);
  } else if (material == "VIP") {
    p.Add(Shape::Cylinder, {0, top + 0.02f, 0}, {0.4f, 0.04f, 0.4f}, {1.0f, 0.88f, 0.45f});
  }
}

void Building(Vector3 s, Parts& p) {
  p.Painted(true).Box({}, s, kWhite).Painted(false);
  // A pitched roof along the longer side, and rows of windows on every wall.
  const float roof = std::min(s.x, s.z) * 0.35f;
  // Two untilted boxes make the roof: this block, narrowed along x only, and a low slab
  // overhanging the walls. For a 2 by 3 building, roof is 0.7 and the block rises 0.42.
  p.Add(Shape::Cube, {0, s.y / 2 + roof * 0.3f, 0}, {s.x * 0.72f, roof * 0.6f, s.z * 1.02f}, {0.62f, 0.28f, 0.22f});
  p.Box({0, s.y / 2 + 0.03f, 0}, {s.x * 1.04f, 0.06f, s.z * 1.04f}, {0.5f, 0.24f, 0.2f});
  // About one row for each 0.6 of height, and at least one. A height of 2 gives 3 rows, at y of
  // about -0.6, 0.07 and 0.73.
  const int rows = std::max(1, static_cast<int>(s.y / 0.6f));
  for (int row = 0; row < rows; ++row) {
    const float y = -s.y / 2 + (static_cast<float>(row) + 0.6f) * s.y / static_cast<float>(rows);
    for (float u : {-0.25f, 0.25f}) {
      // Each pane is 0.02 thick and centred 0.01 outside the wall, so its back lies on the wall
      // and its face stands out.
      p.Box({u * s.x, y, -s.z / 2 - 0.01f}, {0.22f, 0.22f, 0.02f}, kGlass).Box({u * s.x, y, s.z / 2 + 0.01f}, {0.22f, 0.22f, 0.02f}, kGlass);
      p.Box({-s.x / 2 - 0.01f, y, u * s.z}, {0.02f, 0.22f, 0.22f}, kGlass).Box({s.x / 2 + 0.01f, y, u * s.z}, {0.02f, 0.22f, 0.22f}, kGlass);
    }
  }
}

}  // namespace

// Walks the table in order, so "EnvCarnival_Bench" is a bench although it also contains "car".
// Gives nullopt when no pattern fits.
std::optional<Model> ModelFamilyOf(std::string_view mesh) {
  for (const Family& f : kFamilies)
    if (Contains(mesh, f.pattern)) return f.model;
  return std::nullopt;
}

std::optional<Model> MaterialModelOf(std::string_view material, std::string_view object) {
  while (!material.empty() && std::isdigit(static_cast<unsigned char>(material.back()))) material.remove_suffix(1);
  // By now "BusPassenger3" has become "BusPassenger". A name made only of digits is empty and
  // matches no row.
  for (const MaterialFamily& f : kMaterialFamilies)
    if (material == f.material && (*f.object == '\0' || object == f.object)) return f.model;
  return std::nullopt;
}

// Builds a fresh list on each call. The size counts for cars, bulldozers, passengers, slots and
// buildings; the other models ignore it and keep fixed measures.
std::vector<ModelPart> ModelParts(std::string_view name, Model family, Vector3 size) {
  Parts p;
  switch (family) {
    case Model::Road: RoadSurface(name, p); break;
    case Model::RoadSide: RoadEdges(name, p); break;
    case Model::Car: Car(name, size, false, p); break;
    case Model::Bulldozer: Car(name, size, true, p); break;
    // The passenger's size is a capsule's scale, and a capsule is two units tall. A size.y of 0.5
    // therefore puts the feet at -0.5 and makes the figure 1 tall.
    case Model::Figure:
      // A passenger's look is its capsule's box, painted in its colour; a pedestrian stands on its origin.
      if (Contains(name, "Passenger")) Figure(name, -size.y, 2 * size.y, size.x, true, p);
      else Figure(name, 0, 0.9f, 0.4f, false, p);
      break;
    case Model::Lamp: Lamp(name, p); break;
    case Model::TrafficLight: TrafficLight(p); break;
    case Model::Tree: Tree(name, p); break;
    case Model::Slot: Slot(name, size, p); break;
    case Model::Building: Building(size, p); break;
    default: Decoration(family, name, p); break;
  }
  return p.Take();
}

// Returns the shared list, or null when there is no family and nothing is cached under the key.
// The pointer stays valid because entries are never erased and a rehash doesn't move the map's
// elements. The list can be empty, which is not the same as null.
const std::vector<ModelPart>* LookParts(std::string_view name, std::optional<Model> family, Vector3 size) {
  // Built once per name and size (to the millimetre): a frame asks for every look of the board.
  static std::mutex mutex;
  // Grows with each new name and size, so a look whose size changes from frame to frame would keep
  // adding entries.
  static std::unordered_map<std::string, std::vector<ModelPart>> built;
  std::string key(name);
  // A size of 1 by 0.5 by 2 gives "name,1000,500,2000". The family isn't part of the key, so a
  // name must come with the same family each time, or the first one built is returned.
  for (float v : {size.x, size.y, size.z}) key += ',' + std::to_string(std::lround(v * 1000.0f));
  // Held through the lookup, the build and the warning set. The mutex isn't recursive, so a
  // builder must not call LookParts.
  std::lock_guard lock(mutex);
  auto it = built.find(key);
  if (it != built.end()) return &it->second;
  // The right side of the assignment runs first, so the entry is added only after the parts have
  // been built.
  if (family) return &(built[key] = ModelParts(name, *family, size));
  static std::set<std::string, std::less<>> told;
  // Insert reports true only for a new name, so the warning appears once per name, whatever sizes
  // are asked for.
  if (told.insert(std::string(name)).second)
    engine::Log::Warn("model " + std::string(name) + ": no family matches the name; drawn as a box");
  return nullptr;
}

}  // namespace desktop
