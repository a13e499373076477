#pragma once
// The remote records that steer the level sources: where the downloaded road-grid level package
// lives ("LevelCollection") and how hand-made swipe-board levels cycle ("NewLevelSystem").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace Vexlo {

/// "LevelCollection": the level package's location and version per mobile platform.
struct LevelRemoteConfig {
  /// Where the package is downloaded from: only https://, or http:// to the loopback host.
  std::string AndroidData;
  int32_t AndroidVersion = 0;
  /// The other platform's location and version: only printed.
  std::string IOSData;
  int32_t IOSVersion = 0;
  /// The package is used.
  bool IsUsingRemoteAndroid = false;
  bool IsUsingRemoteIOS = false;

  const std::string& GetData() const { return AndroidData; }
  int32_t GetVersion() const { return AndroidVersion; }
  bool IsEnabled() const { return IsUsingRemoteAndroid; }
  /// True when AndroidData is an address the game may download from.
  bool HasSafeAddress() const;
  /// "Android Data: <used> || <version> || <data>\nIOSData: <used> || <version> || <data>".
  std::string ToString() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LevelRemoteConfig, AndroidData, AndroidVersion, IOSData, IOSVersion,
                                              IsUsingRemoteAndroid, IsUsingRemoteIOS)
};

/// "NewLevelSystem": hand-made swipe-board levels past the built-in database.
struct LevelSystemConfig {
  /// Levels past the built-in database are generated instead of taken from the sequence.
  bool IsUsingRandom = false;
  /// The cycle of indexes into the hand-made databases; nothing when absent.
  std::optional<std::vector<int32_t>> levelSequence;
};

void to_json(engine::Json& j, const LevelSystemConfig& c);
void from_json(const engine::Json& j, LevelSystemConfig& c);

}  // namespace Vexlo
