// vexlo-tools roadgrid build: enters a road-grid level in the real game, from the home screen, and
// prints what the level set up: its budget, camera target, cars and a winning tap order.
// vexlo-tools roadgrid run: the same level played tap by tap in the game and in the checker's model.
#include <cstdio>
#include <optional>
#include <random>

#include "Commands.h"
#include "GameRunner.h"
#include "app/SceneGameManager.h"
#include "levels/LevelCheck.h"
#include "app/LevelClassicSystem.h"
#include "engine/Button.h"
#include "engine/Driver.h"
#include "engine/EventSystem.h"
#include "game/GameController.h"
#include "roadgrid/TouchController.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MovableController.h"

namespace tools {
namespace {

using namespace Quazzle;

// Enters a road-grid level in the headless game and prints what it finds there. The build tool
// checks the set and index, points the profile's level counter at the wanted level, waits for the
// board and prints it. The run tool inherits all of that, works out a complete tap list in the
// grid model, then replays the list on the live cars and compares answer by answer. Failures
// travel as strings through the methods: an empty string means go on, any other text is the reason
// to stop.
const char* kHelp =
    "usage: vexlo-tools roadgrid build SET|FILE INDEX [--screen WxH] [--data-dir DIR] [--first-time]\n"
    "                                  [--clock T] [--remote-config FILE] [--script FILE]\n"
    "  --variant ftec|msl|findcar (repeatable) switches a developer variant on, as vexlo --variant does.\n"
    "  Runs the game headless, boot included, on DIR or a scratch folder, enters the level from the\n"
    "  home screen and waits until its cars can move. SET roadgrid-tutorial plays classic level INDEX,\n"
    "  roadgrid-main (or a FILE, which replaces the main set) classic level tutorials + INDEX,\n"
    "  roadgrid-boss boss level INDEX. A folder without a profile gets one past the first bus-out\n"
    "  level, its once-only dialogs seen unless --first-time; an existing profile changes only its\n"
    "  level counters. After the transcript it prints\n"
    "    budget <n> rule Classic|Moves\n"
    "    camera <x> <y> <z>                       (the default camera target)\n"
    "    car <CarIdx> <id> size <s> type <t> pos <x> <y> <z> yaw <deg>\n"
    "        route Success|HitCar <k>|HitWall|HitBoulder screen <px> <py>\n"
    "    order <CarIdx ...>                       (the tutorial's taps, else a solver's)\n"
    "  then runs the script as vexlo --script does. A bad set, index or file exits 1.\n";

const char* kRunHelp =
    "usage: vexlo-tools roadgrid run SET|FILE INDEX --model win|random:SEED [roadgrid build's options]\n"
    "  Builds the level as roadgrid build does and plays it in the game and in the level checker's\n"
    "  model side by side. With --model win the taps are the checker's winning order; with\n"
    "  random:SEED each tap picks at random among the cars the model still has (at most four taps a\n"
    "  car) while the moves last. First it prints\n"
    "    model taps <i,j,...> result win|lose|open\n"
    "  then taps each car at its screen point once no car drives or shakes and taps are on:\n"
    "    tap <CarIdx> Success|HitCar <k>|HitWall|HitBoulder      (the game's answer)\n"
    "    disagree tap <CarIdx> model <answer>                   (the model answered otherwise)\n"
    "    result win|lose|open after <n> taps\n"
    "  A tap the game does not take or a disagreement with the model exits 1. Walkers and red lights\n"
    "  are the scene's, not the model's: give a FILE without them to compare whole levels.\n";

// Every type other than Bulldozer prints as Standard, so a further car type needs its own branch
// to be told apart in the transcript.
const char* TypeName(LevelConfig::eCarType type) {
  return type == LevelConfig::eCarType::Bulldozer ? "Bulldozer" : "Standard";
}

// Prepare fills kind_, index_, tutorialCount_ and set_, and the counters and Play read them, so
// Prepare has to succeed first. The steps are overridable so that RoadGridRun can wrap each one
// and still call it.
class RoadGridBuild : public GameRunner {
 public:
  explicit RoadGridBuild(const char* command = "roadgrid build") : GameRunner(command) {}

