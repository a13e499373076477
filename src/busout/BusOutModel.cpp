/*
 * Plays a bus-out level without a scene and searches its taps for a win or a jam. The rules
 * objects fix the cars' colours and seats and the passenger draw, and the model starts from them
 * with its waiting row filled. A car passes through TapCar, Arrive, Board and Depart while
 * MatchHead sends passengers off the front of the row; these report what happened as steps, and
 * Tap runs them all until the state settles. cars_, slots_ and slotCar_ describe the same parking
 * row and must change together. The search copies a model, taps the copy and recognises repeated
 * states by Key.
 */
#include "busout/BusOutModel.h"

#include <algorithm>
#include <unordered_set>

#include "busout/BusOutLevelRules.h"
#include "busout/BusStationController.h"
#include "levels/LevelCheck.h"

namespace Vexlo {
namespace {

// Slots in any state other than Available start closed; UnlockSlot can open them later.
std::array<bool, BusOutRules::kSlots> AvailableRow(bool scripted) {
  const BusStationController::SlotPattern pattern = BusStationController::SlotPatternFor(scripted);
  std::array<bool, BusOutRules::kSlots> row{};
  for (size_t i = 0; i < row.size(); ++i) row[i] = pattern.states[i] == BusStationController::State::Available;
  return row;
}

}  // namespace

// Car i gets colour i and its passengers come as one block in car order: seats of 4 and 6 give
// four passengers of colour 0, then six of colour 1.
BusOutRules ScriptedBusOutRules(const Quazzle::LevelConfig& level) {
  BusOutRules rules;
  rules.name = "script";
  rules.seats = BusOutSeats(level._listCars);
  for (size_t i = 0; i < level._listCars.size(); ++i) {
    rules.colours.push_back(static_cast<int32_t>(i));
    rules.passengers.insert(rules.passengers.end(), static_cast<size_t>(rules.seats[i]), static_cast<int32_t>(i));
    rules.draw.counts.emplace_back(static_cast<int32_t>(i), rules.seats[i]);
  }
  // The queue takes the cars' colours in spawn order: one run holding every passenger.
  rules.draw.run = rules.passengers;
  rules.available = AvailableRow(true);
  // At most the first four cars are scripted; a level with 3 cars scripts 0, 1, 2.
  for (int32_t k = 0; k < 4 && k < static_cast<int32_t>(level._listCars.size()); ++k) rules.scriptedOrder.push_back(k);
  return rules;
}

BusOutRules PlainBusOutRules(const Quazzle::LevelConfig& level, int32_t paletteSize, int32_t levelNumber, bool even,
                             int32_t previous) {
  engine::Rng rng;
  // Must run before rng is copied into the draw below, since the passenger runs continue from the
  // state the car colours leave behind.
  BusOutCarPlan plan = PlanBusOutCars(rng, level, levelNumber, paletteSize, false);
  BusOutRules rules;
  rules.name = std::string(even ? "even" : "odd") + " prev " + (previous < 0 ? "none" : std::to_string(previous));
  rules.colours = std::move(plan.colours);
  rules.seats = std::move(plan.seats);
  OddEvenPassenger mode;
  mode.modes.odd = !even;
  mode.modes.even = even;
  const std::span<const int32_t> lengths = BusStationRules::RunLengths(mode, 1);
  // totals was not moved out of the plan above, so its entries are still there to copy, in
  // first-appearance order.
  rules.draw.counts = plan.totals.Entries();
  rules.draw.rng = rng;
  rules.draw.previous = previous;
  // Copied into the rules, so they keep no view of what RunLengths returned.
  rules.draw.lengths.assign(lengths.begin(), lengths.end());
  // Passed by value: listing the passengers uses up a copy, and rules.draw stays at its start for
  // the model to draw the same colours again.
  rules.passengers = DrawnPassengers(rules.draw);
  rules.available = AvailableRow(false);
  return rules;
}

// The first run depends on the colour drawn before it, so each possible previous colour gets its
// own rules, with -1 for none. A level with 3 colours gives (1 + 3) x 2 = 8 variants, the odd ones
// first.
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

// Counts the colours the cars actually drew, which can be fewer than the palette or the level's
// limit allows.
int32_t BusOutColourCount(const Quazzle::LevelConfig& level, int32_t paletteSize) {
  engine::Rng rng;
  return static_cast<int32_t>(PlanBusOutCars(rng, level, 0, paletteSize, false).totals.Entries().size());
}

// ---- the draws ----

std::vector<int32_t> DrawnPassengers(PassengerDraw draw) {
  int32_t total = 0;
  for (const auto& entry : draw.counts) total += entry.second;
  // Without counts the draw is a fixed run, so its length is the total.
  if (draw.counts.empty()) total = static_cast<int32_t>(draw.run.size());
  std::vector<int32_t> passengers;
  while (static_cast<int32_t>(passengers.size()) < total) {
    const int32_t colour = draw.Next();
    // The draw has run dry before total was reached; without this the loop would not end.
    if (colour < 0) break;
    passengers.push_back(colour);
  }
  return passengers;
}

// A new run is drawn once the old one is used up, and -1 means nothing is left to draw. Counts,
// previous colour, run and generator all live in the draw, so a copy yields the same colours as
// the original.
int32_t PassengerDraw::Next() {
  if (run.empty() && !counts.empty() && !lengths.empty()) BusStationRules::DrawColourRun(lengths, counts, previous, run, rng);
  if (run.empty()) return -1;
  const int32_t colour = run.front();
  run.erase(run.begin());
  return colour;
}

// A colour with no entry gets a new one, but -1, the mark of an empty draw, is not turned into
// one.
void PassengerDraw::CountBack(int32_t colour) {
  auto it = std::find_if(counts.begin(), counts.end(), [colour](const auto& e) { return e.first == colour; });
  if (it != counts.end()) ++it->second;
  else if (colour >= 0) counts.emplace_back(colour, 1);
}

// With no counts, Next hands out exactly these colours and then -1, until CountBack puts some
// back.
PassengerDraw PassengerDraw::Fixed(std::vector<int32_t> colours) {
  PassengerDraw draw;
  draw.run = std::move(colours);
  // Colours given back by a revive are drawn one at a time.
  draw.lengths = {1};
  return draw;
}

// ---- the model ----

BusOutModel::BusOutModel(const Quazzle::LevelConfig& level, std::shared_ptr<const BusOutRules> rules)
    : level_(std::make_shared<const Quazzle::LevelConfig>(Quazzle::WithCarIndices(level))), rules_(std::move(rules)),
      grid_(std::make_unique<BOGridSystem>(*level_)), cars_(level_->_listCars.size()), draw_(rules_->draw),
      total_(static_cast<int32_t>(rules_->passengers.size())) {
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].available = rules_->available[i];
  // -1 marks a slot that no car has claimed.
  slotCar_.fill(-1);
  const auto first = std::min<int32_t>(BusOutRules::kPlaces, total_);
  // The steps of the opening fill are dropped: the model starts with its row already filled.
  BusOutSteps entered;
  for (int32_t k = 0; k < first; ++k) Enter(k, entered);
}

