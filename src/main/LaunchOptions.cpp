/*
 * Turns launch options into a configured engine and a loading game. RefusedOption comes first,
 * since it fills in the seconds and creates the data folder as well as checking; ApplyOptions then
 * parses the screen and clock texts again and passes over what doesn't parse without a word.
 * StartGame comes last, once folders, clock and screen are set. Failures are handed back as text
 * for the caller to report.
 */
#include "main/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/GameScenes.h"
#include "core/VariantSwitches.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/FileIO.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Transcript.h"
#include "engine/WallClock.h"

namespace launch {

// "1080x1920" reads 1080, the x, then 1920, and must end there. "400x1300" is refused because 1300
// exceeds 3 times 400. The outputs may already be written when the result is false, so use them
// only on true.
bool ParseScreen(const std::string& text, int& w, int& h) {
  const char* end = text.data() + text.size();
  const auto [afterW, ew] = std::from_chars(text.data(), end, w);
  // The end is tested before the character is read, so "1080" alone is refused without looking
  // past the text.
  if (ew != std::errc() || afterW == end || *afterW != 'x') return false;
  const auto [afterH, eh] = std::from_chars(afterW + 1, end, h);
  if (eh != std::errc() || afterH != end) return false;
  const auto side = [](int v) { return v >= kMinScreenSide && v <= kMaxScreenSide; };
  return side(w) && side(h) && std::max(w, h) <= kMaxScreenAspect * std::min(w, h);
}

// The whole text must be used, so "1.5s" gives -1, and so does 0. The finite check is needed
// because from_chars also accepts "inf" and "nan".
double ParseSeconds(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [used, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || used != end || !std::isfinite(value)) return -1;
  return value > 0 && value <= engine::Script::kMaxSeconds ? value : -1;
}

std::string RefusedVariants(const std::vector<std::string>& names) {
#ifdef VEXLO_DEV_TOOLS
  // The first unknown name is the one reported; an empty list passes.
  for (const std::string& name : names)
    if (name != "ftec" && name != "msl" && name != "findcar")
      return "--variant wants ftec, msl or findcar, got \"" + name + "\"";
  return {};
#else
  (void)names;
  return "--variant exists only in developer builds";
#endif
}

// Folders are checked here, before the run, so a bad one never turns into a run that saves
// nothing and still succeeds.
std::string RefusedOption(Options& o, const std::function<bool(const std::string&)>& given) {
  namespace fs = std::filesystem;
  // With an error code the filesystem calls return false on a failure instead of throwing, so a
  // bad path ends as a refusal line.
  std::error_code ec;
  if (given("--seconds")) {
    o.seconds = ParseSeconds(o.secondsText);
    if (o.seconds < 0)
      return "--seconds wants a number of seconds above 0 and at most " +
             std::to_string(static_cast<int64_t>(engine::Script::kMaxSeconds)) + ", got '" + o.secondsText + "'";
  }
  if (given("--data-dir")) {
    if (o.dataDir.empty()) return "--data-dir wants a folder, got an empty name";
    if (fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec)) return "--data-dir " + o.dataDir + " is not a folder";
    // create_directories also returns false when it had nothing to create, so an existing folder
    // is recognised first and never reaches it.
    if (!fs::is_directory(o.dataDir, ec) && !fs::create_directories(o.dataDir, ec))
      return "--data-dir " + o.dataDir + " cannot be created: " + ec.message();
  }
  if (given("--assets") && !fs::is_regular_file(fs::path(o.assets) / "RemoteDefaults.json", ec))
    return "--assets '" + o.assets + "' is not an asset folder (no RemoteDefaults.json)";
  // The sizes are only needed for the check; ApplyOptions reads them again from the text.
  int w = 0, h = 0;
  if (given("--screen") && !ParseScreen(o.screen, w, h))
    return "--screen wants WxH (" + std::to_string(kMinScreenSide) + " to " + std::to_string(kMaxScreenSide) +
           " pixels a side, the long side at most " + std::to_string(kMaxScreenAspect) + " times the short), got \"" +
           o.screen + "\"";
  if (given("--clock") && !engine::WallClock::ParseCivil(o.clock))
    return "--clock wants \"yyyy-MM-dd HH:mm:ss\", got \"" + o.clock + "\"";
  if (given("--variant")) return RefusedVariants(o.variants);
  return {};
}

bool LoadScript(const std::string& path, std::vector<engine::ScriptLine>& lines, std::string& error) {
  std::error_code ec;
  // The size is checked before the file is read into memory. If the size can't be had, the read
  // below decides and gives the reason.
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > engine::Script::kMaxBytes) {
    error = "script " + path + " is larger than " + std::to_string(engine::Script::kMaxBytes >> 20) + " MiB";
    return false;
  }
  engine::FileText file = engine::FileIO::ReadWhole(path);
  if (!file.ok()) {
    error = "cannot read script " + path;
    return false;
  }
  std::string why;
  auto parsed = engine::Script::Parse(file.text, why);
  if (!parsed) {
    error = path + ": " + why;
    return false;
  }
  // Reached only after a full parse, so the caller's lines stay untouched on every failure.
  lines = std::move(*parsed);
  return true;
}

void ApplyOptions(const Options& o) {
  if (int w = 0, h = 0; !o.screen.empty() && ParseScreen(o.screen, w, h)) engine::Screen::SetResolution(w, h);
  if (auto civil = o.clock.empty() ? std::nullopt : engine::WallClock::ParseCivil(o.clock)) {
    int32_t offset = engine::WallClock::SystemUtcOffsetSeconds();
    // The civil time is local, so the offset is taken off to get UTC: 12:00:00 at an offset of
    // 7200 seconds becomes 10:00:00.
    engine::WallClock::UseManual(engine::WallClock::TimePoint(std::chrono::seconds(*civil - offset)), offset);
  } else if (o.headless) {
    engine::WallClock::UseManualFromSystem();
  }
  if (!o.dataDir.empty()) engine::Paths::SetDataDir(o.dataDir);
  if (!o.assets.empty()) engine::Paths::SetAssetRoot(o.assets);
  if (!o.remoteConfig.empty()) engine::LaunchOptions::Set("remote-config", o.remoteConfig);
  if (!o.deeplink.empty()) engine::LaunchOptions::Set("deeplink", o.deeplink);
  // Line buffering sends each transcript line out as it ends, even into a pipe. setvbuf has to
  // come before the first write to stdout.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  engine::Transcript::SetSink([](const std::string& line) { std::fprintf(stdout, "%s\n", line.c_str()); });
#ifdef VEXLO_DEV_TOOLS
  // Done after the sink is set, so the "variant" lines reach stdout as well.
  for (const std::string& name : o.variants)
    if (Vexlo::VariantSwitches::TurnOn(name)) engine::Transcript::Write("variant", name + " on");
#endif
}

void StartGame() {
  engine::EventSystem::Install();
  // The scenes are registered before the load that asks for one of them by name.
  Vexlo::RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(Vexlo::kLaunchScene, false);
}

}  // namespace launch
