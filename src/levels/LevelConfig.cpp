/*
 * Looks up, edits, reads and writes the parts of a road-grid level, which are kept as plain lists
 * and searched by cell. The cells of a car are not stored but worked out from its rear cell,
 * heading and size, and the overlap tests build on that. Pedestrians and lights are drawn over
 * several calls: the first creates and selects an entry, later ones extend it, with an index tying
 * the selected copy to its list entry. Roads fill the cells without a tile, so tile edits refresh
 * them. ParseLevelEscapeDatabase builds a level set from text but does not judge whether its
 * levels make sense.
 */
#include "levels/LevelConfig.h"

#include <algorithm>

#include "engine/Log.h"

namespace Quazzle {

// ---- CarConfig ----

int32_t CarConfig::GetRotationIndex() const {
  // Turns a heading in degrees into an index for the four-entry offset tables; an angle that is
  // none of the four counts as up.
  switch (Rotation) {
    case ROTATE_UP_ANGLE: return ROTATE_UP;
    case ROTATE_RIGHT_ANGLE: return ROTATE_RIGHT;
    case ROTATE_DOWN_ANGLE: return ROTATE_DOWN;
    case ROTATE_LEFT_ANGLE: return ROTATE_LEFT;
    default: return ROTATE_UP;
  }
}

std::vector<Cell> CarConfig::GetListPoints() const {
  // The step stays zero for an unknown heading, so such a car yields its rear cell Size times.
  Cell step{0, 0};
  switch (Rotation) {
    case ROTATE_UP_ANGLE: step = OFFSET_UP; break;
    case ROTATE_RIGHT_ANGLE: step = OFFSET_RIGHT; break;
    case ROTATE_DOWN_ANGLE: step = OFFSET_DOWN; break;
    case ROTATE_LEFT_ANGLE: step = OFFSET_LEFT; break;
    default: break;
  }
  std::vector<Cell> cells;
  // The rear cell comes first: size 3 from (2,5) gives (2,5), then one and two steps ahead of it.
  // A size of 0 or less gives no cells.
  for (int32_t i = 0; i < Size; ++i) cells.push_back(GridPos + step * i);
  return cells;
}

bool CarConfig::IsInGrid(int32_t x, int32_t y) const {
  for (Cell c : GetListPoints())
    if (c == Cell{x, y}) return true;
  return false;
}

bool CarConfig::IsIntersect(const CarConfig& other) const {
  for (Cell c : other.GetListPoints())
    if (IsInGrid(c.x, c.y)) return true;
  return false;
}

// Gives the grid step for one turn, seen from the car's current heading. The tables run up, right,
// down, left, so a left turn goes left when heading up and up when heading right. U-turns are not
// handled as such and get the default; GetListRequire splits them into single turns.
Cell CarConfig::GetRequireOffset(int32_t requireDirection, int32_t rotationIndex) {
  using D = LevelConfig::CarRequireDirection;
  // Guards the table lookups below; an index outside 0..3 gives the left offset instead.
  const bool known = rotationIndex >= 0 && rotationIndex <= 3;
  switch (static_cast<D>(requireDirection)) {
    case D::Straight: return known ? OFFSET_ROTATE[rotationIndex] : OFFSET_LEFT;
    case D::Left: {
      static constexpr Cell kLeft[4] = {OFFSET_LEFT, OFFSET_UP, OFFSET_RIGHT, OFFSET_DOWN};
      return known ? kLeft[rotationIndex] : OFFSET_LEFT;
    }
    case D::Right: {
      static constexpr Cell kRight[4] = {OFFSET_RIGHT, OFFSET_DOWN, OFFSET_LEFT, OFFSET_UP};
      return known ? kRight[rotationIndex] : OFFSET_LEFT;
    }
    default: return OFFSET_LEFT;
  }
}

// Breaks a route into single turns, with a U-turn as two turns to the same side: heading up, the
// first left turn leads left and the second, taken from there, leads down. Straight and unknown
// routes give an empty list.
std::vector<int32_t> CarConfig::GetListRequire() const {
  using D = LevelConfig::CarRequireDirection;
  const int32_t left = static_cast<int32_t>(D::Left), right = static_cast<int32_t>(D::Right);
  switch (static_cast<D>(Direction)) {
    case D::Left: return {left};
    case D::Right: return {right};
    case D::ULeft: return {left, left};
    case D::URight: return {right, right};
    default: return {};
  }
}

// ---- HumanConfig ----

bool HumanConfig::CheckIsOnPosMove(int32_t y) const { return !ListPosMove.empty() && ListPosMove.front().y == y; }

// Appends to the walk without clearing it. Start and end must share a column or a row, since the
// loop steps along one axis only.
void HumanConfig::SetListMove(Cell start, Cell end) {
  if (start.x == end.x) {
    const int32_t step = end.y >= start.y ? 1 : -1;
    // Stops short of the end cell, which is added once after both branches: (2,1) to (2,4) gives y
    // 1, 2, 3 and then 4. With start equal to end the walk gains a single cell.
    for (int32_t y = start.y; y != end.y; y += step) ListPosMove.push_back({start.x, y});
  } else {
    const int32_t step = end.x >= start.x ? 1 : -1;
    for (int32_t x = start.x; x != end.x; x += step) ListPosMove.push_back({x, start.y});
  }
  ListPosMove.push_back(end);
}

// ---- TrafficLightConfig ----

std::vector<Cell> TrafficLightConfig::GetAllRedLight() const {
  std::vector<Cell> all;
  for (auto* list : {&ListRedLightUp, &ListRedLightDown, &ListRedLightLeft, &ListRedLightRight})
    all.insert(all.end(), list->begin(), list->end());
  return all;
}

int32_t TrafficLightConfig::GetRedLightLength(int32_t lightDirection) const {
  switch (lightDirection) {
    case Up: return static_cast<int32_t>(ListRedLightUp.size());
    case Down: return static_cast<int32_t>(ListRedLightDown.size());
    case Left: return static_cast<int32_t>(ListRedLightLeft.size());
    case Right: return static_cast<int32_t>(ListRedLightRight.size());
    default: return 0;
  }
}

bool TrafficLightConfig::IsRedLightPosAlready(Cell cell) const {
  auto all = GetAllRedLight();
  return std::find(all.begin(), all.end(), cell) != all.end();
}

// Only the four direct neighbours count; a diagonal one does not.
bool TrafficLightConfig::IsNearRedLight(Cell cell) const {
  for (Cell n : {cell + Cell{-1, 0}, cell + Cell{1, 0}, cell + Cell{0, -1}, cell + Cell{0, 1}})
    if (IsRedLightPosAlready(n)) return true;
  return false;
}

// True at a distance of exactly one along one axis. For a light at (4,4), (5,4) is near, while
// (5,5) and the light's own cell are not.
bool TrafficLightConfig::IsNearTrafficLight(Cell cell) const {
  const Cell d = cell - GridPos;
  return (d.x == 0 && (d.y == 1 || d.y == -1)) || (d.y == 0 && (d.x == 1 || d.x == -1));
}

// The light's own cell also passes, as it shares both row and column.
bool TrafficLightConfig::IsCanBeRedLightDirection(Cell cell) const {
  return cell.x == GridPos.x || cell.y == GridPos.y;
}

// The row is compared first, with smaller y as up, so the answer only means something for cells in
// line with the light: for a light at (4,4), (6,3) also comes out as Up. The light's own cell
// comes out as Right.
TrafficLightConfig::LightDirection TrafficLightConfig::SideOf(Cell cell) const {
  if (cell.y < GridPos.y) return Up;
  if (cell.y > GridPos.y) return Down;
  return cell.x < GridPos.x ? Left : Right;
}

// Files the cell by side without testing it, so the caller must have made sure that it is in line
// and not yet listed.
void TrafficLightConfig::AddRedLightRange(Cell cell) {
  switch (SideOf(cell)) {
    case Up: ListRedLightUp.push_back(cell); break;
    case Down: ListRedLightDown.push_back(cell); break;
    case Left: ListRedLightLeft.push_back(cell); break;
    case Right: ListRedLightRight.push_back(cell); break;
  }
}

// ---- LevelConfig lookups ----

namespace {
// The return type follows the list: a const list gives a pointer to const, a mutable one a pointer
// that can be written through. The first match wins, and the pointer is good only until the list
// is changed.
template <class List>
auto FindAt(List& list, int32_t x, int32_t y) -> decltype(&list.front()) {
  for (auto& item : list)
    if (item.GridPos == Cell{x, y}) return &item;
  return nullptr;
}

// For callers that erase or keep a position; -1 means no entry has this cell.
template <class List>
int32_t IndexAt(const List& list, int32_t x, int32_t y) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].GridPos == Cell{x, y}) return static_cast<int32_t>(i);
  return -1;
}
}  // namespace