BusOutModel::BusOutModel(const BusOutModel& other) { *this = other; }

BusOutModel& BusOutModel::operator=(const BusOutModel& other) {
  if (this == &other) return *this;
  level_ = other.level_;
  rules_ = other.rules_;
  // The grid is rebuilt from the level with the gone cars freed: the same cells as the other's.
  grid_ = std::make_unique<BOGridSystem>(*level_);
  cars_ = other.cars_;
  // Driving, parked and gone cars have all left the grid, so their cells are freed in the new one.
  for (size_t i = 0; i < cars_.size(); ++i)
    if (cars_[i].phase != CarPhase::OnGrid) grid_->FreeCar(level_->_listCars[i]);
  slots_ = other.slots_;
  slotCar_ = other.slotCar_;
  queue_ = other.queue_;
  draw_ = other.draw_;
  total_ = other.total_;
  nextToEnter_ = other.nextToEnter_;
  nextToLeave_ = other.nextToLeave_;
  revived_ = other.revived_;
  outcome_ = other.outcome_;
  return *this;
}

// A slot is claimed from the moment its car starts driving, so a car still on its way already
// blocks it. The first free slot in row order wins.
std::optional<size_t> BusOutModel::FreeSlot() const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].available && slotCar_[i] < 0) return i;
  return std::nullopt;
}

