// PlayerPrefs on any preferences file: loading never crashes, and every value it took keeps its type
// and value when the file is rewritten and read again.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::PlayerPrefs;

// What each key of the file reads as, by the public getters only.
struct Seen {
  std::string key;
  bool has = false;
  int32_t i = 0;
  float f = 0;
  std::string s;
  bool operator==(const Seen&) const = default;
};

// NaN never comes from JSON text, so the float sentinels compare reliably.
std::vector<Seen> Observe(const std::vector<std::string>& keys) {
  std::vector<Seen> out;
  for (const auto& key : keys)
    out.push_back({key, PlayerPrefs::HasKey(key), PlayerPrefs::GetInt(key, -7), PlayerPrefs::GetFloat(key, -7.5f),
                   PlayerPrefs::GetString(key, "\x01")});
  return out;
}

std::vector<std::string> KeysOf(std::string_view text) {
  std::vector<std::string> keys = {"", "a", "level"};
  engine::JsonResult<engine::Json> parsed = engine::ParseJson(text);
  if (parsed.ok() && parsed.value.is_object())
    for (auto it = parsed.value.begin(); it != parsed.value.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzzsupport::PutOnly(PlayerPrefs::kFileId, text);
  PlayerPrefs::Reset();
  std::vector<std::string> keys = KeysOf(text);
  std::vector<Seen> before = Observe(keys);
  PlayerPrefs::SetInt("\x02written", 1);  // rewrites the file with every value taken
  PlayerPrefs::Reset();
  fuzzsupport::Require(Observe(keys) == before, "every value keeps its type and value through a rewrite");
  fuzzsupport::Require(PlayerPrefs::GetInt("\x02written") == 1, "the new value reads back");
  return 0;
}
