/*
 * Turns script text into a list of commands and plays them against the engine. Parse checks the
 * whole text before anything runs, so one bad line refuses the script, and the runner can rely on
 * how many numbers each command carries. Each Step then does one thing: a frame of a wait, the
 * next command, or a plain frame once the script has ended. A command writes its echo before it
 * acts, so whatever it causes follows it in the transcript.
 */
#include "engine/Script.h"

#include <cmath>
#include <sstream>

#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Transcript.h"
#include "engine/UiCheck.h"
#include "engine/WallClock.h"

namespace engine {
namespace {
// Succeeds only when exactly count finite numbers are left in the stream: a missing number, a bad
// one or an extra word all fail. On failure, out may already hold the numbers read so far.
bool ParseNumbers(std::istringstream& in, size_t count, std::vector<double>& out) {
  for (size_t i = 0; i < count; ++i) {
    std::string token;
    if (!(in >> token)) return false;
    try {
      size_t used = 0;
      double v = std::stod(token, &used);
      // stod stops at the first character it can't use: "3s" gives 3 with used 1 of 2, and is
      // refused. It also accepts "inf" and "nan", hence the finite test. A value out of range,
      // such as 1e999, throws and ends in the catch.
      if (used != token.size() || !std::isfinite(v)) return false;
      out.push_back(v);
    } catch (...) {
      return false;
    }
  }
  std::string extra;
  return !(in >> extra);
}

// Both ends are included, so 0 and 31622400 seconds pass. The size is tested first, which makes
// reading numbers[0] valid.
bool IsDuration(const std::vector<double>& numbers) {
  return numbers.size() == 1 && numbers[0] >= 0 && numbers[0] <= Script::kMaxSeconds;
}

bool ArePoints(const std::vector<double>& numbers) {
  for (double v : numbers)
    if (std::fabs(v) > Script::kMaxPixel) return false;
  return true;
}

/// A line as a message may quote it: printable, and cut short past 80 characters.
std::string Quoted(const std::string& line) {
  std::string out;
  // Works byte by byte: a control character can't break up the message, and a two-byte UTF-8
  // letter shows as two question marks.
  for (char c : line.substr(0, 80)) out += c >= ' ' && c <= '~' ? c : '?';
  return line.size() > 80 ? out + "..." : out;
}

#ifdef VEXLO_DEV_TOOLS
// The developer console's line is not listed, which keeps the refusal of a long line within its bound.
const char* kCommands = "wait S, tap PATH, tapat X Y, drag X1 Y1 X2 Y2, swipe PATH up|down|left|right, focus lost S, dump ui, dump scene, check ui, screenshot FILE, quit";
#else
// Shown when a command is unknown. Keep it in step with the words Parse accepts in this build.
const char* kCommands = "wait S, tap PATH, tapat X Y, drag X1 Y1 X2 Y2, swipe PATH up|down|left|right, focus lost S, dump ui, dump scene, screenshot FILE, quit";
#endif

// The carriage return is in the set because getline cuts only at the newline, so files with
// Windows line ends parse too.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}
}  // namespace

std::optional<std::vector<ScriptLine>> Script::Parse(const std::string& source, std::string& error) {
  std::vector<ScriptLine> lines;
  std::istringstream all(source);
  std::string raw;
  int number = 0;
  while (std::getline(all, raw)) {
    // Blank and comment lines count as well, so the number in a message matches the line in the
    // file.
    ++number;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string word;
    in >> word;
    ScriptLine s;
    // Inner spaces are kept, so a path may contain them: "tap Menu/Play Button" gives the path
    // "Menu/Play Button". A '#' after a command is likewise part of its arguments.
    std::string rest = Trim(line.substr(word.size()));
    s.text = rest;
    bool ok = true;
    if (word == "wait") {
      s.kind = ScriptLine::Kind::Wait;
      ok = ParseNumbers(in, 1, s.numbers) && IsDuration(s.numbers);
    } else if (word == "tap") {
      s.kind = ScriptLine::Kind::Tap;
      s.path = rest;
      ok = !rest.empty();
    } else if (word == "tapat") {
      s.kind = ScriptLine::Kind::TapAt;
      ok = ParseNumbers(in, 2, s.numbers) && ArePoints(s.numbers);
    } else if (word == "drag") {
      s.kind = ScriptLine::Kind::Drag;
      ok = ParseNumbers(in, 4, s.numbers) && ArePoints(s.numbers);
    } else if (word == "swipe") {
      s.kind = ScriptLine::Kind::Swipe;
      // The last space splits off the direction, which leaves spaces in the path intact: "swipe
      // Main List up" gives the path "Main List" and the numbers 0 and 1. With a single word there
      // is no space, the path stays empty and the line is refused.
      const size_t cut = rest.find_last_of(' ');
      const std::string dir = cut == std::string::npos ? "" : rest.substr(cut + 1);
      s.path = cut == std::string::npos ? "" : Trim(rest.substr(0, cut));
      const double dx = dir == "right" ? 1 : dir == "left" ? -1 : 0, dy = dir == "up" ? 1 : dir == "down" ? -1 : 0;
      s.numbers = {dx, dy};
      ok = !s.path.empty() && (dx != 0 || dy != 0);
    } else if (word == "focus") {
      std::string lost;
      in >> lost;
      s.kind = ScriptLine::Kind::FocusLost;
      // The order matters: the stream must be past "lost" before the seconds are read.
      ok = lost == "lost" && ParseNumbers(in, 1, s.numbers) && IsDuration(s.numbers);
      // Drops the four letters of "lost", since the echo writes them itself. This runs for bad
      // lines too, and the min keeps substr from throwing when the rest is shorter.
      s.text = Trim(rest.substr(std::min(rest.size(), size_t{4})));
    } else if (word == "dump") {
      std::string what;
      in >> what;
      if (what == "ui") s.kind = ScriptLine::Kind::DumpUi;
      else if (what == "scene") s.kind = ScriptLine::Kind::DumpScene;
      else ok = false;
#ifdef VEXLO_DEV_TOOLS
    } else if (word == "check") {
      std::string what;
      in >> what;
      s.kind = ScriptLine::Kind::CheckUi;
      ok = what == "ui";
    } else if (word == "console") {
      s.kind = ScriptLine::Kind::Console;
      s.path = rest;
      ok = !rest.empty();
#else
    } else if (word == "console") {
      // The console exists only in developer builds: a player's build cannot read the line.
      ok = false;
#endif
    } else if (word == "screenshot") {
      s.kind = ScriptLine::Kind::Screenshot;
      s.path = rest;
      ok = !rest.empty();
    } else if (word == "quit") {
      s.kind = ScriptLine::Kind::Quit;
      ok = rest.empty();
    } else {
      error = "line " + std::to_string(number) + ": unknown command '" + Quoted(word) + "' in '" + Quoted(line) +
              "' (commands: " + kCommands + ")";
      return std::nullopt;
    }
    if (!ok) {
      using K = ScriptLine::Kind;
      const bool duration = s.kind == K::Wait || s.kind == K::FocusLost;
      const bool points = s.kind == K::TapAt || s.kind == K::Drag;
      // The casts print the limits as whole numbers, 31622400 rather than 31622400.000000.
      error = "line " + std::to_string(number) + ": cannot read '" + Quoted(line) + "'" +
              (duration ? " (seconds from 0 to " + std::to_string(static_cast<int64_t>(Script::kMaxSeconds)) + ")" : "") +
              (points ? " (pixels from -" + std::to_string(static_cast<int64_t>(Script::kMaxPixel)) + " to " +
                            std::to_string(static_cast<int64_t>(Script::kMaxPixel)) + ")"
                      : "");
      return std::nullopt;
    }
    lines.push_back(std::move(s));
  }
  return lines;
}

#ifdef VEXLO_DEV_TOOLS
namespace {
ScriptRunner::ConsoleHandler& Handler() {
  static ScriptRunner::ConsoleHandler handler;
  // The static initializer registers the reset hook once, on first use, however often the handler
  // is replaced.
  static bool hooked = (Engine::AddHook(Engine::Hook::Reset, [] { handler = nullptr; }), true);
  (void)hooked;
  return handler;
}
}  // namespace

void ScriptRunner::SetConsole(ConsoleHandler handler) { Handler() = std::move(handler); }

std::vector<std::string> ScriptRunner::AnswerConsole(const std::string& line) {
  return Handler() ? Handler()(line) : std::vector<std::string>{"unavailable"};
}
#endif

ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines, int64_t maxFrames)
    : lines_(std::move(lines)), maxFrames_(maxFrames) {}

