/*
 * Maps sound ids to clip names, plays them on pooled sources, and lets the profile's switches
 * decide whether a button clicks or ticks. A click passes two gates: the profile's sound setting,
 * then the player's own flag in Play. The pool grows on demand and is not shrunk here. The haptic
 * throttle is one static time stamp that an engine reset puts back to zero.
 */
#include "game/GameAudioController.h"

#include <array>

#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/Haptics.h"
#include "engine/Time.h"

namespace Vexlo {
namespace {

// An entry's position is its sound id, so inserting or reordering renames later ids, and
// "ButtonClick" has to stay at 0 to match SoundDefines. Keep the array size equal to the number of
// names: surplus slots would hold null pointers.
constexpr std::array<const char*, 37> kSoundNames = {
    "ButtonClick",    "ButtonDeal",     "CarFinish",       "ObstacleHit",   "CarHit",        "GrandmaHit",
    "DrivingAway",    "CoinCollect",    "CarSpawn",        "CarHide",       "HornShort",     "HornLong",
    "Firework",       "GrandmaVoice",   "GiftUnlock",      "ClearLevel",    "DefaultLose",   "HitGrandmaLose",
    "ClaimCoin",      "ChallengeFailed", "BuildingHouse",  "CollectGold",   "CollectAllGold", "PullingGacha",
    "ClaimTicket",    "RobotVoice",     "CollectDiamon",   "ShowBoxReward", "ShowRewardUnbox", "GoalCarFindMode",
    "Grandpa",        "CloudTransition", "BlackHoleEffect", "BlackHoleEffect2", "JetEngine",  "CarRelease",
    "PassemgerEnterCar"};

constexpr double kVibrationGap = 0.07;

// A stamp left over from a longer run would make the difference in VibrateShort negative and hold
// back ticks.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { GameAudioController::lastVibrationTime = 0.0; });
  return true;
}();

}  // namespace

void AudioManager::Init() {
  for (int i = 0; i < 5; ++i) _listAudioSource.emplace_back(gameObject()->AddComponent<engine::AudioSource>());
}

std::string AudioManager::SoundName(int soundIdx) {
  // Id 1 gives "ButtonDeal"; ids 37 and -1 give "Sound37" and "Sound-1".
  if (soundIdx >= 0 && soundIdx < static_cast<int>(kSoundNames.size())) return kSoundNames[static_cast<size_t>(soundIdx)];
  return "Sound" + std::to_string(soundIdx);
}

engine::AudioSource* AudioManager::FreeSource() {
  for (auto& s : _listAudioSource)
    if (s && !s->isPlaying()) return s.Get();
  engine::AudioSource* added = gameObject()->AddComponent<engine::AudioSource>();
  _listAudioSource.emplace_back(added);
  return added;
}

void AudioManager::Play(int soundIdx, float volumePercentage, float pitch) {
  if (!_isSoundEnable) return;
  engine::AudioSource* source = FreeSource();
  // A reused source keeps its last settings, so clip, volume and pitch are all set again.
  source->clip = SoundName(soundIdx);
  source->volume = volumePercentage;
  source->pitch = pitch;
  source->Play();
}

bool GameAudioController::SoundEnabled() {
  UserProfileData* profile = UserProfileData::Ins();
  return profile != nullptr && profile->soundOn;
}

void GameAudioController::PlayButtonAudio() {
  if (!SoundEnabled()) return;
  if (AudioManager* audio = AudioManager::Ins()) audio->Play(SoundDefines::ButtonClick);
}

void GameAudioController::VibrateShort() {
  if (engine::Time::time - lastVibrationTime < kVibrationGap) return;
  // Stamped before the vibration switch is read, so a muted tick also uses up the gap. After a
  // tick at 1.00 s, one at 1.05 s is dropped and one at 1.08 s passes.
  lastVibrationTime = engine::Time::time;
  UserProfileData* profile = UserProfileData::Ins();
  if (profile != nullptr && profile->vibrateOn) engine::Haptics::Play(engine::HapticPattern::Selection);
}

}  // namespace Vexlo
