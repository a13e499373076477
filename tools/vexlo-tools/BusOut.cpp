// vexlo-tools busout build: builds a bus-out level in the real bus-out scene of the headless game
// and prints what the build made of it: the map and its checkpoint distances, the camera, every
// car with its seats, colour, route and tap point, and the seats per colour.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "BusOutLevels.h"
#include "Commands.h"
#include "GameRunner.h"
#include "app/SceneGameManager.h"
#include "busout/BOCarObject.h"
#include "busout/BusOutLevelController.h"
#include "busout/BusOutLevelRules.h"
#include "busout/BusOutModel.h"
#include "busout/BusOutTemplates.h"
#include "busout/BusPassengerController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/CameraBusOutController.h"
#include "busout/GameBusOutManager.h"
#include "engine/Button.h"
#include "engine/Driver.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"

namespace tools {
namespace {

// Runs the busout sub-commands: RunBusOut picks the help text and hands the arguments to a runner
// object or, for gen and play, to another function. BusOutBuild checks and loads one level, enters
// the bus-out scene, builds the level and prints it; BusOutRun reuses those steps and then taps
// cars, printing what each tap did. SetToolOption must have stored the options before Prepare
// runs, and Prepare must have filled level_ before Play uses it. Steps report failure by returning
// a non-empty reason, so an empty string means success.
const char* kGroupHelp =
    "usage: vexlo-tools busout build SET|FILE INDEX [options]   (busout build --help)\n"
    "       vexlo-tools busout run SET|FILE INDEX [options]     (busout run --help)\n"
    "       vexlo-tools busout gen --set hard|normal [options]  (busout gen --help)\n"
    "       vexlo-tools busout play [options]                   (busout play --help)\n"
    "  build builds a level in the headless game, run plays it by taps, gen proposes proven levels,\n"
    "  play walks the bus-out road from a new install. SET is busout-hard or busout-normal.\n";

// The output lines described here are put together in PrintLevel, so a change to either needs the
// other changed too.
const char* kHelp =
    "usage: vexlo-tools busout build SET|FILE INDEX [--screen WxH] [--counter N] [--data-dir DIR]\n"
    "                                [--first-time] [--clock T] [--remote-config FILE] [--script FILE]\n"
    "  --variant ftec|msl|findcar (repeatable) switches a developer variant on, as vexlo --variant does.\n"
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

// The line formats come from Tap, Frame, Play and ModelTaps below, and the 30 s from kSettleBound;
// keep them in step.
const char* kRunHelp =
    "usage: vexlo-tools busout run SET|FILE INDEX --taps i,j,...|--model win|jam|random:SEED [--counter N]\n"
    "                              [--screen WxH] [--data-dir DIR] [--first-time] [--clock T]\n"
    "                              [--remote-config FILE] [--script FILE]\n"
    "  --variant ftec|msl|findcar (repeatable) switches a developer variant on, as vexlo --variant does.\n"
    "  Builds the level as busout build does, with its station, for a profile at bus-out counter N,\n"
    "  and taps each listed car (by CarIdx) at its screen point, as tapat does, once no car drives,\n"
    "  no passenger walks and the tap gate (the first level's script too) takes the car (waiting at most\n"
    "  30 s). It prints\n"
    "    tap <CarIdx> <route> slot <s>      (a free route and the slot it reserved)\n"
    "    tap <CarIdx> HitCar <k>|HitWall|HitBoulder    (a bump: no slot)\n"
    "    tap <CarIdx> refused               (nothing moved: no free slot, or the gate held it)\n"
    "    leave <CarIdx>                     (a full car starts to leave)\n"
    "    result win|jam|open after <n> taps (open: the taps ran out with cars left)\n"
    "  With --model win the taps are the checker's winning order, with --model jam an order the checker\n"
    "  finds to jam the station (none found exits 1), with --model random:SEED a random\n"
    "  order of cars free to leave, all under the rules this build meets (the script at counter 0,\n"
    "  else the counter's run mode and the queue's previous colour); first it prints\n"
    "    model <rules> taps <i,j,...> result win|jam|open    (what the model says the taps do)\n"
    "  then runs the script. A bad file, index or car exits 1, a usage error 2.\n";

// The ranges quoted here are worked out by ParamsFor in the generator: 8 + 22 cars and 3 + 3
// colours at full difficulty.
const char* kGenHelp =
    "usage: vexlo-tools busout gen --set hard|normal --count N --seed S [--hard-count H] [-o OUT]\n"
    "  Proposes N bus-out levels of rising difficulty (8 to 30 cars, 3 to 6 colours, then six-seat\n"
    "  cars, cars that block each other, boulders; a normal level easier than the hard levels around\n"
    "  it, placed among H hard levels) and keeps only candidates the checker proves in every variant.\n"
    "  Hard 0 is the scripted first level; hard 3 also jams in every variant. It prints a line per\n"
    "  level on stderr and the set's JSON on stdout or in OUT.\n";

/// A bus-out set name to its file; any other text is a file name; nothing for an unknown set name.
std::optional<std::string> BusOutSetPath(const std::string& source) {
  // Three outcomes: "busout-hard" gives the path of the set "hard", "busout-easy" gives nothing,
  // and "sets/a.json" comes back unchanged. A file whose own name starts with this prefix needs a
  // folder in front, such as "./", to be taken as a file.
  const std::string prefix = "busout-";
  // Searching backwards from position 0 can only match at the very start, so this is a starts-with
  // test.
  if (source.rfind(prefix, 0) != 0) return source;
  const std::string stem = source.substr(prefix.size());
  if (stem != "hard" && stem != "normal") return std::nullopt;
  return Vexlo::BusOutLevelSetPath(stem);
}

// The level and counter are protected rather than private because BusOutRun reads both when it
// works out the model's taps.
class BusOutBuild : public GameRunner {
 public:
  explicit BusOutBuild(const char* command = "busout build") : GameRunner(command) {}