// Finds a tile entry of either type, so callers that only test for null treat both types alike.
const Tile* LevelConfig::GetTile(int32_t x, int32_t y) const { return FindAt(_listTiles, x, y); }
RoadTileConfigData* LevelConfig::GetRoad(int32_t x, int32_t y) { return FindAt(_listRoad, x, y); }
const ObjectDecorConfig* LevelConfig::GetBoulder(int32_t x, int32_t y) const { return FindAt(_listBoulder, x, y); }
const TrafficLightConfig* LevelConfig::GetTrafficLightConfig(int32_t x, int32_t y) const {
  return FindAt(_listTrafficLight, x, y);
}

// Matches any cell a car covers, not just its rear one.
const CarConfig* LevelConfig::GetCar(int32_t x, int32_t y) const {
  for (auto& car : _listCars)
    if (car.IsInGrid(x, y)) return &car;
  return nullptr;
}

bool LevelConfig::IsIntersectWithCar(int32_t x, int32_t y) const { return GetCar(x, y) != nullptr; }

// A car that is already in the list intersects itself, so this has to be asked before it is added.
bool LevelConfig::IsIntersectWithCar(const CarConfig& car) const {
  for (auto& other : _listCars)
    if (other.IsIntersect(car)) return true;
  return false;
}

// Looks at tile entries only; the bounds of the grid play no part in the answer.
bool LevelConfig::IsInterSectWithGrid(const CarConfig& car) const {
  for (Cell c : car.GetListPoints())
    if (GetTile(c.x, c.y)) return true;
  return false;
}

