/*
 * Answers folder lookups from an explicit setting first, then the environment, then a fixed
 * fallback, with overrides and launch options held in one process-wide state.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/Log.h"

namespace engine {
namespace {
struct PathState {
  std::string assetRoot;
  std::string dataDir;
  std::map<std::string, std::string> options;
};
// Built on the first call, so it is ready even for callers running during static initialization.
PathState& P() {
  static PathState p;
  return p;
}
}  // namespace

std::string Paths::AssetRoot() {
  if (!P().assetRoot.empty()) return P().assetRoot;
  // An empty variable counts as unset; it is read again on each call.
  if (const char* env = std::getenv("VEXLO_ASSETS"); env && *env) return env;
  return VEXLO_ASSET_ROOT;
}

void Paths::SetAssetRoot(std::string dir) { P().assetRoot = std::move(dir); }

std::string Paths::DataDir() {
  std::string dir = P().dataDir;
  if (dir.empty()) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dir = std::string(xdg) + "/vexlo";
    else if (const char* home = std::getenv("HOME"); home && *home) dir = std::string(home) + "/.local/share/vexlo";
    else dir = "vexlo-data";
    // Keeps the default, so later environment changes go unnoticed until Reset.
    P().dataDir = dir;
  }
  // Runs on every call, recreating a deleted folder; on failure the path is still returned.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("Cannot create the data folder " + dir + ": " + ec.message());
  return dir;
}

void Paths::SetDataDir(std::string dir) { P().dataDir = std::move(dir); }

// Launch options survive this; Clear drops them.
void Paths::Reset() {
  P().assetRoot.clear();
  P().dataDir.clear();
}

void LaunchOptions::Set(const std::string& name, std::string value) { P().options[name] = std::move(value); }

std::optional<std::string> LaunchOptions::Get(const std::string& name) {
  auto it = P().options.find(name);
  if (it == P().options.end()) return std::nullopt;
  return it->second;
}

void LaunchOptions::Clear() { P().options.clear(); }

}  // namespace engine
