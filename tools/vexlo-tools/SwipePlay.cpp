// vexlo-tools swipe play: a scripted player of the swipe board in the real game loop. From the home
// screen's Challenge tab it buys and plays the challenges of a difficulty in order, claiming each
// win; with a variant switched on it plays that variant's levels from the mode button or its
// offer. On the board it swipes the step tutorial's car, or else the first step of the game's own
// hint search over the resting cars. Each action is also written as a line of a `vexlo --script`.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "GameRunner.h"
#include "SwipeBoardHands.h"
#include "app/SceneGameManager.h"
#include "core/UserProfileData.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Driver.h"
#include "engine/EventSystem.h"
#include "engine/UiWidgets.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "game/GameController.h"
#include "live/ChallengeDialog.h"
#include "live/ChallengeLevels.h"
#include "live/ChallengeSave.h"
#include "main/desktop/DrawList.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/MovableController.h"
#include "swipeboard/TutorialFETC.h"
#include "game/GameController.h"
#include "swipeboard/GameControllerFindCar.h"
#include "ui/DialogMainMenu.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/WinDialog.h"

namespace tools {
namespace {

using Vexlo::ChallengeDifficulty;
using CState = Vexlo::Game::Challenge::State;

const char* kHelp =
    "usage: vexlo-tools swipe play [--data-dir D] [--assets A] [--clock T] [--remote-config F]\n"
    "                              --challenge normal|hard [--to K] [--window --screenshot-at K FILE]\n"
    "                              [--script-out FILE]\n"
    "  Runs the game headless, boot included, as a player of the home screen's Challenge tab: it\n"
    "  closes the pop-ups, opens the tab and the difficulty's tab, buys the next challenge not yet\n"
    "  won on its tile and plays it ('play enter Escapse <difficulty> <k>'), up to challenge K\n"
    "  (default: the last of the set). On the board it swipes the step tutorial's car, or else the\n"
    "  first step of the hint search over the resting cars, planning again once every car rests; it\n"
    "  claims each win and waits for the challenge dialog to come back. A lost challenge is replayed\n"
    "  from the fail dialog, at most 3 tries. It prints the transcript and 'played <n> won <n>\n"
    "  retries <n>', and exits 1 when a challenge is lost for good or takes over 5 minutes of game\n"
    "  time; a K past the set exits 1. --script-out writes its actions as a script that `vexlo\n"
    "  --headless --script` replays on a copy of the same folder, each entry as '# enter <mode> <k>'.\n"
    "  --window plays in the desktop window; --screenshot-at writes FILE (PNG) on challenge K's board\n"
    "  once its cars have popped in, prints per car 'shot car <id> <x> <y> <r> <g> <b>' or 'shot\n"
    "  covered <id> <path>', and stops.\n";

/// Where a car's body is looked at in the shot, in its unit box: on the top face, off its middle.
constexpr engine::Vector3 kShotSpot{0.2f, 0.5f, 0.25f};

Vexlo::UIDialogController* Dialogs() { return Vexlo::UIDialogController::Instance(); }

template <class T>
bool Shown() {
  Vexlo::UIDialogController* dialogs = Dialogs();
  return dialogs && dialogs->IsShowed<T>();
}

class SwipePlay : public GameRunner {
 public:
  SwipePlay()
      : GameRunner("swipe play"),
        board_({[this](const std::string& path) { TapPath(path); }, [](int n) { Frames(n); },
                [this](const std::string& path, const std::string& direction) {
                  script_.Swipe(path, direction, engine::Time::frameCount);
                },
                [this](const std::string& line) { Note(line); }}) {}

  /// "played <n> won <n> retries <n>".
  std::string Summary() const override {
    return CountsLine({{"played", played_}, {"won", won_}, {"retries", retries_}});
  }

 protected:
  size_t PlainArguments() const override { return 0; }

