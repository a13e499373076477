/*
 * Builds a swipe-board puzzle in memory from a level index and a mode, then turns it into level
 * records, a fingerprint or a hint search. InitGame resets the shared state (map, piece lists, id
 * counter, size counter), seeds the generator and hands over to a classic/boss or an escape build.
 * Both builds place pieces on curMap_ and keep matching lists of cars and obstacles, which the
 * conversion, hashing and hint code read afterwards. The steps of a build share one random
 * sequence and one map, so reordering them, or adding a draw, changes the boards that existing
 * indices give.
 */
#include "levels/LevelGenerator.h"

#include <algorithm>
#include <stdexcept>
#include <string>


namespace Vexlo {
namespace {

// RandomWall draws one percentage per edge in this order, so reordering the entries changes
// generated boards.
constexpr EEdge kEdges[] = {EEdge::Lelf, EEdge::Right, EEdge::Up, EEdge::Down};
// Caps successful placements, so the filling loops end even if the map keeps accepting cars.
constexpr int32_t kMaxPlacements = 999;
constexpr int32_t kRandomMovePasses = 100;
constexpr int32_t kObstacleRetries = 5;

// On side edges a wall runs vertically: its piece size is swapped and the edge length is the map
// height.
bool IsSideEdge(EEdge e) { return e == EEdge::Lelf || e == EEdge::Right; }

/// i mod n in [0, n).
size_t Wrap(int32_t i, size_t n) {
  // The remainder of a negative number is negative in C++, hence the second addition: i = -1, n =
  // 4 gives -1, then 3. Negative level indices reach this through randInterator_. n must not be
  // zero.
  const int64_t m = static_cast<int64_t>(n);
  return static_cast<size_t>(((static_cast<int64_t>(i) % m) + m) % m);
}

PObstacle MakeObstacle(int32_t id, EObjectId type, PPoint size, PPoint pos) {
  PObstacle obs;
  obs.SetId(id).SetObsType(type).SetSize(size).SetPosition(pos);
  return obs;
}

/// Clears the rng pointer however the generation ends.
struct RngScope {
  // A reference to the owner's pointer, so the destructor resets the member itself, also when a
  // build step throws. The build methods dereference rng_ unchecked and so may run only inside
  // such a scope.
  engine::Rng*& slot;
  RngScope(engine::Rng*& s, engine::Rng& rng) : slot(s) { slot = &rng; }
  ~RngScope() { slot = nullptr; }
};

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  // Feeds the value byte by byte, lowest first, by shifting, so the result does not depend on the
  // machine's byte order: 258 goes in as 2, 1, 0, 0.
  void Add(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
      h ^= (u >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  }
  void Add(PPoint p) { Add(p.x), Add(p.y); }
};

}  // namespace

PGameLogic::PGameLogic(std::shared_ptr<const Dravolin::LevelDatabase> levelDatabase,
                       std::shared_ptr<const PRandomizeConfigurations> randomizeConfigurations)
    : levelDatabase_(std::move(levelDatabase)), randConfig_(std::move(randomizeConfigurations)) {}

// A design in remote takes precedence over the built-in one of the same mode. A mode without a
// build ends with the given map and empty lists.
void PGameLogic::InitGame(PMap map, int32_t levelIndex, EGameMode mode, const GeneratorDesigns& remote,
                          int32_t colorCount, engine::Rng& rng) {
  RngScope scope(rng_, rng);
  cars_.clear();
  obstacles_.clear();
  humans_.clear();
  curMap_ = std::move(map);
  // The size counter starts at the level index, so neighbouring levels begin at different places
  // in their size lists.
  curLevelIndex_ = randInterator_ = levelIndex;
  // Written as a subtraction because 2147483648 does not fit an int. NextId increments first, so
  // the first piece gets -2147483647.
  internalGuid_ = -2147483647 - 1;
  colorCount_ = colorCount;
  rng.Seed(static_cast<uint32_t>(levelIndex));
  switch (mode) {
    case EGameMode::Classic: {
      const LevelClassicDesign& d = remote.classic ? *remote.classic : randConfig_->GetLevelClassicDesign();
      RandomClassicOrBossGame(FindClassicEntry(d.ClassicLevelRandomizes, d.DefaultClassicRandomize, levelIndex), mode);
      break;
    }
    case EGameMode::Boss: {
      const LevelBossDesign& d = remote.boss ? *remote.boss : randConfig_->GetLevelBossDesign();
      RandomClassicOrBossGame(FindClassicEntry(d.BossLevelRandomizes, d.DefaultBossRandomize, levelIndex), mode);
      break;
    }
    case EGameMode::Escapse: {
      const LevelEscapeDesign& d = remote.escape ? *remote.escape : randConfig_->GetLevelEscapeDesign();
      RandomEscapseGame(FindEscapeEntry(d.EscapseLevelRandomizes, d.DefaultEscapseRandomize, levelIndex));
      break;
    }
    default: break;
  }
}

// Needs no generator: nothing is drawn, and the level index, id counter and colour count keep
// their former values.
void PGameLogic::InitGame(PMap map, const Dravolin::Level& level) {
  cars_.clear();
  obstacles_.clear();
  humans_.clear();
  curMap_ = std::move(map);
  PutLevelWalls(curMap_, level);
}

// A type missing from the catalogue aborts the generation here, since no piece can be placed
// without a footprint.
PPoint PGameLogic::ElementSize(EObjectId type) const {
  const Dravolin::Obstacle* element = levelDatabase_->GetObstacle(type);
  if (element == nullptr)
    throw std::runtime_error(std::string("The element catalogue has no obstacle ") + ObjectIdName(type));
  return {element->Size().x, element->Size().y};
}

// Picks sizes in rotation: counter 7 with three sizes gives entry 1. The list must not be empty,
// or Wrap would divide by zero; RandomCar and Esc_RandomCar check this first.
ECarSize PGameLogic::SizeForCounter(const std::vector<ECarSize>& sizes) const {
  return sizes[Wrap(randInterator_, sizes.size())];
}

// ---- classic and boss build

void PGameLogic::RandomClassicOrBossGame(const ClassicLevelRandomize& config, EGameMode mode) {
  // The map needs its dimensions before anything can stand on it. Pedestrians come last because
  // RandomCar first records on the map the cells that the cars' final places exclude for them.
  curMap_.RandomDimension({config.WidthRange.x, config.WidthRange.y}, {config.HeightRange.x, config.HeightRange.y}, *rng_);
  RandomWall(config.WallRandomize);
  RandomStaticObstacles(config.ObstacleRandomizes);
  RandomCar(config.MaxCar, config.CarSizes);
  RandomHuman(config.HumanRandomize, mode);
}

// Places wall pieces along the four edges, with the range read as percentages of the edge length.
// Bounds of opposite sign, or both zero, mean no walls; the product is taken in 64 bits so it
// cannot overflow. That early return also skips the reseeding below, leaving the sequence where
// the dimension draw left it.
void PGameLogic::RandomWall(const ObstacleRandomize& wall) {
  const int32_t min = wall.QualityRange.x, max = wall.QualityRange.y;
  if (static_cast<int64_t>(min) * max < 0 || (min == 0 && max == 0)) return;
  engine::Rng& rng = *rng_;
  rng.Seed(static_cast<uint32_t>(curLevelIndex_));
  int32_t counts[4] = {};
  for (int e = 0; e < 4; ++e) {
    // The upper bound is exclusive, so max + 1 lets max itself be drawn. A draw of 25 on an edge
    // of 10 cells gives 2.5, cut to 2 pieces.
    const int32_t percent = rng.Range(min, max + 1);
    const int32_t length = IsSideEdge(kEdges[e]) ? curMap_.Height() : curMap_.Width();
    // Single precision and truncation, as the tuning percentages were made for.
    counts[e] = static_cast<int32_t>(static_cast<float>(percent) / 100.0f * static_cast<float>(length));
  }
  // Restarts the sequence, so the positions do not depend on how many draws the counts took.
  rng.Seed(static_cast<uint32_t>(curLevelIndex_));
  const PPoint piece = ElementSize(EObjectId::ConcreteFrence);
  for (int e = 0; e < 4; ++e) {
    const EEdge edge = kEdges[e];
    const PPoint size = IsSideEdge(edge) ? PPoint(piece.y, piece.x) : piece;
    for (int32_t i = 0; i < counts[e]; ++i) {
      const PPoint pos = curMap_.RandomConcreteFrencePoint(edge, rng);
      PObstacle obs = MakeObstacle(NextId(), EObjectId::ConcreteFrence, size, pos);
      obs.SetAxis(IsSideEdge(edge) ? EAxis::Vertical : EAxis::Horizontal);
      // A piece the map refuses is dropped without another try, so the count is an upper limit.
      // Its id is already spent, which leaves gaps in the numbering.
      if (curMap_.PutObstacle(obs)) obstacles_.push_back(std::move(obs));
    }
  }
}

void PGameLogic::RandomStaticObstacles(const std::vector<ObstacleRandomize>& list) {
  for (const ObstacleRandomize& entry : list) {
    // Walls and pedestrians have their own steps. Skipping them before the draw keeps such entries
    // from shifting the random sequence for the entries after them.
    if (entry.ObsType == EObjectId::ConcreteFrence || entry.ObsType == EObjectId::Human) continue;
    const int32_t count = rng_->Range(entry.QualityRange.x, entry.QualityRange.y + 1);
    if (count > 0) RandomGeneralObsType(entry.ObsType, count);
  }
}

// Takes the empty cells once and removes each drawn cell, so no cell is tried twice in a call. The
// list is not refreshed after a placement; PutObstacle's answer decides whether a drawn cell still
// works.
void PGameLogic::RandomGeneralObsType(EObjectId type, int32_t count) {
  std::vector<PPoint> candidates = curMap_.GetEmptyPointsForStaticObstacles();
  auto draw = [&]() -> PPoint {
    // A negative x signals that the candidates have run out.
    if (candidates.empty()) return {-1, -1};
    const auto i = static_cast<size_t>(rng_->Range(0, static_cast<int32_t>(candidates.size())));
    const PPoint p = candidates[i];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    return p;
  };
  const PPoint size = ElementSize(type);
  for (int32_t k = 0; k < count; ++k) {
    const PPoint pos = draw();
    if (pos.x < 0) return;
    PObstacle obs = MakeObstacle(NextId(), type, size, pos);
    obs.RandomAxis(*rng_);
    bool placed = curMap_.PutObstacle(obs);
    // With the first try, a piece gets up to six cells. Its axis was drawn once and stays the same
    // through the retries.
    for (int32_t retry = 0; !placed && retry < kObstacleRetries; ++retry) {
      const PPoint other = draw();
      if (other.x < 0) break;
      obs.SetPosition(other);
      placed = curMap_.PutObstacle(obs);
    }
    if (placed) obstacles_.push_back(std::move(obs));
  }
}

// Fills the map first and takes cars_ from it only after cars with invalid constraints are gone,
// so list and map agree. Trimming comes before the moves, so the remaining cars can use the freed
// cells. With no cars wanted or no sizes listed, nothing is drawn or reseeded.
void PGameLogic::RandomCar(int32_t maxCar, const std::vector<ECarSize>& sizes) {
  if (maxCar <= 0 || sizes.empty()) return;
  engine::Rng& rng = *rng_;
  RandomCarV2(sizes);
  curMap_.CarsSelfUpdateContraints();
  curMap_.RemoveInvalidContraintsCars();
  cars_ = curMap_.GetPutCars();
  TrimCars(maxCar);
  for (int32_t pass = 0; pass < kRandomMovePasses; ++pass) {
    const size_t count = cars_.size();
    for (size_t i = 0; i < count; ++i) {
      // The seed depends on the list position, not on the car: position 3 of level 20 uses seed 23
      // in every pass. The shuffle after each pass puts different cars at those positions.
      rng.Seed(static_cast<uint32_t>(curLevelIndex_) + static_cast<uint32_t>(i));
      const bool forward = rng.Range(0, 2) == 0;
      cars_[i]->Move(curMap_, forward, rng);
    }
    rng.Shuffle(cars_);
  }
  // Gives the steps that follow a fixed starting point, whatever the moves and shuffles consumed.
  rng.Seed(static_cast<uint32_t>(curLevelIndex_));
  // Must follow the last move, because the exclusions depend on where the cars finally stand.
  for (const PCarPtr& car : cars_) curMap_.CacheHumanFullExcludePoints(*car);
  FillColor2RandomCar();
}

// Shuffles so that the cars dropped are a random choice, and takes them off the map before the
// list forgets them; otherwise their cells would stay occupied by cars no list knows. maxCar must
// not be negative. Lists within the limit cost no draw.
void PGameLogic::TrimCars(int32_t maxCar) {
  if (static_cast<int32_t>(cars_.size()) <= maxCar) return;
  rng_->Shuffle(cars_);
  for (size_t i = static_cast<size_t>(maxCar); i < cars_.size(); ++i) curMap_.RemoveCar(*cars_[i]);
  cars_.resize(static_cast<size_t>(maxCar));
}

// Drives cars in lane by lane until the map offers no entrance. A success uses up anchor cells and
// counts towards the cap, while a failure withdraws the lane, so the loop makes progress either
// way.
void PGameLogic::RandomCarV2(const std::vector<ECarSize>& sizes) {
  // Facing directions by the running counter: lanes from the side edges, then from top and bottom.
  static constexpr EMoveDirection kSide[4] = {EMoveDirection::Right, EMoveDirection::Left, EMoveDirection::Left,
                                              EMoveDirection::Right};
  static constexpr EMoveDirection kEnd[4] = {EMoveDirection::Down, EMoveDirection::Up, EMoveDirection::Up,
                                             EMoveDirection::Down};
  curMap_.ReadEntraces();
  PPoint key;
  PCarEntrance* entrance = curMap_.RandomCarEntrance(key, 0);
  int32_t counter = 0, placements = 0;
  while (entrance != nullptr) {
    // The counter also advances on failures. At counter 5 the entry is 1: Left for a lane from a
    // side edge, Up for one from the top or bottom.
    const EMoveDirection dir = (entrance->IsVerticalEdge() ? kSide : kEnd)[Wrap(counter, 4)];
    PCarEntrance::CarPlaceablePoints* lane = entrance->Find(key);
    const std::vector<PPoint> anchors = lane ? lane->Points : std::vector<PPoint>{};
    PCarPtr car;
    if (PutOneCar(car, dir, sizes, anchors)) {
      const auto& cells = car->Transform.GetPoints();
      // Cells now under the car can no longer serve as anchors in this lane.
      if (lane) std::erase_if(lane->Points, [&](PPoint p) { return std::find(cells.begin(), cells.end(), p) != cells.end(); });
      if (++placements >= kMaxPlacements) break;
    } else {
      // PutOneCar has already tried the smaller sizes, so this lane is given up.
      curMap_.RemoveEntrace(entrance, key);
    }
    curMap_.UpdateEntraces();
    ++counter;
    entrance = curMap_.RandomCarEntrance(key, counter);
  }
}

// Advances the size counter before picking, so the first car of level 7 with three sizes uses
// entry 8 mod 3 = 2. A car that does not fit shrinks one size at a time down to Short, which
// relies on consecutive enum values with Short the lowest. On false, car may still hold the
// unplaced car.
bool PGameLogic::PutOneCar(PCarPtr& car, EMoveDirection moveDir, const std::vector<ECarSize>& sizes,
                           const std::vector<PPoint>& emptyPoints) {
  ++randInterator_;
  car = CarPrototype::RandomCar(NextId(), SizeForCounter(sizes), moveDir);
  if (!car) return false;
  while (!curMap_.PutCar(car, emptyPoints, true, true)) {
    if (car->CarSize == ECarSize::Short) return false;
    car->Resize(static_cast<ECarSize>(static_cast<int32_t>(car->CarSize) - 1), true);
  }
  return true;
}

// Numbers colours in scan order from the bottom-right cell, leftwards and then upwards, so the
// result depends on the layout and not on the shuffled list. With three colours the cars met get
// 0, 1, 2, 0 and so on.
void PGameLogic::FillColor2RandomCar() {
  std::vector<PMapItem> carMap = curMap_.GetCarMap();
  const int32_t w = curMap_.Width(), h = curMap_.Height(), n = colorCount_;
  // The map is stored column by column: with height 10, cell (2, 3) is at index 23.
  auto at = [h](int32_t x, int32_t y) { return static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(y); };
  int32_t colour = 0;
  for (int32_t y = h - 1; y >= 0; --y) {
    for (int32_t x = w - 1; x >= 0; --x) {
      const PMapItem& item = carMap[at(x, y)];
      if (item.objectId != EObjectId::Car) continue;
      auto it = std::find_if(cars_.begin(), cars_.end(), [&](const PCarPtr& c) { return c->Id == item.id; });
      // Reached when the map holds a car missing from cars_, so code that drops cars must update
      // both.
      if (it == cars_.end()) throw std::runtime_error("Car not found, but has data, so why?");
      (*it)->SetColor(colour);
      // An empty colour set numbers the cars without wrapping.
      colour = n > 0 ? (colour + 1) % n : colour + 1;
      // Blanks the whole car in the local copy, so its other cells do not colour it again.
      for (PPoint p : (*it)->Transform.GetPoints()) carMap[at(p.x, p.y)] = PMap::NoneItem;
    }
  }
}

// Cuts walks out of the map's free paths, at most one per path, without shared cells. Classic
// draws the number wanted, from none to the maximum; boss asks for the maximum. That draw happens
// before the check for missing paths, so it is spent either way.
void PGameLogic::RandomHuman(const HumanRandomize& humans, EGameMode mode) {
  const PHumanPath trees = curMap_.GetHumanPath();
  const int32_t wanted = mode == EGameMode::Classic ? rng_->Range(0, humans.MaxQuality + 1) : humans.MaxQuality;
  if (trees.Roots().empty()) return;
  std::vector<std::vector<PPoint>> candidates;
  for (const auto& root : trees.Roots())
    for (auto& path : root->GetAllPaths())
      if (static_cast<int32_t>(path.size()) > humans.PathRange.x) candidates.push_back(std::move(path));
  rng_->Shuffle(candidates);
  // A walk needs at least one cell.
  const int32_t most = humans.PathRange.y, least = humans.PathRange.x;
  if (most < 1) return;
  std::vector<char> used(static_cast<size_t>(curMap_.Width()) * static_cast<size_t>(curMap_.Height()), 0);
  auto cell = [&](PPoint p) -> char& { return used[static_cast<size_t>(p.x) * curMap_.Height() + p.y]; };
  for (const auto& path : candidates) {
    if (static_cast<int32_t>(humans_.size()) >= wanted) break;
    const int32_t length = static_cast<int32_t>(path.size());
    // Slides a window along the path until one is free and valid. With a range of 3 to 5, a path
    // of 10 cells is tried at starts 0 to 5; a path of 4 is tried once as a whole, since after one
    // step fewer than 5 cells remain.
    for (int32_t start = 0;;) {
      const auto first = path.begin() + start;
      const std::vector<PPoint> window(first, first + std::min(length - start, most));
      const bool free = std::none_of(window.begin(), window.end(), [&](PPoint p) { return cell(p) != 0; });
      if (free && curMap_.IsHumanPathValid(window)) {
        for (PPoint p : window) cell(p) = 1;
        PHuman human;
        human.SetId(NextId());
        human.SetPosition(window.front());
        human.SetPath(window);
        humans_.push_back(std::move(human));
        break;
      }
      ++start;
      const int32_t remaining = length - start;
      if (remaining < least || remaining < most) break;
    }
  }
}

// ---- escape build

void PGameLogic::RandomEscapseGame(const EscapseLevelRandomize& config) {
  curMap_.RandomDimension({config.WidthRange.x, config.WidthRange.y}, {config.HeightRange.x, config.HeightRange.y}, *rng_);
  const PCar* mainTemplate = CarPrototype::GetPrototype(config.MainCar);
  // Esc_CreateSurrounding reads the same prototype without a check and relies on this one.
  if (mainTemplate == nullptr) throw std::runtime_error("Escapse mode random - unknown main car size");
  // Centres the door, rounding up the board: height 9 and a template width of 2 give row 3.
  const int32_t doorRow = (curMap_.Height() - mainTemplate->Width) / 2;
  Esc_CreateSurrounding(config.MainCar, doorRow);
  Esc_RandomCar(config.MainCar, config.MaxCar, config.CarSizes, doorRow, config.ShuffleTimes);
}

void PGameLogic::Esc_CreateSurrounding(ECarSize mainCar, int32_t doorRow) {
  const PPoint piece = ElementSize(EObjectId::ConcreteFrence);
  // With width 2 and doorRow 3, attempts 3, 4 and 5 on the right edge form the door.
  const int32_t doorRows = CarPrototype::GetPrototype(mainCar)->Width + 1;
  for (EEdge edge : kEdges) {
    const PPoint size = IsSideEdge(edge) ? PPoint(piece.y, piece.x) : piece;
    const int32_t attempts = IsSideEdge(edge) ? curMap_.Height() : curMap_.Width();
    // The door pieces stand while the edge is walled, so each attempt moves on along the edge;
    // they come off once the edge is done, leaving the opening.
    std::vector<PObstacle> door;
    for (int32_t i = 0; i < attempts; ++i) {
      PObstacle obs = MakeObstacle(NextId(), EObjectId::ConcreteFrence, size, curMap_.FindFirstEmptyPointOnEdge(edge));
      obs.SetAxis(IsSideEdge(edge) ? EAxis::Vertical : EAxis::Horizontal);
      if (!curMap_.PutObstacle(obs)) continue;
      // Door pieces stay out of obstacles_, so they appear in no level record or fingerprint.
      const bool isDoor = edge == EEdge::Right && i >= doorRow && i < doorRow + doorRows;
      (isDoor ? door : obstacles_).push_back(std::move(obs));
    }
    for (const PObstacle& obs : door) curMap_.RemoveObstacle(obs);
  }
}

// The main car goes on the map first, so the others must fit around it, but joins cars_ last.
// Until then trimming cannot drop it and the random slides do not move it.
void PGameLogic::Esc_RandomCar(ECarSize mainCarSize, int32_t maxCar, const std::vector<ECarSize>& sizes,
                               int32_t doorRow, int32_t shuffleTimes) {
  engine::Rng& rng = *rng_;
  PCarPtr mainCar = CarPrototype::GetCar(mainCarSize, NextId(), EMoveDirection::Right);
  const int32_t n = colorCount_;
  const int32_t c = rng.Range(0, n);
  // On a board 10 wide, a car of width 4 gives the range 1 to 3, upper bound excluded, so x is 1
  // or 2.
  const int32_t x = rng.Range(1, (curMap_.Width() - mainCar->Width) / 2);
  mainCar->Transform.SetPosition({x, doorRow});
  // An empty colour set: no wrap (and no division by zero).
  mainCar->SetColor(n > 0 ? (c + 1) % n : c + 1);
  curMap_.Esc_PutMainCar(*mainCar);
  if (maxCar > 0 && !sizes.empty()) {
    // The work is in the condition: filling stops at the first car that fits at no size, or at the
    // cap.
    for (int32_t placed = 0; placed < kMaxPlacements && Esc_RandomOneCar(sizes); ++placed) {
    }
    TrimCars(maxCar);
  }
  curMap_.Esc_RandomComplete(*mainCar);
  Esc_DoRandomMove(shuffleTimes);
  cars_.insert(cars_.begin(), mainCar);
}

// One counter picks both size and direction: at 9 with three sizes it takes size entry 0 and
// direction entry 1, Right. Unlike the lane filling, one failure ends the whole filling.
bool PGameLogic::Esc_RandomOneCar(const std::vector<ECarSize>& sizes) {
  static constexpr EMoveDirection kDirs[4] = {EMoveDirection::Left, EMoveDirection::Right, EMoveDirection::Up,
                                              EMoveDirection::Down};
  ++randInterator_;
  PCarPtr car = CarPrototype::GetCar(SizeForCounter(sizes), NextId(), kDirs[Wrap(randInterator_, 4)]);
  if (!car) return false;
  while (!curMap_.Esc_PutCar(*car, false)) {
    if (car->CarSize == ECarSize::Short) return false;
    car->Resize(static_cast<ECarSize>(static_cast<int32_t>(car->CarSize) - 1), false);
  }
  cars_.push_back(std::move(car));
  return true;
}

// shuffleTimes counts slides, not passes, and is checked between passes, so it can be overshot: a
// target of 10 with 4 slides a pass stops at 12.
void PGameLogic::Esc_DoRandomMove(int32_t shuffleTimes) {
  int32_t total = 0;
  while (total < shuffleTimes) {
    int32_t slides = 0;
    for (const PCarPtr& car : cars_)
      if (car->TryMoveAny(curMap_)) ++slides;
    total += slides;
    rng_->Shuffle(cars_);
    // Few slides in all, or a pass in which nothing could slide: the board is as shuffled as it gets.
    if (total < 2 || slides == 0) break;
  }
}

// ---- colours of any level

void PGameLogic::FillCarColor(Dravolin::Level& level, const std::vector<CarChromaSet>& sets) {
  // Colouring restarts at 0 for each set, so where two sets list the same size, the later one
  // wins. A set without colours ends the work; if it comes first, the cars are not even sorted or
  // renumbered.
  if (sets.empty() || !level.movableObjects) return;
  auto& cars = *level.movableObjects;
  for (const CarChromaSet& set : sets) {
    if (set.colorCount <= 0) return;
    std::stable_sort(cars.begin(), cars.end(),
                     [](const Dravolin::MovableObjectData& a, const Dravolin::MovableObjectData& b) {
                       return a.CompareTo(&b) < 0;
                     });
    int32_t counter = 0;
    for (size_t j = 0; j < cars.size(); ++j) {
      Dravolin::MovableObjectData& car = cars[j];
      // Set before the skip below, so main cars and unlisted sizes are numbered too. Skipped cars
      // do not advance the colour counter.
      car.CarId = static_cast<int32_t>(j);
      const bool listed = std::find(set.size.begin(), set.size.end(), car.element.CarSize()) != set.size.end();
      if (!listed || car.element.IsMainCar()) continue;
      car.ColorIndex = counter;
      counter = (counter + 1) % set.colorCount;
    }
  }
}

// Depends on list order and ids as well as on the layout, so the same pieces in another order give
// another value.
uint64_t PGameLogic::Hash() const {
  Fnv f;
  f.Add(curMap_.Width());
  f.Add(curMap_.Height());
  for (const PCarPtr& car : cars_) {
    f.Add(car->Id);
    f.Add(car->Position());
    f.Add(car->Width);
    f.Add(car->Height);
    f.Add(static_cast<int32_t>(car->ForwardDirection));
    f.Add(static_cast<int32_t>(car->CarSize));
    f.Add(car->CarColorIndex);
  }
  for (const PObstacle& obs : obstacles_) {
    f.Add(obs.Id);
    f.Add(static_cast<int32_t>(obs.ObsType));
    f.Add(obs.Position());
    f.Add(obs.Size);
    f.Add(static_cast<int32_t>(obs.Axis));
  }
  for (const PHuman& human : humans_) {
    f.Add(human.Id);
    for (PPoint p : human.Path) f.Add(p);
  }
  return f.h;
}

// ---- hint search and conversion

HintModel PGameLogic::GetHintModel() const {
  std::vector<HintCarPlacement> placements;
  int32_t index = 0;
  // List positions serve as ids here, so a hint's car can be looked up directly in cars_.
  for (const PCarPtr& car : cars_) placements.push_back({car->CarSize, car->ForwardDirection, car->Position(), index++});
  return BuildHintModel(curMap_, placements);
}

// Searches on a separate model, so the board keeps its state. The call returns once the search has
// run to its end.
PGameLogic::HintResult PGameLogic::GetCtaCountAndHint(bool& success, int32_t& ctaCount, bool isIgnoreHint) const {
  const HintModel model = GetHintModel();
  PHintLogic search(model.board, model.cars);
  search.RunToEnd();
  HintResult result = search.Result(isIgnoreHint);
  success = result.success;
  ctaCount = result.ctaCount;
  return result;
}

// Shifts the position from the car's smallest x and y to the corner its angle turns about. A car
// at (2, 5), 4 wide and 2 high, is anchored at (5, 5) facing Right and at (2, 6) facing Left.
Dravolin::MovableObjectData CarRecordOf(const PCar& car, const Dravolin::LevelDatabase& db) {
  Dravolin::MovableObjectData record;
  PPoint at = car.Position();
  const int32_t w = car.Width, h = car.Height;
  // Shorter side first, so a footprint matches one catalogue entry whichever way the car faces.
  // Without a match the element keeps its default and the other fields are still filled.
  if (const Dravolin::MovableObject* element = db.FindMoveableWithSize(std::min(w, h), std::max(w, h)))
    record.element = *element;
  switch (car.ForwardDirection) {
    case EMoveDirection::Left: record.angle = 270, at.y += h - 1; break;
    case EMoveDirection::Right: record.angle = 90, at.x += w - 1; break;
    case EMoveDirection::Up: record.angle = 0; break;
    case EMoveDirection::Down: record.angle = 180, at.x += w - 1, at.y += h - 1; break;
  }
  record.position = at.ToVectorInt();
  record.ColorIndex = car.CarColorIndex;
  record.CarId = car.Id;
  record.MoveDirection = car.ForwardDirection;
  record.CarSize = car.CarSize;
  record.Width = w;
  record.Height = h;
  return record;
}

Dravolin::ObstacleData ObstacleRecordOf(const PObstacle& obs, const Dravolin::LevelDatabase& db) {
  Dravolin::ObstacleData record;
  if (const Dravolin::Obstacle* element = db.GetObstacle(obs.ObsType)) record.element = *element;
  record.position = obs.Position().ToVectorInt();
  record.angle = obs.Axis == EAxis::Horizontal ? 0 : 90;
  return record;
}

Dravolin::Level ConvertRandomizedLevel(const PGameLogic& logic) {
  const Dravolin::LevelDatabase& db = logic.GetLevelDatabase();
  Dravolin::Level level;
  level.size = {logic.Map().Width(), logic.Map().Height()};
  // Creates the list even when there are no cars, so readers such as FillCarColor find an empty
  // list and not an absent one.
  auto& cars = level.movableObjects.emplace();
  for (const PCarPtr& car : logic.GetCars()) cars.push_back(CarRecordOf(*car, db));
  auto& obstacles = level.obstacles.emplace();
  for (const PObstacle& obs : logic.GetObstacles()) obstacles.push_back(ObstacleRecordOf(obs, db));
  auto& humans = level.humans.emplace();
  for (const PHuman& human : logic.GetHumans()) {
    Dravolin::HumanData record;
    if (const Dravolin::Obstacle* element = db.GetObstacle(human.ObsType)) record.element = *element;
    if (!human.Path.empty()) record.position = human.Path.front().ToVectorInt();
    for (PPoint p : human.Path) record.Path.push_back(p.ToVectorInt());
    humans.push_back(std::move(record));
  }
  level.moves = 0;
  return level;
}

}  // namespace Vexlo
