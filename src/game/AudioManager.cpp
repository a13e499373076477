/*
 * Plays effects through a pool of sources and music through a source of its own, taking clip names
 * from the audio settings. The static calls look up the singleton and pass the work to its member
 * functions; without an instance they do nothing or return a default. Init has to run before music
 * can play, because it creates the music source. The switch _isSoundEnable is tested when a sound
 * is requested, so changing it neither stops what is playing nor starts what was refused earlier.
 */
#include "game/AudioManager.h"

#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/AudioSettings.h"
#include "game/GameAudioController.h"

namespace Vexlo {
namespace {
// A missing catalogue and a missing entry both end in the warning and null, so callers need a
// single check.
Sound* Effect(int soundIdx) {
  AudioSettings* settings = AudioSettings::Ins();
  Sound* sound = settings ? settings->GetSound(soundIdx) : nullptr;
  if (sound == nullptr) engine::Log::Warn("AudioManager: no sound " + std::to_string(soundIdx) + " in the audio settings");
  return sound;
}
Sound* Music(int idx) {
  AudioSettings* settings = AudioSettings::Ins();
  Sound* music = settings ? settings->GetMusic(idx) : nullptr;
  if (music == nullptr) engine::Log::Warn("AudioManager: no music " + std::to_string(idx) + " in the audio settings");
  return music;
}
}  // namespace

// Meant to run once per instance: it appends to the pool without looking for sources made earlier.
void AudioManager::Init() {
  _musicSource = AddSource();
  for (int i = 0; i < kInitialEffectSources; ++i) _listAudioSource.emplace_back(AddSource());
}

void AudioManager::OnEnable() {
  // The listener captures a bare this, so the registration must not outlast the component;
  // OnDisable removes it under the same owner.
  EventDispatch::AddEvent(this, [this](const std::any& data) { UpdateSoundListen(data); }, Defines::Events::UpdateSound);
}

void AudioManager::OnDisable() {
  // Only a live bus: asking for the bus here would create one while the scenes are being torn down.
  if (engine::FindObjectOfType<EventDispatch>(true) != nullptr) EventDispatch::UnRegister(this);
}

engine::AudioSource* AudioManager::AddSource() { return gameObject()->AddComponent<engine::AudioSource>(); }

// A source counts as taken only while it plays. Two requests without a Play between them therefore
// return the same source.
engine::AudioSource* AudioManager::GetAudioSourceAvail() {
  for (auto& ref : _listAudioSource)
    if (engine::AudioSource* s = ref.Get(); s && !s->isPlaying()) return s;
  engine::AudioSource* added = AddSource();
  _listAudioSource.emplace_back(added);
  return added;
}

void AudioManager::PlayOn(engine::AudioSource* source, const std::string& clip, float volume, float pitch) {
  source->clip = clip;
  source->volume = volume;
  source->pitch = pitch;
  source->Play();
}

void AudioManager::Play(int soundIdx, float volumePercentage, float pitch) {
  if (AudioManager* m = Ins()) m->PlaySound(soundIdx, volumePercentage, pitch);
}
void AudioManager::PlaySound(int soundIdx, float volumePercentage, float pitch) {
  if (_isSoundEnable) PlaySoundWithGetSource(soundIdx, volumePercentage, pitch);
}

void AudioManager::Play(const std::string& soundName, float volumePercentage, float pitch) {
  if (AudioManager* m = Ins()) m->PlaySound(soundName, volumePercentage, pitch);
}
void AudioManager::PlaySound(const std::string& soundName, float volumePercentage, float pitch) {
  if (!_isSoundEnable) return;
  AudioSettings* settings = AudioSettings::Ins();
  Sound* sound = settings ? settings->GetSound(soundName) : nullptr;
  if (sound == nullptr) {
    engine::Log::Warn("AudioManager: no sound named " + soundName + " in the audio settings");
    return;
  }
  engine::AudioSource* source = GetAudioSourceAvail();
  // Here the percentage multiplies the volume the source already has: a source at 0.8 played with
  // 0.5 sounds at 0.4. The calls by index set the volume outright instead.
  PlayOn(source, sound->GetRandomClip(), source->volume * volumePercentage, pitch);
}

engine::AudioSource* AudioManager::PlayAndReturnSource(int soundIdx, float volumePercentage, float pitch) {
  AudioManager* m = Ins();
  return m ? m->PlaySoundWithGetSource(soundIdx, volumePercentage, pitch) : nullptr;
}
// Does not test the switch; PlaySound does so before calling. The entry is looked up before a
// source is requested, so an unknown id cannot enlarge the pool.
engine::AudioSource* AudioManager::PlaySoundWithGetSource(int soundIdx, float volumePercentage, float pitch) {
  Sound* sound = Effect(soundIdx);
  if (sound == nullptr) return nullptr;
  engine::AudioSource* source = GetAudioSourceAvail();
  PlayOn(source, sound->GetRandomClip(), volumePercentage, pitch);
  return source;
}

void AudioManager::PlayM(int idx, float volume) {
  if (AudioManager* m = Ins()) m->PlayMusic(idx, volume);
}
void AudioManager::PlayMusic(int idx, float volume) {
  if (!_isSoundEnable) return;
  Sound* music = Music(idx);
  engine::AudioSource* source = _musicSource.Get();
  if (music == nullptr || source == nullptr) return;
  // Set before PlayOn, which changes only clip, volume and pitch and then starts the source.
  source->loop = true;
  PlayOn(source, music->GetRandomClip(), volume, 1.0f);
}

void AudioManager::PlayRandomM() {
  if (AudioManager* m = Ins()) m->PlayRandomMusic();
}
void AudioManager::PlayRandomMusic() {
  if (!_isSoundEnable) return;
  AudioSettings* settings = AudioSettings::Ins();
  Sound* music = settings ? settings->GetRandomMusic() : nullptr;
  engine::AudioSource* source = _musicSource.Get();
  if (music == nullptr || source == nullptr) return;
  source->loop = true;
  PlayOn(source, music->GetRandomClip(), 1.0f, 1.0f);
}

void AudioManager::StopAll() {
  if (AudioManager* m = Ins()) m->ReleaseSounds();
}
void AudioManager::ReleaseSounds() {
  if (engine::AudioSource* source = _musicSource.Get()) source->Stop();
  GameAudioController::LastBackgroundMusicId = -1;
}

void AudioManager::SetVolume(float volume) {
  if (AudioManager* m = Ins()) m->SetVolumeC(volume);
}
// Effects that are playing keep their volume to the end. On idle sources the new value matters to
// later plays by name, since plays by index overwrite it.
void AudioManager::SetVolumeC(float volume) {
  Volume = volume;
  for (auto& ref : _listAudioSource)
    if (engine::AudioSource* s = ref.Get(); s && !s->isPlaying()) s->volume = volume;
  if (engine::AudioSource* music = _musicSource.Get()) music->volume = volume;
}

float AudioManager::GetVolume() {
  AudioManager* m = Ins();
  return m ? m->Volume : 1.0f;
}

bool AudioManager::IsEnable() {
  AudioManager* m = Ins();
  return m != nullptr && m->_isSoundEnable;
}

void AudioManager::UpdateSoundListen(const std::any& data) {
  // The pointer form of any_cast gives null for an empty payload or another type instead of
  // throwing, so such an event leaves the switch unchanged.
  if (const bool* on = std::any_cast<bool>(&data)) _isSoundEnable = *on;
}

}  // namespace Vexlo
