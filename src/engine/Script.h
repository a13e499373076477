#pragma once
// The headless script: one command per line, run in order through the Driver, each echoed to
// the transcript as "input <line>". Lines: wait S | tap PATH | tapat X Y | drag X1 Y1 X2 Y2 |
// swipe PATH up|down|left|right |
// focus lost S | dump ui | dump scene | check ui, console LINE (developer builds) | screenshot FILE | quit. Blank lines and lines starting with '#' are skipped.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
  enum class Kind {
    Wait, Tap, TapAt, Drag, Swipe, FocusLost, DumpUi, DumpScene, CheckUi,
#ifdef VEXLO_DEV_TOOLS
    Console,
#endif
    Screenshot, Quit
  };
  Kind kind = Kind::Wait;
  std::string text;         // the arguments as written, for the echo
  std::vector<double> numbers;
  std::string path;  // tap's object path, screenshot's file, or the console line
};

class Script {
 public:
  /// Longest duration a line (wait S, focus lost S) or a run's --seconds bound may name: 366 days.
  static constexpr double kMaxSeconds = 366.0 * 24 * 3600;
  /// Farthest a tapat or drag point may lie from the screen's origin, either way, in pixels.
  static constexpr double kMaxPixel = 1000000.0;
  /// Largest script file a run reads: far above any recorded play, far below what would strain memory.
  static constexpr size_t kMaxBytes = 16u << 20;
  /// Parses a script; on a bad line returns nullopt and sets error to "line N: reason".
  static std::optional<std::vector<ScriptLine>> Parse(const std::string& source, std::string& error);
};

/// Runs a script and then plain frames, under a frame budget (the --seconds bound).
class ScriptRunner {
 public:
  /// maxFrames < 0: no bound.
  ScriptRunner(std::vector<ScriptLine> lines, int64_t maxFrames);
  /// Runs one frame or one instant command; false once the run is over (quit, or the budget is spent).
  bool Step();
  bool quitRequested() const { return quit_; }
  /// Why the run stopped early (a screenshot that could not be written); empty otherwise.
  const std::string& failure() const { return failure_; }
  int64_t framesRun() const { return frames_; }
#ifdef VEXLO_DEV_TOOLS
  /// Answers a console line, an answer a transcript line each; none set answers "unavailable".
  using ConsoleHandler = std::function<std::vector<std::string>(const std::string& line)>;
  /// Sets the console lines' handler (the game's developer tools do); Engine::Reset clears it.
  static void SetConsole(ConsoleHandler handler);
  /// The handler's answers to line, or "unavailable" without one.
  static std::vector<std::string> AnswerConsole(const std::string& line);
#endif
  /// True while script lines remain.
  bool HasScript() const { return next_ < lines_.size() || waitFramesLeft_ > 0; }

 private:
  void RunFrame();
  void Execute(const ScriptLine& line);
  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  int64_t waitFramesLeft_ = 0;
  int64_t maxFrames_;
  int64_t frames_ = 0;
  bool quit_ = false;
  std::string failure_;
};

}  // namespace engine
