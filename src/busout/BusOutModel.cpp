#include "busout/BusOutModel.h"

#include <algorithm>
#include <unordered_set>

#include "busout/BusOutLevelRules.h"
#include "busout/BusStationController.h"
#include "levels/LevelCheck.h"

namespace Vexlo {
namespace {

std::array<bool, BusOutRules::kSlots> AvailableRow(bool scripted) {
  const BusStationController::SlotPattern pattern = BusStationController::SlotPatternFor(scripted);
  std::array<bool, BusOutRules::kSlots> row{};
  for (size_t i = 0; i < row.size(); ++i) row[i] = pattern.states[i] == BusStationController::State::Available;
  return row;
}

/// The passengers' colours in the order the queue takes them: runs drawn as the queue draws them,
/// one run whenever the drawn colours are used up, until every seat has its passenger.
std::vector<int32_t> DrawPassengers(ColourCounts counts, engine::Rng rng, bool even, int32_t previous) {
  int32_t total = 0;
  for (const auto& entry : counts) total += entry.second;
  OddEvenPassenger mode;
  mode.modes.odd = !even;
  mode.modes.even = even;
  const std::span<const int32_t> lengths = BusStationRules::RunLengths(mode, 1);
  std::vector<int32_t> passengers, run;
  while (static_cast<int32_t>(passengers.size()) < total) {
    if (run.empty()) BusStationRules::DrawColourRun(lengths, counts, previous, run, rng);
    if (run.empty()) break;
    passengers.push_back(run.front());
    run.erase(run.begin());
  }
  return passengers;
}

}  // namespace

BusOutRules ScriptedBusOutRules(const Quazzle::LevelConfig& level) {
  BusOutRules rules;
  rules.name = "script";
  rules.seats = BusOutSeats(level._listCars);
  for (size_t i = 0; i < level._listCars.size(); ++i) {
    rules.colours.push_back(static_cast<int32_t>(i));
    rules.passengers.insert(rules.passengers.end(), static_cast<size_t>(rules.seats[i]), static_cast<int32_t>(i));
  }
  rules.available = AvailableRow(true);
  for (int32_t k = 0; k < 4 && k < static_cast<int32_t>(level._listCars.size()); ++k) rules.scriptedOrder.push_back(k);
  return rules;
}

BusOutRules PlainBusOutRules(const Quazzle::LevelConfig& level, int32_t paletteSize, int32_t levelNumber, bool even,
                             int32_t previous) {
  engine::Rng rng;
  BusOutCarPlan plan = PlanBusOutCars(rng, level, levelNumber, paletteSize, false);
  BusOutRules rules;
  rules.name = std::string(even ? "even" : "odd") + " prev " + (previous < 0 ? "none" : std::to_string(previous));
  rules.colours = std::move(plan.colours);
  rules.seats = std::move(plan.seats);
  rules.passengers = DrawPassengers(plan.totals.Entries(), rng, even, previous);
  rules.available = AvailableRow(false);
  return rules;
}

std::vector<BusOutRules> PlainBusOutVariants(const Quazzle::LevelConfig& level, int32_t paletteSize) {
  engine::Rng rng;
  const BusOutCarPlan plan = PlanBusOutCars(rng, level, 0, paletteSize, false);
  std::vector<int32_t> previous{-1};
  for (const auto& [colour, seats] : plan.totals.Entries()) previous.push_back(colour);
  std::vector<BusOutRules> variants;
  for (bool even : {false, true})
    for (int32_t p : previous) variants.push_back(PlainBusOutRules(level, paletteSize, 0, even, p));
  return variants;
}

int32_t BusOutColourCount(const Quazzle::LevelConfig& level, int32_t paletteSize) {
  engine::Rng rng;
  return static_cast<int32_t>(PlanBusOutCars(rng, level, 0, paletteSize, false).totals.Entries().size());
}

// ---- the model ----

BusOutModel::BusOutModel(const Quazzle::LevelConfig& level, std::shared_ptr<const BusOutRules> rules)
    : level_(std::make_shared<const Quazzle::LevelConfig>(Quazzle::WithCarIndices(level))), rules_(std::move(rules)), grid_(std::make_unique<BOGridSystem>(*level_)),
      onGrid_(level_->_listCars.size(), true) {
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].available = rules_->available[i];
  slotCar_.fill(-1);
  const auto first = std::min<size_t>(BusOutRules::kPlaces, rules_->passengers.size());
  for (size_t k = 0; k < first; ++k) Enter();
}

