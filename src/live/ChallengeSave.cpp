/*
 * Keeps the outcome of each touched challenge in two maps, one per difficulty, and ties it to the
 * player's profile through claims. Results enter through Save, which creates the entry when
 * needed, pays a first win under its claim, stores the state and then tells the controller. The
 * profile and this record are written separately, so RecoverClaims compares them and moves an
 * entry forward when a claim shows that its purchase or win already went through.
 */
#include "live/ChallengeSave.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "live/ChallengeController.h"

namespace Vexlo {

namespace {
using Game::Challenge::State;

const char* StateName(State state) {
  switch (state) {
    case State::LockedByLevel: return "LockedByLevel";
    case State::LockedByCoin: return "LockedByCoin";
    case State::UnlockedNotPlay: return "UnlockedNotPlay";
    case State::Lose: return "Lose";
    case State::Win: return "Win";
  }
  return "LockedByLevel";
}
}  // namespace

void from_json(const engine::Json& j, ChallengeSaveData& d) {
  const ChallengeSaveData fallback;
  d.state = j.value("state", fallback.state);
  d.Level = j.value("Level", fallback.Level);
  d.difficulty = j.value("difficulty", fallback.difficulty);
  d.NumOfWins = j.value("NumOfWins", fallback.NumOfWins);
  d.HasSeen = j.value("HasSeen", fallback.HasSeen);
  // The state is compared with the first and last values of the enum: 4 stays Win, while 7 or -1
  // falls back to LockedByLevel. A state added after Win needs this upper bound moved.
  if (d.state < State::LockedByLevel || d.state > State::Win) {
    engine::Log::Warn("[Challenge] entry " + std::to_string(d.Level) + " has the unknown state " +
                      std::to_string(static_cast<int>(d.state)) + "; it reads LockedByLevel");
    d.state = State::LockedByLevel;
  }
}

const char* ChallengeSave::DifficultyName(ChallengeDifficulty difficulty) {
  return difficulty == ChallengeDifficulty::Hard ? "Hard" : "Normal";
}

std::string ChallengeSave::UnlockClaimId(ChallengeDifficulty difficulty, int32_t level) {
  return std::string("challenge:unlock:") + DifficultyName(difficulty) + ":" + std::to_string(level);
}

std::string ChallengeSave::WinClaimId(ChallengeDifficulty difficulty, int32_t level) {
  return std::string("challenge:win:") + DifficultyName(difficulty) + ":" + std::to_string(level);
}

std::map<int32_t, ChallengeSaveData>& ChallengeSave::GetChallengeSaveList(ChallengeDifficulty difficulty) {
  return difficulty == ChallengeDifficulty::Hard ? DataHardChallenge : DataNormalChallenge;
}

const std::map<int32_t, ChallengeSaveData>& ChallengeSave::GetChallengeSaveList(ChallengeDifficulty difficulty) const {
  return difficulty == ChallengeDifficulty::Hard ? DataHardChallenge : DataNormalChallenge;
}

const ChallengeSaveData* ChallengeSave::GetChallengeSaveData(ChallengeDifficulty difficulty, int32_t level) const {
  const auto& entries = GetChallengeSaveList(difficulty);
  auto it = entries.find(level);
  return it == entries.end() ? nullptr : &it->second;
}

ChallengeSaveData& ChallengeSave::GetOrCreateChallengeSaveData(ChallengeDifficulty difficulty, int32_t level) {
  auto& entries = GetChallengeSaveList(difficulty);
  // An existing entry is handed out without a write. The reference stays valid when other
  // challenges are added, because a std::map does not move its elements.
  if (auto it = entries.find(level); it != entries.end()) return it->second;
  ChallengeSaveData& entry = entries[level];
  // The entry repeats its key and its map's difficulty; RecoverClaims treats any mismatch between
  // them as damage.
  entry.Level = level;
  entry.difficulty = difficulty;
  if (!holdWrites_) UserData::Save();
  return entry;
}

int32_t ChallengeSave::NumOfGames(ChallengeDifficulty difficulty, State state) const {
  const auto& entries = GetChallengeSaveList(difficulty);
  return static_cast<int32_t>(
      std::count_if(entries.begin(), entries.end(), [state](const auto& e) { return e.second.state == state; }));
}

void ChallengeSave::Save(State state, ChallengeDifficulty difficulty, int32_t level) {
  ChallengeSaveData& entry = GetOrCreateChallengeSaveData(difficulty, level);
  // A Lose after a Win ends here, before the count, the write and the controller call, so
  // replaying a won challenge cannot take the win back.
  if (state == State::Lose && entry.state == State::Win) return;
  // NumOfWins still holds the old count here, so 0 marks the first win. It must be raised only
  // after this test, or no win would be paid.
  if (state == State::Win && entry.NumOfWins == 0) {
    // The reward reaches the profile's file with its claim before the Win does: a kill in between
    // is mended at the next load, never paid twice.
    if (UserProfileData* profile = UserProfileData::Ins()) {
      const int32_t reward = ChallengeController::GetReward(difficulty, level);
      if (profile->Pay(WinClaimId(difficulty, level), [reward](UserProfileData& p) { p.AddCoins(reward, false, true, false); }))
        engine::Transcript::Write("challenge", std::string("reward ") + DifficultyName(difficulty) + " " +
                                                   std::to_string(level) + " " + std::to_string(reward));
    }
  }
  if (state == State::Win) ++entry.NumOfWins;
  entry.state = state;
  // While SaveWins holds writes, the result stays in memory until the one save at the end of the
  // batch.
  if (!holdWrites_) UserData::Save();
  engine::Transcript::Write("challenge", std::string(DifficultyName(difficulty)) + " " + std::to_string(level) + " " +
                                             StateName(state));
  ChallengeController::OnChallengeSaved(difficulty, level);
}

#ifdef VEXLO_DEV_TOOLS
void ChallengeSave::SaveWins(ChallengeDifficulty difficulty, int32_t count) {
  // The flag is lowered again before the final write; left set, later results would stay in memory
  // until some other call saved them.
  holdWrites_ = true;
  for (int32_t k = 0; k < count; ++k) Save(State::Win, difficulty, k);
  holdWrites_ = false;
  UserData::Save();
}
#endif

void ChallengeSave::Seen(ChallengeDifficulty difficulty, int32_t level) {
  ChallengeSaveData& entry = GetOrCreateChallengeSaveData(difficulty, level);
  if (entry.HasSeen) return;
  entry.HasSeen = true;
  UserData::Save();
}

int32_t ChallengeSave::GetStartLevelToShowNineItems(ChallengeDifficulty difficulty) {
  UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr) return 0;
  int32_t& group = difficulty == ChallengeDifficulty::Hard ? profile->ChallengeHardGroupDone : profile->ChallengeNormalGroupDone;
  // The group is a reference into the profile, so a negative counter is corrected there as well
  // and cannot give a negative start.
  group = std::max(group, 0);
  const int32_t start = group * kPageSize;
  // With the counter at 2 the page is challenges 18 to 26. One missing or unwon entry keeps the
  // start at 18; nine wins raise the counter to 3 and return 27.
  for (int32_t level = start; level < start + kPageSize; ++level) {
    const ChallengeSaveData* entry = GetChallengeSaveData(difficulty, level);
    if (entry == nullptr || entry->state != State::Win) return start;
  }
  ++group;
  profile->Save();
  return group * kPageSize;
}

