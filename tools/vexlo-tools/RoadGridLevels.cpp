// The shared level routine of the tools that play classic road-grid levels.
#include "RoadGridLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Commands.h"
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

using namespace Quazzle;
using Vexlo::EGameMode;

namespace {

// Plays road-grid levels through the game's own screens, with taps on cars and buttons. An attempt
// waits for the board, clears tutorial dialogs and taps the cars in a winning order; a win is then
// claimed and closed, a loss replayed, each time with slower taps. Frames run through the player's
// own Frames method, which also feeds the walker watch and the level's time limit. Taps and notes
// go to script_ with a frame number counted from playStart_. Waiting methods report failure by
// their return value, and PlayLevel turns that into a message.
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

}  // namespace

Vexlo::UIDialogController* RoadGridPlayer::Dialogs() { return Vexlo::UIDialogController::Instance(); }
int32_t RoadGridPlayer::ClassicIndex() { return Vexlo::UserProfileData::Ins()->CurrentlevelClassic; }

bool RoadGridPlayer::AtHomeAfterWin() { return WaitUntil(AtHome, GameRunner::kWaitBound); }

// The menu alone is not enough: the scene change must be over and the level's manager gone as
// well, so a level that is still being left does not count as home.
bool RoadGridPlayer::AtHome() {
  Vexlo::UIDialogController* dialogs = Dialogs();
  return dialogs && dialogs->IsShowed<Vexlo::DialogMainMenu>() && !Vexlo::SceneGameManager::IsInSceneTransition &&
         !Vexlo::GameQZManager::Ins();
}

// False while there is no manager, which lets Replay poll it across the rebuild of the level.
bool RoadGridPlayer::LevelStarted() {
  const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  return manager && manager->IsPlaying();
}

// Only starts the scene change; the waiting is left to WaitReady in PlayLevel. The level is named
// from the counter of the mode being entered.
void RoadGridPlayer::Enter() {
  const EGameMode mode = boss_ ? EGameMode::Boss : EGameMode::Classic;
  const Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
  const std::string line = std::string(boss_ ? "Boss " : "Classic ") +
                           std::to_string(boss_ ? profile->CurrentLevelBoss : profile->CurrentlevelClassic);
  Print("play enter " + line);
  Note("# enter " + line);
  Vexlo::SceneGameManager::Instance()->GoToGameplay(mode, true);
}

// Returns an empty string after a finished win or a taken shot, else the reason for giving up. A
// shot level counts as played but not as won, because it returns before any car is tapped.
std::string RoadGridPlayer::PlayLevel() {
  ++played_;
  const bool bossLevel = Vexlo::GameController::Session().GameMode == EGameMode::Boss;
  const std::string name = std::string(bossLevel ? "Boss " : "Classic ") + std::to_string(ClassicIndex());
  // Reset once per level and not per attempt, so all five attempts share the 10 minutes of game
  // time.
  levelFrames_ = 0;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // Each retry taps more slowly: 0.5 s between taps on the first attempt, 1.0 s on the second,
    // 2.5 s on the fifth.
    const double tapWait = kTapWait + kRetryWait * attempt;
    if (!WaitReady()) return "level " + name + " never became ready to move";
    // Comes before the shot, which waits for an undimmed board, and before any tap on a car that
    // the dialog could cover.
    CloseFirstTimeDialog();
    if (!bossLevel && ClassicIndex() == shotLevel_) return Shoot();
    if (!FollowBoosterTutorial()) return "the black-hole booster's tutorial of " + name + " could not be followed";
    const Outcome outcome = TapCars(tapWait, bossLevel && bossCrash_);
    if (outcome == Outcome::TimedOut) return "level " + name + " took more than 10 minutes of game time";
    if (outcome == Outcome::Covered) return cover_ + " stayed over the board of " + name;
    if (outcome == Outcome::Won) {
      // Counted before the win dialog is dealt with, so a dialog that never closes still leaves
      // the level counted as won.
      ++won_;
      if (bossLevel) bossWon_ = true;
      return FinishWin() ? std::string() : "the win dialog of " + name + " never let the player go on";
    }
    // Reads the reasons out of the fail dialog, so it has to come before Replay closes it.
    PrintLoss(name);
    // The last attempt is not followed by a replay: five attempts mean at most four.
    if (attempt + 1 == kTries) break;
    if (!Replay()) return "the fail dialog of " + name + " offered no replay";
    ++retries_;
  }
  return "level " + name + " lost " + std::to_string(kTries) + " times";
}

