// vexlo-tools swipe: the swipe-board level generator from the command line.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "Commands.h"
#include "engine/Random.h"
#include "game/GameControllerSettings.h"
#include "debug/PTestGameLogic.h"
#include "levels/LevelGenerator.h"

namespace tools {
namespace {

// Generates swipe boards for a range of level indices and reports on each. RunSwipe picks the
// sub-command from the first word. Gen and Run both read their options with ParseRange and pass a
// printing callback to ForEachLevel, which loads the content once and refills a single PGameLogic
// for each index. AutoTestRange drives the same generator and the hint search through callbacks
// given to AutoTest, which decides when to stop. Results go to stdout and failures to stderr, with
// a non-zero exit code.
constexpr const char* kHelp =
    "usage: vexlo-tools swipe gen|run --from A --to B --mode classic|boss|escape\n"
    "       vexlo-tools swipe autotest --from A --to B --mode classic|boss|escape [--gen-one]\n"
    "       vexlo-tools swipe build challenge-normal|challenge-hard INDEX (see swipe build --help)\n"
    "       vexlo-tools swipe play --challenge normal|hard [--to K] (see swipe play --help)\n"
    "  gen: generates the levels A to B (inclusive) of a mode with the shipped tuning, element catalogue\n"
    "  and colour sets, one line per level: <index> <width>x<height> cars <n> obstacles <n> hash <hex>\n"
    "  (the hash covers size, cars, obstacles and pedestrians); exits 1 when a level cannot be built\n"
    "  run: generates the same levels and runs the hint search on each (its cars in generated order),\n"
    "  one line per level: <index> <width>x<height> cars <n> cleared <yes|no> slides <n> taps <n>\n"
    "  nodes <n> ms <t> (cleared: at most four slides clear the board; ms: the search alone); escape\n"
    "  boards say 'cleared unknown' and why: the hint search does not model the door\n"
    "  autotest: the developer harness's automatic test: each level generated and solved by\n"
    "  the hint search, 'Level <i> Result is True|False Cta Count <taps>' per level, stopping at a failed\n"
    "  solve, 0 taps or fewer taps than cars (--gen-one: the first level generated only); last line\n"
    "  'autotest levels <n> stopped <reason>|none'; exits 1 when it stopped early\n";

// Accepts digits only, so a sign, a space or an empty string is refused and out keeps its old
// value. The limit of nine characters holds the result to 999999999, below the int32_t maximum of
// 2147483647, so std::stoi cannot overflow; "007" gives 7.
bool ParseIndex(const std::string& s, int32_t& out) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = std::stoi(s);
  return true;
}

// Matches the lower-case words exactly and leaves mode untouched when it returns false. The word
// escape selects the enumerator spelled Escapse.
bool ParseMode(const std::string& s, Vexlo::EGameMode& mode) {
  if (s == "classic") mode = Vexlo::EGameMode::Classic;
  else if (s == "boss") mode = Vexlo::EGameMode::Boss;
  else if (s == "escape") mode = Vexlo::EGameMode::Escapse;
  else return false;
  return true;
}

// Both ends are inclusive. Once ParseRange returns an empty string, 0 <= first <= last holds.
struct Range {
  int32_t first = 0, last = 0;
  Vexlo::EGameMode mode = Vexlo::EGameMode::Classic;
};

/// The --from, --to and --mode options; the usage fault, named, when one is unknown, missing or bad.
std::string ParseRange(const Args& args, Range& r) {
  if (std::string e = UsageError(args, 1, {"--from", "--to", "--mode"}, 0); !e.empty()) return e;
  bool ok = true;
  const std::string from = OptionValue(args, "--from", ok), to = OptionValue(args, "--to", ok),
                    modeName = OptionValue(args, "--mode", ok);
  if (!ParseIndex(from, r.first)) return "--from wants a level index, got '" + from + "'";
  if (!ParseIndex(to, r.last)) return "--to wants a level index, got '" + to + "'";
  if (!ParseMode(modeName, r.mode)) return "--mode wants classic, boss or escape, got '" + modeName + "'";
  // Equal ends pass: --from 5 --to 5 is a range of one level.
  if (r.last < r.first) return "--to is below --from";
  return {};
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
  // Stepping past the last index cannot overflow, because ParseIndex keeps it to nine digits.
  for (int32_t index = r.first; index <= r.last; ++index) {
    // A level that throws ends the whole range with 1, though lines printed for earlier levels
    // stay. Only generation is guarded here; an exception from the callback passes through to the
    // caller.
    try {
      logic.InitGame(Vexlo::PMap(), index, r.mode, {}, content->ColorCount(r.mode), engine::Random::Global());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "swipe %s: level %d: %s\n", command, index, e.what());
      return 1;
    }
    // The callback must finish with the logic before it returns, since the next index is built
    // into the same object.
    each(index, logic);
  }
  return 0;
}