// While a scripted car is still on the grid, the first such car is the only one that may move.
// With the order 0, 1, 2, 3 and car 0 gone from the grid, only car 1 is allowed; after the last of
// them any car is.
bool BusOutModel::ScriptAllows(int32_t car) const {
  for (int32_t scripted : rules_->scriptedOrder)
    if (OnGrid(scripted)) return car == scripted;
  return true;
}

// Applies the same tests as TapCar without moving the car. A full row counts as Refused here,
// where TapCar reports it as NoSlot.
BusOutModel::TapResult BusOutModel::Probe(int32_t car) const {
  if (outcome_ != Outcome::Playing || car < 0 || car >= CarCount() || !OnGrid(car) || !ScriptAllows(car))
    return TapResult::Refused;
  if (!FreeSlot()) return TapResult::Refused;
  const Quazzle::GridSystem::Tap plan = grid_->PlanTap(level_->_listCars[static_cast<size_t>(car)]);
  return plan.Result == Quazzle::GridSystem::PathResult::Success ? TapResult::Parked : TapResult::Bumped;
}

void BusOutModel::TapCar(int32_t car, BusOutSteps& out) {
  if (outcome_ != Outcome::Playing || car < 0 || car >= CarCount() || !OnGrid(car) || !ScriptAllows(car)) {
    out.push_back({BusOutStep::Kind::Refused, car});
    return;
  }
  const std::optional<size_t> slot = FreeSlot();
  // The notice comes first, whatever the car's route.
  if (!slot) {
    out.push_back({BusOutStep::Kind::NoSlot, car});
    return;
  }
  const Quazzle::CarConfig& config = level_->_listCars[static_cast<size_t>(car)];
  const Quazzle::GridSystem::Tap plan = grid_->PlanTap(config);
  if (plan.Result != Quazzle::GridSystem::PathResult::Success) {
    BusOutStep bump{BusOutStep::Kind::Bumped, car};
    bump.route = plan.Result;
    bump.hitCar = plan.CarHitId;
    out.push_back(bump);
    return;
  }
  // Up to here neither cars_ nor slotCar_ has changed, so a refused or bumped tap leaves the car
  // where it was.
  grid_->TapCar(config);
  Car& state = cars_[static_cast<size_t>(car)];
  state.phase = CarPhase::Driving;
  state.slot = static_cast<int32_t>(*slot);
  // Claimed now rather than on arrival, so that another car tapped in the meantime gets a
  // different slot.
  slotCar_[*slot] = car;
  out.push_back({BusOutStep::Kind::Reserved, car, state.slot});
}

// Ignored unless the car is driving, so a second arrival cannot reset the counts of a slot that is
// already filling.
void BusOutModel::Arrive(int32_t car, BusOutSteps& out) {
  if (car < 0 || car >= CarCount() || Phase(car) != CarPhase::Driving) return;
  Car& state = cars_[static_cast<size_t>(car)];
  state.phase = CarPhase::Parked;
  SlotSnapshot& parked = slots_[static_cast<size_t>(state.slot)];
  parked.working = true;
  parked.colour = rules_->colours[static_cast<size_t>(car)];
  parked.seats = rules_->seats[static_cast<size_t>(car)];
  // seatsToMatch falls with each reservation, coming rises as passengers leave the row, and seated
  // follows coming. With 4 seats, 3 reserved, 2 of those off the row and 1 sitting, they are 1, 2
  // and 1.
  parked.seatsToMatch = parked.seats;
  parked.hasReservation = false;
  parked.coming = 0;
  out.push_back({BusOutStep::Kind::Parked, car, state.slot});
  // Front to back, so passengers nearer the head get the seats first.
  for (Waiting& waiting : queue_) Reserve(waiting, out);
}

