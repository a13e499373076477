#pragma once
// The runner that every tool playing the game extends: it runs the real game headless in this
// process, boot included, on a data folder (--data-dir or a scratch one), lets the tool play
// through engine::Driver, then runs a script as `vexlo --script` does. Its options run as vexlo's:
// --data-dir DIR, --assets DIR, --clock T, --remote-config FILE, --screen WxH, --script FILE; and
// --first-time. A tool's own options are taken out before these are checked.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "core/UserProfileData.h"
#include "engine/Script.h"
#include "levels/GridSystem.h"
#include "main/desktop/FrontEnd.h"

namespace Quazzle {
class CarObject;
}  // namespace Quazzle
namespace Vexlo {
class MovableController;
class UIDialogBase;
}  // namespace Vexlo
namespace engine {
class Button;
}  // namespace engine

namespace tools {

/// A scripted player's actions as the lines of a `vexlo --script`, each handed to the driver as it
/// is noted, after a wait for the frames since the line before.
class ScriptRecorder {
 public:
  /// A line at `frame` of the caller's count (a first line waits from frame 0).
  void Note(const std::string& line, int64_t frame);
  /// tapat at the point rounded to whole pixels.
  void TapAt(engine::Vector2 point, int64_t frame);
  /// tap PATH.
  void TapPath(const std::string& path, int64_t frame);
  /// tap PATH, or tapat its centre where the path finds another button (the cells of a list share
  /// their names).
  void TapButton(const engine::Button& button, int64_t frame);
  /// swipe PATH up|down|left|right.
  void Swipe(const std::string& path, const std::string& direction, int64_t frame);
  /// The script, a line each.
  std::string Text() const;

 private:
  std::vector<std::string> lines_;
  int64_t notedFrame_ = 0;
};

/// Walks a tool's own options in args past their first `skip` words, for TakeOptions: each word is
/// taken, with the word after it as its value where it has one, or left for the runner's options.
class OptionScan {
 public:
  OptionScan(Args& args, size_t skip)
      : args_(args), left_(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(skip)), next_(skip) {}
  /// The next word; false past the last, once args hold only the words left for the runner.
  bool Next(std::string& word);
  /// The word after the current one, taken as its value; false when there is none.
  bool Value(std::string& out);
  /// Leaves a word for the runner's options.
  void Leave(const std::string& word) { left_.push_back(word); }

 private:
  Args& args_;
  Args left_;
  size_t next_;
};

class GameRunner {
 public:
  /// Seconds of game frames the boot and a tool's waits may take before the run gives up.
  static constexpr double kWaitBound = 60.0;

  /// Where a player taps the car: the top centre of its tap collider, or, where a HUD button or a
  /// dimming covers that, the nearest point along the car's length that the board takes; none
  /// while the car is covered from end to end.
  static std::optional<engine::Vector2> BoardPoint(const Quazzle::CarObject& car);
  /// A button a player could press now: shown, usable, full size and on top at its centre.
  static bool Pressable(const engine::Button* button);
  /// Where a player presses a swipe car: its collider's centre as the camera shows it, when the
  /// press reaches the board there.
  static std::optional<engine::Vector2> BoardPoint(const Vexlo::MovableController& car);
  /// Prints a result line of the tool (after the transcript lines so far).
  static void Print(const std::string& line);
  /// `command` names the tool in its messages ("roadgrid build").
  explicit GameRunner(std::string command) : command_(std::move(command)) {}
  virtual ~GameRunner() = default;

  /// Runs the tool on args past their first `skip` words: 0 when it played, 1 with a one-line
  /// reason when what it was given cannot be played, 2 for a usage fault.
  int Run(const Args& command, size_t skip);

