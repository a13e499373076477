#pragma once
// The bulldozer: a road-grid car whose route runs through boulders. It hides each boulder it
// reaches and shows a rock on its blade, raises the blade near the end of its drive, removes the
// boulders it carries off the board, and gives them back when it backs up instead.
#include <vector>

#include "engine/GameObject.h"
#include "roadgrid/BoulderObstacle.h"
#include "roadgrid/CarObject.h"

namespace Quazzle {

class BulldozerCarObject : public CarObject {
 public:
  /// The blade raised: local rotation (0, 0, -80) over 0.1 s; lowered over 0.01 s.
  static constexpr float kBladeUp = -80.0f, kBladeUpSeconds = 0.1f, kBladeDownSeconds = 0.01f;

  /// The rock shown on the blade while it carries a boulder (template).
  engine::Ref<engine::GameObject> _boulderObject;
  /// The obstacles of the current route (boulders, or any kind it may remove) it will take or has
  /// taken and not given back.
  std::vector<engine::Ref<CellObstacle>> _listBouldersWillTaking;
  /// The blade (template).
  engine::Ref<engine::Transform> _bulldozerBlade;
  bool _isGetUpBlade = false;

  /// Hides the blade rock, then the car's configuration.
  void SetCarConfig(const CarConfig& carConfig, engine::Quaternion rotate, const std::string& id) override;
  /// The tap; a Success route watches the screen exit from the start of the drive.
  void StartMove() override;
  /// The blade goes down, then the car's play-back.
  void PlayBack() override;
  /// Backing out of a boulder's zone gives that boulder back; then the car's exit rule.
  void OnTriggerExit(engine::Collider& other) override;
  /// Being hit: its own simpler shakes; a contact on the obstacle layer does nothing.
  engine::Routine Collide(engine::Collision collision, CarObject* collidingCar) override;
  /// The car's reset, then every listed boulder given back, the blade rock hidden, the blade down.
  void Reset() override;

  /// Shows or hides the blade rock.
  void ActivityBoulderObject(bool state);
  /// The blade rock is shown.
  bool IsTakingBoulder() const;
  /// The obstacle standing on the level cell, or null.
  CellObstacle* TryGetBoulderOwner(Cell boulderCoordinate) const;
  /// A hidden obstacle comes back solid and leaves the list; the last one back hides the blade rock.
  void TryGiveBackBoulder(CellObstacle* boulder);
  void PushOnBlade();
  void PushDownBlade();
  /// The way-point handler: collects the listed boulders whose bounds hold route point [index], and
  /// raises the blade at index = route points - 2 (only while driving out).
  void OnDriveWaypoint(int index) override;

 protected:
  /// The obstacles the grid's route passes are listed and turned into zones.
  void PrepareDrive(const GridSystem::Tap& tap) override;
  /// Seconds per route point: the short car's factors, whatever its length.
  std::pair<float, float> DurationFactors() const override;
  /// Advanced every frame, with the way-point handler.
  engine::UpdateKind DriveUpdate() const override { return engine::UpdateKind::Frame; }
  /// Back at the start: every boulder still listed is given back.
  void OnPlayBackDone() override;
  /// The bulldozer's shake end: its status, hit side and the running-hit count stay as they are.
  void EndBeingHit() override;

 private:
  /// The obstacle back on the board, solid, unmarked and off the list.
  void GiveBack(CellObstacle* boulder);
  /// Every listed boulder given back, from the last to the first.
  void GiveBackAll();
  void TurnBlade(float z, float seconds);
};

}  // namespace Quazzle
