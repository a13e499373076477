// vexlo-tools roadgrid play: a scripted player in the real game loop. It enters classic (or boss)
// play from the home screen and wins level after level as a player would: it closes first-time
// dialogs, taps cars in the level checker's order when their way is clear, claims each win at x1
// and replays a lost classic level with longer waits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Commands.h"
#include "GameRunner.h"
#include "WalkerWatch.h"
#include "app/AdsManager.h"
#include "app/SceneGameManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Driver.h"
#include "engine/EventSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/BlackHoleBooster.h"
#include "game/GameController.h"
#include "engine/Screen.h"
#include "levels/LevelCheck.h"
#include "main/desktop/DrawList.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/CarSkins.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TouchController.h"
#include "roadgrid/TrafficLightObstacle.h"
#include "roadgrid/TutorialDialogs.h"
#include "ui/DialogMainMenu.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"
#include "ui/WinDialog.h"

namespace tools {
namespace {

using namespace Quazzle;
using Vexlo::EGameMode;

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

constexpr int kTries = 5;
/// Taps on a revive whose video did not come before the player gives up on it.
constexpr int kReviveTries = 3;
/// Seconds a tapped revive is given before its answer is looked for.
constexpr double kAnswerWait = 0.5;
/// Seconds between taps, and what each retry adds.
constexpr double kTapWait = 0.5, kRetryWait = 0.5;
/// A blocked car's way is looked at every frame, for at most a minute; after 10 s a later car whose
/// way is clear may go first.
constexpr int kClearFrames = 60 * 60, kGiveWayFrames = 10 * 60;
/// Frames a car that holds a walker may wait for it to set off in step with the others.
constexpr int kInStepFrames = 6 * 60;
/// Game time a level may take, in frames (10 minutes).
constexpr int64_t kLevelFrames = 10 * 60 * 60;

/// Where a car's body is looked at in the shot, in its unit box: on the top face, beside the cabin
/// and the arrows that sit on its middle line.
constexpr engine::Vector3 kShotSpot{0.3f, 0.5f, 0.2f};

class RoadGridPlay : public GameRunner {
 public:
  RoadGridPlay() : GameRunner("roadgrid play") {}

  /// "played <n> won <n> retries <n>".
  std::string Summary() const override {
    return "played " + std::to_string(played_) + " won " + std::to_string(won_) + " retries " + std::to_string(retries_);
  }

 protected:
  size_t PlainArguments() const override { return 0; }

  std::string TakeOptions(Args& args, size_t skip) override {
    Args kept(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(skip));
    for (size_t i = skip; i < args.size(); ++i) {
      const std::string& a = args[i];
      auto value = [&](std::string& out) {
        if (i + 1 >= args.size()) return false;
        out = args[++i];
        return true;
      };
      std::string text;
      if (a == "--boss") boss_ = true;
      else if (a == "--boss-crash") bossCrash_ = true;
      else if (a == "--window") window_ = true;
      else if (a == "--until-level") {
        if (!value(text)) return "missing value after --until-level";
        const std::optional<int64_t> n = WholeNumber(text);
        if (!n) return "--until-level '" + text + "' is not a level count";
        untilLevel_ = static_cast<int32_t>(*n);
      } else if (a == "--script-out") {
        if (!value(scriptOut_) || scriptOut_.empty()) return "missing value after --script-out";
      } else if (a == "--screenshot-at") {
        if (!value(text) || !value(shotFile_)) return "--screenshot-at needs a LEVEL and a FILE";
        const std::optional<int64_t> n = WholeNumber(text);
        if (!n) return "--screenshot-at '" + text + "' is not a level index";
        shotLevel_ = static_cast<int32_t>(*n);
      } else kept.push_back(a);
    }
    if (bossCrash_ && !boss_) return "--boss-crash needs --boss";
    if (shotLevel_ >= 0 && !window_) return "--screenshot-at needs --window";
    args = std::move(kept);
    return {};
  }

