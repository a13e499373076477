#pragma once
// The free-the-emergency variant of the classic mode on the swipe board: every long car is a main
// car, an emergency vehicle that must leave the board within the level's moves. Every swipe costs
// a move; hitting a pedestrian spoils the win. The controller keeps the main cars still on the
// board, the one whose release emptied that list, and the attempt's pedestrian hits.
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "swipeboard/CollisionPair.h"
#include "swipeboard/TutorialFETC.h"

namespace Vexlo {

class MovableController;
class UserProfileData;

class GameControllerFTEC : public SingletonScene<GameControllerFTEC> {
 public:
  /// The test level set is played in place of the shipped one (developer panel).
  static inline bool IsUsingLevelTest = false;
  /// The pedestrian hits of the attempt, each car with the pedestrians it hit.
  static inline CollisionPair CollisionPairs;

  /// Main cars still on the board, in spawn order.
  std::vector<engine::Ref<MovableController>> MainCars;
  /// The main car whose release emptied MainCars; null otherwise.
  static inline engine::Ref<MovableController> LastCar;
  /// A pedestrian was or will be hit in this attempt.
  static inline bool WillHitGranny = false;
  /// Main cars the level started with.
  int32_t MainCarAmount = 0;
  /// The main car that shows the first-time hint (an index into MainCars).
  int32_t HintCarIndex = 0;

  bool AreAllMainCarsReleased() const { return MainCars.empty(); }
  /// The game is classic free-the-emergency, no pedestrian was hit and every main car left.
  bool IsWin() const;
  /// Forgets the last released main car and the pedestrian hit.
  static void ResetVariables();

  // ---- level set-up ----
  /// After the spawner's car pass: the main cars, the hint car, the drivers' skins (kept in the
  /// profile for a replay of the same classic level), "ConpleteGenerateCar" and the drivers.
  void SetupMainCars(UserProfileData& profile);
  /// The skins of a level's drivers, main car by main car: the stored ones on a replay of the same
  /// level with as many main cars, else drawn afresh (and stored) from the variant's generator.
  static std::vector<int32_t> DriverSkins(UserProfileData& profile, int32_t mainCars, int32_t skinCount,
                                          engine::Rng& rng);
  /// The drivers' animation offsets for that many main cars: 0, .25, .5, .75, 1, then .25 again.
  static std::vector<float> DriverOffsets(int32_t mainCars);
  /// The start of play: the level's moves are the budget (its clock never runs), the HUD panel
  /// counts them and the move bars start hidden.
  static void SetupPlay();

  // ---- play ----
  /// A swipe has cost its move: the bars follow, "ReleaseCarInDETC" tells the HUD (payload true for
  /// a blocked car), and a pedestrian ahead spoils the win.
  void OnSwipe(bool blocked, bool pedestrianAhead);
  /// A car reached an exit road outside a replay: a main car leaves MainCars ("ReleaseMainCarDETC"),
  /// the one emptying it becomes LastCar. True when that release wins (play then ends).
  bool OnRoadEntry(MovableController& car);
  /// Asked by the scanner for the car it took off: only LastCar with IsWin finishes the level; a
  /// level without main cars finishes on an empty board. A finish hides the other cars and resets.
  bool ScannerFinishes(const MovableController& car);
  /// The moves are spent and the board stands still: the level is lost while main cars remain.
  bool OutOfMovesLoses() const { return !AreAllMainCarsReleased(); }

  /// Every main car's driver shows or hides its speech bubble.
  void ShowBubble(bool status);
  /// Every main car's driver appears or leaves at once, each with its push animation's offset.
  void DriversAppear(bool status);
  /// The revive after a pedestrian hit: every hit piece leaves the board; hit main cars and the
  /// winning main car come back with the pedestrians they hit, a hit ordinary car stays gone.
  void OnRevive_HitGranny();
  /// Every main car's move bar follows the moves left.
  void UpdateMainCarCountdown();
  /// Every main car's move bar shows or hides.
  void EnableMainCarCountdown(bool enable, bool withAnimation);

  /// The variant's own generator (the hint car, the drivers' skins, the emergency car's colour),
  /// seeded from the clock when first used and again at every level set-up: the level generator's
  /// engine::Random is never touched.
  static engine::Rng& Draws();
};

}  // namespace Vexlo
