#pragma once
// The classic level table: one CSV row of counts per classic level, with a find-car or boss row
// after each classic level whose next number is one. The console writes it to the data folder over
// frames; `vexlo-tools levels export` writes it at once. Developer builds only.
#ifdef VEXLO_DEV_TOOLS
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "levels/SwipeLevel.h"

namespace Vexlo {

/// Where the table's levels come from; the game's own by default, a test's fixture otherwise.
struct LevelTableSources {
  using Lookup = std::function<std::shared_ptr<const Dravolin::Level>(int32_t index)>;
  /// Classic level i (from 0); null when there is none (its row counts 0).
  Lookup classic;
  /// Whether level number i + 1 is a find-car or a boss level.
  std::function<bool(int32_t number)> isFindCar, isBoss;
  /// The find-car and boss levels by their running counters from 0.
  Lookup findCar, boss;
  /// Colours a level's cars for classic play.
  std::function<void(Dravolin::Level&)> colour;
  /// The game's: the classic level system, else the mode's designed database; the mode rules; the
  /// controller's boss and find-car lookups; the classic colour sets.
  static LevelTableSources Game();
};

class LevelTableExport {
 public:
  static constexpr const char* kHeader =
      "Mode,Num Car,Num Granny, Num Bollard,Num Obstacles,Moves,Timers,Card Pink,Card Red,Card Orange,Card Yellow,"
      "Card Green,Card Teal,Card Blue,Card Light Purple,Card Dark Purple,Car Pink,Car Red,Car Orange,Car Yellow,"
      "Car Green,Car Teal,Car Blue,Car Light Purple,Car Dark Purple,Main Car";
  /// The console's range: classic levels 0 to 19999.
  static constexpr int32_t kConsoleFirst = 0, kConsoleLast = 19999;
  /// Work a frame may spend on the console's export, seconds.
  static constexpr double kFrameBudget = 0.008;
  /// The file under the data folder.
  static constexpr const char* kRelativePath = "/_Game/LevelData.csv";

  /// The rows of classic levels first to last (inclusive).
  LevelTableExport(int32_t first, int32_t last, LevelTableSources sources);
  /// Adds rows until every one is written or budget seconds of work are spent (at least one row);
  /// true once done.
  bool Step(double budget);
  bool Done() const { return next_ > last_; }
  /// The header and the rows so far, a line end between lines, none after the last.
  const std::string& Text() const { return text_; }
  /// Rows written so far.
  int32_t Rows() const { return rows_; }

  /// One row: the label, then the counts in header order; no line end. A null level counts 0.
  static std::string Row(const std::string& label, const Dravolin::Level* level, bool boss,
                         const std::function<void(Dravolin::Level&)>& colour);
  /// Writes text to <data folder>/_Game/LevelData.csv, replacing an earlier file; its path, or
  /// nothing with error set.
  static std::optional<std::string> WriteToDataFolder(const std::string& text, std::string& error);
  /// The console's export of first to last over frames (kFrameBudget each) on a persistent object;
  /// done gets the answer: "<path> rows <n>" or the write's failure. False while one runs already.
  static bool StartOverFrames(int32_t first, int32_t last, std::function<void(const std::string&)> done);

 private:
  void AddClassic(int32_t i);
  int32_t next_, last_;
  LevelTableSources sources_;
  int32_t findCarCounter_ = 0, bossCounter_ = 0, rows_ = 0;
  std::string text_;
};

}  // namespace Vexlo
#endif