  std::string Prepare(const std::vector<std::string>&) override {
    std::string error;
    const auto tutorial = LoadLevelEscapeDatabase(*RoadGridSetPath("roadgrid-tutorial"), error);
    if (!tutorial) return "unusable tutorial set: " + error;
    const auto main = LoadLevelEscapeDatabase(*RoadGridSetPath("roadgrid-main"), error);
    if (!main) return "unusable main set: " + error;
    tutorialCount_ = tutorial->GetLength();
    if (untilLevel_ < 0) untilLevel_ = tutorialCount_ + main->GetLength();
    return {};
  }

  void SetLevelCounters(Vexlo::UserProfileData&) const override {}
  bool WantsWindow() const override { return window_; }

  std::string Play() override {
    playStart_ = engine::Time::frameCount;
    // The boss counter moves to 0 only when classic play reaches the first boss level.
    if (boss_ && Vexlo::UserProfileData::Ins()->CurrentLevelBoss < 0)
      return "no boss level is open for this player yet (classic play opens the first)";
    std::string failure = PlayLevels();
    if (failure.empty() && shotLevel_ >= 0 && !shot_)
      failure = "classic level " + std::to_string(shotLevel_) + " never came up for the screenshot";
    if (!scriptOut_.empty()) {
      if (!WriteOutput("roadgrid play", scriptOut_, script_.Text()) && failure.empty()) failure = "cannot write the script";
    }
    return failure;
  }

 private:
  enum class Outcome { Won, Lost, TimedOut, Covered };

  static Vexlo::UIDialogController* Dialogs() { return Vexlo::UIDialogController::Instance(); }
  static int32_t ClassicIndex() { return Vexlo::UserProfileData::Ins()->CurrentlevelClassic; }

  std::string PlayLevels() {
    for (;;) {
      if (!WaitUntil([] { return AtHome() || LevelStarted(); }, GameRunner::kWaitBound))
        return "neither the home screen nor a level came up";
      if (AtHome()) {
        if (boss_ && bossWon_) return {};
        if (std::string failure = ClosePopUps([this](const engine::Button& close) { TapPath(close.gameObject()->Path()); });
            !failure.empty())
          return failure;
        Enter();
      }
      if (std::string failure = PlayLevel(); !failure.empty() || shot_) return failure;
      if (boss_ ? bossWon_ && AtHomeAfterWin() : ClassicIndex() >= untilLevel_) return {};
    }
  }

  /// After the boss win the game goes home; the run ends there.
  bool AtHomeAfterWin() { return WaitUntil(AtHome, GameRunner::kWaitBound); }

  static bool AtHome() {
    Vexlo::UIDialogController* dialogs = Dialogs();
    return dialogs && dialogs->IsShowed<Vexlo::DialogMainMenu>() && !Vexlo::SceneGameManager::IsInSceneTransition &&
           !Vexlo::GameQZManager::Ins();
  }

  /// A road-grid level has started (its build may be over): a won or lost one has not.
  static bool LevelStarted() {
    const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
    return manager && manager->IsPlaying();
  }

  /// The home screen's way into play: the next classic or boss level.
  void Enter() {
    const EGameMode mode = boss_ ? EGameMode::Boss : EGameMode::Classic;
    const Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
    const std::string line = std::string(boss_ ? "Boss " : "Classic ") +
                             std::to_string(boss_ ? profile->CurrentLevelBoss : profile->CurrentlevelClassic);
    Print("play enter " + line);
    Note("# enter " + line);
    Vexlo::SceneGameManager::Instance()->GoToGameplay(mode, true);
  }

