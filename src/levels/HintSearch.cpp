#include "levels/HintSearch.h"

#include <algorithm>
#include <array>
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

/// A car reduced to its axis: it covers `length` cells from its position along its axis and
/// `breadth` lanes from `fixed` across it.
struct AxisCar {
  const PCarPtr* model = nullptr;  // in the caller's list, alive for the search
  uint64_t run = 0;                // LowMask(length)
  uint64_t lanes = 0;              // LowMask(breadth) << fixed
  EMoveDirection forward = EMoveDirection::Up;
  bool horizontal = false, placed = false;
  int32_t fixed = 0, breadth = 0, length = 0, limit = 0, start = 0;
  int32_t along = 0;   // its first lane among the lines of a Bits (rows first)
  int32_t across = 0;  // the first line of the other axis
};

/// Occupied cells as bit rows (bit x of row y) and bit columns (bit y of column x), rows first;
/// only width + height lines are used.
struct Bits {
  int32_t height = 0, count = 0;
  std::array<uint64_t, 2 * kMaxSide> lines;  // written by Reset or Assign before use

  /// Every line of a width x h board empty.
  void Reset(int32_t width, int32_t h) {
    height = h;
    count = width + h;
    std::fill_n(lines.begin(), count, 0);
  }
  /// A copy of the used lines of other.
  void Assign(const Bits& other) {
    height = other.height;
    count = other.count;
    std::copy_n(other.lines.begin(), count, lines.begin());
  }
  /// Marks the cell (x, y) taken.
  void Take(int32_t x, int32_t y) {
    lines[static_cast<size_t>(y)] |= 1ull << x;
    lines[static_cast<size_t>(height + x)] |= 1ull << y;
  }