void ChallengeSave::RecoverClaims() {
  const UserProfileData* profile = UserProfileData::Ins();
  bool changed = false;
  for (ChallengeDifficulty difficulty : {ChallengeDifficulty::Normal, ChallengeDifficulty::Hard})
    for (auto& [level, entry] : GetChallengeSaveList(difficulty)) {
      // The key and the map are taken as the truth, and the claim ids below are built from them
      // too, not from the stored members.
      if (entry.Level != level || entry.difficulty != difficulty) {
        engine::Log::Warn("[Challenge] entry " + std::to_string(level) + " repaired");
        entry.Level = level;
        entry.difficulty = difficulty;
        changed = true;
      }
      if (profile == nullptr) continue;
      // True for the two locked states, the only ones a purchase claim can still move on; the
      // other three are already past buying.
      const bool bought = entry.state == State::LockedByLevel || entry.state == State::LockedByCoin;
      if (bought && RecoverClaim(profile->claimLedger, UnlockClaimId(difficulty, level))) {
        entry.state = State::UnlockedNotPlay;
        changed = true;
      }
      // Tested after the purchase, so an entry with both claims goes from locked to Win in one
      // pass.
      if (entry.state != State::Win && RecoverClaim(profile->claimLedger, WinClaimId(difficulty, level))) {
        entry.state = State::Win;
        // At least one win is counted, so that Save does not take the next win for the first.
        entry.NumOfWins = std::max(entry.NumOfWins, 1);
        changed = true;
      }
    }
  if (changed) UserData::Save();
}

void ChallengeSave::CheckDoneTutorial() {
  if (_ChallengeTutorial != ChallengeTutorial::Unlocked) return;
  _ChallengeTutorial = ChallengeTutorial::Done;
  UserData::Save();
}

// Besides answering, this can take the step from Locked to Unlocked. Once unlocked, the answer
// stays true even if the classic level moves on, until CheckDoneTutorial ends it.
bool ChallengeSave::CheckUnlockTutorial() {
  if (_ChallengeTutorial == ChallengeTutorial::Locked && IsTutorialChallenge()) {
    _ChallengeTutorial = ChallengeTutorial::Unlocked;
    UserData::Save();
  }
  return _ChallengeTutorial == ChallengeTutorial::Unlocked;
}

bool ChallengeSave::IsTutorialChallenge() const {
  if (_ChallengeTutorial == ChallengeTutorial::Done) return false;
  const UserProfileData* profile = UserProfileData::Ins();
  // The level must match exactly: with a requirement of 20, level 20 qualifies and level 21 does
  // not.
  return profile != nullptr &&
         profile->CurrentlevelClassic == ChallengeController::GetLevelRequiredToUnlock(ChallengeDifficulty::Normal, 0);
}

}  // namespace Vexlo
