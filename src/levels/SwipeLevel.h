#pragma once
// The swipe-board level records: the element catalogue (car and obstacle elements with their
// footprints), placements of cars, obstacles and pedestrians, the level, the designed-level
// database and the hand-made database. Cells have x growing to the right and y downward (row 0 at
// the top). Angles are whole degrees: 0, 90, 180, 270 (-90 counts as 270 where it matters).
//
// Storage: a placement holds its element as a value (the element is a small record), so a level
// file stands on its own; a database also lists the catalogue that its placements were made from.
// A car placement's position is its anchor cell for its angle: the top-left cell at 0, the top-right
// at 90, the bottom-right at 180 and the bottom-left at 270. An obstacle's position is always its
// top-left cell; at 90 or 270 its footprint is turned (width and height swapped).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace Vexlo {

/// The size class of a car: 3, 4 or 5 cells long.
enum class ECarSize : int32_t { Short = 0, Medium = 1, Long = 2 };
/// Swipe directions on the puzzle grid: Left x - 1, Right x + 1, Up y - 1, Down y + 1.
enum class EMoveDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
/// What a puzzle cell holds; 0 to 6 double as indexes into the obstacle element catalogue.
enum class EObjectId : int32_t {
  None = -1,
  Hydrant = 0,
  Bollard = 1,
  ConcreteFrence = 2,
  MailBox = 3,
  TrafficCone = 4,
  TrashBin = 5,
  Human = 6,
  Car = 999
};

/// The colours a find-car level asks for; a car's colour comes from its placement's colour index.
enum class ECarColor : int32_t {
  UNKNOWN = -1,
  Pink = 0,
  Red = 1,
  Orange = 2,
  Yellow = 3,
  Green = 4,
  Teal = 5,
  Blue = 6,
  LightPurple = 7,
  DarkPurple = 8
};
/// Every colour a car can have, UNKNOWN first.
inline constexpr ECarColor kAllCarColors[] = {ECarColor::UNKNOWN, ECarColor::Pink,  ECarColor::Red,
                                              ECarColor::Orange,  ECarColor::Yellow, ECarColor::Green,
                                              ECarColor::Teal,    ECarColor::Blue,   ECarColor::LightPurple,
                                              ECarColor::DarkPurple};

/// An integer cell pair (x right, y down), also used for sizes and ranges.
struct Vector2Int {
  int32_t x = 0, y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr bool operator==(const Vector2Int&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Vector2Int, x, y)
};

}  // namespace Vexlo

namespace Dravolin {

using Vexlo::ECarSize;
using Vexlo::EMoveDirection;
using Vexlo::Vector2Int;

/// What the level editor draws for an element, and its footprint in cells at angle 0.
struct FieldElement {
  std::string texture;
  float horizontalOffset = 0, verticalOffset = 0;
  Vector2Int size{1, 1};
  bool operator==(const FieldElement&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(FieldElement, texture, horizontalOffset, verticalOffset, size)
};

/// A car element of the catalogue.
struct MovableObject {
  int32_t shopIndex = 0;
  std::string _nameType;
  FieldElement fieldElement;
  ECarSize _carSize = ECarSize::Short;

  int32_t ShopIndex() const { return shopIndex; }
  const std::string& NameType() const { return _nameType; }
  ECarSize CarSize() const { return _carSize; }
  /// The footprint at angle 0 (x across, y along the car).
  Vector2Int Size() const { return fieldElement.size; }
  /// True when the name, in lower case, contains "main".
  bool IsMainCar() const;
  bool operator==(const MovableObject&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(MovableObject, shopIndex, _nameType, fieldElement, _carSize)
};

/// An obstacle element of the catalogue (also the pedestrian element, named "Human").
struct Obstacle {
  int32_t shopIndex = 0;
  std::string _nameType;
  FieldElement fieldElement;

  const std::string& NameType() const { return _nameType; }
  /// The footprint at angle 0.
  Vector2Int Size() const { return fieldElement.size; }
  bool operator==(const Obstacle&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Obstacle, shopIndex, _nameType, fieldElement)
};

/// An obstacle placement: element, top-left cell and angle.
struct ObstacleData {
  Obstacle element;
  Vector2Int position;
  int32_t angle = 0;

