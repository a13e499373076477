/*
 * Looks up catalogue entries by index, by name or at random, and picks the clip an entry plays.
 * The returned pointers lead into the vectors themselves, so they hold only until a list is
 * resized or replaced.
 */
#include "game/AudioSettings.h"

#include <algorithm>

#include "engine/Random.h"

namespace Vexlo {
namespace {
Sound* At(std::vector<Sound>& list, int idx) {
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (idx < 0 || idx >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(idx)];
}
Sound* Named(std::vector<Sound>& list, const std::string& name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Sound& s) { return s.name == name; });
  return it == list.end() ? nullptr : &*it;
}
}  // namespace

const std::string& Sound::GetRandomClip() const {
  // Static, because the returned reference has to outlive the call.
  static const std::string kNone;
  if (clip.empty()) return kNone;
  return clip[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(clip.size())))];
}

void Sound::SetSource(engine::AudioSource* audioSource) {
  source = audioSource;
  // An entry without clips leaves the source's current clip in place.
  if (audioSource != nullptr && !clip.empty()) audioSource->clip = clip.front();
}

void Sound::Play() {
  engine::AudioSource* s = source.Get();
  if (s == nullptr) return;
  s->volume = 1.0f;
  s->pitch = 1.0f;
  s->Play();
}

Sound* AudioSettings::GetSound(int idx) { return At(_sounds, idx); }
Sound* AudioSettings::GetMusic(int idx) { return At(_musics, idx); }
Sound* AudioSettings::GetSound(const std::string& soundName) { return Named(_sounds, soundName); }
Sound* AudioSettings::GetMusic(const std::string& musicName) { return Named(_musics, musicName); }

Sound* AudioSettings::GetRandomMusic() {
  if (_musics.empty()) return nullptr;
  if (_musics.size() == 1) return &_musics.front();
  return &_musics[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_musics.size())))];
}

}  // namespace Vexlo
