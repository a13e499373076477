#include "live/ChallengeLevels.h"

namespace Vexlo {

// The challenge records are not part of the game yet, so no challenge has a level.
const Dravolin::Level* ChallengeLevel(ChallengeDifficulty, int32_t) { return nullptr; }

}  // namespace Vexlo