 protected:
  // Decides the profile counter, the game mode and the source of the printed tap order. File
  // behaves like Main, except that its set is handed to the game before the level is entered.
  enum class Kind { Tutorial, Main, Boss, File };

  size_t PlainArguments() const override { return 2; }

  // Returns an empty string when the level can be entered, else the message for the user.
  std::string Prepare(const std::vector<std::string>& plain) override {
    std::string reason;
    const std::optional<int64_t> index = LevelIndexArgument(plain, reason);
    if (!index) return reason;
    const std::optional<std::string> path = RoadGridSetPath(plain[0]);
    if (!path) return "unknown level set '" + plain[0] + "' (roadgrid-tutorial, roadgrid-main or roadgrid-boss)";
    // The name alone decides: an argument that resolved to a path but is none of the three set
    // names counts as a file.
    kind_ = plain[0] == "roadgrid-tutorial" ? Kind::Tutorial
            : plain[0] == "roadgrid-main"   ? Kind::Main
            : plain[0] == "roadgrid-boss"   ? Kind::Boss
                                            : Kind::File;
    std::string error;
    set_ = LoadLevelEscapeDatabase(*path, error);
    if (!set_) return "unusable level set " + plain[0] + ": " + error;
    // Indices start at zero, so a set of 10 levels takes 0 to 9 and refuses 10.
    if (*index >= set_->GetLength())
      return "no level '" + plain[1] + "' in " + plain[0] + ", a set of " + std::to_string(set_->GetLength());
    index_ = static_cast<int32_t>(*index);
    // Needed for main levels and files, because the classic counter runs through the tutorials
    // before it reaches the main set.
    const auto tutorial = LoadLevelEscapeDatabase(*RoadGridSetPath("roadgrid-tutorial"), error);
    if (!tutorial) return "unusable tutorial set: " + error;
    tutorialCount_ = tutorial->GetLength();
    return {};
  }

  // Changes only the counter of the mode that will be played. With 5 tutorials, main level 3
  // becomes classic counter 5 + 3 = 8, while tutorial level 3 stays 3.
  void SetLevelCounters(Vexlo::UserProfileData& profile) const override {
    if (kind_ == Kind::Boss) profile.CurrentLevelBoss = index_;
    else profile.CurrentlevelClassic = kind_ == Kind::Tutorial ? index_ : tutorialCount_ + index_;
  }

  std::string Play() override {
    // Has to come before the scene change, so that the level is built from the file's set.
    if (kind_ == Kind::File) Vexlo::LevelClassicSystem::Ins()->AssignLevelData(*set_);
    Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
    if (!scenes) return "no scene switcher";
    scenes->GoToGameplay(kind_ == Kind::Boss ? Vexlo::EGameMode::Boss : Vexlo::EGameMode::Classic, true);
    // The level is ready once its build has begun (ReadyToMove false) and its tutorial check has run,
    // and the screen takes taps once the transition's clouds and their blocker are gone, so a
    // script's first tap reaches the board.
    bool building = false;
    // The building flag latches on the first frame that shows ReadyToMove false. If the value goes
    // true, false, true, the first true is ignored as left over from before the build, and only
    // the last one ends the wait.
    const bool ready = RunUntil([&building, scenes] {
      const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
      if (!manager) return false;
      building = building || !manager->ReadyToMove;
      const bool blocked = scenes->_blocker && scenes->_blocker->activeInHierarchy();
      return building && manager->ReadyToMove && !blocked;
    });
    if (!ready) return "the level never became ready to move";
    return PrintLevel();
  }

