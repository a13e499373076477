// The vexlo executable: runs the game loop, headless or paced in real time, and prints its transcript.
#include <CLI/CLI.hpp>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>

#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Script.h"
#include "engine/Transcript.h"
#include "main/LaunchOptions.h"
#ifdef VEXLO_DEV_TOOLS
#include "debug/ConsoleWindow.h"
#endif
#include "main/desktop/FrontEnd.h"
#include "main/desktop/GameLoop.h"

namespace {
std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }
}  // namespace

int main(int argc, char** argv) {
  launch::Options o;
  CLI::App app{"Vexlo: a car-puzzle game. Runs the game loop and prints its transcript."};
  app.add_flag("--headless", o.headless, "Run without a window at a fixed 1/60 s frame time, as fast as the machine goes");
  app.add_option("--seconds", o.secondsText, "Stop after S seconds of game frames (above 0, at most 366 days)");
  app.add_option("--script", o.script, "Script of input lines: wait S, tap PATH, tapat X Y, drag X1 Y1 X2 Y2, swipe PATH up|down|left|right, "
                                        "focus lost S, dump ui, dump scene, "
#ifdef VEXLO_DEV_TOOLS
                                        "console LINE, "
#endif
                                        "screenshot FILE, quit");
  app.add_option("--data-dir", o.dataDir, "Folder of saved data (default $XDG_DATA_HOME/vexlo)");
  app.add_option("--assets", o.assets, "Asset folder (default: $VEXLO_ASSETS or the built-in one)");
  app.add_option("--clock", o.clock, "Start the wall clock at local time \"yyyy-MM-dd HH:mm:ss\"");
  app.add_option("--remote-config", o.remoteConfig, "Remote values: a JSON file or an http(s) address");
  app.add_option("--deeplink", o.deeplink, "Open the game through a deep link");
  app.add_option("--screen", o.screen, "Screen size WxH in pixels (and its safe area); the window's size too");
  app.add_flag("--frame-stats", o.frameStats, "Print the frame times' mean and 99th percentile at quit");
  // A release build knows the option only to refuse it in one line; its help does not list it.
  CLI::Option* variant = app.add_option("--variant", o.variants, "Play a switched-off variant: ftec, msl or findcar (repeatable)");
#ifndef VEXLO_DEV_TOOLS
  variant->group("");
#else
  (void)variant;
#endif
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "vexlo: %s\n", e.what());
    return 2;
  }
  if (std::string refused = launch::RefusedOption(o, [&app](const std::string& flag) { return app.count(flag) > 0; });
      !refused.empty()) {
    std::fprintf(stderr, "vexlo: %s\n", refused.c_str());
    return 2;
  }
  std::vector<engine::ScriptLine> lines;
  if (std::string error; !o.script.empty() && !launch::LoadScript(o.script, lines, error)) {
    std::fprintf(stderr, "vexlo: %s\n", error.c_str());
    return 2;
  }
  launch::ApplyOptions(o);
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
  launch::StartGame();
#ifdef VEXLO_DEV_TOOLS
  // The console key belongs to the window; headless runs reach the console by script lines.
  if (window) Vexlo::ConsoleWindow::Install();
#endif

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
  if (!runner.failure().empty()) {
    std::fprintf(stderr, "vexlo: %s\n", runner.failure().c_str());
    return 1;
  }
  return 0;
}
