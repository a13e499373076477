#pragma once
// The road-grid level records: cells, cars, roads, pedestrians, traffic lights, boulders, the
// level and the level set. Level cells have x growing to the right and y growing downward
// ("up" is y - 1); the road-grid scene shows level row y at scene row Height - 1 - y.
// Headings are whole degrees: 0 up, 90 right, 180 down, 270 left.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace Quazzle {

/// A level cell (x right, y down).
struct Cell {
  int32_t x = 0, y = 0;
  constexpr Cell() = default;
  constexpr Cell(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr Cell operator+(Cell o) const { return {x + o.x, y + o.y}; }
  constexpr Cell operator-(Cell o) const { return {x - o.x, y - o.y}; }
  constexpr Cell operator*(int32_t s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Cell&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Cell, x, y)
};

/// A block (or, ignored by the grid, road) cell of a level.
struct Tile {
  enum class Type : int32_t { Block = 0, Road = 1 };
  Cell GridPos;
  Type TypeTile = Type::Block;

  Tile() = default;
  Tile(Cell pos, Type type) : GridPos(pos), TypeTile(type) {}
  int32_t PosX() const { return GridPos.x; }
  int32_t PosY() const { return GridPos.y; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Tile, GridPos, TypeTile)
};

/// A road cell with its lane direction.
struct RoadTileConfigData : Tile {
  enum class eRoadDirectionType : int32_t { None = 0, Horizontal = 1, Vertical = 2 };
  eRoadDirectionType RoadDirectionType = eRoadDirectionType::None;

  RoadTileConfigData() = default;
  RoadTileConfigData(Cell pos, Type type, eRoadDirectionType lane) : Tile(pos, type), RoadDirectionType(lane) {}
  /// A copy of cell, type and lane direction of another road record.
  RoadTileConfigData(const RoadTileConfigData& other) = default;
  RoadTileConfigData& operator=(const RoadTileConfigData& other) = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RoadTileConfigData, GridPos, TypeTile, RoadDirectionType)
};

/// A car of a level: rear cell, heading, turn route, length and type.
struct CarConfig {
  static constexpr Cell OFFSET_UP{0, -1};
  static constexpr Cell OFFSET_RIGHT{1, 0};
  static constexpr Cell OFFSET_DOWN{0, 1};
  static constexpr Cell OFFSET_LEFT{-1, 0};
  /// Unit steps by rotation index (up, right, down, left).
  static constexpr Cell OFFSET_ROTATE[4] = {OFFSET_UP, OFFSET_RIGHT, OFFSET_DOWN, OFFSET_LEFT};
  static constexpr int32_t ROTATE_UP_ANGLE = 0, ROTATE_RIGHT_ANGLE = 90, ROTATE_DOWN_ANGLE = 180,
                           ROTATE_LEFT_ANGLE = 270;
  static constexpr int32_t ROTATE_UP = 0, ROTATE_RIGHT = 1, ROTATE_DOWN = 2, ROTATE_LEFT = 3;

  /// The rear cell of the car.
  Cell GridPos;
  /// Heading in degrees.
  int32_t Rotation = 0;
  /// The turn route, a LevelConfig::CarRequireDirection.
  int32_t Direction = 0;
  /// Length in cells.
  int32_t Size = 2;
  /// A LevelConfig::eCarType.
  int32_t CarType = 0;
  /// Position in the level's car list; filled before play, never stored.
  int32_t CarIdx = 0;

  int32_t PosX() const { return GridPos.x; }
  int32_t PosY() const { return GridPos.y; }
  /// 0, 1, 2, 3 for headings 0, 90, 180, 270; 0 for any other heading.
  int32_t GetRotationIndex() const;
  /// The Size cells covered, from GridPos along the heading; all GridPos for an odd heading.
  std::vector<Cell> GetListPoints() const;
  /// True when (x, y) is one of the covered cells.
  bool IsInGrid(int32_t x, int32_t y) const;
  /// True when the two cars share a cell.
  bool IsIntersect(const CarConfig& other) const;
  /// The one-cell step of a move of the given route kind at a rotation index.
  static Cell GetRequireOffset(int32_t requireDirection, int32_t rotationIndex);
  /// The quarter turns of Direction: Left/Right once, ULeft/URight twice, none otherwise.
  std::vector<int32_t> GetListRequire() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CarConfig, GridPos, Rotation, Direction, Size, CarType)
};