bool LevelConfig::IsRedLightPos(Cell cell) const {
  for (auto& light : _listTrafficLight)
    if (light.IsRedLightPosAlready(cell)) return true;
  return false;
}

// Fills the list on first use. The reference is mutable, so changes made through it change the
// level.
std::vector<RoadTileConfigData>& LevelConfig::GetListRoad() {
  if (_listRoad.empty()) FindListRoad();
  return _listRoad;
}

// Brings the roads in line with the tiles: a road under a tile goes, a cell with neither gets a
// road without lane, and a road already there keeps its lane. On a 2x1 grid with a tile at (0,0),
// only (1,0) is left as road.
void LevelConfig::FindListRoad() {
  for (int32_t y = 0; y < _height; ++y) {
    for (int32_t x = 0; x < _width; ++x) {
      const int32_t road = IndexAt(_listRoad, x, y);
      if (GetTile(x, y)) {
        if (road >= 0) _listRoad.erase(_listRoad.begin() + road);
      } else if (road < 0) {
        _listRoad.emplace_back(Cell{x, y}, Tile::Type::Road, RoadTileConfigData::eRoadDirectionType::None);
      }
    }
  }
}

// ---- LevelConfig authoring ----

void LevelConfig::LoadData(std::vector<Tile> listTile, std::vector<RoadTileConfigData> listRoad,
                           std::vector<CarConfig> listCar, std::vector<HumanConfig> listHuman,
                           std::vector<TrafficLightConfig> listTrafficLight,
                           std::vector<ObjectDecorConfig> listBoulder, int32_t width, int32_t height) {
  _listTiles = std::move(listTile);
  _listRoad = std::move(listRoad);
  _listCars = std::move(listCar);
  _listHumanConfig = std::move(listHuman);
  _listTrafficLight = std::move(listTrafficLight);
  _listBoulder = std::move(listBoulder);
  // The indices point into the lists just replaced, so they are dropped. A selected copy that is
  // still held is then detached from the new lists.
  selectedHuman_ = selectedLight_ = -1;
  SetSize(width, height);
}

