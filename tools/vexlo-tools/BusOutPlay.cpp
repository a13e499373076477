// vexlo-tools busout play: a scripted player of the bus-out road in the real game loop. From a new
// install it plays the scripted first level, claims the win, goes home, closes what pops up there,
// presses Play and wins the next level, and so on, tapping the cars in the checker's winning order
// once the board has settled. Each action is also written as a line of a `vexlo --script`.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BusOutLevels.h"
#include "Commands.h"
#include "GameRunner.h"
#include "app/SceneGameManager.h"
#include "busout/BusOutModel.h"
#include "busout/GameBusOutManager.h"
#include "engine/Button.h"
#include "engine/Driver.h"
#include "engine/Time.h"
#include "ui/DialogMainMenu.h"
#include "ui/FailDialog.h"
#include "ui/UIDialogController.h"

namespace tools {
namespace {

using Vexlo::GameBusOutManager;

const char* kHelp =
    "usage: vexlo-tools busout play [--data-dir D] [--assets A] [--clock T] [--remote-config F]\n"
    "                               [--until-level N] [--jam-at K] [--script-out FILE]\n"
    "  --variant ftec|msl|findcar (repeatable) switches a developer variant on, as vexlo --variant does.\n"
    "  Runs the game headless, boot included, as a player of the Play button's bus-out mode: a new\n"
    "  install starts on the scripted first level. In a level it taps the cars at their screen points\n"
    "  in the checker's winning order, each once the board has settled and the tap gate takes it; on\n"
    "  the win dialog it taps the claim; on the home screen it closes the pop-ups and presses Play.\n"
    "  With --jam-at K, the first level from counter K on for which the checker finds a tap order\n"
    "  that jams is played that way first, replayed from the fail dialog and then won. It stops on\n"
    "  the home screen once the level at counter N - 1 (default: the first levels of the two sets,\n"
    "  none repeated) is claimed, prints the transcript and 'played <n> won <n> replays <n>', and\n"
    "  exits 1 when a level was not won or N was not reached. --script-out writes its actions as a\n"
    "  script that `vexlo --headless --script` replays on a new install.\n";

/// Game time a level may take before the run gives up on it, in frames (10 minutes).
constexpr int64_t kLevelFrames = 10 * 60 * 60;

Vexlo::UIDialogController* Dialogs() { return Vexlo::UIDialogController::Instance(); }
int32_t Counter() { return Vexlo::UserProfileData::Ins()->CurrentBusOutLevel; }

class BusOutPlay : public GameRunner {
 public:
  BusOutPlay() : GameRunner("busout play") {}

  /// "played <n> won <n> replays <n>".
  std::string Summary() const override {
    return CountsLine({{"played", played_}, {"won", won_}, {"replays", replays_}});
  }

 protected:
  size_t PlainArguments() const override { return 0; }
  std::vector<std::string> ToolOptions() const override { return {"--until-level", "--jam-at", "--script-out"}; }

  std::string SetToolOption(const std::string& flag, const std::string& value) override {
    if (flag == "--script-out") {
      scriptOut_ = value;
      return value.empty() ? "an empty --script-out" : std::string{};
    }
    const std::optional<int64_t> n = WholeNumber(value);
    if (!n || *n > Vexlo::UserProfileData::kMaxLevel) return "bad " + flag + " '" + value + "'";
    if (flag == "--jam-at") jamAt_ = static_cast<int32_t>(*n);
    else if (*n == 0) return "--until-level must be at least 1";
    else untilLevel_ = static_cast<int32_t>(*n);
    return {};
  }

  std::string Prepare(const std::vector<std::string>&) override {
    if (untilLevel_ > 0) return {};
    // By default the road runs as far as the two sets go without repeating a level.
    std::string error;
    const auto hard = Vexlo::LoadBusOutLevelSet(Vexlo::BusOutLevelSetPath("hard"), BusOutPalette(), error);
    const auto normal = hard ? Vexlo::LoadBusOutLevelSet(Vexlo::BusOutLevelSetPath("normal"), BusOutPalette(), error)
                             : std::nullopt;
    if (!normal) return "unusable bus-out level set: " + error;
    untilLevel_ = hard->GetLength() + normal->GetLength();
    return {};
  }

  /// The road starts as a new player's: a folder without a profile boots into the first level.
  bool KeepsFreshInstall() const override { return true; }
  void SetLevelCounters(Vexlo::UserProfileData&) const override {}

  /// A new player lands in the scripted first level instead of at home.
  bool Landed() const override { return GameRunner::Landed() || InLevelScene(); }

  std::string Play() override {
    std::string failure = PlayRoad();
    if (!scriptOut_.empty()) {
      // The boot's frames are the first wait: the replay starts with the game.
      script_.Note("quit", engine::Time::frameCount);
      if (!WriteOutput("busout play", scriptOut_, script_.Text()) && failure.empty()) failure = "cannot write the script";
    }
    return failure;
  }

 private:
  /// The bus-out scene is up and no scene change runs.
  static bool InLevelScene() {
    const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
    return scenes && scenes->IsInBusOut() && GameBusOutManager::Ins() && !Vexlo::SceneGameManager::IsInSceneTransition;
  }

