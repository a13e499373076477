// The level package check on any file content: it never crashes, and a set it accepts loads level by
// level into the occupancy grid and answers every car's tap, so a later game cannot crash on it.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "levels/GridSystem.h"
#include "levels/LevelPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::DataDir();  // console log off
  std::string error;
  auto set = Vexlo::ParseLevelPackage(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!set) {
    fuzzsupport::Require(!error.empty(), "a refused package says why");
    return 0;
  }
  fuzzsupport::Require(set->GetLength() > 0, "an accepted set is not empty");
  for (int32_t i = 0; i < set->GetLength(); ++i) {
    const Quazzle::LevelConfig& level = *set->GetLevel(i);
    Quazzle::GridSystem grid(Quazzle::GridFrame{}, level);
    for (const Quazzle::CarConfig& car : level.ListCars()) grid.TapCar(car);
  }
  return 0;
}