// An existing tile only changes its type. A new one is refused on a car, and otherwise the roads
// are refreshed because its cell can no longer be one.
void LevelConfig::AddTile(int32_t x, int32_t y, Tile::Type type) {
  const int32_t index = IndexAt(_listTiles, x, y);
  if (index >= 0) {
    _listTiles[index].TypeTile = type;
    return;
  }
  if (IsIntersectWithCar(x, y)) return;
  engine::Log::Info("add tile");
  _listTiles.emplace_back(Cell{x, y}, type);
  FindListRoad();
}

// Goes through AddTile, so cells under cars stay free and existing tiles of the other type become
// blocks.
void LevelConfig::AddFullBlocks() {
  for (int32_t x = 0; x < _width; ++x)
    for (int32_t y = 0; y < _height; ++y) AddTile(x, y, Tile::Type::Block);
}

// Takes out a tile of either type. The refresh then gives the freed cell a road without lane, if
// it lies on the grid.
void LevelConfig::RemoveBlock(int32_t x, int32_t y) {
  const int32_t index = IndexAt(_listTiles, x, y);
  if (index >= 0) _listTiles.erase(_listTiles.begin() + index);
  FindListRoad();
}

void LevelConfig::AddRoad(int32_t x, int32_t y) {
  _listRoad.emplace_back(Cell{x, y}, Tile::Type::Road, RoadTileConfigData::eRoadDirectionType::None);
}

// Lasts only until the next FindListRoad, which puts a road back on a cell that has no tile.
void LevelConfig::RemoveRoadConfig(int32_t x, int32_t y) {
  const int32_t index = IndexAt(_listRoad, x, y);
  if (index >= 0) _listRoad.erase(_listRoad.begin() + index);
}

// Reduces a heading to an axis, so up and down give the same lane, as do left and right. Any other
// angle clears the lane, and a cell without a road is ignored.
void LevelConfig::AddRoadDirection(int32_t x, int32_t y, int32_t rotation) {
  using Lane = RoadTileConfigData::eRoadDirectionType;
  RoadTileConfigData* road = GetRoad(x, y);
  if (!road) return;
  if (rotation == CarConfig::ROTATE_UP_ANGLE || rotation == CarConfig::ROTATE_DOWN_ANGLE)
    road->RoadDirectionType = Lane::Vertical;
  else if (rotation == CarConfig::ROTATE_RIGHT_ANGLE || rotation == CarConfig::ROTATE_LEFT_ANGLE)
    road->RoadDirectionType = Lane::Horizontal;
  else
    road->RoadDirectionType = Lane::None;
}

void LevelConfig::SetNoneRoadDirectionType(int32_t x, int32_t y) {
  if (RoadTileConfigData* road = GetRoad(x, y)) road->RoadDirectionType = RoadTileConfigData::eRoadDirectionType::None;
}

std::optional<RoadTileConfigData> LevelConfig::GetRoadDirectionConfigAndRemove(int32_t x, int32_t y) {
  RoadTileConfigData* road = GetRoad(x, y);
  if (!road) return std::nullopt;
  road->RoadDirectionType = RoadTileConfigData::eRoadDirectionType::None;
  return *road;
}