  std::string TakeOptions(Args& args, size_t skip) override {
    OptionScan scan(args, skip);
    for (std::string a; scan.Next(a);) {
      std::string text;
      if (a == "--window") window_ = true;
      else if (a == "--hit-pedestrian") hitPedestrian_ = true;
      else if (a == "--variant") {
        // The runner switches the variant on as vexlo does; the player plays it.
        if (!scan.Value(text)) return "missing value after --variant";
        if (text != "ftec" && text != "msl" && text != "findcar") return "--variant wants ftec, msl or findcar, got '" + text + "'";
        if (!variant_.empty() && variant_ != text) return "swipe play plays one --variant";
        variant_ = text;
        scan.Leave(a);
        scan.Leave(text);
      } else if (a == "--until-level") {
        if (!scan.Value(text)) return "missing value after --until-level";
        const std::optional<int64_t> n = WholeNumber(text);
        if (!n || *n == 0) return "--until-level '" + text + "' is not a level count";
        untilLevel_ = *n;
      }
      else if (a == "--challenge") {
        if (!scan.Value(text)) return "missing value after --challenge";
        if (text == "normal") difficulty_ = ChallengeDifficulty::Normal;
        else if (text == "hard") difficulty_ = ChallengeDifficulty::Hard;
        else return "--challenge wants normal or hard, got '" + text + "'";
        challenge_ = true;
      } else if (a == "--to") {
        if (!scan.Value(text)) return "missing value after --to";
        const std::optional<int64_t> n = WholeNumber(text);
        if (!n) return "--to '" + text + "' is not a challenge number";
        to_ = *n;
      } else if (a == "--script-out") {
        if (!scan.Value(scriptOut_) || scriptOut_.empty()) return "missing value after --script-out";
      } else if (a == "--screenshot-at") {
        if (!scan.Value(text) || !scan.Value(shotFile_) || shotFile_.empty()) return "--screenshot-at needs a K and a FILE";
        const std::optional<int64_t> n = WholeNumber(text);
        if (!n) return "--screenshot-at '" + text + "' is not a challenge number";
        shotAt_ = *n;
      } else scan.Leave(a);
    }
    if (challenge_ == !variant_.empty()) return "give --challenge normal|hard or --variant ftec|msl|findcar";
    if (to_ >= 0 && !challenge_) return "--to needs --challenge";
    if (untilLevel_ > 0 && variant_ != "ftec" && variant_ != "msl") return "--until-level needs --variant ftec or msl";
    if (hitPedestrian_ && variant_ != "ftec") return "--hit-pedestrian needs --variant ftec";
    if (shotAt_ >= 0 && !challenge_) return "--screenshot-at needs --challenge";
    if (shotAt_ >= 0 && !window_) return "--screenshot-at needs --window";
    return {};
  }

  std::string Prepare(const std::vector<std::string>&) override { return {}; }

  void SetLevelCounters(Vexlo::UserProfileData&) const override {}
  bool WantsWindow() const override { return window_; }

  std::string Play() override {
    engine::Transcript::SetSink([this](const std::string& line) {
      std::fprintf(stdout, "%s\n", line.c_str());
      board_.See(line);
    });
    std::string failure = challenge_ ? PlayChallenges() : PlayVariant();
    if (failure.empty() && hitPedestrian_ && !hit_) failure = "no level had a car whose slide a pedestrian blocks";
    engine::Transcript::SetSink([](const std::string& line) { std::fprintf(stdout, "%s\n", line.c_str()); });
    if (failure.empty() && shotAt_ >= 0 && !shot_)
      failure = "challenge " + std::to_string(shotAt_) + " never came up for the screenshot";
    if (!scriptOut_.empty()) {
      // The boot's frames are the first wait: the replay starts with the game.
      script_.Note("quit", engine::Time::frameCount);
      if (!WriteOutput("swipe play", scriptOut_, script_.Text()) && failure.empty()) failure = "cannot write the script";
    }
    return failure;
  }

 private:
  using Outcome = SwipeBoardPlayer::Outcome;

