#pragma once
// The moving life of the city and of the home scenery: closed paths with the objects that follow
// them, the containers that carry a skin model of the player's own collection, the animals' walk
// and sleep schedule, and the path groups that come alive with their houses.
#include <span>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/TweenPath.h"
#include "game/Layers.h"

namespace Vexlo {

class HouseContainer;

/// A closed curve through control points: the pose at a distance along it for every follower.
class PathCreator : public engine::Component {
 public:
  /// Curve samples per segment of the arc-length table.
  static constexpr int kResolution = 8;
  engine::TweenPath path;
  /// A closed Catmull-Rom curve through the world points.
  void SetPoints(std::span<const engine::Vector3> points);
};

/// Moves its object along a path; a pedestrian with an animator walks 1.15 s and stands 0.2 s.
class FollowPathCreator : public engine::Component {
 public:
  /// The animator's move flag.
  static constexpr const char* kMoveFlag = "isMoveBatton";
  static constexpr float kWalkSeconds = 1.15f, kPauseSeconds = 0.2f;
  engine::Ref<PathCreator> _pathCreator;
  /// Units per second along the path.
  float _speed = 50.0f;
  /// The move flag is the model's own (an animal's schedule); this component never writes it.
  bool _checkAnimal = false;
  /// The model's animator; set when a pedestrian skin is applied.
  engine::Ref<engine::Animator> _animator;
  float _distanceTravelled = 0.0f;
  /// The pending walk/pause switch.
  engine::Handle _loopPlayAnim;

  void OnEnable() override { PlayAnimation(); }
  /// Cancels the pending switch.
  void OnDisable() override { _loopPlayAnim.Kill(); }
  /// With an animator, the walk/pause cycle goes on from the current flag.
  void PlayAnimation();
  /// Flips the move flag (unless an animal's) and schedules the next switch in real time.
  void SetLoopAnimation();
  void Update() override;
  /// Travels `seconds` worth of path (nothing while an animator holds the move flag clear) and takes
  /// the pose there, wrapping at the path's end.
  void Advance(float seconds);
  bool IsMoving() const;
};

/// Walks and sleeps by a schedule: no clips exist, so the two animation events come from a timer.
class AnimalController : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  /// Seconds awake and walking, then asleep.
  float _walkSeconds = 4.0f, _sleepSeconds = 3.0f;
  /// Seconds until the next event.
  float _timer = 0.0f;

  /// Starts awake.
  void OnEnable() override;
  void Update() override { Tick(engine::Time::deltaTime); }
  void Tick(float seconds);
  /// Clears the move flag.
  void Event_AnimalSleep();
  /// Sets the move flag.
  void Event_AnimalStand();
};

/// Carries the visible model of a moving object: a skin swapped in at run time.
class DecorMovableContainer : public engine::Component {
 public:
  /// The object kinds of AddSkin_ForbuildCity.
  static constexpr const char* kCar = "Car";
  static constexpr const char* kHuman = "Human";
  engine::Ref<engine::GameObject> skinClone;
  /// Every child removed, the model made under the container at its origin, upright in the world.
  virtual void AddSkin(const std::string& skin);
  /// Every child removed, the model made at the origin with objectSize as its scale and readied for
  /// its kind: a car's controller off on layerindex, a pedestrian without collider, named
  /// "human_decor" on layerindex and losing its skin link at the end of the frame; no rigid body.
  virtual void AddSkin_ForbuildCity(const std::string& skin, engine::Vector3 objectSize, int layerindex,
                                    const std::string& typeObj);
  /// The animator of the model's pedestrian skin link; nullptr without one.
  engine::Animator* GetAnimation() const;

 protected:
  void ClearChildren();
};

class CarDecorContainer : public DecorMovableContainer {
 public:
  /// The home form: scale 1, layer 0.
  void AddSkin_ForHome(const std::string& skin);
};

class HumanDecorContainer : public DecorMovableContainer {
 public:
  engine::Ref<FollowPathCreator> _followPathCreator;
  void AddSkin_ForbuildCity(const std::string& skin, engine::Vector3 objectSize, int layerindex,
                            const std::string& typeObj) override;
  /// The home form: scale 1, layer 0, the animator handed to the mover.
  void AddSkin_ForHome(const std::string& skin);
};

/// One group of paths and the one or two houses that bring it alive.
struct HousePathCreatorData {
  std::vector<engine::Ref<engine::GameObject>> carPath, manPath;
  std::vector<engine::Ref<HouseContainer>> listHouseId;
  /// The group's own object, switched on with its paths.
  engine::Ref<engine::GameObject> group;
};

class HousePathCreatorManager : public engine::Component {
 public:
  std::vector<HousePathCreatorData> _listHousePath;
  std::vector<engine::Ref<CarDecorContainer>> _listCarDecorContainer;
  std::vector<engine::Ref<HumanDecorContainer>> _listGrannyDecorContainer;
  /// Shows the groups the house brings alive: its own, and a pair's once the other house is bought.
  void ShowHousePath(const HouseContainer* house);
  /// Activates every path of the list.
  static void ShowAllPathCreator(const std::vector<engine::Ref<engine::GameObject>>& paths);
};

class MapDecorManager : public engine::Component {
 public:
  /// The city's movers layer ("CityMovers").
  static constexpr int kMoverLayer = Layers::kCityMovers;
  engine::Ref<HousePathCreatorManager> _housePathCreatorManager;
  engine::Vector3 _carGenatateSize = engine::Vector3::one(), _manGenatateSize = engine::Vector3::one();
  std::vector<std::string> _listCarUnlockObj, _listGarannyUnlockObj;
  std::vector<int32_t> listCarUnlock_ID, listGrannyUnlock_ID;
  engine::Ref<engine::GameObject> _water;

  /// The water plane turned 90.58 degrees about the vertical.
  void Awake() override;
  /// Collects the owned cars' swipe-board models and the owned pedestrians' models afresh, then
  /// dresses container k with template k mod n of its kind; an empty list leaves them empty.
  void GenarateCarAndGrannyFollowPath();
  /// Container k's template: k mod the list's size; "" for an empty list.
  static std::string TemplateFor(const std::vector<std::string>& templates, size_t k);
};

}  // namespace Vexlo
