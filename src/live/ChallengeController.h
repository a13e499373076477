#pragma once
// The challenge rules in play: what a challenge needs, costs and pays, buying and starting it,
// its cars' colour and its red dot.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/GameMode.h"
#include "core/LiveRules.h"

namespace Vexlo {

class ChallengeController {
 public:
  /// Listeners of a bought or a started challenge: (challenge number, difficulty).
  using ChallengeListener = std::function<void(int32_t, ChallengeDifficulty)>;
  static inline std::vector<ChallengeListener> ActionUnlockChallengeSucces;
  static inline std::vector<ChallengeListener> ActionPlayChallengeLevel;
  /// Listener of a saved change of a challenge (the panel refreshes its tile).
  static inline std::function<void(ChallengeDifficulty, int32_t)> OnSaved;

  // ---- rules ----
  /// Hard: the normal challenge that must be won; Normal: the classic level that reaches it.
  static int32_t GetLevelRequiredToUnlock(ChallengeDifficulty difficulty, int32_t challengeLevel);
  /// Normal: the classic level counter reached the challenge; Hard: the normal one of its number is won.
  static bool CheckConditionToUnlockByLevel(ChallengeDifficulty difficulty, int32_t level);
  /// The coins of a first win of challenge `level`.
  static int32_t GetReward(ChallengeDifficulty difficulty, int32_t level);
  /// The coin price of a challenge (normal 0 free, never below 0).
  static int32_t GetUnlockCost(ChallengeDifficulty difficulty, int32_t level);
  /// Hard: fewer than 10 normal challenges won; Normal: the classic level is below the one that
  /// reaches normal challenge 0. `targetLevel` receives that 10 or that level.
  static bool IsPanelLocked(ChallengeDifficulty difficulty, int32_t& targetLevel);
  static constexpr int32_t kNormalWinsForHard = 10;

  // ---- actions ----
  /// Buys the challenge under its claim: with too few coins the "Not enough coins" notice only;
  /// otherwise the cost leaves the profile with the claim, the entry becomes UnlockedNotPlay, the
  /// coin sink is counted. A claim already held charges nothing. True when it is bought.
  static bool UnlockChallengeByCoin(ChallengeDifficulty difficulty, int32_t level);
  /// Starts a challenge on the swipe board: the fixed lighting, the listeners, the scene, the
  /// session's difficulty and level, and the start events.
  static void PlayChallenge(int32_t level, ChallengeDifficulty difficulty);
  /// After every level win: the current page's challenges of both difficulties get entries, and
  /// those reached leave LockedByLevel for LockedByCoin (in memory).
  static void UpdateChallengesState();
  /// Called by the record after each saved change.
  static void OnChallengeSaved(ChallengeDifficulty difficulty, int32_t level);

  // ---- the red dot ----
  /// The tab the challenge panel opens on; set by the red-dot test.
  static inline ChallengeDifficulty selectedTab = ChallengeDifficulty::Normal;
  /// On the difficulty's open tab, a challenge of the current page waits, unseen, for coins the player has.
  static bool HaveChallengeCanUnlock(ChallengeDifficulty difficulty);
  /// The challenge red dot: a normal or hard challenge can be unlocked; the panel is set to open on
  /// its tab (normal when both can).
  static bool IsChallengeNoti();

  // ---- the challenge board ----
  /// The colour index of the cars of a normal and of a hard challenge.
  static constexpr int32_t NormalCarColorID = 0, HardCarColorID = 0;
  /// In the challenge mode only: every live swipe car that is not a main car takes the colour of
  /// the difficulty.
  static void ChangeChallengeCarColor(ChallengeDifficulty difficulty);
};

}  // namespace Vexlo