 private:
  std::string PrintLevel() const {
    const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
    const MapController* map = MapController::Ins();
    if (!manager->currentLevel || !map) return "no level was built";
    const Vexlo::GameQZRule& rule = manager->RuleGame();
    Print("budget " + std::to_string(manager->GetCurrentLevelMoves()) + " rule " +
          (rule.RuleGame == Vexlo::GameQZRule::Rule::Moves ? "Moves" : "Classic"));
    const engine::Vector3 target = map->_cameraTargetDefault->transform()->position();
    Print("camera " + Fixed3(target.x) + " " + Fixed3(target.y) + " " + Fixed3(target.z));
    const MovableController* spawner = manager->GetLevelController()->GetCarManager();
    // Entries whose reference is empty are passed over, so the transcript can hold fewer car lines
    // than the list has entries.
    for (const auto& ref : spawner->ListCars)
      if (const CarObject* car = ref.Get()) Print(CarLine(*car));
    std::string order = "order";
    const int32_t classicLevel = manager->currentLevel == nullptr ? 0 : Vexlo::UserProfileData::Ins()->CurrentlevelClassic;
    // For a tutorial the classic counter equals index_, so it finds the scripted taps directly.
    // Other levels are solved from their record, not from the live cars.
    if (kind_ == Kind::Tutorial) {
      for (int32_t idx : TutorialTapOrder(classicLevel)) order += " " + std::to_string(idx);
    } else {
      for (int32_t idx : SolveLevel(WithCarIndices(*manager->currentLevel)).Order) order += " " + std::to_string(idx);
    }
    Print(order);
    return {};
  }

  /// One car: record, pose, planned route, and where a finger would tap it.
  static std::string CarLine(const CarObject& car) {
    const engine::Vector3 p = car.transform()->position();
    // The route is a forecast for the board as it stands: a car printed as HitCar can turn to
    // Success once the car in its way has left.
    std::string line = "car " + std::to_string(car.CarIdx()) + " " + car.ID() + " size " + std::to_string(car.Size()) +
                       " type " + TypeName(car.CarType) + " pos " + Fixed3(p.x) + " " + Fixed3(p.y) + " " + Fixed3(p.z) + " yaw " +
                       Fixed3(car.transform()->eulerAngles().y) + " route " + RouteText(car.PlanRoute());
    return line + " screen " + TapScreenPoint(car);
  }

  Kind kind_ = Kind::Main;
  // Position inside the chosen set, not the classic counter.
  int32_t index_ = 0;
  // Length of the tutorial set, which is the classic counter of the first main level.
  int32_t tutorialCount_ = 0;
  // Outlives Prepare because Play still has to hand a file's set to the game.
  std::optional<LevelEscapeDatabase> set_;
};

/// The taps of a run and what the model says each does.
struct ModelRun {
  std::vector<int32_t> taps;
  // Runs parallel to taps: answers[i] is the model's answer to taps[i], so both must grow
  // together.
  std::vector<GridSystem::Tap> answers;
  // Stays open when cars are left but no rule ended the level. It points at string literals, so
  // copying the struct is enough to keep it valid.
  const char* result = "open";
};

// Adds the model and the tap replay to the build tool. The option must be stored before Prepare
// runs, because Prepare refuses an empty model_.
class RoadGridRun : public RoadGridBuild {
 public:
  RoadGridRun() : RoadGridBuild("roadgrid run") {}

 protected:
  std::vector<std::string> ToolOptions() const override { return {"--model"}; }

  std::string SetToolOption(const std::string& flag, const std::string& value) override {
    if (flag != "--model") return {};
    model_ = value;
    if (value == "win") return {};
    // Searching backwards from position 0 makes rfind a prefix test. For random:42 the seven
    // characters of the prefix are dropped and 42 is parsed.
    const std::optional<int64_t> seed = value.rfind("random:", 0) == 0 ? WholeNumber(value.substr(7)) : std::nullopt;
    if (!seed) return "bad --model '" + value + "' (win or random:SEED)";
    // Only the low 32 bits count, so two seeds that differ by a multiple of 2^32 pick the same
    // cars.
    seed_ = static_cast<uint32_t>(*seed);
    return {};
  }

