#pragma once
// The bus-out level checks shared by `levels check` and `busout gen`, and the road that `busout play`
// and `shop play` both play.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Commands.h"
#include "busout/BusOutModel.h"
#include "engine/Math.h"
#include "levels/LevelConfig.h"

namespace Vexlo {
class BOCarObject;
}  // namespace Vexlo
namespace engine {
class Button;
}  // namespace engine

namespace tools {

/// What the checker made of one bus-out level.
struct BusOutLevelCheck {
  bool valid = false;
  int32_t seats = 0, colours = 0;
  /// Variants proven winnable of those the level can meet.
  int32_t proven = 0, variants = 0;
  int64_t nodes = 0;
  /// The winning order of the first variant (the script's for the scripted level).
  std::vector<int32_t> taps;
  /// Why it cannot ship; empty when it can.
  std::string problem;
};

/// The size of the bus-out palette the game paints cars with.
int32_t BusOutPalette();
/// Validates the level and proves every variant it can meet (and the script's, when scripted).
/// maxNodes bounds each variant's search; stopAtFailure ends at the first variant not proven.
BusOutLevelCheck CheckBusOutLevel(const Quazzle::LevelConfig& level, bool scripted, int32_t palette,
                                  int64_t maxNodes = 400000, bool stopAtFailure = false);
/// A set file in a folder named BusOut.
bool IsBusOutSet(const std::filesystem::path& path);
/// Checks a bus-out set and prints its line (and, with perLevel, a line per level and the
/// problems); true when every level is valid and proven.
bool CheckBusOutSet(const std::filesystem::path& path, bool perLevel);
/// The rules the live bus-out build meets for the level at that counter: the script's while the
/// scripted first level is due, else the counter's run mode and the queue's previous colour at the build.
Vexlo::BusOutRules LiveBusOutRules(const Quazzle::LevelConfig& level, int32_t counter, int32_t previous);
/// The car of that CarIdx on the live bus-out board, or null.
const Vexlo::BOCarObject* LiveBusOutCar(int32_t idx);
/// The live board has settled and a tap would reach the car (null: any car): no car on its way or
/// about to leave, no matching step due, the tap gate open and the first level's script allowing it.
bool BusOutBoardSettled(const Vexlo::BOCarObject* car);
/// The live bus-out build as the scripted players see it: the builder's end is hooked before the
/// station's set-up draws the passengers, so the rules the checker proves are the queue's.
class BusOutBuildWatch {
 public:
  /// Hooks the builder of a newly loaded bus-out scene; players call it after every frame.
  static void Watch();
  /// A build has ended since the last Forget.
  static bool Seen() { return seen_; }
  /// Waits for the next build, as a replay's.
  static void Forget() { seen_ = false; }
  /// The queue's previous colour at the last build's end (-1 before any).
  static int32_t Previous() { return previous_; }

 private:
  static inline bool seen_ = false;
  static inline int32_t previous_ = -1;
};
/// How a scripted player waits (false: it gave up), taps a screen point, runs one frame and
/// presses a button (the win dialog's claim) by its path.
struct BusOutHands {
  std::function<bool(const std::function<bool()>&)> waitUntil;
  std::function<void(engine::Vector2)> tapAt;
  std::function<void()> frame;
  std::function<void(const engine::Button&)> press;
};
/// Taps each car of the order once the board has settled and the tap gate takes it, where a player
/// sees it; stops once the level is decided. The reason when a car cannot be tapped.
std::string TapBusOutCars(const std::vector<int32_t>& taps, const BusOutHands& hands);
/// Waits in the bus-out scene for the level's build (the scripted first level has none to see);
/// false when it never came.
bool AwaitBusOutBuild(const BusOutHands& hands);
/// The built level as the scripted players play it: the cars tapped in the checker's winning order,
/// the win dialog's claim x1 pressed once a player could, and the dialog gone. The reason, naming
/// the level, when it was not won or not claimed.
std::string WinAndClaimBusOutLevel(const BusOutHands& hands);
/// vexlo-tools busout gen: proposes bus-out levels of rising difficulty and keeps proven ones.
int RunBusOutGen(const Args& args);

}  // namespace tools
