/*
 * Sizes the bus-out grid and marks the map's top edge: after the base has placed the road tiles,
 * columns whose top-row cell has no road get their edge tile shown.
 */
#include "busout/BusOutMapController.h"

#include "engine/GameObject.h"

namespace Vexlo {

void BusOutMapHandler::Setup(const std::vector<bool>& canExitAtColumn) {
  // Hiding all tiles first clears what an earlier level showed.
  for (auto& tile : tiles)
    if (tile) tile->gameObject()->SetActive(false);
  for (size_t i = 0; i < canExitAtColumn.size() && i < tiles.size(); ++i)
    if (canExitAtColumn[i] && tiles[i]) tiles[i]->gameObject()->SetActive(true);
}

Quazzle::Cell BOGridPlace::ExtendedSize(int32_t width, int32_t height) const {
  const int32_t e = ExtraMapIndex();
  // With a border of 20, a 13 x 15 map becomes 53 x 36.
  return {width + 2 * e, height + e + 1};
}

BusOutMapController* BusOutMapController::Current() { return dynamic_cast<BusOutMapController*>(MapController::Ins()); }

std::vector<bool> BusOutMapController::CalculateExitAvailability(const Quazzle::RoadMapLayout& layout) {
  // A negative width would turn into a huge size_t, hence the clamp to 0.
  std::vector<bool> flags(static_cast<size_t>(std::max(0, layout.MapSize.x)), true);
  const int32_t topRow = layout.MapSize.y - 1;
  for (int32_t x = 0; x < layout.MapSize.x; ++x)
    if (layout.MapTileAt({x, topRow}) >= 0) flags[static_cast<size_t>(x)] = false;
  return flags;
}

void BusOutMapController::GenTileItem(std::span<const Quazzle::RoadTileConfigData> roads) {
  MapController::GenTileItem(roads);
  if (!_busOutMapHandler) {
    const auto found = engine::FindObjectsOfType<BusOutMapHandler>();
    if (!found.empty()) _busOutMapHandler = found.front();
  }
  if (BusOutMapHandler* handler = _busOutMapHandler.Get()) handler->Setup(CalculateExitAvailability(Layout()));
}

}  // namespace Vexlo
