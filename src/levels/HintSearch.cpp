#include "levels/HintSearch.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "levels/SwipeLevel.h"

namespace Vexlo {

HintModel BuildHintModel(const PMap& map, const std::vector<HintCarPlacement>& placements) {
  HintModel model{map.Clone(), {}};
  model.board.ClearCars();
  int32_t id = 0;
  for (const HintCarPlacement& p : placements) {
    PCarPtr car = CarPrototype::GetCar(p.size, id, p.direction);
    if (!car) continue;
    ++id;
    car->CarIdForHint = p.carId;
    car->SetMapPosition(model.board, p.cell, false);
    model.cars.push_back(std::move(car));
  }
  return model;
}

std::vector<HintCarPlacement> HintPlacementsOf(const Dravolin::Level& level) {
  std::vector<HintCarPlacement> placements;
  if (!level.movableObjects) return placements;
  int32_t index = 0;
  for (const Dravolin::MovableObjectData& car : *level.movableObjects) {
    const auto cells = car.Cells();
    const PPoint cell = cells.empty() ? PPoint(car.position.x, car.position.y) : PPoint(cells.front().x, cells.front().y);
    placements.push_back({car.element.CarSize(), car.MoveDirection, cell, index++});
  }
  return placements;
}

void PutLevelWalls(PMap& map, const Dravolin::Level& level) {
  if (!level.obstacles) return;
  for (const Dravolin::ObstacleData& obs : *level.obstacles)
    for (Vector2Int cell : obs.Cells()) map.TakeIndex(cell.x, cell.y, PMap::WallItem);
}

HintModel HintModelOf(const Dravolin::Level& level) {
  PMap map(level.size.x, level.size.y);
  PutLevelWalls(map, level);
  return BuildHintModel(map, HintPlacementsOf(level));
}

namespace {

constexpr int32_t kMaxSide = 64;
constexpr int32_t kLastDepth = PHintLogic::MaxDeep - 1;
constexpr uint8_t kAbsent = 0xFF;
constexpr uint16_t kNoCar = 0xFFFF;

constexpr uint64_t LowMask(int32_t n) { return n >= 64 ? ~0ull : (1ull << n) - 1; }
constexpr bool IsPositive(EMoveDirection d) { return d == EMoveDirection::Right || d == EMoveDirection::Down; }

/// A car reduced to its axis: it covers `length` cells from `pos` along its axis and `breadth`
/// lanes from `fixed` across it.
struct AxisCar {
  bool horizontal = false, placed = false;
  int32_t fixed = 0, breadth = 0, length = 0, limit = 0, start = 0;
  EMoveDirection forward = EMoveDirection::Up;
  const PCarPtr* model = nullptr;  // in the caller's list, alive for the search
};

/// Occupied cells as bit rows (bit x of row y) and bit columns (bit y of column x), rows first.
struct Bits {
  std::vector<uint64_t> lines;
  int32_t height = 0;

  Bits() = default;
  Bits(int32_t width, int32_t h) : lines(static_cast<size_t>(width + h), 0), height(h) {}
  uint64_t* Rows() { return lines.data(); }
  uint64_t* Cols() { return lines.data() + height; }