 protected:
  // Prepare reads these two as plain[0], the set or file, and plain[1], the index.
  size_t PlainArguments() const override { return 2; }
  std::vector<std::string> ToolOptions() const override { return {"--counter"}; }

  // The flag is not looked at, because --counter is the only option that gets here; a subclass
  // with more options must handle its own first and pass on just this one.
  std::string SetToolOption(const std::string&, const std::string& value) override {
    const std::optional<int64_t> n = WholeNumber(value);
    // The upper limit is tested on the 64-bit value, before the cast below could cut it down to a
    // smaller number that looks valid.
    if (!n || *n > Vexlo::UserProfileData::kMaxLevel) return "bad counter '" + value + "'";
    counter_ = static_cast<int32_t>(*n);
    return {};
  }

  // Settles every reason to refuse the level, from the cheapest test to the loading of the set, so
  // that Play can rely on level_.
  std::string Prepare(const std::vector<std::string>& plain) override {
    std::string reason;
    const std::optional<int64_t> index = LevelIndexArgument(plain, reason);
    if (!index) return reason;
    const std::optional<std::string> path = BusOutSetPath(plain[0]);
    if (!path) return "unknown level set '" + plain[0] + "' (busout-hard or busout-normal)";
    // Opening the file once just to test it separates an unreadable file, a usage error with exit
    // code 2, from a readable file that holds no level set, which exits 1.
    if (!std::ifstream(*path, std::ios::binary)) {
      RefuseAsUsage();
      return "cannot read " + *path;
    }
    std::string error;
    // This is the same count that BusOutPalette gives the checker, so a level is judged against
    // the same number of colours in both places.
    const auto palette = static_cast<int32_t>(Vexlo::BusOutLevelControllerSettings::Load()._carSkins.size());
    const auto set = Vexlo::LoadBusOutLevelSet(*path, palette, error);
    if (!set) return "unusable level set " + plain[0] + ": " + error;
    // Indexes start at 0, so a set of 10 levels takes 0 to 9 and an empty set refuses every index.
    // The cast below relies on this test.
    if (*index >= set->GetLength())
      return "no level '" + plain[1] + "' in " + plain[0] + ", a set of " + std::to_string(set->GetLength());
    // The level is copied out because the set is a local and is gone when this method returns.
    level_ = *set->GetLevel(static_cast<int32_t>(*index));
    return {};
  }

  // The tutorial flag is cleared at counter 0 alone; with --counter 4 it keeps whatever value the
  // profile already had.
  void SetLevelCounters(Vexlo::UserProfileData& profile) const override {
    profile.CurrentBusOutLevel = counter_;
    // At counter 0 the scripted first level is still to be played.
    if (counter_ == 0) profile.IsTutorialBusOutLevel1 = false;
  }

