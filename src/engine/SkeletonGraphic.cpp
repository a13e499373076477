/*
 * Keeps the animation set on each track and looks up animation lengths in one table shared by all
 * skeleton graphics.
 */
#include "engine/SkeletonGraphic.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {
using DurationTable = std::map<std::pair<std::string, std::string>, float>;

DurationTable& Durations() {
  static DurationTable table;
  // The static initialiser adds the reset hook once, at the first use of the table.
  static const bool hooked = [] {
    Engine::AddHook(Engine::Hook::Reset, [] { table.clear(); });
    return true;
  }();
  (void)hooked;
  return table;
}
}  // namespace

TrackEntry* SkeletonGraphic::SetAnimation(int track, const std::string& animation, bool loop) {
  if (track < 0) {
    Log::Error("SkeletonGraphic " + name() + ": negative track " + std::to_string(track));
    return nullptr;
  }
  TrackEntry& entry = tracks_[track];
  // Overwrites the map entry in place, so a pointer returned earlier for this track now sees the
  // new animation at speed 1.
  entry = TrackEntry{animation, loop, 1.0f};
  return &entry;
}

const TrackEntry* SkeletonGraphic::GetCurrent(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : &it->second;
}

float SkeletonGraphic::AnimationDuration(const std::string& animation) const {
  const DurationTable& table = Durations();
  auto it = table.find({skeleton, animation});
  return it == table.end() ? 0.0f : it->second;
}

void SkeletonGraphic::SetAnimationDuration(const std::string& skeleton, const std::string& animation, float seconds) {
  Durations()[{skeleton, animation}] = seconds;
}

}  // namespace engine
