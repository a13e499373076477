#pragma once
// The generator harness: the automatic test generates a range of levels of a mode and runs the
// hint search on each, stopping at the first level the search cannot clear, clears with no tap, or
// clears in fewer taps than it has cars. The scene component paces it a level per 0.005 s;
// `vexlo-tools swipe autotest` runs it at once. Developer builds only.
#ifdef VEXLO_DEV_TOOLS
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/GameMode.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "levels/GeneratorConfig.h"
#include "levels/LevelGenerator.h"

namespace Vexlo {

/// The automatic test of levels first to last (inclusive) of a mode.
class AutoTest {
 public:
  /// Generates level `level` of `mode` and returns its car count; throws when it cannot be built.
  using Generator = std::function<int32_t(int32_t level, EGameMode mode)>;
  /// The hint search on the level generated last.
  struct Solve {
    bool success = false;
    int32_t taps = 0;
  };
  using Solver = std::function<Solve()>;
  /// "Level {0} Result is {1} Cta Count {2}" for each solved level.
  using Log = std::function<void(const std::string& line)>;

  AutoTest(int32_t first, int32_t last, EGameMode mode, bool genOne, Generator generate, Solver solve, Log log);
  /// Tests the next level; false once the test is over.
  bool Step();
  /// Runs every remaining step at once.
  void RunToEnd();
  /// Levels generated so far.
  int32_t Levels() const { return levels_; }
  /// Why the test ended early ("solve-failed", "zero-taps", "fewer-taps-than-cars", "build-failed
  /// <why>"); empty while it runs or when it ran to its end (or stopped after its one level with genOne).
  const std::string& Stopped() const { return stopped_; }
  /// "autotest levels <n> stopped <reason>|none".
  std::string Summary() const;

 private:
  /// Ends the test with the reason (empty: it ran its course); false.
  bool Finish(std::string reason);
  int32_t level_, last_;
  EGameMode mode_;
  bool genOne_, over_ = false;
  Generator generate_;
  Solver solve_;
  Log log_;
  int32_t levels_ = 0;
  std::string stopped_;
};

/// The harness component: the test range, mode and switches with their defaults, the automatic
/// test paced a level per 0.005 s, and a single generation of level 20.
class PTestGameLogic : public engine::Component {
 public:
  /// Seconds between two levels of the paced test.
  static constexpr float kPause = 0.005f;
  /// The generator grid and the driver of the last single test.
  PMap map;
  std::shared_ptr<PGameLogic> gameLogic;
  int32_t mapWidth = 7, mapHeight = 7;
  /// Editor switches, not read by the harness.
  bool IsDrawPath = false, IsVerticalRunableMap = false;
  /// The generator's catalogue and tuning; the shipped ones when left empty.
  std::shared_ptr<const Dravolin::LevelDatabase> LevelDatabase;
  std::shared_ptr<const PRandomizeConfigurations> RandomizeConfigurations;
  int32_t startLevelInAutoTest = 0, endLevelInAutoTest = 10000;
  EGameMode GameMode = EGameMode::Boss;
  bool genOne = true;

  /// Starts the paced automatic test (the console's "Auto Test"); its summary is logged at the end.
  void RunAutoTest();
  /// The paced test's progress; null before the first start.
  const AutoTest* Running() const { return test_.get(); }
  /// Generates level 20 of GameMode on a new mapWidth x mapHeight grid and runs the hint search once.
  void Test();
  /// A pedestrian path builder over the map.
  PHumanPath CreateHumanPath() const { return map.GetHumanPath(); }

 private:
  /// Loads the shipped catalogue and tuning where none was set; false when they are unusable.
  bool EnsureContent();
  engine::Routine Paced();
  std::unique_ptr<AutoTest> test_;
  int32_t colourCount_ = 0;
};

}  // namespace Vexlo
#endif