// The frames this class runs itself all pass through here, which is how waits and plain frames
// count against the budget in Step.
void ScriptRunner::RunFrame() {
  Engine::Frame(Driver::kFrameTime);
  ++frames_;
}

bool ScriptRunner::Step() {
  if (quit_) return false;
  // Tested before waits and commands, so once the budget is spent the remaining lines don't run. A
  // budget of 0 ends the run on the first Step.
  if (maxFrames_ >= 0 && frames_ >= maxFrames_) return false;
  if (waitFramesLeft_ > 0) {
    --waitFramesLeft_;
    RunFrame();
    return true;
  }
  if (next_ < lines_.size()) {
    // next_ moves on before the command runs, so each line is executed once. A command adds
    // nothing to frames_ here; a quit or a failed screenshot makes this same Step return false.
    Execute(lines_[next_++]);
    return !quit_;
  }
  RunFrame();
  return true;
}

// Reads numbers by fixed index, so a line must carry as many as Parse gives its kind.
void ScriptRunner::Execute(const ScriptLine& line) {
  using K = ScriptLine::Kind;
  switch (line.kind) {
    case K::Wait:
      Transcript::Write("input", "wait " + line.text);
      // Rounds to the nearest whole frame. If a frame lasted 0.02 s, a wait of 0.055 s would be
      // 2.75 and become 3 frames, and one of 0.005 s would become none. The frames themselves run
      // in the following Steps.
      waitFramesLeft_ = std::llround(line.numbers[0] / Driver::kFrameTime);
      break;
    case K::Tap:
      Transcript::Write("input", "tap " + line.text);
      Driver::Tap(line.path);
      break;
    case K::TapAt:
      Transcript::Write("input", "tapat " + line.text);
      Driver::TapAt({static_cast<float>(line.numbers[0]), static_cast<float>(line.numbers[1])});
      break;
    case K::Drag:
      Transcript::Write("input", "drag " + line.text);
      Driver::Drag({static_cast<float>(line.numbers[0]), static_cast<float>(line.numbers[1])},
                   {static_cast<float>(line.numbers[2]), static_cast<float>(line.numbers[3])});
      break;
    case K::Swipe:
      Transcript::Write("input", "swipe " + line.text);
      // The numbers are the direction Parse made from the word: right is (1, 0), down is (0, -1).
      Driver::Swipe(line.path, {static_cast<float>(line.numbers[0]), static_cast<float>(line.numbers[1])});
      break;
    case K::FocusLost:
      Transcript::Write("input", "focus lost " + line.text);
      Engine::SetFocus(false);
      // The wall clock has to move between the two focus changes, so that the time passes while
      // focus is lost. No frame is run here.
      WallClock::Advance(line.numbers[0]);
      Transcript::Write("input", "focus gained");
      Engine::SetFocus(true);
      break;
    case K::DumpUi:
      Transcript::Write("input", "dump ui");
      // The first word becomes the tag and the rest the message. Without a space, find returns
      // npos and npos + 1 wraps to 0, so the whole line serves as both.
      for (auto& l : Driver::DumpUi()) Transcript::Write(l.substr(0, l.find(' ')), l.substr(l.find(' ') + 1));
      break;
    case K::DumpScene:
      Transcript::Write("input", "dump scene");
      // Drops six characters, the length of "scene " with its space, as the tag is passed
      // separately. substr throws if a line is shorter than that.
      for (auto& l : Driver::DumpScene()) Transcript::Write("scene", l.substr(6));
      break;
    case K::CheckUi: {
      Transcript::Write("input", "check ui");
      const std::vector<std::string> findings = UiCheck::Findings();
      for (const auto& f : findings) Transcript::Write("uicheck", f);
      // The total is written even when it is 0, so the transcript shows that the check ran.
      Transcript::Write("uicheck", std::to_string(findings.size()) + " findings");
      break;
    }
#ifdef VEXLO_DEV_TOOLS
    case K::Console:
      Transcript::Write("input", "console " + line.text);
      for (const std::string& answer : AnswerConsole(line.path)) Transcript::Write("console", answer);
      break;
#endif
    case K::Screenshot:
      Transcript::Write("input", "screenshot " + line.text);
      failure_ = Driver::Screenshot(line.path);
      // An empty result means success. A failure ends the run through the same flag as quit, so
      // quitRequested() is true in both cases and failure() tells them apart.
      quit_ = !failure_.empty();
      break;
    case K::Quit:
      Transcript::Write("input", "quit");
      quit_ = true;
      break;
  }
}

}  // namespace engine
