// vexlo-tools roadgrid play: a scripted player in the real game loop. It enters classic (or boss)
// play from the home screen and wins level after level as a player would: it closes first-time
// dialogs, taps cars in the level checker's order when their way is clear, claims each win at x1
// and replays a lost classic level with longer waits.
#include <cstdio>
#include <optional>

#include "Commands.h"
#include "RoadGridLevels.h"
#include "engine/Button.h"
#include "engine/Time.h"
#include "levels/LevelCheck.h"

namespace tools {
namespace {

using namespace Quazzle;

// The text must be kept in step with TakeOptions by hand. --data-dir, --assets, --clock,
// --remote-config, --first-time and --variant are listed here but not parsed in this class:
// TakeOptions hands them back through scan.Leave.
const char* kHelp =
    "usage: vexlo-tools roadgrid play [--data-dir D] [--assets A] [--clock T] [--remote-config F]\n"
    "                                 [--until-level N] [--boss] [--boss-crash] [--script-out FILE]\n"
    "                                 [--window] [--screenshot-at LEVEL FILE] [--first-time]\n"
    "  --variant ftec|msl|findcar (repeatable) switches a developer variant on, as vexlo --variant does.\n"
    "  Runs the game headless, boot included, enters classic play (boss play with --boss) from the\n"
    "  home screen and wins levels in order: it closes each first-time dialog, taps the cars in the\n"
    "  level checker's order once no red light is on their route and, watching each pedestrian's\n"
    "  walk, none would be on a crossing the car's drive touches (at most a minute: 'play wait car\n"
    "  <i> for <what> <s> s'; after 10 s a later car that leaves with its way clear goes first:\n"
    "  ', gives way to car <j>'); a car that holds a pedestrian is tapped once that one would set\n"
    "  off in step with the others whose walks are as long (at most 6 s). It claims each win at x1\n"
    "  and continues. A lost classic level ('play lost\n"
    "  <level> to <reasons>') is replayed with waits 0.5 s longer, at most 5 tries;\n"
    "  --boss-crash first taps a car that crashes and revives on the fail dialog. It stops once the\n"
    "  classic index reaches N (default: every shipped level) or after the boss win, prints the\n"
    "  transcript and 'played <n> won <n> retries <n>', and exits 1 when a level is lost for good or\n"
    "  takes more than 10 minutes of game time. --script-out writes its actions as a script.\n"
    "  --window plays in the desktop window; --screenshot-at writes FILE (PNG) once classic level\n"
    "  LEVEL is ready, prints 'shot screen <w> <h>', 'shot clear <r> <g> <b>' and per car either\n"
    "  'shot car <id> <x> <y> <r> <g> <b>' (a point on its body in screen pixels and the lit colour\n"
    "  drawn there, 0-255) or, under the interface, 'shot covered <id> <path>', then 'shot road <x> <y>'\n"
    "  per road cell clear of cars and 'shot ground <x> <y>' per cell beside a road that is none, each\n"
    "  where the interface leaves it in view, and stops.\n"
    "  The phone it plays on is online: the game's connection probe is answered locally, never sent.\n";

// Adds the command line, the level range and the outer loop to the level routine it inherits.
// TakeOptions has to run before Prepare, which fills in untilLevel_ only when no option has set
// it, and both before Play. In the methods that return a string, except Summary, an empty string
// means success and anything else is the failure message.
class RoadGridPlay : public RoadGridPlayer {
 public:
  RoadGridPlay() : RoadGridPlayer("roadgrid play") {}

  /// "played <n> won <n> retries <n>".
  std::string Summary() const override {
    // This class only reads the three counters; they are inherited from RoadGridPlayer.
    return CountsLine({{"played", played_}, {"won", won_}, {"retries", retries_}});
  }

 protected:
  size_t PlainArguments() const override { return 0; }

