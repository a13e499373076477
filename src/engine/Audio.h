#pragma once
// Audio sources, the listener and the recording backend. Headless nothing is heard: every play
// and one-shot is recorded in AudioLog, and a clip counts as playing for its length in real
// (unscaled) seconds, taken from the AudioClips table.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// One sound or haptic as the backend received it.
struct AudioRecord {
  enum class Kind { Play, OneShot, Haptic };
  /// Unscaled seconds since start, as in the transcript.
  double time = 0.0;
  Kind kind = Kind::Play;
  /// Clip name, or the haptic pattern's name.
  std::string clip;
  /// Source volume clamped to [0, 1], times the scale for a one-shot; 1 for haptics.
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  /// Name of the source's object; empty for haptics.
  std::string source;
  bool mute = false;
  /// 0 for 2D, 1 for fully 3D.
  float spatialBlend = 0.0f;
};

/// What was played, in order; emptied on Engine::Reset.
class AudioLog {
 public:
  /// Every record since the last Clear or Reset, oldest first.
  static const std::vector<AudioRecord>& Records();
  /// Appends one record (sources and haptics call it).
  static void Record(AudioRecord record);
  /// Drops every record.
  static void Clear();
};

/// Clip lengths by name, seconds; unknown clips last defaultLength (1 s until set). Reset empties it.
class AudioClips {
 public:
  /// Sets a clip's length in seconds at pitch 1.
  static void SetLength(const std::string& clip, float seconds);
  /// The clip's length, or the default length for an unknown clip.
  static float Length(const std::string& clip);
  /// Length of clips the table does not name.
  static void SetDefaultLength(float seconds);
};

/// The ear of the scene; its volume scales every source (recorded values exclude it).
class AudioListener : public Component {
 public:
  /// Master volume in [0, 1]; 1 by default and after Engine::Reset.
  static float volume();
  /// Sets the master volume, clamped to [0, 1].
  static void SetVolume(float v);
};

class AudioSource : public Component {
 public:
  /// Name of the clip Play starts; empty plays nothing.
  std::string clip;
  /// Used clamped to [0, 1].
  float volume = 1.0f;
  /// Playback speed; the clip lasts length / |pitch|, forever at 0.
  float pitch = 1.0f;
  /// Play repeats the clip until stopped.
  bool loop = false;
  /// Plays silently (still recorded, with mute set).
  bool mute = false;
  /// 0 plays the source as 2D, 1 fully positioned in 3D.
  float spatialBlend = 0.0f;

  /// Starts the clip from its beginning, replacing what Play started before; a disabled source warns and stays silent.
  void Play();
  /// Plays a clip once over whatever plays, at volume x volumeScale, without changing `clip`.
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
  /// Stops the clip and every one-shot.
  void Stop();
  /// A looping clip until stopped; otherwise until its length has passed. One-shots count too.
  bool isPlaying() const;

  /// A source that is disabled or deactivated goes silent.
  void OnDisable() override { Stop(); }

 private:
  bool CanPlay() const;
  double EndOf(const std::string& name) const;
  void Record(AudioRecord::Kind kind, const std::string& name, float vol, bool looping) const;
  bool playing_ = false;
  double clipEnd_ = 0.0;
  double oneShotEnd_ = 0.0;
};

}  // namespace engine
