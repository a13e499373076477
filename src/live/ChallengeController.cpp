/*
 * Holds the rules for unlocking challenge levels in two difficulties and carries out unlocking and
 * starting them, working on the profile and the challenge save. UpdateChallengesState moves a
 * level from LockedByLevel to LockedByCoin, UnlockChallengeByCoin takes the coins and moves it to
 * UnlockedNotPlay, and PlayChallenge starts the level it is given. The red-dot check reads the
 * same stored states, so a newly reachable level counts only after UpdateChallengesState has run.
 * Levels are numbered from 0 here and reported to analytics from 1.
 */
#include "live/ChallengeController.h"

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Transcript.h"
#include "game/DualPanoramicSkyboxTimeCycle.h"
#include "game/GameController.h"
#include "live/ChallengeSave.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace Vexlo {

namespace {
using Game::Challenge::State;
constexpr ChallengeDifficulty kBoth[] = {ChallengeDifficulty::Normal, ChallengeDifficulty::Hard};

// Without a dialog controller or message dialog this does nothing, and the purchase is still
// refused by the caller.
void NotEnoughCoins() {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (MessageDialog* notice = dialogs ? dialogs->GetDialog<MessageDialog>() : nullptr)
    notice->ShowWithParams(MessageDialog::MESSAGE_NOT_ENOUGH_COIN, 1.0f);
}

void Raise(const std::vector<ChallengeController::ChallengeListener>& listeners, int32_t level, ChallengeDifficulty d) {
  // Iterates over a copy, so a listener may add or remove listeners during the call without
  // breaking the loop; such changes count from the next raise.
  for (const auto& listener : std::vector(listeners)) listener(level, d);
}
}  // namespace

// ---- rules ----

int32_t ChallengeController::GetLevelRequiredToUnlock(ChallengeDifficulty difficulty, int32_t challengeLevel) {
  // For Hard the result is the index of the Normal level to win, not a classic level, so the two
  // difficulties' results cannot be compared.
  if (difficulty == ChallengeDifficulty::Hard) return challengeLevel;
  // The rule is asked with levels counted from 1: challenge level 0 looks up 1.
  return GameConfig::GetRuleUnlockNormalChallenge().GetLevelRequire(challengeLevel + 1);
}

bool ChallengeController::CheckConditionToUnlockByLevel(ChallengeDifficulty difficulty, int32_t level) {
  if (difficulty == ChallengeDifficulty::Hard) {
    const ChallengeSave* save = ChallengeSave::Ins();
    // A Normal level with no stored entry counts as not won, which keeps its Hard twin locked.
    const ChallengeSaveData* normal = save ? save->GetChallengeSaveData(ChallengeDifficulty::Normal, level) : nullptr;
    return normal != nullptr && normal->state == State::Win;
  }
  const UserProfileData* profile = UserProfileData::Ins();
  return profile != nullptr && profile->CurrentlevelClassic >= GetLevelRequiredToUnlock(difficulty, level);
}

int32_t ChallengeController::GetReward(ChallengeDifficulty difficulty, int32_t level) {
  return GameConfig::GetCoinChallenge().GetReward(difficulty, level);
}

int32_t ChallengeController::GetUnlockCost(ChallengeDifficulty difficulty, int32_t level) {
  return GameConfig::GetCoinChallenge().GetCost(difficulty, level);
}

// targetLevel is set before the null checks, so a caller gets it whatever the result. Its unit
// depends on the difficulty: a number of Normal wins for Hard, a classic level for Normal. Missing
// save data counts as locked.
bool ChallengeController::IsPanelLocked(ChallengeDifficulty difficulty, int32_t& targetLevel) {
  if (difficulty == ChallengeDifficulty::Hard) {
    targetLevel = kNormalWinsForHard;
    const ChallengeSave* save = ChallengeSave::Ins();
    return save == nullptr || save->NumOfGames(ChallengeDifficulty::Normal, State::Win) < targetLevel;
  }
  targetLevel = GetLevelRequiredToUnlock(ChallengeDifficulty::Normal, 0);
  const UserProfileData* profile = UserProfileData::Ins();
  return profile == nullptr || profile->CurrentlevelClassic < targetLevel;
}

// ---- actions ----

bool ChallengeController::UnlockChallengeByCoin(ChallengeDifficulty difficulty, int32_t level) {
  UserProfileData* profile = UserProfileData::Ins();
  ChallengeSave* save = ChallengeSave::Ins();
  if (profile == nullptr || save == nullptr) return false;
  const std::string id = ChallengeSave::UnlockClaimId(difficulty, level);
  // A purchase a crash kept from the record is stored without charging again.
  if (!profile->claimLedger.Holds(id)) {
    const int32_t cost = GetUnlockCost(difficulty, level);
    // Having exactly the cost is enough: 100 coins buy a level that costs 100.
    if (profile->Coin < cost) {
      NotEnoughCoins();
      return false;
    }
    // Paid under the same id that is tested above, and before the challenge record changes. If the
    // run stops between the two, the next call finds the claim and goes straight to the save.
    profile->Pay(id, [cost](UserProfileData& p) { p.AddCoins(-cost, true, true, false); });
    engine::Transcript::Write("challenge", std::string("unlock ") + ChallengeSave::DifficultyName(difficulty) + " " +
                                               std::to_string(level) + " cost " + std::to_string(cost));
    FirebaseAnalyticsController::LogEventCoinSink(
        cost, difficulty == ChallengeDifficulty::Hard ? "hardchallenge_unlock" : "normalchallenge_unlock");
  }
  // Reached by a fresh purchase and by a claim already held, so listeners hear of both, while the
  // transcript and the coin event belong to the fresh one alone.
  save->Save(State::UnlockedNotPlay, difficulty, level);
  Raise(ActionUnlockChallengeSucces, level, difficulty);
  return true;
}