/// A pedestrian: where it starts and the cells it walks, first cell first.
struct HumanConfig {
  Cell PosGridStart;
  std::vector<Cell> ListPosMove;

  /// True when the first walk cell has row y.
  bool CheckIsOnPosMove(int32_t y) const;
  /// Appends a straight walk from start toward end (end excluded), then end itself.
  void SetListMove(Cell start, Cell end);
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HumanConfig, PosGridStart, ListPosMove)
};

/// A boulder cell; also the base of a traffic light.
struct ObjectDecorConfig {
  Cell GridPos;
  int32_t PosX() const { return GridPos.x; }
  int32_t PosY() const { return GridPos.y; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ObjectDecorConfig, GridPos)
};

/// A traffic light on a block cell and the road cells it stops on each of its sides.
struct TrafficLightConfig : ObjectDecorConfig {
  /// Sides of a light, as GetRedLightLength takes them.
  enum LightDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
  std::vector<Cell> ListRedLightUp, ListRedLightDown, ListRedLightRight, ListRedLightLeft;

  /// Every red cell: up side first, then down, left, right.
  std::vector<Cell> GetAllRedLight() const;
  /// Red cells on one side; 0 for an unknown side.
  int32_t GetRedLightLength(int32_t lightDirection) const;
  bool IsRedLightPosAlready(Cell cell) const;
  /// True when a neighbour of the cell (x-1, x+1, y-1, y+1) is already a red cell.
  bool IsNearRedLight(Cell cell) const;
  /// True when the cell is one of the light's four neighbours.
  bool IsNearTrafficLight(Cell cell) const;
  /// True when the cell shares its x or its y with the light.
  bool IsCanBeRedLightDirection(Cell cell) const;
  /// The side a cell lies on: smaller y up, larger y down, same y and smaller x left, else right.
  LightDirection SideOf(Cell cell) const;
  /// Appends the cell to the list of its side.
  void AddRedLightRange(Cell cell);
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TrafficLightConfig, GridPos, ListRedLightUp, ListRedLightDown,
                                              ListRedLightRight, ListRedLightLeft)
};

/// One road-grid level.
class LevelConfig {
 public:
  enum class CarRequireDirection : int32_t { Straight = 0, Left = 1, Right = 2, ULeft = 3, URight = 4, Max = 5 };
  enum class eCarType : int32_t { Standard = 0, Bulldozer = 1, Max = 2 };

  /// How many colours the bus-out mode draws from.
  int32_t maxNumberOfColors = 4;
  int32_t _width = 0, _height = 0;
  std::vector<Tile> _listTiles;
  std::vector<CarConfig> _listCars;
  std::vector<HumanConfig> _listHumanConfig;
  std::vector<RoadTileConfigData> _listRoad;
  std::vector<TrafficLightConfig> _listTrafficLight;
  std::vector<ObjectDecorConfig> _listBoulder;
  /// Editing state: the pedestrian whose walk the authoring operations extend.
  std::optional<HumanConfig> _humanSelectedConfig;
  /// Editing state: the light whose red cells are being added.
  std::optional<TrafficLightConfig> _trafficLightConfig;
  /// Editing state: the eCarType given to cars added by AddCar.
  int32_t CurCarType = 0;

