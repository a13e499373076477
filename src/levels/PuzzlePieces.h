#pragma once
// The pieces that stand on the puzzle grid: footprints, cars of the three sizes with their
// templates, obstacles, pedestrians and the builder of pedestrian walking-path trees. Plain data
// and synchronous code; a car slides over a PMap one cell at a time.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "levels/PuzzleMap.h"

namespace Vexlo {

/// The footprint of a piece: its top-left cell and size, with its cells row by row.
class PTransform {
 public:
  PTransform() = default;
  PTransform(PPoint pos, PPoint size) { Init(pos, size); }
  /// Rebuilds the relative and absolute cells for pos and size.
  void Init(PPoint pos, PPoint size);
  void SetSize(PPoint size) { Init(pos_, size); }
  /// Moves the footprint.
  void SetPosition(PPoint pos);
  /// Cells at index x + y * width: row by row from the top, left to right.
  const std::vector<PPoint>& GetPoints() const { return points_; }
  const std::vector<PPoint>& GetRelativePoints() const { return relPoints_; }
  PPoint Position() const { return pos_; }
  PPoint Size() const { return size_; }

 private:
  PPoint pos_, size_;
  std::vector<PPoint> relPoints_, points_;
};

class PCar {
 public:
  /// A car of that footprint facing Up at (0, 0), colour -1.
  PCar(int32_t width, int32_t height);

  PTransform Transform;
  int32_t Id = 0;
  int32_t Width = 0, Height = 0;
  EMoveDirection ForwardDirection = EMoveDirection::Up;
  /// {Id, (0, 0), Car}: what the car writes into its cells.
  PMapItem MapItem{0, EObjectId::Car, {0, 0}};
  ECarSize CarSize = ECarSize::Short;
  int32_t CarColorIndex = -1;
  CarContraintPoint Contraints;
  /// The id of the live swipe car this model car stands for.
  int32_t CarIdForHint = 0;

  PCar& SetId(int32_t id);
  PCar& SetCarSize(ECarSize size) { CarSize = size; return *this; }
  PCar& SetColor(int32_t colorIndex) { CarColorIndex = colorIndex; return *this; }
  /// Turning to the other axis swaps the size and puts the footprint back at (0, 0).
  PCar& SetForwardDirection(EMoveDirection dir);
  /// Switches the axis: Up/Down -> Left, otherwise -> Up.
  void InvertForwardDirection();
  bool IsVerticalForward() const { return !IsHorizontal(ForwardDirection); }
  bool IsHorizontalForward() const { return IsHorizontal(ForwardDirection); }
  static bool IsVerticalForward(EMoveDirection dir) { return !IsHorizontal(dir); }
  static bool IsHorizontalForward(EMoveDirection dir) { return IsHorizontal(dir); }
  /// dir lies on the car's axis.
  bool IsMoveableDirection(EMoveDirection dir) const { return IsHorizontal(dir) == IsHorizontalForward(); }
  static EMoveDirection OppositeDirection(EMoveDirection curDir) { return OppositeOf(curDir); }
  /// The unit step along the car's axis: Left/Up are -1, any other value +1.
  PPoint GetMoveDirection(EMoveDirection dir) const;
  PPoint Position() const { return Transform.Position(); }

  /// Moves the car to pos on map (or only tests it with isCheckOnly); a refused move leaves it as it was.
  bool SetMapPosition(PMap& map, PPoint pos, bool isCheckOnly);
  /// SetMapPosition one cell away in dir.
  bool MoveOneForward(PMap& map, EMoveDirection dir, bool isCheckOnly);
  /// Slides as far as it goes forward, else backward; false when blocked both ways.
  bool TryMoveAny(PMap& map);
  /// One step forward (or backward), then up to a drawn 3..7 more; false when the first step fails.
  bool Move(PMap& map, bool isForward, engine::Rng& rng);
  /// Takes the footprint of that size's template (keeping its position); keepForwardMove turns it
  /// back to its previous direction, otherwise it faces Up.
  void Resize(ECarSize size, bool keepForwardMove);
  /// A copy with the same footprint, direction, constraints, ids and size; colour -1.
  PCarPtr Clone() const;
  /// (pos.x, pos.x + 1).
  PPoint GetColumns() const { return {Position().x, Position().x + 1}; }
  /// (pos.y, pos.y + 1).
  PPoint GetRows() const { return {Position().y, Position().y + 1}; }
  bool IsCarPlaceOnColumn(PPoint colIndex, bool shouldMovable, PPoint simulatePos, bool isSimulate) const;
  bool IsCarPlaceOnRow(PPoint rowIndex, bool shouldMovable, PPoint simulatePos, bool isSimulate) const;
};

/// The three car templates, each facing Up at (0, 0): 2 x 3, 2 x 4, 2 x 5.
namespace CarPrototype {
/// The template of a size; null for any other value.
const PCar* GetPrototype(ECarSize size);
/// A copy of the template with that id, direction and size; null for a size outside the three.
PCarPtr GetCar(ECarSize car, int32_t id, EMoveDirection forwardDir);
inline PCarPtr RandomCar(int32_t carId, ECarSize size, EMoveDirection moveDir) { return GetCar(size, carId, moveDir); }
/// One element drawn with [0, size); the default when empty.
template <class T>
T RandomInList(const std::vector<T>& list, engine::Rng& rng) {
  if (list.empty()) return T{};
  return list[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(list.size())))];
}
}  // namespace CarPrototype

