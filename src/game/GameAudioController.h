#pragma once
// The sound and haptics facade: one operation per game event. Each checks the player's switch in
// the profile (sound, music or vibration) at the moment of the call and then plays a catalogue
// entry through the audio player at volume 1 and pitch 1 unless stated, or a haptic pattern.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/FailDialog.h"

namespace Vexlo {

class GameAudioController : public engine::Component {
 public:
  /// Shortest game-time gap, seconds, between two coin sounds and between two short haptics.
  static constexpr float kThrottle = 0.07f;
  /// Seconds between the call and the play of the delayed sounds.
  static constexpr float kDelay = 0.1f;

  /// Set when the component is created.
  static inline engine::Ref<GameAudioController> instance;
  /// Game time, seconds, of the last short haptic and of the last coin sound.
  static inline float lastVibrationTime = 0.0f;
  static inline float lastCoinCollectedSound = 0.0f;
  /// The music started last; -1 for none.
  static inline int LastBackgroundMusicId = -1;

  /// The profile's sound switch.
  static bool SoundEnabled();

  void Awake() override;

  static void PlayButtonAudio();
  static void PlayAcceptedButtonAudio();
  /// At volume 0.4.
  static void PlayCarFinishAudio();
  static void PlayCarHitAudio();
  /// The car-hit sound.
  static void PlayObstacleHitAudio();
  static void PlayGrandmaHitAudio();
  /// The voice, then the pedestrian-hit sound.
  static void PlayGrandmaSoundAudio();
  static void PlayGrandpaSoundAudio();
  static void PlayRobotSoundAudio();
  /// The source playing it (the caller may stop it), or nullptr when sound is off.
  static engine::AudioSource* PlayDrivingAwayAudio();
  static engine::AudioSource* PlayJetEngineAudio();
  /// At the given pitch; skipped within kThrottle of game time after the last coin sound.
  static void PlayFinalCoinCollect(float pitch);
  static void PlayCarHide();
  static void PlayHornShortAudio();
  /// Plays kDelay seconds after the call (the switch is tested at the call only).
  static void PlayHornLongAudio();
  /// At the given volume and pitch 0.75, kDelay seconds after the call.
  static void PlayFireworkAudio(float volume);
  static void PlayGiftUnlockAudio();
  static void PlayClearLevelAudio();
  static void PlayOutOfMovesLoseAudio();
  static void PlayHitGrandmaLoseAudio();
  /// A pedestrian hit plays the pedestrian-hit lose sound, any other reason the default lose sound.
  static void PlayLoseSound(FailDialog::LoseReason reason);
  static void PlayClaimCoinAudio();
  static void PlayChallengeFailSound();
  static void PlayBuildingHouseAudio();
  static void PlayCollectGoldAudio();
  static void PlayCollectAllGoldAudio();
  static void PlayPullingGachaAudio();
  static void PlayClaimTicketAudio();
  static void PlayCollectDiamonAudio();
  static void PlayCollectShowBoxReward();
  static void PlayShowRewardUnBoxAudio();
  static void PlayFindModeGoalCarOutAudio();
  static void PlayCloudTransitionAudio();
  static void PlayBlackholeEffectAudio();
  static void PlaySecondBlackholeEffectAudio();
  static void PlaySoundReleaseCarSuccess();
  static void PlaySoundPassengerEnterCar();
  /// Plays nothing.
  static void PlayBounceSpawn(float pitch);

  /// With music on: the city music in the city (after stopping all audio), else the game music,
  /// started looping at volume 0.6 unless it is the music started last.
  static void PlayGameMusic();
  /// The selection haptic with vibration on; skipped within kThrottle of game time after the last
  /// call that passed (the stamp is taken with vibration off too).
  static void VibrateShort();
  /// The success haptic with vibration on.
  static void VibrateLevelFinish();
};

}  // namespace Vexlo
