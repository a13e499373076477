#include "levels/HintSearch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory_resource>
#include <new>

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
/// Keeps the loop around it scalar: its few iterations cost less than the vector set-up, and a
/// vector store of two lines makes the next one-line load of them wait (no store forwarding).
inline void KeepScalar(int32_t& k) {
#if defined(__GNUC__)
  __asm__("" : "+r"(k));
#else
  (void)k;
#endif
}

/// An 8 x 8 bit matrix (byte i is line i) mirrored on its diagonal: bit j of byte i becomes bit i of byte j.
constexpr uint64_t Transpose8(uint64_t x) {
  uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
  return x ^ t ^ (t << 28);
}
static_assert(Transpose8(0x0000000000000002ull) == 0x0000000000000100ull);
static_assert(Transpose8(0x8000000000000000ull) == 0x8000000000000000ull);

constexpr bool IsPositive(EMoveDirection d) { return d == EMoveDirection::Right || d == EMoveDirection::Down; }

/// A car reduced to its axis: it covers `length` cells from `pos` along its axis and `breadth`
/// lanes from `fixed` across it.
struct AxisCar {
  const PCarPtr* model = nullptr;  // in the caller's list, alive for the search
  uint64_t run = 0;                // LowMask(length)
  uint64_t lanes = 0;              // LowMask(breadth) << fixed
  EMoveDirection forward = EMoveDirection::Up;
  bool horizontal = false, placed = false;
  int8_t fixed = 0, breadth = 0, length = 0, limit = 0, start = 0;
  uint8_t along = 0;   // its first lane among the lines of a Bits (rows first)
  uint8_t across = 0;  // the first line of the other axis
};

/// Occupied cells as bit rows (bit x of row y) and bit columns (bit y of column x), rows first.
/// Fixed storage, so a search needs no allocation for its boards; only width + height lines are used.
struct Bits {
  /// Cars this long or shorter are toggled line by line over this many lines (room is kept past the last line).
  static constexpr int32_t kShortRun = 8;
  int32_t height = 0, count = 0;
  uint64_t lines[2 * kMaxSide + kShortRun];

  Bits() {}  // lines are written by Reset or Assign before use
  /// Every line of a width x h board empty (and the room past them).
  void Reset(int32_t width, int32_t h) {
    height = h;
    count = width + h;
    std::memset(lines, 0, sizeof(uint64_t) * static_cast<size_t>(count + kShortRun));
  }
  /// A copy of the used lines of other (and the room past them).
  void Assign(const Bits& other) {
    height = other.height;
    count = other.count;
    std::memcpy(lines, other.lines, sizeof(uint64_t) * static_cast<size_t>(count + kShortRun));
  }
  uint64_t* Rows() { return lines; }
  uint64_t* Cols() { return lines + height; }

