#pragma once
// PNG files of frames, through libpng.
#include <optional>
#include <string>

#include "main/desktop/GeneratedArt.h"

namespace desktop {

/// Writes RGBA pixels (rows from the bottom) as an RGB PNG; false with a reason.
bool WritePng(const std::string& path, const Pixels& frame, std::string& error);
/// Reads a PNG as RGBA pixels, rows from the bottom; nullopt with a reason.
std::optional<Pixels> ReadPng(const std::string& path, std::string& error);

}  // namespace desktop
