#pragma once
// Boards for the hint search that need slides: "pinwheels" of four short cars, each blocked at one
// end by the next car of the wheel and at the other by a wall at the board's edge, so no car can
// leave until one of them slides out of its neighbour's way. Generated boards of the game never
// need a slide (their cars drive out in a chain), so these give the deeper searches.
#include <algorithm>
#include <vector>

#include "engine/Random.h"
#include "levels/HintSearch.h"

namespace hinttest {

/// A board of 12 to 19 cells a side with 1 to maxWheels pinwheels where they fit, each outer-lane
/// wall left out one time in seven, the cars' list order shuffled; all from the seed.
inline Vexlo::HintModel PinwheelBoard(uint32_t seed, int32_t maxWheels) {
  using namespace Vexlo;
  engine::Rng rng(seed);
  const int32_t w = rng.Range(12, 20), h = rng.Range(12, 20);
  PMap map(w, h);
  auto facing = [&](bool horizontal) {
    const bool first = rng.Range(0, 2) == 0;
    return horizontal ? (first ? EMoveDirection::Left : EMoveDirection::Right)
                      : (first ? EMoveDirection::Up : EMoveDirection::Down);
  };
  std::vector<HintCarPlacement> cars;
  int32_t wheels = rng.Range(1, maxWheels + 1);
  for (int32_t attempt = 0; attempt < 40 && wheels > 0; ++attempt) {
    const int32_t ox = rng.Range(1, w - 6), oy = rng.Range(1, h - 6);
    const HintModel taken = BuildHintModel(map, cars);
    bool free = true;
    for (int32_t x = ox; x < ox + 5 && free; ++x)
      for (int32_t y = oy; y < oy + 5 && free; ++y) free = !taken.board.IsBlocked(x, y);
    if (!free) continue;
    // Top, right, bottom, left: each one's end touches the next one's side.
    const PPoint cells[] = {{ox, oy}, {ox + 3, oy}, {ox + 2, oy + 3}, {ox, oy + 2}};
    for (int32_t k = 0; k < 4; ++k)
      cars.push_back({ECarSize::Short, facing(k % 2 == 0), cells[k], static_cast<int32_t>(cars.size())});
    const PPoint walls[] = {{0, oy + rng.Range(0, 2)},
                            {ox + 3 + rng.Range(0, 2), 0},
                            {w - 1, oy + 3 + rng.Range(0, 2)},
                            {ox + rng.Range(0, 2), h - 1}};
    for (PPoint p : walls)
      if (rng.Range(0, 7) != 0) map.TakeIndex(p.x, p.y, PMap::WallItem);
    --wheels;
  }
  for (size_t i = cars.size(); i > 1; --i) std::swap(cars[i - 1], cars[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(i)))]);
  return BuildHintModel(map, cars);
}

}  // namespace hinttest