  /// Flips the car's cells at pos (adds or removes it; cars never overlap).
  void Toggle(const AxisCar& c, int32_t pos) {
    uint64_t* along = lines + c.along;
    uint64_t* across = lines + c.across + pos;
    const uint64_t run = c.run << pos;
    for (int32_t k = 0; k < c.breadth; ++k) {
      KeepScalar(k);
      along[k] ^= run;
    }
    if (c.length <= kShortRun) {
      // A fixed count with the lines past the car left as they are: the game's cars are 3 to 5
      // long, and a loop ending at the length would mispredict from car to car.
      for (int32_t k = 0; k < kShortRun; ++k) across[k] ^= c.lanes & (k < c.length ? ~0ull : 0);
      return;
    }
    for (int32_t k = 0; k < c.length; ++k) {
      KeepScalar(k);
      across[k] ^= c.lanes;
    }
  }
  /// The car's lanes together (the game's cars are two lanes wide).
  uint64_t Lanes(const AxisCar& c) const {
    const uint64_t* along = lines + c.along;
    if (c.breadth == 2) return along[0] | along[1];
    uint64_t m = 0;
    for (int32_t k = 0; k < c.breadth; ++k) m |= along[k];
    return m;
  }
  /// Whether the car can leave from pos, and which way: negative (Left, Up) first. Without a
  /// branch on the way, which differs from car to car and would be mispredicted half the time.
  bool CanLeave(const AxisCar& c, int32_t pos, EMoveDirection& dir) const {
    const uint64_t m = Lanes(c);  // 0 for a car without cells: it leaves Left or Up
    const int32_t end = pos + c.length;
    const bool negative = (m & LowMask(pos)) == 0;
    const bool positive = end >= 64 || (m >> (end & 63)) == 0;
    dir = static_cast<EMoveDirection>((c.horizontal ? 0 : 2) + (negative ? 0 : 1));  // Left/Right, Up/Down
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

/// The first car of the list that can leave, again and again, as the plain search picks them;
/// at(car) is where a car stands. After a removal only the cars before it across whose lanes it
/// stood can have become free, so the others are not tested again.
template <class Cars, class List, class Steps, class At>
void DriveOuts(Bits& b, const Cars& all, List& list, const At& at, Steps& steps) {
  size_t before = 0;  // the cars before this position stayed blocked unless `gone` stood across them
  uint64_t goneAcross[2] = {0, 0};  // the cells `gone` held across vertical [0] and horizontal [1] lanes
  size_t size = list.size();
  for (size_t i = 0; i < size;) {
    const AxisCar& c = all[static_cast<size_t>(list[i])];
    const int32_t pos = at(list[i]);
    EMoveDirection dir;
    if ((i < before && (goneAcross[c.horizontal] & c.lanes) == 0) || !b.CanLeave(c, pos, dir)) {
      ++i;
      continue;
    }
    b.Toggle(c, pos);                     // nothing for a car without cells
    goneAcross[c.horizontal] = c.lanes;  // parallel cars: its own lanes; crossing ones: its length
    goneAcross[!c.horizontal] = c.run << pos;
    steps.push_back({list[i], dir, pos});
    for (size_t k = i + 1; k < size; ++k) list[k - 1] = list[k];
    --size;
    before = i;
    i = 0;  // an earlier car of the list may leave now
  }
  list.resize(size);
}

}  // namespace

// A state record: pos[N] (kAbsent for a car that left), then order[N] as uint16 (kNoCar padding);
// N is the number of cars left after the root's drive-outs, numbered in the root's list order.
struct PHintLogic::Impl {
  // The per-car lists live in the search object itself up to some 80 cars (beyond, on the heap),
  // so a board that clears at the root costs no allocation but the result's.
  alignas(std::max_align_t) unsigned char carBytes[4096];
  std::pmr::monotonic_buffer_resource carArena{carBytes, sizeof carBytes};

  int32_t width = 0, height = 0;
  Bits fixedCells;                              // walls and obstacles; made only when the root leaves cars
  std::pmr::vector<AxisCar> all{&carArena};     // every model car, list order
  std::pmr::vector<int32_t> rootLeft{&carArena};  // indices into all of the cars left at the root, in order
  std::pmr::vector<Step> rootSteps{&carArena};  // the root's drive-outs
  std::pmr::vector<AxisCar> cars{&carArena};    // the same cars, numbered 0..N-1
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

  Impl() {}  // the fixed buffers are written before they are read
  uint8_t* State(uint32_t node) { return states.data() + node * stride; }
  const uint8_t* State(uint32_t node) const { return states.data() + node * stride; }

