#pragma once
// A benchmark's own empty data folder. Fixed names under /tmp were shared by every bench process
// on the machine, so two runs at once removed each other's files ("Directory not empty"); this
// folder's name is unique to the process and the benchmark. The folder of the previous benchmark is
// removed when the next one asks for one, the last one when the process exits.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/Paths.h"

namespace benchsupport {

namespace detail {
struct LastFolder {
  std::string path;
  ~LastFolder() { Remove(); }
  void Remove() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
    path.clear();
  }
};
inline LastFolder lastFolder;
}  // namespace detail

/// Makes "vexlo-bench-<name>-XXXXXX" in the temporary folder and makes it the engine's data folder;
/// returns its path, or an empty string when it cannot be made.
inline std::string DataFolder(const std::string& name) {
  detail::lastFolder.Remove();
  std::string pattern = (std::filesystem::temp_directory_path() / ("vexlo-bench-" + name + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  detail::lastFolder.path = pattern;
  engine::Paths::SetDataDir(pattern);
  return pattern;
}

}  // namespace benchsupport
