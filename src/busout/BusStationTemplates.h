#pragma once
// The bus station's scene content: the road, the passengers-left sign, the queue and its head
// place, laid out from the station settings, and the passenger template.
#include "busout/BusStationController.h"

namespace Vexlo {

/// The passenger template's name.
inline constexpr const char* kPassengerTemplate = "BusPassenger";

/// Places the station and gives it its road, sign, queue and layout values; releasing V frees the
/// parked cars only when releaseKey is set (developer builds).
void CompleteBusStation(BusStationController* station, const BusStationSettings& values, bool releaseKey);
/// Registers the passenger template: a coloured capsule with an animator.
void RegisterPassengerTemplate();

}  // namespace Vexlo
