/*
 * Runs generated levels through the hint search and stops at the first result that breaks a rule.
 * AutoTest holds only the loop and its verdicts; generating and solving come in as functions,
 * which RunAutoTest builds around the component's shared gameLogic. Paced then calls Step with a
 * pause between levels and logs the summary when Step returns false. EnsureContent must succeed
 * first, since it supplies the assets and the colour count that InitGame takes.
 */
#include "debug/PTestGameLogic.h"

#ifdef VEXLO_DEV_TOOLS
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/GameControllerSettings.h"
#include "levels/PuzzlePieces.h"

namespace Vexlo {

AutoTest::AutoTest(int32_t first, int32_t last, EGameMode mode, bool genOne, Generator generate, Solver solve, Log log)
    : level_(first), last_(last), mode_(mode), genOne_(genOne), generate_(std::move(generate)), solve_(std::move(solve)),
      log_(std::move(log)) {}

// Returns false so that Step can record the end and report it in one return.
bool AutoTest::Finish(std::string reason) {
  stopped_ = std::move(reason);
  over_ = true;
  return false;
}

bool AutoTest::Step() {
  if (over_) return false;
  if (level_ > last_) return Finish({});
  int32_t cars = 0;
  try {
    cars = generate_(level_, mode_);
  } catch (const std::exception& e) {
    return Finish(std::string("build-failed ") + e.what());
  }
  // Counted once built: a level that fails the search is included, one that fails to build is not.
  ++levels_;
  // With genOne the test ends before the solver, so its one level is built but not searched.
  if (genOne_) return Finish({});
  const Solve result = solve_();
  // Logged ahead of the checks, so the level that stops the test has its line too.
  if (log_)
    log_("Level " + std::to_string(level_) + " Result is " + (result.success ? "True" : "False") + " Cta Count " +
         std::to_string(result.taps));
  ++level_;
  if (!result.success) return Finish("solve-failed");
  if (result.taps == 0) return Finish("zero-taps");
  // With 12 cars, 11 taps stop the test and 12 pass.
  if (result.taps < cars) return Finish("fewer-taps-than-cars");
  return level_ <= last_ || Finish({});
}

void AutoTest::RunToEnd() {
  while (Step()) {
  }
}

std::string AutoTest::Summary() const {
  return "autotest levels " + std::to_string(levels_) + " stopped " + (stopped_.empty() ? "none" : stopped_);
}

bool PTestGameLogic::EnsureContent() {
  // Assets already set are kept, but the colour count comes from loaded content, so a load happens
  // even when both were supplied.
  if (LevelDatabase && RandomizeConfigurations && colourCount_ > 0) return true;
  const auto content = LoadSwipeGeneratorContent(GameControllerSettings::Load());
  if (!content) return false;
  if (!LevelDatabase) LevelDatabase = content->catalogue;
  if (!RandomizeConfigurations) RandomizeConfigurations = content->tuning;
  colourCount_ = content->ColorCount(GameMode);
  return true;
}

void PTestGameLogic::RunAutoTest() {
  if (!EnsureContent()) {
    engine::Log::Error("[PTestGameLogic] the generator's assets are unusable");
    return;
  }
  // Each level gets a fresh driver and an empty map, as a level start would.
  auto generate = [this](int32_t level, EGameMode mode) {
    gameLogic = std::make_shared<PGameLogic>(LevelDatabase, RandomizeConfigurations);
    gameLogic->InitGame(PMap(), level, mode, {}, colourCount_, engine::Random::Global());
    return static_cast<int32_t>(gameLogic->GetCars().size());
  };
  // Searches the level that generate has just put in gameLogic; Step calls the two in that order
  // without yielding between them.
  auto solve = [this] {
    AutoTest::Solve s;
    gameLogic->GetCtaCountAndHint(s.success, s.taps, true);
    return s;
  };
  test_ = std::make_unique<AutoTest>(startLevelInAutoTest, endLevelInAutoTest, GameMode, genOne, generate, solve,
                                     [](const std::string& line) { engine::Log::Info(line); });
  StartRoutine(Paced());
}

engine::Routine PTestGameLogic::Paced() {
  while (test_->Step()) co_await engine::Seconds(kPause);
  engine::Log::Info(test_->Summary());
}

void PTestGameLogic::Test() {
  if (!EnsureContent()) return;
  map = PMap(mapWidth, mapHeight);
  gameLogic = std::make_shared<PGameLogic>(LevelDatabase, RandomizeConfigurations);
  gameLogic->InitGame(map, 20, GameMode, {}, colourCount_, engine::Random::Global());
  bool success = false;
  int32_t taps = 0;
  gameLogic->GetCtaCountAndHint(success, taps, true);
}

}  // namespace Vexlo
#endif