  /// The variant's counter: its levels won so far.
  int64_t VariantCounter() const {
    const Vexlo::UserProfileData* p = Vexlo::UserProfileData::Ins();
    return variant_ == "ftec" ? p->CurrentLevelFreeTheBus : variant_ == "msl" ? p->CurrentLevelMSL : p->CurrentLevelFindCar;
  }

  /// Free-the-emergency and multi-stage levels from the mode button, level after level until the
  /// counter reaches the end; the find-car offer's level, then home.
  std::string PlayVariant() {
    if (variant_ != "findcar" && untilLevel_ <= 0) {
      const int32_t shipped = VariantSetLength();
      if (shipped <= 0) return "the " + variant_ + " level set holds no level";
      untilLevel_ = shipped;
    }
    const int64_t findStart = VariantCounter();
    for (;;) {
      if (!WaitUntil([this] { return HomeSettled() || (board_.Built() && SwipeBoardPlayer::TakesSwipes()); }))
        return "neither the home screen nor a level came up";
      if (HomeSettled()) {
        if (variant_ == "findcar" ? VariantCounter() > findStart : VariantCounter() >= untilLevel_) return {};
        if (std::string failure = EnterFromModeButton(); !failure.empty()) return failure;
        continue;
      }
      if (std::string failure = PlayVariantLevel(); !failure.empty()) return failure;
    }
  }

  /// The levels the variant's shipped set holds.
  int32_t VariantSetLength() const {
    const Vexlo::GameControllerContent content = Vexlo::GameControllerContent::Load();
    const auto& db = variant_ == "ftec" ? content.freeTheBusDatabase : content.multiStageLevelDatabase;
    return db ? db->LevelsCount() : 0;
  }

  /// A first-time player's free-the-emergency title: the board takes no swipe until it is typed out.
  bool FollowFirstTimeTutorial() {
    if (variant_ != "ftec") return true;
    return WaitUntil([] { return Vexlo::TutorialUiFETC::HasTextShowedCompletely || Vexlo::UserProfileData::Ins()->HasPlayedFtecBefore; });
  }

  /// On the first free-the-emergency board with a pedestrian, the first swipe is a car whose slide
  /// a pedestrian blocks; the loss is revived by a video. Nothing on a board without such a car.
  std::string HitPedestrian() {
    if (!WaitUntil([] { return SwipeBoardPlayer::TakesSwipes() && !Vexlo::LevelObjectsSpawner::IsAnyCarMoving(); }))
      return "the board never stood still";
    if (Vexlo::LevelObjectsSpawner::humans.empty()) return {};
    // Pedestrians walk: wait until one stands in a resting car's lane.
    std::string path, direction;
    if (!WaitUntil([&] { return CarBlockedByPedestrian(path, direction); })) return {};
    hit_ = true;
    script_.Swipe(path, direction, engine::Time::frameCount);
    if (!WaitUntil(Shown<Vexlo::FailDialog>)) return "the pedestrian hit brought no fail dialog";
    Vexlo::FailDialog* fail = Dialogs()->GetDialog<Vexlo::FailDialog>(false);
    if (std::string failure = board_.TapButton(fail->reviveButton.Get(), "the fail dialog's revive"); !failure.empty()) return failure;
    if (!WaitUntil([fail] { return !fail->IsShowed(); })) return "the revive's video never came";
    return {};
  }

