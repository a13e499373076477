/*
 * Simulates playback by arithmetic: starting a sound appends a record and computes the time at
 * which it will end, and isPlaying compares that time with the unscaled clock. No per-frame update
 * is involved. The records, clip lengths and listener volume are shared by all sources through one
 * static state, while end times belong to each source.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
struct AudioState {
  std::vector<AudioRecord> records;
  std::unordered_map<std::string, float> lengths;
  float defaultLength = 1.0f;
  float listenerVolume = 1.0f;
};

// The reset hook is registered once, on first use, and replaces the whole state, so lengths and
// volumes return to their defaults along with the log.
AudioState& A() {
  static AudioState state;
  static const bool hooked = [] {
    Engine::AddHook(Engine::Hook::Reset, [] { state = AudioState{}; });
    return true;
  }();
  (void)hooked;
  return state;
}

constexpr double kForever = std::numeric_limits<double>::infinity();
}  // namespace

const std::vector<AudioRecord>& AudioLog::Records() { return A().records; }
void AudioLog::Record(AudioRecord record) { A().records.push_back(std::move(record)); }
void AudioLog::Clear() { A().records.clear(); }

void AudioClips::SetLength(const std::string& clip, float seconds) { A().lengths[clip] = seconds; }
float AudioClips::Length(const std::string& clip) {
  auto it = A().lengths.find(clip);
  return it == A().lengths.end() ? A().defaultLength : it->second;
}
void AudioClips::SetDefaultLength(float seconds) { A().defaultLength = seconds; }

float AudioListener::volume() { return A().listenerVolume; }
void AudioListener::SetVolume(float v) { A().listenerVolume = Mathf::Clamp01(v); }

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled()) return true;
  Log::Warn("AudioSource " + name() + ": cannot play a disabled audio source");
  return false;
}

double AudioSource::EndOf(const std::string& name) const {
  const float speed = std::fabs(pitch);
  // Zero speed would divide by zero, so the clip never ends. Otherwise a 2 s clip at pitch -0.5
  // lasts 4 s.
  if (speed == 0.0f) return kForever;
  return Time::unscaledTime + static_cast<double>(AudioClips::Length(name)) / speed;
}

void AudioSource::Record(AudioRecord::Kind kind, const std::string& name, float vol, bool looping) const {
  AudioLog::Record({Time::unscaledTime, kind, name, vol, pitch, looping, gameObject()->name(), mute, spatialBlend});
}

void AudioSource::Play() {
  if (clip.empty() || !CanPlay()) return;
  playing_ = true;
  // Fixed at the start: changing pitch or loop afterwards does not move the end until Play is
  // called again.
  clipEnd_ = loop ? kForever : EndOf(clip);
  Record(AudioRecord::Kind::Play, clip, Mathf::Clamp01(volume), loop);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  if (oneShotClip.empty() || !CanPlay()) return;
  // One end time covers all overlapping one-shots, so a short one ending at 3 s cannot cut off a
  // longer one ending at 5 s.
  oneShotEnd_ = std::max(oneShotEnd_, EndOf(oneShotClip));
  Record(AudioRecord::Kind::OneShot, oneShotClip, Mathf::Clamp01(volume) * volumeScale, false);
}

void AudioSource::Stop() {
  playing_ = false;
  oneShotEnd_ = 0.0;
}

bool AudioSource::isPlaying() const {
  const double now = Time::unscaledTime;
  // playing_ stays true after a clip runs out, so the time test is what ends it.
  return (playing_ && now < clipEnd_) || now < oneShotEnd_;
}

}  // namespace engine
