// The vexlo executable: runs the game loop, headless or paced in real time, and prints its transcript.
#include <CLI/CLI.hpp>
#include <atomic>
#include <charconv>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "app/GameScenes.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/FileIO.h"
#include "engine/EventSystem.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Script.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "engine/Screen.h"
#include "engine/WallClock.h"
#include "main/desktop/FrontEnd.h"
#include "main/desktop/GameLoop.h"

namespace {
std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }

struct Options {
  bool headless = false;
  bool frameStats = false;
  double seconds = -1;
  std::string secondsText, script, dataDir, assets, clock, remoteConfig, deeplink, screen;
};

// "WxH" with both sides in [1, 16384]; false for anything else.
bool ParseScreen(const std::string& text, int& w, int& h) {
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x') return false;
  return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

// A positive, finite number of seconds within the script's bound; -1 when the text is not one.
double ParseSeconds(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [used, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || used != end || !std::isfinite(value)) return -1;
  return value > 0 && value <= engine::Script::kMaxSeconds ? value : -1;
}

// Why the given options cannot run, in one line; empty when they can. Folders are checked here,
// before the run, so a bad one never turns into a run that saves nothing and still succeeds.
std::string RefusedOption(const CLI::App& app, Options& o) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (app.count("--seconds")) {
    o.seconds = ParseSeconds(o.secondsText);
    if (o.seconds < 0)
      return "--seconds wants a number of seconds above 0 and at most " +
             std::to_string(static_cast<int64_t>(engine::Script::kMaxSeconds)) + ", got '" + o.secondsText + "'";
  }
  if (app.count("--data-dir")) {
    if (o.dataDir.empty()) return "--data-dir wants a folder, got an empty name";
    if (fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec)) return "--data-dir " + o.dataDir + " is not a folder";
    if (!fs::is_directory(o.dataDir, ec) && !fs::create_directories(o.dataDir, ec))
      return "--data-dir " + o.dataDir + " cannot be created: " + ec.message();
  }
  if (app.count("--assets") && !fs::is_regular_file(fs::path(o.assets) / "RemoteDefaults.json", ec))
    return "--assets '" + o.assets + "' is not an asset folder (no RemoteDefaults.json)";
  int w = 0, h = 0;
  if (app.count("--screen") && !ParseScreen(o.screen, w, h))
    return "--screen wants WxH (1 to 16384 pixels a side), got \"" + o.screen + "\"";
  if (app.count("--clock") && !engine::WallClock::ParseCivil(o.clock))
    return "--clock wants \"yyyy-MM-dd HH:mm:ss\", got \"" + o.clock + "\"";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"Vexlo: a car-puzzle game. Runs the game loop and prints its transcript."};
  app.add_flag("--headless", o.headless, "Run without a window at a fixed 1/60 s frame time, as fast as the machine goes");
  app.add_option("--seconds", o.secondsText, "Stop after S seconds of game frames (above 0, at most 366 days)");
  app.add_option("--script", o.script, "Script of input lines: wait S, tap PATH, tapat X Y, drag X1 Y1 X2 Y2, "
                                        "focus lost S, dump ui, dump scene, screenshot FILE, quit");
  app.add_option("--data-dir", o.dataDir, "Folder of saved data (default $XDG_DATA_HOME/vexlo)");
  app.add_option("--assets", o.assets, "Asset folder (default: $VEXLO_ASSETS or the built-in one)");
  app.add_option("--clock", o.clock, "Start the wall clock at local time \"yyyy-MM-dd HH:mm:ss\"");
  app.add_option("--remote-config", o.remoteConfig, "Remote values: a JSON file or an http(s) address");
  app.add_option("--deeplink", o.deeplink, "Open the game through a deep link");
  app.add_option("--screen", o.screen, "Screen size WxH in pixels (and its safe area); the window's size too");
  app.add_flag("--frame-stats", o.frameStats, "Print the frame times' mean and 99th percentile at quit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "vexlo: %s\n", e.what());
    return 2;
  }
  if (std::string refused = RefusedOption(app, o); !refused.empty()) {
    std::fprintf(stderr, "vexlo: %s\n", refused.c_str());
    return 2;
  }

  if (int w = 0, h = 0; !o.screen.empty() && ParseScreen(o.screen, w, h)) engine::Screen::SetResolution(w, h);

  std::vector<engine::ScriptLine> lines;
  if (!o.script.empty()) {
    std::string error;
    engine::FileText file = engine::FileIO::ReadWhole(o.script);
    const std::string& text = file.text;
    if (!file.ok()) {
      std::fprintf(stderr, "vexlo: cannot read script %s\n", o.script.c_str());
      return 2;
    }
    auto parsed = engine::Script::Parse(text, error);
    if (!parsed) {
      std::fprintf(stderr, "vexlo: %s: %s\n", o.script.c_str(), error.c_str());
      return 2;
    }
    lines = std::move(*parsed);
  }

  if (auto civil = o.clock.empty() ? std::nullopt : engine::WallClock::ParseCivil(o.clock)) {
    int32_t offset = engine::WallClock::SystemUtcOffsetSeconds();
    engine::WallClock::UseManual(engine::WallClock::TimePoint(std::chrono::seconds(*civil - offset)), offset);
  } else if (o.headless) {
    engine::WallClock::UseManualFromSystem();
  }
  if (!o.dataDir.empty()) engine::Paths::SetDataDir(o.dataDir);
  if (!o.assets.empty()) engine::Paths::SetAssetRoot(o.assets);
  if (!o.remoteConfig.empty()) engine::LaunchOptions::Set("remote-config", o.remoteConfig);
  if (!o.deeplink.empty()) engine::LaunchOptions::Set("deeplink", o.deeplink);

  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  engine::Transcript::SetSink([](const std::string& line) { std::fprintf(stdout, "%s\n", line.c_str()); });
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // A window opens unless headless; without one the run is what it was, paced when not headless.
  std::unique_ptr<desktop::FrontEnd> window;
  if (!o.headless) {
    std::string reason;
    window = desktop::FrontEnd::Open(!o.screen.empty(), reason);
    if (window) engine::Transcript::Write("desktop", "window " + std::to_string(window->width()) + "x" + std::to_string(window->height()));
    else engine::Transcript::Write("desktop", "off " + reason);
  }
  engine::Engine::SetHeadless(o.headless || !o.clock.empty());
  engine::EventSystem::Install();
  Vexlo::RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(Vexlo::kLaunchScene, false);

  const int64_t maxFrames = o.seconds >= 0 ? std::llround(o.seconds / engine::Driver::kFrameTime) : -1;
  // Without a bound the run goes on until interrupted, paced in real time.
  const bool paced = !o.headless || (maxFrames < 0 && lines.empty());
  engine::ScriptRunner runner(std::move(lines), maxFrames);
  desktop::FrameStats stats;
  desktop::RunGameLoop(runner, window.get(), paced, interrupted, stats);
  engine::Engine::Quit();
  if (o.frameStats) engine::Transcript::Write("frame-ms", stats.Line());
  engine::Transcript::Write("frames", std::to_string(runner.framesRun()));
  // Tear the world down so that routines still suspended at the end (a boot cut short) are freed.
  engine::Engine::Reset();
  window.reset();
  return 0;
}