void RoadGridPlayer::PrintLoss(const std::string& name) {
  // Indexed by the numeric value of the dialog's reason, so the texts must stay in the order of
  // that enum and cover all its values.
  static constexpr const char* kReasons[] = {"a pedestrian hit", "the time out", "no moves left", "a car crash",
                                             "a full parking"};
  std::string line = "play lost " + name + " to";
  for (const auto reason : Dialogs()->GetDialog<Vexlo::FailDialog>(false)->reasons)
    line += std::string(" ") + kReasons[static_cast<size_t>(reason)];
  Print(line);
}

bool RoadGridPlayer::WaitReady() {
  // A tap needs all of these at once: cars ready to move, no blocker over the screen, no scene
  // change under way and touch input switched on.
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

std::string RoadGridPlayer::Shoot() {
  // Set even when the wait or the screenshot below fails.
  shot_ = true;
  if (!WaitUntil(BoardClear, GameRunner::kWaitBound)) return "the board of the shot level never came clear";
  if (std::string failure = engine::Driver::Screenshot(shotFile_); !failure.empty()) return failure;
  // No Frames call may come between the screenshot and this, since the printed points and colours
  // have to describe the board in the picture.
  PrintShot();
  return {};
}

// A skin whose x scale is not exactly 1 counts as still changing size, so 0.98 holds the shot
// back. Cars without a skin renderer do not hold it back, nor does a missing fade image.
bool RoadGridPlayer::BoardClear() {
  const engine::Image* dim = Dialogs()->_imgFadeBG.Get();
  if (dim && dim->gameObject()->activeInHierarchy()) return false;
  for (const auto& ref : Vexlo::GameQZManager::Ins()->GetLevelController()->GetCarManager()->ListCars)
    if (const CarObject* car = ref.Get(); car && car->GetCarSkinColorRender() &&
                                          car->GetCarSkinColorRender()->transform()->localScale().x != 1.0f)
      return false;
  return true;
}

void RoadGridPlayer::PrintShot() {
  Print("shot screen " + std::to_string(engine::Screen::width) + " " + std::to_string(engine::Screen::height));
  desktop::SceneList scene;
  desktop::BuildSceneList(scene);
  // Turns a colour channel into 0 to 255: 0.5 becomes 127.5 and rounds to 128, and 1.2 is clamped
  // first and becomes 255.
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
    // The spot is given in the shell's own space, so TransformPoint carries it along with the
    // car's position, turn and size.
    const engine::Vector3 at = camera->WorldToScreenPoint(t->TransformPoint(kShotSpot));
    const std::string id = std::to_string(car->CarIdx());
    // The picture shows something else at a covered spot, so the cover's path is printed in place
    // of a colour that could not match.
    if (!ReachesBoard({at.x, at.y})) {
      const engine::GameObject* top = engine::EventSystem::RaycastTop({at.x, at.y});
      Print("shot covered " + id + " " + (top ? top->Path() : std::string("-")));
      continue;
    }
    // The shell's up direction serves as the surface normal because the spot lies on the top face.
    const engine::Color lit = desktop::LitColour(scene, *shell, t->up());
    Print("shot car " + id + " " + std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y)) + " " +
          byte(lit.r) + " " + byte(lit.g) + " " + byte(lit.b));
  }
  PrintCells(*camera);
}

