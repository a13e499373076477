/*
 * Computes the cells that swipe-board pieces cover, converts levels and databases to and from
 * JSON, and checks levels before use. A placement's anchor, footprint and angle become a list of
 * cells, and ValidateLevel collects these lists in one set to find overlaps. Writing picks the
 * level class by its run-time type and reading picks it by the keys present, so both sides must
 * agree on those keys. Optional arrays keep absent and empty apart through a round trip.
 */
#include "levels/SwipeLevel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <utility>

namespace Dravolin {
namespace {

bool IsQuarterTurn(int32_t angle) { return angle == 90 || angle == 270 || angle == -90; }

// The % operator keeps the sign of the dividend, so count is added before the second %: index -1
// with count 5 gives (-1 + 5) % 5 = 4. count must not be 0; callers rule out an empty list first.
int32_t WrapIndex(int32_t index, int32_t count) { return ((index % count) + count) % count; }

// The copies are complete before `to` is replaced, so copying a level onto itself works as well.
template <class T>
void CloneInto(const std::optional<std::vector<T>>& from, std::optional<std::vector<T>>& to) {
  if (!from || from->empty()) return;
  std::vector<T> copies;
  copies.reserve(from->size());
  for (const T& item : *from) copies.push_back(item.Clone());
  to = std::move(copies);
}

bool OnBoard(Vector2Int c, Vector2Int size) { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; }

// The facing turns clockwise from Up at 0. Any unlisted angle also gives Up, so ValidateLevel runs
// IsWholeAngle before it relies on this.
EMoveDirection DirectionOfAngle(int32_t angle) {
  switch (angle) {
    case 90: return EMoveDirection::Right;
    case 180: return EMoveDirection::Down;
    case 270:
    case -90: return EMoveDirection::Left;
    default: return EMoveDirection::Up;
  }
}

bool IsWholeAngle(int32_t angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270 || angle == -90; }

}  // namespace

bool MovableObject::IsMainCar() const {
  std::string lower = _nameType;
  // std::tolower is undefined for negative values other than EOF, hence the cast through unsigned
  // char for non-ASCII names.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("main") != std::string::npos;
}

// The position stays the top-left cell after a turn: a 2 by 1 obstacle at (3, 4) with angle 90
// covers (3, 4) and (3, 5).
std::vector<Vector2Int> ObstacleData::Cells() const {
  Vector2Int s = element.Size();
  if (IsQuarterTurn(angle)) std::swap(s.x, s.y);
  std::vector<Vector2Int> cells;
  for (int32_t y = 0; y < s.y; ++y)
    for (int32_t x = 0; x < s.x; ++x) cells.emplace_back(position.x + x, position.y + y);
  return cells;
}

// Copies field by field, so a new field that must survive cloning has to be added here. The
// play-time fields need filling again on the copy.
MovableObjectData MovableObjectData::Clone() const {
  MovableObjectData copy;
  copy.element = element;
  copy.position = position;
  copy.angle = angle;
  copy.MoveDirection = MoveDirection;
  copy._fixedCarID = _fixedCarID;
  return copy;
}

// At 180 the anchor already is the bottom-right cell. For a 2 by 3 car at 270 anchored at (4, 6)
// the result is (4 + 3 - 1, 6) = (6, 6), the last cell that CarCells lists.
Vector2Int MovableObjectData::GetBottomRightCorner() const {
  const Vector2Int s = element.Size();
  switch (angle) {
    case 0: return {position.x + s.x - 1, position.y + s.y - 1};
    case 90: return {position.x, position.y + s.x - 1};
    case 270: return {position.x + s.y - 1, position.y};
    default: return position;
  }
}

// Tells the axis the car lies on, not the way it faces: at 270 this is Right while
// DirectionOfAngle gives Left.
EMoveDirection MovableObjectData::GetDirection() const {
  return IsQuarterTurn(angle) ? EMoveDirection::Right : EMoveDirection::Down;
}

// A negative result sorts this placement first, so an ascending sort starts with the cars lowest
// on the board, the right-most first within a row.
int32_t MovableObjectData::CompareTo(const MovableObjectData* other) const {
  if (other == nullptr) return -1;
  const Vector2Int a = GetBottomRightCorner(), b = other->GetBottomRightCorner();
  if (a.y != b.y) return a.y > b.y ? -1 : 1;
  if (a.x != b.x) return a.x > b.x ? -1 : 1;
  return 0;
}

std::vector<Vector2Int> CarCells(Vector2Int anchor, Vector2Int footprint, int32_t angle) {
  // The turned footprint's top-left cell, from the anchor corner of the angle.
  Vector2Int size = footprint, topLeft = anchor;
  if (IsQuarterTurn(angle)) std::swap(size.x, size.y);
  // size is already turned here, so the offsets use the covered width and height. A 2 by 3
  // footprint at 90 anchored at (5, 2) becomes 3 by 2 with its top-left at (3, 2), covering (3, 2)
  // to (5, 3).
  if (angle == 90) topLeft = {anchor.x - (size.x - 1), anchor.y};
  else if (angle == 180) topLeft = {anchor.x - (size.x - 1), anchor.y - (size.y - 1)};
  else if (angle == 270 || angle == -90) topLeft = {anchor.x, anchor.y - (size.y - 1)};
  std::vector<Vector2Int> cells;
  for (int32_t y = 0; y < size.y; ++y)
    for (int32_t x = 0; x < size.x; ++x) cells.emplace_back(topLeft.x + x, topLeft.y + y);
  return cells;
}

std::vector<Vector2Int> MovableObjectData::Cells() const { return CarCells(position, element.Size(), angle); }

int32_t Level::ObstaclesCount() const { return obstacles ? static_cast<int32_t>(obstacles->size()) : 0; }

const ObstacleData* Level::GetObstacle(int32_t index) const {
  // An absent array counts as 0, so this test also keeps the optional from being dereferenced
  // while empty.
  if (index < 0 || index >= ObstaclesCount()) return nullptr;
  return &(*obstacles)[static_cast<size_t>(index)];
}

// Only Level's own fields are handled; CtaCount, TimeInSeconds and Cars of a derived target stay
// untouched.
void Level::CopyTo(Level* target) const {
  if (target == nullptr) return;
  target->size = size;
  CloneInto(obstacles, target->obstacles);
  CloneInto(humans, target->humans);
  CloneInto(movableObjects, target->movableObjects);
}

// One car with obstacles on both sides is enough. An upright car with its corner at (5, 7) looks
// at columns 5 and 4: obstacles at (4, 9) and (5, 1) make the level stuck. An obstacle is judged
// by its position cell alone, not by the rest of its footprint.
bool Level::IsLevelStuck() const {
  if (!movableObjects) return false;
  for (const MovableObjectData& car : *movableObjects) {
    const Vector2Int c = car.GetBottomRightCorner();
    const bool vertical = !IsQuarterTurn(car.angle);
    bool beyond = false, notBeyond = false;
    // Stands in for an absent array; as both arms of the conditional are const lvalues, the
    // obstacles are not copied for each car.
    static const std::vector<ObstacleData> kNone;
    for (const ObstacleData& obs : obstacles ? *obstacles : kNone) {
      if (obs.element.NameType() == "Bollard") continue;
      const Vector2Int p = obs.position;
      // Cars are two cells wide, so the lines are the corner's own and the one before it.
      const bool onLines = vertical ? (p.x == c.x || p.x == c.x - 1) : (p.y == c.y || p.y == c.y - 1);
      if (!onLines) continue;
      ((vertical ? p.y > c.y : p.x > c.x) ? beyond : notBeyond) = true;
    }
    if (beyond && notBeyond) return true;
  }
  return false;
}

void to_json(nlohmann::json& j, const Level& level) {
  j = nlohmann::json{{"size", level.size}, {"moves", level.moves}, {"TimeLeft", level.TimeLeft}};
  // An absent array writes no key, while a present but empty one writes [].
  if (level.obstacles) j["obstacles"] = *level.obstacles;
  if (level.humans) j["humans"] = *level.humans;
  if (level.movableObjects) j["movableObjects"] = *level.movableObjects;
}

void from_json(const nlohmann::json& j, Level& level) {
  // Supplies the values for missing keys, so the defaults stay in one place, the struct: a record
  // without "size" gets a 15 by 15 board.
  Level defaults;
  level.size = j.value("size", defaults.size);
  level.moves = j.value("moves", defaults.moves);
  level.TimeLeft = j.value("TimeLeft", defaults.TimeLeft);
  // Without the resets, a reused level would keep arrays that the new record does not have.
  level.obstacles.reset();
  level.humans.reset();
  level.movableObjects.reset();
  if (j.contains("obstacles")) level.obstacles = j.at("obstacles").get<std::vector<ObstacleData>>();
  if (j.contains("humans")) level.humans = j.at("humans").get<std::vector<HumanData>>();
  if (j.contains("movableObjects"))
    level.movableObjects = j.at("movableObjects").get<std::vector<MovableObjectData>>();
}

void to_json(nlohmann::json& j, const BossLevel& level) {
  // The cast selects the Level overload; without it the function would call itself forever. It
  // must come first, because that overload assigns a whole new object to j.
  to_json(j, static_cast<const Level&>(level));
  j["CtaCount"] = level.CtaCount;
}

void from_json(const nlohmann::json& j, BossLevel& level) {
  from_json(j, static_cast<Level&>(level));
  level.CtaCount = j.value("CtaCount", 0);
}

void to_json(nlohmann::json& j, const FindCarLevel& level) {
  to_json(j, static_cast<const Level&>(level));
  j["TimeInSeconds"] = level.TimeInSeconds;
  nlohmann::json cars = nlohmann::json::array();
  for (const CarColorCount& want : level.Cars)
    cars.push_back({{"color", static_cast<int32_t>(want.color)}, {"count", want.count}});
  // Written even when empty, since LevelFromJson recognises a find-car level by this key.
  j["Cars"] = std::move(cars);
}

// A colour outside the enumeration is kept as written, so the level check can name it.
void from_json(const nlohmann::json& j, FindCarLevel& level) {
  from_json(j, static_cast<Level&>(level));
  level.TimeInSeconds = j.value("TimeInSeconds", 0);
  level.Cars.clear();
  if (!j.contains("Cars")) return;
  // A request lacking "color" or "count" throws, whereas a missing "Cars" just leaves the list
  // empty.
  for (const nlohmann::json& want : j.at("Cars"))
    level.Cars.push_back({static_cast<Vexlo::ECarColor>(want.at("color").get<int32_t>()), want.at("count").get<int32_t>()});
}

std::shared_ptr<Level> LevelFromJson(const nlohmann::json& j) {
  // Tested before "CtaCount", so a record with both keys becomes a FindCarLevel.
  if (j.is_object() && j.contains("Cars")) {
    auto find = std::make_shared<FindCarLevel>();
    from_json(j, *find);
    return find;
  }
  if (j.is_object() && j.contains("CtaCount")) {
    auto boss = std::make_shared<BossLevel>();
    from_json(j, *boss);
    return boss;
  }
  auto level = std::make_shared<Level>();
  from_json(j, *level);
  return level;
}

// The wrap uses the list's size and the range test uses LevelsCount(). Both are virtual, so an
// override must keep them equal or the index can pass the end of the list.
const Level* LevelDatabase::GetLevel(int32_t index, bool isLoop) const {
  const auto& list = Levels();
  if (isLoop && !list.empty()) index = WrapIndex(index, static_cast<int32_t>(list.size()));
  if (index < 0 || index >= LevelsCount()) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

const Obstacle* LevelDatabase::GetObstacle(int32_t index) const {
  if (index < 0 || index >= ObstaclesCount()) return nullptr;
  // Points into the vector, so it is valid only until the catalogue is changed or reallocated.
  return &obstacles[static_cast<size_t>(index)];
}

const MovableObject* LevelDatabase::GetMovableObject(int32_t index) const {
  if (index < 0 || index >= MovableObjectsCount()) return nullptr;
  return &movableObjects[static_cast<size_t>(index)];
}

const MovableObject* LevelDatabase::FindMoveableWithSize(int32_t width, int32_t height) const {
  for (const MovableObject& m : movableObjects)
    if (m.Size() == Vector2Int(width, height)) return &m;
  return nullptr;
}

void to_json(nlohmann::json& j, const LevelDatabase& db) {
  nlohmann::json levels = nlohmann::json::array();
  for (const auto& level : db.levels) {
    nlohmann::json one;
    // Overloads are chosen by static type, so the run-time type is tested first; through the plain
    // Level overload the derived fields would be lost. A new level class needs a branch here and
    // in LevelFromJson.
    if (auto* boss = dynamic_cast<const BossLevel*>(level.get())) to_json(one, *boss);
    else if (auto* find = dynamic_cast<const FindCarLevel*>(level.get())) to_json(one, *find);
    else if (level) to_json(one, *level);
    levels.push_back(std::move(one));
  }
  j = nlohmann::json{{"levels", std::move(levels)},
                     {"obstacles", db.obstacles},
                     {"movableObjects", db.movableObjects},
                     {"mainMovableObject", db.mainMovableObject},
                     {"placeholderTexture", db.placeholderTexture},
                     {"greenTexture", db.greenTexture},
                     {"redTexture", db.redTexture},
                     {"itemBackgroundTexture", db.itemBackgroundTexture}};
}

void from_json(const nlohmann::json& j, LevelDatabase& db) {
  db.levels.clear();
  if (j.contains("levels"))
    for (const auto& one : j.at("levels")) db.levels.push_back(LevelFromJson(one));
  db.obstacles = j.value("obstacles", std::vector<Obstacle>{});
  db.movableObjects = j.value("movableObjects", std::vector<MovableObject>{});
  db.mainMovableObject = j.value("mainMovableObject", MovableObject{});
  db.placeholderTexture = j.value("placeholderTexture", std::string{});
  db.greenTexture = j.value("greenTexture", std::string{});
  db.redTexture = j.value("redTexture", std::string{});
  db.itemBackgroundTexture = j.value("itemBackgroundTexture", std::string{});
}

void to_json(nlohmann::json& j, const FixedLevelData& entry) {
  nlohmann::json level;
  to_json(level, entry.levelData);
  j = nlohmann::json{{"level", entry.level}, {"levelData", std::move(level)}};
}

void from_json(const nlohmann::json& j, FixedLevelData& entry) {
  entry.level = j.value("level", 0);
  // Clears earlier content, so an entry without "levelData" ends up as a default level.
  entry.levelData = Level{};
  if (j.contains("levelData")) from_json(j.at("levelData"), entry.levelData);
}

void to_json(nlohmann::json& j, const LevelManualDatabase& db) {
  // Makes a database without levelData an empty object instead of null.
  j = nlohmann::json::object();
  if (db.levelData) j["levelData"] = *db.levelData;
}

void from_json(const nlohmann::json& j, LevelManualDatabase& db) {
  db.levelData.reset();
  if (j.contains("levelData")) db.levelData = j.at("levelData").get<std::vector<FixedLevelData>>();
}

int32_t LevelManualDatabase::GetLength() const { return levelData ? static_cast<int32_t>(levelData->size()) : 0; }

// The argument is the position in the array; the level number stored in the entry is not
// consulted.
const Level* LevelManualDatabase::GetLevel(int32_t level) const {
  if (level < 0 || level >= GetLength()) return nullptr;
  return &(*levelData)[static_cast<size_t>(level)].levelData;
}

const Level* LevelManualDatabase::GetLevelWithLoop(int32_t level) const {
  // Keeps WrapIndex from taking a modulo by 0. With 5 entries, level 7 gives entry 2.
  if (GetLength() == 0) return nullptr;
  return GetLevel(WrapIndex(level, GetLength()));
}

// Returns the first problem found. Obstacles and cars claim their cells first, because the
// pedestrian checks need the full set.
std::optional<std::string> ValidateLevel(const Level& level) {
  const Vector2Int size = level.size;
  if (size.x < 1 || size.y < 1 || size.x > 64 || size.y > 64) return "board size outside 1 to 64";
  std::set<std::pair<int32_t, int32_t>> taken;
  // insert reports false for a cell already in the set, which reveals an overlap with any piece
  // claimed earlier.
  auto claim = [&](const std::vector<Vector2Int>& cells, const std::string& what) -> std::optional<std::string> {
    for (Vector2Int c : cells) {
      if (!OnBoard(c, size)) return what + " leaves the board";
      if (!taken.insert({c.x, c.y}).second) return what + " overlaps another piece";
    }
    return std::nullopt;
  };
  int32_t index = 0;
  for (const ObstacleData& obs : level.obstacles.value_or(std::vector<ObstacleData>{})) {
    const std::string what = "obstacle " + std::to_string(index++);
    if (!IsWholeAngle(obs.angle)) return what + " has an angle other than 0, 90, 180, 270";
    // An empty footprint covers no cells, so claim would let it pass unnoticed.
    if (obs.element.Size().x < 1 || obs.element.Size().y < 1) return what + " has an empty footprint";
    if (auto reason = claim(obs.Cells(), what)) return reason;
  }
  index = 0;
  for (const MovableObjectData& car : level.movableObjects.value_or(std::vector<MovableObjectData>{})) {
    const std::string what = "car " + std::to_string(index++);
    const Vector2Int f = car.element.Size();
    if (f.x != 2 || f.y < 3 || f.y > 5) return what + " has a footprint other than 2 by 3, 4 or 5";
    // Lengths 3, 4 and 5 map to Short 0, Medium 1 and Long 2, so a 2 by 4 car must be Medium.
    if (static_cast<int32_t>(car.element.CarSize()) != f.y - 3) return what + " has a size class that does not match its length";
    if (!IsWholeAngle(car.angle)) return what + " has an angle other than 0, 90, 180, 270";
    if (car.MoveDirection != DirectionOfAngle(car.angle)) return what + " faces another way than its angle";
    if (auto reason = claim(car.Cells(), what)) return reason;
  }
  index = 0;
  // Pedestrians claim nothing, so their paths may cross or share cells with each other.
  for (const HumanData& human : level.humans.value_or(std::vector<HumanData>{})) {
    const std::string what = "pedestrian " + std::to_string(index++);
    if (human.Path.empty() || human.Path.front() != human.position) return what + " does not start its path at its position";
    for (size_t i = 0; i < human.Path.size(); ++i) {
      const Vector2Int c = human.Path[i];
      if (!OnBoard(c, size)) return what + " walks off the board";
      if (taken.count({c.x, c.y})) return what + " walks through a car or an obstacle";
      // The sum of both distances must be 1: (2, 3) to (2, 4) passes, while a diagonal step gives
      // 2 and standing still gives 0.
      if (i > 0 && std::abs(c.x - human.Path[i - 1].x) + std::abs(c.y - human.Path[i - 1].y) != 1)
        return what + " jumps between cells that are not neighbours";
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindCarRecordProblem(const Level* level) {
  if (level == nullptr) return std::string("no find-car level to play");
  const auto* find = dynamic_cast<const FindCarLevel*>(level);
  if (find == nullptr) return std::string("the record has no \"Cars\": it is no find-car level");
  if (find->Cars.empty()) return std::string("the level asks for no car");
  for (const CarColorCount& want : find->Cars) {
    const int32_t color = static_cast<int32_t>(want.color);
    // DarkPurple is the upper bound, so a colour added after it needs this test changed. UNKNOWN
    // is -1 and is refused.
    if (color < 0 || color > static_cast<int32_t>(Vexlo::ECarColor::DarkPurple))
      return "unknown colour " + std::to_string(color);
    // A count of 0 is accepted.
    if (want.count < 0) return "negative count " + std::to_string(want.count) + " for colour " + std::to_string(color);
  }
  return std::nullopt;
}

}  // namespace Dravolin