  /// Flips the car's cells at pos (adds or removes it; cars never overlap).
  void Toggle(const AxisCar& c, int32_t pos) {
    for (int32_t k = 0; k < c.breadth; ++k) lines[static_cast<size_t>(c.along + k)] ^= c.run << pos;
    for (int32_t k = 0; k < c.length; ++k) lines[static_cast<size_t>(c.across + pos + k)] ^= c.lanes;
  }
  /// The car's lanes together.
  uint64_t Lanes(const AxisCar& c) const {
    uint64_t m = 0;
    for (int32_t k = 0; k < c.breadth; ++k) m |= lines[static_cast<size_t>(c.along + k)];
    return m;
  }
  /// Whether the car can leave from pos, and which way: negative (Left, Up) first.
  bool CanLeave(const AxisCar& c, int32_t pos, EMoveDirection& dir) const {
    const uint64_t m = Lanes(c);  // 0 for a car without cells: it leaves Left or Up
    const int32_t end = pos + c.length;
    const bool negative = (m & LowMask(pos)) == 0;
    const bool positive = end >= 64 || (m >> end) == 0;
    if (c.horizontal) dir = negative ? EMoveDirection::Left : EMoveDirection::Right;
    else dir = negative ? EMoveDirection::Up : EMoveDirection::Down;
    return negative || positive;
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

/// A hash of a record, eight bytes at a time (records are padded to a multiple of eight).
uint64_t HashRecord(const uint8_t* p, size_t n) {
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

/// The first car of the list that can leave, again and again, as the plain search picks them;
/// at[car] is where a car stands.
void DriveOuts(Bits& b, const std::vector<AxisCar>& all, std::vector<int32_t>& list, const std::vector<int32_t>& at,
               std::vector<Step>& steps) {
  for (size_t i = 0; i < list.size();) {
    const int32_t car = list[i];
    const AxisCar& c = all[static_cast<size_t>(car)];
    EMoveDirection dir;
    if (!b.CanLeave(c, at[static_cast<size_t>(car)], dir)) {
      ++i;
      continue;
    }
    b.Toggle(c, at[static_cast<size_t>(car)]);  // nothing for a car without cells
    steps.push_back({car, dir, at[static_cast<size_t>(car)]});
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    i = 0;  // an earlier car of the list may leave now
  }
}

}  // namespace

// A state record: pos[N] (kAbsent for a car that left), then order[N] as uint16 (kNoCar padding);
// N is the number of cars left after the root's drive-outs, numbered in the root's list order.
struct PHintLogic::Impl {
  int32_t width = 0, height = 0;
  Bits fixedCells;              // walls and obstacles, made once the root leaves cars
  std::vector<AxisCar> all;     // every model car, list order
  std::vector<int32_t> rootLeft;  // indices into all of the cars left at the root, in order
  std::vector<Step> rootSteps;  // the root's drive-outs
  std::vector<AxisCar> cars;    // the same cars, numbered 0..N-1
  size_t stride = 0;

  std::vector<uint8_t> states;  // the records of the nodes, one after the other
  std::vector<uint32_t> parent;
  std::vector<uint16_t> moveCar;
  std::vector<EMoveDirection> moveDir;
  std::vector<uint32_t> layerBegin;  // first node of each depth; one past the last layer at the end
  // The nodes seen, by record: open addressing over node index + 1 (0 empty), at most half full.
  std::vector<uint32_t> table;
  size_t tableUsed = 0;

  // The first success, found while its depth was made.
  bool pending = false;
  int32_t pendingDepth = 0;
  uint32_t successParent = 0;
  uint16_t successCar = 0;
  EMoveDirection successDir = EMoveDirection::Left;

  // Scratch for one expansion.
  Bits work;
  std::vector<uint8_t> pos;
  std::vector<uint16_t> order, childOrder, removed;

  const uint8_t* Record(uint32_t node) const { return states.data() + node * stride; }

  void Build(const PMap& map, const std::vector<PCarPtr>& models);
  /// The root's drive-outs; true when no car is left.
  bool RootClearsAll();
  /// Adds the record just appended to states as a new node; false (and the record dropped) when seen.
  bool AddLastRecord();
  void GrowTable();
  /// Makes depth `depth` from the previous layer; false at a success (recorded as pending).
  bool MakeLayer(int32_t depth, int64_t& nodes);
  bool Expand(uint32_t node, int32_t childDepth, int64_t& nodes);
  void Decode(uint32_t node);
  /// Appends the record of the state in pos/order after `moved` went to the end and `gone` left.
  void AppendRecord(uint16_t moved, const std::vector<uint16_t>& gone);
  /// The steps and taps of the path to a node (plus one more move), drive-outs in their exact order.
  void Trace(const std::vector<std::pair<uint16_t, EMoveDirection>>& moves, PHintResult& result) const;
};

void PHintLogic::Impl::Build(const PMap& map, const std::vector<PCarPtr>& models) {
  width = map.Width();
  height = map.Height();
  // Every taken cell; the listed cars are taken out of it at the root, so what stays fixed is the
  // walls, the obstacles and any car cell of no listed car.
  work.Reset(width, height);
  for (int32_t x = 0; x < width; ++x)
    for (int32_t y = 0; y < height; ++y)
      if (map.IsBlocked(x, y)) work.Take(x, y);
  all.reserve(models.size());
  for (const PCarPtr& m : models) {
    AxisCar& c = all.emplace_back();
    c.model = &m;
    c.horizontal = m->IsHorizontalForward();
    c.forward = m->ForwardDirection;
    // The builder places a car whole or not at all, so its first cell (its position, when it has
    // cells at all) tells.
    const PPoint at = m->Position(), size = m->Transform.Size();
    if (size.x > 0 && size.y > 0 && map.IsValidIndex(at.x, at.y)) {
      const PMapItem& first = map.GetMapItem(at.x, at.y);
      c.placed = first.id == m->MapItem.id && first.objectId == m->MapItem.objectId;
    }
    if (!c.placed) continue;  // no cells, no masks: it leaves first, Left or Up, and moves nothing
    c.fixed = c.horizontal ? at.y : at.x;
    c.start = c.horizontal ? at.x : at.y;
    c.length = c.horizontal ? m->Width : m->Height;
    c.breadth = c.horizontal ? m->Height : m->Width;
    c.limit = c.horizontal ? width : height;
    c.run = LowMask(c.length);
    c.lanes = LowMask(c.breadth) << c.fixed;
    c.along = (c.horizontal ? 0 : height) + c.fixed;
    c.across = c.horizontal ? height : 0;
  }
}

bool PHintLogic::Impl::RootClearsAll() {
  std::vector<int32_t> at(all.size());
  rootLeft.resize(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    at[i] = all[i].start;
    rootLeft[i] = static_cast<int32_t>(i);
  }
  DriveOuts(work, all, rootLeft, at, rootSteps);
  if (rootLeft.empty()) return true;
  for (int32_t i : rootLeft) cars.push_back(all[static_cast<size_t>(i)]);
  // What is taken once the cars that are left are taken out stays fixed for the whole search.
  fixedCells.Assign(work);
  for (const AxisCar& c : cars) fixedCells.Toggle(c, c.start);
  return false;
}

void PHintLogic::Impl::GrowTable() {
  std::vector<uint32_t> old(std::max<size_t>(2048, table.size() * 2), 0);
  old.swap(table);
  const size_t mask = table.size() - 1;
  for (uint32_t v : old) {
    if (v == 0) continue;
    size_t slot = HashRecord(Record(v - 1), stride) & mask;
    while (table[slot] != 0) slot = (slot + 1) & mask;
    table[slot] = v;
  }
}

bool PHintLogic::Impl::AddLastRecord() {
  if ((tableUsed + 1) * 2 > table.size()) GrowTable();
  const auto node = static_cast<uint32_t>(parent.size());
  const uint8_t* record = Record(node);
  const size_t mask = table.size() - 1;
  for (size_t slot = HashRecord(record, stride) & mask;; slot = (slot + 1) & mask) {
    if (table[slot] == 0) {
      table[slot] = node + 1;
      ++tableUsed;
      return true;
    }
    if (std::memcmp(Record(table[slot] - 1), record, stride) == 0) break;
  }
  states.resize(states.size() - stride);
  return false;
}

void PHintLogic::Impl::Decode(uint32_t node) {
  const size_t n = cars.size();
  const uint8_t* record = states.data() + node * stride;
  pos.assign(record, record + n);
  order.clear();
  for (size_t i = 0; i < n; ++i) {
    uint16_t k;
    std::memcpy(&k, record + n + 2 * i, 2);
    if (k == kNoCar) break;
    order.push_back(k);
  }
  work.Assign(fixedCells);
  for (uint16_t k : order) work.Toggle(cars[k], pos[k]);
}

void PHintLogic::Impl::AppendRecord(uint16_t moved, const std::vector<uint16_t>& gone) {
  const size_t n = cars.size(), begin = states.size();
  states.resize(begin + stride, 0);
  uint8_t* record = states.data() + begin;
  std::memcpy(record, pos.data(), n);
  for (uint16_t k : gone) record[k] = kAbsent;
  size_t at = 0;
  auto put = [&](uint16_t k) {
    if (record[k] == kAbsent) return;
    std::memcpy(record + n + 2 * at++, &k, 2);
  };
  for (uint16_t k : order)
    if (k != moved) put(k);
  if (moved != kNoCar) put(moved);
  for (; at < n; ++at) std::memcpy(record + n + 2 * at, &kNoCar, 2);
}

bool PHintLogic::Impl::Expand(uint32_t node, int32_t childDepth, int64_t& nodes) {
  Decode(node);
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
        AppendRecord(k, removed);
        if (AddLastRecord()) {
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
    std::vector<int32_t> at(all.size()), list(rootLeft.begin(), rootLeft.end());
    Bits b;
    b.Assign(fixedCells);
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
      DriveOuts(b, all, list, at, later);
    }
  }
  result.carHints.reserve(rootSteps.size() + later.size());
  for (const Step& step : rootSteps) result.carHints.push_back({*all[static_cast<size_t>(step.car)].model, step.dir});  // unmoved
  for (const Step& step : later) result.carHints.push_back({CopyAt(all[static_cast<size_t>(step.car)], step.pos), step.dir});
  result.ctaCount = static_cast<int32_t>(result.carHints.size());
  result.slides = static_cast<int32_t>(moves.size());
}

PHintLogic::PHintLogic(const PMap& map, const std::vector<PCarPtr>& cars) : impl_(new Impl) {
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
  s.AppendRecord(kNoCar, {});
  s.AddLastRecord();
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
  const Impl& s = *impl_;
  std::vector<std::pair<uint16_t, EMoveDirection>> moves;
  if (found_ && s.pending) {
    moves.emplace_back(s.successCar, s.successDir);
    for (uint32_t n = s.successParent; n != 0; n = s.parent[n]) moves.emplace_back(s.moveCar[n], s.moveDir[n]);
    std::reverse(moves.begin(), moves.end());
  }
  s.Trace(moves, result);
  if (isIgnoreHint) result.carHints.clear();
  return result;
}

}  // namespace Vexlo