  /// The home screen, with no bus-out scene left.
  static bool AtHome() {
    return Dialogs() && Dialogs()->IsShowed<Vexlo::DialogMainMenu>() && !Vexlo::SceneGameManager::IsInSceneTransition &&
           !GameBusOutManager::Ins();
  }

  /// Level after level until home at counter N; the reason when the road stops short.
  std::string PlayRoad() {
    for (;;) {
      if (!WaitUntil([] { return AtHome() || InLevelScene(); })) return "neither the home screen nor a level came up";
      if (AtHome()) {
        if (Counter() >= untilLevel_) return {};
        if (std::string failure = EnterFromHome(); !failure.empty()) return failure;
        continue;
      }
      if (std::string failure = PlayLevel(); !failure.empty()) return failure;
    }
  }

  /// Closes the home screen's pop-ups one by one, as a player would, then presses Play.
  std::string EnterFromHome() {
    if (std::string failure = ClosePopUps([this](const engine::Button& close) { TapButton(close); }); !failure.empty())
      return failure;
    const Vexlo::DialogMainMenu* home = Dialogs()->GetDialog<Vexlo::DialogMainMenu>(false);
    engine::Button* play = home ? home->_btnGameplay.Get() : nullptr;
    if (!WaitUntil([play] { return Pressable(play); })) return "the home screen's Play button could not be pressed";
    TapButton(*play);
    if (!WaitUntil([] { return !AtHome(); })) return "Play on the home screen did nothing";
    return {};
  }

  /// One level from its build to its claim, a jam and its replay included.
  std::string PlayLevel() {
    const int32_t counter = Counter();
    ++played_;
    levelStart_ = engine::Time::frameCount;
    if (!AwaitBusOutBuild(Hands())) return "the build of level BusOut " + std::to_string(counter) + " was never seen";
    const Quazzle::LevelConfig level = GameBusOutManager::Ins()->_levelConfig;
    if (jamAt_ >= 0 && !jammed_ && counter >= jamAt_)
      if (const auto jam = Vexlo::FindBusOutJam(level, LiveBusOutRules(level, counter, BusOutBuildWatch::Previous()))) {
        jammed_ = true;
        if (std::string failure = TapBusOutCars(*jam, Hands()); !failure.empty()) return failure;
        if (std::string failure = Replay(); !failure.empty()) return "level BusOut " + std::to_string(counter) + ": " + failure;
        ++replays_;
      }
    if (std::string failure = WinAndClaimBusOutLevel(Hands()); !failure.empty()) return failure;
    ++won_;
    return {};
  }

  /// The dialog of that type is up.
  template <class T>
  static bool Shown() {
    Vexlo::UIDialogController* dialogs = Dialogs();
    return dialogs && dialogs->IsShowed<T>();
  }

  /// The player's waits, taps and frames as the shared level routine takes them.
  BusOutHands Hands() {
    return {[this](const std::function<bool()>& done) { return WaitUntil(done); }, [this](engine::Vector2 point) { TapAt(point); },
            [] { Frames(1); }, [this](const engine::Button& button) { TapButton(button); }};
  }

  /// The fail dialog's replay, then the level's rebuild.
  std::string Replay() {
    if (!WaitUntil(Shown<Vexlo::FailDialog>)) return "the jam brought no fail dialog";
    engine::Button* replay = Dialogs()->GetDialog<Vexlo::FailDialog>(false)->replayButton.Get();
    if (!WaitUntil([replay] { return Pressable(replay); })) return "the fail dialog offered no replay";
    BusOutBuildWatch::Forget();
    TapButton(*replay);
    if (!WaitUntil([] { return !Shown<Vexlo::FailDialog>() && BuildSeen(); })) return "the replay never rebuilt the level";
    return {};
  }

  static bool BuildSeen() { return BusOutBuildWatch::Seen(); }

  // ---- every action goes through the driver and into the script ----

  void TapAt(engine::Vector2 point) { script_.TapAt(point, engine::Time::frameCount); }

  /// By its path, as a script names it.
  void TapButton(const engine::Button& button) { script_.TapPath(button.gameObject()->Path(), engine::Time::frameCount); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      GameRunner::Frames(1);
      BusOutBuildWatch::Watch();
    }
  }

  /// Frames until done holds; false after the runner's bound or once the level's time is up.
  bool WaitUntil(const std::function<bool()>& done) const {
    const int64_t bound = static_cast<int64_t>(kWaitBound / engine::Driver::kFrameTime);
    for (int64_t frame = 0; frame < bound; ++frame) {
      if (done()) return true;
      if (engine::Time::frameCount - levelStart_ > kLevelFrames) return false;
      Frames(1);
    }
    return done();
  }

  int32_t untilLevel_ = 0, jamAt_ = -1;
  std::string scriptOut_;
  bool jammed_ = false;
  int32_t played_ = 0, won_ = 0, replays_ = 0;
  int64_t levelStart_ = 0;
  ScriptRecorder script_;
};

}  // namespace

int RunBusOutPlay(const Args& args) {
  return RunTool<BusOutPlay>(args, kHelp);
}

}  // namespace tools
