// vexlo-tools busout build: builds a bus-out level in the real bus-out scene of the headless game
// and prints what the build made of it: the map and its checkpoint distances, the camera, every
// car with its seats, colour, route and tap point, and the seats per colour.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "Commands.h"
#include "GameRunner.h"
#include "app/SceneGameManager.h"
#include "busout/BOCarObject.h"
#include "busout/BusOutLevelController.h"
#include "busout/BusOutLevelRules.h"
#include "busout/BusOutTemplates.h"
#include "busout/CameraBusOutController.h"
#include "busout/GameBusOutManager.h"
#include "engine/Paths.h"
#include "levels/LevelCheck.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"

namespace tools {
namespace {

const char* kHelp =
    "usage: vexlo-tools busout build SET|FILE INDEX [--screen WxH] [--counter N] [--data-dir DIR]\n"
    "                                [--first-time] [--clock T] [--remote-config FILE] [--script FILE]\n"
    "  Runs the game headless, boot included, enters the bus-out scene and builds level INDEX of SET\n"
    "  (busout-hard or busout-normal) or of a level set FILE there, for a profile at bus-out counter\n"
    "  N (default 0: the scripted first level, its cars coloured in list order). It prints\n"
    "    map <W>x<H> extra <h> <v> camera <x> <y> <z>\n"
    "    car <CarIdx> <id> size <n> seats <n> colour <c> route Success|HitCar <k>|HitWall|HitBoulder\n"
    "        screen <px> <py>                     (the top centre of the car's tap collider)\n"
    "    seats <total> colours <c>:<n>,...        (in the order the colours first appear)\n"
    "  then runs the script as vexlo --script does. An index outside the set or a level the bus-out\n"
    "  mode refuses exits 1 with the reason, as does a file that is not a level set; a file that\n"
    "  cannot be read exits 2.\n";

std::string F(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

/// A bus-out set name to its file; any other text is a file name; nothing for an unknown set name.
std::optional<std::string> BusOutSetPath(const std::string& source) {
  const std::string prefix = "busout-";
  if (source.rfind(prefix, 0) != 0) return source;
  const std::string stem = source.substr(prefix.size());
  if (stem != "hard" && stem != "normal") return std::nullopt;
  return engine::Paths::AssetRoot() + "/Levels/BusOut/" + stem + ".json";
}

class BusOutBuild : public GameRunner {
 public:
  BusOutBuild() : GameRunner("busout build") {}

 protected:
  size_t PlainArguments() const override { return 2; }
  std::vector<std::string> ToolOptions() const override { return {"--counter"}; }

  std::string SetToolOption(const std::string&, const std::string& value) override {
    const std::optional<int64_t> n = WholeNumber(value);
    if (!n || *n > Vexlo::UserProfileData::kMaxLevel) return "bad counter '" + value + "'";
    counter_ = static_cast<int32_t>(*n);
    return {};
  }

  std::string Prepare(const std::vector<std::string>& plain) override {
    if (plain.size() < 2) return "give a level set (or file) and an INDEX";
    const std::optional<std::string> path = BusOutSetPath(plain[0]);
    if (!path) return "unknown level set '" + plain[0] + "' (busout-hard or busout-normal)";
    if (!std::ifstream(*path, std::ios::binary)) {
      RefuseAsUsage();
      return "cannot read " + *path;
    }
    std::string error;
    const auto set = Quazzle::LoadLevelEscapeDatabase(*path, error);
    if (!set) return "unusable level set " + plain[0] + ": " + error;
    const std::optional<int64_t> index = WholeNumber(plain[1]);
    if (!index || *index >= set->GetLength())
      return "no level '" + plain[1] + "' in " + plain[0] + ", a set of " + std::to_string(set->GetLength());
    level_ = *set->GetLevel(static_cast<int32_t>(*index));
    const auto palette = static_cast<int32_t>(Vexlo::BusOutLevelControllerSettings::Load()._carSkins.size());
    if (auto reason = Vexlo::ValidateBusOutLevel(level_, palette)) return "level " + plain[1] + " refused: " + *reason;
    return {};
  }

  void SetLevelCounters(Vexlo::UserProfileData& profile) const override {
    profile.CurrentBusOutLevel = counter_;
    // At counter 0 the scripted first level is still to be played.
    if (counter_ == 0) profile.IsTutorialBusOutLevel1 = false;
  }

  /// A player on the scripted first level lands in the bus-out scene instead of at home.
  bool Landed() const override { return GameRunner::Landed() || InBusOutScene(); }

  std::string Play() override {
    Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
    if (!scenes) return "no scene switcher";
    if (!InBusOutScene()) scenes->GoToGameplay(Vexlo::EGameMode::BusOut, true);
    if (!RunUntil([scenes] {
          return InBusOutScene() && !(scenes->_blocker && scenes->_blocker->activeInHierarchy());
        }))
      return "the bus-out scene never opened";
    Vexlo::BusOutLevelController* builder = Vexlo::GameBusOutManager::Ins()->GetLevelController();
    if (!builder) return "the bus-out scene has no level builder";
    bool built = false;
    builder->ActionGenLevelSuccess = [&built] { built = true; };
    builder->StartBuild(level_);
    if (!RunUntil([&built] { return built; })) return "the level was never built";
    builder->ActionGenLevelSuccess = nullptr;
    PrintLevel(*builder);
    return {};
  }

 private:
  static bool InBusOutScene() {
    const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
    return scenes && scenes->IsInBusOut() && Vexlo::GameBusOutManager::Ins() && !Vexlo::SceneGameManager::IsInSceneTransition;
  }

  void PrintLevel(const Vexlo::BusOutLevelController& builder) const {
    const Vexlo::GameBusOutManager* manager = Vexlo::GameBusOutManager::Ins();
    const Quazzle::ObstacleManager* obstacles = builder.GetObstacleManager();
    const Vexlo::CameraBusOutController* cameraControl = manager->_cameraBOController.Get();
    const engine::Camera* camera = cameraControl ? cameraControl->_cameraBusOut.Get() : nullptr;
    const engine::Vector3 pose = camera ? camera->transform()->position() : engine::Vector3{};
    Print("map " + std::to_string(level_.Width()) + "x" + std::to_string(level_.Height()) + " extra " +
          std::to_string(obstacles ? obstacles->GetHorizontalExtraCellsAmount() : 0) + " " +
          std::to_string(obstacles ? obstacles->GetVerticalExtraCellsAmount() : 0) + " camera " + F(pose.x) + " " +
          F(pose.y) + " " + F(pose.z));
    const Quazzle::GridSystem* grid = manager->GetGridSystem();
    for (const auto& ref : builder.GetCarManager()->ListCars) {
      const auto* car = dynamic_cast<const Vexlo::BOCarObject*>(ref.Get());
      if (car == nullptr || grid == nullptr) continue;
      Print("car " + std::to_string(car->CarIdx()) + " " + car->ID() + " size " + std::to_string(car->Size()) + " seats " +
            std::to_string(car->NumSeat) + " colour " + std::to_string(car->SkinIndex()) + " route " +
            RouteText(grid->PlanTap(car->GetCarConfig())) + " screen " + TapScreenPoint(*car));
    }
    std::string colours;
    for (const auto& [colour, seats] : builder.GetPassengerTypeData().Entries())
      colours += (colours.empty() ? "" : ",") + std::to_string(colour) + ":" + std::to_string(seats);
    Print("seats " + std::to_string(builder.GetTotalSeat()) + " colours " + colours);
  }

  int32_t counter_ = 0;
  Quazzle::LevelConfig level_;
};

}  // namespace

int RunBusOut(const Args& args) {
  if (WantsHelp(args)) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (args.empty() || args[0] != "build") {
    std::fprintf(stderr, "busout: unknown sub-command '%s'\n", args.empty() ? "" : args[0].c_str());
    std::fputs(kHelp, stderr);
    return 2;
  }
  BusOutBuild build;
  return build.Run(args, 1);
}

}  // namespace tools