  std::string Prepare(const std::vector<std::string>& plain) override {
    // Tested before the base class loads any set, so a missing option is reported ahead of a bad
    // set or index.
    if (model_.empty()) {
      RefuseAsUsage();
      return "give the taps with --model win|random:SEED";
    }
    return RoadGridBuild::Prepare(plain);
  }

  // A negative FirstLevelApplyMove counts as not shown yet. Only then is it set to 0, so a profile
  // that already holds a level number keeps it.
  void SetLevelCounters(Vexlo::UserProfileData& profile) const override {
    RoadGridBuild::SetLevelCounters(profile);
    // The moves banner is a once-only explanation too; it would cover the cars of its level.
    if (!FirstTime() && profile.FirstLevelApplyMove < 0) profile.FirstLevelApplyMove = 0;
  }

  std::string Play() override {
    // What pops up over the home screen would take the level's taps.
    if (std::string failure = ClosePopUps([](const engine::Button& close) { engine::Driver::Tap(close.gameObject()->Path()); });
        !failure.empty())
      return failure;
    if (std::string failure = RoadGridBuild::Play(); !failure.empty()) return failure;
    // Must run before the first real tap, because it takes the rule's MoveLeft as the starting
    // budget.
    const ModelRun run = PlayModel();
    std::string list;
    for (int32_t id : run.taps) list += (list.empty() ? "" : ",") + std::to_string(id);
    Print("model taps " + list + " result " + run.result);
    std::string failure;
    size_t done = 0;
    for (size_t i = 0; i < run.taps.size() && failure.empty(); ++i) {
      // The outcome of the wait is not examined: if it runs out, the tap is still tried and TapCar
      // reports what went wrong.
      RunUntil([] { return BoardSettled() || Decided(); });
      // A level that ends before the list does is no failure by itself; the comparison of results
      // below settles it.
      if (Decided()) break;
      failure = TapCar(run.taps[i], run.answers[i]);
      // A tap that failed is counted too: when the third one is refused, the transcript says after
      // 3 taps.
      ++done;
    }
    RunUntil([] { return BoardSettled() || Decided(); });
    const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
    const char* result = manager->GetGameState() == Vexlo::GameQZManager::GameState::Win    ? "win"
                         : manager->GetGameState() == Vexlo::GameQZManager::GameState::Lose ? "lose"
                                                                                             : "open";
    Print(std::string("result ") + result + " after " + std::to_string(done) + " taps");
    // A tap's own failure takes precedence over this one. The std::string makes it a comparison of
    // text; two const char pointers would compare addresses.
    if (failure.empty() && std::string(result) != run.result) failure = "the game's result is not the model's";
    return failure;
  }

 private:
  /// The taps and the model's answers, on the level's record under the rule it is played by.
  ModelRun PlayModel() const {
    const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
    const LevelConfig level = WithCarIndices(*manager->currentLevel);
    GridSystem model({}, level);
    const Vexlo::GameQZRule& rule = manager->RuleGame();
    const bool counts = rule.RuleGame == Vexlo::GameQZRule::Rule::Moves;
    int32_t moves = rule.MoveLeft;
    // Holds positions in _listCars, which double as car ids, so an id can index the list directly
    // below.
    std::vector<int32_t> left;
    for (int32_t i = 0; i < static_cast<int32_t>(level._listCars.size()); ++i) left.push_back(i);
    const std::vector<int32_t> order = SolveLevel(level).Order;
    // The same seed repeats the same picks with the same standard library. The standard fixes the
    // mt19937 numbers, but not how uniform_int_distribution maps them.
    std::mt19937 random(seed_);
    ModelRun run;
    // In win mode the taps end with the order, and cars still left then give open. In random mode
    // the cap is on the total: 5 cars allow 20 taps, however they are shared out.
    while (!left.empty() && run.taps.size() < (model_ == "win" ? order.size() : 4 * level._listCars.size())) {
      // Relies on the order naming a car that is still in left; for any other, find would yield
      // left.size(), one past the last entry.
      const size_t pick = model_ == "win" ? static_cast<size_t>(std::find(left.begin(), left.end(), order[run.taps.size()]) - left.begin())
                                          : std::uniform_int_distribution<size_t>(0, left.size() - 1)(random);
      const int32_t id = left[pick];
      const GridSystem::Tap tap = model.TapCar(level._listCars[static_cast<size_t>(id)]);
      run.taps.push_back(id);
      run.answers.push_back(tap);
      // Only a car that gets out leaves the list. A blocked one stays, and random mode may draw it
      // again.
      if (tap.Result == GridSystem::PathResult::Success) left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
      // Running into a wall is free, every other answer costs a move. With 3 moves, the answers
      // Success, HitWall, HitCar leave 3 - 1 - 0 - 1 = 1.
      if (counts && tap.Result != GridSystem::PathResult::HitWall) --moves;
      // The last car never loses on its own move; any other paid tap that empties the budget does.
      if (counts && moves <= 0 && !left.empty()) {
        run.result = "lose";
        return run;
      }
    }
    if (left.empty()) run.result = "win";
    return run;
  }

