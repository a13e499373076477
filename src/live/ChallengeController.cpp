#include "live/ChallengeController.h"

namespace Vexlo {}  // namespace Vexlo