  /// A player on the scripted first level lands in the bus-out scene instead of at home.
  bool Landed() const override { return GameRunner::Landed() || InBusOutScene(); }

  // The manager and builder need no null test here: EnterAndBuild returns an empty string only
  // after it has found both.
  std::string Play() override {
    if (std::string failure = EnterAndBuild(); !failure.empty()) return failure;
    PrintLevel(*Vexlo::GameBusOutManager::Ins()->GetLevelController());
    return {};
  }

  /// Enters the bus-out scene and builds the level there, its station set up.
  std::string EnterAndBuild() {
    Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
    if (!scenes) return "no scene switcher";
    // A run whose boot already ended in the bus-out scene skips both the closing of pop-ups and
    // the scene switch.
    if (!InBusOutScene()) {
      // What pops up over the home screen would take the level's taps.
      if (std::string failure = ClosePopUps([](const engine::Button& close) { engine::Driver::Tap(close.gameObject()->Path()); });
          !failure.empty())
        return failure;
      scenes->GoToGameplay(Vexlo::EGameMode::BusOut, true);
    }
    // Being in the scene is not enough: the blocker must be inactive too, the same condition the
    // tap gate sets before it takes a car.
    if (!RunUntil([scenes] {
          return InBusOutScene() && !(scenes->_blocker && scenes->_blocker->activeInHierarchy());
        }))
      return "the bus-out scene never opened";
    Vexlo::BusOutLevelController* builder = Vexlo::GameBusOutManager::Ins()->GetLevelController();
    if (!builder) return "the bus-out scene has no level builder";
    bool built = false;
    // Set before StartBuild, so that a build reported as done during that very call is noticed as
    // well.
    builder->ActionGenLevelSuccess = [&built] { built = true; };
    builder->StartBuild(level_);
    if (!RunUntil([&built] { return built; })) return "the level was never built";
    builder->ActionGenLevelSuccess = nullptr;
    return {};
  }

  // True also means that the game manager exists, which is why code that has waited for it uses
  // Ins() without a test.
  static bool InBusOutScene() {
    const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
    return scenes && scenes->IsInBusOut() && Vexlo::GameBusOutManager::Ins() && !Vexlo::SceneGameManager::IsInSceneTransition;
  }

  // Prepare's copy of the chosen level; the live build and the model's search both start from it,
  // so car indexes mean the same in both.
  Quazzle::LevelConfig level_;
  int32_t counter_ = 0;

 private:
  // Reads the live scene rather than the level file. Absent parts do not stop the output: without
  // an obstacle manager the extra cells print as 0, without a camera its position prints as 0 0 0,
  // and without a grid the car lines are left out.
  void PrintLevel(const Vexlo::BusOutLevelController& builder) const {
    const Vexlo::GameBusOutManager* manager = Vexlo::GameBusOutManager::Ins();
    const Quazzle::ObstacleManager* obstacles = builder.GetObstacleManager();
    const Vexlo::CameraBusOutController* cameraControl = manager->_cameraBOController.Get();
    const engine::Camera* camera = cameraControl ? cameraControl->_cameraBusOut.Get() : nullptr;
    const engine::Vector3 pose = camera ? camera->transform()->position() : engine::Vector3{};
    Print("map " + std::to_string(level_.Width()) + "x" + std::to_string(level_.Height()) + " extra " +
          std::to_string(obstacles ? obstacles->GetHorizontalExtraCellsAmount() : 0) + " " +
          std::to_string(obstacles ? obstacles->GetVerticalExtraCellsAmount() : 0) + " camera " + Fixed3(pose.x) + " " +
          Fixed3(pose.y) + " " + Fixed3(pose.z));
    const Quazzle::GridSystem* grid = manager->GetGridSystem();
    for (const auto& ref : builder.GetCarManager()->ListCars) {
      // The list holds references to a more general type, so an entry that is empty or not a
      // bus-out car gives null here and is passed over.
      const auto* car = dynamic_cast<const Vexlo::BOCarObject*>(ref.Get());
      if (car == nullptr || grid == nullptr) continue;
      // The route is the one planned on the board as just built. A car shown as HitCar may well be
      // free later, once the car in its way has left.
      Print("car " + std::to_string(car->CarIdx()) + " " + car->ID() + " size " + std::to_string(car->Size()) + " seats " +
            std::to_string(car->NumSeat) + " colour " + std::to_string(car->SkinIndex()) + " route " +
            RouteText(grid->PlanTap(car->GetCarConfig())) + " screen " + TapScreenPoint(*car));
    }
    std::string colours;
    // Entries keep their own order and are not sorted: colour 2 with 6 seats followed by colour 0
    // with 4 prints as "2:6,0:4".
    for (const auto& [colour, seats] : builder.GetPassengerTypeData().Entries())
      colours += (colours.empty() ? "" : ",") + std::to_string(colour) + ":" + std::to_string(seats);
    Print("seats " + std::to_string(builder.GetTotalSeat()) + " colours " + colours);
  }
};

/// Seconds a tap, and the end, wait for the board to settle.
constexpr double kSettleBound = 30.0;

// Plays a level by taps that come either from --taps or from the model; both end up in taps_, so
// Play has a single loop for them. parked_ carries the occupied slots from one frame to the next,
// which is how a departure is noticed.
class BusOutRun : public BusOutBuild {
 public:
  BusOutRun() : BusOutBuild("busout run") {}

