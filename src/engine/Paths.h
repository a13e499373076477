#pragma once
// Where the game reads its assets and keeps its saved data, and the launch options it was given.
#include <optional>
#include <string>

namespace engine {

class Paths {
 public:
  /// The asset root: --assets, else $VEXLO_ASSETS, else the compiled-in source assets folder.
  static std::string AssetRoot();
  static void SetAssetRoot(std::string dir);
  /// The persistent data folder: --data-dir, else $XDG_DATA_HOME/vexlo, else ~/.local/share/vexlo.
  /// Created on first use.
  static std::string DataDir();
  static void SetDataDir(std::string dir);
  static void Reset();
};

/// Named launch options (--remote-config, --deeplink, ...) for the layers that read them.
class LaunchOptions {
 public:
  static void Set(const std::string& name, std::string value);
  static std::optional<std::string> Get(const std::string& name);
  static void Clear();
};

}  // namespace engine