// Ids count up from 0 in order of entry. The newcomer tries for a seat at once, as a parked car
// may already want its colour.
void BusOutModel::Enter(int32_t place, BusOutSteps& out) {
  ++nextToEnter_;
  queue_.push_back({nextToEnter_ - 1, draw_.Next(), -1});
  BusOutStep entered{BusOutStep::Kind::Entered};
  entered.passenger = queue_.back().id;
  entered.colour = queue_.back().colour;
  entered.count = place;
  out.push_back(entered);
  Reserve(queue_.back(), out);
}

void BusOutModel::Reserve(Waiting& passenger, BusOutSteps& out) {
  // A passenger keeps the slot it has; taking another would use up a second seat.
  if (passenger.slot >= 0) return;
  const std::optional<size_t> chosen = BusStationRules::ChooseSlotForPassenger(slots_, passenger.colour);
  if (!chosen) return;
  passenger.slot = static_cast<int32_t>(*chosen);
  --slots_[*chosen].seatsToMatch;
  slots_[*chosen].hasReservation = true;
  BusOutStep matched{BusOutStep::Kind::Matched, slotCar_[*chosen], passenger.slot};
  matched.passenger = passenger.id;
  out.push_back(matched);
}

void BusOutModel::Refill(BusOutSteps& out) {
  while (static_cast<int32_t>(queue_.size()) < BusOutRules::kPlaces && nextToEnter_ < total_)
    Enter(static_cast<int32_t>(queue_.size()), out);
}

// Only the head of the row can leave, so passengers behind an unmatched head wait even when they
// hold a seat. A head without a seat ends the game only if the station counts as jammed; otherwise
// nothing happens and the call can be repeated later.
void BusOutModel::MatchHead(BusOutSteps& out) {
  if (outcome_ != Outcome::Playing || PassengersLeft() <= 0) return;
  if (queue_.empty() || queue_.front().slot < 0) {
    if (BusStationRules::IsStationJammed(slots_)) {
      outcome_ = Outcome::Jammed;
      out.push_back({BusOutStep::Kind::Jammed});
    }
    return;
  }
  // A copy, because the erase below removes the queue's own entry.
  const Waiting head = queue_.front();
  ++slots_[static_cast<size_t>(head.slot)].coming;
  ++nextToLeave_;
  queue_.erase(queue_.begin());
  BusOutStep leaving{BusOutStep::Kind::Leaving, slotCar_[static_cast<size_t>(head.slot)], head.slot, head.id, head.colour};
  leaving.count = PassengersLeft();
  out.push_back(leaving);
  // Comes after the erase, which opened the place that the next passenger fills.
  Refill(out);
}

void BusOutModel::Board(int32_t car, BusOutSteps& out) {
  if (car < 0 || car >= CarCount() || Phase(car) != CarPhase::Parked) return;
  Car& state = cars_[static_cast<size_t>(car)];
  const SlotSnapshot& slot = slots_[static_cast<size_t>(state.slot)];
  // Only passengers who have left the row can sit down.
  if (state.seated >= slot.coming) return;
  BusOutStep boarded{BusOutStep::Kind::Boarded, car, state.slot};
  // The count is the seat's 0-based number: a car with 4 seats reports 0 to 3.
  boarded.count = state.seated++;
  out.push_back(boarded);
  if (slot.seatsToMatch == 0 && state.seated == slot.seats) out.push_back({BusOutStep::Kind::Full, car, state.slot});
}

void BusOutModel::Depart(int32_t car, BusOutSteps& out) {
  if (car < 0 || car >= CarCount() || Phase(car) != CarPhase::Parked) return;
  Car& state = cars_[static_cast<size_t>(car)];
  const auto slot = static_cast<size_t>(state.slot);
  // Only a full car leaves: every seat reserved and taken.
  if (slots_[slot].seatsToMatch != 0 || state.seated != slots_[slot].seats) return;
  slots_[slot] = SlotSnapshot{};
  // The reset wiped this flag along with the car's data. The slot was open when the car claimed
  // it, so it is opened again.
  slots_[slot].available = true;
  slotCar_[slot] = -1;
  state.phase = CarPhase::Gone;
  out.push_back({BusOutStep::Kind::Departed, car, state.slot});
  // Cleared after the step above, which still has to name the slot.
  state.slot = -1;
  // Tested after the slot is emptied, since the win test looks at the row as well as at the
  // passengers.
  if (BusStationRules::IsReadyToFinish(outcome_ == Outcome::Playing, PassengersLeft(), queue_.size(), slots_)) {
    outcome_ = Outcome::Won;
    out.push_back({BusOutStep::Kind::Won});
  }
}