  /// One level from its build to the end of its win dialog, replays included.
  std::string PlayLevel() {
    ++played_;
    const bool bossLevel = Vexlo::GameController::Session().GameMode == EGameMode::Boss;
    const std::string name = std::string(bossLevel ? "Boss " : "Classic ") + std::to_string(ClassicIndex());
    levelFrames_ = 0;
    for (int attempt = 0; attempt < kTries; ++attempt) {
      const double tapWait = kTapWait + kRetryWait * attempt;
      if (!WaitReady()) return "level " + name + " never became ready to move";
      CloseFirstTimeDialog();
      if (!bossLevel && ClassicIndex() == shotLevel_) return Shoot();
      if (!FollowBoosterTutorial()) return "the black-hole booster's tutorial of " + name + " could not be followed";
      const Outcome outcome = TapCars(tapWait, bossLevel && bossCrash_);
      if (outcome == Outcome::TimedOut) return "level " + name + " took more than 10 minutes of game time";
      if (outcome == Outcome::Covered) return cover_ + " stayed over the board of " + name;
      if (outcome == Outcome::Won) {
        ++won_;
        if (bossLevel) bossWon_ = true;
        return FinishWin() ? std::string() : "the win dialog of " + name + " never let the player go on";
      }
      PrintLoss(name);
      if (attempt + 1 == kTries) break;
      if (!Replay()) return "the fail dialog of " + name + " offered no replay";
      ++retries_;
    }
    return "level " + name + " lost " + std::to_string(kTries) + " times";
  }

  /// Why the level was lost, as the fail dialog was told.
  static void PrintLoss(const std::string& name) {
    static constexpr const char* kReasons[] = {"a pedestrian hit", "the time out", "no moves left", "a car crash",
                                               "a full parking"};
    std::string line = "play lost " + name + " to";
    for (const auto reason : Dialogs()->GetDialog<Vexlo::FailDialog>(false)->reasons)
      line += std::string(" ") + kReasons[static_cast<size_t>(reason)];
    Print(line);
  }

  /// The level is built, its tutorial check has run and the screen takes taps.
  bool WaitReady() {
    return WaitUntil(
        [] {
          const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
          const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
          const bool blocked = scenes->_blocker && scenes->_blocker->activeInHierarchy();
          return manager && manager->ReadyToMove && !blocked && !Vexlo::SceneGameManager::IsInSceneTransition &&
                 Vexlo::UITouchHandler::Enabled;
        },
        GameRunner::kWaitBound);
  }

  /// The board once it is clear: the PNG, then the lines that say what it must show.
  std::string Shoot() {
    shot_ = true;
    if (!WaitUntil(BoardClear, GameRunner::kWaitBound)) return "the board of the shot level never came clear";
    if (std::string failure = engine::Driver::Screenshot(shotFile_); !failure.empty()) return failure;
    PrintShot();
    return {};
  }

  /// Every car's spawn pop is over and the dialogs' dimming has gone.
  static bool BoardClear() {
    const engine::Image* dim = Dialogs()->_imgFadeBG.Get();
    if (dim && dim->gameObject()->activeInHierarchy()) return false;
    for (const auto& ref : Vexlo::GameQZManager::Ins()->GetLevelController()->GetCarManager()->ListCars)
      if (const CarObject* car = ref.Get(); car && car->GetCarSkinColorRender() &&
                                            car->GetCarSkinColorRender()->transform()->localScale().x != 1.0f)
        return false;
    return true;
  }

  /// The screen's size, the clear colour, and per car where its body shows and in what colour, or what covers it.
  static void PrintShot() {
    Print("shot screen " + std::to_string(engine::Screen::width) + " " + std::to_string(engine::Screen::height));
    desktop::SceneList scene;
    desktop::BuildSceneList(scene);
    auto byte = [](float v) { return std::to_string(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // The colour the frame starts from: the last camera that clears, as the renderer draws them.
    for (auto pass = scene.cameras.rbegin(); pass != scene.cameras.rend(); ++pass)
      if (pass->clear == engine::Camera::ClearFlags::Skybox || pass->clear == engine::Camera::ClearFlags::SolidColor) {
        Print("shot clear " + byte(pass->background.r) + " " + byte(pass->background.g) + " " + byte(pass->background.b));
        break;
      }
    const engine::Camera* camera = Vexlo::SceneGameManager::Instance()->GetCurrentCamera();
    for (const auto& ref : Vexlo::GameQZManager::Ins()->GetLevelController()->GetCarManager()->ListCars) {
      const CarObject* car = ref.Get();
      const CarSkinColorRender* skin = car ? car->GetCarSkinColorRender() : nullptr;
      const engine::MeshRenderer* shell = skin ? skin->_meshRenderer.Get() : nullptr;
      if (!shell || !camera || car->IsRemoved) continue;
      const engine::Transform* t = shell->transform();
      const engine::Vector3 at = camera->WorldToScreenPoint(t->TransformPoint(kShotSpot));
      const std::string id = std::to_string(car->CarIdx());
      if (!ReachesBoard({at.x, at.y})) {
        const engine::GameObject* top = engine::EventSystem::RaycastTop({at.x, at.y});
        Print("shot covered " + id + " " + (top ? top->Path() : std::string("-")));
        continue;
      }
      const engine::Color lit = desktop::LitColour(scene, *shell, t->up());
      Print("shot car " + id + " " + std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y)) + " " +
            byte(lit.r) + " " + byte(lit.g) + " " + byte(lit.b));
    }
    PrintCells(*camera);
  }