class PObstacle {
 public:
  PTransform Transform{{0, 0}, {0, 0}};
  int32_t Id = 0;
  PPoint Size;
  EObjectId ObsType = EObjectId::Hydrant;
  /// Horizontal when the width is at least the height.
  EAxis Axis = EAxis::Horizontal;

  /// Sets the size, rebuilds the footprint and sets the axis from the size.
  PObstacle& SetSize(PPoint size);
  PObstacle& SetId(int32_t id) { Id = id; return *this; }
  PObstacle& SetPosition(PPoint pos) { Transform.SetPosition(pos); return *this; }
  PObstacle& SetAxis(EAxis axis) { Axis = axis; return *this; }
  /// Throws "Invalid Obstacle Type" for Car and None.
  PObstacle& SetObsType(EObjectId type);
  /// Draws 0 or 1; a value other than the axis turns the footprint (a square keeps Horizontal).
  void RandomAxis(engine::Rng& rng);
  PPoint Position() const { return Transform.Position(); }
};

/// A pedestrian: a 1 x 1 obstacle of type Human with its walk.
class PHuman : public PObstacle {
 public:
  PHuman();
  std::vector<PPoint> Path;
  PHuman& SetPath(std::vector<PPoint> path) { Path = std::move(path); return *this; }
};

/// Trees of walking paths over the empty cells of a map, one per root.
class PHumanPath {
 public:
  class Node {
   public:
    explicit Node(Node* parent);
    int32_t Deep = 0;
    PPoint Point;
    /// Children by direction: 0 Left, 1 Right, 2 Up, 3 Down; empty until the first child.
    std::vector<std::unique_ptr<Node>> Neighbours;
    Node* Parent = nullptr;
    Node* Left() const { return Child(0); }
    Node* Right() const { return Child(1); }
    Node* Up() const { return Child(2); }
    Node* Down() const { return Child(3); }
    /// Appends node to the root's leaves; throws "You trying to add the node more than 1 time" for a repeat.
    void AddLeafNode(Node* node);
    /// This node and its subtree in pre-order.
    void GetChildrentNodes(std::vector<Node*>& result);
    /// The points from this node up to the root.
    void RetrievePath(std::vector<PPoint>& outPath) const;
    /// For each leaf of this root, the points from the leaf to the root.
    std::vector<std::vector<PPoint>> GetAllPaths() const;
    /// "Deep: <Deep> P: <Point>".
    std::string ToString() const;

   private:
    Node* Child(size_t i) const { return i < Neighbours.size() ? Neighbours[i].get() : nullptr; }
    std::vector<Node*> leaves_;
    bool isLeaf_ = false;
  };

  /// Builds the trees at once.
  explicit PHumanPath(const PMap& map);
  PHumanPath(PHumanPath&&) = default;
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
  /// The top-most unvisited empty cell of the right-most column that has one; (-1, -1) when none.
  PPoint FindRootPoint() const;

 private:
  void CreatePath();
  void CreatePathTree(Node* parent, std::vector<char>& ignore);
  std::array<PPoint, 4> GetNeighboursPoint(PPoint from, const std::vector<char>& ignore) const;

  const PMap* map_;
  std::vector<char> visited_;  // per cell, column-major like the map
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace Vexlo