  /// Flips the car's cells at pos (adds or removes it; cars never overlap).
  void Toggle(const AxisCar& c, int32_t pos) {
    uint64_t* along = c.horizontal ? Rows() : Cols();
    uint64_t* across = c.horizontal ? Cols() : Rows();
    const uint64_t run = LowMask(c.length) << pos, lanes = LowMask(c.breadth) << c.fixed;
    for (int32_t k = 0; k < c.breadth; ++k) along[c.fixed + k] ^= run;
    for (int32_t k = 0; k < c.length; ++k) across[pos + k] ^= lanes;
  }
  /// The car's lanes together.
  uint64_t Lanes(const AxisCar& c) const {
    const uint64_t* along = lines.data() + (c.horizontal ? 0 : height);
    uint64_t m = 0;
    for (int32_t k = 0; k < c.breadth; ++k) m |= along[c.fixed + k];
    return m;
  }
  /// Whether the car can leave from pos, and which way: negative (Left, Up) first.
  bool CanLeave(const AxisCar& c, int32_t pos, EMoveDirection& dir) const {
    if (!c.placed) {
      dir = c.horizontal ? EMoveDirection::Left : EMoveDirection::Up;
      return true;
    }
    const uint64_t m = Lanes(c);
    if ((m & LowMask(pos)) == 0) {
      dir = c.horizontal ? EMoveDirection::Left : EMoveDirection::Up;
      return true;
    }
    if (pos + c.length >= 64 || (m >> (pos + c.length)) == 0) {
      dir = c.horizontal ? EMoveDirection::Right : EMoveDirection::Down;
      return true;
    }
    return false;
  }
  /// Free whole lines beyond the car toward the positive or negative end of its axis.
  int32_t Steps(const AxisCar& c, int32_t pos, bool positive) const {
    const uint64_t m = Lanes(c);
    if (!positive) {
      const uint64_t before = m & LowMask(pos);
      return before == 0 ? pos : pos - 1 - (63 - std::countl_zero(before));
    }
    const int32_t end = pos + c.length;
    const uint64_t after = end >= 64 ? 0 : m >> end;
    return after == 0 ? c.limit - end : std::countr_zero(after);
  }
};

uint64_t HashBytes(const uint8_t* p, size_t n) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  for (size_t i = 0; i < n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  return h ^ (h >> 32);
}

/// The model car where it stands: the model itself while it has not moved (steps only read it).
PCarPtr CopyAt(const AxisCar& c, int32_t pos) {
  if (!c.placed || pos == c.start) return *c.model;
  PCarPtr copy = (*c.model)->Clone();
  copy->Transform.SetPosition(c.horizontal ? PPoint(pos, c.fixed) : PPoint(c.fixed, pos));
  return copy;
}

/// A step of the answer: a car of the model list, its direction and where it stands.
struct Step {
  int32_t car;
  EMoveDirection dir;
  int32_t pos;
};

/// Whether a car's cells at pos lie across c's lanes (so removing it may open c's way out).
bool Crosses(const AxisCar& c, const AxisCar& other, int32_t pos) {
  if (!other.placed) return false;
  // other's extent across c's axis: its own lanes when parallel, its length when crossing.
  const bool parallel = other.horizontal == c.horizontal;
  const int32_t from = parallel ? other.fixed : pos, to = from + (parallel ? other.breadth : other.length);
  return from < c.fixed + c.breadth && c.fixed < to;
}

/// The first car of the list that can leave, again and again, as the plain search picks them;
/// at(car) is where a car stands. After a removal only the cars before it whose lanes it crossed
/// can have become free, so the others are not tested again.
template <class At>
void DriveOuts(Bits& b, const std::vector<AxisCar>& all, std::vector<int32_t>& list, const At& at, std::vector<Step>& steps) {
  size_t before = 0;  // the cars before this position stayed blocked unless they cross `gone`
  const AxisCar* gone = nullptr;
  int32_t gonePos = 0;
  for (size_t i = 0; i < list.size();) {
    const AxisCar& c = all[static_cast<size_t>(list[i])];
    const int32_t pos = at(list[i]);
    EMoveDirection dir;
    if ((i < before && !Crosses(c, *gone, gonePos)) || !b.CanLeave(c, pos, dir)) {
      ++i;
      continue;
    }
    if (c.placed) b.Toggle(c, pos);
    steps.push_back({list[i], dir, pos});
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    gone = &c;
    gonePos = pos;
    before = i;
    i = 0;  // an earlier car of the list may leave now
  }
}

}  // namespace

// A state record: pos[N] (kAbsent for a car that left), then order[N] as uint16 (kNoCar padding);
// N is the number of cars left after the root's drive-outs, numbered in the root's list order.
struct PHintLogic::Impl {
  int32_t width = 0, height = 0;
  Bits fixedCells;                // walls and obstacles
  std::vector<AxisCar> all;       // every model car, list order
  std::vector<int32_t> rootLeft;  // indices into all of the cars left at the root, in order
  std::vector<Step> rootSteps;    // the root's drive-outs
  std::vector<AxisCar> cars;      // the same cars, numbered 0..N-1
  size_t stride = 0;

  std::vector<uint8_t> states;
  std::vector<uint32_t> parent;
  std::vector<uint16_t> moveCar;
  std::vector<EMoveDirection> moveDir;
  std::vector<uint32_t> layerBegin;  // first node of each depth; one past the last layer at the end
  std::vector<uint32_t> table;       // node index + 1, 0 empty
  size_t tableUsed = 0;

  // The first success, found while its depth was made.
  bool pending = false;
  int32_t pendingDepth = 0;
  uint32_t successParent = 0;
  uint16_t successCar = 0;
  EMoveDirection successDir = EMoveDirection::Left;

  // Scratch for one expansion.
  Bits work;
  std::vector<uint8_t> pos, scratch;
  std::vector<uint16_t> order, childOrder, removed;