  const Obstacle& GetObstacle() const { return element; }
  Vector2Int Position() const { return position; }
  int32_t Angle() const { return angle; }
  /// A new placement with the same element, position and angle.
  ObstacleData Clone() const { return *this; }
  /// The cells covered: from the top-left cell, the footprint turned for 90, 270 and -90.
  std::vector<Vector2Int> Cells() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ObstacleData, element, position, angle)
};

/// A pedestrian placement and its walk path.
struct HumanData : ObstacleData {
  std::vector<Vector2Int> Path;
  /// A new placement with the same element, position, angle and a separate copy of the path.
  HumanData Clone() const { return *this; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HumanData, element, position, angle, Path)
};

/// A car placement. CarSize, Width, Height, ColorIndex and CarId are filled before play, not stored.
struct MovableObjectData {
  MovableObject element;
  Vector2Int position;
  int32_t angle = 0;
  ECarSize CarSize = ECarSize::Short;
  /// Footprint along x and y after rotation.
  int32_t Width = 0, Height = 0;
  EMoveDirection MoveDirection = EMoveDirection::Up;
  int32_t ColorIndex = -1;
  int32_t CarId = INT32_MIN;
  int32_t _fixedCarID = -1;

  const MovableObject& GetMovableObject() const { return element; }
  Vector2Int Position() const { return position; }
  int32_t Angle() const { return angle; }
  int32_t FixedCarID() const { return _fixedCarID; }
  /// A new placement with the same element, position, angle, direction and fixed number; the rest default.
  MovableObjectData Clone() const;
  /// The bottom-right cell from the anchor and the footprint (w, h): 0 -> (x+w-1, y+h-1),
  /// 90 -> (x, y+w-1), 270 -> (x+h-1, y), any other angle -> (x, y).
  Vector2Int GetBottomRightCorner() const;
  /// Right for angles 90, 270 and -90, Down otherwise.
  EMoveDirection GetDirection() const;
  /// -1 when other is none; else by bottom-right corner: larger y first, then larger x; 0 when equal.
  int32_t CompareTo(const MovableObjectData* other) const;
  /// Equal when the bottom-right corners coincide.
  bool operator==(const MovableObjectData& o) const { return CompareTo(&o) == 0; }
  /// The cells covered, from the anchor cell for the angle.
  std::vector<Vector2Int> Cells() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(MovableObjectData, element, position, angle, MoveDirection, _fixedCarID)
};

/// One swipe-board level: board size, placements and optional move and time limits.
struct Level {
  Vector2Int size{15, 15};
  std::optional<std::vector<ObstacleData>> obstacles;
  std::optional<std::vector<HumanData>> humans;
  std::optional<std::vector<MovableObjectData>> movableObjects;
  /// Move limit; counted when above 0.
  int32_t moves = 0;
  /// Time limit in seconds; timed when above 0.
  int32_t TimeLeft = 0;

  virtual ~Level() = default;
  Vector2Int Size() const { return size; }
  bool IsUsingMove() const { return moves > 0; }
  bool IsUsingTime() const { return TimeLeft > 0; }
  /// The number of obstacle placements (0 when absent).
  int32_t ObstaclesCount() const;
  /// The obstacle placement at index; null outside the array.
  const ObstacleData* GetObstacle(int32_t index) const;
  /// Copies size and clones of every present, non-empty placement array into target (when given);
  /// moves, TimeLeft and arrays that are absent or empty here are left as they were.
  void CopyTo(Level* target) const;
  /// True when some car has obstacles (Bollards left out) both beyond its corner and not beyond it
  /// on its two lines; pedestrians are not counted.
  bool IsLevelStuck() const;
};

/// A boss level: CtaCount is the base of its move budget.
struct BossLevel : Level {
  int32_t CtaCount = 0;
};

/// One requested colour of a find-car level and how many cars of it to find.
struct CarColorCount {
  Vexlo::ECarColor color = Vexlo::ECarColor::UNKNOWN;
  int32_t count = 0;
  bool operator==(const CarColorCount&) const = default;
};

/// A find-car level: the cars to find per colour, in the designer's order.
struct FindCarLevel : Level {
  /// Not read by the rules.
  int32_t TimeInSeconds = 0;
  std::vector<CarColorCount> Cars;
};

void to_json(nlohmann::json& j, const Level& level);
void from_json(const nlohmann::json& j, Level& level);
void to_json(nlohmann::json& j, const BossLevel& level);
void from_json(const nlohmann::json& j, BossLevel& level);

void to_json(nlohmann::json& j, const FindCarLevel& level);
void from_json(const nlohmann::json& j, FindCarLevel& level);

/// A level from JSON: a BossLevel when the object has "CtaCount", a FindCarLevel when it has
/// "Cars", else a Level. Throws like from_json.
std::shared_ptr<Level> LevelFromJson(const nlohmann::json& j);

/// Designed levels with the element catalogues their placements come from.
class LevelDatabase {
 public:
  std::vector<std::shared_ptr<Level>> levels;
  /// The obstacle catalogue, indexed by EObjectId 0 to 6.
  std::vector<Obstacle> obstacles;
  std::vector<MovableObject> movableObjects;
  MovableObject mainMovableObject;
  std::string placeholderTexture, greenTexture, redTexture, itemBackgroundTexture;

