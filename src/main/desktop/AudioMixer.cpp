/*
 * Mixes generated sounds into one mono stream for an SDL device. Update, on the game's side, turns
 * new audio log records into voices, and Callback, on the device's thread, adds their samples
 * together. They share the voices and the master volume, which Update changes only under the
 * device lock. If the constructor can't open a device, Update returns at once and nothing else is
 * needed.
 */
#include "main/desktop/AudioMixer.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Transcript.h"
#include "main/desktop/GeneratedArt.h"

namespace desktop {
namespace {

/// Holds stderr on /dev/null while the audio device is looked for: the sound library prints
/// several lines there of its own when a machine has no sound card, and its absence is one
/// transcript line instead.
class QuietStderr {
 public:
  // If dup fails, saved_ is negative and stderr is left alone both here and in the destructor, as
  // it could not be restored.
  QuietStderr() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

/// "desktop audio off (<why>)": the game runs silent.
void Silent(const char* why) { engine::Transcript::Write("desktop", std::string("audio off (") + why + ")"); }

}  // namespace

AudioMixer::AudioMixer() {
  // Lasts to the end of the constructor, early returns included, so stderr comes back on each
  // path.
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Silent(SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &AudioMixer::Callback;
  want.userdata = this;
  // The last 0 allows no changes to the format, so SDL converts if it must and Callback can count
  // on mono floats at rate_. 1024 samples at 44100 Hz is about 23 ms a call.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Silent(SDL_GetError());
    return;
  }
  // Records made before the window opened were never heard; start from now.
  nextRecord_ = engine::AudioLog::Records().size();
  // SDL opens a device paused; Callback first runs after this.
  SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer() {
  // Closing ends the callbacks, so none can touch the voices while the members are destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const std::vector<float>> AudioMixer::Sound(const std::string& clip, bool loop) {
  // The prefix keeps a clip's loop and its tone apart. Each is generated once, and its voices
  // share the samples.
  const std::string key = (loop ? "loop:" : "tone:") + clip;
  auto& sound = sounds_[key];
  if (!sound) sound = std::make_shared<const std::vector<float>>(loop ? MusicLoopFor(clip, rate_) : ToneFor(clip, rate_));
  return sound;
}

void AudioMixer::Update() {
  if (device_ == 0) return;
  const auto& records = engine::AudioLog::Records();
  if (records.size() < nextRecord_) nextRecord_ = 0;  // the log was cleared
  // New voices are built before the lock is taken, so generating a sound doesn't hold up the
  // device's thread.
  std::vector<Voice> started;
  for (; nextRecord_ < records.size(); ++nextRecord_) {
    const engine::AudioRecord& r = records[nextRecord_];
    // A pitch of 0 would never move the position, so such a voice could not end by itself.
    if (r.kind == engine::AudioRecord::Kind::Haptic || r.clip.empty() || r.pitch == 0) continue;
    Voice v;
    v.samples = Sound(r.clip, r.loop);
    // A negative pitch plays forwards at the same speed.
    v.rate = std::abs(r.pitch);
    v.volume = r.mute ? 0.0f : r.volume;
    v.loop = r.loop;
    if (r.kind == engine::AudioRecord::Kind::Play) v.source = r.source;
    started.push_back(std::move(v));
  }
  // A source's voice lasts while some source of that object still plays.
  std::set<std::string> playing;
  for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
    if (s->isPlaying()) playing.insert(s->gameObject()->name());
  const float master = engine::AudioListener::volume();
  SDL_LockAudioDevice(device_);
  for (Voice& v : started) {
    // A source has one voice: playing again replaces the old one, and of two plays in one frame
    // the later stays.
    if (!v.source.empty()) std::erase_if(voices_, [&](const Voice& o) { return o.source == v.source; });
    voices_.push_back(std::move(v));
  }
  // Run after the new voices are added, so a source that played and stopped within one frame is
  // dropped before it is heard.
  std::erase_if(voices_, [&](const Voice& v) { return !v.source.empty() && playing.count(v.source) == 0; });
  master_ = master;
  SDL_UnlockAudioDevice(device_);
}

// SDL holds the device lock during this call, so the voices can be changed here without taking it.
void AudioMixer::Callback(void* self, unsigned char* stream, int bytes) {
  auto* mixer = static_cast<AudioMixer*>(self);
  float* out = reinterpret_cast<float*>(stream);
  const size_t count = static_cast<size_t>(bytes) / sizeof(float);
  std::fill(out, out + count, 0.0f);
  const float master = mixer->master_;
  for (Voice& v : mixer->voices_) {
    const std::vector<float>& s = *v.samples;
    // An empty sound has nothing to read, and its length of 0 must not reach fmod.
    if (s.empty()) continue;
    for (size_t i = 0; i < count; ++i) {
      if (v.position >= static_cast<double>(s.size())) {
        if (!v.loop) break;
        // The remainder keeps the fraction: in a loop of 100 samples, 100.5 goes on at 0.5 and the
        // pitch stays even.
        v.position = std::fmod(v.position, static_cast<double>(s.size()));
      }
      out[i] += s[static_cast<size_t>(v.position)] * v.volume * master;
      // The position moves by the pitch and is cut to a whole index: at 1.5 it reads samples 0, 1,
      // 3, 4.
      v.position += v.rate;
    }
  }
  std::erase_if(mixer->voices_, [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.samples->size()); });
  // Voices add up past full scale, so 0.8 and 0.7 give 1.5, held to 1.
  for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace desktop
