#pragma once
// Key-value preferences kept across runs in one file, PlayerPrefs.json in the data folder, written
// through the save-file package (atomic replace, previous copy, set-aside of a damaged file).
// The file is one flat JSON object: an integer number is an int, any other number a float, a string
// a string; members of any other kind are skipped. It is read on first use and rewritten at every
// change, so a killed app keeps every value it set. A value read as another type than it was stored
// gives the caller's default. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  /// The save-file identifier of the preferences file.
  static constexpr std::string_view kFileId = "PlayerPrefs.json";
  /// The int stored under key, else fallback.
  static int32_t GetInt(std::string_view key, int32_t fallback = 0);
  /// The float stored under key, else fallback.
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  /// The string stored under key, else fallback.
  static std::string GetString(std::string_view key, std::string fallback = {});
  /// Stores an int under key (replacing a value of any type) and writes the file.
  static void SetInt(std::string_view key, int32_t value);
  /// Stores a float under key and writes the file.
  static void SetFloat(std::string_view key, float value);
  /// Stores a string under key and writes the file.
  static void SetString(std::string_view key, std::string_view value);
  /// True when key holds a value of any type.
  static bool HasKey(std::string_view key);
  /// Removes key and writes the file.
  static void DeleteKey(std::string_view key);
  /// Removes every key and writes the file.
  static void DeleteAll();
  /// Writes the file again if an earlier write failed; false when it still cannot be written.
  static bool Save();
  /// Forgets the values in memory: the next use reads the file of the current data folder (also on Engine::Reset).
  static void Reset();
};

}  // namespace engine
