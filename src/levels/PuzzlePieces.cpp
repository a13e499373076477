/*
 * Builds the pieces that stand on the puzzle grid, moves cars over it and grows trees of walkable
 * paths through its empty cells. A piece keeps its cells in its Transform, and a car also carries
 * the MapItem that it writes into those cells of a PMap. Car movement goes through SetMapPosition,
 * so the grid and the car's own position change together. Cars are normally made by cloning a
 * shared template and then giving the copy an id and direction. The path trees are built in one go
 * when a PHumanPath is constructed and reflect the map at that moment.
 */
#include "levels/PuzzlePieces.h"

#include <stdexcept>

namespace Vexlo {

// ---- footprint

void PTransform::Init(PPoint pos, PPoint size) {
  pos_ = pos;
  size_ = size;
  relPoints_.clear();
  for (int32_t y = 0; y < size.y; ++y)
    for (int32_t x = 0; x < size.x; ++x) relPoints_.emplace_back(x, y);
  SetPosition(pos);
}

// Absolute cells are derived from the relative ones, so Init must have filled those first. A 2x3
// piece moved to (4, 1) covers x 4 to 5 and y 1 to 3.
void PTransform::SetPosition(PPoint pos) {
  pos_ = pos;
  points_.resize(relPoints_.size());
  for (size_t i = 0; i < relPoints_.size(); ++i) points_[i] = pos + relPoints_[i];
}

// ---- cars

PCar::PCar(int32_t width, int32_t height) : Transform({0, 0}, {width, height}), Width(width), Height(height) {}

PCar& PCar::SetId(int32_t id) {
  Id = id;
  MapItem = PMapItem(id, EObjectId::Car, {0, 0});
  return *this;
}

// A change of axis swaps the sides and rebuilds the footprint at (0, 0), so the earlier position
// is lost and the caller must place the car again. Turning round on the same axis keeps position
// and cells.
PCar& PCar::SetForwardDirection(EMoveDirection dir) {
  if (IsHorizontal(dir) != IsHorizontal(ForwardDirection)) {
    std::swap(Width, Height);
    Transform.Init({0, 0}, {Width, Height});
  }
  ForwardDirection = dir;
  return *this;
}

// Switches the axis rather than reversing: Right becomes Up, and a second call gives Left, not
// Right.
void PCar::InvertForwardDirection() {
  SetForwardDirection(IsVerticalForward() ? EMoveDirection::Left : EMoveDirection::Up);
}

PPoint PCar::GetMoveDirection(EMoveDirection dir) const {
  if (IsHorizontalForward()) return dir == EMoveDirection::Left ? PPoint(-1, 0) : PPoint(1, 0);
  return dir == EMoveDirection::Up ? PPoint(0, -1) : PPoint(0, 1);
}

// The car's own cells are lifted first, since a one-cell step overlaps them and would otherwise be
// blocked by the car itself. On failure, or for a mere check, the old position returns, and its
// cells are written back only if the car was on the map before. The result tells whether the new
// position fits, even when nothing was moved.
bool PCar::SetMapPosition(PMap& map, PPoint pos, bool isCheckOnly) {
  const bool onMap = map.IsOnMap(Transform.GetPoints(), MapItem);
  if (onMap && !map.TakeOutIndexes(Transform.GetPoints(), MapItem)) return false;
  const PPoint old = Transform.Position();
  Transform.SetPosition(pos);
  const bool placed = map.TakeIndexes(Transform.GetPoints(), MapItem);
  if (placed && !isCheckOnly) return true;
  if (placed) map.TakeOutIndexes(Transform.GetPoints(), MapItem);
  Transform.SetPosition(old);
  if (onMap) map.TakeIndexes(Transform.GetPoints(), MapItem);
  return placed;
}

bool PCar::MoveOneForward(PMap& map, EMoveDirection dir, bool isCheckOnly) {
  return SetMapPosition(map, Position() + StepOf(dir), isCheckOnly);
}

// Slides as far as possible, preferring forward and reversing only if the first forward step
// fails. On success the car stays at its new place.
bool PCar::TryMoveAny(PMap& map) {
  EMoveDirection dir = ForwardDirection;
  if (!MoveOneForward(map, dir, false)) {
    dir = OppositeOf(dir);
    if (!MoveOneForward(map, dir, false)) return false;
  }
  while (MoveOneForward(map, dir, false)) {
  }
  return true;
}

bool PCar::Move(PMap& map, bool isForward, engine::Rng& rng) {
  const EMoveDirection dir = isForward ? ForwardDirection : OppositeOf(ForwardDirection);
  // The first step is tried before drawing, so a blocked car uses up no random number. The n steps
  // drawn afterwards come on top of it and end early at an obstruction.
  if (!MoveOneForward(map, dir, false)) return false;
  const int32_t n = rng.Range(3, 8);
  for (int32_t i = 0; i < n && MoveOneForward(map, dir, false); ++i) {
  }
  return true;
}

void PCar::Resize(ECarSize size, bool keepForwardMove) {
  const PCar* proto = CarPrototype::GetPrototype(size);
  if (proto == nullptr) return;
  const EMoveDirection previous = ForwardDirection;
  CarSize = size;
  Width = proto->Width;
  Height = proto->Height;
  // The template's direction is taken together with its sides so that they agree;
  // SetForwardDirection can then tell whether restoring the previous direction needs a swap.
  ForwardDirection = proto->ForwardDirection;
  Transform.Init(Transform.Position(), {Width, Height});
  if (keepForwardMove) SetForwardDirection(previous);
}

PCarPtr PCar::Clone() const {
  auto copy = std::make_shared<PCar>(Width, Height);
  // Assigned directly because the sides passed to the constructor already match this direction;
  // the setter could swap them again.
  copy->ForwardDirection = ForwardDirection;
  copy->Transform.Init(Transform.Position(), {Width, Height});
  copy->Contraints = Contraints;
  copy->CarIdForHint = CarIdForHint;
  copy->SetId(Id);
  copy->CarSize = CarSize;
  return copy;
}

namespace {
bool EitherWithin(PPoint pair, int32_t from, int32_t to) {
  return (pair.x >= from && pair.x <= to) || (pair.y >= from && pair.y <= to);
}
}  // namespace

// A vertical car matches when either column of the pair lies within its width: at x 3 with width 2
// it covers 3 to 4, so the pair (4, 5) matches through 4. With isSimulate the test uses
// simulatePos and leaves the car where it is.
bool PCar::IsCarPlaceOnColumn(PPoint colIndex, bool shouldMovable, PPoint simulatePos, bool isSimulate) const {
  const PPoint base = isSimulate ? simulatePos : Position();
  if (IsVerticalForward()) return EitherWithin(colIndex, base.x, base.x + Width - 1);
  if (shouldMovable) return false;
  for (PPoint rel : Transform.GetRelativePoints())
    if (EitherWithin(colIndex, base.x + rel.x, base.x + rel.x + Width - 1)) return true;
  return false;
}

bool PCar::IsCarPlaceOnRow(PPoint rowIndex, bool shouldMovable, PPoint simulatePos, bool isSimulate) const {
  const PPoint base = isSimulate ? simulatePos : Position();
  if (IsHorizontalForward()) return EitherWithin(rowIndex, base.y, base.y + Height - 1);
  if (shouldMovable) return false;
  for (PPoint rel : Transform.GetRelativePoints())
    if (EitherWithin(rowIndex, base.y + rel.y, base.y + rel.y + Height - 1)) return true;
  return false;
}

// ---- templates

const PCar* CarPrototype::GetPrototype(ECarSize size) {
  // Shared templates that live for the whole program; callers clone them and must not delete them.
  static const PCar kShort(2, 3), kMedium(2, 4), kLong(2, 5);
  switch (size) {
    case ECarSize::Short: return &kShort;
    case ECarSize::Medium: return &kMedium;
    case ECarSize::Long: return &kLong;
  }
  return nullptr;
}

PCarPtr CarPrototype::GetCar(ECarSize car, int32_t id, EMoveDirection forwardDir) {
  const PCar* proto = GetPrototype(car);
  if (proto == nullptr) return nullptr;
  PCarPtr copy = proto->Clone();
  copy->SetId(id).SetForwardDirection(forwardDir).SetCarSize(car);
  return copy;
}

// ---- obstacles and pedestrians

PObstacle& PObstacle::SetSize(PPoint size) {
  Size = size;
  Transform.Init(Transform.Position(), size);
  // A square counts as Horizontal, so a 1x1 piece does too.
  Axis = size.x >= size.y ? EAxis::Horizontal : EAxis::Vertical;
  return *this;
}

PObstacle& PObstacle::SetObsType(EObjectId type) {
  // These two kinds mark cars and empty cells on the grid, so an obstacle bearing one would be
  // mistaken for either.
  if (type == EObjectId::Car || type == EObjectId::None) throw std::runtime_error("Invalid Obstacle Type");
  ObsType = type;
  return *this;
}

void PObstacle::RandomAxis(engine::Rng& rng) {
  if (rng.Range(0, 2) != static_cast<int32_t>(Axis)) SetSize({Size.y, Size.x});
}

PHuman::PHuman() {
  SetSize({1, 1});
  ObsType = EObjectId::Human;
}

// ---- pedestrian path trees

PHumanPath::Node::Node(Node* parent) : Parent(parent) {}

// Leaves are collected at the root whichever node this is called on, which is why GetAllPaths
// yields paths only from a root.
void PHumanPath::Node::AddLeafNode(Node* node) {
  Node* root = this;
  while (root->Parent != nullptr) root = root->Parent;
  if (node->isLeaf_) throw std::runtime_error("You trying to add the node more than 1 time");
  node->isLeaf_ = true;
  root->leaves_.push_back(node);
}

void PHumanPath::Node::GetChildrentNodes(std::vector<Node*>& result) {
  result.push_back(this);
  for (auto& child : Neighbours)
    if (child) child->GetChildrentNodes(result);
}

// Appends points from this node up to the root, so a path starts at its leaf and ends at the root.
void PHumanPath::Node::RetrievePath(std::vector<PPoint>& outPath) const {
  for (const Node* n = this; n != nullptr; n = n->Parent) outPath.push_back(n->Point);
}

std::vector<std::vector<PPoint>> PHumanPath::Node::GetAllPaths() const {
  std::vector<std::vector<PPoint>> paths;
  for (const Node* leaf : leaves_) {
    std::vector<PPoint> path;
    leaf->RetrievePath(path);
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

std::string PHumanPath::Node::ToString() const {
  return "Deep: " + std::to_string(Deep) + " P: " + Point.ToString();
}

// Only a pointer to the map is kept, so the map must outlive any later use of it here.
PHumanPath::PHumanPath(const PMap& map) : map_(&map) { CreatePath(); }

void PHumanPath::CreatePath() {
  visited_.assign(static_cast<size_t>(map_->Width()) * static_cast<size_t>(map_->Height()), 0);
  // Roots are searched from the right, so column 0 comes up only once all empty cells to its right
  // are visited. The loop ends there as well as at (-1, -1), and empty cells cut off within column
  // 0 get no tree.
  for (PPoint root = FindRootPoint(); root.x > 0; root = FindRootPoint()) {
    auto node = std::make_unique<Node>(nullptr);
    node->Point = root;
    CreatePathTree(node.get(), visited_);
    roots_.push_back(std::move(node));
  }
}

PPoint PHumanPath::FindRootPoint() const {
  // Columns from the right: the first column with an unvisited empty cell gives its top-most one.
  for (int32_t x = map_->Width() - 1; x >= 0; --x)
    for (int32_t y = 0; y < map_->Height(); ++y)
      if (!map_->IsBlocked(x, y) && !visited_[static_cast<size_t>(x) * map_->Height() + y]) return {x, y};
  return {-1, -1};
}

// Depth-first growth. Neighbours are gathered before descending, so a cell reached through one
// branch can appear again under another. On an empty 2x2 board the root (1, 0) goes left and round
// through (0, 0) and (0, 1) to (1, 1), then gets (1, 1) again as its own lower child, giving two
// paths.
void PHumanPath::CreatePathTree(Node* parent, std::vector<char>& ignore) {
  ignore[static_cast<size_t>(parent->Point.x) * map_->Height() + parent->Point.y] = 1;
  const std::array<PPoint, 4> found = GetNeighboursPoint(parent->Point, ignore);
  bool hasChild = false;
  for (size_t i = 0; i < found.size(); ++i) {
    if (found[i].x < 0) continue;
    // Slots follow the order left, right, up, down; blocked ones stay null, and a leaf keeps an
    // empty list.
    if (parent->Neighbours.empty()) parent->Neighbours.resize(4);
    parent->Neighbours[i] = std::make_unique<Node>(parent);
    Node* child = parent->Neighbours[i].get();
    child->Deep = parent->Deep + 1;
    child->Point = found[i];
    hasChild = true;
    CreatePathTree(child, ignore);
  }
  if (!hasChild) parent->AddLeafNode(parent);
}

std::array<PPoint, 4> PHumanPath::GetNeighboursPoint(PPoint from, const std::vector<char>& ignore) const {
  static constexpr PPoint kOffsets[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  std::array<PPoint, 4> result;
  for (size_t i = 0; i < 4; ++i) {
    const PPoint p = from + kOffsets[i];
    // The bounds test must come first: IsBlocked throws off the board, and the ignore index would
    // be out of range.
    const bool free = map_->IsValidIndex(p.x, p.y) && !map_->IsBlocked(p.x, p.y) &&
                      !ignore[static_cast<size_t>(p.x) * map_->Height() + p.y];
    result[i] = free ? p : PPoint(-1, -1);
  }
  return result;
}

}  // namespace Vexlo
