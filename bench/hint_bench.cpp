// hint_bench: the game's hint search against the plain one on the generated levels 1 to 1000 of
// each build (classic, boss, escape). Per build one line; the last line:
//   hint same <n>/<total> median-speedup <x> worst-step-ms <ms> peak-mb <mb>
// "same": identical result (found, slides, taps and every step's car, place and direction).
// Speed-up: the plain search's time over the game's, each the fastest of up to five runs.
// worst-step-ms: the longest single depth step of the game's search (the root and depth 1, which
// the game runs in one frame, count as one step). peak-mb: the most memory the game's search held
// at once on any board, counted by this program's allocator hooks while only that search runs.
// Then the shipped challenge boards of both difficulties, where the search really searches:
//   challenge same <n>/<total> states-per-s <x> worst-step-ms <ms>
// states-per-s: the states the game's search made on every board over its time, the fastest runs.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/GameControllerSettings.h"
#include "levels/LevelGenerator.h"
#include "live/ChallengeDatabase.h"
#include "support/HintOracle.h"

namespace {

// Counted only while `g_counting` is set, so the timed runs pay nothing for it.
bool g_counting = false;
size_t g_live = 0, g_peak = 0;

void* Allocate(size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  if (g_counting) {
    g_live += malloc_usable_size(p);
    g_peak = std::max(g_peak, g_live);
  }
  return p;
}

void Release(void* p) {
  if (p == nullptr) return;
  if (g_counting) g_live -= std::min(g_live, malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace {

using Clock = std::chrono::steady_clock;
using Vexlo::PHintResult;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

bool SameStep(const Vexlo::PHintInfo& a, const Vexlo::PHintInfo& b) {
  return a.MoveDirection == b.MoveDirection && a.Car->Id == b.Car->Id && a.Car->CarIdForHint == b.Car->CarIdForHint &&
         a.Car->Position() == b.Car->Position();
}

bool Same(const PHintResult& a, const PHintResult& b) {
  return a.success == b.success && a.ctaCount == b.ctaCount && a.slides == b.slides &&
         a.carHints.size() == b.carHints.size() &&
         std::equal(a.carHints.begin(), a.carHints.end(), b.carHints.begin(), SameStep);
}

struct GameRun {
  PHintResult result;
  double worstStepMs = 0;
  size_t peakBytes = 0;
};

/// The game's search paced as the live routine paces it (the root and depth 1 in one step), each
/// step timed and its allocations counted.
GameRun RunGameSteps(const Vexlo::HintModel& model) {
  GameRun run;
  g_live = g_peak = 0;
  g_counting = true;
  {
    Vexlo::PHintLogic search(model.board, model.cars);
    auto stepBegin = Clock::now();
    search.Start();
    if (!search.IsDone()) search.Pass();
    for (;;) {
      run.worstStepMs = std::max(run.worstStepMs, Ms(Clock::now() - stepBegin));
      if (search.IsDone()) break;
      stepBegin = Clock::now();
      search.Pass();
    }
    run.result = search.Result(false);
  }
  g_counting = false;
  run.peakBytes = g_peak;
  return run;
}

/// The fastest of a few runs of fn (fewer when a run is slow), in ms; first gets the first run's answer.
template <class Fn, class Answer>
double FastestMs(const Fn& fn, Answer& first) {
  double best = 1e300, spent = 0;
  for (int run = 0; run < 5 && spent < 50.0; ++run) {
    const auto begin = Clock::now();
    Answer answer = fn();
    const double ms = Ms(Clock::now() - begin);
    if (run == 0) first = std::move(answer);
    best = std::min(best, ms);
    spent += ms;
  }
  return best;
}

struct Totals {
  int32_t same = 0, total = 0;
  std::vector<double> speedups;
  double worstStepMs = 0;
  size_t peakBytes = 0;
};

void RunBuild(const char* name, Vexlo::EGameMode mode, const Vexlo::SwipeGeneratorContent& content, Totals& all) {
  Vexlo::PGameLogic logic(content.catalogue, content.tuning);
  Totals t;
  int32_t found = 0;
  double gameMs = 0, oracleMs = 0;
  for (int32_t index = 1; index <= 1000; ++index) {
    logic.InitGame(Vexlo::PMap(), index, mode, {}, content.ColorCount(mode), engine::Random::Global());
    const Vexlo::HintModel model = logic.GetHintModel();
    const GameRun game = RunGameSteps(model);
    PHintResult timed;
    const double gameRunMs = FastestMs(
        [&] {
          Vexlo::PHintLogic search(model.board, model.cars);
          search.RunToEnd();
          return search.Result(false);
        },
        timed);
    testsupport::OracleAnswer oracle;
    const double oracleRunMs =
        FastestMs([&] { return testsupport::RunHintOracle(model.board, model.cars, false); }, oracle);
    const bool same = Same(game.result, oracle.result);
    if (!same) std::printf("differs: %s level %d\n", name, index);
    t.same += same;
    ++t.total;
    found += game.result.success;
    t.speedups.push_back(oracleRunMs / std::max(gameRunMs, 1e-6));
    t.worstStepMs = std::max(t.worstStepMs, game.worstStepMs);
    t.peakBytes = std::max(t.peakBytes, game.peakBytes);
    gameMs += gameRunMs;
    oracleMs += oracleRunMs;
  }
  std::sort(t.speedups.begin(), t.speedups.end());
  std::printf("%s same %d/%d found %d game-ms %.1f oracle-ms %.1f median-speedup %.1f worst-step-ms %.3f peak-mb %.2f\n",
              name, t.same, t.total, found, gameMs, oracleMs, t.speedups[t.speedups.size() / 2], t.worstStepMs,
              static_cast<double>(t.peakBytes) / (1024.0 * 1024.0));
  all.same += t.same;
  all.total += t.total;
  all.speedups.insert(all.speedups.end(), t.speedups.begin(), t.speedups.end());
  all.worstStepMs = std::max(all.worstStepMs, t.worstStepMs);
  all.peakBytes = std::max(all.peakBytes, t.peakBytes);
}

/// The shipped challenge boards: the same answer as the plain search, states per second, worst step.
bool RunChallenges() {
  const std::optional<Vexlo::ChallengeDatabase> database = Vexlo::ChallengeDatabase::Load();
  if (!database) {
    std::fprintf(stderr, "hint_bench: the challenge boards are unusable\n");
    return false;
  }
  int32_t same = 0, total = 0;
  int64_t states = 0;
  double gameMs = 0, worstStepMs = 0;
  for (const Vexlo::ChallengeGroupDatabase& group : database->challengeGroupData) {
    for (const Vexlo::ChallengeData& entry : group.challengeData) {
      if (!entry.data) continue;
      const Vexlo::HintModel model = Vexlo::HintModelOf(*entry.data);
      const GameRun game = RunGameSteps(model);
      int64_t nodes = 0;
      gameMs += FastestMs(
          [&] {
            Vexlo::PHintLogic search(model.board, model.cars);
            search.RunToEnd();
            return search.Nodes();
          },
          nodes);
      const testsupport::OracleAnswer oracle = testsupport::RunHintOracle(model.board, model.cars, false);
      const bool isSame = Same(game.result, oracle.result);
      if (!isSame) std::printf("differs: challenge level %d\n", entry.level);
      same += isSame;
      ++total;
      states += nodes;
      worstStepMs = std::max(worstStepMs, game.worstStepMs);
    }
  }
  std::printf("challenge same %d/%d states-per-s %.0f worst-step-ms %.3f\n", same, total,
              static_cast<double>(states) / std::max(gameMs / 1000.0, 1e-9), worstStepMs);
  return same == total;
}

}  // namespace

int main() {
  engine::Log::SetEnabled(false);
  auto content = Vexlo::LoadSwipeGeneratorContent(Vexlo::GameControllerSettings::Load());
  if (!content) {
    std::fprintf(stderr, "hint_bench: the generator's assets are unusable\n");
    return 1;
  }
  Totals all;
  RunBuild("classic", Vexlo::EGameMode::Classic, *content, all);
  RunBuild("boss", Vexlo::EGameMode::Boss, *content, all);
  RunBuild("escape", Vexlo::EGameMode::Escapse, *content, all);
  std::sort(all.speedups.begin(), all.speedups.end());
  std::printf("hint same %d/%d median-speedup %.1f worst-step-ms %.3f peak-mb %.2f\n", all.same, all.total,
              all.speedups[all.speedups.size() / 2], all.worstStepMs,
              static_cast<double>(all.peakBytes) / (1024.0 * 1024.0));
  const bool challengesSame = RunChallenges();
  return all.same == all.total && challengesSame ? 0 : 1;
}
