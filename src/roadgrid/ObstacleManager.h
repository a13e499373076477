#pragma once
// The road-grid obstacle manager: creates a level's pedestrians, traffic lights, boulders and exit
// checkpoints from its record, answers the lookups of the grid, the map builder and the modes, and
// clears its own obstacles before the next level. One per loaded mode scene.
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "levels/GridSystem.h"
#include "levels/LevelConfig.h"
#include "roadgrid/BoulderObstacle.h"
#include "roadgrid/HumanControllerQZ.h"
#include "roadgrid/TrafficLightObstacle.h"

namespace Quazzle {

using eRoadRirection = EndRoadCheckPoinObstacle::eRoadRirection;

/// Where a level's obstacles go, as extended cells in creation order: the manager places them so and
/// tools print them so.
struct ObstaclePlan {
  struct Walk {
    /// The walk's level cells, first first.
    std::vector<Cell> Cells;
    /// Its crossings are vertical: the first two cells share x.
    bool Vertical = false;
  };
  struct CheckPoint {
    Cell Extra;
    eRoadRirection Side = eRoadRirection::none;
  };
  /// Walks of at least two cells (shorter ones are skipped).
  std::vector<Walk> Humans;
  std::vector<Cell> Lights, Boulders;
  std::vector<CheckPoint> CheckPoints;
};

/// The plan of a level of the map size given: isRoad tells whether a scene cell is road, a and b are
/// the horizontal and vertical distances of side checkpoints from the map (1 in the road-grid mode).
ObstaclePlan PlanObstacles(const LevelConfig& level, int32_t extraMapIndex, const std::function<bool(Cell)>& isRoad,
                           int32_t a = 1, int32_t b = 1);

/// The manager's template names ("GameAssets/ObstacleManagerSettings").
struct ObstacleManagerSettings {
  std::string _grandmaTemplate = "Pedestrian";
  std::string _trafficLightTemplate = "TrafficLight";
  std::string _endRoadTemplate = "EndRoadCheckPoint";
  std::string _boulderTemplate = "Boulder";
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ObstacleManagerSettings, _grandmaTemplate, _trafficLightTemplate,
                                              _endRoadTemplate, _boulderTemplate)
};

class ObstacleManager : public Vexlo::SingletonScene<ObstacleManager>, public GridObstacleLookup {
 public:
  /// Template names of the four obstacle kinds.
  ObstacleManagerSettings _templates;
  /// The parent of every obstacle created here.
  engine::Ref<engine::GameObject> _obstacleContain;

  /// The level's obstacles in creation order.
  std::vector<engine::Ref<HumanControllerQZ>> _lsHuman;
  std::vector<engine::Ref<TrafficLightObstacle>> _lsTrafficLight;
  std::vector<engine::Ref<EndRoadCheckPoinObstacle>> _listEndRoadCheckPoint;
  /// The obstacles on road cells: boulders and any other cell kind.
  std::vector<engine::Ref<CellObstacle>> _listBoulder;

  /// Takes the template names of the settings asset.
  void ApplySettings(const ObstacleManagerSettings& settings);
  /// Every obstacle of the level, in the builder's order.
  void GenObstacle(const LevelConfig& level);
  /// One pedestrian per walk of two cells or more (a shorter one is logged and skipped).
  void GenHuman(const std::vector<HumanConfig>& data, bool isWithInit);
  void GenTrafficLight(const std::vector<TrafficLightConfig>& data);
  void GenBoulder(const std::vector<ObjectDecorConfig>& data);
  /// A checkpoint past each edge road cell, per edge (a corner gets two).
  void GenEndRoadCheckPoint();
  /// Cells between the map's left and right edges and their checkpoints: 1 on the road grid.
  virtual int32_t GetHorizontalExtraCellsAmount() const { return 1; }
  /// Cells between the map's bottom edge and its checkpoints: 1 on the road grid.
  virtual int32_t GetVerticalExtraCellsAmount() const { return 1; }
  /// A clone of the template at the extended cell, under contain; null (logged) off the extended grid.
  engine::GameObject* CloneObstacle(Cell coordinate, const std::string& templateName, engine::Transform* contain);
  /// The scene position of a level cell's layout cell.
  engine::Vector3 GetTargetToMoveOnMap(Cell targetToMove) const;

  /// Destroys this manager's obstacles only (the swipe board's stay) and empties the lists.
  void ClearObstacle();
  void StopAllHuman();
  void StartMoveAllHumans();
  /// Every pedestrian shrinks away; ends a frame later.
  engine::Routine HideAllHuman();

  /// True when some pedestrian's walk has a point with exactly the target's x and z.
  bool IsTargetOnHumanPath(engine::Vector3 target) const;
  /// True when some traffic light stands at exactly the target's x and z.
  bool IsTargetOnTrafficLight(engine::Vector3 target) const { return IsOnAnyTrafficLight(target); }
  bool IsOnAnyTrafficLight(engine::Vector3 pos) const;
  /// The pedestrians whose objects are active themselves, in list order.
  std::vector<HumanControllerQZ*> GetHumanIsVisible() const;
  /// The first obstacle at the extended cell, or null.
  CellObstacle* GetBoulder(Cell coordinate) const;
  /// Removes and destroys a listed obstacle; nothing for another.
  void RemoveBoulder(CellObstacle* boulder);
  EndRoadCheckPoinObstacle* GetAnyEndRoadLeft() const { return GetAnyEndRoad(eRoadRirection::Left); }
  EndRoadCheckPoinObstacle* GetAnyEndRoadRight() const { return GetAnyEndRoad(eRoadRirection::Right); }
  EndRoadCheckPoinObstacle* GetAnyEndRoadTop() const { return GetAnyEndRoad(eRoadRirection::top); }

  // The grid's live view of the board, in level cells.
  ObstacleKind KindAt(Cell levelCell) const override;
  ObstacleKind KindAt(engine::Vector3 world) const override;
  /// The obstacle stands until the bulldozer that takes it reaches it and removes it (RemoveBoulder):
  /// a car tapped meanwhile still meets it.
  bool Remove(Cell levelCell) override;
  /// The rule of the object's obstacle kind, read from the scene's manager (the shipped table
  /// without one); a rule that does nothing for an object of no kind.
  static const ObstacleRule& RuleOf(const engine::GameObject& object);

 private:
  EndRoadCheckPoinObstacle* GetAnyEndRoad(eRoadRirection side) const;
  /// The extended cell of a level cell on the current map.
  Cell LevelToExtra(Cell level) const;
  engine::Transform* Contain() const;
};

}  // namespace Quazzle
