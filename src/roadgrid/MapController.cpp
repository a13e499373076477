/*
 * Turns a level into scene objects in a set order: GenGrid sizes the map and its grids,
 * GenTileItem computes a layout and makes the road tiles from it, and TryApplySkinForEnv then
 * dresses the tiles and puts decor on cells left free. The layout is the shared record: the tile
 * lists run parallel to its roads, so an index found in the layout picks the tile. ClearTileItem
 * drops the tiles, the layout and the grid contents together. The rest answers cell lookups, moves
 * two camera targets and plays the emoji for a car that has left.
 */
#include "roadgrid/MapController.h"

#include <algorithm>
#include <memory>

#include "app/SceneGameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/CameraQZController.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/ObstacleManager.h"
#include "shop/ShopDatabase.h"

namespace Quazzle {
namespace {

constexpr float kEmojiScale = 0.8f;
constexpr engine::Vector2 kEmojiSize{0.2f, 0.2f};
/// The exit particle's life: as long as the longest emoji flight.
constexpr float kParticleSeconds = 1.8f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Without a grid place the local point is taken as a world point unchanged.
engine::Vector3 GridWorld(const GridPlace* grid, engine::Vector3 local) {
  return grid ? grid->transform()->TransformPoint(local) : local;
}

/// Where the exit emoji flies: a little into the screen from the side the car left by.
engine::Vector3 EmojiTarget(engine::Vector3 p, CarExitSide side) {
  auto draw = [](float a, float b) { return engine::Random::Range(a, b); };
  // A car leaving by the top at (5, 0, 20) gets x from 4.6 to 5.4 and z from 17.8 to 18.3; one
  // leaving by the left at (0, 0, 8) gets x from 1 to 2 and z from 9.6 to 10. None keeps the car's
  // own position.
  switch (side) {
    case CarExitSide::Top: p.x += draw(-0.4f, 0.4f); p.z -= draw(1.7f, 2.2f); break;
    case CarExitSide::Down: p.x += draw(-0.4f, 0.4f); p.z += draw(1.7f, 2.2f); break;
    case CarExitSide::Left: p.x += draw(1.0f, 2.0f); p.z += draw(1.6f, 2.0f); break;
    case CarExitSide::Right: p.x += draw(-2.0f, -1.0f); p.z += draw(1.6f, 2.0f); break;
    case CarExitSide::None: break;
  }
  return p;
}

}  // namespace

void MapController::Awake() {
  SingletonScene::Awake();
  rules_ = LoadShippedRuleTileAsset();
}

void MapController::ApplySettings(const MapControllerSettings& settings) {
  _blockTile = settings._blockTile;
  _roadTile = settings._roadTile;
  _emojData = settings._emojData;
  _emojiEffect = settings._emojiEffect;
  _EmojiParticleSystem = settings._EmojiParticleSystem;
}

int32_t MapController::ExtraMapIndex() const {
  return _levelController ? _levelController->GetExtraMapIndex() : LevelController::kExtraMapIndex;
}

void MapController::GenGrid(const LevelConfig& level) {
  MapSize = {level.Width(), level.Height()};
  SetActive(_cameraFocusTarget, false);
  // Must come before the ground is placed: the centre and the extended size read below belong to
  // the grid generated here.
  if (_grid) _grid->GenGridCell(_levelController.Get(), level);
  if (_groundSkin && _grid) {
    // With no shop or no environment in use the ground keeps its present sprite, but is still
    // moved and sized.
    if (const auto* env = Vexlo::ShopDatabase::Ins() ? Vexlo::ShopDatabase::Ins()->GetCurEnvironmentUsing() : nullptr)
      _groundSkin->UpdateSkin(env->EnvironmentSprite);
    _groundSkin->setPos(GridWorld(_grid.Get(), _grid->CenterGridPos()));
    _groundSkin->MatchingSkinWithInGridSize(_grid->ExtraMapSize);
  }
  SetActive(_bound, false);
}

void MapController::GenTileItem(std::span<const RoadTileConfigData> roads) {
  if (LayOutTiles(roads)) BuildTiles();
}

bool MapController::LayOutTiles(std::span<const RoadTileConfigData> roads) {
  // MapSize is zero until GenGrid has set it, so it serves as the sign that a map was asked for.
  if (MapSize.x == 0 && MapSize.y == 0) {
    engine::Log::Warn("[Map] GenTileItem before GenGrid: no map to lay roads on");
    return false;
  }
  // The grid place decides how far the extended grid reaches above the map (one row in bus-out).
  const int32_t e = ExtraMapIndex();
  // The rows above are what remains of the extended height after the map and the border below.
  // With a border of 12, a map 10 high in a grid 34 high leaves 34 - 10 - 12 = 12; with a border
  // of 20 and a grid 31 high it leaves 1. Without a grid, -1 selects the plain border width on the
  // next line.
  const int32_t above = _grid ? _grid->ExtraMapSize.y - MapSize.y - e : -1;
  layout_ = LayOutRoadMap(MapSize.x, MapSize.y, roads, e, above >= 0 ? above : e);
  ApplyRoadRules(layout_, rules_ ? std::span<const Rule>(rules_->rules) : std::span<const Rule>());
  return true;
}

engine::Vector3 MapController::TilePlace(const MapRoad& road) const {
  // A strip road has its place in the extended grid only, a map road in the map's own grid. A
  // missing cell falls back to the grid's local origin.
  GridCell* cell = road.IsStrip ? GetExtraGridCell(road.CoordinateExtraMap) : GetGridCell(road.Coordinate);
  return GridWorld(_grid.Get(), cell ? cell->LocalPos : engine::Vector3{});
}

// Null when the template cannot be instantiated or carries no RoadTile; callers keep the null as
// an empty slot.
RoadTile* MapController::MakeTile(engine::Vector3 position) {
  engine::GameObject* object = engine::Instantiate(_roadTile, _RoadContainer.Get());
  if (object == nullptr) return nullptr;
  object->transform()->SetPosition(position);
  return object->GetComponent<RoadTile>();
}

void MapController::ListTile(const MapRoad& road, RoadTile* tile) {
  // A map road is marked in both grids, here by its scene cell and below by its extended cell, so
  // lookups through either grid agree. A strip road is marked once.
  if (GridCell* cell = road.IsStrip ? GetExtraGridCell(road.CoordinateExtraMap) : GetGridCell(road.Coordinate))
    cell->_typeObjectContain = Tile::Type::Road;
  if (!road.IsStrip)
    if (GridCell* extra = GetExtraGridCell(road.CoordinateExtraMap)) extra->_typeObjectContain = Tile::Type::Road;
  // Null tiles are pushed as well: skipping one would shift the later entries, and layout indices
  // would then pick the wrong tile.
  _lsTileItem.push_back(tile);
  if (!road.IsStrip) _lsRoadTile.push_back(tile);
  _lsExtraRoad.push_back(tile);
}

void MapController::ListTiles(std::span<const engine::Ref<RoadTile>> tiles) {
  for (size_t i = 0; i < layout_.Roads.size() && i < tiles.size(); ++i) ListTile(layout_.Roads[i], tiles[i].Get());
  // The layout kept the map's Block cells in layout order: exactly the decor candidates left.
  if (_grid) _grid->lsCellForMapDecor = layout_.DecorCandidates;
}

void MapController::BuildTiles() {
  const RuleTileScriptableObject* rules = Rules();
  std::vector<engine::Ref<RoadTile>> made;
  made.reserve(layout_.Roads.size());
  for (const MapRoad& road : layout_.Roads) {
    RoadTile* tile = MakeTile(TilePlace(road));
    if (tile) {
      tile->Coordinate = road.Coordinate;
      tile->CoordinateExtraMap = road.CoordinateExtraMap;
      tile->RoadDirectionType = road.Lane;
    }
    // A failed tile still takes its slot, so that made[i] belongs to layout_.Roads[i].
    made.emplace_back(tile);
  }
  ListTiles(made);
  // Two passes: the centre lines read every tile's closed sides, so all rules come first.
  for (size_t i = 0; i < layout_.Roads.size(); ++i)
    if (_lsExtraRoad[i] && !layout_.Roads[i].OnOuterRing) _lsExtraRoad[i]->ApplyExtraTileItemRule(layout_.Roads[i], rules);
  // Tiles on the outer ring were left out of the rule pass but do take part in this one. Indexing
  // the list by layout position relies on the tile lists having been empty before ListTiles ran.
  for (size_t i = 0; i < layout_.Roads.size(); ++i)
    if (_lsExtraRoad[i]) _lsExtraRoad[i]->ApplyTileComponent();
}

void MapController::TryApplySkinForEnv() {
  const Vexlo::ShopDatabase* shop = Vexlo::ShopDatabase::Ins();
  const Vexlo::VornEnvironmentItemData* env = shop ? shop->GetCurEnvironmentUsing() : nullptr;
  if (env == nullptr) return;
  if (!env->RoadLineSkin.empty()) {
    // One material object is shared by the tiles that had a rule applied, and kept so that
    // RoadSideMaterial can hand out the same one later.
    auto material = std::make_shared<engine::Material>(env->RoadLineSkin);
    roadSideMaterial_ = material;
    for (const auto& tile : _lsExtraRoad)
      if (tile && tile->IsApplyRule())
        if (RoadSkin* skin = tile->GetRoadSkin()) skin->UpdateRoadSideSkin(material);
  }
  // Without a scene manager the scene counts as not bus-out, so decor is placed.
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  if (env->HaveDecorObj() && !(scenes && scenes->IsInBusOut())) PlaceDecor(*env);
}

void MapController::PlaceDecor(const Vexlo::VornEnvironmentItemData& env) {
  if (!_grid) return;
  // A copy, so the indices handed to the callbacks below stay valid even if the grid's list
  // changes meanwhile.
  const std::vector<Cell> candidates = _grid->lsCellForMapDecor;
  const ObstacleManager* obstacles = ObstacleManager::Ins();
  auto position = [&](size_t i) {
    GridCell* cell = _grid->GetGridCell(candidates[i]);
    return GridWorld(_grid.Get(), cell ? cell->LocalPos : engine::Vector3{});
  };
  // Refuses cells on a traffic light or a pedestrian's walk, so the obstacles must be laid before
  // decor is. Without an obstacle manager no cell is refused.
  auto unsuitable = [&](size_t i) {
    const engine::Vector3 p = position(i);
    return obstacles && (obstacles->IsTargetOnTrafficLight(p) || obstacles->IsTargetOnHumanPath(p));
  };
  ChooseDecorCells(candidates.size(), unsuitable, engine::Random::Global(), [&](size_t i) {
    engine::GameObject* decor = engine::Instantiate(env.GetDecorOnMapRandom(), _mapDecorItemContain.Get());
    if (decor == nullptr) return;
    decor->transform()->SetPosition(position(i));
    _mapDecorObjects.push_back(decor);
  });
}

void MapController::ClearTileItem() {
  for (const auto& tile : _lsTileItem)
    if (tile) engine::Destroy(tile->gameObject());
  // The lists go before the container sweep, which then catches children that were never listed.
  ForgetTiles();
  DestroyContainerChildren();
}

// The layout and the lists must be emptied together, since lookups use an index from one to read
// the other. MapSize stays as GenGrid set it.
void MapController::ForgetTiles() {
  _lsRoadTile.clear();
  _lsTileItem.clear();
  _lsExtraRoad.clear();
  layout_ = {};
  roadSideMaterial_ = nullptr;
  if (_grid) _grid->Clear();
}

void MapController::DestroyContainerChildren() {
  for (const auto& container : {_blockTileContainer, _RoadContainer}) {
    if (!container) continue;
    for (const auto& child : container->gameObject()->children()) engine::Destroy(child.get());
  }
}

engine::Routine MapController::ClearMapDecor() {
  for (const auto& decor : _mapDecorObjects)
    if (decor) engine::Destroy(decor.Get());
  // Emptied before the wait, so decor added while the frame passes stays listed.
  _mapDecorObjects.clear();
  co_await engine::NextFrame();
}

Cell MapController::ConvertCoordinateGridCellToExtraGridCell(Cell scene) const {
  const int32_t e = ExtraMapIndex();
  // With a border of 12, scene cell (3, 2) becomes extended cell (15, 14).
  return {scene.x + e, scene.y + e};
}

GridCell* MapController::GetGridCell(Cell scene) const { return _grid ? _grid->GetGridCell(scene) : nullptr; }

GridCell* MapController::GetExtraGridCell(Cell extra) const {
  return _grid ? _grid->GetExtraTileGridItem(extra) : nullptr;
}

Cell MapController::ExtraMapSize() const { return _grid ? _grid->ExtraMapSize : Cell{}; }

RoadTile* MapController::GetRoadTile(Cell scene) const {
  const int32_t i = layout_.MapTileAt(scene);
  // The layout is filled before the tiles are listed, so an index can be valid there and still lie
  // past the end of the list; that case gives null.
  return i >= 0 && static_cast<size_t>(i) < _lsRoadTile.size() ? _lsRoadTile[static_cast<size_t>(i)].Get() : nullptr;
}

RoadTile* MapController::GetExtraRoadTile(Cell extra) const {
  const int32_t i = layout_.TileAtExtra(extra);
  return i >= 0 && static_cast<size_t>(i) < _lsExtraRoad.size() ? _lsExtraRoad[static_cast<size_t>(i)].Get() : nullptr;
}

bool MapController::IsMultiTrack() const {
  // Reads a result of the second pass in BuildTiles, so it is meaningful only after that. Strip
  // tiles are not asked, and an empty map gives false.
  return std::any_of(_lsRoadTile.begin(), _lsRoadTile.end(),
                     [](const engine::Ref<RoadTile>& t) { return t && t->IsShowLineCenter(); });
}

void MapController::ShowCrossRoad(std::span<const Cell> scene, bool isVerticalDisplay) {
  for (Cell c : scene)
    if (RoadTile* tile = GetRoadTile(c)) tile->ShowCrossRoad(isVerticalDisplay);
}

EffectEmojiCarRelease* MapController::CloneCoinResult(engine::Vector3 p) {
  engine::GameObject* object = engine::Instantiate(_emojiEffect);
  auto* effect = object ? object->GetComponent<EffectEmojiCarRelease>() : nullptr;
  if (effect == nullptr) return nullptr;
  object->transform()->SetPosition(p);
  object->transform()->SetRotation(transform()->rotation());
  _listCoinResult.push_back(effect);
  // The callback holds references and checks the builder first, because an effect can finish after
  // the builder is gone.
  engine::Ref<MapController> self = this;
  engine::Ref<EffectEmojiCarRelease> ref = effect;
  effect->ActionCompleted = [self, ref] {
    if (!self) return;
    auto& list = self->_listCoinResult;
    list.erase(std::remove(list.begin(), list.end(), ref), list.end());
  };
  effect->SetSize({kEmojiScale, kEmojiScale, kEmojiScale});
  return effect;
}

void MapController::ListenCarOutOfScreen(engine::Component* car, CarExitSide directionOut) {
  if (car == nullptr) return;
  const engine::Vector3 p = car->transform()->position();
  EffectEmojiCarRelease* effect = CloneCoinResult(p);
  std::string sprite;
  if (!_emojData.empty()) {
    // The modulo on reading matters because the index outlives changes of the sprite list and may
    // exceed a shorter one. With three sprites, index 2 takes the last and the next index is (2 +
    // 1) % 3 = 0.
    sprite = _emojData[static_cast<size_t>(CurRandomEmojiReleaseCar) % _emojData.size()];
    CurRandomEmojiReleaseCar = (CurRandomEmojiReleaseCar + 1) % static_cast<int32_t>(_emojData.size());
  }
  const engine::Vector3 target = EmojiTarget(p, directionOut);
  // Checked only after the sprite turn and the random draws, so a failed effect still uses up
  // both.
  if (effect == nullptr) return;
  effect->Init(target, sprite, kEmojiSize);
  if (engine::GameObject* particle = engine::Instantiate(_EmojiParticleSystem)) {
    particle->transform()->SetPosition(p);
    engine::Ref<engine::GameObject> ref = particle;
    // The particle is removed by timer, and the reference is tested because it may already have
    // been destroyed by then.
    engine::DelayedCall(kParticleSeconds, [ref] { if (ref) engine::Destroy(ref.Get()); }, false);
  }
  StartRoutine(effect->Show());
}

void MapController::SetDefaultTargetCameraOnMap(engine::Vector3 pos, float height, float zOffset,
                                                engine::Vector3 angleCamera, bool isActive) {
  if (!_cameraTargetDefault) return;
  engine::Transform* t = _cameraTargetDefault->transform();
  t->SetPosition({pos.x, pos.y + height, pos.z + zOffset});
  t->SetEulerAngles(angleCamera);
  // Activated last, when position and angles are already final.
  _cameraTargetDefault->SetActive(isActive);
}

void MapController::SetTargetCameraFocus(engine::Vector3 pos, float height, float zOffset, bool isActive) {
  if (!_cameraFocusTarget) return;
  engine::Transform* t = _cameraFocusTarget->transform();
  t->SetPosition({pos.x, pos.y + height, pos.z + zOffset});
  const Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  // Without a manager or camera controller the target keeps the rotation it had.
  if (const CameraQZController* camera = manager ? manager->CameraControl() : nullptr)
    t->SetRotation(camera->transform()->rotation());
  _cameraFocusTarget->SetActive(isActive);
}

void MapController::SetTargetCameraFocusActivity(bool active) { SetActive(_cameraFocusTarget, active); }

void MapController::SetTargetCameraDefaultActivity(bool active) { SetActive(_cameraTargetDefault, active); }

}  // namespace Quazzle