void RoadGridPlayer::PrintCells(const engine::Camera& camera) {
  const MapController* map = MapController::Ins();
  if (map == nullptr) return;
  std::vector<engine::Vector3> roads;
  for (const auto& tile : map->_lsExtraRoad)  // the board's road cells, then the strips out of it
    if (tile) roads.push_back(tile->transform()->position());
  // A point belongs to a road cell when it is less than half a unit off in both x and z; height is
  // ignored. A point 0.4 away matches, the next cell 1.0 away does not.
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
      // Measured along the car's own axes, so the test holds for any yaw.
      const float along = std::abs(engine::Vector3::Dot(d, t->forward())), across = std::abs(engine::Vector3::Dot(d, t->right()));
      // A car of size 3 covers 1.5 units plus the margin to the front and back, and 0.5 plus the
      // margin to each side.
      if (along < static_cast<float>(car->_size) / 2 + kCarMargin && across < 0.5f + kCarMargin) return true;
    }
    return false;
  };
  // Points off the screen or under a cover are dropped silently, unlike the cars, which get a
  // covered line.
  auto print = [&](const char* kind, engine::Vector3 p) {
    const engine::Vector3 at = camera.WorldToScreenPoint(p);
    if (at.x < 0 || at.y < 0 || at.x >= engine::Screen::width || at.y >= engine::Screen::height || !ReachesBoard({at.x, at.y}))
      return;
    Print(std::string("shot ") + kind + " " + std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y)));
  };
  // Off the centre, between a crossing's stripes, inside the edge lines: bare asphalt on every tile.
  for (const engine::Vector3& r : roads)
    if (const engine::Vector3 p{r.x + 0.18f, r.y + 0.02f, r.z + 0.12f}; !underCar(p)) print("road", p);
  // Looks at the four direct neighbours only, not the diagonal ones. A ground cell between two
  // roads is printed once for each of them.
  for (const engine::Vector3& r : roads)
    for (engine::Vector3 side : {engine::Vector3{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}})
      if (const engine::Vector3 cell = r + side; !road(cell) && !underCar(cell)) print("ground", cell);
}

void RoadGridPlayer::CloseFirstTimeDialog() {
  Vexlo::UIDialogController* dialogs = Dialogs();
  Vexlo::UIDialogBase* open = nullptr;
  engine::Button* close = nullptr;
  // The loop does not stop at the first hit: if several dialogs were shown, the last in this list
  // would be closed, with open and close still belonging together.
  for (Vexlo::UIDialogBase* d :
       {static_cast<Vexlo::UIDialogBase*>(dialogs->GetDialog<TutorialTwoLaneRoadDialog>(false)),
        static_cast<Vexlo::UIDialogBase*>(dialogs->GetDialog<PedestrianTutorialDialog>(false)),
        static_cast<Vexlo::UIDialogBase*>(dialogs->GetDialog<TrafficLightTutorialDialog>(false)),
        static_cast<Vexlo::UIDialogBase*>(dialogs->GetDialog<BulldozerTutorialDialog>(false))}) {
    if (!d || !d->IsShowed()) continue;
    open = d;
    // The two-lane dialog has its own button member. The others are cast without a check, so a
    // dialog added to the list must derive from FeatureTutorialDialog or get a branch of its own.
    if (auto* lane = dynamic_cast<TutorialTwoLaneRoadDialog*>(d)) close = lane->_btnClose.Get();
    else close = static_cast<FeatureTutorialDialog*>(d)->_btnClose.Get();
  }
  if (!open || !close) return;
  if (!WaitUntil([close] { return Pressable(close); }, GameRunner::kWaitBound)) return;
  TapPath(close->gameObject()->Path());
  // Also waits for touch input to return, so that the next tap is not lost while the dialog goes
  // away.
  WaitUntil([open] { return !open->IsShowed() && Vexlo::UITouchHandler::Enabled; }, GameRunner::kWaitBound);
}