 protected:
  // This list replaces the base class's list, so --counter has to be named again to stay accepted.
  std::vector<std::string> ToolOptions() const override { return {"--counter", "--taps", "--model"}; }

  std::string SetToolOption(const std::string& flag, const std::string& value) override {
    if (flag == "--model") {
      // A non-empty model_ is what later tells Prepare and Play that the taps come from the model.
      model_ = value;
      if (value == "win" || value == "jam") return {};
      // The 7 is the length of "random:", so "random:42" leaves "42" to be read as the seed.
      const std::optional<int64_t> seed = value.rfind("random:", 0) == 0 ? WholeNumber(value.substr(7)) : std::nullopt;
      if (!seed) return "bad --model '" + value + "' (win, jam or random:SEED)";
      randomSeed_ = static_cast<uint32_t>(*seed);
      return {};
    }
    if (flag != "--taps") return BusOutBuild::SetToolOption(flag, value);
    std::stringstream in(value);
    // "3,0,5" is read as cars 3, 0 and 5, kept in that order because it is the order of play. One
    // bad item refuses the whole list.
    for (std::string item; std::getline(in, item, ',');) {
      const std::optional<int64_t> n = WholeNumber(item);
      if (!n) return "bad tap list '" + value + "' (car indexes separated by commas)";
      taps_.push_back(static_cast<int32_t>(*n));
    }
    // An empty value yields no items, so the loop above never reports it and this test has to.
    return taps_.empty() ? "bad tap list '" + value + "'" : std::string{};
  }

  std::string Prepare(const std::vector<std::string>& plain) override {
    // The two sides are equal when both options were given and also when neither was, so one
    // comparison refuses both cases and lets exactly one through.
    if (taps_.empty() == model_.empty()) {
      RefuseAsUsage();
      return "give the cars to tap with --taps i,j,... or --model win|jam|random:SEED";
    }
    // The base class goes first because it fills level_, whose car count limits the taps below.
    if (std::string reason = BusOutBuild::Prepare(plain); !reason.empty()) return reason;
    // With --model the list is still empty here, so just typed taps are tested. A level of 8 cars
    // takes 0 to 7.
    for (int32_t tap : taps_)
      if (tap >= static_cast<int32_t>(level_.ListCars().size()))
        return "no car " + std::to_string(tap) + " in a level of " + std::to_string(level_.ListCars().size()) + " cars";
    return {};
  }

