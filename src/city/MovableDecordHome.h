#pragma once
// The scenery behind the home screen dressed in the player's selected skins: the selected
// pedestrian walks its paths, the selected car drives its paths and stands on the display slots in
// random colours of its skin, the lawn and the trees take the selected environment.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"

namespace Vexlo {

/// Where the home scenery stands: its closed paths (x, y, z points), display slots, lawn and trees.
struct MovableDecordHomeSettings {
  struct Path {
    std::vector<std::vector<float>> points;
    float speed = 1.0f;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Path, points, speed)
  };
  struct Slot {
    std::vector<float> position{0, 0, 0};
    float yaw = 0.0f;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Slot, position, yaw)
  };
  std::vector<Path> manPaths, carPaths;
  std::vector<Slot> displaySlots;
  std::vector<float> lawnPosition{0, 0, 0}, lawnSize{20, 20};
  std::vector<std::vector<float>> trees;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(MovableDecordHomeSettings, manPaths, carPaths, displaySlots, lawnPosition,
                                              lawnSize, trees)
  /// The shipped settings; empty scenery when they cannot be read.
  static MovableDecordHomeSettings Load();
};

class MovableDecordHome : public SingletonMono<MovableDecordHome> {
 public:
  /// Paths walked by pedestrians and driven by cars; each holds its container among its children.
  std::vector<engine::Ref<engine::GameObject>> _lsMan, _lsCar;
  /// Display slots: each holds one car model as its child.
  std::vector<engine::Ref<engine::GameObject>> _objectDecor;
  /// The car skin last applied; -1 before the first.
  int32_t _currentCarIdx = -1;
  /// The home grass and the home trees.
  engine::Ref<engine::SpriteRenderer> _grass;
  std::vector<engine::Ref<engine::MeshRenderer>> _trees;
  /// The display colours' own generator: cosmetic draws leave the game's generator alone.
  engine::Rng _colourRng{0x484F4D45u};
  bool _isVisible = true;

  /// Pedestrian paths take the selected pedestrian, car paths the selected car in random colours. A
  /// changed car (or no car path) replaces every display model; an unchanged one fills only empty
  /// slots. Slot 0 shows the skin's long car, the others its short one.
  void UpdateMovableSkin();
  /// The lawn, then the trees.
  void UpdateEnvDecor();
  /// The grass shows the selected environment's ground sprite; unchanged without one.
  void UpdateGrassDecor();
  /// The trees take the selected environment's tree material; unchanged when it has none.
  void UpdateTreeDecor();
  /// Shows (dressed first) or hides every path and display slot, with the lawn and the trees.
  void SetVisibilityAllMovable(bool state);
  /// Shown by the last SetVisibilityAllMovable.
  bool IsVisible() const { return _isVisible; }
  /// The scenery's root object with its paths, slots, lawn and trees, placed from its settings and
  /// registered as the instance.
  static MovableDecordHome* Build(const MovableDecordHomeSettings& settings);
};

}  // namespace Vexlo
