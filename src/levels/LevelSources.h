#pragma once
// The pure rules of the level sources: which set and index a classic road-grid level comes
// from, which hand-made database a swipe-board level sequence picks, and the road-grid move
// budget. Randomness is a parameter; the sources feed in their sets' lengths and rule values.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/Random.h"

namespace Vexlo {

/// Where a classic road-grid level comes from.
struct ClassicLevelPick {
  /// True: the tutorial set at Index; false: the main set's looped level at Index.
  bool Tutorial = false;
  int32_t Index = 0;
};

/// Classic level (from 0): the tutorial level while below the tutorial length, else the main
/// set's level (level - tutorialLength), which the caller reads with wrap-around.
ClassicLevelPick ClassicLevelIndex(int32_t level, int32_t tutorialLength);

/// A hand-made database and the looped index of the level to read from it.
struct SequencePick {
  int32_t Database = 0;
  int32_t Index = 0;
};

/// The swipe-board level of a level sequence for level (from 0): k = level - 4 - handMadeLength
/// walks the repeating sequence; each database is read in its own order, one level per appearance.
/// Nothing for an empty sequence, a k below 0, or an entry outside [0, databaseCount).
std::optional<SequencePick> PickFromSequence(int32_t level, int32_t handMadeLength,
                                             std::span<const int32_t> sequence, int32_t databaseCount);

/// Spare moves of a classic level that counts moves: from 6 up to but not including 10.
inline constexpr int32_t kClassicSpareMovesFrom = 6;
inline constexpr int32_t kClassicSpareMovesTo = 10;

/// Classic budget: 0 (no limit) while classicLevel + 1 is below movesCountBegin, else cars plus
/// a draw from [6, 10).
int32_t ClassicMoveBudget(int32_t classicLevel, int32_t movesCountBegin, int32_t cars, engine::Rng& rng);

/// Boss budget: cars plus a draw from [from, to); a range with to not above from gives from.
int32_t BossMoveBudget(int32_t cars, int32_t from, int32_t to, engine::Rng& rng);

}  // namespace Vexlo