 protected:
  /// The plain arguments the tool takes.
  virtual size_t PlainArguments() const = 0;
  /// Takes the tool's own options out of args (past the first `skip` words); a usage fault refuses the run.
  virtual std::string TakeOptions(Args& args, size_t skip) {
    (void)args;
    (void)skip;
    return {};
  }
  /// The tool's own options that take a value (the runner's are taken already).
  virtual std::vector<std::string> ToolOptions() const { return {}; }
  /// One of ToolOptions with its value, before Prepare; a reason is a usage fault (exit 2).
  virtual std::string SetToolOption(const std::string& /*flag*/, const std::string& /*value*/) { return {}; }
  /// Checks the plain arguments before anything runs; a reason refuses the run (exit 1).
  virtual std::string Prepare(const std::vector<std::string>& plain) = 0;
  /// Sets the profile's level counters for what the tool plays; the only change an existing profile gets.
  virtual void SetLevelCounters(Vexlo::UserProfileData& profile) const = 0;
  /// Plays once the boot has landed; a reason fails the run (exit 1).
  virtual std::string Play() = 0;
  /// Runs after a script given with --script, while the scene it played is still there.
  virtual void AfterScript() {}
  /// The tool's last line, printed after the transcript's end; empty for none.
  virtual std::string Summary() const { return {}; }
  /// Where the boot lands before Play: the home screen.
  virtual bool Landed() const;
  /// True when the tool plays in the front-end's window: it opens before the boot, draws every frame.
  virtual bool WantsWindow() const { return false; }
  /// True when a folder without a profile is left as a new install finds it: nothing is written
  /// before the boot and SetLevelCounters is not asked.
  virtual bool KeepsFreshInstall() const { return false; }
  /// Makes the reason Prepare returns next a usage fault (exit 2), as for a file that cannot be read.
  void RefuseAsUsage() { refusalCode_ = 2; }
  /// The INDEX of "SET|FILE INDEX"; a missing or malformed one is a usage fault, with its reason.
  std::optional<int64_t> LevelIndexArgument(const std::vector<std::string>& plain, std::string& reason);

  /// Runs frames through the driver until `done` holds; false when kWaitBound seconds passed first.
  static bool RunUntil(const std::function<bool()>& done);
  /// Runs n frames through the driver, each drawn in the window when one is open.
  static void Frames(int n);
  /// True with --first-time: a new profile keeps its once-only flags unset.
  bool FirstTime() const { return firstTime_; }
  /// A player's closing counts as "<word> <n>" pairs: "played 3 won 2 retries 1".
  static std::string CountsLine(std::initializer_list<std::pair<const char*, int64_t>> counts);
  /// A number as the tools print positions: three decimals.
  static std::string Fixed3(float v);
  /// A route as the tools print it: Success, HitCar <k>, HitWall or HitBoulder.
  static std::string RouteText(const Quazzle::GridSystem::Tap& tap);
  /// The screen point of the top centre of the car's tap collider as "<px> <py>"; "- -" without one.
  static std::string TapScreenPoint(const Quazzle::CarObject& car);
  /// That point in screen pixels; nothing without a tap collider or a camera.
  static std::optional<engine::Vector2> TapPoint(const Quazzle::CarObject& car);
  /// A press at the point reaches the gameplay touch input, not something over it.
  static bool ReachesBoard(engine::Vector2 point);
  /// Which pop-ups a player leaves up to answer them (an offer to take); none by default.
  using KeptPopUp = std::function<bool(const Vexlo::UIDialogBase&)>;
  /// A dialog shown over the home screen and not kept, with the button that dismisses it; null when none.
  static const Vexlo::UIDialogBase* OpenPopUp(engine::Button*& close, const KeptPopUp& keep = {});
  /// Closes the home screen's pop-ups one by one, each by `tap` on its button once a player could
  /// press it, saying "play closed <Type>"; kept ones stay up. The reason when one cannot be closed.
  static std::string ClosePopUps(const std::function<void(const engine::Button&)>& tap, const KeptPopUp& keep = {});

 private:
  /// Gives a folder without a profile one past the first bus-out level (unless the tool keeps a
  /// fresh install), or changes only the level counters of the one there.
  void PrepareProfile() const;
  /// Frames until the boot has landed; false past the bound.
  bool Boot() const;
  /// The script's lines, echoed and run as vexlo runs them; why they stopped early, if they did.
  static std::string RunScript(std::vector<engine::ScriptLine> lines);

  /// The window the frames are drawn in; null when headless. It takes no part in the game.
  static std::unique_ptr<desktop::FrontEnd> frontEnd_;
  /// Set once the window was closed: the game goes on headless and the run fails at its end.
  static bool frontEndClosed_;

  std::string command_;
  bool firstTime_ = false;
  int refusalCode_ = 1;
};

/// A runner tool's entry: its help when args ask for it, else a run of a fresh T on args past their
/// first word, the sub-command's.
template <class T>
int RunTool(const Args& args, const char* help) {
  if (PrintedHelp(args, help)) return 0;
  T tool;
  return tool.Run(args, 1);
}

}  // namespace tools
