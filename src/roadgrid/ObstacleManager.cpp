/*
 * Places a level's pedestrians, traffic lights, boulders and end-of-road check points, and answers
 * queries about them. Records use level coordinates, which are first swapped to the scene grid and
 * then shifted onto the extended grid, where CloneObstacle finds the world position. The
 * generators append to one list per kind, so a rebuild needs ClearObstacle first, and both the
 * templates and the map must be set up before generating. Check points come from PlanObstacles,
 * which works on plain data and creates no objects.
 */
#include "roadgrid/ObstacleManager.h"

#include <algorithm>

#include "core/SceneObjectExt.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GridPlace.h"
#include "roadgrid/MapController.h"
#include "roadgrid/RoadMapLayout.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"

namespace Quazzle {

using engine::Vector3;
using Vexlo::GrannyItemData;
using Vexlo::ShopDatabase;

// Pedestrian paths stay in level coordinates, while lights, boulders and check points come out in
// extended ones. The isRoad callback is asked with scene coordinates, before the margin is added.
ObstaclePlan PlanObstacles(const LevelConfig& level, int32_t extraMapIndex, const std::function<bool(Cell)>& isRoad,
                           int32_t a, int32_t b) {
  const int32_t width = level.Width(), height = level.Height();
  auto toExtra = [&](Cell levelCell) {
    const Cell scene = SwapToSceneGrid(levelCell, height);
    return Cell{scene.x + extraMapIndex, scene.y + extraMapIndex};
  };
  ObstaclePlan plan;
  for (const HumanConfig& human : level._listHumanConfig) {
    if (human.ListPosMove.size() < 2) continue;
    // The flag tells whether the walk's first two cells share the same x; later cells do not
    // affect it.
    plan.Humans.push_back({human.ListPosMove, human.ListPosMove[0].x == human.ListPosMove[1].x});
  }
  for (const TrafficLightConfig& light : level._listTrafficLight) plan.Lights.push_back(toExtra(light.GridPos));
  for (const ObjectDecorConfig& boulder : level._listBoulder) plan.Boulders.push_back(toExtra(boulder.GridPos));
  // Adds a check point only where the border cell is road, then applies the margin and the side's
  // shift. With a margin of 3 and a = 1, a road at scene (0, 2) gives the left check point (2, 5);
  // with width 4, a road at (3, 2) gives the right one at (7, 5).
  auto edge = [&](Cell scene, Cell shift, eRoadRirection side) {
    if (!isRoad(scene)) return;
    plan.CheckPoints.push_back({{scene.x + extraMapIndex + shift.x, scene.y + extraMapIndex + shift.y}, side});
  };
  for (int32_t r = 0; r < height; ++r) {
    edge({0, r}, {-a, 0}, eRoadRirection::Left);
    edge({width - 1, r}, {a, 0}, eRoadRirection::Right);
  }
  // A road in a corner is visited by both loops and so gets two check points, one per side.
  for (int32_t x = 0; x < width; ++x) {
    edge({x, height - 1}, {0, 0}, eRoadRirection::top);
    edge({x, 0}, {0, -b}, eRoadRirection::Down);
  }
  return plan;
}

void ObstacleManager::ApplySettings(const ObstacleManagerSettings& settings) {
  _templates = settings;
}

// Without an assigned container, obstacles are parented to the manager itself.
engine::Transform* ObstacleManager::Contain() const {
  return _obstacleContain ? _obstacleContain->transform() : transform();
}

// The order matters: the swap works on the level's own grid and the margin is added to its result.
// Without a map the cell comes back unchanged.
Cell ObstacleManager::LevelToExtra(Cell level) const {
  const MapController* map = MapController::Ins();
  if (map == nullptr) return level;
  return map->ConvertCoordinateGridCellToExtraGridCell(map->SwapCoordinateToApplySceneGrid(level));
}

void ObstacleManager::GenObstacle(const LevelConfig& level) {
  GenHuman(level._listHumanConfig, true);
  GenTrafficLight(level._listTrafficLight);
  GenBoulder(level._listBoulder);
  GenEndRoadCheckPoint();
}

// Expects an extended coordinate, so level cells must go through LevelToExtra first. Returns null
// when there is no map, no such cell or no instance, and callers skip that record.
engine::GameObject* ObstacleManager::CloneObstacle(Cell coordinate, const std::string& templateName,
                                                   engine::Transform* contain) {
  const MapController* map = MapController::Ins();
  GridPlace* grid = map != nullptr ? map->GetGridPlace() : nullptr;
  const GridCell* cell = grid != nullptr ? grid->GetExtraTileGridItem(coordinate) : nullptr;
  if (cell == nullptr) {
    // Downloaded levels reach this point: a cell off the extended grid creates nothing.
    engine::Log::Error("[Obstacles] no extended cell (" + std::to_string(coordinate.x) + ", " +
                       std::to_string(coordinate.y) + ") for " + templateName);
    return nullptr;
  }
  engine::GameObject* object = engine::Instantiate(templateName, contain);
  if (object == nullptr) return nullptr;
  // The cell stores a position local to the grid, so the grid's transform is applied to follow
  // wherever the grid stands in the scene.
  object->transform()->SetPosition(grid->transform()->TransformPoint(cell->GetLocalPos()));
  object->transform()->SetRotation(engine::Quaternion::identity());
  if (!object->activeSelf()) object->SetActive(true);
  return object;
}

// Looks up the map's own grid rather than the extended one, and flattens the result to y = 0
// whatever the grid's height. A missing map or cell gives the zero vector, which callers cannot
// tell from a real position at the origin.
Vector3 ObstacleManager::GetTargetToMoveOnMap(Cell targetToMove) const {
  const MapController* map = MapController::Ins();
  const GridCell* cell = map != nullptr ? map->GetGridCell(map->SwapCoordinateToApplySceneGrid(targetToMove)) : nullptr;
  if (cell == nullptr) return {};
  const Vector3 p = map->GetGridPlace()->transform()->TransformPoint(cell->GetLocalPos());
  return {p.x, 0.0f, p.z};
}

// Each valid walk yields a pedestrian and a crossing on the map. With isWithInit false, the
// pedestrian is created, listed and configured, but Init is left out.
void ObstacleManager::GenHuman(const std::vector<HumanConfig>& data, bool isWithInit) {
  const ShopDatabase* shop = ShopDatabase::Ins();
  const GrannyItemData* skin = shop != nullptr ? shop->GetCurGrannyUsing() : nullptr;
  MapController* map = MapController::Ins();
  const float posOffset = map != nullptr && map->GetGridPlace() != nullptr ? map->GetGridPlace()->PosOffset() : 0.5f;
  for (const HumanConfig& record : data) {
    if (record.ListPosMove.size() < 2) {
      engine::Log::Error("[Obstacles] a pedestrian walk needs two cells; skipped");
      continue;
    }
    const Cell first = record.ListPosMove[0];
    // Cloned where its walk starts; Init then sets the node on that very cell.
    engine::GameObject* object = CloneObstacle(LevelToExtra(first), _templates._grandmaTemplate, Contain());
    auto* human = object != nullptr ? object->GetComponent<HumanControllerQZ>() : nullptr;
    if (human == nullptr) continue;
    // Without a selected skin the pedestrian keeps the look of its template.
    if (skin != nullptr) human->UpdateHumanSkin(skin->TemplateGranny, {}, {}, {0.6f, 0.6f, 0.6f});
    _lsHuman.push_back(human);
    // The offset and idle duration are set before Init, so they are in place when it runs.
    human->PosOffset = posOffset;
    human->SetIdleDurationByCurrentType();
    Dravolin::HumanData placement;
    placement.position = {first.x, first.y};
    // The path repeats the start cell as its first entry, so a walk of three cells gives three
    // path points.
    for (Cell c : record.ListPosMove) placement.Path.push_back({c.x, c.y});
    if (isWithInit) human->Init(placement, this);
    if (map != nullptr) {
      std::vector<Cell> scene;
      for (Cell c : record.ListPosMove) scene.push_back(map->SwapCoordinateToApplySceneGrid(c));
      // The crossing's direction is decided in scene coordinates, after the swap, from the first
      // two cells.
      map->ShowCrossRoad(scene, scene[0].x == scene[1].x);
    }
  }
}

void ObstacleManager::GenTrafficLight(const std::vector<TrafficLightConfig>& data) {
  for (const TrafficLightConfig& record : data) {
    const Cell extra = LevelToExtra(record.GridPos);
    engine::GameObject* object = CloneObstacle(extra, _templates._trafficLightTemplate, Contain());
    auto* light = object != nullptr ? object->GetComponent<TrafficLightObstacle>() : nullptr;
    if (light == nullptr) continue;
    // The light keeps its extended coordinate, while SetUpLightDirection receives the untouched
    // record, still in level coordinates.
    light->Coordinate = extra;
    _lsTrafficLight.push_back(light);
    light->SetUpLightDirection(record);
  }
}

void ObstacleManager::GenBoulder(const std::vector<ObjectDecorConfig>& data) {
  for (const ObjectDecorConfig& record : data) {
    const Cell extra = LevelToExtra(record.GridPos);
    engine::GameObject* object = CloneObstacle(extra, _templates._boulderTemplate, Contain());
    auto* boulder = object != nullptr ? object->GetComponent<BoulderObstacle>() : nullptr;
    if (boulder == nullptr) continue;
    // GetBoulder compares against this value, so it must hold the extended coordinate and not the
    // record's own.
    boulder->coordinate = extra;
    _listBoulder.push_back(boulder);
  }
}

void ObstacleManager::GenEndRoadCheckPoint() {
  const MapController* map = MapController::Ins();
  if (map == nullptr) return;
  // Only the size is filled in, so the plan's pedestrian, light and boulder lists stay empty and
  // just its check points are used.
  LevelConfig size;
  size.SetSize(map->MapSize.x, map->MapSize.y);
  // Reads the cell types of the live map, so the roads must already be laid when this runs.
  auto isRoad = [map](Cell scene) {
    const GridCell* cell = map->GetGridCell(scene);
    return cell != nullptr && cell->_typeObjectContain == Tile::Type::Road;
  };
  // Converting cell (0, 0) yields the margin itself; its x is used for both axes.
  const Cell origin = map->ConvertCoordinateGridCellToExtraGridCell({0, 0});
  for (const ObstaclePlan::CheckPoint& place : PlanObstacles(size, origin.x, isRoad, GetHorizontalExtraCellsAmount(), GetVerticalExtraCellsAmount()).CheckPoints) {
    engine::GameObject* object = CloneObstacle(place.Extra, _templates._endRoadTemplate, Contain());
    auto* checkPoint = object != nullptr ? object->GetComponent<EndRoadCheckPoinObstacle>() : nullptr;
    if (checkPoint == nullptr) continue;
    checkPoint->DirectionToCenter = place.Side;
    _listEndRoadCheckPoint.push_back(checkPoint);
  }
}

// Listed objects are destroyed first, then whatever else is left under the assigned container.
// When the manager itself served as the parent, its other children are left alone.
void ObstacleManager::ClearObstacle() {
  auto destroy = [](auto& list) {
    for (auto& item : list)
      if (item) engine::Destroy(item->gameObject());
    list.clear();
  };
  destroy(_lsHuman);
  destroy(_lsTrafficLight);
  destroy(_listEndRoadCheckPoint);
  destroy(_listBoulder);
  if (_obstacleContain) Vexlo::SceneObjectExt::RemoveAllChildren(_obstacleContain.Get());
}

void ObstacleManager::StopAllHuman() {
  for (auto& human : _lsHuman)
    if (human) human->StopMoving();
}

void ObstacleManager::StartMoveAllHumans() {
  for (auto& human : _lsHuman)
    if (human) human->StartMoving();
}

// Starts the hide animations and resumes one frame later, without waiting for them to end.
engine::Routine ObstacleManager::HideAllHuman() {
  for (auto& human : _lsHuman)
    if (human) human->PlayAnimHide();
  co_await engine::NextFrame();
}

bool ObstacleManager::IsTargetOnHumanPath(Vector3 target) const {
  for (const auto& human : _lsHuman)
    if (human && human->IsOnHumanPath(target)) return true;
  return false;
}

// Height is ignored, but x and z must match exactly, with no tolerance, so a position has to be
// computed the same way as the light's.
bool ObstacleManager::IsOnAnyTrafficLight(Vector3 pos) const {
  for (const auto& light : _lsTrafficLight) {
    if (!light) continue;
    const Vector3 p = light->Position();
    if (p.x == pos.x && p.z == pos.z) return true;
  }
  return false;
}

// The pointers are plain ones, so use them at once and do not keep them past a ClearObstacle.
std::vector<HumanControllerQZ*> ObstacleManager::GetHumanIsVisible() const {
  std::vector<HumanControllerQZ*> visible;
  for (const auto& human : _lsHuman)
    if (human && human->gameObject()->activeSelf()) visible.push_back(human.Get());
  return visible;
}

CellObstacle* ObstacleManager::GetBoulder(Cell coordinate) const {
  for (const auto& boulder : _listBoulder)
    if (boulder && boulder->coordinate == coordinate) return boulder.Get();
  return nullptr;
}

void ObstacleManager::RemoveBoulder(CellObstacle* boulder) {
  auto it = std::find_if(_listBoulder.begin(), _listBoulder.end(),
                         [boulder](const engine::Ref<CellObstacle>& b) { return b.Get() == boulder; });
  // The null test is needed beside the search, because a null argument would match a list entry
  // whose boulder is already gone.
  if (boulder == nullptr || it == _listBoulder.end()) return;
  // Taken off the list before the object is destroyed, so lookups stop finding the boulder at
  // once.
  _listBoulder.erase(it);
  engine::Destroy(boulder->gameObject());
}

EndRoadCheckPoinObstacle* ObstacleManager::GetAnyEndRoad(eRoadRirection side) const {
  for (const auto& checkPoint : _listEndRoadCheckPoint)
    if (checkPoint && checkPoint->DirectionToCenter == side) return checkPoint.Get();
  return nullptr;
}

// Takes a level cell and converts it, since boulders are stored by extended coordinate. Only
// boulders are consulted here; the overload for world positions looks at check points instead.
ObstacleKind ObstacleManager::KindAt(Cell levelCell) const {
  const CellObstacle* obstacle = GetBoulder(LevelToExtra(levelCell));
  return obstacle != nullptr ? obstacle->Kind : kNoObstacle;
}

ObstacleKind ObstacleManager::KindAt(Vector3 world) const {
  // Compares squared distances, which avoids a square root, so the epsilon is a squared length as
  // well.
  for (const auto& checkPoint : _listEndRoadCheckPoint)
    if (checkPoint && (checkPoint->Position() - world).SqrMagnitude() < GridSystem::kCheckPointSqrEpsilon)
      return checkPoint->Kind;
  return kNoObstacle;
}

bool ObstacleManager::Remove(Cell levelCell) { return GetBoulder(LevelToExtra(levelCell)) != nullptr; }

const ObstacleRule& ObstacleManager::RuleOf(const engine::GameObject& object) {
  // Default rules used when no manager exists. Being static, they outlive the call, so the
  // returned reference stays valid; with a manager it points into that manager's Kinds and lasts
  // only as long as the manager does.
  static const ObstacleKinds kShipped;
  const auto* obstacle = object.GetComponent<Vexlo::ObstacleController>();
  const ObstacleKind kind = obstacle != nullptr ? obstacle->Kind : kNoObstacle;
  const ObstacleManager* manager = Ins();
  return (manager != nullptr ? manager->Kinds : kShipped).Rule(kind);
}

}  // namespace Quazzle