  void Build(const PMap& map, const std::vector<PCarPtr>& models);
  /// The root's drive-outs; true when no car is left.
  bool RootClearsAll();
  /// The root's drive-outs for up to 64 cars, kept as bit sets: rootSteps and rootLeft.
  void FewRootDriveOuts();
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
  // Every taken cell; the listed cars are taken out of it below, so what stays fixed is the walls,
  // the obstacles and any car cell of no listed car. The scan is most of the cost on small boards,
  // so every cell becomes a byte flag first, then eight flags at a time become bits (read back
  // long after they were written, so no load waits on a store).
  work.Reset(width, height);
  all.reserve(models.size());
  const PMapItem* cell = map.Cells();
  const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
  uint8_t flags[kMaxSide * kMaxSide + 8];
  for (size_t i = 0; i < cells; ++i) flags[i] = cell[i].objectId != EObjectId::None;
  std::memset(flags + cells, 0, 8);
  uint64_t* cols = work.Cols();
  for (int32_t x = 0; x < width; ++x) {
    const uint8_t* column = flags + static_cast<size_t>(x) * static_cast<size_t>(height);
    uint64_t bits = 0;
    for (int32_t y = 0; y < height; y += 8) {
      uint64_t eight;
      std::memcpy(&eight, column + y, 8);
      bits |= ((eight * 0x0102040810204080ull) >> 56) << y;  // byte i (0 or 1) becomes bit i
    }
    cols[x] = bits & LowMask(height);  // without the next column's flags
  }
  // The rows, eight by eight lines: a loop per taken bit would mispredict its end on every column.
  // Whole blocks of eight: the columns past the width are zero (the lines hold 2 x 64, so there
  // is room), the rows are gathered apart and copied back.
  for (int32_t x = width; x % 8 != 0; ++x) cols[x] = 0;
  uint64_t rows[kMaxSide + 8];
  for (int32_t y0 = 0; y0 < height; y0 += 8) {
    uint64_t eight[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t x0 = 0; x0 < width; x0 += 8) {
      uint64_t block = 0;
      for (int32_t k = 0; k < 8; ++k) block |= ((cols[x0 + k] >> y0) & 0xFF) << (8 * k);
      block = Transpose8(block);
      for (int32_t j = 0; j < 8; ++j) eight[j] |= ((block >> (8 * j)) & 0xFF) << x0;
    }
    std::memcpy(rows + y0, eight, sizeof eight);
  }
  std::memcpy(work.Rows(), rows, sizeof(uint64_t) * static_cast<size_t>(height));
  for (const PCarPtr& m : models) {
    AxisCar& c = all.emplace_back();  // filled in place: a copied temporary stalls on its partial writes
    c.model = &m;
    c.horizontal = m->IsHorizontalForward();
    c.forward = m->ForwardDirection;
    // The builder places a car whole or not at all, so its first cell (its position, when it has
    // cells at all) tells.
    const PPoint at = m->Position(), size = m->Transform.Size();
    if (size.x > 0 && size.y > 0 && map.IsValidIndex(at.x, at.y)) {
      const PMapItem& first = cell[static_cast<size_t>(at.x) * static_cast<size_t>(height) + static_cast<size_t>(at.y)];
      c.placed = first.id == m->MapItem.id && first.objectId == m->MapItem.objectId;
    }
    if (!c.placed) continue;  // no cells, no masks: it leaves first, Left or Up, and moves nothing
    c.fixed = static_cast<int8_t>(c.horizontal ? at.y : at.x);
    c.start = static_cast<int8_t>(c.horizontal ? at.x : at.y);
    c.length = static_cast<int8_t>(c.horizontal ? m->Width : m->Height);
    c.breadth = static_cast<int8_t>(c.horizontal ? m->Height : m->Width);
    c.limit = static_cast<int8_t>(c.horizontal ? width : height);
    c.run = LowMask(c.length);
    c.lanes = LowMask(c.breadth) << c.fixed;
    c.along = static_cast<uint8_t>((c.horizontal ? 0 : height) + c.fixed);
    c.across = static_cast<uint8_t>(c.horizontal ? height : 0);
  }
}

bool PHintLogic::Impl::RootClearsAll() {
  rootSteps.reserve(all.size());
  if (all.size() <= 64) {
    FewRootDriveOuts();
  } else {
    rootLeft.resize(all.size());
    for (size_t i = 0; i < all.size(); ++i) rootLeft[i] = static_cast<int32_t>(i);
    DriveOuts(work, all, rootLeft, [this](int32_t car) { return all[static_cast<size_t>(car)].start; }, rootSteps);
  }
  if (rootLeft.empty()) return true;
  cars.reserve(rootLeft.size());
  for (int32_t i : rootLeft) cars.push_back(all[static_cast<size_t>(i)]);
  // What is taken once the cars that are left are taken out stays fixed for the whole search.
  fixedCells.Assign(work);
  for (const AxisCar& c : cars) fixedCells.Toggle(c, c.start);
  return false;
}

// At the root the list is in index order, so the first car of the list that can leave is the
// lowest one of the set that can. A car that can leave still can after others left, so the set
// only grows: after a removal only the cars across whose lanes the gone car stood are tested.
void PHintLogic::Impl::FewRootDriveOuts() {
  const size_t n = all.size();
  uint64_t left = LowMask(static_cast<int32_t>(n)), free = 0;
  EMoveDirection dir;
  for (size_t j = 0; j < n; ++j) free |= uint64_t{work.CanLeave(all[j], all[j].start, dir)} << j;
  while (free != 0) {
    const int32_t i = std::countr_zero(free);
    const AxisCar& gone = all[static_cast<size_t>(i)];
    work.CanLeave(gone, gone.start, dir);  // the way it leaves now: negative first
    work.Toggle(gone, gone.start);
    rootSteps.push_back({i, dir, gone.start});
    left &= ~(1ull << i);
    free &= ~(1ull << i);
    uint64_t across[2];  // the cells it held across vertical [0] and horizontal [1] lanes
    across[gone.horizontal] = gone.lanes;
    across[!gone.horizontal] = gone.run << gone.start;
    for (uint64_t rest = left & ~free; rest != 0; rest &= rest - 1) {
      const int32_t j = std::countr_zero(rest);
      const AxisCar& c = all[static_cast<size_t>(j)];
      if ((across[c.horizontal] & c.lanes) != 0 && work.CanLeave(c, c.start, dir)) free |= 1ull << j;
    }
  }
  rootLeft.clear();
  for (; left != 0; left &= left - 1) rootLeft.push_back(std::countr_zero(left));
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
  work.Assign(fixedCells);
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
      DriveOuts(b, all, list, [&at](int32_t car) { return at[static_cast<size_t>(car)]; }, later);
    }
  }
  result.carHints.reserve(rootSteps.size() + later.size());
  for (const Step& step : rootSteps) result.carHints.push_back({*all[static_cast<size_t>(step.car)].model, step.dir});  // unmoved
  for (const Step& step : later) result.carHints.push_back({CopyAt(all[static_cast<size_t>(step.car)], step.pos), step.dir});
  result.ctaCount = static_cast<int32_t>(result.carHints.size());
  result.slides = static_cast<int32_t>(moves.size());
}

PHintLogic::PHintLogic(const PMap& map, const std::vector<PCarPtr>& cars) {
  static_assert(sizeof(Impl) <= kImplBytes && alignof(Impl) <= alignof(std::max_align_t));
  Impl& s = *new (implBytes_) Impl;
  if (map.Width() > kMaxSide || map.Height() > kMaxSide) {
    done_ = true;
    return;
  }
  s.Build(map, cars);
}

PHintLogic::~PHintLogic() { impl().~Impl(); }

void PHintLogic::Start() {
  if (done_ || nodes_ > 0) return;
  Impl& s = impl();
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
  Impl& s = impl();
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
  if (found_ && impl().pending) {
    const Impl& s = impl();
    moves.emplace_back(s.successCar, s.successDir);
    for (uint32_t n = s.successParent; n != 0; n = s.parent[n]) moves.emplace_back(s.moveCar[n], s.moveDir[n]);
    std::reverse(moves.begin(), moves.end());
  }
  impl().Trace(moves, result);
  if (isIgnoreHint) result.carHints.clear();
  return result;
}

}  // namespace Vexlo
