// vexlo-tools: content and checking tools of the game, one sub-command per source file.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Commands.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace tools {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Both the help listing and the dispatch in main read it, so a row added here shows
// up in both, in table order.
const std::vector<Command>& AllCommands() {
  static const std::vector<Command> table = {
      {"levels", "draw, check and generate road-grid level sets", RunLevels},
      {"swipe", "generate swipe-board levels from an index and a mode, and run the hint search on them", RunSwipe},
      {"challenges", "make the challenge level sets (normal and hard) proven by the hint search", RunChallenges},
      {"schedule", "list the boss, interstitial, challenge and gift levels of a range", RunSchedule},
      {"roadgrid", "lay out road-grid maps (tiles, strips, models, lanes, decor, batches) and build levels in the game", RunRoadGrid},
      {"busout", "build bus-out levels in the game (map, camera, cars, seats, colours, routes), play them by taps, walk the road from a new install, generate proven ones", RunBusOut},
      {"shop", "print the skin catalogue by kind and check it as the game does, play the shop end to end, print the saved shop", RunShop},
      {"city", "check the house definitions and income table, simulate a greedy player to pick prices by, play the city end to end", RunCity},
      {"live", "check the live features' assets: task tables, box sets and contents, terms", RunLive},
      {"ui", "check the layout of the shown interface: texts that do not fit, controls off screen, overlapping or out of reach, low contrast", RunUi},
  };
  return table;
}

bool WantsHelp(const Args& args) {
  for (auto& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// The caller stops when this returns true, as the help text has then gone to stdout.
bool PrintedHelp(const Args& args, const char* help) {
  if (!WantsHelp(args)) return false;
  std::fputs(help, stdout);
  return true;
}

// The first occurrence of the flag wins. ok is only ever cleared, so the caller must set it to
// true beforehand; an empty result with ok still true means the flag is absent or was given an
// empty value.
std::string OptionValue(const Args& args, const std::string& flag, bool& ok) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != flag) continue;
    if (i + 1 >= args.size()) {
      ok = false;
      return "";
    }
    return args[i + 1];
  }
  return "";
}

// Returns the first error found, or an empty string when the arguments fit. With skip 1,
// positional 0 and --screen in valued, "check --screen 1x1 extra" steps over "check", takes "1x1"
// as the value, then rejects "extra" because plain becomes 1.
std::string UsageError(const Args& args, size_t skip, const std::vector<std::string>& valued, size_t positional) {
  size_t plain = 0;
  for (size_t i = skip; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (std::find(valued.begin(), valued.end(), a) != valued.end()) {
      if (i + 1 >= args.size()) return "missing value after " + a;
      // Steps over the value, so one that starts with a dash is not taken for an option.
      ++i;
    } else if (a.size() > 1 && a[0] == '-') {
      return "unknown option '" + a + "'";
    } else if (++plain > positional) {
      return "unexpected argument '" + a + "'";
    }
  }
  return {};
}

// Writes failure, the exit code to return, only when the result is false. Without a folder given,
// the asset root stays as it was.
bool UseAssets(const char* command, const Args& args, int& failure) {
  bool ok = true;
  const std::string assets = OptionValue(args, "--assets", ok);
  if (assets.empty()) return true;
  if (!std::filesystem::is_directory(assets)) {
    failure = UsageFailure(command, "no folder " + assets);
    return false;
  }
  engine::Paths::SetAssetRoot(assets);
  return true;
}

int UsageFailure(const char* command, const std::string& error) {
  std::fprintf(stderr, "%s: %s (--help lists the options)\n", command, error.c_str());
  return 2;
}

bool CanWriteOutput(const char* command, const std::string& path) {
  if (path.empty()) return true;
  std::string error = engine::FileIO::NotReplaceable(path);
  // The trial write is attempted only when the path raised no objection; its empty temporary file
  // is then removed.
  if (error.empty() && engine::FileIO::WriteTemp(path, {}, error)) {
    std::remove(engine::FileIO::TempPath(path).c_str());
    return true;
  }
  std::fprintf(stderr, "%s: cannot write %s: %s\n", command, path.c_str(), error.c_str());
  return false;
}

bool WriteOutput(const char* command, const std::string& path, const std::string& text) {
  if (path.empty()) {
    // Written by length, so zero bytes in the text survive and no newline is added.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  std::string error;
  if (engine::FileIO::WriteWhole(path, text, error)) return true;
  std::fprintf(stderr, "%s: cannot write %s: %s\n", command, path.c_str(), error.c_str());
  return false;
}

}  // namespace tools

namespace {
void PrintHelp() {
  std::printf("usage: vexlo-tools <command> [options]   (vexlo-tools <command> --help for its options)\n");
  // Names are padded to 10 columns, which "challenges" fills exactly; a longer one would push its
  // summary out of line.
  for (auto& c : tools::AllCommands()) std::printf("  %-10s %s\n", c.name, c.summary);
}
}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEnabled(false);
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
    PrintHelp();
    return argc < 2 ? 2 : 0;
  }
  std::string name = argv[1];
  // Drops the program and command names: "vexlo-tools ui check" gives RunUi args[0] == "check".
  // The argc test above keeps argv + 2 from passing the end.
  tools::Args args(argv + 2, argv + argc);
  for (auto& c : tools::AllCommands())
    if (name == c.name) return c.run(args);
  std::fprintf(stderr, "vexlo-tools: unknown command '%s'\n", name.c_str());
  PrintHelp();
  return 2;
}
