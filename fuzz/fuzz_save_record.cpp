// The save-file loader on any file content: it never crashes; a record it loads saves and loads back
// unchanged; a file it refuses is set aside, never left in place to be overwritten. The input up to
// its first NUL byte is the file, what follows it (when there is a NUL) its previous copy: JSON text
// holds no raw NUL, so every valid file is also a valid input.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SaveFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Progress {
  int32_t coins = 0;
  int32_t level = 1;
  int64_t lastPlayed = 0;
  float volume = 1.0f;
  bool adsRemoved = false;
  std::string skin = "default";
  std::vector<int32_t> stars;
  bool operator==(const Progress&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Progress, coins, level, lastPlayed, volume, adsRemoved, skin, stars)
};

constexpr const char* kId = "Progress";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t nul = input.find('\0');
  fuzzsupport::PutOnly(kId, input.substr(0, nul));
  if (nul != std::string_view::npos) fuzzsupport::Put(std::string(kId) + ".prev", input.substr(nul + 1));
  std::optional<Progress> loaded = engine::SaveFile::LoadRecord<Progress>(kId);
  if (!loaded) {
    fuzzsupport::Require(!engine::SaveFile::Exists(kId), "a refused file is set aside");
    return 0;
  }
  fuzzsupport::Require(engine::SaveFile::WriteRecord(kId, *loaded), "a loaded record saves");
  fuzzsupport::Require(engine::SaveFile::LoadRecord<Progress>(kId) == loaded, "a saved record loads back equal");
  return 0;
}
