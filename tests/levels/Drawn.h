#pragma once
// Level fixtures written in the drawing format.
#include <gtest/gtest.h>

#include <string>

#include "levels/LevelConfig.h"
#include "levels/LevelDrawing.h"

namespace leveltest {

/// The first level of a drawing; a test failure (and an empty level) when it does not parse.
inline Quazzle::LevelConfig Drawn(const std::string& text) {
  std::string error;
  auto set = Quazzle::ParseLevelDrawing(text, error);
  if (!set || set->GetLength() == 0) {
    ADD_FAILURE() << "fixture does not parse: " << error;
    return {};
  }
  Quazzle::LevelConfig level = *set->GetLevel(0);
  for (size_t i = 0; i < level._listCars.size(); ++i) level._listCars[i].CarIdx = static_cast<int32_t>(i);
  return level;
}

}  // namespace leveltest