  // Options not known here are left in place rather than refused. The checks between options wait
  // until the loop is over, so "--boss-crash --boss" is as good as the other order.
  std::string TakeOptions(Args& args, size_t skip) override {
    OptionScan scan(args, skip);
    for (std::string a; scan.Next(a);) {
      std::string text;
      if (a == "--boss") boss_ = true;
      else if (a == "--boss-crash") bossCrash_ = true;
      else if (a == "--window") window_ = true;
      else if (a == "--until-level") {
        if (!scan.Value(text)) return "missing value after --until-level";
        const std::optional<int64_t> n = WholeNumber(text);
        if (!n) return "--until-level '" + text + "' is not a level count";
        untilLevel_ = static_cast<int32_t>(*n);
      } else if (a == "--script-out") {
        // An empty name is refused because Play reads an empty scriptOut_ as "no script wanted".
        if (!scan.Value(scriptOut_) || scriptOut_.empty()) return "missing value after --script-out";
      } else if (a == "--screenshot-at") {
        // Takes two values, the level first; the file is not read when the level is missing.
        if (!scan.Value(text) || !scan.Value(shotFile_)) return "--screenshot-at needs a LEVEL and a FILE";
        const std::optional<int64_t> n = WholeNumber(text);
        if (!n) return "--screenshot-at '" + text + "' is not a level index";
        shotLevel_ = static_cast<int32_t>(*n);
      } else scan.Leave(a);
    }
    if (bossCrash_ && !boss_) return "--boss-crash needs --boss";
    // shotLevel_ starts at -1, so a run without a screenshot passes this check.
    if (shotLevel_ >= 0 && !window_) return "--screenshot-at needs --window";
    return {};
  }

  std::string Prepare(const std::vector<std::string>&) override {
    std::string error;
    const auto tutorial = LoadLevelEscapeDatabase(*RoadGridSetPath("roadgrid-tutorial"), error);
    if (!tutorial) return "unusable tutorial set: " + error;
    const auto main = LoadLevelEscapeDatabase(*RoadGridSetPath("roadgrid-main"), error);
    if (!main) return "unusable main set: " + error;
    tutorialCount_ = tutorial->GetLength();
    // The default end is one past the last index over both sets: with 5 tutorial and 100 main
    // levels it is 105, reached once the level at index 104 is won.
    if (untilLevel_ < 0) untilLevel_ = tutorialCount_ + main->GetLength();
    return {};
  }

  // Deliberately empty, so this override leaves the profile's level counters as they are.
  void SetLevelCounters(Vexlo::UserProfileData&) const override {}
  bool WantsWindow() const override { return window_; }

  std::string Play() override {
    // Set before any action, since the script's frames are counted from here.
    playStart_ = engine::Time::frameCount;
    // The boss counter moves to 0 only when classic play reaches the first boss level.
    if (boss_ && Vexlo::UserProfileData::Ins()->CurrentLevelBoss < 0)
      return "no boss level is open for this player yet (classic play opens the first)";
    std::string failure = PlayLevels();
    // A run can end well and still miss its picture, as with --until-level 3 and --screenshot-at
    // 7; that counts as a failure.
    if (failure.empty() && shotLevel_ >= 0 && !shot_)
      failure = "classic level " + std::to_string(shotLevel_) + " never came up for the screenshot";
    if (!scriptOut_.empty()) {
      // The script is written after a failed play too, so the actions up to the failure are kept.
      // A write error is reported only when there is no earlier failure to hide.
      if (!WriteOutput("roadgrid play", scriptOut_, script_.Text()) && failure.empty()) failure = "cannot write the script";
    }
    return failure;
  }

 private:
  // Each round plays one level, replays included. The game may go on to the next level by itself
  // or return home, so a round starts from whichever comes up.
  std::string PlayLevels() {
    for (;;) {
      if (!WaitUntil([] { return AtHome() || LevelStarted(); }, GameRunner::kWaitBound))
        return "neither the home screen nor a level came up";
      if (AtHome()) {
        // Covers a boss win whose return home was not seen at the end of the previous round;
        // without it Enter would start another level.
        if (boss_ && bossWon_) return {};
        // Pop-ups are closed before Enter, and through TapPath, so that these taps land in the
        // script as well.
        if (std::string failure = ClosePopUps([this](const engine::Button& close) { TapPath(close.gameObject()->Path()); });
            !failure.empty())
          return failure;
        Enter();
      }
      // Once the screenshot is taken the run ends here with an empty failure, whether or not the
      // level range is done.
      if (std::string failure = PlayLevel(); !failure.empty() || shot_) return failure;
      // The end is tested only after a level, so even --until-level 0 plays one. Boss play ignores
      // untilLevel_ and goes on until the boss is won and the home screen is back.
      if (boss_ ? bossWon_ && AtHomeAfterWin() : ClassicIndex() >= untilLevel_) return {};
    }
  }

  // Negative means not given; Prepare then replaces it with the number of shipped levels.
  int32_t untilLevel_ = -1;
  bool window_ = false;
  std::string scriptOut_;
};

}  // namespace

int RunRoadGridPlay(const Args& args) {
  return RunTool<RoadGridPlay>(args, kHelp);
}

}  // namespace tools