bool RoadGridPlayer::FollowBoosterTutorial() {
  const Vexlo::GameUIController* hud = Vexlo::GameUIController::Ins();
  Vexlo::BlackHoleBooster* booster = hud ? hud->_btnBlackHoleBooster.Get() : nullptr;
  // With no booster, or no choice pending, there is nothing to follow, and true lets the level go
  // on.
  if (!booster || !Vexlo::BlackHoleBooster::ChoosingGranny) return true;
  const engine::GameObject* tutorial = booster->_tutorial.Get();
  // While the tutorial panel is up, the booster button has to be pressed first; only then are the
  // objects to choose from searched.
  if (tutorial && tutorial->activeInHierarchy()) {
    engine::Button* button = booster->_btnBooster.Get();
    if (!WaitUntil([button] { return Pressable(button); }, GameRunner::kWaitBound)) return false;
    TapPath(button->gameObject()->Path());
    // Lets the press take effect before the choices are looked at.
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

// Taps the whole order and reports how the level ended. With crashFirst it first provokes a loss,
// revives and then plays on in the same attempt.
RoadGridPlayer::Outcome RoadGridPlayer::TapCars(double tapWait, bool crashFirst) {
  const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  const MovableController* spawner = manager->GetLevelController()->GetCarManager();
  const int32_t index = ClassicIndex();
  std::vector<int32_t> order;
  // With 5 tutorials, classic counters 0 to 4 use the scripted taps and 5 upward the solver. Boss
  // levels use the solver whatever the classic counter says.
  if (Vexlo::GameController::Session().GameMode == EGameMode::Classic && index < tutorialCount_) {
    const auto taps = TutorialTapOrder(index);
    order.assign(taps.begin(), taps.end());
  } else {
    order = SolveLevel(WithCarIndices(*manager->currentLevel)).Order;
  }
  // crashed_ keeps this to a single time, so a replayed level is played in its plain order.
  if (crashFirst && !crashed_) {
    for (const auto& ref : spawner->ListCars)
      if (const CarObject* car = ref.Get()) {
        const GridSystem::Tap route = car->PlanRoute();
        if (route.Result != GridSystem::PathResult::HitCar) continue;
        // Inserted in addition to its regular place, so after the revive the same car comes up
        // again at its proper turn.
        order.insert(order.begin(), car->CarIdx());
        crashPair_ = {car->CarIdx(), route.CarHitId};
        crashed_ = true;
        break;
      }
    // The positions must be taken before the first tap, because PrintCrashPair compares them with
    // those after the revive.
    for (int32_t idx : crashPair_)
      if (const CarObject* car = FindCar(idx)) startCells_.push_back(car->transform()->position());
  }
  for (size_t i = 0; i < order.size(); ++i) {
    const CarObject* car = FindCar(order[i]);
    if (!car || car->IsRemoved) continue;
    if (!WaitTapTaken()) return Outcome::TimedOut;
    WaitInStep(*car);
    // May return a different car and reorder the entries from i on, so the tap must go to the
    // returned car and not to the one looked up above.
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
    // The lose state can be set before its dialog is up, so WaitEnd is still needed. Outside a
    // crash run the loss goes back to PlayLevel, which replays.
    if (Vexlo::GameQZManager::Ins()->GetGameState() == Vexlo::GameQZManager::GameState::Lose) {
      const Outcome lost = WaitEnd();
      if (lost != Outcome::Lost || !crashFirst) return lost;
      if (!Revive()) return Outcome::Lost;
      // Reached only after a successful revive; the loop then carries on with the rest of the
      // order.
      PrintCrashPair();
    }
  }
  return WaitEnd();
}

void RoadGridPlayer::PrintCrashPair() const {
  // Differing list sizes already count as not back, which also keeps the loop within startCells_.
  bool back = startCells_.size() == crashPair_.size();
  for (size_t i = 0; back && i < crashPair_.size(); ++i) {
    const CarObject* car = FindCar(crashPair_[i]);
    // A squared distance below 1e-4 means within 0.01 units of the start.
    back = car && (car->transform()->position() - startCells_[i]).SqrMagnitude() < 1e-4f;
  }
  Print("play cars " + std::to_string(crashPair_[0]) + " " + std::to_string(crashPair_[1]) +
        (back ? " back on their start cells" : " not back on their start cells"));
}

// Searches by CarIdx, not by list position, and gives null for an unknown index. A car marked as
// removed is still returned while it is listed, so callers test IsRemoved themselves.
const CarObject* RoadGridPlayer::FindCar(int32_t idx) {
  const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  for (const auto& ref : manager->GetLevelController()->GetCarManager()->ListCars)
    if (const CarObject* car = ref.Get(); car && car->CarIdx() == idx) return car;
  return nullptr;
}

// Waits only for the input locks, not for driving cars, so one car can be tapped while another is
// still on its way out.
bool RoadGridPlayer::WaitTapTaken() {
  return WaitUntil(
      [] {
        const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
        const MovableController* spawner = manager->GetLevelController()->GetCarManager();
        return Vexlo::UITouchHandler::Enabled && TouchController::IsEnableTouch && !spawner->CarTilting &&
               !Vexlo::GameController::IsMultiHitCar() && manager->ReadyToMove;
      },
      GameRunner::kWaitBound);
}

const CarObject* RoadGridPlayer::WaitWayClear(std::vector<int32_t>& order, size_t i) {
  const CarObject* car = FindCar(order[i]);
  const char* reason = nullptr;
  int frames = 0;
  for (; frames < kClearFrames; ++frames) {
    const char* blocked = WayBlocked(*car);
    if (!blocked) break;
    reason = blocked;
    // Not before 600 frames, which is 10 s at 60 frames a second, may a later car be moved ahead.
    if (frames >= kGiveWayFrames)
      if (const std::optional<size_t> j = ClearLeaver(order, i)) {
        const CarObject* first = FindCar(order[*j]);
        PrintWait(*car, reason, frames, ", gives way to car " + std::to_string(first->CarIdx()));
        // Moves entry j to place i and shifts those between back by one: 4 7 2 9 with i = 0 and j
        // = 2 becomes 2 4 7 9. The waiting car is then next in line.
        std::rotate(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(*j),
                    order.begin() + static_cast<std::ptrdiff_t>(*j) + 1);
        return first;
      }
    Frames(1);
  }
  // A car that never had to wait prints nothing. One still blocked after 3600 frames is tapped
  // anyway, with the last reason seen.
  if (reason) PrintWait(*car, reason, frames, frames == kClearFrames ? ", then goes" : "");
  return car;
}

// Gives up after 360 frames without telling the caller; the tap then goes ahead.
void RoadGridPlayer::WaitInStep(const CarObject& car) {
  for (int frames = 0; frames < kInStepFrames && walkers_.ReleasesOutOfStep(car); ++frames) Frames(1);
}

// Looks only behind place i, for a car that would get out on the present board and meets no red
// light or walker, so moving it forward blocks nothing.
std::optional<size_t> RoadGridPlayer::ClearLeaver(const std::vector<int32_t>& order, size_t i) const {
  for (size_t j = i + 1; j < order.size(); ++j)
    if (const CarObject* car = FindCar(order[j]);
        car && !car->IsRemoved && car->PlanRoute().Result == GridSystem::PathResult::Success && !WayBlocked(*car))
      return j;
  return std::nullopt;
}

void RoadGridPlayer::PrintWait(const CarObject& car, const char* reason, int frames, const std::string& tail) {
  // Rounds to whole tenths so the output needs no float formatting: at 60 frames a second, 95
  // frames are 1.58 s, or 16 tenths, printed as 1.6.
  const int tenths = static_cast<int>(std::lround(frames * engine::Driver::kFrameTime * 10.0f));
  Print("play wait car " + std::to_string(car.CarIdx()) + " for " + reason + " " + std::to_string(tenths / 10) + "." +
        std::to_string(tenths % 10) + " s" + tail);
}

std::vector<engine::Vector3> RoadGridPlayer::GroundRoute(const CarObject& car) {
  std::vector<engine::Vector3> route;
  // The planned route's points are ground positions (x, z).
  for (const engine::Vector2& p : car.PlanRoute().Points) route.push_back({p.x, 0.0f, p.y});
  // Ensures at least two points, because RouteCrosses walks pairs. A single point is doubled into
  // a segment of no length, so the car's own place is still tested.
  if (route.empty()) route.push_back(car.transform()->position());
  if (route.size() == 1) route.push_back(route.front());
  return route;
}

// Returns null for a clear way, else the text that PrintWait puts after the word for. Lights are
// looked at first, so a light is named even when walkers are in the way too.
const char* RoadGridPlayer::WayBlocked(const CarObject& car) const {
  const ObstacleManager* obstacles = Vexlo::GameQZManager::Ins()->GetLevelController()->GetObstacleManager();
  if (!obstacles) return nullptr;
  const std::vector<engine::Vector3> route = GroundRoute(car);
  for (const auto& ref : obstacles->_lsTrafficLight) {
    const TrafficLightObstacle* light = ref.Get();
    if (!light) continue;
    for (const auto& headRef : light->_lightDirectionObjects) {
      const TrafficLightDirection* head = headRef.Get();
      // Every state except Go holds the car back, not only a red light.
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

bool RoadGridPlayer::RouteCrosses(const std::vector<engine::Vector3>& route, const engine::Bounds& zone) {
  // Height is left out, because the route lies at y 0 and the zone's box may sit above it.
  auto inside = [&zone](engine::Vector3 p) {
    return std::abs(p.x - zone.center.x) <= zone.extents.x && std::abs(p.z - zone.center.z) <= zone.extents.z;
  };
  // Tests eleven points on each segment, both ends included: on a segment of 5 units that is one
  // every 0.5 units. Longer segments are tested at wider steps.
  for (size_t i = 1; i < route.size(); ++i)
    for (int s = 0; s <= 10; ++s) {
      const float t = static_cast<float>(s) / 10.0f;
      if (inside(route[i - 1] + (route[i] - route[i - 1]) * t)) return true;
    }
  return false;
}

// The time limit is tested before the dialogs, so a level that has used up its frames counts as
// timed out even if one is showing.
RoadGridPlayer::Outcome RoadGridPlayer::WaitEnd() {
  Vexlo::UIDialogController* dialogs = Dialogs();
  while (levelFrames_ < kLevelFrames) {
    if (dialogs->IsShowed<Vexlo::WinDialog>()) return Outcome::Won;
    if (dialogs->IsShowed<Vexlo::FailDialog>()) return Outcome::Lost;
    Frames(1);
  }
  return Outcome::TimedOut;
}

bool RoadGridPlayer::FinishWin() {
  Vexlo::WinDialog* win = Dialogs()->GetDialog<Vexlo::WinDialog>(false);
  engine::Button* claim = ClaimMultiplied() ? win->btnClaimMulti.Get() : win->btnClaim.Get();
  // Keeps the claim to one press; after it, the loop waits only for the continue button or for the
  // dialog to close.
  bool claimed = false;
  while (win->IsShowed()) {
    const bool offered = WaitUntil(
        [&] {
          // The multiplier's video is waited for, as the player waits for its button's video to load.
          const bool ready = Pressable(claim) && (claim == win->btnClaim.Get() || Dravolin::AdsManager::IsRewardBasedVideoLoaded());
          return !win->IsShowed() || (!claimed && ready) ||
                 (Pressable(win->continueButton.Get()) && win->CanContinue() && WinSettled());
        },
        GameRunner::kWaitBound);
    if (!offered) return false;
    if (!win->IsShowed()) break;
    // Tested again because the wait can also end for the continue button, which is pressed below
    // when no claim can be made.
    if (!claimed && Pressable(claim) && (claim == win->btnClaim.Get() || Dravolin::AdsManager::IsRewardBasedVideoLoaded())) {
      TapPath(claim->gameObject()->Path());
      claimed = true;
      Frames(1);  // the press lands in the next frame
      continue;
    }
    TapPath(win->continueButton->gameObject()->Path());
    return WaitUntil([win] { return !win->IsShowed(); }, GameRunner::kWaitBound);
  }
  return true;
}

bool RoadGridPlayer::Replay() {
  Vexlo::FailDialog* fail = Dialogs()->GetDialog<Vexlo::FailDialog>(false);
  if (!WaitUntil([fail] { return Pressable(fail->replayButton.Get()); }, GameRunner::kWaitBound)) return false;
  TapPath(fail->replayButton->gameObject()->Path());
  // A closed dialog alone does not mean the new attempt runs, so the manager must report playing
  // as well.
  return WaitUntil([fail] { return !fail->IsShowed() && LevelStarted(); }, GameRunner::kWaitBound);
}

bool RoadGridPlayer::Revive() {
  Vexlo::FailDialog* fail = Dialogs()->GetDialog<Vexlo::FailDialog>(false);
  // The video's answer: the dialog gone, or the revive usable again with no notice and no video up.
  const auto answered = [fail] {
    const Vexlo::UIDialogBase* notice = Dialogs()->GetDialog<Vexlo::MessageDialog>(false);
    return !fail->IsShowed() || (Pressable(fail->reviveButton.Get()) && !(notice && notice->IsShowed()) &&
                                 !Dravolin::AdsManager::IsRewardedBusy());
  };
  // Presses the revive at most three times; a press whose video does not come leaves the dialog up
  // and leads to another try.
  for (int tries = 0; tries < kReviveTries && fail->IsShowed(); ++tries) {
    if (!WaitUntil(answered, GameRunner::kWaitBound) || !fail->IsShowed()) break;
    TapPath(fail->reviveButton->gameObject()->Path());
    // The fixed wait comes first because right after the tap the button can still look usable, and
    // answered would then be true too early.
    if (!Wait(kAnswerWait) || !WaitUntil(answered, GameRunner::kWaitBound)) break;
  }
  if (fail->IsShowed()) return false;
  return WaitUntil([] { return Vexlo::GameQZManager::Ins()->IsPlaying(); }, GameRunner::kWaitBound);
}

void RoadGridPlayer::TapAt(engine::Vector2 point) { script_.TapAt(point, PlayFrame()); }

void RoadGridPlayer::TapButton(const engine::Button& button) { script_.TapButton(button, PlayFrame()); }

void RoadGridPlayer::TapPath(const std::string& path) { script_.TapPath(path, PlayFrame()); }

void RoadGridPlayer::Note(const std::string& line) { script_.Note(line, PlayFrame()); }

// Counting from playStart_ leaves out the frames run before play began.
int64_t RoadGridPlayer::PlayFrame() const { return engine::Time::frameCount - playStart_; }

// Steps one frame at a time so that walkers_ sees each of them. Waits in this class must use it
// and not GameRunner::Frames, or the walkers go unobserved and the time limit does not advance.
void RoadGridPlayer::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    GameRunner::Frames(1);
    walkers_.Observe();
  }
  levelFrames_ += n;
}

// False means that the level's time limit was reached; at 60 frames a second, 0.5 s are 30 frames.
bool RoadGridPlayer::Wait(double seconds) {
  const int frames = static_cast<int>(std::lround(seconds / engine::Driver::kFrameTime));
  for (int i = 0; i < frames; ++i) {
    if (levelFrames_ >= kLevelFrames) return false;
    Frames(1);
  }
  return true;
}

// The condition is tested before each frame, so one that already holds costs no game time, and
// once more after the last. The bound is in seconds; the frames spent still count toward the
// level's limit.
bool RoadGridPlayer::WaitUntil(const std::function<bool()>& done, double bound) {
  const int64_t frames = static_cast<int64_t>(bound / engine::Driver::kFrameTime);
  for (int64_t frame = 0; frame < frames; ++frame) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

}  // namespace tools