  virtual ~LevelDatabase() = default;
  virtual const std::vector<std::shared_ptr<Level>>& Levels() const { return levels; }
  virtual void Levels(std::vector<std::shared_ptr<Level>> value) { levels = std::move(value); }
  virtual int32_t LevelsCount() const { return static_cast<int32_t>(levels.size()); }
  /// With isLoop and levels present, index wraps (non-negative modulo); null below 0 or past the end.
  virtual const Level* GetLevel(int32_t index, bool isLoop) const;
  const MovableObject& GetMovableObjectMain() const { return mainMovableObject; }
  int32_t ObstaclesCount() const { return static_cast<int32_t>(obstacles.size()); }
  int32_t MovableObjectsCount() const { return static_cast<int32_t>(movableObjects.size()); }
  /// The obstacle element at index (an EObjectId value); null outside the catalogue.
  const Obstacle* GetObstacle(int32_t index) const;
  const Obstacle* GetObstacle(Vexlo::EObjectId type) const { return GetObstacle(static_cast<int32_t>(type)); }
  /// The car element at index; null outside the catalogue.
  const MovableObject* GetMovableObject(int32_t index) const;
  /// The first car element whose footprint is exactly (width, height); null when none.
  const MovableObject* FindMoveableWithSize(int32_t width, int32_t height) const;
  void SetLevels(std::vector<std::shared_ptr<Level>> value) { Levels(std::move(value)); }
  const std::vector<std::shared_ptr<Level>>& GetLevels() const { return Levels(); }
};

void to_json(nlohmann::json& j, const LevelDatabase& db);
void from_json(const nlohmann::json& j, LevelDatabase& db);

/// One hand-made level with its level number.
struct FixedLevelData {
  int32_t level = 0;
  Level levelData;
};

void to_json(nlohmann::json& j, const FixedLevelData& entry);
void from_json(const nlohmann::json& j, FixedLevelData& entry);

/// Hand-made swipe-board levels.
struct LevelManualDatabase {
  std::optional<std::vector<FixedLevelData>> levelData;

  /// The number of entries; 0 when levelData is absent.
  int32_t GetLength() const;
  /// The level of entry `level`; null below 0 or at and past the end.
  const Level* GetLevel(int32_t level) const;
  /// The level of entry (level wrapped, non-negative modulo); null for an absent or empty database.
  const Level* GetLevelWithLoop(int32_t level) const;
};

void to_json(nlohmann::json& j, const LevelManualDatabase& db);
void from_json(const nlohmann::json& j, LevelManualDatabase& db);

/// The cells of a footprint (w, h) at angle 0 anchored at `anchor` for a car of that angle.
std::vector<Vector2Int> CarCells(Vector2Int anchor, Vector2Int footprint, int32_t angle);

/// Why a level cannot ship (a placement off the board, overlapping or inconsistent, a bad path),
/// or nothing when it is sound.
std::optional<std::string> ValidateLevel(const Level& level);

/// Why a find-car record cannot be played: none at all, no FindCarLevel, no request, a colour
/// outside the nine or a negative count; nothing when its requests are sound.
std::optional<std::string> FindCarRecordProblem(const Level* level);

}  // namespace Dravolin
