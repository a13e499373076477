// vexlo-tools swipe: the swipe-board level generator from the command line.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "Commands.h"
#include "engine/Random.h"
#include "game/GameControllerSettings.h"
#include "levels/LevelGenerator.h"

namespace tools {
namespace {

constexpr const char* kHelp =
    "usage: vexlo-tools swipe gen --from A --to B --mode classic|boss|escape\n"
    "  generates the levels A to B (inclusive) of a mode with the shipped tuning, element catalogue and\n"
    "  colour sets, one line per level: <index> <width>x<height> cars <n> obstacles <n> hash <hex>\n"
    "  (the hash covers size, cars, obstacles and pedestrians); exits 1 when a level cannot be built\n";

bool ParseIndex(const std::string& s, int32_t& out) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = std::stoi(s);
  return true;
}

bool ParseMode(const std::string& s, Vexlo::EGameMode& mode) {
  if (s == "classic") mode = Vexlo::EGameMode::Classic;
  else if (s == "boss") mode = Vexlo::EGameMode::Boss;
  else if (s == "escape") mode = Vexlo::EGameMode::Escapse;
  else return false;
  return true;
}

int Gen(const Args& args) {
  bool ok = true;
  const std::string from = OptionValue(args, "--from", ok), to = OptionValue(args, "--to", ok),
                    modeName = OptionValue(args, "--mode", ok);
  int32_t first = 0, last = 0;
  Vexlo::EGameMode mode = Vexlo::EGameMode::Classic;
  if (!ok || !ParseIndex(from, first) || !ParseIndex(to, last) || !ParseMode(modeName, mode) || last < first) {
    std::fputs(kHelp, stderr);
    return 2;
  }
  auto content = Vexlo::LoadSwipeGeneratorContent(Vexlo::GameControllerSettings::Load());
  if (!content) {
    std::fprintf(stderr, "swipe gen: the generator's assets are unusable\n");
    return 1;
  }
  Vexlo::PGameLogic logic(content->catalogue, content->tuning);
  for (int32_t index = first; index <= last; ++index) {
    try {
      logic.InitGame(Vexlo::PMap(), index, mode, {}, content->ColorCount(mode), engine::Random::Global());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "swipe gen: level %d: %s\n", index, e.what());
      return 1;
    }
    std::printf("%d %dx%d cars %zu obstacles %zu hash %016" PRIx64 "\n", index, logic.Map().Width(),
                logic.Map().Height(), logic.GetCars().size(), logic.GetObstacles().size(), logic.Hash());
  }
  return 0;
}

}  // namespace

int RunSwipe(const Args& args) {
  if (args.empty() || WantsHelp(args)) {
    std::fputs(kHelp, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "gen") return Gen(args);
  std::fprintf(stderr, "swipe: unknown sub-command '%s'\n", args[0].c_str());
  std::fputs(kHelp, stderr);
  return 2;
}

}  // namespace tools