bool LevelConfig::AddCar(int32_t x, int32_t y, int32_t rotation, int32_t direction, int32_t size) {
  CarConfig car;
  car.GridPos = {x, y};
  car.Rotation = rotation;
  car.Direction = direction;
  car.Size = size;
  car.CarType = CurCarType;
  // Has to come before the push, or the car would be found to intersect itself.
  if (IsIntersectWithCar(car) || IsInterSectWithGrid(car)) return false;
  engine::Log::Info("add car");
  _listCars.push_back(car);
  return true;
}

void LevelConfig::RemoveCar(int32_t x, int32_t y) { GetCarAndRemove(x, y); }

// Any cell of the car picks it, and the first match in list order is taken.
std::optional<CarConfig> LevelConfig::GetCarAndRemove(int32_t x, int32_t y) {
  for (size_t i = 0; i < _listCars.size(); ++i) {
    if (!_listCars[i].IsInGrid(x, y)) continue;
    // Copied out first, because the erase shifts later cars into this slot.
    CarConfig car = _listCars[i];
    _listCars.erase(_listCars.begin() + static_cast<std::ptrdiff_t>(i));
    return car;
  }
  return std::nullopt;
}

namespace {
/// Keeps a selection index valid after the list entry at `removed` was erased; a removed
/// selection stays as a detached copy.
void AfterErase(int32_t& selected, int32_t removed) {
  // With entry 3 selected, erasing 1 moves the selection to 2, erasing 3 detaches it as -1, and
  // erasing 5 leaves it alone.
  if (selected == removed) selected = -1;
  else if (selected > removed) --selected;
}
}  // namespace

// The list entry is the master and the selected copy follows it, so this must run after each
// change to the entry. A detached copy is left as it is.
void LevelConfig::SyncSelectedHuman() {
  if (selectedHuman_ >= 0) _humanSelectedConfig = _listHumanConfig[selectedHuman_];
}

void LevelConfig::SyncSelectedLight() {
  if (selectedLight_ >= 0) _trafficLightConfig = _listTrafficLight[selectedLight_];
}

// The first call creates the pedestrian and falls through, so its start cell is also its first
// walk cell: calls at (1,1) and (1,2) give start (1,1) and the walk (1,1), (1,2).
void LevelConfig::AddHuman(int32_t x, int32_t y) {
  if (!_humanSelectedConfig) {
    HumanConfig human;
    human.PosGridStart = {x, y};
    _listHumanConfig.push_back(human);
    selectedHuman_ = static_cast<int32_t>(_listHumanConfig.size()) - 1;
    _humanSelectedConfig = human;
  }
  if (selectedHuman_ >= 0) {
    _listHumanConfig[selectedHuman_].ListPosMove.push_back({x, y});
    SyncSelectedHuman();
  } else {
    // Selected but without a list entry: the walk grows in the copy alone and the list stays
    // untouched.
    _humanSelectedConfig->ListPosMove.push_back({x, y});
  }
}

// A pedestrian is found by its first walk cell only; later cells of the walk do not match, nor
// does an empty walk.
std::optional<HumanConfig> LevelConfig::GetHumanConfigAndRemove(int32_t x, int32_t y) {
  for (size_t i = 0; i < _listHumanConfig.size(); ++i) {
    auto& walk = _listHumanConfig[i].ListPosMove;
    if (walk.empty() || !(walk.front() == Cell{x, y})) continue;
    HumanConfig human = _listHumanConfig[i];
    _listHumanConfig.erase(_listHumanConfig.begin() + static_cast<std::ptrdiff_t>(i));
    // Keeps the index on the same pedestrian after the erase has shifted the later ones.
    AfterErase(selectedHuman_, static_cast<int32_t>(i));
    return human;
  }
  return std::nullopt;
}

