#pragma once
// The find-car mode on the swipe board: the level asks for a number of cars of some colours; the
// player swipes cars off within the level's moves, and every car of a requested colour that drives
// out counts towards it. The level is won when every request is met with no pedestrian hit. The
// controller keeps the requests still open, the board's cars per colour and the attempt's hits;
// the goal bar of the HUD's find-car panel shows what is still missing.
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "levels/SwipeLevel.h"
#include "swipeboard/CollisionPair.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

class MovableController;
class FindCarRequestUi;

/// Cars per colour, in the level's order of requests.
class CarColorCounts {
 public:
  using Entry = Dravolin::CarColorCount;
  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<Entry>& Entries() { return entries_; }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  /// The count of that colour; nullptr when the colour is not a key.
  int32_t* Find(ECarColor color);
  const int32_t* Find(ECarColor color) const { return const_cast<CarColorCounts*>(this)->Find(color); }
  /// The count of that colour, 0 for a colour that is not a key.
  int32_t Get(ECarColor color) const;
  /// Sets a colour's count, appending the colour when it is new.
  void Set(ECarColor color, int32_t count);

 private:
  std::vector<Entry> entries_;
};

class GameControllerFindCar : public SingletonScene<GameControllerFindCar> {
 public:
  /// Cars still to find per requested colour.
  static inline CarColorCounts ColorsRemain;
  /// Cars of each colour on the board at the start (every colour a key, UNKNOWN included).
  static inline CarColorCounts ColorsAll;
  /// The pedestrian hits of the attempt, each car with the pedestrians it hit.
  static inline CollisionPair CollisionPairs;
  /// The test level set is played in place of the shipped one (developer panel).
  static inline bool IsUsingLevelTest = false;
  /// A pedestrian was or will be hit in this attempt.
  static inline bool WillHitGranny = false;
  /// The car whose exit completed every request; null otherwise.
  static inline engine::Ref<MovableController> LastCar;

  /// A placement's colour index as a find colour.
  static ECarColor IndexToColor(int32_t colorIndex);
  /// Every count is below 1 (true for no requests).
  static bool AreAllCarsReleased(const CarColorCounts& colorsRemain);
  /// The mode is find-car, no pedestrian was hit and every request is met.
  static bool IsWin();
  /// The colour is requested with cars still to find.
  static bool IsColorInGoal(const CarColorCounts& colorsRemaining, ECarColor color);
  /// Whether finding one more car of that colour would meet every request (false when already met
  /// or not requested).
  static bool CheckWinIfRemoveColor(ECarColor color);
  /// One car of a requested, still-open colour found: the count and its card go down. False otherwise.
  static bool RemoveCarColorAndUpdateUI(ECarColor color);
  /// A found car of a requested colour comes back: the count goes up, at most to the board's cars
  /// of that colour (then the card is left and the answer is false).
  static bool AddCarColorAndUpdateUI(ECarColor color);

  // ---- the attempt ----
  /// After spawning and each replay: the board's colours counted, the level's requests copied and
  /// capped at the board's cars, the goal bar rebuilt. Nothing outside find-car.
  static void Setup();
  /// The start of play: the level's moves are the budget, the HUD's find group shows the level and
  /// moves, the goal cards are hidden.
  static void SetupPlay();
  /// Plays the goal bar's show animation.
  static void ShowGoalBar();
  /// A swipe has cost its move; a pedestrian ahead spoils the win.
  static void OnSwipe(bool blocked, bool pedestrianAhead);
  /// A car reached an exit road outside a replay: it counts towards its colour while the goal is
  /// open; the car that meets the goal (or the first out when it was met from the start) becomes
  /// LastCar. True when play then ends.
  static bool OnRoadEntry(MovableController& car);
  /// Counts one car that reached an exit road: the goal sound for a requested colour, its card bounces.
  static void OnCarOut(MovableController& car);
  /// Asked by the scanner for the car it took off: an empty board, or LastCar with IsWin, finishes.
  static bool ScannerFinishes(const MovableController& car);
  /// Forgets the last car and the hit.
  static void ResetVariables();
  /// The revive after a pedestrian hit: hit pedestrians leave; a hit car that would complete the
  /// goal comes back with its pedestrians, other hit cars of open colours count as found, the rest
  /// stay off; a LastCar that was not hit comes back with its colour reopened.
  void OnRevive_HitGranny();
  /// The revive after running out of moves changes nothing here (the fail dialog adds the moves).
  static void OnRevive_OutOfMove() {}

 private:
  static FindCarRequestUi* GoalBar();
};

/// The offer of the next find level on the home screen.
class FindCarDialog : public TitledDialog {
 public:
  engine::Ref<engine::Button> _btnPlay, _btnNoThanks;
  engine::Ref<engine::Text> _txtLevel;
  /// The reward display.
  engine::Ref<engine::RectTransform> _coinRect;

  void Awake() override;
  /// The offer picks the next find level (once per classic level) and shows it.
  void Show() override;
  void Hide() override;
  void EnableButtons(bool enabled);
  static void RegisterTemplate();

 private:
  void BuildShowSequence();
  void OnClickPlay();
  void OnClickNoThanks();
};

}  // namespace Vexlo
