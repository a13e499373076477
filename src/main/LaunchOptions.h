#pragma once
// The launch options that the vexlo executable and the game-playing tools share: their checks
// (one line of refusal before anything runs), the script file, and setting up the engine by them.
#include <functional>
#include <string>
#include <vector>

#include "engine/Script.h"

namespace launch {

struct Options {
  bool headless = false;
  bool frameStats = false;
  /// Seconds of game frames to run; -1 for no bound. Set from secondsText by RefusedOption.
  double seconds = -1;
  std::string secondsText, script, dataDir, assets, clock, remoteConfig, deeplink, screen;
  /// The switched-off variants to play ("ftec", "msl", "findcar"); developer builds only.
  std::vector<std::string> variants;
};

/// The screens a phone or tablet can have: each side 200 to 4096 pixels, the long side at most
/// three times the short one, either way up.
constexpr int kMinScreenSide = 200, kMaxScreenSide = 4096, kMaxScreenAspect = 3;
/// "WxH" within the bounds above; false for anything else.
bool ParseScreen(const std::string& text, int& w, int& h);
/// A positive, finite number of seconds within the script's bound; -1 when the text is not one.
double ParseSeconds(const std::string& text);
/// Why --variant cannot run with those names, in one line; empty when it can. A release build
/// refuses the option whatever the names.
std::string RefusedVariants(const std::vector<std::string>& names);
/// Why the options cannot run, in one line; empty when they can. `given(flag)` says whether a flag
/// was on the command line. Creates the data folder when it is missing.
std::string RefusedOption(Options& o, const std::function<bool(const std::string&)>& given);
/// The script file's lines; false with a one-line reason (the file named) when it is unreadable or bad.
bool LoadScript(const std::string& path, std::vector<engine::ScriptLine>& lines, std::string& error);
/// Screen, wall clock (manual from the system when headless without --clock), data and asset
/// folders, remote values and deep link, as the options say; the transcript goes to stdout.
void ApplyOptions(const Options& o);
/// Registers the game's scenes and starts loading the launch scene: the boot begins with the next frame.
void StartGame();

}  // namespace launch
