#pragma once
// The scenery behind the home screen dressed in the player's selected skins: the parked display cars
// take the selected car skin, the grass the selected environment's ground and the trees its tree
// material.
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"

namespace Vexlo {

class MovableDecordHome : public SingletonMono<MovableDecordHome> {
 public:
  /// Display slots: each holds one car model as its child.
  std::vector<engine::Ref<engine::GameObject>> _objectDecor;
  /// The car skin last applied; -1 before the first.
  int32_t _currentCarIdx = -1;
  /// The home grass and the home trees.
  engine::Ref<engine::SpriteRenderer> _grass;
  std::vector<engine::Ref<engine::MeshRenderer>> _trees;

  /// A changed car skin replaces every display model; an unchanged one fills only empty slots. Slot 0
  /// shows the skin's long car, the others its short one.
  void UpdateMovableSkin();
  /// The grass shows the selected environment's ground sprite.
  void UpdateGrassDecor();
  /// The trees take the selected environment's tree material; unchanged when it has none.
  void UpdateTreeDecor();
};

}  // namespace Vexlo
