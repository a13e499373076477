/*
 * Turns a bus-out level's plain values into what play needs: edge distances and a camera pose from
 * the screen's shape, and colours and seats for the cars. Colouring has two stages, a shuffled
 * pick of allowed colours seeded by the level number and then one draw per car seeded by its
 * position, so the same inputs give the same level. PlanBusOutCars joins both stages with the seat
 * rule and the totals per colour, and hands back the generator in the state they left it. Loading
 * a set checks its levels with the same seat rule.
 */
#include "busout/BusOutLevelRules.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "levels/LevelCheck.h"

namespace Vexlo {
namespace {

/// 9:16, the shape the framing and the checkpoint curves were fitted around.
constexpr float kNineSixteen = 0.5625f, kSquare = 1.0f;
// Aspects between about 0.5425 and 0.5625 still count as 9:16 and get the fixed pose.
constexpr float kCameraTolerance = 0.02f;
/// The fixed area the camera frames on tall screens, and the width term it frames: (13 x 0.9 + 15 x 0.1) x 2.
constexpr float kAreaWidth = 13.0f, kAreaHeight = 15.0f, kFramedWidth = 26.4f, kMinFramedWidth = 5.5f;
constexpr engine::Vector3 kFixedPose{6.5f, 30.2f, -9.0f};

/// Nearest whole number, halves to even, as the curves were fitted.
int32_t Nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

// The two parts meet at 9:16, where the cubic also gives 3.0; for a square screen it gives 11.48,
// so 11 cells.
int32_t HorizontalExtraCells(float aspect) {
  if (std::isnan(aspect) || aspect < kNineSixteen) return 3;
  // The curve was fitted up to square screens and falls below zero past them: a wider screen
  // frames as a square one.
  aspect = std::min(aspect, kSquare);
  const float a2 = aspect * aspect, a3 = a2 * aspect;
  return Nearest(49.96176 - 192.37284 * aspect + 244.59994 * a2 - 90.71311 * a3);
}

int32_t VerticalExtraCells(float aspect) {
  if (std::isnan(aspect) || aspect >= kNineSixteen) return 6;
  // From 9:20 to 9:19 the line below would round to 10 or 9; this band holds the result at 8.
  if (aspect >= 0.45f && aspect <= 0.47368422f) return 8;
  return Nearest(26.82917f - 38.3022f * aspect);
}

engine::Vector3 BusOutCameraPosition(float screenWidth, float screenHeight, const BusOutCameraValues& values) {
  const float a = screenWidth / screenHeight;
  // The test is negated as a whole so that an aspect that is not a number, such as 0 / 0, also
  // ends at the fixed pose.
  if (!(a < kNineSixteen && std::fabs(a - kNineSixteen) > kCameraTolerance)) return kFixedPose;
  const float width = std::max(kFramedWidth / values.lengthRatio, kMinFramedWidth);
  // Half the horizontal angle, derived from the vertical field of view, because the width is what
  // has to fit. At aspect 0.5 with the default values the width is 13.2 and the distance 13.2 / (2
  // x 0.414 x 0.5), about 31.9.
  const float halfAngle = std::atan(std::tan(values.fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * a);
  const engine::Vector3 forward = engine::Quaternion::Euler(values.angleCamera) * engine::Vector3::forward();
  const engine::Vector3 centre{(values.posOffset.x + kAreaWidth) / 2.0f, 0.0f, (values.posOffset.z + kAreaHeight) / 2.0f};
  return centre - forward * (width / (2.0f * std::tan(halfAngle)));
}

std::vector<int32_t> PickLevelColors(engine::Rng& rng, int32_t seed, int32_t total, int32_t select) {
  rng.Seed(static_cast<uint32_t>(seed));
  std::vector<int32_t> colors;
  for (int32_t i = 0; i < total; ++i) colors.push_back(i);
  rng.Shuffle(colors);
  if (select > 0 && select < total) colors.resize(static_cast<size_t>(select));
  return colors;
}

int32_t DrawColorIndex(engine::Rng& rng, int32_t seed, std::span<const int32_t> colors) {
  rng.Seed(static_cast<uint32_t>(seed));
  // The reseeding above has happened even when there is nothing to draw from.
  if (colors.empty()) return -1;
  return colors[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(colors.size())))];
}

// Reseeds the shared generator, so whatever draws from it next continues from this level's
// shuffle.
void LevelColorManager::Init(int32_t seed, int32_t total, int32_t select) {
  randomColors = PickLevelColors(engine::Random::Global(), seed, total, select);
}

// Draws from the list that Init left, so Init has to run first for the level; this reseeds the
// shared generator too.
int32_t LevelColorManager::GetRandomColorIndex(int32_t seed) {
  return DrawColorIndex(engine::Random::Global(), seed, randomColors);
}

int32_t NumberOfSmallCars(std::span<const Quazzle::CarConfig> cars) {
  return static_cast<int32_t>(std::count_if(cars.begin(), cars.end(), [](const Quazzle::CarConfig& c) { return c.Size == 2; }));
}

std::vector<int32_t> BusOutSeats(std::span<const Quazzle::CarConfig> cars, int32_t templateSeats) {
  // With 5 size-2 cars half is 2: the first two keep templateSeats and the other three get 6. A
  // single size-2 car gives half 0 and gets 6.
  const int32_t half = NumberOfSmallCars(cars) / 2;
  int32_t small = 0;
  std::vector<int32_t> seats;
  for (const Quazzle::CarConfig& car : cars) {
    const bool longSeats = car.Size == 2 && ++small > half;
    seats.push_back(longSeats ? kBusOutLongSeats : templateSeats);
  }
  return seats;
}

void PassengerTypeData::Add(int32_t colour, int32_t seats) {
  // Bound by reference, so the sum lands in the stored entry; searching first keeps one entry per
  // colour.
  for (auto& [c, n] : entries_)
    if (c == colour) {
      n += seats;
      return;
    }
  entries_.emplace_back(colour, seats);
}

int32_t PassengerTypeData::SeatsOf(int32_t colour) const {
  for (const auto& [c, n] : entries_)
    if (c == colour) return n;
  return 0;
}

int32_t PassengerTypeData::Total() const {
  int32_t sum = 0;
  for (const auto& entry : entries_) sum += entry.second;
  return sum;
}

BusOutCarPlan PlanBusOutCars(engine::Rng& rng, const Quazzle::LevelConfig& level, int32_t levelNumber,
                             int32_t paletteSize, bool scriptedLevel, int32_t templateSeats) {
  BusOutCarPlan plan;
  // Picked for a scripted level too, although its colours ignore the list: rng then stays as this
  // shuffle leaves it.
  const std::vector<int32_t> allowed = PickLevelColors(rng, levelNumber, paletteSize, level.maxNumberOfColors);
  plan.seats = BusOutSeats(level._listCars, templateSeats);
  for (size_t i = 0; i < level._listCars.size(); ++i) {
    // The draw reseeds with i + 1, so after a plain level's last car the state of rng stems from
    // the number of cars, not from levelNumber.
    const int32_t colour = scriptedLevel ? static_cast<int32_t>(i) : DrawColorIndex(rng, static_cast<int32_t>(i) + 1, allowed);
    plan.colours.push_back(colour);
    plan.totals.Add(colour, plan.seats[i]);
  }
  return plan;
}

std::optional<std::string> ValidateBusOutLevel(const Quazzle::LevelConfig& level, int32_t paletteSize) {
  if (auto reason = Quazzle::ValidateLevelConfig(level)) return reason;
  if (paletteSize <= 0) return "no car colours to paint the cars with";
  if (level._listCars.empty()) return "a bus-out level needs at least one car";
  for (const Quazzle::CarConfig& car : level._listCars)
    if (car.CarType == static_cast<int32_t>(Quazzle::LevelConfig::eCarType::Bulldozer))
      return "a bus-out level has no bulldozer";
  if (!level._listHumanConfig.empty()) return "a bus-out level has no pedestrians";
  if (!level._listTrafficLight.empty()) return "a bus-out level has no traffic lights";
  if (level.Width() > kBusOutTopEdgeTiles)
    return "width " + std::to_string(level.Width()) + " is above the " + std::to_string(kBusOutTopEdgeTiles) +
           " top-edge tiles";
  // Counted with the default 4 template seats: two size-2 cars and one other car make 4 + 6 + 4 =
  // 14.
  const std::vector<int32_t> seats = BusOutSeats(level._listCars);
  int64_t total = 0;
  for (int32_t n : seats) total += n;
  if (total > kBusOutMaxSeats)
    return std::to_string(total) + " seats are more than the sign's " + std::to_string(kBusOutMaxSeats);
  return std::nullopt;
}

std::string BusOutLevelSetPath(const std::string& stem) { return engine::Paths::AssetRoot() + "/Levels/BusOut/" + stem + ".json"; }

std::optional<Quazzle::LevelEscapeDatabase> LoadBusOutLevelSet(const std::string& path, int32_t paletteSize,
                                                               std::string& error) {
  auto set = Quazzle::LoadLevelEscapeDatabase(path, error);
  // Testing set in the condition ends the loop after a reset, which keeps the first reason in
  // error and avoids reading an emptied set. A failed load skips the loop.
  for (int32_t i = 0; set && i < set->GetLength(); ++i)
    if (auto reason = ValidateBusOutLevel(*set->GetLevel(i), paletteSize)) {
      error = "level " + std::to_string(i) + ": " + *reason;
      engine::Log::Error("[BusOut] " + path + ": " + error);
      set.reset();
    }
  return set;
}

}  // namespace Vexlo
