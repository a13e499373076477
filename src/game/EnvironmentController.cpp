#include "game/EnvironmentController.h"

namespace Vexlo {

void EnvironmentController::Init(const Dravolin::Level* level, bool clear) {
  if (clear) BoardSize.reset();
  if (level != nullptr) BoardSize = level->Size();
}

}  // namespace Vexlo
