/*
 * Decides matches, jams and wins from slot snapshots, draws the colour runs of the queue, and lays
 * out the points that cars and passengers follow. Nothing here keeps state between calls: results
 * depend on the arguments, and only the run drawing changes what it is given. It carries its
 * progress in the counts, the previous colour, the queue and the generator, so a caller hands the
 * same four to one run after another. The path builders return plain point lists in travel order.
 */
#include "busout/BusStationRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Vexlo::BusStationRules {
namespace {

// RunLengths hands out spans over these two arrays, so they must outlive every caller; namespace
// scope gives them that lifetime.
constexpr std::array<int32_t, 3> kOddRuns = {1, 3, 5};
constexpr std::array<int32_t, 3> kEvenRuns = {2, 4, 6};
/// Half a cell past the slot before turning in, so the car swings into the bay.
constexpr float kSlotApproach = 0.5f;
/// Degrees either side of a screen axis that still count as that axis.
constexpr float kDirectionBand = 5.0f;

constexpr int32_t kTop = 0, kDown = 1, kLeft = 2, kRight = 3;

bool Within(float yaw, float centre) { return yaw >= centre - kDirectionBand && yaw <= centre + kDirectionBand; }

}  // namespace

// With 8 slots 1.5 apart, index 0 lies at 1.5 * (0 - 3.5) = -5.25 and index 7 at 5.25.
float SlotLocalX(int32_t index, int32_t count, float space) {
  return space * (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f);
}

std::optional<size_t> ChooseSlotForPassenger(std::span<const SlotSnapshot> slots, int32_t colour) {
  std::optional<size_t> last;
  for (size_t i = 0; i < slots.size(); ++i) {
    const SlotSnapshot& s = slots[i];
    if (!s.available || !s.working || s.colour != colour || s.seatsToMatch <= 0) continue;
    // Returning at once lets a car that already holds a reservation win over later candidates, so
    // passengers fill a started car before opening another.
    if (s.hasReservation) return i;
    last = i;
  }
  return last;
}

bool IsStationJammed(std::span<const SlotSnapshot> slots) {
  return std::all_of(slots.begin(), slots.end(), [](const SlotSnapshot& s) {
    // An Available slot that is not working, whether empty or awaiting its car, fails this test
    // and so prevents the jam. With no Available slot at all the result is true.
    return !s.available || (s.working && s.coming != s.seats);
  });
}

bool IsReadyToFinish(bool playing, int32_t passengersLeft, size_t waiting, std::span<const SlotSnapshot> slots) {
  const bool anyWorking = std::any_of(slots.begin(), slots.end(), [](const SlotSnapshot& s) { return s.working; });
  return playing && passengersLeft <= 0 && waiting == 0 && !anyWorking;
}

std::span<const int32_t> RunLengths(const OddEvenPassenger& rule, int32_t shownLevel) {
  // With both flags set, level 4 gets the even runs and level 5 the odd ones; with neither set the
  // odd runs apply.
  const bool even = rule.modes.odd ? (rule.modes.even && shownLevel % 2 == 0) : rule.modes.even;
  return even ? std::span<const int32_t>(kEvenRuns) : std::span<const int32_t>(kOddRuns);
}

void DrawColourRun(std::span<const int32_t> lengths, ColourCounts& counts, int32_t& previous,
                   std::vector<int32_t>& queue, engine::Rng& rng) {
  // The length is drawn before the candidates are checked, so even a call that adds nothing
  // advances the generator. Moving this line would change every later draw from the same seed. The
  // lengths must not be empty.
  const int32_t length = lengths[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(lengths.size())))];
  // The colours with seats left, counted and indexed in place: no list built at every run.
  const auto candidates = static_cast<int32_t>(
      std::count_if(counts.begin(), counts.end(), [](const auto& entry) { return entry.second > 0; }));
  // Maps a draw among the colours with seats left to an index in counts. The decrement runs only
  // for entries above zero: with counts 0, 4, 3 and r = 1 the result is index 2.
  auto nth = [&counts](int32_t r) {
    size_t i = 0;
    for (; i < counts.size(); ++i)
      if (counts[i].second > 0 && r-- == 0) break;
    return i;
  };
  if (candidates == 0) return;
  if (candidates == 1) {
    // The last colour fills the whole run; the queue stops taking newcomers once the seats are met.
    auto& [colour, left] = counts[nth(0)];
    // The count may go below zero here: 2 seats left and a run of 5 leave -3, which the tests for
    // more than zero treat as used up.
    for (int32_t k = 0; k < length; ++k, --left) queue.push_back(colour);
    return;
  }
  size_t pick = 0;
  // Redraws until the colour differs from the previous one. This ends because at least two
  // candidates remain and each colour has a single entry in counts.
  do {
    pick = nth(rng.Range(0, candidates));
  } while (counts[pick].first == previous);
  auto& [colour, left] = counts[pick];
  previous = colour;
  for (int32_t k = 0; k < length && left > 0; ++k, --left) queue.push_back(colour);
}

std::string FormatPassengerCount(int32_t amount) {
  if (amount >= 0 && amount < 10) return "00" + std::to_string(amount);
  if (amount >= 10 && amount < 100) return "0" + std::to_string(amount);
  return std::to_string(amount);
}

