#pragma once
// The component of the boot scene "1.BootLoader" that starts the game.
#include "engine/Component.h"

namespace Vexlo {

class BootLoader : public engine::Component {
 public:
  void Start() override;
};

}  // namespace Vexlo