  std::string Play() override {
    if (std::string failure = EnterAndBuild(); !failure.empty()) return failure;
    Vexlo::GameBusOutManager* manager = Vexlo::GameBusOutManager::Ins();
    if (manager->BusStation() == nullptr) return "the bus-out scene has no station";
    // The model's taps are worked out after the build and before the first tap, since they depend
    // on the rules the live board started with.
    if (!model_.empty())
      if (std::string failure = ModelTaps(); !failure.empty()) return failure;
    auto decided = [manager] { return manager->GetGameState() == Vexlo::GameBusOutManager::GameState::Win || manager->IsLoseGame; };
    size_t done = 0;
    for (int32_t idx : taps_) {
      // The car is looked up afresh for each tap, because earlier taps may have taken it off the
      // board.
      const Vexlo::BOCarObject* car = LiveBusOutCar(idx);
      if (car == nullptr) return "car " + std::to_string(idx) + " is gone";
      // The wait can run out without the board settling; the tap is sent all the same, and shows
      // as refused if nothing moved.
      Settle(decided, car);
      // A level decided early leaves the remaining taps unplayed, so a list of 8 can end in
      // "result jam after 5 taps".
      if (decided()) break;
      Tap(*car);
      // Refused taps and bumps count too: this is the number of taps sent, not of cars parked.
      ++done;
    }
    // After the last tap, cars may still be driving, filling or leaving; this wait gives them time
    // to decide the level before the result is read.
    Settle(decided);
    const char* result = manager->GetGameState() == Vexlo::GameBusOutManager::GameState::Win ? "win"
                         : manager->IsLoseGame                                              ? "jam"
                                                                                            : "open";
    Print(std::string("result ") + result + " after " + std::to_string(done) + " taps");
    return {};
  }

 private:
  // Needs a station to exist; Play has already returned with a reason when there is none.
  static const Vexlo::BusStationController& Station() { return *Vexlo::GameBusOutManager::Ins()->BusStation(); }
  /// Frames until the board has settled with the gate open for the car (none: for any), or the
  /// level is decided; at most 30 s.
  void Settle(const std::function<bool()>& decided, const Vexlo::BOCarObject* car = nullptr) {
    // The limit is turned into a number of frames, so it measures game time and not the time on
    // the clock. At 0.02 s a frame it would be 1500 frames.
    const int64_t bound = static_cast<int64_t>(kSettleBound / engine::Driver::kFrameTime);
    for (int64_t frame = 0; frame < bound && !decided(); ++frame) {
      // Tested before a frame is run, so a board that is already settled costs no frames.
      if (BusOutBoardSettled(car)) return;
      Frame();
    }
  }
  /// One frame, then a line for every car that left its slot in it.
  void Frame() {
    engine::Driver::Frames(1);
    std::set<const Vexlo::BOCarObject*> parked;
    // A slot counts once it is working. A car that has reserved a slot but is still driving there
    // is not yet in the set, so it cannot be reported as leaving.
    for (const auto& slot : Station().BusSlots())
      if (slot && slot->IsWorking() && slot->GetCar()) parked.insert(slot->GetCar());
    // If cars 2 and 5 were parked after the previous frame and 5 alone is now, "leave 2" is
    // printed.
    for (const Vexlo::BOCarObject* car : parked_)
      if (!parked.count(car)) Print("leave " + std::to_string(car->CarIdx()));
    parked_ = std::move(parked);
  }
  /// Taps the car where tapat would, then reports what the tap did.
  void Tap(const Vexlo::BOCarObject& car) {
    // Where the HUD covers the car's middle, a player taps the car where it shows.
    if (const std::optional<engine::Vector2> point = BoardPoint(car))
      engine::Driver::TapAt({std::round(point->x), std::round(point->y)});
    // The game gets one frame to act on the tap. Going through Frame, not the driver directly,
    // keeps the parked set up to date, so a car that leaves in this same frame still gets its
    // line.
    Frame();
    const std::string head = "tap " + std::to_string(car.CarIdx()) + " ";
    Quazzle::GridSystem::Tap route;
    // The car's own path result is put in the grid's form so that RouteText words it just as in
    // the build output.
    route.Result = car.PathResult;
    route.CarHitId = car.CarIdHit;
    // A free route needs both a reserved slot and the car taken off the grid. A car that merely
    // started to move has bumped into something. With neither, the route is not printed, as this
    // tap did not move the car.
    if (const Vexlo::BusSlot* slot = Station().GetBusSlot(&car); slot != nullptr && car.IsRemoved)
      Print(head + RouteText(route) + " slot " + std::to_string(slot->Id()));
    else if (car.IsStartMove()) Print(head + RouteText(route));
    else Print(head + "refused");
  }

