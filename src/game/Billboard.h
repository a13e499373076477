#pragma once
// Keeps an object facing the way the camera faces.
#include "engine/Component.h"
#include "engine/Transform.h"

namespace Vexlo {

class Billboard : public engine::Component {
 public:
  /// The camera followed: the first enabled camera when the component starts.
  engine::Ref<engine::Transform> cam;
  void Start() override;
  /// After the frame's updates: looks at its own position plus the camera's forward axis.
  void LateUpdate() override;
};

}  // namespace Vexlo
