// The swipe-board level database loader on any file: loading and validation never crash, and every
// level that passes ValidateLevel builds its designed board in the generator's model.
#include <cstdint>
#include <string_view>

#include "engine/Paths.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameControllerSettings.h"
#include "levels/LevelGenerator.h"
#include "levels/SwipeLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Paths::SetAssetRoot(fuzzsupport::DataDir());
  fuzzsupport::PutOnly("levels.json", std::string_view(reinterpret_cast<const char*>(data), size));
  auto db = Vexlo::LoadLevelDatabase("levels");
  if (!db) return 0;
  Vexlo::PGameLogic logic(db, std::make_shared<const Vexlo::PRandomizeConfigurations>());
  for (const auto& level : db->levels) {
    if (!level || Dravolin::ValidateLevel(*level)) continue;
    logic.InitGame(Vexlo::PMap(), *level);
  }
  return 0;
}
