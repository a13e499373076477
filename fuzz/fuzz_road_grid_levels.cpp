// The road-grid level set loader on any file: loading and validation never crash, and every level
// of a set it accepts loads into the grid, where a tap on every car, in turn, cannot crash either.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "levels/GridSystem.h"
#include "levels/LevelCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::PutOnly("levels.json", std::string_view(reinterpret_cast<const char*>(data), size));
  std::string error;
  auto set = Quazzle::LoadLevelEscapeDatabase(fuzzsupport::DataDir() + "/levels.json", error);
  if (!set) return 0;
  for (int32_t i = 0; i < set->GetLength(); ++i) {
    const Quazzle::LevelConfig level = Quazzle::WithCarIndices(*set->GetLevel(i));
    Quazzle::GridSystem grid(Quazzle::GridFrame{}, level);
    for (const auto& car : level._listCars) grid.TapCar(car);
  }
  return 0;
}