int Gen(const Args& args) {
  Range r;
  if (std::string e = ParseRange(args, r); !e.empty()) return UsageFailure("swipe gen", e);
  return ForEachLevel("gen", r, [](int32_t index, const Vexlo::PGameLogic& logic) {
    // The hash is padded with zeros to 16 hex digits, so lines stay comparable as text: 0x2a
    // prints as 000000000000002a.
    std::printf("%d %dx%d cars %zu obstacles %zu hash %016" PRIx64 "\n", index, logic.Map().Width(),
                logic.Map().Height(), logic.GetCars().size(), logic.GetObstacles().size(), logic.Hash());
  });
}

int Run(const Args& args) {
  Range r;
  if (std::string e = ParseRange(args, r); !e.empty()) return UsageFailure("swipe run", e);
  // An escape board is won when the main car leaves through its door, which the hint search does
  // not model: its answer says nothing about the board, so the line says why instead.
  const bool escape = r.mode == Vexlo::EGameMode::Escapse;
  return ForEachLevel("run", r, [escape](int32_t index, const Vexlo::PGameLogic& logic) {
    const Vexlo::HintModel model = logic.GetHintModel();
    // The clock starts once the model has been extracted, so neither that nor the level's
    // generation counts. Setting up the search, running it and collecting its result do.
    const auto begin = std::chrono::steady_clock::now();
    Vexlo::PHintLogic search(model.board, model.cars);
    search.RunToEnd();
    const Vexlo::PHintResult result = search.Result(true);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    // The escape test comes first, so even a successful search prints unknown on such a board. Its
    // slides, taps and nodes are still printed as the search gave them.
    const char* cleared = escape ? "unknown" : result.success ? "yes" : "no";
    std::printf("%d %dx%d cars %zu cleared %s slides %d taps %d nodes %lld ms %.3f%s\n", index, model.board.Width(),
                model.board.Height(), model.cars.size(), cleared, result.slides, result.ctaCount,
                static_cast<long long>(search.Nodes()), ms, escape ? " (the hint search does not model the door)" : "");
  });
}

int AutoTestRange(const Args& args) {
  Args rest;
  bool genOne = false;
  // ParseRange does not list --gen-one among its options, so the flag is taken out first, wherever
  // it stands. The other arguments keep their order, with the sub-command still in front.
  for (const std::string& a : args) {
    if (a == "--gen-one") genOne = true;
    else rest.push_back(a);
  }
  Range r;
  if (std::string e = ParseRange(rest, r); !e.empty()) return UsageFailure("swipe autotest", e);
  auto content = Vexlo::LoadSwipeGeneratorContent(Vexlo::GameControllerSettings::Load());
  if (!content) {
    std::fprintf(stderr, "swipe autotest: the generator's assets are unusable\n");
    return 1;
  }
  Vexlo::PGameLogic logic(content->catalogue, content->tuning);
  // Both callbacks capture the one logic by reference: generate fills it and returns the car
  // count, and solve then works on the board that was left there. A solve therefore belongs to the
  // latest generate.
  auto generate = [&](int32_t level, Vexlo::EGameMode mode) {
    logic.InitGame(Vexlo::PMap(), level, mode, {}, content->ColorCount(mode), engine::Random::Global());
    return static_cast<int32_t>(logic.GetCars().size());
  };
  auto solve = [&logic] {
    Vexlo::AutoTest::Solve s;
    logic.GetCtaCountAndHint(s.success, s.taps, true);
    return s;
  };
  // The test calls back into logic and content, so both have to stay alive until RunToEnd returns.
  Vexlo::AutoTest test(r.first, r.last, r.mode, genOne, generate, solve,
                       [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  test.RunToEnd();
  std::printf("%s\n", test.Summary().c_str());
  // An empty reason means the range ran to its end; any other text turns into exit code 1.
  return test.Stopped().empty() ? 0 : 1;
}

}  // namespace

int RunSwipe(const Args& args) {
  if (args.empty() || WantsHelp(args)) {
    // Help that was asked for goes to stdout with 0, while a bare command gets the same text on
    // stderr with 2, which keeps it out of piped output.
    std::fputs(kHelp, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "build") return RunSwipeBuild(args);
  if (args[0] == "play") return RunSwipePlay(args);
  if (args[0] == "gen") return Gen(args);
  if (args[0] == "run") return Run(args);
  if (args[0] == "autotest") return AutoTestRange(args);
  std::fprintf(stderr, "swipe: unknown sub-command '%s'\n", args[0].c_str());
  std::fputs(kHelp, stderr);
  return 2;
}

}  // namespace tools
