#pragma once
// The game's wall-clock now with the profile's debug offset. (The analytics sampling rules join
// this class with the game clock.)
#include "core/DateTime.h"

namespace Vexlo::GameUtils {

/// The local now plus the profile's CheatTime.
DateTime CurrentTime();

}  // namespace Vexlo::GameUtils
