#pragma once
// The city scene "BuildCity 1" built from its layout (assets/GameAssets/City/BuildCity1.json): the
// managers with the camera, the ground, the houses with their looks, decor and ring canvases, the
// tap receiver and the city interface with its panels.
#include <string>
#include <vector>

#include "engine/Json.h"

namespace Vexlo {

/// One decor look of a house, local to the house.
struct CityDecorLook {
  std::vector<float> position{0, 0, 0};
  std::vector<float> scale{0.5f, 0.5f, 0.5f};
  std::string shape = "Cube";
  std::string color = "#FFFFFF";
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CityDecorLook, position, scale, shape, color)
};

/// One plot: where it stands and its looks; the i-th plot holds house i.
struct CityPlotLayout {
  std::vector<float> position{0, 0, 0};
  std::string plotColor = "#A98B5F", houseColor = "#E86B5A", roofColor = "#8C3B2E", planeColor = "#C9D6A3";
  std::vector<CityDecorLook> decor;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CityPlotLayout, position, plotColor, houseColor, roofColor, planeColor, decor)
};

struct CityGroundLayout {
  std::vector<float> position{0, 0, 0};
  /// Width (x) and depth (z) in world units.
  std::vector<float> size{60, 60};
  std::string sprite = "CityGround";
  std::string color = "#8DBF6A";
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CityGroundLayout, position, size, sprite, color)
};

/// A closed path through control points (x, y, z each) and the speed of what follows it.
struct CityPathLayout {
  std::vector<std::vector<float>> points;
  float speed = 2.0f;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CityPathLayout, points, speed)
};

/// The paths that come alive with one house, or with a pair once both are bought (plot indices).
struct CityPathGroupLayout {
  std::vector<int32_t> houses;
  std::vector<CityPathLayout> carPaths, manPaths;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CityPathGroupLayout, houses, carPaths, manPaths)
};

/// An animal wandering its path by a walk and sleep schedule.
struct CityAnimalLayout {
  std::string name = "Animal";
  std::string shape = "Sphere";
  std::string color = "#FFFFFF";
  std::vector<float> scale{0.4f, 0.4f, 0.6f};
  CityPathLayout path;
  float walkSeconds = 4.0f, sleepSeconds = 3.0f;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CityAnimalLayout, name, shape, color, scale, path, walkSeconds, sleepSeconds)
};

struct CityWaterLayout {
  std::vector<float> position{0, 0, 0};
  std::vector<float> size{10, 10};
  std::string color = "#4FA3D9";
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CityWaterLayout, position, size, color)
};

struct CityLayout {
  std::vector<float> _speedCamera{-20.0f, -20.0f};
  /// The camera hangs this high above its holder, pitched down, the holder turned by the yaw.
  float cameraHeight = 11.647f, cameraPitch = 20.0f, cameraYaw = -140.213f;
  std::vector<float> holder{0, 0, 0};
  std::vector<float> houseSize{3.0f, 2.4f, 3.0f};
  /// Height of the ring canvas over its house, and its world units per rectangle unit.
  float ringHeight = 2.7f, ringScale = 0.012f;
  CityGroundLayout ground;
  std::vector<CityPlotLayout> plots;
  /// The scale of the city's car and walker models.
  std::vector<float> _carGenatateSize{0.35f, 0.35f, 0.35f}, _manGenatateSize{0.3f, 0.3f, 0.3f};
  std::vector<CityPathGroupLayout> pathGroups;
  std::vector<CityAnimalLayout> animals;
  CityWaterLayout water;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CityLayout, _speedCamera, cameraHeight, cameraPitch, cameraYaw, holder,
                                              houseSize, ringHeight, ringScale, ground, plots, _carGenatateSize,
                                              _manGenatateSize, pathGroups, animals, water)
  /// The shipped layout of the named city; the defaults when it cannot be read.
  static CityLayout Load(const std::string& asset = "GameAssets/City/BuildCity1");
};

/// The object name of a path group: "HousePath_" and its houses joined by "_".
std::string PathGroupName(const CityPathGroupLayout& group);
/// One line per broken rule of the layout's movers: a group naming no house, more than two, an
/// unknown plot or the same house twice ("path-group"), or a path of fewer than three points ("path").
std::vector<std::string> ValidateCityMovers(const CityLayout& layout);

/// The city's scene under the switcher's city name, and its cell template; safe to call again.
void RegisterCityScene(const std::string& sceneName);

}  // namespace Vexlo
