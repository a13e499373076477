/*
 * Plays swipe boards as a player would: it steps frames until a screen or board can take input,
 * then sends taps and swipes by object path through hands_. PlayBoard is the core loop, taking
 * each swipe from the running tutorial step or else from a new hint search over the resting cars.
 * PlayChallenge adds the replay after a loss and the claim after a win, and relies on
 * EnterChallenge having pressed the tile's play button. See notes that a board was built, which
 * PlayChallenge awaits before it swipes. Waits are bounded, and a running level clock cuts them
 * short.
 */
#include "SwipeBoardHands.h"

#include <string>

#include "GameRunner.h"
#include "app/SceneGameManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Driver.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "live/ChallengeDialog.h"
#include "swipeboard/HintPacer.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/MovableController.h"
#include "ui/DialogMainMenu.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/TutorialController.h"
#include "ui/UIDialogController.h"
#include "ui/UITabSystem.h"
#include "ui/UITouchHandler.h"
#include "ui/WinDialog.h"

namespace tools {
namespace {

using Vexlo::ChallengeDifficulty;
using CState = Vexlo::Game::Challenge::State;

/// Game time a level may take, in frames (5 minutes).
constexpr int64_t kLevelFrames = 5 * 60 * 60;

Vexlo::UIDialogController* Dialogs() { return Vexlo::UIDialogController::Instance(); }

// False while there is no dialog controller, so it can be polled before one exists.
template <class T>
bool Shown() {
  Vexlo::UIDialogController* dialogs = Dialogs();
  return dialogs && dialogs->IsShowed<T>();
}

/// The tutorial's swipe direction as a swipe line's word.
const char* StepDirName(Vexlo::TutorialInfo::SwipeDirection d) {
  // The tutorial's Top becomes "up", so both direction enums end in the same words for
  // hands_.swipe.
  switch (d) {
    case Vexlo::TutorialInfo::SwipeDirection::Left: return "left";
    case Vexlo::TutorialInfo::SwipeDirection::Top: return "up";
    case Vexlo::TutorialInfo::SwipeDirection::Right: return "right";
    case Vexlo::TutorialInfo::SwipeDirection::Down: return "down";
  }
  return "?";
}

}  // namespace

// True once the orthographic game camera has no move tween playing. While the camera still moves,
// a car's place on the screen changes under the swipe.
bool SwipeBoardFramed() {
  Vexlo::CameraController* controller = Vexlo::CameraController::Ins();
  const engine::Camera* camera = controller ? controller->MainCamera() : nullptr;
  if (!camera || Vexlo::CameraController::CurrentCamState != Vexlo::CameraState::Game || !camera->orthographic)
    return false;
  for (const engine::Handle& move : engine::Scheduler::FindById(std::to_string(Vexlo::CameraController::kGameMoveTweenId)))
    if (move.IsPlaying()) return false;
  return true;
}

const char* SwipeDirName(Vexlo::EMoveDirection direction) {
  switch (direction) {
    case Vexlo::EMoveDirection::Left: return "left";
    case Vexlo::EMoveDirection::Right: return "right";
    case Vexlo::EMoveDirection::Up: return "up";
    case Vexlo::EMoveDirection::Down: return "down";
  }
  return "?";
}

// Searches from where the cars rest now, not from the level's starting layout: the walls come from
// the level, the cars from the pacer. Empty when no level is loaded.
std::vector<Vexlo::PHintInfo> RestingBoardHint() {
  const Dravolin::Level* level = Vexlo::LevelController::CurrentLevel.get();
  if (level == nullptr) return {};
  Vexlo::PMap board(level->size.x, level->size.y);
  Vexlo::PutLevelWalls(board, *level);
  const Vexlo::HintModel model = Vexlo::BuildHintModel(board, Vexlo::HintPacer::RestingCars());
  Vexlo::PHintLogic search(model.board, model.cars);
  search.RunToEnd();
  return search.Result(false).carHints;
}


// Null when the home dialog, its tab system or a tab of that name is absent, so callers test the
// result before pressing.
engine::Button* HomeTabButton(const std::string& name) {
  const Vexlo::DialogMainMenu* home = Dialogs() ? Dialogs()->GetDialog<Vexlo::DialogMainMenu>(false) : nullptr;
  if (home && home->_tabSystem)
    for (const auto& t : home->_tabSystem->ListTab())
      if (t && t->TabName() == name) return t->Button();
  return nullptr;
}

// Used both ways: EnterChallenge waits for it to turn false as the sign that play took hold,
// FinishChallengeWin for it to turn true.
bool HomeSettled() {
  const Vexlo::DialogMainMenu* home = Dialogs() ? Dialogs()->GetDialog<Vexlo::DialogMainMenu>(false) : nullptr;
  return home && home->IsShowed() && !home->seqShow.IsPlaying() && !Vexlo::SceneGameManager::IsInSceneTransition;
}

const char* ChallengeDifficultyWord(ChallengeDifficulty d) { return d == ChallengeDifficulty::Hard ? "hard" : "normal"; }

// Only ever raises the flag, so a board announced between two polls is not missed.
void SwipeBoardPlayer::See(const std::string& line) {
  if (line.find("] board built ") != std::string::npos) built_ = true;
}

void SwipeBoardPlayer::StartClock() { levelStart_ = engine::Time::frameCount; }

// A negative start means no clock runs, and then only the wait bound applies. The limit is 5 * 60
// * 60 = 18000 frames: a level begun at frame 1000 is over time from frame 19001.
bool SwipeBoardPlayer::OverTime() const { return levelStart_ >= 0 && engine::Time::frameCount - levelStart_ > kLevelFrames; }

// False means either that the bound ran out or that the level clock did; callers ask OverTime to
// tell which. A condition that already holds costs no frame, and it is tested once more after the
// last one.
bool SwipeBoardPlayer::WaitUntil(const std::function<bool()>& done) const {
  const int64_t bound = static_cast<int64_t>(GameRunner::kWaitBound / engine::Driver::kFrameTime);
  for (int64_t frame = 0; frame < bound; ++frame) {
    if (done()) return true;
    if (OverTime()) return false;
    hands_.frames(1);
  }
  return done();
}

// Runs no frame after the tap, so the caller has to wait for its effect.
std::string SwipeBoardPlayer::TapButton(engine::Button* button, const std::string& what) const {
  if (!WaitUntil([button] { return GameRunner::Pressable(button); })) return what + " could not be pressed";
  hands_.tapPath(button->gameObject()->Path());
  return {};
}

bool SwipeBoardPlayer::TakesSwipes() {
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  const bool blocked = scenes->_blocker && scenes->_blocker->activeInHierarchy();
  const Vexlo::GameUIController* hud = Vexlo::GameUIController::Ins();
  const Vexlo::TutorialDialogChallenge* overlay = hud ? hud->TutorialDialogChallenge() : nullptr;
  // InView stands near the end of the chain, so outside Escapse it samples the camera only on
  // frames where the earlier tests pass. As it compares two consecutive frames, the first such
  // frame still answers false.
  return !Vexlo::SceneGameManager::IsInSceneTransition && scenes->IsInGameplay() && !Shown<Vexlo::DialogMainMenu>() && !blocked &&
         Vexlo::UITouchHandler::Enabled && !Vexlo::LevelObjectsSpawner::IsSpawningCar && InView() &&
         !(overlay && overlay->IsInTutorial);
}

bool SwipeBoardPlayer::InView() {
  if (Vexlo::GameController::Session().GameMode == Vexlo::EGameMode::Escapse) return SwipeBoardFramed();
  static engine::Vector3 last;
  static int64_t lastFrame = -1;
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  const engine::Camera* camera = scenes ? scenes->GetCurrentCamera() : nullptr;
  if (!camera) return false;
  const engine::Vector3 now = camera->transform()->position();
  // The previous sample must be from the frame just before, and the camera must have moved less
  // than 0.0001 units since (1e-8 is the square). After a sample at frame 99, a call at frame 100
  // can pass; one at frame 101 cannot, nor can a second call within frame 100.
  const bool still = lastFrame == engine::Time::frameCount - 1 && (now - last).SqrMagnitude() < 1e-8f;
  // Stored before the early return below, or no later frame would have a sample to compare with.
  if (lastFrame != engine::Time::frameCount) last = now, lastFrame = engine::Time::frameCount;
  if (!still) return false;
  // A resting car without a point on the board could not be swiped yet; cars under way are left
  // out of the test.
  for (const auto& ref : Vexlo::LevelObjectsSpawner::movables)
    if (const Vexlo::MovableController* car = ref.Get(); car && !car->isMoving && !GameRunner::BoardPoint(*car)) return false;
  return true;
}

bool SwipeBoardPlayer::Decided() { return Shown<Vexlo::WinDialog>() || Shown<Vexlo::FailDialog>(); }

SwipeBoardPlayer::Outcome SwipeBoardPlayer::PlayBoard() {
  for (;;) {
    // The search plans from resting cars, so no car may be moving. Decided is asked too because a
    // finished board may never take swipes again.
    if (!WaitUntil([] { return Decided() || (TakesSwipes() && !Vexlo::LevelObjectsSpawner::IsAnyCarMoving()); }))
      return OverTime() ? Outcome::TimedOut : Outcome::Stuck;
    if (Shown<Vexlo::WinDialog>()) return Outcome::Won;
    if (Shown<Vexlo::FailDialog>()) return Outcome::Lost;
    std::string path, direction;
    // An active tutorial step names its own car and direction and goes before the search; a step
    // without a car falls through to it.
    if (const Vexlo::TutorialController::TutorialStep* step =
            Vexlo::TutorialController::Active ? Vexlo::TutorialController::CurrentStep() : nullptr;
        step && step->movable) {
      path = step->movable->gameObject()->Path();
      direction = StepDirName(step->direction);
    } else {
      const std::vector<Vexlo::PHintInfo> steps = RestingBoardHint();
      const Vexlo::MovableController* car =
          steps.empty() || !steps.front().Car ? nullptr
                                              : Vexlo::LevelObjectsSpawner::GetCarById(steps.front().Car->CarIdForHint);
      if (!car) {
        // Nothing to swipe: the level may be deciding already (a car on its way out).
        if (WaitUntil(Decided)) continue;
        return OverTime() ? Outcome::TimedOut : Outcome::Stuck;
      }
      path = car->gameObject()->Path();
      // Only the first step is played. The next pass searches again from the new positions, so a
      // swipe that did not land is simply planned anew.
      direction = SwipeDirName(steps.front().MoveDirection);
    }
    hands_.swipe(path, direction);
    // The drag takes its frames; the car moves from its release on.
    hands_.frames(engine::Driver::kSwipeFrames + 2);
  }
}

// Needs the fail dialog that a Lost outcome leaves up. It returns once that dialog has hidden; the
// new board is awaited by PlayChallenge's next attempt.
std::string SwipeBoardPlayer::Replay() {
  Vexlo::FailDialog* fail = Dialogs()->GetDialog<Vexlo::FailDialog>(false);
  if (!WaitUntil([fail] { return GameRunner::Pressable(fail->replayButton.Get()); })) return "the fail dialog offered no way on";
  // Comes before the tap, so that the new board's announcement cannot be wiped by it.
  Forget();
  hands_.tapPath(fail->replayButton->gameObject()->Path());
  return WaitUntil([fail] { return !fail->IsShowed(); }) ? std::string() : "the fail dialog stayed up";
}

// The tab is looked up once, so the home dialog must exist by now; without the tab this fails at
// once instead of waiting.
std::string SwipeBoardPlayer::OpenChallengeTab() const {
  engine::Button* tab = HomeTabButton(Vexlo::DialogMainMenu::TAB_CHALLENGE);
  if (!tab || !WaitUntil([tab] { return GameRunner::Pressable(tab); }))
    return "the home screen's Challenge tab could not be pressed";
  hands_.tapPath(tab->gameObject()->Path());
  if (!WaitUntil(Shown<Vexlo::ChallengeDialog>)) return "the Challenge tab showed no challenge dialog";
  return {};
}

// Expects the Challenge tab to be open already. Buys the tile if coins lock it, presses play and
// returns as soon as the home screen starts to leave, with an empty string for success.
std::string SwipeBoardPlayer::EnterChallenge(ChallengeDifficulty difficulty, int32_t k) {
  Vexlo::ChallengePanel* panel = Vexlo::ChallengePanel::Ins;
  if (!panel) return "the challenge dialog has no panel";
  const Vexlo::ChallengeDialog* dialog = Dialogs()->GetDialog<Vexlo::ChallengeDialog>(false);
  // The dialog's tutorial holds the tabs on the normal one and points at its first tile.
  if (dialog && dialog->IsInTutorialUnlock()) {
    if (difficulty != ChallengeDifficulty::Normal) return "the challenge tutorial holds the normal tab";
  } else {
    engine::Button* tabButton = (difficulty == ChallengeDifficulty::Hard ? panel->_btnHard : panel->_btnNormal).Get();
    if (!WaitUntil([tabButton] { return GameRunner::Pressable(tabButton); }))
      return std::string("the ") + ChallengeDifficultyWord(difficulty) + " tab could not be pressed";
    hands_.tapPath(tabButton->gameObject()->Path());
    // Gives the tab press a frame before the tile is looked up.
    hands_.frames(1);
  }
  const Vexlo::ChallengeItem* tile = Vexlo::ChallengePanel::GetChallengeItem(difficulty, k);
  const std::string name = "challenge " + std::to_string(k);
  if (!tile) return name + " shows on no tile of its tab";
  if (tile->State == CState::LockedByLevel) return name + " is still locked by the level";
  if (tile->State == CState::LockedByCoin) {
    // A grey tile will not sell, so this fails now rather than after a full wait.
    if (tile->IsGrey()) return name + " costs more coins than the player has";
    if (std::string failure = TapButton(tile->_btnUnlock.Get(), name + "'s unlock"); !failure.empty()) return failure;
    if (!WaitUntil([tile] { return tile->State == CState::UnlockedNotPlay; })) return name + " was not bought by its tile";
  }
  // The state is read afresh here, so a tile bought just above is now UnlockedNotPlay and gets its
  // play button. A lost challenge has a button of its own, and the states left over give null.
  engine::Button* play = tile->State == CState::UnlockedNotPlay ? tile->_btnPlay.Get()
                         : tile->State == CState::Lose          ? tile->_btnPlayLoseAgain.Get()
                                                                : nullptr;
  if (!play) return name + " is won already";
  const std::string line = std::string("Escapse ") + ChallengeDifficultyWord(difficulty) + " " + std::to_string(k);
  GameRunner::Print("play enter " + line);
  hands_.note("# enter Escapse " + std::to_string(k));
  Forget();
  if (std::string failure = TapButton(play, name + "'s play"); !failure.empty()) return failure;
  if (!WaitUntil([] { return !HomeSettled(); })) return name + "'s tile started nothing";
  return {};
}

// Adds to won and retries without clearing them, so a caller can total several challenges.
// atBoard, when given, runs on each ready board, replays included; a string it returns ends the
// run as the result, an empty one meaning success.
std::string SwipeBoardPlayer::PlayChallenge(ChallengeDifficulty difficulty, int32_t k, int32_t& won, int32_t& retries,
                                            const std::function<std::optional<std::string>()>& atBoard) {
  const std::string name = std::string("challenge ") + ChallengeDifficultyWord(difficulty) + " " + std::to_string(k);
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // Restarted for each attempt, so the five minutes cover one try, the wait for its board
    // included.
    StartClock();
    if (!WaitUntil([this] { return Built() && TakesSwipes(); })) return "the board of " + name + " never became ready";
    if (atBoard)
      if (std::optional<std::string> end = atBoard()) return *end;
    const Outcome outcome = PlayBoard();
    StopClock();
    if (outcome == Outcome::TimedOut) return name + " took more than 5 minutes of game time";
    if (outcome == Outcome::Stuck) return "the hint search found no step on the board of " + name;
    if (outcome == Outcome::Won) {
      ++won;
      return FinishChallengeWin() ? std::string() : "the win dialog of " + name + " never let the player go home";
    }
    // The last loss is not replayed: with three tries there would be at most two retries.
    if (attempt + 1 == kTries) break;
    if (std::string failure = Replay(); !failure.empty()) return name + ": " + failure;
    ++retries;
  }
  return name + " lost " + std::to_string(kTries) + " times";
}

bool SwipeBoardPlayer::FinishChallengeWin() const {
  Vexlo::WinDialog* win = Dialogs()->GetDialog<Vexlo::WinDialog>(false);
  // The dialog may also go away without a press, so either ends the wait, and the claim is tapped
  // only if it is still up.
  if (!WaitUntil([win] { return !win->IsShowed() || GameRunner::Pressable(win->bossClaimButton.Get()); })) return false;
  if (win->IsShowed()) hands_.tapPath(win->bossClaimButton->gameObject()->Path());
  return WaitUntil([win] { return !win->IsShowed() && HomeSettled(); });
}

}  // namespace tools