BusOutModel::BusOutModel(const BusOutModel& other) { *this = other; }

BusOutModel& BusOutModel::operator=(const BusOutModel& other) {
  if (this == &other) return *this;
  level_ = other.level_;
  rules_ = other.rules_;
  // The grid is rebuilt from the level with the gone cars freed: the same cells as the other's.
  grid_ = std::make_unique<BOGridSystem>(*level_);
  onGrid_ = other.onGrid_;
  for (size_t i = 0; i < onGrid_.size(); ++i)
    if (!onGrid_[i]) grid_->FreeCar(level_->_listCars[i]);
  slots_ = other.slots_;
  slotCar_ = other.slotCar_;
  queue_ = other.queue_;
  nextToEnter_ = other.nextToEnter_;
  nextToLeave_ = other.nextToLeave_;
  outcome_ = other.outcome_;
  return *this;
}

std::optional<size_t> BusOutModel::FreeSlot() const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].available && slotCar_[i] < 0) return i;
  return std::nullopt;
}

bool BusOutModel::ScriptAllows(int32_t car) const {
  for (int32_t scripted : rules_->scriptedOrder)
    if (OnGrid(scripted)) return car == scripted;
  return true;
}

BusOutModel::TapResult BusOutModel::Probe(int32_t car) const {
  if (outcome_ != Outcome::Playing || car < 0 || car >= CarCount() || !OnGrid(car) || !ScriptAllows(car))
    return TapResult::Refused;
  if (!FreeSlot()) return TapResult::Refused;
  const Quazzle::GridSystem::Tap plan = grid_->PlanTap(level_->_listCars[static_cast<size_t>(car)]);
  return plan.Result == Quazzle::GridSystem::PathResult::Success ? TapResult::Parked : TapResult::Bumped;
}

BusOutModel::TapResult BusOutModel::Tap(int32_t car) {
  const TapResult result = Probe(car);
  if (result != TapResult::Parked) return result;
  const auto index = static_cast<size_t>(car);
  grid_->TapCar(level_->_listCars[index]);
  onGrid_[index] = false;
  const size_t slot = *FreeSlot();
  SlotSnapshot& parked = slots_[slot];
  parked.working = true;
  parked.colour = rules_->colours[index];
  parked.seats = rules_->seats[index];
  parked.seatsToMatch = parked.seats;
  parked.hasReservation = false;
  parked.coming = 0;
  slotCar_[slot] = car;
  for (Waiting& waiting : queue_) Reserve(waiting);
  Settle();
  return result;
}

void BusOutModel::Enter() {
  queue_.push_back({rules_->passengers[static_cast<size_t>(nextToEnter_++)], -1});
  Reserve(queue_.back());
}

void BusOutModel::Reserve(Waiting& passenger) {
  if (passenger.slot >= 0) return;
  const std::optional<size_t> chosen = BusStationRules::ChooseSlotForPassenger(slots_, passenger.colour);
  if (!chosen) return;
  passenger.slot = static_cast<int32_t>(*chosen);
  --slots_[*chosen].seatsToMatch;
  slots_[*chosen].hasReservation = true;
}

void BusOutModel::Settle() {
  const auto total = static_cast<int32_t>(rules_->passengers.size());
  // The heads leave for their cars in turn, the queue refilling behind them, until a head has none.
  while (PassengersLeft() > 0) {
    if (queue_.empty() || queue_.front().slot < 0) {
      if (BusStationRules::IsStationJammed(slots_)) {
        outcome_ = Outcome::Jammed;
        return;
      }
      break;
    }
    ++slots_[static_cast<size_t>(queue_.front().slot)].coming;
    ++nextToLeave_;
    queue_.erase(queue_.begin());
    while (static_cast<int32_t>(queue_.size()) < BusOutRules::kPlaces && nextToEnter_ < total) Enter();
  }
  // A car whose every seat has its passenger on the way boards them and leaves.
  for (size_t i = 0; i < slots_.size(); ++i) {
    SlotSnapshot& slot = slots_[i];
    if (!slot.working || slot.coming != slot.seats) continue;
    slot = SlotSnapshot{};
    slot.available = rules_->available[i];
    slotCar_[i] = -1;
    if (BusStationRules::IsReadyToFinish(true, PassengersLeft(), queue_.size(), slots_)) outcome_ = Outcome::Won;
  }
}

