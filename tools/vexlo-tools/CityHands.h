#pragma once
// The city as the scripted players see it, shared by `city play` and `live play`: when the city
// takes taps, its panels, and the first-visit tutorial played through a tool's hands (BusOutHands:
// its wait, tap at a point, frame and press).
#include <cstdint>
#include <string>

#include "BusOutLevels.h"

namespace Vexlo {
class HouseContainer;
class UIBuildHouse;
class UIUpgradeHouse;
class UIMainCity;
}  // namespace Vexlo

namespace tools {

/// The home screen is up: no city or bus-out scene, no scene change.
bool HomeOutOfScenes();
/// The city is up and takes taps: no scene change, no clouds over it.
bool InCity();
/// The city camera has come to rest: no drag, flight or zoom under way.
bool CityCameraAtRest();
Vexlo::UIBuildHouse* CityBuildPanel();
Vexlo::UIUpgradeHouse* CityUpgradePanel();
Vexlo::UIMainCity* CityHud();
bool NoCityPanel();

/// Presses the button once a player could (no full-screen ad over the game), then lets a frame run.
std::string PressCityButton(const engine::Button* button, const std::string& what, const BusOutHands& hands);
/// A ring's collect button, once the camera rests: the ring drops taps while the camera moves.
std::string PressCityRing(Vexlo::HouseContainer& house, const BusOutHands& hands);
/// Taps a house where a player sees it, once the camera rests and no panel is open.
std::string TapCityHouse(const Vexlo::HouseContainer& house, const std::string& what, const BusOutHands& hands);
/// The first-visit tutorial when it runs (the plot, the build button, the ring, the house, the one
/// decor); `free` is then what its free plot and decor cost at full price, else 0.
std::string PlayCityTutorial(const BusOutHands& hands, int64_t& free);
/// The city's back button, until the home screen is up.
std::string LeaveCity(const BusOutHands& hands);

}  // namespace tools
