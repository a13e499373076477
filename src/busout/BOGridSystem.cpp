#include "busout/BOGridSystem.h"

namespace Vexlo {

Quazzle::GridFrame BOGridSystem::Frame() {
  Quazzle::GridFrame frame;
  frame.ExtraMapIndex = kExtraMapIndex;
  return frame;
}

BOGridSystem::BOGridSystem(const Quazzle::LevelConfig& levelConfig, Quazzle::GridObstacleLookup* obstacles,
                           const Quazzle::GridFrame& frame)
    : GridSystem(frame, levelConfig, obstacles) {}

int32_t BOGridSystem::TailPastEdge(bool throughPass, Quazzle::Cell heading) const {
  if (throughPass) return GridSystem::TailPastEdge(throughPass, heading);
  // Up is y - 1: the station road joins the map's top edge right there.
  return heading.y < 0 ? 0 : frame_.ExtraMapIndex;
}

}  // namespace Vexlo
