/*
 * Computes where a level comes from and how many moves it gets, from the arguments and the passed
 * generator alone.
 */
#include "levels/LevelSources.h"

#include <algorithm>

namespace Vexlo {

ClassicLevelPick ClassicLevelIndex(int32_t level, int32_t tutorialLength) {
  if (level < tutorialLength) return {true, level};
  return {false, level - tutorialLength};
}

std::optional<SequencePick> PickFromSequence(int32_t level, int32_t handMadeLength,
                                             std::span<const int32_t> sequence, int32_t databaseCount) {
  // Widening level before subtracting keeps the arithmetic clear of 32-bit overflow.
  const int64_t k = static_cast<int64_t>(level) - 4 - handMadeLength;
  if (sequence.empty() || databaseCount <= 0 || k < 0) return std::nullopt;
  const int64_t n = static_cast<int64_t>(sequence.size());
  const int64_t p = k % n;
  const int32_t d = sequence[static_cast<size_t>(p)];
  if (d < 0 || d >= databaseCount) return std::nullopt;
  const int64_t c = std::count(sequence.begin(), sequence.end(), d);
  const int64_t q = std::count(sequence.begin(), sequence.begin() + p + 1, d);
  // Appearances of d up to p, plus c for each finished round, less 1. For sequence {0, 1, 0} and k
  // = 5: p = 2, d = 0, q = 2, c = 2, so the index is 2 + 2 * 1 - 1 = 3.
  return SequencePick{d, static_cast<int32_t>(q + c * (k / n) - 1)};
}

int32_t ClassicMoveBudget(int32_t classicLevel, int32_t movesCountBegin, int32_t cars, engine::Rng& rng) {
  // classicLevel counts from 0 but movesCountBegin from 1: with 5, level 4 is the first limited
  // one.
  if (classicLevel + 1 < movesCountBegin) return 0;
  return cars + rng.Range(kClassicSpareMovesFrom, kClassicSpareMovesTo);
}

int32_t BossMoveBudget(int32_t cars, int32_t from, int32_t to, engine::Rng& rng) {
  return cars + rng.Range(from, to);
}

}  // namespace Vexlo
