#pragma once
// What the desktop shows and plays for names that have no file: no sprite or audio asset ships,
// so each sprite name draws as a generated picture (SpriteArt) and each clip name plays a generated
// sound. Sounds follow from a stable hash of the name, so the same name always sounds the same.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace desktop {

/// FNV-1a of the name's bytes: the seed of every generated look and sound.
uint32_t NameHash(std::string_view name);
/// The hue a name is drawn in, in [0, 1).
float HueOf(std::string_view name);
/// The name's colour (its hue, softened): a skeletal graphic's shape; r, g, b in [0, 1].
std::array<float, 3> NameColour(std::string_view name);

/// Side of a sprite texture, and the border (rounded corners and rim) that slicing keeps unstretched.
constexpr int kSpriteTexels = 64;
constexpr int kSpriteBorderTexels = 16;

/// RGBA8 pixels, rows from the bottom up (as OpenGL reads them).
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};
/// A soft-edged ellipse filling the texture: the shape of a skeletal graphic.
Pixels EllipseTexture();

/// A clip name's one-shot: a short tone whose pitch, length and decay follow from the name; mono at `rate` Hz.
std::vector<float> ToneFor(std::string_view clip, int rate);
/// A looping clip (music): a four-second phrase of eight notes over a bass, chosen by the name; mono at `rate` Hz.
std::vector<float> MusicLoopFor(std::string_view clip, int rate);

}  // namespace desktop