  /// Road cells no car stands on, and the cells beside the roads that hold none: where the shot
  /// must tell the road from the ground.
  static void PrintCells(const engine::Camera& camera) {
    const MapController* map = MapController::Ins();
    if (map == nullptr) return;
    std::vector<engine::Vector3> roads;
    for (const auto& tile : map->_lsExtraRoad)  // the board's road cells, then the strips out of it
      if (tile) roads.push_back(tile->transform()->position());
    auto road = [&](engine::Vector3 p) {
      return std::any_of(roads.begin(), roads.end(), [&](engine::Vector3 q) { return std::abs(q.x - p.x) < 0.5f && std::abs(q.z - p.z) < 0.5f; });
    };
    // Under a car's body, with a margin for its wheels and the camera's slant.
    auto underCar = [](engine::Vector3 p) {
      for (const auto& ref : Vexlo::GameQZManager::Ins()->GetLevelController()->GetCarManager()->ListCars) {
        const CarObject* car = ref.Get();
        if (car == nullptr || car->IsRemoved) continue;
        const engine::Transform* t = car->transform();
        const engine::Vector3 d = p - t->position();
        const float along = std::abs(engine::Vector3::Dot(d, t->forward())), across = std::abs(engine::Vector3::Dot(d, t->right()));
        if (along < static_cast<float>(car->_size) / 2 + kCarMargin && across < 0.5f + kCarMargin) return true;
      }
      return false;
    };
    auto print = [&](const char* kind, engine::Vector3 p) {
      const engine::Vector3 at = camera.WorldToScreenPoint(p);
      if (at.x < 0 || at.y < 0 || at.x >= engine::Screen::width || at.y >= engine::Screen::height || !ReachesBoard({at.x, at.y}))
        return;
      Print(std::string("shot ") + kind + " " + std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y)));
    };
    // Off the centre, between a crossing's stripes, inside the edge lines: bare asphalt on every tile.
    for (const engine::Vector3& r : roads)
      if (const engine::Vector3 p{r.x + 0.18f, r.y + 0.02f, r.z + 0.12f}; !underCar(p)) print("road", p);
    for (const engine::Vector3& r : roads)
      for (engine::Vector3 side : {engine::Vector3{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}})
        if (const engine::Vector3 cell = r + side; !road(cell) && !underCar(cell)) print("ground", cell);
  }
  /// How far past its body a car may show, in cells.
  static constexpr float kCarMargin = 0.6f;

  /// The first-time dialog that opened with the level, closed by its button once that is usable.
  void CloseFirstTimeDialog() {
    Vexlo::UIDialogController* dialogs = Dialogs();
    Vexlo::UIDialogBase* open = nullptr;
    engine::Button* close = nullptr;
    for (Vexlo::UIDialogBase* d :
         {static_cast<Vexlo::UIDialogBase*>(dialogs->GetDialog<TutorialTwoLaneRoadDialog>(false)),
          static_cast<Vexlo::UIDialogBase*>(dialogs->GetDialog<PedestrianTutorialDialog>(false)),
          static_cast<Vexlo::UIDialogBase*>(dialogs->GetDialog<TrafficLightTutorialDialog>(false)),
          static_cast<Vexlo::UIDialogBase*>(dialogs->GetDialog<BulldozerTutorialDialog>(false))}) {
      if (!d || !d->IsShowed()) continue;
      open = d;
      if (auto* lane = dynamic_cast<TutorialTwoLaneRoadDialog*>(d)) close = lane->_btnClose.Get();
      else close = static_cast<FeatureTutorialDialog*>(d)->_btnClose.Get();
    }
    if (!open || !close) return;
    if (!WaitUntil([close] { return Pressable(close); }, GameRunner::kWaitBound)) return;
    TapPath(close->gameObject()->Path());
    WaitUntil([open] { return !open->IsShowed() && Vexlo::UITouchHandler::Enabled; }, GameRunner::kWaitBound);
  }

