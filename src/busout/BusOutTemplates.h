#pragma once
// The bus-out scene's editor values and templates: the colour palettes, the top-edge tiles, the
// cars of each length with their two models and seat anchors, and the parking slot with its looks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Renderer.h"
#include "roadgrid/CarSkins.h"

namespace Vexlo {

/// The level builder's palettes ("GameAssets/BusOutLevelControllerSettings"): colour i paints car
/// colour i and its passengers, so both lists have the same length.
struct BusOutLevelControllerSettings {
  int32_t _numPassengerType = 8;
  /// HTML colours ("#RRGGBB").
  std::vector<std::string> _carSkins, _passengerSkins;

  /// The shipped values; a file whose palettes are empty, of different lengths or hold a colour
  /// that is not one is logged and leaves the palettes empty, so every level is refused.
  static BusOutLevelControllerSettings Load();
  /// The first fault of the palettes, or empty.
  std::string Fault() const;
  /// A material per colour, named after the list and its index.
  static std::vector<engine::MaterialPtr> Materials(const std::vector<std::string>& colours, const std::string& name);
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BusOutLevelControllerSettings, _numPassengerType, _carSkins, _passengerSkins)
};

/// The top-edge decoration's values ("GameAssets/BusOutMapHandlerSettings").
struct BusOutMapHandlerSettings {
  std::string Road_Side_Only = "BusOutRoadSideOnly", Road_Two_Way = "BusOutRoadTwoWay";
  /// One sprite per column, left to right; at least one per column of the widest map.
  std::vector<std::string> tiles;
  /// A tile's tint (HTML colour).
  std::string tileColour = "#5B6470";

  /// The shipped values; too few tiles are logged and topped up with the first one (or a plain tile).
  static BusOutMapHandlerSettings Load();
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BusOutMapHandlerSettings, Road_Side_Only, Road_Two_Way, tiles, tileColour)
};

/// The bus-out car templates, one per length, as the mode manager lists them.
std::vector<Quazzle::ListCarSkin::Entry> BusOutCarTemplates();
/// The parking slot's template name.
inline constexpr const char* kBusSlotTemplate = "BusSlot";
/// Registers the bus-out cars and the parking slot.
void RegisterBusOutTemplates();

}  // namespace Vexlo
