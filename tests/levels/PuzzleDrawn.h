#pragma once
// Puzzle-grid fixtures drawn as text: one line per row from the top, '.' an empty cell, '#' a wall
// piece, a digit an obstacle of that EObjectId; cars are placed by the tests themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/PuzzlePieces.h"

namespace puzzletest {

/// A map with the drawn obstacles (one-cell pieces, ids from 1) placed through PutObstacle.
inline Vexlo::PMap DrawnMap(const std::vector<std::string>& rows) {
  const int32_t h = static_cast<int32_t>(rows.size()), w = h ? static_cast<int32_t>(rows[0].size()) : 0;
  Vexlo::PMap map(w, h);
  int32_t id = 1;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (c == '.') continue;
      Vexlo::PObstacle obs;
      obs.SetId(id++).SetObsType(c == '#' ? Vexlo::EObjectId::ConcreteFrence : static_cast<Vexlo::EObjectId>(c - '0'));
      obs.SetSize({1, 1}).SetPosition({x, y});
      EXPECT_TRUE(map.PutObstacle(obs)) << "fixture cell " << x << "," << y;
    }
  return map;
}

/// A car of a size and direction placed at pos (its top-left cell); a test failure when it does not fit.
inline Vexlo::PCarPtr PlaceCar(Vexlo::PMap& map, Vexlo::ECarSize size, int32_t id, Vexlo::EMoveDirection dir,
                               Vexlo::PPoint pos) {
  Vexlo::PCarPtr car = Vexlo::CarPrototype::GetCar(size, id, dir);
  EXPECT_TRUE(car->SetMapPosition(map, pos, false)) << "car " << id;
  return car;
}

/// The map's cells as text: '.' empty, '#' wall, 'c' car, 'o' any other obstacle.
inline std::vector<std::string> Picture(const Vexlo::PMap& map) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < map.Height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < map.Width(); ++x) {
      const Vexlo::EObjectId k = map.GetMapItem(x, y).objectId;
      row += k == Vexlo::EObjectId::None ? '.' : k == Vexlo::EObjectId::ConcreteFrence ? '#' : k == Vexlo::EObjectId::Car ? 'c' : 'o';
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace puzzletest