std::vector<engine::Vector3> BuildRoadCells(engine::Vector3 leftEnd, engine::Vector3 rightEnd, float spacing) {
  std::vector<engine::Vector3> cells;
  int32_t k = 0;
  // Each point from the left end by its index, so no rounding builds up along the road.
  do {
    cells.push_back({leftEnd.x + static_cast<float>(k) * spacing, leftEnd.y, leftEnd.z});
    ++k;
  } while (spacing > 0.0f && leftEnd.x + static_cast<float>(k) * spacing < rightEnd.x);
  cells.push_back(rightEnd);
  return cells;
}

std::vector<engine::Vector3> PathToSlot(std::span<const engine::Vector3> road, engine::Vector3 start,
                                        engine::Vector3 slotPos) {
  if (road.empty()) return {};
  const float roadY = road.front().y, roadZ = road.front().z;
  std::vector<engine::Vector3> path{start};
  // A start already at the road's depth, such as a road end, gets no extra point, which would only
  // repeat it.
  if (start.z != roadZ) path.push_back({start.x, roadY, roadZ});
  bool reached = false;
  if (start.x < slotPos.x) {
    for (const engine::Vector3& p : road) {
      if (p.x <= start.x) continue;
      path.push_back(p);
      if (p.x >= slotPos.x) {
        reached = true;
        break;
      }
    }
  } else {
    // Stopping at index 1 keeps the unsigned index from wrapping. Unlike the drive to the right,
    // the point at or beyond the slot is not added, since the turn-in point lies before it.
    for (size_t i = road.size() - 1; i >= 1; --i) {
      const engine::Vector3& p = road[i];
      if (p.x >= start.x) continue;
      if (p.x <= slotPos.x) {
        reached = true;
        break;
      }
      path.push_back(p);
    }
  }
  if (!reached) return {};
  // The turn-in point is on the higher x side for both directions: a car driving right passes the
  // slot and swings back, one driving left turns in before reaching it.
  path.push_back({slotPos.x + kSlotApproach, slotPos.y, roadZ});
  path.push_back(slotPos);
  return path;
}

std::vector<engine::Vector3> BuildFillPath(engine::Vector3 head, float spacing, float slotX) {
  const engine::Vector3 down{0.0f, 0.0f, spacing};
  std::vector<engine::Vector3> path{head, head - down, head - down * 2.0f};
  const engine::Vector3 last = path.back();
  if (head.x == slotX) {
    path.push_back(last);
    return path;
  }
  const bool left = head.x > slotX;
  // Rightward steps start at 0, which repeats the corner point, so the ten points reach nine
  // spacings. With head 6.5, spacing 0.6 and slot 11.75, step 8 gives 11.3 and step 9 gives 11.9,
  // where the walk ends. If no step reaches the slot, the path lacks the pause and the last step.
  const int32_t first = left ? 1 : 0, steps = left ? kWalkStepsLeft : kWalkStepsRight - 1;
  for (int32_t k = first; k <= steps; ++k) {
    const float dx = static_cast<float>(k) * spacing;
    const engine::Vector3 p{left ? last.x - dx : last.x + dx, last.y, last.z};
    path.push_back(p);
    if (left ? p.x <= slotX : p.x >= slotX) {
      // The repeated point is the pause in front of the car before the step into it.
      path.push_back(p);
      path.push_back(p - down);
      break;
    }
  }
  return path;
}

std::vector<engine::Vector3> BuildWaitPlaces(engine::Vector3 endPos, float spacing, int32_t count, int32_t vertical) {
  // For 8 places with 3 vertical the row takes indices 0 to 4 and the column 5 to 7, above the
  // row's last x. The minimum of 1 keeps a row end for the column to stand on.
  const int32_t row = std::max(1, count - vertical);
  std::vector<engine::Vector3> places;
  for (int32_t i = 0; i < count; ++i) {
    if (i < row)
      places.push_back({endPos.x + static_cast<float>(i) * spacing, endPos.y, endPos.z});
    else
      places.push_back({endPos.x + static_cast<float>(row - 1) * spacing, endPos.y,
                        endPos.z + static_cast<float>(i - row + 1) * spacing});
  }
  return places;
}

std::vector<engine::Vector3> JoinPathTo(std::span<const engine::Vector3> places, size_t k) {
  std::vector<engine::Vector3> path;
  // The index runs one above the place it reads, so k = 0 works without wrapping. Of 8 places, k =
  // 5 gives 7, 6, 5; a k past the end gives an empty path.
  for (size_t i = places.size(); i > k; --i) path.push_back(places[i - 1]);
  return path;
}

// The yaw is compared without wrapping, so it must come in the range 0 to 360: 270 gives kLeft,
// but -90 gives kTop.
int32_t DirectionOnScreen(float yaw) {
  if (Within(yaw, 90.0f)) return kRight;
  if (Within(yaw, 180.0f)) return kDown;
  if (Within(yaw, 270.0f)) return kLeft;
  return kTop;
}

RoadEnd RoadEndFor(int32_t direction, float carX, float stationCentreX) {
  if (direction == kLeft) return RoadEnd::Left;
  if (direction == kRight || direction == kDown) return RoadEnd::Right;
  // A car exactly at the centre goes to the right end.
  return carX < stationCentreX ? RoadEnd::Left : RoadEnd::Right;
}

}  // namespace Vexlo::BusStationRules
