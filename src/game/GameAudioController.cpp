#include "game/GameAudioController.h"

#include "app/SceneGameManager.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/Haptics.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "game/AudioManager.h"
#include "game/AudioSettings.h"

namespace Vexlo {
namespace {
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    GameAudioController::instance.Reset();
    GameAudioController::lastVibrationTime = 0.0f;
    GameAudioController::lastCoinCollectedSound = 0.0f;
    GameAudioController::LastBackgroundMusicId = -1;
  });
  return true;
}();

bool MusicOn() {
  UserProfileData* profile = UserProfileData::Ins();
  return profile != nullptr && profile->musicOn;
}
bool VibrateOn() {
  UserProfileData* profile = UserProfileData::Ins();
  return profile != nullptr && profile->vibrateOn;
}
float Now() { return static_cast<float>(engine::Time::time); }

void Effect(int soundId, float volume = 1.0f, float pitch = 1.0f) {
  if (GameAudioController::SoundEnabled()) AudioManager::Play(soundId, volume, pitch);
}
engine::AudioSource* EffectWithSource(int soundId) {
  if (!GameAudioController::SoundEnabled()) return nullptr;
  return AudioManager::PlayAndReturnSource(soundId, 1.0f, 1.0f);
}
void DelayedEffect(int soundId, float volume, float pitch) {
  if (!GameAudioController::SoundEnabled()) return;
  engine::DelayedCall(GameAudioController::kDelay, [=] { AudioManager::Play(soundId, volume, pitch); });
}
}  // namespace

bool GameAudioController::SoundEnabled() {
  UserProfileData* profile = UserProfileData::Ins();
  return profile != nullptr && profile->soundOn;
}

void GameAudioController::Awake() { instance = this; }

void GameAudioController::PlayButtonAudio() { Effect(SoundDefines::ButtonClick); }
void GameAudioController::PlayAcceptedButtonAudio() { Effect(SoundDefines::ButtonDeal); }
void GameAudioController::PlayCarFinishAudio() { Effect(SoundDefines::CarFinish, 0.4f); }
void GameAudioController::PlayCarHitAudio() { Effect(SoundDefines::CarHit); }
void GameAudioController::PlayObstacleHitAudio() { Effect(SoundDefines::CarHit); }
void GameAudioController::PlayGrandmaHitAudio() { Effect(SoundDefines::GrandmaHit); }

void GameAudioController::PlayGrandmaSoundAudio() {
  if (!SoundEnabled()) return;
  AudioManager::Play(SoundDefines::GrandmaVoice);
  PlayGrandmaHitAudio();
}
void GameAudioController::PlayGrandpaSoundAudio() {
  if (!SoundEnabled()) return;
  AudioManager::Play(SoundDefines::Grandpa);
  PlayGrandmaHitAudio();
}
void GameAudioController::PlayRobotSoundAudio() {
  if (!SoundEnabled()) return;
  AudioManager::Play(SoundDefines::RobotVoice);
  PlayGrandmaHitAudio();
}

engine::AudioSource* GameAudioController::PlayDrivingAwayAudio() { return EffectWithSource(SoundDefines::DrivingAway); }
engine::AudioSource* GameAudioController::PlayJetEngineAudio() { return EffectWithSource(SoundDefines::JetEngine); }

void GameAudioController::PlayFinalCoinCollect(float pitch) {
  if (!SoundEnabled()) return;
  if (Now() - lastCoinCollectedSound < kThrottle) return;
  lastCoinCollectedSound = Now();
  AudioManager::Play(SoundDefines::CoinCollect, 1.0f, pitch);
}

void GameAudioController::PlayCarHide() { Effect(SoundDefines::CarHide); }
void GameAudioController::PlayHornShortAudio() { Effect(SoundDefines::HornShort); }
void GameAudioController::PlayHornLongAudio() { DelayedEffect(SoundDefines::HornLong, 1.0f, 1.0f); }
void GameAudioController::PlayFireworkAudio(float volume) { DelayedEffect(SoundDefines::Firework, volume, 0.75f); }
void GameAudioController::PlayGiftUnlockAudio() { Effect(SoundDefines::GiftUnlock); }
void GameAudioController::PlayClearLevelAudio() { Effect(SoundDefines::ClearLevel); }
void GameAudioController::PlayOutOfMovesLoseAudio() { Effect(SoundDefines::DefaultLose); }
void GameAudioController::PlayHitGrandmaLoseAudio() { Effect(SoundDefines::HitGrandmaLose); }

void GameAudioController::PlayLoseSound(FailDialog::LoseReason reason) {
  if (reason == FailDialog::LoseReason::HitHuman) PlayHitGrandmaLoseAudio();
  else PlayOutOfMovesLoseAudio();
}

void GameAudioController::PlayClaimCoinAudio() { Effect(SoundDefines::ClaimCoin); }
void GameAudioController::PlayChallengeFailSound() { Effect(SoundDefines::ChallengeFailed); }
void GameAudioController::PlayBuildingHouseAudio() { Effect(SoundDefines::BuildingHouse); }
void GameAudioController::PlayCollectGoldAudio() { Effect(SoundDefines::CollectGold); }
void GameAudioController::PlayCollectAllGoldAudio() { Effect(SoundDefines::CollectAllGold); }
void GameAudioController::PlayPullingGachaAudio() { Effect(SoundDefines::PullingGacha); }
void GameAudioController::PlayClaimTicketAudio() { Effect(SoundDefines::ClaimTicket); }
void GameAudioController::PlayCollectDiamonAudio() { Effect(SoundDefines::CollectDiamon); }
void GameAudioController::PlayCollectShowBoxReward() { Effect(SoundDefines::ShowBoxReward); }
void GameAudioController::PlayShowRewardUnBoxAudio() { Effect(SoundDefines::ShowRewardUnbox); }
void GameAudioController::PlayFindModeGoalCarOutAudio() { Effect(SoundDefines::GoalCarFindMode); }
void GameAudioController::PlayCloudTransitionAudio() { Effect(SoundDefines::CloudTransition); }
void GameAudioController::PlayBlackholeEffectAudio() { Effect(SoundDefines::BlackHoleEffect); }
void GameAudioController::PlaySecondBlackholeEffectAudio() { Effect(SoundDefines::BlackHoleEffect2); }
void GameAudioController::PlaySoundReleaseCarSuccess() { Effect(SoundDefines::CarRelease); }
void GameAudioController::PlaySoundPassengerEnterCar() { Effect(SoundDefines::PassemgerEnterCar); }
void GameAudioController::PlayBounceSpawn(float /*pitch*/) {}

void GameAudioController::PlayGameMusic() {
  if (!MusicOn()) return;
  int id = MusicDefines::GameMusic;
  SceneGameManager* scenes = SceneGameManager::Instance();
  if (scenes != nullptr && scenes->IsInCity()) {
    AudioManager::StopAll();
    id = MusicDefines::City;
  }
  if (id == LastBackgroundMusicId) return;
  AudioManager::PlayM(id, 0.6f);
  LastBackgroundMusicId = id;
}

void GameAudioController::VibrateShort() {
  if (Now() - lastVibrationTime < kThrottle) return;
  lastVibrationTime = Now();
  if (VibrateOn()) engine::Haptics::Play(engine::HapticPattern::Selection);
}

void GameAudioController::VibrateLevelFinish() {
  if (VibrateOn()) engine::Haptics::Play(engine::HapticPattern::Success);
}

}  // namespace Vexlo
