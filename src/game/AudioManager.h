#pragma once
// The audio player: one looping music source and a pool of effect sources on its own persistent
// object. An effect takes the first idle source in pool order; when all are busy a new source is
// added, so the pool never shrinks and holds five plus the most sounds ever overlapping beyond five.
// The static forms act on the singleton instance.
#include <any>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Audio.h"
#include "engine/Object.h"

namespace Vexlo {

class AudioManager : public SingletonMono<AudioManager> {
 public:
  /// Effect sources made by Init.
  static constexpr int kInitialEffectSources = 5;

  /// The volume last set by SetVolume.
  float Volume = 1.0f;
  engine::Ref<engine::AudioSource> _musicSource;
  std::vector<engine::Ref<engine::AudioSource>> _listAudioSource;
  /// The player's own switch, set through the "UpdateSound" event.
  bool _isSoundEnable = true;

  /// Adds the music source and the initial effect sources to its object.
  void Init();
  /// Listens to "UpdateSound" while enabled.
  void OnEnable() override;
  void OnDisable() override;

  /// Effect soundIdx at that volume and pitch, when the switch is on.
  static void Play(int soundIdx, float volumePercentage = 1.0f, float pitch = 1.0f);
  void PlaySound(int soundIdx, float volumePercentage = 1.0f, float pitch = 1.0f);
  /// The first effect named soundName; the source keeps its volume scaled by volumePercentage.
  static void Play(const std::string& soundName, float volumePercentage = 1.0f, float pitch = 1.0f);
  void PlaySound(const std::string& soundName, float volumePercentage = 1.0f, float pitch = 1.0f);
  /// As Play by index whatever the switch says; the source playing it (the caller may stop it), or
  /// nullptr when the catalogue lacks the entry.
  static engine::AudioSource* PlayAndReturnSource(int soundIdx, float volumePercentage = 1.0f, float pitch = 1.0f);
  engine::AudioSource* PlaySoundWithGetSource(int soundIdx, float volumePercentage = 1.0f, float pitch = 1.0f);
  /// Music entry idx looping at volume, when the switch is on.
  static void PlayM(int idx, float volume = 1.0f);
  void PlayMusic(int idx, float volume = 1.0f);
  /// A random music entry looping at volume 1, when the switch is on.
  static void PlayRandomM();
  void PlayRandomMusic();
  /// Stops the music (effects play to their end) and forgets the last background music.
  static void StopAll();
  void ReleaseSounds();
  /// Volume = volume, given to every idle effect source and to the music source.
  static void SetVolume(float volume);
  void SetVolumeC(float volume);
  static float GetVolume();
  static bool IsEnable();
  /// The "UpdateSound" listener: a boolean payload sets the switch.
  void UpdateSoundListen(const std::any& data);

  /// The first idle effect source, or a new one added to the pool.
  engine::AudioSource* GetAudioSourceAvail();

 private:
  engine::AudioSource* AddSource();
  void PlayOn(engine::AudioSource* source, const std::string& clip, float volume, float pitch);
};

}  // namespace Vexlo
