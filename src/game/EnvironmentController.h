#pragma once
// The board surroundings of the main scene: four blocks, four borders, the ring roads with their exit
// points, three parking areas and two parking sprites, laid out for each level's board at once or
// with a short transition and back to the home layout; the exit chain of the swipe cars that leave the
// board; the win particles; the rising win-coin count; and the home camera marker. The numbers come
// from game/SurroundingsLayout; the fixed values from EnvironmentControllerSettings.json.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Effects.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "core/GameMode.h"
#include "game/SurroundingsLayout.h"
#include "levels/SwipeLevel.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class BarrierController;
class CarScanner;
class RoadController;

class EnvironmentController : public engine::Component {
 public:
  /// The template name the skin catalogue gives the surroundings ("HomeEnvironment").
  static constexpr const char* kTemplateName = "HomeEnvironment";
  /// The dialog type ShowWinPanel opens.
  static constexpr const char* kWinDialogType = "WinDialog";
  /// The shader property the parking pattern tiles by.
  static constexpr const char* kTilingProperty = "_Tiling";

  engine::Ref<engine::Camera> markerCameraStart;
  EGameMode gameMode = EGameMode::Classic;
  engine::Ref<engine::Transform> topEnvironment, rightEnvironment, bottomEnvironment, leftEnvironment;
  engine::Ref<engine::Transform> leftBorder, topBorder, rightBorder, bottomBorder;
  engine::Ref<engine::Transform> topRoad, rightRoad, bottomRoad, leftRoad;
  engine::Ref<engine::Transform> leftOutRoadEndPoint, leftOutRoadMidPoint, leftOutRoadStartPoint, bottomRoadEndPoint,
      bottomRoadStartPoint, rightRoadEndPoint, rightRoadStartPoint, topRoadEndPoint, topRoadStartPoint;
  engine::Ref<engine::Transform> bottomParking, middleParking, topParking;
  engine::Ref<engine::SpriteRenderer> topParkingLot, bottomParkingLot;
  engine::MaterialPtr parkingPatternMaterial;
  std::vector<engine::Ref<engine::ParticleSystem>> winParticle;
  /// The ring roads' triggers, the finish road's scanner and the gate before it.
  engine::Ref<RoadController> topRoadController, rightRoadController, bottomRoadController, leftRoadController;
  engine::Ref<CarScanner> carScanner;
  engine::Ref<BarrierController> barrier;
  engine::Ref<engine::Collider> coinsGatherTrigger;
  /// The win dialog ShowWinPanel opened.
  engine::Ref<UIDialogBase> winDialog;
  /// Run when the last win coin arrived: the win dialog's ShowButtons (set by the dialog).
  std::function<void()> showWinButtons;
  /// The world point of the win dialog's coin icon (set by the dialog); the trigger stays put without it.
  std::function<engine::Vector3()> coinGatherPoint;
  int32_t winAmountOfCoins = 0, collectedAmount = 0;
  /// Units subtracted from each border's length.
  float _cornerOffsetScale = 1.0f;
  /// The size of the board the surroundings were laid around last; nothing before the first level.
  std::optional<Vector2Int> BoardSize;

  /// The surroundings of the main scene, or nullptr.
  static EnvironmentController* Instance() { return instance_.Get(); }
  /// Registers the "HomeEnvironment" template (built from the settings file); safe to call again.
  static void RegisterTemplate();
  /// Becomes Instance and takes a win dialog on its own object, if any, as winDialog.
  void Awake() override;

  /// Places everything for the level at once (clear: forget the previous board first); nothing without a level.
  void Init(const Dravolin::Level* level, bool clear);
  /// Copies another instance's layout: borders, parking areas, "_Tiling", then blocks and roads.
  void Init(const EnvironmentController& refference);
  /// Tweens everything to the level's layout over 0.5 s (0.75 s from 16 columns); nothing without a level.
  void NewLevelTransition(const Dravolin::Level* level);
  /// Tweens everything to the 8 x 8 home layout over 0.5 s.
  void HomeLevelTransition();
  /// Shows or fades the parking sprites by board height (nothing in challenge play).
  void DisplayParkingLot(const Dravolin::Level* level);

  /// top -> right (none in a challenge layout), right -> bottom, bottom -> left, else none.
  engine::Transform* GetNextRoad(const engine::Transform* curRoadTrans) const;
  /// The road a leaving car finishes on: the top road in a challenge layout, else the left road.
  bool IsFinishRoad(const engine::Transform* roadTrans) const;
  /// The turn point at the end of that road (a corner, or the left exit road's midpoint).
  engine::Vector3 GetFinishPosition(const engine::Transform* roadTransform) const;
  /// Left exit x bottom road, then x + 1.5.
  engine::Vector3 GetBottomLeftPosition() const;
  /// Right road x bottom road, then z + 1.5.
  engine::Vector3 GetBottomRightPosition() const;
  /// Right road x top road, then x - 1.5.
  engine::Vector3 GetTopRightPosition() const;
  /// Left exit road x top road.
  engine::Vector3 GetTopLeftPosition() const;
  /// Crossing of the lines start1 -> end1 and start2 -> end2; (0, 0, 0) when they do not cross.
  static engine::Vector3 GetIntersectPointOn2Road(engine::Vector3 r1StartPos, engine::Vector3 r1EndPos,
                                                  engine::Vector3 r2StartPos, engine::Vector3 r2EndPos);
  /// Debug: marks the top-right, bottom-left and bottom-right corners with named empty objects.
  void GetIntersectPointOn2Road();

  /// Restarts every win particle system, children included.
  void PlayWinParticle();
  /// Touch off, a new count of amountOfCoins, the win dialog shown; with no coins its buttons show at once.
  void ShowWinPanel(const Dravolin::Level* level, int32_t amountOfCoins);
  /// One win coin arrived: the rising coin sound, and the buttons once all arrived.
  void CollectCoin();
  /// Credits the counted win amount to the profile.
  void CollectCoins();

  void DisableTop();
  void EnableTop();
  void DisableAll();
  void EnableBottomLeftAndRight();
  void BlendToClear() {}
  void ShowStartPanel() {}
  void FirstTap() {}

  /// Puts every part at the layout's values at once.
  void Apply(const SurroundingsLayout& layout);
  /// Sets the parking pattern's "_Tiling".
  void SetTiling(engine::Vector4 tiling);

 private:
  void TweenTo(const SurroundingsLayout& layout, float duration);
  /// Puts every part of the layout in place through move (world position), moveLocal (local position)
  /// and scale (local scale), each called with a live transform.
  template <class Move, class MoveLocal, class Scale>
  void ForEachPart(const SurroundingsLayout& layout, Move move, MoveLocal moveLocal, Scale scale);
  void SetParkingLotSize(engine::Vector2 size);
  /// Puts the road triggers, gate and scanner and the left road's points where the layout says, at once.
  void PlaceExitTriggers(const SurroundingsLayout& layout);
  engine::Vector3 PointOf(const engine::Ref<engine::Transform>& t) const { return t ? t->position() : engine::Vector3{}; }
  static inline engine::Ref<EnvironmentController> instance_;
};

}  // namespace Vexlo