// Recolours the waiting passengers so that the parked cars can fill. If colour 3 lacks 2 seats and
// colour 5 lacks 1, a row of four becomes 3, 3, 5 and one drawn colour; a row of two becomes 3, 3
// and the next to enter is 5.
void BusOutModel::Revive(BusOutSteps& out) {
  // What the parked cars lack once the waiting passengers' reservations are dropped, by colour in
  // row order.
  ColourCounts need;
  for (size_t s = 0; s < slots_.size(); ++s) {
    SlotSnapshot& slot = slots_[s];
    if (!slot.working) continue;
    for (Waiting& w : queue_)
      if (w.slot == static_cast<int32_t>(s)) {
        w.slot = -1;
        ++slot.seatsToMatch;
      }
    // Passengers already seated or on their way keep their seats, so the flag stays set for them.
    slot.hasReservation = slot.seatsToMatch < slot.seats;
    // A car with every seat reserved asks for nobody: an entry of 0 would never be used up.
    if (slot.seatsToMatch <= 0) continue;
    auto it = std::find_if(need.begin(), need.end(), [&slot](const auto& e) { return e.first == slot.colour; });
    if (it != need.end()) it->second += slot.seatsToMatch;
    else need.emplace_back(slot.colour, slot.seatsToMatch);
  }
  if (outcome_ == Outcome::Jammed) outcome_ = Outcome::Playing;
  if (need.empty()) return;
  revived_ = true;
  for (const Waiting& w : queue_) draw_.CountBack(w.colour);
  // The pending run goes back into the counts with the row's colours and is then cleared; keeping
  // it would hand the same colours out twice.
  for (int32_t colour : draw_.run) draw_.CountBack(colour);
  draw_.run.clear();
  auto take = [this](int32_t colour) {
    for (auto& [c, n] : draw_.counts)
      if (c == colour) --n;
  };
  for (Waiting& w : queue_) {
    if (need.empty()) {
      w.colour = draw_.Next();
    } else {
      auto& [colour, seats] = need.front();
      w.colour = colour;
      take(colour);
      // The entry is erased when used up, after its colour has been read, so the front of need is
      // the next colour still lacking.
      if (--seats <= 0) need.erase(need.begin());
    }
    BusOutStep recoloured{BusOutStep::Kind::Recoloured};
    recoloured.passenger = w.id;
    recoloured.colour = w.colour;
    out.push_back(recoloured);
    Reserve(w, out);
  }
  // Seats still lacking come with the next passengers to enter.
  for (const auto& [colour, seats] : need)
    for (int32_t k = 0; k < seats; ++k) {
      take(colour);
      draw_.run.push_back(colour);
    }
}

// Indexes outside the row are ignored. The outcome stays as it is, so a jammed model still refuses
// taps until Revive.
void BusOutModel::UnlockSlot(int32_t slot) {
  if (slot >= 0 && static_cast<size_t>(slot) < slots_.size()) slots_[static_cast<size_t>(slot)].available = true;
}

// One whole move, played until nothing more can happen. Parked is returned even when the move wins
// or jams the game; the outcome tells which.
BusOutModel::TapResult BusOutModel::Tap(int32_t car) {
  BusOutSteps& steps = scratch_;
  steps.clear();
  TapCar(car, steps);
  // The list was just cleared, so its first step is the verdict on this tap.
  if (steps.empty() || steps.front().kind != BusOutStep::Kind::Reserved)
    return !steps.empty() && steps.front().kind == BusOutStep::Kind::Bumped ? TapResult::Bumped : TapResult::Refused;
  Arrive(car, steps);
  // The heads leave for their cars in turn, the queue refilling behind them, until a head has none.
  for (int32_t left = PassengersLeft(); left > 0; left = PassengersLeft()) {
    // Runs before anyone boards, so a jam is judged with filled cars still in their slots.
    MatchHead(steps);
    // No passenger left this time, so the head has no seat or the game is over; without the break
    // the loop would spin.
    if (PassengersLeft() == left) break;
  }
  // Everyone on the way sits down, and every car that fills leaves, in row order.
  for (size_t s = 0; s < slots_.size(); ++s) {
    const int32_t parked = slotCar_[s];
    if (parked < 0 || !slots_[s].working) continue;
    while (cars_[static_cast<size_t>(parked)].seated < slots_[s].coming) Board(parked, steps);
    Depart(parked, steps);
  }
  return TapResult::Parked;
}

