// vexlo-tools swipe: the swipe-board level generator from the command line.
#include <chrono>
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
    "usage: vexlo-tools swipe gen|run --from A --to B --mode classic|boss|escape\n"
    "  gen: generates the levels A to B (inclusive) of a mode with the shipped tuning, element catalogue\n"
    "  and colour sets, one line per level: <index> <width>x<height> cars <n> obstacles <n> hash <hex>\n"
    "  (the hash covers size, cars, obstacles and pedestrians); exits 1 when a level cannot be built\n"
    "  run: generates the same levels and runs the hint search on each (its cars in generated order),\n"
    "  one line per level: <index> <width>x<height> cars <n> cleared <yes|no> slides <n> taps <n>\n"
    "  nodes <n> ms <t> (cleared: at most four slides clear the board; ms: the search alone)\n";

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

struct Range {
  int32_t first = 0, last = 0;
  Vexlo::EGameMode mode = Vexlo::EGameMode::Classic;
};

/// The --from, --to and --mode options; false (help printed) when one is missing or bad.
bool ParseRange(const Args& args, Range& r) {
  bool ok = true;
  const std::string from = OptionValue(args, "--from", ok), to = OptionValue(args, "--to", ok),
                    modeName = OptionValue(args, "--mode", ok);
  if (!ok || !ParseIndex(from, r.first) || !ParseIndex(to, r.last) || !ParseMode(modeName, r.mode) || r.last < r.first) {
    std::fputs(kHelp, stderr);
    return false;
  }
  return true;
}

/// Generates every level of the range and hands the logic to each; 1 when a level cannot be built.
template <class Each>
int ForEachLevel(const char* command, const Range& r, const Each& each) {
  auto content = Vexlo::LoadSwipeGeneratorContent(Vexlo::GameControllerSettings::Load());
  if (!content) {
    std::fprintf(stderr, "swipe %s: the generator's assets are unusable\n", command);
    return 1;
  }
  Vexlo::PGameLogic logic(content->catalogue, content->tuning);
  for (int32_t index = r.first; index <= r.last; ++index) {
    try {
      logic.InitGame(Vexlo::PMap(), index, r.mode, {}, content->ColorCount(r.mode), engine::Random::Global());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "swipe %s: level %d: %s\n", command, index, e.what());
      return 1;
    }
    each(index, logic);
  }
  return 0;
}

int Gen(const Args& args) {
  Range r;
  if (!ParseRange(args, r)) return 2;
  return ForEachLevel("gen", r, [](int32_t index, const Vexlo::PGameLogic& logic) {
    std::printf("%d %dx%d cars %zu obstacles %zu hash %016" PRIx64 "\n", index, logic.Map().Width(),
                logic.Map().Height(), logic.GetCars().size(), logic.GetObstacles().size(), logic.Hash());
  });
}

int Run(const Args& args) {
  Range r;
  if (!ParseRange(args, r)) return 2;
  return ForEachLevel("run", r, [](int32_t index, const Vexlo::PGameLogic& logic) {
    const Vexlo::HintModel model = logic.GetHintModel();
    const auto begin = std::chrono::steady_clock::now();
    Vexlo::PHintLogic search(model.board, model.cars);
    search.RunToEnd();
    const Vexlo::PHintResult result = search.Result(true);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%d %dx%d cars %zu cleared %s slides %d taps %d nodes %lld ms %.3f\n", index, model.board.Width(),
                model.board.Height(), model.cars.size(), result.success ? "yes" : "no", result.slides, result.ctaCount,
                static_cast<long long>(search.Nodes()), ms);
  });
}

}  // namespace

int RunSwipe(const Args& args) {
  if (args.empty() || WantsHelp(args)) {
    std::fputs(kHelp, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "gen") return Gen(args);
  if (args[0] == "run") return Run(args);
  std::fprintf(stderr, "swipe: unknown sub-command '%s'\n", args[0].c_str());
  std::fputs(kHelp, stderr);
  return 2;
}

}  // namespace tools
