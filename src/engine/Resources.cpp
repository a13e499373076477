/*
 * Turns asset paths into file names under the asset root and reads them whole, logging a failed
 * read as either not found or the reader's error.
 */
#include "engine/Resources.h"

#include "engine/FileIO.h"
#include "engine/Paths.h"

namespace engine {

std::string Resources::FullPath(std::string_view path) { return Paths::AssetRoot() + "/" + std::string(path); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
  FileText file = FileIO::ReadWhole(FullPath(path));
  if (file.ok()) return std::move(file.text);
  Log::Error("Asset " + std::string(path) + (file.status == ReadStatus::Missing ? " not found" : ": " + file.error));
  return std::nullopt;
}

}  // namespace engine
