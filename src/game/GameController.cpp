#include "game/GameController.h"

#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"

namespace Vexlo {
namespace {

// The static state belongs to the run: a fresh engine starts it again.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    GameController::GameMode = GameController::LastGameMode = EGameMode::Classic;
    GameController::GameType = GameController::LastGameType = EGameType::Normal;
    GameController::ChallengeDifficulty = ChallengeDifficulty::Normal;
  });
  return true;
}();

void WriteLastGameMode(EGameMode mode) {
  if (UserProfileData* profile = UserProfileData::Ins()) profile->lastGameMode = mode;
}

}  // namespace

void GameController::SetGameMode(EGameMode mode) {
  LastGameMode = GameMode;
  LastGameType = GameType;
  GameMode = mode;
  if (mode == EGameMode::Classic && GameConfig::IsFreeTheEmergencyMode()) GameType = EGameType::FTEC;
  else if (mode == EGameMode::Classic && GameConfig::IsMultipleStageLevel()) GameType = EGameType::MSL;
  else GameType = EGameType::Normal;
  WriteLastGameMode(mode);
}

void GameController::SetGameMode(EGameMode mode, EGameType gameType) {
  GameMode = mode;
  GameType = gameType;
  WriteLastGameMode(mode);
}

int32_t GameController::GetCurrentLevelId() {
  UserProfileData* p = UserProfileData::Ins();
  if (p == nullptr) return -1;
  switch (GameMode) {
    case EGameMode::Classic:
      if (GameType == EGameType::FTEC) return p->CurrentLevelFreeTheBus;
      if (GameType == EGameType::MSL) return p->CurrentLevelMSL;
      return p->CurrentlevelClassic;
    case EGameMode::Escapse: return p->CurrentLevelChallenge;
    case EGameMode::Boss: return p->CurrentLevelBoss;
    case EGameMode::FindCar: return p->CurrentLevelFindCar;
    case EGameMode::BusOut: return p->CurrentBusOutLevel;
    case EGameMode::Custom: return -1;
  }
  return -1;
}

void GameController::SetCurrentLevelId(int32_t level) {
  UserProfileData* p = UserProfileData::Ins();
  if (p == nullptr) return;
  switch (GameMode) {
    case EGameMode::Classic:
      if (GameType == EGameType::FTEC) p->CurrentLevelFreeTheBus = level;
      else if (GameType == EGameType::Normal) p->CurrentlevelClassic = level;
      break;
    case EGameMode::Escapse: p->CurrentLevelChallenge = level; break;
    case EGameMode::Boss: p->CurrentLevelBoss = level; break;
    case EGameMode::FindCar: p->CurrentLevelFindCar = level; break;
    case EGameMode::BusOut:
    case EGameMode::Custom: break;
  }
  p->Save();
}

int32_t GameController::GetCurrentLevelIdActual() {
  if (IsClassicNormal()) {
    UserProfileData* p = UserProfileData::Ins();
    return p ? p->CurrentLevelNormal : -1;
  }
  return GetCurrentLevelId();
}

void GameController::SetCurrentLevelIdActual(int32_t level) {
  if (!IsClassicNormal()) {
    SetCurrentLevelId(level);
    return;
  }
  if (UserProfileData* p = UserProfileData::Ins()) p->CurrentLevelNormal = level;
}

void GameController::PlayHandHint() {
  // The hint hand and its idle routine come with the hint purchase; without one there is nothing to replay.
  if (!isUsingHint) return;
}

}  // namespace Vexlo
