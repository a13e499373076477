#pragma once
// A skeletal-animation graphic: which skeleton it shows and which animation plays on each track.
// Animation lengths come from a table that assets or tests fill, keyed by skeleton and animation.
#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {

struct TrackEntry {
  std::string animation;
  bool loop = false;
  /// Playback speed: 1 normal, 0 frozen.
  float timeScale = 1.0f;
};

class SkeletonGraphic : public Component {
 public:
  /// Name of the skeleton asset shown.
  std::string skeleton;

  /// Replaces what plays on a track (0 is the base track); nullptr, with an error logged, for a negative track.
  TrackEntry* SetAnimation(int track, const std::string& animation, bool loop);
  /// What plays on a track; nullptr when nothing does.
  const TrackEntry* GetCurrent(int track) const;
  /// Stops every track.
  void ClearTracks() { tracks_.clear(); }
  /// Seconds of one pass of an animation of this skeleton; 0 when the table does not know it.
  float AnimationDuration(const std::string& animation) const;

  /// Records how long an animation of a skeleton lasts, seconds; the table empties on Engine::Reset.
  static void SetAnimationDuration(const std::string& skeleton, const std::string& animation, float seconds);

 private:
  std::map<int, TrackEntry> tracks_;
};

}  // namespace engine