// Works in two modes: with a light selected the cell becomes one of its red cells, otherwise it
// becomes a new light. A cell that already holds a light or a red cell is ignored in both.
void LevelConfig::AddTrafficLight(int32_t x, int32_t y) {
  const Cell cell{x, y};
  if (GetTrafficLightConfig(x, y) || IsRedLightPos(cell)) return;
  if (_trafficLightConfig) {
    const TrafficLightConfig& light = *_trafficLightConfig;
    // A red cell must touch the light or one of its red cells, so red grows outwards without gaps:
    // from a light at (4,4), (4,3) fits and then (4,2), but (4,2) is refused as the first cell.
    const bool fits = !GetTile(x, y) && (light.IsNearRedLight(cell) || light.IsNearTrafficLight(cell)) &&
                      light.IsCanBeRedLightDirection(cell) && !IsIntersectWithCar(x, y);
    if (!fits) return;
    if (selectedLight_ >= 0) {
      _listTrafficLight[selectedLight_].AddRedLightRange(cell);
      SyncSelectedLight();
    } else {
      _trafficLightConfig->AddRedLightRange(cell);
    }
    return;
  }
  // The opposite of the rule for red cells: a light needs a tile to stand on.
  if (!GetTile(x, y)) return;
  TrafficLightConfig light;
  light.GridPos = cell;
  _listTrafficLight.push_back(light);
  selectedLight_ = static_cast<int32_t>(_listTrafficLight.size()) - 1;
  _trafficLightConfig = light;
}

std::optional<TrafficLightConfig> LevelConfig::GetTrafficLightConfigAndRemove(int32_t x, int32_t y) {
  const int32_t index = IndexAt(_listTrafficLight, x, y);
  if (index < 0) return std::nullopt;
  TrafficLightConfig light = _listTrafficLight[index];
  _listTrafficLight.erase(_listTrafficLight.begin() + index);
  // Without this a selection behind the removed light would point one entry too far.
  AfterErase(selectedLight_, index);
  return light;
}

void LevelConfig::RemoveTrafficLight(int32_t x, int32_t y) {
  CancelActionTrafficLight();
  GetTrafficLightConfigAndRemove(x, y);
}

void LevelConfig::RemoveTrafficLights() {
  CancelActionTrafficLight();
  _listTrafficLight.clear();
}

// Boulders go only on cells free of tiles, cars and other boulders; elsewhere the call does
// nothing.
void LevelConfig::AddBoulder(int32_t x, int32_t y) {
  if (GetTile(x, y) || IsIntersectWithCar(x, y) || GetBoulder(x, y)) return;
  _listBoulder.push_back({{x, y}});
}

void LevelConfig::RemoveBoulder(int32_t x, int32_t y) { GetBoulderConfigAndRemove(x, y); }

std::optional<ObjectDecorConfig> LevelConfig::GetBoulderConfigAndRemove(int32_t x, int32_t y) {
  const int32_t index = IndexAt(_listBoulder, x, y);
  if (index < 0) return std::nullopt;
  // Copied before the erase, which would otherwise leave nothing to return.
  ObjectDecorConfig boulder = _listBoulder[index];
  _listBoulder.erase(_listBoulder.begin() + index);
  return boulder;
}

// ---- JSON ----

namespace {
// A missing key and an explicit null both clear the value, so nothing held before survives the
// read. A value of the wrong type makes the JSON library throw.
template <class T>
void ReadOptional(const nlohmann::json& j, const char* key, std::optional<T>& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) out.reset();
  else out = it->template get<T>();
}

// An absent value is written as null, so its key still appears in the output; ReadOptional turns
// it back into absent.
template <class T>
nlohmann::json WriteOptional(const std::optional<T>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}
}  // namespace