std::vector<int32_t> BusOutModel::ColoursToCome() const {
  std::vector<int32_t> colours;
  for (const Waiting& w : queue_) colours.push_back(w.colour);
  colours.insert(colours.end(), rules_->passengers.begin() + nextToEnter_, rules_->passengers.end());
  return colours;
}

std::string BusOutModel::Key() const {
  std::string key;
  key.reserve(onGrid_.size() + slots_.size() * 3 + queue_.size() + 2);
  for (bool on : onGrid_) key.push_back(on ? '1' : '0');
  for (size_t i = 0; i < slots_.size(); ++i) {
    key.push_back(static_cast<char>(slotCar_[i] + 1));
    key.push_back(static_cast<char>(slots_[i].seatsToMatch));
    key.push_back(static_cast<char>(slots_[i].coming));
  }
  for (const Waiting& w : queue_) key.push_back(static_cast<char>(w.slot + 1));
  key.push_back(static_cast<char>(outcome_));
  key += std::to_string(nextToLeave_);
  return key;
}

// ---- the search ----

namespace {

/// A depth-first search over settled states, each state visited once; a goal ends it.
class BusOutSearch {
 public:
  BusOutSearch(BusOutModel::Outcome goal, int64_t maxNodes) : goal_(goal), maxNodes_(maxNodes) {}

  bool Run(const BusOutModel& model) {
    if (model.GetOutcome() == goal_) return true;
    if (model.GetOutcome() != BusOutModel::Outcome::Playing || nodes_ >= maxNodes_) return false;
    ++nodes_;
    if (!seen_.insert(model.Key()).second) return false;
    for (int32_t car : Candidates(model)) {
      BusOutModel next = model;
      next.Tap(car);
      taps_.push_back(car);
      if (Run(next)) return true;
      taps_.pop_back();
    }
    return false;
  }

  const std::vector<int32_t>& Taps() const { return taps_; }
  int64_t Nodes() const { return nodes_; }

 private:
  /// The cars that can park now, those whose passengers come soonest first when winning (they
  /// empty the queue), last when looking for a jam.
  std::vector<int32_t> Candidates(const BusOutModel& model) const {
    const std::vector<int32_t> coming = model.ColoursToCome();
    std::vector<std::pair<size_t, int32_t>> ranked;
    for (int32_t car = 0; car < model.CarCount(); ++car) {
      if (model.Probe(car) != BusOutModel::TapResult::Parked) continue;
      const int32_t colour = model.Rules().colours[static_cast<size_t>(car)];
      const auto first = static_cast<size_t>(std::find(coming.begin(), coming.end(), colour) - coming.begin());
      ranked.emplace_back(first, car);
    }
    std::stable_sort(ranked.begin(), ranked.end());
    if (goal_ == BusOutModel::Outcome::Jammed) std::reverse(ranked.begin(), ranked.end());
    std::vector<int32_t> cars;
    for (const auto& entry : ranked) cars.push_back(entry.second);
    return cars;
  }

  BusOutModel::Outcome goal_;
  int64_t maxNodes_;
  int64_t nodes_ = 0;
  std::unordered_set<std::string> seen_;
  std::vector<int32_t> taps_;
};

}  // namespace

BusOutProof ProveBusOutLevel(const Quazzle::LevelConfig& level, const BusOutRules& rules, int64_t maxNodes) {
  const BusOutModel start(level, std::make_shared<const BusOutRules>(rules));
  BusOutSearch search(BusOutModel::Outcome::Won, maxNodes);
  BusOutProof proof;
  proof.proven = search.Run(start);
  proof.nodes = search.Nodes();
  if (proof.proven) proof.taps = search.Taps();
  return proof;
}

std::optional<std::vector<int32_t>> FindBusOutJam(const Quazzle::LevelConfig& level, const BusOutRules& rules,
                                                  int64_t maxNodes) {
  const BusOutModel start(level, std::make_shared<const BusOutRules>(rules));
  BusOutSearch search(BusOutModel::Outcome::Jammed, maxNodes);
  if (!search.Run(start)) return std::nullopt;
  return search.Taps();
}

}  // namespace Vexlo
