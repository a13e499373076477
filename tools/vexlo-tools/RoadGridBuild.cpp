// vexlo-tools roadgrid build: enters a road-grid level in the real game, from the home screen, and
// prints what the level set up: its budget, camera target, cars and a winning tap order.
#include <cstdio>
#include <optional>

#include "Commands.h"
#include "GameRunner.h"
#include "app/SceneGameManager.h"
#include "levels/LevelCheck.h"
#include "app/LevelClassicSystem.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MovableController.h"

namespace tools {
namespace {

using namespace Quazzle;

const char* kHelp =
    "usage: vexlo-tools roadgrid build SET|FILE INDEX [--screen WxH] [--data-dir DIR] [--first-time]\n"
    "                                  [--clock T] [--remote-config FILE] [--script FILE]\n"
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

const char* TypeName(LevelConfig::eCarType type) {
  return type == LevelConfig::eCarType::Bulldozer ? "Bulldozer" : "Standard";
}

class RoadGridBuild : public GameRunner {
 public:
  RoadGridBuild() : GameRunner("roadgrid build") {}

 protected:
  enum class Kind { Tutorial, Main, Boss, File };

  size_t PlainArguments() const override { return 2; }

  std::string Prepare(const std::vector<std::string>& plain) override {
    std::string reason;
    const std::optional<int64_t> index = LevelIndexArgument(plain, reason);
    if (!index) return reason;
    const std::optional<std::string> path = RoadGridSetPath(plain[0]);
    if (!path) return "unknown level set '" + plain[0] + "' (roadgrid-tutorial, roadgrid-main or roadgrid-boss)";
    kind_ = plain[0] == "roadgrid-tutorial" ? Kind::Tutorial
            : plain[0] == "roadgrid-main"   ? Kind::Main
            : plain[0] == "roadgrid-boss"   ? Kind::Boss
                                            : Kind::File;
    std::string error;
    set_ = LoadLevelEscapeDatabase(*path, error);
    if (!set_) return "unusable level set " + plain[0] + ": " + error;
    if (*index >= set_->GetLength())
      return "no level '" + plain[1] + "' in " + plain[0] + ", a set of " + std::to_string(set_->GetLength());
    index_ = static_cast<int32_t>(*index);
    const auto tutorial = LoadLevelEscapeDatabase(*RoadGridSetPath("roadgrid-tutorial"), error);
    if (!tutorial) return "unusable tutorial set: " + error;
    tutorialCount_ = tutorial->GetLength();
    return {};
  }

  void SetLevelCounters(Vexlo::UserProfileData& profile) const override {
    if (kind_ == Kind::Boss) profile.CurrentLevelBoss = index_;
    else profile.CurrentlevelClassic = kind_ == Kind::Tutorial ? index_ : tutorialCount_ + index_;
  }

  std::string Play() override {
    if (kind_ == Kind::File) Vexlo::LevelClassicSystem::Ins()->AssignLevelData(*set_);
    Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
    if (!scenes) return "no scene switcher";
    scenes->GoToGameplay(kind_ == Kind::Boss ? Vexlo::EGameMode::Boss : Vexlo::EGameMode::Classic, true);
    // The level is ready once its build has begun (ReadyToMove false) and its tutorial check has run,
    // and the screen takes taps once the transition's clouds and their blocker are gone, so a
    // script's first tap reaches the board.
    bool building = false;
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
    for (const auto& ref : spawner->ListCars)
      if (const CarObject* car = ref.Get()) Print(CarLine(*car));
    std::string order = "order";
    const int32_t classicLevel = manager->currentLevel == nullptr ? 0 : Vexlo::UserProfileData::Ins()->CurrentlevelClassic;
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
    std::string line = "car " + std::to_string(car.CarIdx()) + " " + car.ID() + " size " + std::to_string(car.Size()) +
                       " type " + TypeName(car.CarType) + " pos " + Fixed3(p.x) + " " + Fixed3(p.y) + " " + Fixed3(p.z) + " yaw " +
                       Fixed3(car.transform()->eulerAngles().y) + " route " + RouteText(car.PlanRoute());
    return line + " screen " + TapScreenPoint(car);
  }

  Kind kind_ = Kind::Main;
  int32_t index_ = 0;
  int32_t tutorialCount_ = 0;
  std::optional<LevelEscapeDatabase> set_;
};

}  // namespace

int RunRoadGridBuild(const Args& args) {
  if (WantsHelp(args)) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  RoadGridBuild build;
  return build.Run(args, 1);
}

}  // namespace tools