  /// The taps the model plays under the rules this build meets (the script, or the run mode of
  /// the counter and the queue's previous colour now), printed with the model's result.
  std::string ModelTaps() {
    const Vexlo::BusOutModel* game = Vexlo::GameBusOutManager::Ins()->Model();
    if (game == nullptr) return "the bus-out scene has no board";
    // The colour the game's draws followed at the level's start; the rest is worked out here.
    const Vexlo::BusOutRules rules = LiveBusOutRules(level_, counter_, game->Rules().draw.previous);
    if (model_ == "win") {
      const Vexlo::BusOutProof proof = Vexlo::ProveBusOutLevel(level_, rules);
      if (!proof.proven) return "the model finds no winning tap order under " + rules.name;
      // Nothing typed is lost by this assignment: Prepare refuses --taps together with --model.
      taps_ = proof.taps;
    } else if (model_ == "jam") {
      const std::optional<std::vector<int32_t>> jam = Vexlo::FindBusOutJam(level_, rules);
      if (!jam) return "the model finds no jamming tap order under " + rules.name;
      taps_ = *jam;
    } else {
      // The random order is played out on a separate model, so the live board stays untouched
      // until Play starts tapping.
      Vexlo::BusOutModel model(level_, std::make_shared<const Vexlo::BusOutRules>(rules));
      engine::Rng rng(randomSeed_);
      while (model.GetOutcome() == Vexlo::BusOutModel::Outcome::Playing) {
        std::vector<int32_t> free;
        // Cars that would park are the only ones collected, so a random order holds no bumps or
        // refused taps.
        for (int32_t car = 0; car < model.CarCount(); ++car)
          if (model.Probe(car) == Vexlo::BusOutModel::TapResult::Parked) free.push_back(car);
        // The outcome can still be Playing with no car free to park; without this exit the draw
        // below would pick from an empty list.
        if (free.empty()) break;
        // The upper bound of Range is exclusive, so with 3 free cars it draws 0, 1 or 2 and stays
        // inside the list.
        taps_.push_back(free[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(free.size())))]);
        // The tap is applied at once, because it can take up a slot or clear another car's way,
        // which changes who is free in the next round.
        model.Tap(taps_.back());
      }
      if (taps_.empty()) return "the model has no car to tap";
    }
    std::string list;
    for (int32_t t : taps_) list += (list.empty() ? "" : ",") + std::to_string(t);
    // All three ways of choosing taps are replayed from the start on a fresh model, so the printed
    // result is always found the same way and can be compared with the live result line that Play
    // prints at the end.
    Vexlo::BusOutModel replay(level_, std::make_shared<const Vexlo::BusOutRules>(rules));
    for (int32_t t : taps_) replay.Tap(t);
    const auto outcome = replay.GetOutcome();
    Print("model " + rules.name + " taps " + list + " result " +
          (outcome == Vexlo::BusOutModel::Outcome::Won ? "win" : outcome == Vexlo::BusOutModel::Outcome::Jammed ? "jam" : "open"));
    return {};
  }

  std::vector<int32_t> taps_;
  std::string model_;
  uint32_t randomSeed_ = 0;
  // The cars standing in working slots after the latest frame; Frame alone updates it.
  std::set<const Vexlo::BOCarObject*> parked_;
};

}  // namespace

int RunBusOut(const Args& args) {
  const std::string sub = args.empty() ? "" : args[0];
  // Play is passed on before the help is chosen, so its --help is left to RunBusOutPlay.
  if (sub == "play") return RunBusOutPlay(args);
  const char* help = sub == "build" ? kHelp : sub == "run" ? kRunHelp : sub == "gen" ? kGenHelp : kGroupHelp;
  // Help is tested before any sub-command starts, so asking for it exits 0 without running the
  // game. No sub-command or an unknown one gets the group's text.
  if (PrintedHelp(args, help)) return 0;
  if (sub == "gen") return RunBusOutGen(args);
  if (sub == "run") {
    BusOutRun run;
    return run.Run(args, 1);
  }
  if (sub != "build") {
    // A missing sub-command prints just the usage text, while an unknown one is named first; both
    // exit with 2.
    if (!sub.empty()) std::fprintf(stderr, "busout: unknown sub-command '%s'\n", sub.c_str());
    std::fputs(kGroupHelp, stderr);
    return 2;
  }
  BusOutBuild build;
  return build.Run(args, 1);
}

}  // namespace tools