  /// A resting car and the swipe whose lane on the ground meets a pedestrian before any other car
  /// or obstacle; the swipe's word is the direction the car's way shows on screen.
  static bool CarBlockedByPedestrian(std::string& path, std::string& direction) {
    const engine::Camera* camera = Vexlo::SceneGameManager::Instance()->GetCurrentCamera();
    if (!camera || Vexlo::LevelObjectsSpawner::humans.empty()) return false;
    for (const auto& ref : Vexlo::LevelObjectsSpawner::movables) {
      const Vexlo::MovableController* car = ref.Get();
      if (!car || car->isMoving) continue;
      const engine::Bounds box = car->ColliderBounds();
      const engine::Vector3 from = box.center;
      for (const engine::Vector2 drag : {engine::Vector2{0, 1}, engine::Vector2{0, -1}, engine::Vector2{1, 0}, engine::Vector2{-1, 0}}) {
        const engine::Vector3 d = car->MoveDirection(drag);
        const float half = std::abs(d.x) > 0.5f ? box.extents.z : box.extents.x;
        // How far ahead in the car's lane a ground point lies; nothing outside the lane.
        auto ahead = [&](engine::Vector3 p) -> std::optional<float> {
          const float rx = p.x - from.x, rz = p.z - from.z;
          const float along = rx * d.x + rz * d.z, across = std::abs(rx * d.z - rz * d.x);
          return along > 0 && across < half ? std::optional<float>(along) : std::nullopt;
        };
        std::optional<float> human, blocker;
        for (const auto& h : Vexlo::LevelObjectsSpawner::humans)
          if (h)
            if (auto f = ahead(h->Walker()->position()); f && (!human || *f < *human)) human = f;
        for (const auto& other : Vexlo::LevelObjectsSpawner::movables)
          if (other && other.Get() != car)
            if (auto f = ahead(other->transform()->position()); f && (!blocker || *f < *blocker)) blocker = f;
        for (const auto& obstacle : Vexlo::LevelObjectsSpawner::obstacles)
          if (obstacle)
            if (auto f = ahead(obstacle->transform()->position()); f && (!blocker || *f < *blocker)) blocker = f;
        if (!human || (blocker && *blocker < *human)) continue;
        const engine::Vector3 a = camera->WorldToScreenPoint(from), b = camera->WorldToScreenPoint(from + d);
        const float sx = b.x - a.x, sy = b.y - a.y;
        direction = std::abs(sx) > std::abs(sy) ? (sx > 0 ? "right" : "left") : (sy > 0 ? "up" : "down");
        path = car->gameObject()->Path();
        return true;
      }
    }
    return false;
  }

  /// The pop-ups closed, then the mode button; for find-car its offer's Play.
  std::string EnterFromModeButton() {
    if (std::string failure = ClosePopUps([this](const engine::Button& close) { TapPath(close.gameObject()->Path()); });
        !failure.empty())
      return failure;
    const Vexlo::DialogMainMenu* home = Dialogs()->GetDialog<Vexlo::DialogMainMenu>(false);
    engine::Button* mode = home ? home->_btnBusOut.Get() : nullptr;
    if (std::string failure = board_.TapButton(mode, "the home screen's mode button"); !failure.empty()) return failure;
    const std::string line = (variant_ == "findcar" ? "FindCar " : "Classic ") + std::to_string(VariantCounter());
    Print("play enter " + line);
    Note("# enter " + line);
    board_.Forget();
    if (variant_ == "findcar") {
      if (!WaitUntil(Shown<Vexlo::FindCarDialog>)) return "the mode button brought no find-car offer";
      engine::Button* play = Dialogs()->GetDialog<Vexlo::FindCarDialog>(false)->_btnPlay.Get();
      if (std::string failure = board_.TapButton(play, "the find-car offer's Play"); !failure.empty()) return failure;
    }
    if (!WaitUntil([] { return !HomeSettled(); })) return "the mode button started nothing";
    return {};
  }

