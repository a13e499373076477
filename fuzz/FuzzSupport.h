#pragma once
// What the fuzz targets share: a data folder of their own (on the RAM disk when there is one, since
// every input is written as a file), emptied before each input, and a property check that fails the
// run as a crash does.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace fuzzsupport {

/// Ends the run (a crash to libFuzzer) when a property of an accepted input does not hold.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property failed: %s\n", what);
  std::abort();
}

/// This process's data folder, made the engine's on first use with the console log off; removed at exit.
inline const std::string& DataDir() {
  static const std::string dir = [] {
    namespace fs = std::filesystem;
    const char* tmp = std::getenv("TMPDIR");
    std::string root = fs::is_directory("/dev/shm") ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
    std::string pattern = root + "/vexlo-fuzz-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    Require(::mkdtemp(buffer.data()) != nullptr, "a scratch data folder can be made");
    engine::Log::SetEnabled(false);
    engine::Paths::SetDataDir(buffer.data());
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(engine::Paths::DataDir(), ec);
    });
    return std::string(buffer.data());
  }();
  return dir;
}

/// Writes bytes as the file name of the data folder.
inline void Put(std::string_view name, std::string_view bytes) {
  std::ofstream(DataDir() + "/" + std::string(name), std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Empties the data folder, then writes bytes there as the file name.
inline void PutOnly(std::string_view name, std::string_view bytes) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(DataDir())) fs::remove_all(entry.path());
  Put(name, bytes);
}

}  // namespace fuzzsupport