// -1 stands both for a waiting passenger without a seat and for one who is not in the row.
int32_t BusOutModel::ReservedSlot(int32_t id) const {
  for (const Waiting& w : queue_)
    if (w.id == id) return w.slot;
  return -1;
}

// Waiting passengers first, then those still to enter. Until a revive the rest can be read from
// the rules' list; after it that list no longer holds.
std::vector<int32_t> BusOutModel::ColoursToCome() const {
  std::vector<int32_t> colours;
  for (const Waiting& w : queue_) colours.push_back(w.colour);
  if (!revived_) {
    colours.insert(colours.end(), rules_->passengers.begin() + nextToEnter_, rules_->passengers.end());
    return colours;
  }
  // Drawing from a copy leaves the model's own draw where it is.
  PassengerDraw draw = draw_;
  for (int32_t k = nextToEnter_; k < total_; ++k) colours.push_back(draw.Next());
  return colours;
}

// Colours are left out: with taps alone the passenger order is fixed, so nextToLeave_ places the
// row within it. A revive changes that order. Seated counts are left out too, as in a settled
// state they equal coming. The + 1 turns the -1 of an empty slot into 0.
std::string BusOutModel::Key() const {
  std::string key;
  key.reserve(cars_.size() + slots_.size() * 3 + queue_.size() + 2);
  for (const Car& car : cars_) key.push_back(static_cast<char>('0' + static_cast<int>(car.phase)));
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

  // On success taps_ holds the path to the goal; on failure it is as it was before the call. The
  // depth is at most the number of cars, since each candidate tap takes one off the grid.
  bool Run(const BusOutModel& model) {
    if (model.GetOutcome() == goal_) return true;
    if (model.GetOutcome() != BusOutModel::Outcome::Playing || nodes_ >= maxNodes_) return false;
    // Counted before the lookup, so repeated states use up the limit as well.
    ++nodes_;
    if (!seen_.insert(model.Key()).second) return false;
    for (int32_t car : Candidates(model)) {
      // Moves cannot be undone, so each one is tried on a copy.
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
      // A colour that no longer comes gets the list's length and so ranks behind all others.
      const auto first = static_cast<size_t>(std::find(coming.begin(), coming.end(), colour) - coming.begin());
      ranked.emplace_back(first, car);
    }
    // Equal positions fall back to the car number. If colours 2, 2, 0 are to come, a car of colour
    // 2 ranks at 0 and one of colour 0 at 2; the search for a jam tries them in reverse.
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

// An unproven result can also mean that maxNodes ran out, so it does not show that the level
// cannot be won; taps is then empty.
BusOutProof ProveBusOutLevel(const Quazzle::LevelConfig& level, const BusOutRules& rules, int64_t maxNodes) {
  const BusOutModel start(level, std::make_shared<const BusOutRules>(rules));
  BusOutSearch search(BusOutModel::Outcome::Won, maxNodes);
  BusOutProof proof;
  proof.proven = search.Run(start);
  proof.nodes = search.Nodes();
  if (proof.proven) proof.taps = search.Taps();
  return proof;
}

// Nothing found may likewise mean that the limit was reached. The taps lead to the first jam met,
// not to the shortest one.
std::optional<std::vector<int32_t>> FindBusOutJam(const Quazzle::LevelConfig& level, const BusOutRules& rules,
                                                  int64_t maxNodes) {
  const BusOutModel start(level, std::make_shared<const BusOutRules>(rules));
  BusOutSearch search(BusOutModel::Outcome::Jammed, maxNodes);
  if (!search.Run(start)) return std::nullopt;
  return search.Taps();
}

}  // namespace Vexlo