void ChallengeController::PlayChallenge(int32_t level, ChallengeDifficulty difficulty) {
  if (DualPanoramicSkyboxTimeCycle* sky = DualPanoramicSkyboxTimeCycle::Instance()) sky->IsInChallengeMode = true;
  // Listeners are told before the scene change is requested, and before CurrentLevelChallenge
  // holds the new level, so they should use the level passed to them.
  Raise(ActionPlayChallengeLevel, level, difficulty);
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToGameplay(EGameMode::Escapse, true);
  GameController::SetChallenge(difficulty);
  if (UserProfileData* profile = UserProfileData::Ins()) profile->CurrentLevelChallenge = level;
  const std::string mode = ChallengeSave::DifficultyName(difficulty);
  // Level 0 goes out as 1 in this and the two events below, while the profile keeps the 0.
  FirebaseAnalyticsController::LogEventParams("ChallengePlay", {{"level", int64_t{level + 1}}, {"mode", mode}});
  FirebaseAnalyticsController::LogEventByteBrewText(
      "ChallengePlay", "level=" + std::to_string(level + 1) + ";mode=" + mode + ";");
  FirebaseAnalyticsController::LogEventLevelStart(level + 1, "Challenge" + mode);
}

void ChallengeController::UpdateChallengesState() {
  ChallengeSave* save = ChallengeSave::Ins();
  if (save == nullptr) return;
  // Done before the page starts and states are read, so that anything it restores is taken into
  // account below.
  save->RecoverClaims();
  // Indexed by the difficulty cast to int, so the order here must match the enum's values. Both
  // starts are read before the loop creates or changes entries, which keeps the range fixed while
  // it runs.
  const int32_t starts[] = {save->GetStartLevelToShowNineItems(ChallengeDifficulty::Normal),
                            save->GetStartLevelToShowNineItems(ChallengeDifficulty::Hard)};
  for (ChallengeDifficulty difficulty : kBoth)
    for (int32_t i = 0; i < ChallengeSave::kPageSize; ++i) {
      const int32_t level = starts[static_cast<int>(difficulty)] + i;
      // Creates missing entries, which HaveChallengeCanUnlock would otherwise skip. The result is
      // a reference, so the new state lands in the record itself.
      ChallengeSaveData& entry = save->GetOrCreateChallengeSaveData(difficulty, level);
      // Moves only out of LockedByLevel, so a level already bought or won is never set back.
      if (entry.state == State::LockedByLevel && CheckConditionToUnlockByLevel(difficulty, level))
        entry.state = State::LockedByCoin;
    }
}

void ChallengeController::OnChallengeSaved(ChallengeDifficulty difficulty, int32_t level) {
  if (OnSaved) OnSaved(difficulty, level);
}

// ---- the challenge red dot ----

bool ChallengeController::HaveChallengeCanUnlock(ChallengeDifficulty difficulty) {
  ChallengeSave* save = ChallengeSave::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  int32_t target = 0;
  // IsPanelLocked needs somewhere to write its target; the value is not used here. A locked panel
  // gives no red dot, even if one of its levels could be paid for.
  if (save == nullptr || profile == nullptr || IsPanelLocked(difficulty, target)) return false;
  const int32_t start = save->GetStartLevelToShowNineItems(difficulty);
  for (int32_t level = start; level < start + ChallengeSave::kPageSize; ++level) {
    const ChallengeSaveData* entry = save->GetChallengeSaveData(difficulty, level);
    // One level on the current page that is waiting for coins, not yet seen and affordable is
    // enough. The price is looked up last, once the stored state has passed.
    if (entry != nullptr && entry->state == State::LockedByCoin && !entry->HasSeen &&
        profile->Coin >= GetUnlockCost(difficulty, level))
      return true;
  }
  return false;
}

bool ChallengeController::IsChallengeNoti() {
  const bool normal = HaveChallengeCanUnlock(ChallengeDifficulty::Normal);
  const bool hard = HaveChallengeCanUnlock(ChallengeDifficulty::Hard);
  if (!normal && !hard) return false;
  // Normal is assigned second, so it wins when both difficulties qualify. When neither does, the
  // early return leaves selectedTab as it was.
  if (hard) selectedTab = ChallengeDifficulty::Hard;
  if (normal) selectedTab = ChallengeDifficulty::Normal;
  return true;
}

// ---- the challenge board ----

void ChallengeController::ChangeChallengeCarColor(ChallengeDifficulty difficulty) {
  if (!GameController::IsEscapeMode()) return;
  const int32_t colour = difficulty == ChallengeDifficulty::Hard ? HardCarColorID : NormalCarColorID;
  // References that no longer resolve are skipped, and the main car keeps its own colour so it
  // stands apart from the rest.
  for (auto& ref : LevelObjectsSpawner::movables)
    if (MovableController* car = ref.Get(); car != nullptr && !car->Data.element.IsMainCar()) {
      // The stored index and the visible colour are set together, so later reads of ColorIndex
      // agree with what is on the board.
      car->Data.ColorIndex = colour;
      car->SetCarColor(colour);
    }
}

}  // namespace Vexlo