  /// The black-hole booster's first-use tutorial holds every car until the player has tapped the
  /// booster and then a pedestrian's target; the player does so.
  bool FollowBoosterTutorial() {
    const Vexlo::GameUIController* hud = Vexlo::GameUIController::Ins();
    Vexlo::BlackHoleBooster* booster = hud ? hud->_btnBlackHoleBooster.Get() : nullptr;
    if (!booster || !Vexlo::BlackHoleBooster::ChoosingGranny) return true;
    const engine::GameObject* tutorial = booster->_tutorial.Get();
    if (tutorial && tutorial->activeInHierarchy()) {
      engine::Button* button = booster->_btnBooster.Get();
      if (!WaitUntil([button] { return Pressable(button); }, GameRunner::kWaitBound)) return false;
      TapPath(button->gameObject()->Path());
      Frames(1);
    }
    engine::Button* target = nullptr;
    const bool offered = WaitUntil(
        [&] {
          for (const auto& ref : booster->_listUnmasks)
            if (engine::Button* b = ref ? ref->gameObject()->GetComponent<engine::Button>() : nullptr; Pressable(b)) {
              target = b;
              return true;
            }
          return false;
        },
        GameRunner::kWaitBound);
    if (!offered) return false;
    TapButton(*target);
    return WaitUntil(
        [] {
          return !Vexlo::BlackHoleBooster::ChoosingGranny && !Vexlo::BlackHoleBooster::PlayingAnim &&
                 TouchController::IsEnableTouch;
        },
        GameRunner::kWaitBound);
  }

  /// Taps every car in the checker's order, then waits for the level's end.
  Outcome TapCars(double tapWait, bool crashFirst) {
    const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
    const MovableController* spawner = manager->GetLevelController()->GetCarManager();
    const int32_t index = ClassicIndex();
    std::vector<int32_t> order;
    if (Vexlo::GameController::Session().GameMode == EGameMode::Classic && index < tutorialCount_) {
      const auto taps = TutorialTapOrder(index);
      order.assign(taps.begin(), taps.end());
    } else {
      order = SolveLevel(WithCarIndices(*manager->currentLevel)).Order;
    }
    if (crashFirst && !crashed_) {
      for (const auto& ref : spawner->ListCars)
        if (const CarObject* car = ref.Get()) {
          const GridSystem::Tap route = car->PlanRoute();
          if (route.Result != GridSystem::PathResult::HitCar) continue;
          order.insert(order.begin(), car->CarIdx());
          crashPair_ = {car->CarIdx(), route.CarHitId};
          crashed_ = true;
          break;
        }
      for (int32_t idx : crashPair_)
        if (const CarObject* car = FindCar(idx)) startCells_.push_back(car->transform()->position());
    }
    for (size_t i = 0; i < order.size(); ++i) {
      const CarObject* car = FindCar(order[i]);
      if (!car || car->IsRemoved) continue;
      if (!WaitTapTaken()) return Outcome::TimedOut;
      WaitInStep(*car);
      car = WaitWayClear(order, i);
      std::optional<engine::Vector2> point;
      if (!WaitUntil([&] { return (point = BoardPoint(*car)).has_value(); }, GameRunner::kWaitBound)) {
        const std::optional<engine::Vector2> at = TapPoint(*car);
        const engine::GameObject* top = at ? engine::EventSystem::RaycastTop(*at) : nullptr;
        cover_ = top ? top->Path() : "nothing";
        return Outcome::Covered;
      }
      TapAt(*point);
      if (!Wait(tapWait)) return Outcome::TimedOut;
      if (Vexlo::GameQZManager::Ins()->GetGameState() == Vexlo::GameQZManager::GameState::Lose) {
        const Outcome lost = WaitEnd();
        if (lost != Outcome::Lost || !crashFirst) return lost;
        if (!Revive()) return Outcome::Lost;
        PrintCrashPair();
      }
    }
    return WaitEnd();
  }

