/*
 * Turns a name into a colour, a tone or a music loop by hashing it and reading parts of the hash
 * as choices, so no table of names is needed. NameColour goes from hash to hue to RGB; ToneFor and
 * MusicLoopFor size a silent buffer and let AddNote mix notes into it. EllipseTexture takes no
 * name and gives one white shape. The code keeps no state between calls.
 */
#include "main/desktop/GeneratedArt.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {
constexpr int kSpriteSize = kSpriteTexels;
constexpr float kPi = 3.14159265358979f;
// A major pentatonic scale: any run of its notes sounds pleasant, whatever the name picks.
constexpr float kPentatonic[] = {0, 2, 4, 7, 9};

struct Rgb {
  float r, g, b;
};

Rgb FromHsv(float h, float s, float v) {
  const float i = std::floor(h * 6.0f), f = h * 6.0f - i;
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// One plucked note added into out from sample `start`: sine with a soft second harmonic, fast attack, exponential decay.
void AddNote(std::vector<float>& out, size_t start, size_t length, float hz, float amplitude, float decay, int rate) {
  // Five milliseconds of fade-in. A rate below 200 makes this zero, and the i < attack test then
  // keeps the division by it from running.
  const size_t attack = static_cast<size_t>(rate / 200);
  for (size_t i = 0; i < length && start + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float envelope = (i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f) * std::exp(-decay * t);
    const float phase = 2.0f * kPi * hz * t;
    out[start + i] += amplitude * envelope * (std::sin(phase) + 0.25f * std::sin(2.0f * phase));
  }
}
}  // namespace

uint32_t NameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

float HueOf(std::string_view name) { return static_cast<float>(NameHash(name) % 360u) / 360.0f; }

std::array<float, 3> NameColour(std::string_view name) {
  const Rgb c = FromHsv(HueOf(name), 0.55f, 0.9f);
  return {c.r, c.g, c.b};
}

Pixels EllipseTexture() {
  Pixels p{kSpriteSize, kSpriteSize, std::vector<uint8_t>(kSpriteSize * kSpriteSize * 4, 255)};
  const float half = kSpriteSize / 2.0f;
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x) {
      const float r = std::hypot(x + 0.5f - half, y + 0.5f - half);
      // Alpha falls from 1 to 0 over the last texel before the rim: a distance of 31.5 gives 0.5,
      // stored as 128, and the corners clamp to 0.
      p.rgba[(y * kSpriteSize + x) * 4 + 3] = Byte(half - r);
    }
  return p;
}

std::vector<float> ToneFor(std::string_view clip, int rate) {
  const uint32_t hash = NameHash(clip);
  const float note = 72.0f + 12.0f * static_cast<float>((hash >> 3) % 2u) + kPentatonic[hash % 5u];
  const float seconds = 0.1f + 0.05f * static_cast<float>((hash >> 5) % 5u);
  const float decay = 8.0f + 4.0f * static_cast<float>((hash >> 8) % 4u);
  std::vector<float> out(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
  AddNote(out, 0, out.size(), MidiToHz(note), 0.35f, decay, rate);
  return out;
}

std::vector<float> MusicLoopFor(std::string_view clip, int rate) {
  uint32_t hash = NameHash(clip);
  const size_t beat = static_cast<size_t>(rate / 2);  // 120 beats a minute, eight beats a loop
  std::vector<float> out(beat * 8, 0.0f);
  const float root = 60.0f + static_cast<float>(hash % 5u);
  for (size_t i = 0; i < 8; ++i) {
    hash = hash * 1664525u + 1013904223u;  // the next note of the phrase
    const float note = root + kPentatonic[(hash >> 16) % 5u] + 12.0f * static_cast<float>((hash >> 20) % 2u);
    AddNote(out, i * beat, beat, MidiToHz(note), 0.12f, 3.0f, rate);
    // Beats 0 and 4 start a bass note two octaves under the root; it lasts four beats and so
    // sounds on beneath the melody.
    if (i % 4 == 0) AddNote(out, i * beat, beat * 4, MidiToHz(root - 24.0f), 0.10f, 0.8f, rate);
  }
  return out;
}

}  // namespace desktop
