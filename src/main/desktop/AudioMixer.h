#pragma once
// Plays what the engine's audio sources play through an SDL audio device. The engine's recording
// backend stays the truth: each frame the mixer reads the records added since the last frame and
// starts a voice for each, a generated tone for a clip or a generated loop for a looping one; a
// source's voice ends when the source stops. Without an audio device the game runs silent.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop {

class AudioMixer {
 public:
  /// Opens the default audio device; silent (and saying so in the log) when there is none.
  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// Starts voices for the new records and ends those of sources that stopped; call once per frame.
  void Update();
  /// An audio device is open.
  bool open() const { return device_ != 0; }

  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    double position = 0;
    float rate = 1, volume = 1;
    bool loop = false;
    /// The object of the source that played it; empty for one-shots, which end on their own.
    std::string source;
  };

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);
  std::shared_ptr<const std::vector<float>> Sound(const std::string& clip, bool loop);
  uint32_t device_ = 0;
  int rate_ = 44100;
  size_t nextRecord_ = 0;
  // Shared with the device's thread under its lock.
  std::vector<Voice> voices_;
  float master_ = 1;
  std::unordered_map<std::string, std::shared_ptr<const std::vector<float>>> sounds_;
};

}  // namespace desktop