// The keys are the file format. If one changes here but not in from_json, the reader silently
// falls back to the default for it.
void to_json(nlohmann::json& j, const LevelConfig& level) {
  j = nlohmann::json{{"maxNumberOfColors", level.maxNumberOfColors},
                     {"_width", level._width},
                     {"_height", level._height},
                     {"_listTiles", level._listTiles},
                     {"_listCars", level._listCars},
                     {"_listHumanConfig", level._listHumanConfig},
                     {"_listRoad", level._listRoad},
                     {"_listTrafficLight", level._listTrafficLight},
                     {"_listBoulder", level._listBoulder},
                     {"_humanSelectedConfig", WriteOptional(level._humanSelectedConfig)},
                     {"_trafficLightConfig", WriteOptional(level._trafficLightConfig)},
                     {"CurCarType", level.CurCarType}};
}

void from_json(const nlohmann::json& j, LevelConfig& level) {
  // Missing keys take the values of a fresh level, not whatever the target held before.
  const LevelConfig defaults;
  level.maxNumberOfColors = j.value("maxNumberOfColors", defaults.maxNumberOfColors);
  level._width = j.value("_width", defaults._width);
  level._height = j.value("_height", defaults._height);
  level._listTiles = j.value("_listTiles", defaults._listTiles);
  level._listCars = j.value("_listCars", defaults._listCars);
  level._listHumanConfig = j.value("_listHumanConfig", defaults._listHumanConfig);
  level._listRoad = j.value("_listRoad", defaults._listRoad);
  level._listTrafficLight = j.value("_listTrafficLight", defaults._listTrafficLight);
  level._listBoulder = j.value("_listBoulder", defaults._listBoulder);
  ReadOptional(j, "_humanSelectedConfig", level._humanSelectedConfig);
  ReadOptional(j, "_trafficLightConfig", level._trafficLightConfig);
  level.CurCarType = j.value("CurCarType", defaults.CurCarType);
}

// An absent list counts as empty, which lets the getters below rely on the length before they
// dereference levelData.
int32_t LevelEscapeDatabase::GetLength() const { return levelData ? static_cast<int32_t>(levelData->size()) : 0; }

// Returns null outside the list. The pointer refers into the set and is good only while the set
// lives unchanged.
const LevelConfig* LevelEscapeDatabase::GetLevel(int32_t level) const {
  if (level < 0 || level >= GetLength()) return nullptr;
  return &(*levelData)[static_cast<size_t>(level)];
}

const LevelConfig* LevelEscapeDatabase::GetLevelWithLoop(int32_t level) const {
  const int32_t length = GetLength();
  if (length == 0) return nullptr;
  // The remainder of a negative number is negative in C++, so the length is added and the
  // remainder taken again: with 5 levels, 7 gives 2 and -1 gives 4. An empty set has to return
  // before this, as it would divide by 0.
  const int32_t wrapped = ((level % length) + length) % length;
  return &(*levelData)[static_cast<size_t>(wrapped)];
}

void to_json(nlohmann::json& j, const LevelEscapeDatabase& set) {
  // Starts as an object, so a set without levels is written as {} and can be parsed again; the key
  // is left out rather than set to null.
  j = nlohmann::json::object();
  if (set.levelData) j["levelData"] = *set.levelData;
}

void from_json(const nlohmann::json& j, LevelEscapeDatabase& set) { ReadOptional(j, "levelData", set.levelData); }

std::optional<LevelEscapeDatabase> ParseLevelEscapeDatabase(const std::string& text, std::string& error) {
  engine::JsonResult<engine::Json> parsed = engine::ParseJson(text);
  if (!parsed.ok()) {
    error = parsed.error;
    return std::nullopt;
  }
  // Without this test, valid JSON such as an array would pass as a set without levels, since the
  // key lookup on a non-object simply finds nothing.
  if (!parsed.value.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // Values of the wrong type throw while the levels are read; the catch turns that into an error
  // text, so callers deal with one kind of failure.
  try {
    return parsed.value.get<LevelEscapeDatabase>();
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace Quazzle