  uint8_t* State(uint32_t node) { return states.data() + node * stride; }
  const uint8_t* State(uint32_t node) const { return states.data() + node * stride; }

  void Build(const PMap& map, const std::vector<PCarPtr>& models);
  /// The root's drive-outs; true when no car is left.
  bool RootClearsAll();
  void Grow();
  bool Insert(const uint8_t* record, uint32_t& node);
  /// Makes depth `depth` from the previous layer; false at a success (recorded as pending).
  bool MakeLayer(int32_t depth, int64_t& nodes);
  bool Expand(uint32_t node, int32_t childDepth, int64_t& nodes);
  void Decode(const uint8_t* record);
  void ChildRecord(uint16_t moved, const std::vector<uint16_t>& gone);
  /// The steps and taps of the path to a node (plus one more move), drive-outs in their exact order.
  void Trace(const std::vector<std::pair<uint16_t, EMoveDirection>>& moves, PHintResult& result) const;
};

void PHintLogic::Impl::Build(const PMap& map, const std::vector<PCarPtr>& models) {
  width = map.Width();
  height = map.Height();
  // Walls and obstacles. The scan is most of the cost on small boards, so every cell becomes a
  // byte flag first, then eight flags at a time become bits (read back long after they were
  // written, so no load waits on a store); the rows follow from the few bits set.
  fixedCells = Bits(width, height);
  all.reserve(models.size());
  const PMapItem* cell = map.Cells();
  const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
  uint8_t flags[kMaxSide * kMaxSide + 8];
  int32_t carCells = 0;
  for (size_t i = 0; i < cells; ++i) {
    const EObjectId id = cell[i].objectId;
    flags[i] = (id != EObjectId::None) & (id != EObjectId::Car);
    carCells += id == EObjectId::Car;
  }
  std::memset(flags + cells, 0, 8);
  uint64_t* cols = fixedCells.Cols();
  for (int32_t x = 0; x < width; ++x) {
    const uint8_t* column = flags + static_cast<size_t>(x) * static_cast<size_t>(height);
    uint64_t bits = 0;
    for (int32_t y = 0; y < height; y += 8) {
      uint64_t eight;
      std::memcpy(&eight, column + y, 8);
      bits |= ((eight * 0x0102040810204080ull) >> 56) << y;  // byte i (0 or 1) becomes bit i
    }
    bits &= LowMask(height);  // the next column's flags
    cols[x] = bits;
    for (uint64_t m = bits; m != 0; m &= m - 1) fixedCells.Rows()[std::countr_zero(m)] |= 1ull << x;
  }
  for (const PCarPtr& m : models) {
    AxisCar& c = all.emplace_back();  // filled in place: a copied temporary stalls on its partial writes
    c.model = &m;
    c.horizontal = m->IsHorizontalForward();
    c.forward = m->ForwardDirection;
    // The builder places a car whole or not at all, so its first cell tells.
    const auto& points = m->Transform.GetPoints();
    if (!points.empty() && map.IsValidIndex(points.front().x, points.front().y)) {
      const PMapItem& first = map.GetMapItem(points.front().x, points.front().y);
      c.placed = first.id == m->MapItem.id && first.objectId == m->MapItem.objectId;
    }
    c.fixed = c.horizontal ? m->Position().y : m->Position().x;
    c.start = c.horizontal ? m->Position().x : m->Position().y;
    c.length = c.horizontal ? m->Width : m->Height;
    c.breadth = c.horizontal ? m->Height : m->Width;
    c.limit = c.horizontal ? width : height;
  }
  work = fixedCells;
  for (const AxisCar& c : all)
    if (c.placed) work.Toggle(c, c.start), carCells -= c.length * c.breadth;
  if (carCells == 0) return;
  // Car cells of no car in the list block like obstacles.
  cell = map.Cells();
  for (int32_t x = 0; x < width; ++x)
    for (int32_t y = 0; y < height; ++y, ++cell)
      if (cell->objectId == EObjectId::Car && ((work.Cols()[x] >> y) & 1) == 0) {
        fixedCells.Rows()[y] |= 1ull << x, fixedCells.Cols()[x] |= 1ull << y;
        work.Rows()[y] |= 1ull << x, work.Cols()[x] |= 1ull << y;
      }
}

bool PHintLogic::Impl::RootClearsAll() {
  rootLeft.resize(all.size());
  for (size_t i = 0; i < all.size(); ++i) rootLeft[i] = static_cast<int32_t>(i);
  rootSteps.reserve(all.size());
  DriveOuts(work, all, rootLeft, [this](int32_t car) { return all[static_cast<size_t>(car)].start; }, rootSteps);
  if (rootLeft.empty()) return true;
  cars.reserve(rootLeft.size());
  for (int32_t i : rootLeft) cars.push_back(all[static_cast<size_t>(i)]);
  return false;
}

void PHintLogic::Impl::Grow() {
  std::vector<uint32_t> old(table.size() < 1024 ? 2048 : table.size() * 2, 0);
  old.swap(table);
  const size_t mask = table.size() - 1;
  for (uint32_t v : old) {
    if (v == 0) continue;
    size_t slot = HashBytes(State(v - 1), stride) & mask;
    while (table[slot] != 0) slot = (slot + 1) & mask;
    table[slot] = v;
  }
}

bool PHintLogic::Impl::Insert(const uint8_t* record, uint32_t& node) {
  if ((tableUsed + 1) * 2 > table.size()) Grow();
  const size_t mask = table.size() - 1;
  for (size_t slot = HashBytes(record, stride) & mask;; slot = (slot + 1) & mask) {
    if (table[slot] == 0) {
      node = static_cast<uint32_t>(parent.size());
      states.insert(states.end(), record, record + stride);
      table[slot] = node + 1;
      ++tableUsed;
      return true;
    }
    if (std::memcmp(State(table[slot] - 1), record, stride) == 0) return false;
  }
}

void PHintLogic::Impl::Decode(const uint8_t* record) {
  const size_t n = cars.size();
  pos.assign(record, record + n);
  order.clear();
  for (size_t i = 0; i < n; ++i) {
    uint16_t k;
    std::memcpy(&k, record + n + 2 * i, 2);
    if (k == kNoCar) break;
    order.push_back(k);
  }
  work = fixedCells;
  for (uint16_t k : order) work.Toggle(cars[k], pos[k]);
}

void PHintLogic::Impl::ChildRecord(uint16_t moved, const std::vector<uint16_t>& gone) {
  const size_t n = cars.size();
  scratch.assign(stride, 0);
  std::memcpy(scratch.data(), pos.data(), n);
  for (uint16_t k : gone) scratch[k] = kAbsent;
  size_t at = 0;
  auto put = [&](uint16_t k) {
    if (scratch[k] == kAbsent) return;
    std::memcpy(scratch.data() + n + 2 * at++, &k, 2);
  };
  for (uint16_t k : order)
    if (k != moved) put(k);
  if (moved != kNoCar) put(moved);
  for (; at < n; ++at) std::memcpy(scratch.data() + n + 2 * at, &kNoCar, 2);
}

bool PHintLogic::Impl::Expand(uint32_t node, int32_t childDepth, int64_t& nodes) {
  Decode(State(node));
  for (size_t i = 0; i < order.size(); ++i) {
    const uint16_t k = order[i];
    const AxisCar& c = cars[k];
    for (const EMoveDirection dir : {c.forward, OppositeOf(c.forward)}) {
      const int32_t steps = work.Steps(c, pos[k], IsPositive(dir));
      if (steps == 0) continue;
      ++nodes;
      const int32_t from = pos[k], to = IsPositive(dir) ? from + steps : from - steps;
      work.Toggle(c, from);
      work.Toggle(c, to);
      pos[k] = static_cast<uint8_t>(to);
      // Drive-outs until none is left that can leave; which ones leave does not depend on the order.
      childOrder.assign(order.begin(), order.end());
      childOrder.erase(childOrder.begin() + static_cast<std::ptrdiff_t>(i));
      childOrder.push_back(k);
      removed.clear();
      for (bool changed = true; changed;) {
        changed = false;
        for (uint16_t& j : childOrder) {
          EMoveDirection out;
          if (j == kNoCar || !work.CanLeave(cars[j], pos[j], out)) continue;
          work.Toggle(cars[j], pos[j]);
          removed.push_back(j);
          j = kNoCar;
          changed = true;
        }
      }
      if (removed.size() == order.size()) {
        pending = true;
        pendingDepth = childDepth;
        successParent = node;
        successCar = k;
        successDir = dir;
        return false;
      }
      if (childDepth < kLastDepth) {
        ChildRecord(k, removed);
        uint32_t child;
        if (Insert(scratch.data(), child)) {
          parent.push_back(node);
          moveCar.push_back(k);
          moveDir.push_back(dir);
        }
      }
      for (uint16_t j : removed) work.Toggle(cars[j], pos[j]);
      work.Toggle(c, to);
      work.Toggle(c, from);
      pos[k] = static_cast<uint8_t>(from);
    }
  }
  return true;
}

bool PHintLogic::Impl::MakeLayer(int32_t depth, int64_t& nodes) {
  const uint32_t begin = layerBegin[static_cast<size_t>(depth - 1)], end = layerBegin.back();
  for (uint32_t node = begin; node < end; ++node)
    if (!Expand(node, depth, nodes)) return false;
  layerBegin.push_back(static_cast<uint32_t>(parent.size()));
  return true;
}

void PHintLogic::Impl::Trace(const std::vector<std::pair<uint16_t, EMoveDirection>>& moves, PHintResult& result) const {
  std::vector<Step> later;
  if (!moves.empty()) {
    std::vector<int32_t> at(all.size()), list = rootLeft;
    Bits b = fixedCells;
    for (size_t i = 0; i < all.size(); ++i) at[i] = all[i].start;
    for (int32_t i : rootLeft) b.Toggle(all[static_cast<size_t>(i)], at[static_cast<size_t>(i)]);
    for (const auto& [k, dir] : moves) {
      const int32_t index = rootLeft[k];
      const AxisCar& c = all[static_cast<size_t>(index)];
      const int32_t from = at[static_cast<size_t>(index)], n = b.Steps(c, from, IsPositive(dir));
      const int32_t to = IsPositive(dir) ? from + n : from - n;
      b.Toggle(c, from);
      b.Toggle(c, to);
      at[static_cast<size_t>(index)] = to;
      list.erase(std::find(list.begin(), list.end(), index));
      list.push_back(index);
      later.push_back({index, dir, to});
      DriveOuts(b, all, list, [&at](int32_t car) { return at[static_cast<size_t>(car)]; }, later);
    }
  }
  result.carHints.reserve(rootSteps.size() + later.size());
  for (const std::vector<Step>* part : {&rootSteps, static_cast<const std::vector<Step>*>(&later)})
    for (const Step& step : *part)
      result.carHints.push_back({CopyAt(all[static_cast<size_t>(step.car)], step.pos), step.dir});
  result.ctaCount = static_cast<int32_t>(result.carHints.size());
  result.slides = static_cast<int32_t>(moves.size());
}

PHintLogic::PHintLogic(const PMap& map, const std::vector<PCarPtr>& cars) : impl_(std::make_unique<Impl>()) {
  if (map.Width() > kMaxSide || map.Height() > kMaxSide) {
    done_ = true;
    return;
  }
  impl_->Build(map, cars);
}

PHintLogic::~PHintLogic() = default;

void PHintLogic::Start() {
  if (done_ || nodes_ > 0) return;
  Impl& s = *impl_;
  nodes_ = 1;
  if (s.RootClearsAll()) {
    done_ = found_ = true;
    return;
  }
  s.stride = (s.cars.size() * 3 + 7) / 8 * 8;
  s.pos.resize(s.cars.size());
  s.order.clear();
  for (size_t k = 0; k < s.cars.size(); ++k) {
    s.pos[k] = static_cast<uint8_t>(s.cars[k].start);
    s.order.push_back(static_cast<uint16_t>(k));
  }
  s.ChildRecord(kNoCar, {});
  uint32_t node;
  s.Insert(s.scratch.data(), node);
  s.parent.push_back(0);
  s.moveCar.push_back(kNoCar);
  s.moveDir.push_back(EMoveDirection::Left);
  s.layerBegin = {0, 1};
  s.MakeLayer(1, nodes_);
}

void PHintLogic::Pass() {
  if (done_) return;
  if (nodes_ == 0) Start();
  if (done_) return;
  Impl& s = *impl_;
  const int32_t depth = ++passes_;
  if (s.pending && s.pendingDepth == depth) {
    done_ = found_ = true;
    return;
  }
  if (depth >= kLastDepth) {
    done_ = true;
    return;
  }
  if (!s.pending) s.MakeLayer(depth + 1, nodes_);
}

void PHintLogic::RunToEnd() {
  Start();
  while (!done_) Pass();
}

PHintResult PHintLogic::Result(bool isIgnoreHint) const {
  PHintResult result;
  result.success = found_;
  std::vector<std::pair<uint16_t, EMoveDirection>> moves;
  if (found_ && impl_->pending) {
    const Impl& s = *impl_;
    moves.emplace_back(s.successCar, s.successDir);
    for (uint32_t n = s.successParent; n != 0; n = s.parent[n]) moves.emplace_back(s.moveCar[n], s.moveDir[n]);
    std::reverse(moves.begin(), moves.end());
  }
  impl_->Trace(moves, result);
  if (isIgnoreHint) result.carHints.clear();
  return result;
}

}  // namespace Vexlo