  /// One variant level from its board to its win's continue, a pedestrian hit and revive included.
  std::string PlayVariantLevel() {
    ++played_;
    board_.StartClock();
    const std::string name = variant_ + " level " + std::to_string(VariantCounter());
    for (int attempt = 0; attempt < SwipeBoardPlayer::kTries; ++attempt) {
      if (!WaitUntil([this] { return (board_.Built() && SwipeBoardPlayer::TakesSwipes()) || SwipeBoardPlayer::Decided(); }))
        return "the board of " + name + " never became ready";
      if (!FollowFirstTimeTutorial()) return "the first-time tutorial of " + name + " could not be followed";
      if (hitPedestrian_ && !hit_) {
        if (std::string failure = HitPedestrian(); !failure.empty()) return name + ": " + failure;
        if (hit_) continue;
      }
      const Outcome outcome = board_.PlayBoard();
      if (outcome == Outcome::TimedOut) return name + " took more than 5 minutes of game time";
      if (outcome == Outcome::Stuck) return "the hint search found no step on the board of " + name;
      if (outcome == Outcome::Won) {
        ++won_;
        board_.StopClock();
        return FinishVariantWin() ? std::string() : "the win dialog of " + name + " never let the player go on";
      }
      if (attempt + 1 == SwipeBoardPlayer::kTries) break;
      if (std::string failure = board_.Replay(); !failure.empty()) return name + ": " + failure;
      ++retries_;
    }
    return name + " lost " + std::to_string(SwipeBoardPlayer::kTries) + " times";
  }

  /// Claims at x1, then continues: into the next level here, or home.
  bool FinishVariantWin() {
    Vexlo::WinDialog* win = Dialogs()->GetDialog<Vexlo::WinDialog>(false);
    bool claimed = false;
    while (win->IsShowed()) {
      const bool offered = WaitUntil([&] {
        return !win->IsShowed() || (!claimed && Pressable(win->btnClaim.Get())) ||
               (Pressable(win->continueButton.Get()) && win->CanContinue());
      });
      if (!offered) return false;
      if (!win->IsShowed()) break;
      if (!claimed && Pressable(win->btnClaim.Get())) {
        TapPath(win->btnClaim->gameObject()->Path());
        claimed = true;
        Frames(1);  // the press lands in the next frame
        continue;
      }
      board_.Forget();  // the next level builds its board here, or the game goes home
      TapPath(win->continueButton->gameObject()->Path());
      return WaitUntil([win] { return !win->IsShowed(); });
    }
    return true;
  }

  /// The challenges not yet won, in order, up to the last one asked for.
  std::string PlayChallenges() {
    const int32_t count = Vexlo::ChallengeCount(difficulty_);
    const std::string set = std::string("the ") + ChallengeDifficultyWord(difficulty_) + " challenges";
    if (count <= 0) return set + " hold no level";
    if (to_ >= count) return "no challenge " + std::to_string(to_) + ": " + set + " hold " + std::to_string(count);
    const int32_t last = to_ < 0 ? count - 1 : static_cast<int32_t>(to_);
    for (int32_t k = 0; k <= last; ++k) {
      if (Won(k)) continue;
      if (std::string failure = PlayChallenge(k); !failure.empty() || shot_) return failure;
    }
    // The last claim's way home ends the run.
    return WaitUntil(HomeSettled) ? std::string() : "the home screen never came back after the last win";
  }

  bool Won(int32_t k) const {
    const Vexlo::ChallengeSave* save = Vexlo::ChallengeSave::Ins();
    const Vexlo::ChallengeSaveData* entry = save ? save->GetChallengeSaveData(difficulty_, k) : nullptr;
    return entry && entry->state == CState::Win;
  }

  /// One challenge from its tile to the end of its win, replays included.
  std::string PlayChallenge(int32_t k) {
    ++played_;
    if (std::string failure = EnterFromTile(k); !failure.empty()) return failure;
    const auto shoot = [this, k]() -> std::optional<std::string> {
      if (k == shotAt_) return Shoot();
      return std::nullopt;
    };
    return board_.PlayChallenge(difficulty_, k, won_, retries_, shoot);
  }

  /// From the home screen: the pop-ups closed and the Challenge tab, then the challenge's tile.
  std::string EnterFromTile(int32_t k) {
    if (!WaitUntil(HomeSettled)) return "the home screen never came up";
    if (!Shown<Vexlo::ChallengeDialog>()) {
      if (std::string failure = ClosePopUps([this](const engine::Button& close) { TapPath(close.gameObject()->Path()); });
          !failure.empty())
        return failure;
      if (std::string failure = board_.OpenChallengeTab(); !failure.empty()) return failure;
    }
    return board_.EnterChallenge(difficulty_, k);
  }

