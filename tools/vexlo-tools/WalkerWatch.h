#pragma once
// The scripted road-grid player's eye on the pedestrians. It watches every walker frame by frame
// (where it is, which way it goes, how long it has stood) and foresees its walk from the game's own
// pace, so the player can tell whether a car tapped now would meet a walker whose crossing lies on
// the car's route, as a player who watches the walkers would.
#include <vector>

#include "engine/Math.h"

namespace Quazzle {
class CarObject;
class HumanControllerQZ;
}  // namespace Quazzle

namespace tools {

class WalkerWatch {
 public:
  /// Once per frame: what each walker of the board did since the last frame.
  void Observe();
  /// True when a car tapped now could touch a walker that can be hit on its route: its walk shares
  /// a cell with the route and the two come within reach while the car drives.
  bool Endangers(const Quazzle::CarObject& car) const;
  /// True while the car holds a walker (it stands still before a cell of its walk the car covers)
  /// and another walker with a walk as long does not stand on the same point of its own walk: sent
  /// now, the held one would set off out of step with it, and two walkers pacing out of step can
  /// keep a road's crossings taken by turns for good.
  bool ReleasesOutOfStep(const Quazzle::CarObject& car) const;

 public:
  /// Where a walker is and half the side of the grid-square its body covers there.
  struct Place {
    engine::Vector3 at;
    float half;
  };

  struct Seen {
    const Quazzle::HumanControllerQZ* human = nullptr;
    engine::Vector3 at;
    /// Per second; zero while it stands.
    engine::Vector3 velocity;
    /// Frames in a row it has stood still, and frames it has been watched.
    int standingFrames = 0, watchedFrames = 0;
    /// The way it last stepped along its walk (+1 or -1), 0 while none was seen.
    int step = 0;
  };

 private:
  /// Where the walker will be at each frame from now until `frames`, walking as it does now and
  /// turning at the walk's ends and before cells a standing car other than `car` takes.
  std::vector<Place> Forecast(const Seen& seen, int step, const Quazzle::CarObject& car, int frames) const;

  std::vector<Seen> seen_;
};

}  // namespace tools
