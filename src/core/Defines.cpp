/*
 * Prices are matched by exact box number, so 0, 3 or -1 costs 30.
 */
#include "core/Defines.h"

namespace Vexlo {

int Defines::GetStarUnlockBox(int boxId) {
  if (boxId == 1) return 60;
  if (boxId == 2) return 100;
  return 30;
}

}  // namespace Vexlo