  /// Grid width in cells.
  int32_t Width() const { return _width; }
  /// Grid height in cells.
  int32_t Height() const { return _height; }
  /// The block cells.
  std::vector<Tile>& ListTiles() { return _listTiles; }
  /// The cars in spawn order.
  std::vector<CarConfig>& ListCars() { return _listCars; }
  const std::vector<CarConfig>& ListCars() const { return _listCars; }
  /// The pedestrians.
  std::vector<HumanConfig>& ListHumanConfig() { return _listHumanConfig; }
  /// The stored road list (GetListRoad fills an empty one first).
  std::vector<RoadTileConfigData>& ListRoad() { return _listRoad; }
  /// The traffic lights.
  std::vector<TrafficLightConfig>& ListTrafficLightConfig() { return _listTrafficLight; }
  /// The boulders.
  std::vector<ObjectDecorConfig>& ListBoulder() { return _listBoulder; }
  /// The selected pedestrian (editing state), or nothing.
  std::optional<HumanConfig>& GetHumanConfig() { return _humanSelectedConfig; }
  /// The selected light (editing state), or nothing.
  std::optional<TrafficLightConfig>& GetTrafficLightConfig() { return _trafficLightConfig; }

  // Lookups: the first match in list order, or null / false.
  /// The tile on the cell.
  const Tile* GetTile(int32_t x, int32_t y) const;
  /// The road record of the cell.
  RoadTileConfigData* GetRoad(int32_t x, int32_t y);
  /// The boulder on the cell.
  const ObjectDecorConfig* GetBoulder(int32_t x, int32_t y) const;
  /// The light on the cell.
  const TrafficLightConfig* GetTrafficLightConfig(int32_t x, int32_t y) const;
  /// The first car covering (x, y).
  const CarConfig* GetCar(int32_t x, int32_t y) const;
  /// True when some car covers (x, y).
  bool IsIntersectWithCar(int32_t x, int32_t y) const;
  /// True when some listed car shares a cell with the car.
  bool IsIntersectWithCar(const CarConfig& car) const;
  /// True when some cell of the car carries a tile of any type.
  bool IsInterSectWithGrid(const CarConfig& car) const;
  /// True when the cell is a red cell of some light.
  bool IsRedLightPos(Cell cell) const;
  /// The road list, first filled by FindListRoad when empty.
  std::vector<RoadTileConfigData>& GetListRoad();
  /// Rows outer, columns inner: a tile cell loses its road; a cell with neither gets a None road.
  void FindListRoad();