  /// Whether the crashed cars stand on their start cells again after the revive.
  void PrintCrashPair() const {
    bool back = startCells_.size() == crashPair_.size();
    for (size_t i = 0; back && i < crashPair_.size(); ++i) {
      const CarObject* car = FindCar(crashPair_[i]);
      back = car && (car->transform()->position() - startCells_[i]).SqrMagnitude() < 1e-4f;
    }
    Print("play cars " + std::to_string(crashPair_[0]) + " " + std::to_string(crashPair_[1]) +
          (back ? " back on their start cells" : " not back on their start cells"));
  }

  static const CarObject* FindCar(int32_t idx) {
    const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
    for (const auto& ref : manager->GetLevelController()->GetCarManager()->ListCars)
      if (const CarObject* car = ref.Get(); car && car->CarIdx() == idx) return car;
    return nullptr;
  }

  /// A tap on a car would reach it: touches on, no bump or hit animation playing.
  bool WaitTapTaken() {
    return WaitUntil(
        [] {
          const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
          const MovableController* spawner = manager->GetLevelController()->GetCarManager();
          return Vexlo::UITouchHandler::Enabled && TouchController::IsEnableTouch && !spawner->CarTilting &&
                 !Vexlo::GameController::IsMultiHitCar() && manager->ReadyToMove;
        },
        GameRunner::kWaitBound);
  }

  /// The car to tap as the order's `i`-th: that car once its way is clear (no light on its route
  /// that is not green, no walker it would meet). Walkers can pace in step so that one is always on
  /// the car's way; once it has waited long enough for that to show, the first later car that
  /// leaves the board with its way clear goes first, moved to `i`, as leaving never costs the order
  /// a move. Failing that, the car goes after at most a minute. Says what it waited for and how long.
  const CarObject* WaitWayClear(std::vector<int32_t>& order, size_t i) {
    const CarObject* car = FindCar(order[i]);
    const char* reason = nullptr;
    int frames = 0;
    for (; frames < kClearFrames; ++frames) {
      const char* blocked = WayBlocked(*car);
      if (!blocked) break;
      reason = blocked;
      if (frames >= kGiveWayFrames)
        if (const std::optional<size_t> j = ClearLeaver(order, i)) {
          const CarObject* first = FindCar(order[*j]);
          PrintWait(*car, reason, frames, ", gives way to car " + std::to_string(first->CarIdx()));
          std::rotate(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(*j),
                      order.begin() + static_cast<std::ptrdiff_t>(*j) + 1);
          return first;
        }
      Frames(1);
    }
    if (reason) PrintWait(*car, reason, frames, frames == kClearFrames ? ", then goes" : "");
    return car;
  }

  /// Waits, at most one walker's round, until a walker the car holds would set off in step with
  /// the walkers whose walks are as long.
  void WaitInStep(const CarObject& car) {
    for (int frames = 0; frames < kInStepFrames && walkers_.ReleasesOutOfStep(car); ++frames) Frames(1);
  }

  /// The first car after the order's `i`-th that would leave the board now with its way clear.
  std::optional<size_t> ClearLeaver(const std::vector<int32_t>& order, size_t i) const {
    for (size_t j = i + 1; j < order.size(); ++j)
      if (const CarObject* car = FindCar(order[j]);
          car && !car->IsRemoved && car->PlanRoute().Result == GridSystem::PathResult::Success && !WayBlocked(*car))
        return j;
    return std::nullopt;
  }

  /// "play wait car <i> for <what> <s> s<tail>".
  static void PrintWait(const CarObject& car, const char* reason, int frames, const std::string& tail) {
    const int tenths = static_cast<int>(std::lround(frames * engine::Driver::kFrameTime * 10.0f));
    Print("play wait car " + std::to_string(car.CarIdx()) + " for " + reason + " " + std::to_string(tenths / 10) + "." +
          std::to_string(tenths % 10) + " s" + tail);
  }

