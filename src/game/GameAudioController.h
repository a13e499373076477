#pragma once
// The sound and haptics facade, as far as the interface's buttons need it: the click sound and
// the short haptic tick. (The other game sounds, the music and the sound catalogue join this
// facade with the game flow.)
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Audio.h"

namespace Vexlo {

namespace SoundDefines {
inline constexpr int ButtonClick = 0;
}  // namespace SoundDefines

/// The audio player: a pool of effect sources on its own object, grown when every one is busy.
class AudioManager : public SingletonMono<AudioManager> {
 public:
  /// The player's own switch; Play does nothing while it is off.
  bool _isSoundEnable = true;
  /// Adds five effect sources.
  void Init();
  /// Plays the catalogue entry's clip on a free effect source; until the catalogue is loaded the
  /// clip is named after the entry ("ButtonClick").
  void Play(int soundIdx, float volumePercentage = 1.0f, float pitch = 1.0f);
  /// The clip name of a sound id; "Sound<id>" for ids without a name.
  static std::string SoundName(int soundIdx);

 private:
  engine::AudioSource* FreeSource();
  std::vector<engine::Ref<engine::AudioSource>> _listAudioSource;
};

class GameAudioController {
 public:
  /// Game time in seconds of the last short haptic that passed the throttle.
  static inline double lastVibrationTime = 0.0;
  /// The profile's sound switch (false without a profile).
  static bool SoundEnabled();
  /// The button click, when sound is on.
  static void PlayButtonAudio();
  /// The selection haptic when vibration is on, at most one per 0.07 s of game time.
  static void VibrateShort();
};

}  // namespace Vexlo
