#pragma once
// The scripted first bus-out level: four given cars tapped one after the other, each pointed at by
// the HUD's hand with a highlight and a banner, then the last three cars freed in any order.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"
#include "roadgrid/TutorialCore.h"

namespace Vexlo {

class BOCarObject;

class Tutorial_BusOut_Level1 : public Quazzle::TutorialCore {
 public:
  static constexpr const char* TOUCH_CAR = "TouchCar";
  static constexpr const char* END_TUTORIAL = "EndTutoria;";
  /// The script's car indexes, in spawn order; the level must have exactly this many cars.
  static constexpr int32_t CAR_IDX[] = {0, 1, 2, 3, 4, 5, 6};
  static constexpr int32_t kCarCount = 7;
  /// Seconds after the last step is entered before its banner, and the banner's time on screen.
  static constexpr float kLastBannerDelay = 0.3f, kLastBannerSeconds = 2.0f;

  /// One pointed step: its car, the hand's offset from the car, the wait before it opens and how
  /// many waiting passengers it highlights (none on the first).
  struct PointStep {
    int32_t car;
    engine::Vector3 handOffset;
    float delay;
    int32_t passengers;
  };
  static constexpr PointStep kSteps[] = {{0, {0.55f, -2.5f, 0.0f}, 2.75f, 0},
                                         {1, {0.55f, -2.9f, 0.0f}, 3.5f, 4},
                                         {2, {0.55f, -2.0f, 0.0f}, 3.5f, 6},
                                         {3, {0.65f, -2.0f, 0.0f}, 4.5f, 10}};

  /// The cars the player may tap now; empty means none.
  std::vector<engine::Ref<BOCarObject>> curCarsForceTouch;

  /// Cancels the waits still pending, so a rebuilt level never gets this script's late steps.
  ~Tutorial_BusOut_Level1() override;
  /// The five steps, step 0 entered, the list enabled.
  void Init() override;
  /// The car is in the allowed list (an empty list allows none).
  bool CheckCanBeMoveCar(const BOCarObject* car) const;
  /// The allowed cars and their children on the "BusOutCarTutorial" layer, or back on layer 0.
  void SetHighLightCarFocusTouch(bool on);

 private:
  std::vector<engine::Handle> _pending;

  /// Enter of a pointed step: everything from the previous step hidden, then after its wait the
  /// banner, the passengers, the panel, marker and hand, and its car allowed and highlighted.
  void EnterPointStep(const PointStep& step, int32_t index);
  /// Enter of the last step: cars 4 to 6 allowed without highlight, its banner shortly after.
  void EnterLastStep();
  /// Forgets the allowed cars after switching their highlight off.
  void ClearAllowed();
  /// Runs fn after seconds of game time, remembered for the cancel.
  void Later(float seconds, std::function<void()> fn);
};

}  // namespace Vexlo