  /// The car's planned route on the ground, at least one segment.
  static std::vector<engine::Vector3> GroundRoute(const CarObject& car) {
    std::vector<engine::Vector3> route;
    // The planned route's points are ground positions (x, z).
    for (const engine::Vector2& p : car.PlanRoute().Points) route.push_back({p.x, 0.0f, p.y});
    if (route.empty()) route.push_back(car.transform()->position());
    if (route.size() == 1) route.push_back(route.front());
    return route;
  }

  /// What keeps the car from going now: "the light to turn green", "the crossing to clear" or null.
  const char* WayBlocked(const CarObject& car) const {
    const ObstacleManager* obstacles = Vexlo::GameQZManager::Ins()->GetLevelController()->GetObstacleManager();
    if (!obstacles) return nullptr;
    const std::vector<engine::Vector3> route = GroundRoute(car);
    for (const auto& ref : obstacles->_lsTrafficLight) {
      const TrafficLightObstacle* light = ref.Get();
      if (!light) continue;
      for (const auto& headRef : light->_lightDirectionObjects) {
        const TrafficLightDirection* head = headRef.Get();
        if (!head || !head->gameObject()->activeInHierarchy() || head->CurLightState() == TrafficLightObstacle::LightState::Go)
          continue;
        const engine::GameObject* zone = head->_lightColider.Get();
        const engine::Collider* collider = zone ? zone->GetComponent<engine::Collider>() : nullptr;
        if (!collider || !zone->activeInHierarchy()) continue;
        if (RouteCrosses(route, collider->bounds())) return "the light to turn green";
      }
    }
    return walkers_.Endangers(car) ? "the crossing to clear" : nullptr;
  }

  /// Some point of the route, sampled every tenth of a cell, lies in the zone on the ground.
  static bool RouteCrosses(const std::vector<engine::Vector3>& route, const engine::Bounds& zone) {
    auto inside = [&zone](engine::Vector3 p) {
      return std::abs(p.x - zone.center.x) <= zone.extents.x && std::abs(p.z - zone.center.z) <= zone.extents.z;
    };
    for (size_t i = 1; i < route.size(); ++i)
      for (int s = 0; s <= 10; ++s) {
        const float t = static_cast<float>(s) / 10.0f;
        if (inside(route[i - 1] + (route[i] - route[i - 1]) * t)) return true;
      }
    return false;
  }

  /// Runs frames until the win or the fail dialog is up.
  Outcome WaitEnd() {
    Vexlo::UIDialogController* dialogs = Dialogs();
    while (levelFrames_ < kLevelFrames) {
      if (dialogs->IsShowed<Vexlo::WinDialog>()) return Outcome::Won;
      if (dialogs->IsShowed<Vexlo::FailDialog>()) return Outcome::Lost;
      Frames(1);
    }
    return Outcome::TimedOut;
  }

  /// Claims at x1 when the claim is offered, then continues; false when the dialog stays up.
  bool FinishWin() {
    Vexlo::WinDialog* win = Dialogs()->GetDialog<Vexlo::WinDialog>(false);
    bool claimed = false;
    while (win->IsShowed()) {
      const bool offered = WaitUntil(
          [&] {
            return !win->IsShowed() || (!claimed && Pressable(win->btnClaim.Get())) ||
                   (Pressable(win->continueButton.Get()) && win->CanContinue());
          },
          GameRunner::kWaitBound);
      if (!offered) return false;
      if (!win->IsShowed()) break;
      if (!claimed && Pressable(win->btnClaim.Get())) {
        TapPath(win->btnClaim->gameObject()->Path());
        claimed = true;
        Frames(1);  // the press lands in the next frame
        continue;
      }
      TapPath(win->continueButton->gameObject()->Path());
      return WaitUntil([win] { return !win->IsShowed(); }, GameRunner::kWaitBound);
    }
    return true;
  }