  /// The board once its cars have popped in: the PNG, then where each car shows and in what colour.
  std::string Shoot() {
    shot_ = true;
    if (!WaitUntil(PoppedIn)) return "the cars of the shot challenge never finished popping in";
    if (std::string failure = engine::Driver::Screenshot(shotFile_); !failure.empty()) return failure;
    PrintShot();
    return {};
  }

  /// Every car at its full size, the dialogs' dimming gone and the HUD faded fully in.
  static bool PoppedIn() {
    const engine::Image* dim = Dialogs()->_imgFadeBG.Get();
    if (dim && dim->gameObject()->activeInHierarchy()) return false;
    if (const engine::CanvasGroup* hud = HudGroup(); hud && hud->alpha() < 1.0f) return false;
    for (const auto& ref : Vexlo::LevelObjectsSpawner::movables)
      if (const Vexlo::MovableController* car = ref.Get(); car && car->transform()->localScale().x != 1.0f) return false;
    return true;
  }

  static const engine::CanvasGroup* HudGroup() {
    const Vexlo::GameUIController* hud = Vexlo::GameUIController::Ins();
    return hud ? hud->gameCanvas.Get() : nullptr;
  }

  /// Per car a point of its body's top face where the board takes a press, and the lit colour drawn
  /// there; or what of the interface covers it.
  static void PrintShot() {
    if (const engine::CanvasGroup* hud = HudGroup()) Print("shot hud " + std::to_string(hud->alpha()));
    desktop::SceneList scene;
    desktop::BuildSceneList(scene);
    auto byte = [](float v) { return std::to_string(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const engine::Camera* camera = Vexlo::SceneGameManager::Instance()->GetCurrentCamera();
    for (const auto& ref : Vexlo::LevelObjectsSpawner::movables) {
      const Vexlo::MovableController* car = ref.Get();
      const engine::MeshRenderer* body = car ? car->movableRenderer.Get() : nullptr;
      if (!body || !camera) continue;
      const engine::Transform* t = body->transform();
      const engine::Vector3 at = camera->WorldToScreenPoint(t->TransformPoint(kShotSpot));
      const std::string id = std::to_string(car->CarId);
      if (!ReachesBoard({at.x, at.y})) {
        const engine::GameObject* top = engine::EventSystem::RaycastTop({at.x, at.y});
        Print("shot covered " + id + " " + (top ? top->Path() : std::string("-")));
        continue;
      }
      const engine::Color lit = desktop::LitColour(scene, *body, t->up());
      Print("shot car " + id + " " + std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y)) + " " +
            byte(lit.r) + " " + byte(lit.g) + " " + byte(lit.b));
    }
  }

  // ---- every action goes through the driver and into the script ----

  void TapPath(const std::string& path) { script_.TapPath(path, engine::Time::frameCount); }
  void Note(const std::string& line) { script_.Note(line, engine::Time::frameCount); }

  bool WaitUntil(const std::function<bool()>& done) const { return board_.WaitUntil(done); }

  ChallengeDifficulty difficulty_ = ChallengeDifficulty::Normal;
  bool challenge_ = false, window_ = false, shot_ = false, hitPedestrian_ = false, hit_ = false;
  int64_t to_ = -1, shotAt_ = -1, untilLevel_ = 0;
  std::string variant_;
  std::string scriptOut_, shotFile_;
  int32_t played_ = 0, won_ = 0, retries_ = 0;
  ScriptRecorder script_;
  SwipeBoardPlayer board_;
};

}  // namespace

int RunSwipePlay(const Args& args) {
  return RunTool<SwipePlay>(args, kHelp);
}

}  // namespace tools