  // Needs a live game manager, so it is called only after the level has been entered.
  static bool Decided() {
    const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
    return manager->GetGameState() == Vexlo::GameQZManager::GameState::Win ||
           manager->GetGameState() == Vexlo::GameQZManager::GameState::Lose;
  }

  /// No car drives or shakes, no bump holds the lock and taps are on.
  static bool BoardSettled() {
    const MovableController* spawner = Vexlo::GameQZManager::Ins()->GetLevelController()->GetCarManager();
    for (const auto& ref : spawner->ListCars)
      if (const CarObject* car = ref.Get(); car != nullptr && (car->TweenMove().IsPlaying() || car->isHited)) return false;
    return !Vexlo::GameController::IsMultiHitCar() && !spawner->CarTilting && TouchController::IsEnableTouch;
  }

  /// Taps the car where a player would and compares the game's answer with the model's.
  static std::string TapCar(int32_t id, const GridSystem::Tap& want) {
    const MovableController* spawner = Vexlo::GameQZManager::Ins()->GetLevelController()->GetCarManager();
    const CarObject* car = spawner->GetCar(id);
    if (car == nullptr) return "no car " + std::to_string(id);
    std::optional<engine::Vector2> point;
    // The lambda assigns and tests in one step, so on success point holds the position from the
    // very frame that ended the wait.
    if (!RunUntil([&] { return (point = BoardPoint(*car)).has_value(); })) {
      const std::optional<engine::Vector2> at = TapPoint(*car);
      const engine::GameObject* top = at ? engine::EventSystem::RaycastTop(*at) : nullptr;
      return "car " + std::to_string(id) + " stays covered by " + (top ? top->Path() : std::string("nothing"));
    }
    engine::Driver::TapAt({std::round(point->x), std::round(point->y)});
    // The tap needs a frame to reach the car before IsStartMove can tell whether it was taken.
    Frames(1);
    if (!car->IsStartMove()) return "the game did not take the tap on car " + std::to_string(id);
    // The car's own fields are copied into the model's type so that both sides print and compare
    // alike. The route points stay unset and take no part.
    GridSystem::Tap got;
    got.Result = car->PathResult;
    got.CarHitId = car->CarIdHit;
    Print("tap " + std::to_string(id) + " " + RouteText(got));
    // Both parts must agree: HitCar 2 against HitCar 4 is a disagreement, although the kind of
    // answer is the same.
    if (got.Result == want.Result && got.CarHitId == want.CarHitId) return {};
    Print("disagree tap " + std::to_string(id) + " model " + RouteText(want));
    return "the game answered car " + std::to_string(id) + " otherwise than the model";
  }

  // Empty until --model is given, which is how Prepare notices that it is missing.
  std::string model_;
  uint32_t seed_ = 0;
};

}  // namespace

int RunRoadGridBuild(const Args& args) {
  return RunTool<RoadGridBuild>(args, kHelp);
}

int RunRoadGridRun(const Args& args) {
  return RunTool<RoadGridRun>(args, kRunHelp);
}

}  // namespace tools