  // Authoring operations of the level editor and the drawing tool; play never calls them.
  /// Replaces the six lists and the size.
  void LoadData(std::vector<Tile> listTile, std::vector<RoadTileConfigData> listRoad, std::vector<CarConfig> listCar,
                std::vector<HumanConfig> listHuman, std::vector<TrafficLightConfig> listTrafficLight,
                std::vector<ObjectDecorConfig> listBoulder, int32_t width, int32_t height);
  /// Replaces the tile list.
  void SetListTiles(std::vector<Tile> list) { _listTiles = std::move(list); }
  /// Sets the size in cells.
  void SetSize(int32_t width, int32_t height) { _width = width; _height = height; }
  void SetWidth(int32_t w) { _width = w; }
  void SetHeight(int32_t h) { _height = h; }
  /// Retypes the tile on the cell, or appends one unless a car covers the cell.
  void AddTile(int32_t x, int32_t y, Tile::Type type);
  /// AddTile (Block) on every cell, columns outer.
  void AddFullBlocks();
  /// Removes the first tile on the cell and refreshes the road list.
  void RemoveBlock(int32_t x, int32_t y);
  /// Appends a road record without lane.
  void AddRoad(int32_t x, int32_t y);
  /// Removes the first road record of the cell.
  void RemoveRoadConfig(int32_t x, int32_t y);
  /// Vertical for 0 or 180, Horizontal for 90 or 270, None otherwise.
  void AddRoadDirection(int32_t x, int32_t y, int32_t rotation);
  /// The cell's road loses its lane direction.
  void SetNoneRoadDirectionType(int32_t x, int32_t y);
  /// As SetNoneRoadDirectionType, returning the road record, which stays listed.
  std::optional<RoadTileConfigData> GetRoadDirectionConfigAndRemove(int32_t x, int32_t y);
  /// Appends a car of type CurCarType unless it shares a cell with a car or covers a tile; true when added.
  bool AddCar(int32_t x, int32_t y, int32_t rotation, int32_t direction, int32_t size);
  /// Removes the first car covering the cell.
  void RemoveCar(int32_t x, int32_t y);
  /// Removes and returns the first car covering the cell.
  std::optional<CarConfig> GetCarAndRemove(int32_t x, int32_t y);
  /// Empties the car list.
  void ClearCar() { _listCars.clear(); }
  /// Starts a pedestrian when none is selected, then appends the cell to the selected walk.
  void AddHuman(int32_t x, int32_t y);
  /// Clears the pedestrian selection.
  void CancelActionHuman() {
    _humanSelectedConfig.reset();
    selectedHuman_ = -1;
  }
  /// Removes and returns the first pedestrian whose walk starts on the cell.
  std::optional<HumanConfig> GetHumanConfigAndRemove(int32_t x, int32_t y);
  /// Empties the pedestrian list; a selection stays, detached.
  void RemoveHumans() {
    _listHumanConfig.clear();
    selectedHuman_ = -1;
  }
  /// Starts a light on a tile cell, or adds a red cell to the selected light.
  void AddTrafficLight(int32_t x, int32_t y);
  /// Removes and returns the first light on the cell.
  std::optional<TrafficLightConfig> GetTrafficLightConfigAndRemove(int32_t x, int32_t y);
  /// Clears the light selection and removes the first light on the cell.
  void RemoveTrafficLight(int32_t x, int32_t y);
  /// Clears the light selection and every light.
  void RemoveTrafficLights();
  /// Empties the light list; a selection stays, detached.
  void ClearTrafficLight() {
    _listTrafficLight.clear();
    selectedLight_ = -1;
  }
  /// Empties the tile list.
  void ClearBlock() { _listTiles.clear(); }
  /// Clears the light selection.
  void CancelActionTrafficLight() {
    _trafficLightConfig.reset();
    selectedLight_ = -1;
  }
  /// Appends a boulder unless the cell has a tile, a car or a boulder.
  void AddBoulder(int32_t x, int32_t y);
  /// Removes the first boulder on the cell.
  void RemoveBoulder(int32_t x, int32_t y);
  /// Removes and returns the first boulder on the cell.
  std::optional<ObjectDecorConfig> GetBoulderConfigAndRemove(int32_t x, int32_t y);
  /// Empties the boulder list.
  void RemoveBoulders() { _listBoulder.clear(); }

 private:
  /// Copies the listed selection into its field, so the stored editing state matches the list.
  void SyncSelectedHuman();
  void SyncSelectedLight();
  /// Where the selections stand in their lists; -1 when detached or none.
  int32_t selectedHuman_ = -1;
  int32_t selectedLight_ = -1;
};

void to_json(nlohmann::json& j, const LevelConfig& level);
void from_json(const nlohmann::json& j, LevelConfig& level);

/// A set of road-grid levels.
struct LevelEscapeDatabase {
  std::optional<std::vector<LevelConfig>> levelData;

  /// The number of levels; 0 when levelData is absent.
  int32_t GetLength() const;
  /// The level at an index; null below 0 or at and past the end.
  const LevelConfig* GetLevel(int32_t level) const;
  /// The level at the index wrapped into the set (non-negative modulo); null for an absent or empty set.
  const LevelConfig* GetLevelWithLoop(int32_t level) const;
};

void to_json(nlohmann::json& j, const LevelEscapeDatabase& set);
void from_json(const nlohmann::json& j, LevelEscapeDatabase& set);

/// Parses a level set from JSON text; on failure nothing, with the reason in error.
std::optional<LevelEscapeDatabase> ParseLevelEscapeDatabase(const std::string& text, std::string& error);

}  // namespace Quazzle
