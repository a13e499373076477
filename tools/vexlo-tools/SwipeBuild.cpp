// vexlo-tools swipe build: enters a challenge level in the real game, from the home screen, and
// prints its board as the spawner laid it out and the hint search's steps, then runs a script.
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "Commands.h"
#include "GameRunner.h"
#include "SwipeBoardHands.h"
#include "app/SceneGameManager.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "game/GameController.h"
#include "levels/LevelGenerator.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "ui/UITouchHandler.h"

namespace tools {
namespace {

const char* kHelp =
    "usage: vexlo-tools swipe build challenge-normal|challenge-hard INDEX [--data-dir D] [--clock T]\n"
    "                               [--screen WxH] [--script S]\n"
    "  --variant ftec|msl|findcar (repeatable) switches a developer variant on, as vexlo --variant does.\n"
    "  Runs the game headless, boot included, enters challenge INDEX of the difficulty through the\n"
    "  scene switcher and waits until its cars popped in. Then it prints\n"
    "    car <path> cell <x>,<y> angle <a> color <c> screen <px> <py>   (the path a swipe line takes)\n"
    "    hint <car> <dir>                                               (the hint search's steps)\n"
    "  runs S as vexlo --script does and prints the car lines again. A bad index exits 1.\n";

// Prepare turns the two arguments into difficulty_ and index_, which SetLevelCounters and Play
// read later; entered without it, the run would take the defaults, normal challenge 0.
class SwipeBuild : public GameRunner {
 public:
  SwipeBuild() : GameRunner("swipe build") {}

 protected:
  // The board word and the index; Prepare reads plain[0] without checking the size, so it relies
  // on this count.
  size_t PlainArguments() const override { return 2; }

  std::string Prepare(const std::vector<std::string>& plain) override {
    if (plain[0] == "challenge-normal") difficulty_ = Vexlo::ChallengeDifficulty::Normal;
    else if (plain[0] == "challenge-hard") difficulty_ = Vexlo::ChallengeDifficulty::Hard;
    else {
      RefuseAsUsage();
      return "unknown board '" + plain[0] + "' (challenge-normal or challenge-hard)";
    }
    std::string reason;
    const std::optional<int64_t> index = LevelIndexArgument(plain, reason);
    if (!index) return reason;
    // The range is checked before the cast narrows to 32 bits: 2147483648 is turned down here,
    // while 2147483647 passes and is left to the level lookup in Play.
    if (*index < 0 || *index > std::numeric_limits<int32_t>::max()) return "no challenge " + std::to_string(*index);
    index_ = static_cast<int32_t>(*index);
    return {};
  }

  // Play hands GoToGameplay a mode but no index, so the chosen number is put in the profile here,
  // in the same counter for normal and hard.
  void SetLevelCounters(Vexlo::UserProfileData& profile) const override { profile.CurrentLevelChallenge = index_; }

  std::string Play() override {
    Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
    if (!scenes) return "no scene switcher";
    // GetLevel below takes only a mode and an index, so the difficulty has to be set before it is
    // asked.
    Vexlo::GameController::SetChallenge(difficulty_);
    Vexlo::GameController::SetGameMode(Vexlo::EGameMode::Escapse);
    // Asked before the scene change, so an index past the set ends with a reason instead of a wait
    // for a board.
    if (!Vexlo::GameController::GetLevel(Vexlo::EGameMode::Escapse, index_))
      return "no challenge " + std::to_string(index_) + " of that difficulty";
    scenes->GoToGameplay(Vexlo::EGameMode::Escapse, true);
    // Remembers that spawning was seen. IsSpawningCar is false before the cars come as well as
    // after, so of the readings false, true, false only the last may count as ready.
    bool building = false;
    const bool ready = RunUntil([&building, scenes] {
      building = building || Vexlo::LevelObjectsSpawner::IsSpawningCar;
      const bool blocked = scenes->_blocker && scenes->_blocker->activeInHierarchy();
      return building && !Vexlo::LevelObjectsSpawner::IsSpawningCar && Vexlo::UITouchHandler::Enabled && !blocked &&
             SwipeBoardFramed();
    });
    if (!ready) return "the board never became ready for a swipe";
    PrintCars();
    PrintHint();
    return {};
  }

  // Reads the cars anew, so these lines show where the script left them; the hint steps are not
  // searched again.
  void AfterScript() override {
    PrintCars();
  }

 private:
  static void PrintCars() {
    for (const auto& ref : Vexlo::LevelObjectsSpawner::movables)
      if (const Vexlo::MovableController* car = ref.Get()) Print(CarLine(*car));
  }

  static std::string CarLine(const Vexlo::MovableController& car) {
    const Vexlo::PPoint cell = car.PositionInGridLevel2D();
    std::optional<engine::Vector2> screen = BoardPoint(car);
    // Without a screen point two dashes stand in, so the line keeps its number of fields; a point
    // at 412.5, 300.2 prints as "413 300".
    const std::string at = screen ? std::to_string(std::lround(screen->x)) + " " + std::to_string(std::lround(screen->y)) : "- -";
    return "car " + car.gameObject()->Path() + " cell " + std::to_string(cell.x) + "," + std::to_string(cell.y) +
           " angle " + std::to_string(car.Data.angle) + " color " + std::to_string(car.Data.ColorIndex) + " screen " + at;
  }

  /// The hint search's steps over the cars as they rest now.
  static void PrintHint() {
    for (const Vexlo::PHintInfo& step : RestingBoardHint()) {
      // The step's car belongs to the search, so the live one is looked up by its id; when none is
      // found the step still prints, with "?" as its car.
      const Vexlo::MovableController* car =
          step.Car ? Vexlo::LevelObjectsSpawner::GetCarById(step.Car->CarIdForHint) : nullptr;
      Print("hint " + (car ? car->gameObject()->name() : std::string("?")) + " " + SwipeDirName(step.MoveDirection));
    }
  }

  Vexlo::ChallengeDifficulty difficulty_ = Vexlo::ChallengeDifficulty::Normal;
  int32_t index_ = 0;
};

}  // namespace

int RunSwipeBuild(const Args& args) {
  return RunTool<SwipeBuild>(args, kHelp);
}

}  // namespace tools
