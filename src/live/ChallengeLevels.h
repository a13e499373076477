#pragma once
// The challenge level the game flow plays for a difficulty and challenge number.
#include <cstdint>
#include <optional>

#include "core/GameMode.h"
#include "levels/SwipeLevel.h"
#include "live/ChallengeDatabase.h"

namespace Vexlo {

/// The challenge levels in play: the shipped database, loaded on the first challenge asked for (a
/// test may put a shorter one in its place).
std::optional<ChallengeDatabase>& ChallengeDatabaseInPlay();

/// The swipe-board level of challenge `level` in the difficulty's group; nullptr when there is none.
const Dravolin::Level* ChallengeLevel(ChallengeDifficulty difficulty, int32_t level);
/// The challenges the difficulty's group holds (numbers past them repeat earlier levels); 0 without one.
int32_t ChallengeCount(ChallengeDifficulty difficulty);

}  // namespace Vexlo
