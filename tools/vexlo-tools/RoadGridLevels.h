#pragma once
// The level routine of the tools that play classic road-grid levels in the real game loop
// (`roadgrid play`, `live play`): enter from the home screen, tap the cars in the level checker's
// order once their way is clear, claim the win and continue, replay a lost level with longer waits.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameRunner.h"
#include "WalkerWatch.h"
#include "engine/Math.h"

namespace engine {
class Camera;
struct Bounds;
}  // namespace engine
namespace Quazzle {
class CarObject;
}  // namespace Quazzle
namespace Vexlo {
class UIDialogController;
}  // namespace Vexlo

namespace tools {

class RoadGridPlayer : public GameRunner {
 public:
  using GameRunner::GameRunner;

 protected:
  enum class Outcome { Won, Lost, TimedOut, Covered };

  static Vexlo::UIDialogController* Dialogs();
  static int32_t ClassicIndex();

  /// After the boss win the game goes home; the run ends there.
  bool AtHomeAfterWin();
  /// The home screen is up and no level runs.
  static bool AtHome();
  /// A road-grid level has started (its build may be over): a won or lost one has not.
  static bool LevelStarted();
  /// The home screen's way into play: the next classic or boss level.
  void Enter();
  /// One level from its build to the end of its win dialog, replays included.
  std::string PlayLevel();
  /// Why the level was lost, as the fail dialog was told.
  static void PrintLoss(const std::string& name);
  /// The level is built, its tutorial check has run and the screen takes taps.
  bool WaitReady();
  /// The board once it is clear: the PNG, then the lines that say what it must show.
  std::string Shoot();
  /// Every car's spawn pop is over and the dialogs' dimming has gone.
  static bool BoardClear();
  /// The screen's size, the clear colour, and per car where its body shows and in what colour, or what covers it.
  static void PrintShot();
  /// Road cells no car stands on, and the cells beside the roads that hold none: where the shot
  /// must tell the road from the ground.
  static void PrintCells(const engine::Camera& camera);
  /// How far past its body a car may show, in cells.
  static constexpr float kCarMargin = 0.6f;
  /// The first-time dialog that opened with the level, closed by its button once that is usable.
  void CloseFirstTimeDialog();
  /// The black-hole booster's first-use tutorial holds every car until the player has tapped the
  /// booster and then a pedestrian's target; the player does so.
  bool FollowBoosterTutorial();
  /// Taps every car in the checker's order, then waits for the level's end.
  Outcome TapCars(double tapWait, bool crashFirst);
  /// Whether the crashed cars stand on their start cells again after the revive.
  void PrintCrashPair() const;
  static const Quazzle::CarObject* FindCar(int32_t idx);
  /// A tap on a car would reach it: touches on, no bump or hit animation playing.
  bool WaitTapTaken();
  /// The car to tap as the order's `i`-th: that car once its way is clear (no light on its route
  /// that is not green, no walker it would meet). Walkers can pace in step so that one is always on
  /// the car's way; once it has waited long enough for that to show, the first later car that
  /// leaves the board with its way clear goes first, moved to `i`, as leaving never costs the order
  /// a move. Failing that, the car goes after at most a minute. Says what it waited for and how long.
  const Quazzle::CarObject* WaitWayClear(std::vector<int32_t>& order, size_t i);
  /// Waits, at most one walker's round, until a walker the car holds would set off in step with
  /// the walkers whose walks are as long.
  void WaitInStep(const Quazzle::CarObject& car);
  /// The first car after the order's `i`-th that would leave the board now with its way clear.
  std::optional<size_t> ClearLeaver(const std::vector<int32_t>& order, size_t i) const;
  /// "play wait car <i> for <what> <s> s<tail>".
  static void PrintWait(const Quazzle::CarObject& car, const char* reason, int frames, const std::string& tail);
  /// The car's planned route on the ground, at least one segment.
  static std::vector<engine::Vector3> GroundRoute(const Quazzle::CarObject& car);
  /// What keeps the car from going now: "the light to turn green", "the crossing to clear" or null.
  const char* WayBlocked(const Quazzle::CarObject& car) const;
  /// Some point of the route, sampled every tenth of a cell, lies in the zone on the ground.
  static bool RouteCrosses(const std::vector<engine::Vector3>& route, const engine::Bounds& zone);
  /// Runs frames until the win or the fail dialog is up.
  Outcome WaitEnd();
  /// Claims at x1 (by the video when ClaimMultiplied) when the claim is offered, then continues once
  /// WinSettled; false when the dialog stays up.
  bool FinishWin();
  /// The win about to be claimed is claimed by the multiplier's video.
  virtual bool ClaimMultiplied() const { return false; }
  /// Nothing on the win dialog is still to be seen before its continue.
  virtual bool WinSettled() const { return true; }
  /// The fail dialog's replay; false when it never comes.
  bool Replay();
  /// The fail dialog's revive by a rewarded video; a player whose video did not come (its notice
  /// shows) taps again, a few times. False when the dialog stays.
  bool Revive();
  // Every action goes through the driver and into the script.
  void TapAt(engine::Vector2 point);
  /// By its path when that names it, else (a sibling shares its name) at its centre.
  void TapButton(const engine::Button& button);
  void TapPath(const std::string& path);
  void Note(const std::string& line);
  /// Frames run since the play began: the script starts there.
  int64_t PlayFrame() const;
  /// The player watches the walkers in every frame it lets run.
  void Frames(int n);
  /// False when the level's game time ran out first.
  bool Wait(double seconds);
  /// Frames until done holds; false after `bound` seconds.
  bool WaitUntil(const std::function<bool()>& done, double bound);

  /// Settings of the tool: boss play, a crash first on the boss level, the classic level to shoot.
  int32_t shotLevel_ = -1, tutorialCount_ = 0;
  bool boss_ = false, bossCrash_ = false;
  std::string shotFile_;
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

}  // namespace tools