  /// The fail dialog's replay; false when it never comes.
  bool Replay() {
    Vexlo::FailDialog* fail = Dialogs()->GetDialog<Vexlo::FailDialog>(false);
    if (!WaitUntil([fail] { return Pressable(fail->replayButton.Get()); }, GameRunner::kWaitBound)) return false;
    TapPath(fail->replayButton->gameObject()->Path());
    return WaitUntil([fail] { return !fail->IsShowed() && LevelStarted(); }, GameRunner::kWaitBound);
  }

  /// The fail dialog's revive by a rewarded video; a player whose video did not come (its notice
  /// shows) taps again, a few times. False when the dialog stays.
  bool Revive() {
    Vexlo::FailDialog* fail = Dialogs()->GetDialog<Vexlo::FailDialog>(false);
    // The video's answer: the dialog gone, or the revive usable again with no notice and no video up.
    const auto answered = [fail] {
      const Vexlo::UIDialogBase* notice = Dialogs()->GetDialog<Vexlo::MessageDialog>(false);
      return !fail->IsShowed() || (Pressable(fail->reviveButton.Get()) && !(notice && notice->IsShowed()) &&
                                   !Dravolin::AdsManager::IsRewardedBusy());
    };
    for (int tries = 0; tries < kReviveTries && fail->IsShowed(); ++tries) {
      if (!WaitUntil(answered, GameRunner::kWaitBound) || !fail->IsShowed()) break;
      TapPath(fail->reviveButton->gameObject()->Path());
      if (!Wait(kAnswerWait) || !WaitUntil(answered, GameRunner::kWaitBound)) break;
    }
    if (fail->IsShowed()) return false;
    return WaitUntil([] { return Vexlo::GameQZManager::Ins()->IsPlaying(); }, GameRunner::kWaitBound);
  }

  // Every action goes through the driver and into the script.

  void TapAt(engine::Vector2 point) { script_.TapAt(point, PlayFrame()); }

  /// By its path when that names it, else (a sibling shares its name) at its centre.
  void TapButton(const engine::Button& button) {
    const std::string path = button.gameObject()->Path();
    const auto* rect = dynamic_cast<const engine::RectTransform*>(button.transform());
    if (engine::GameObject::Find(path) == button.gameObject() || !rect) {
      TapPath(path);
      return;
    }
    const engine::Vector3 c = rect->WorldCenter();
    TapAt({c.x, c.y});
  }

  void TapPath(const std::string& path) { script_.TapPath(path, PlayFrame()); }
  void Note(const std::string& line) { script_.Note(line, PlayFrame()); }
  /// Frames run since the play began: the script starts there.
  int64_t PlayFrame() const { return engine::Time::frameCount - playStart_; }

  /// The player watches the walkers in every frame it lets run.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      GameRunner::Frames(1);
      walkers_.Observe();
    }
    levelFrames_ += n;
  }

  /// False when the level's game time ran out first.
  bool Wait(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / engine::Driver::kFrameTime));
    for (int i = 0; i < frames; ++i) {
      if (levelFrames_ >= kLevelFrames) return false;
      Frames(1);
    }
    return true;
  }

  /// Frames until done holds; false after `bound` seconds.
  bool WaitUntil(const std::function<bool()>& done, double bound) {
    const int64_t frames = static_cast<int64_t>(bound / engine::Driver::kFrameTime);
    for (int64_t frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  int32_t untilLevel_ = -1, shotLevel_ = -1, tutorialCount_ = 0;
  bool boss_ = false, bossCrash_ = false, window_ = false;
  std::string scriptOut_, shotFile_;
  bool bossWon_ = false, crashed_ = false, shot_ = false;
  /// The boss crash: the tapped car and the car it hits, and where they stood.
  std::vector<int32_t> crashPair_;
  std::vector<engine::Vector3> startCells_;
  int32_t played_ = 0, won_ = 0, retries_ = 0;
  /// The frame the play began at; frames run since the level began.
  int64_t playStart_ = 0, levelFrames_ = 0;
  ScriptRecorder script_;
  WalkerWatch walkers_;
  /// What covered the board when a tap could not reach it.
  std::string cover_;
};

}  // namespace

int RunRoadGridPlay(const Args& args) {
  if (WantsHelp(args)) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  RoadGridPlay play;
  return play.Run(args, 1);
}

}  // namespace tools
