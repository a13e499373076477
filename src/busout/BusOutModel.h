#pragma once
// A bus-out level as plain state: the route planner, the seats and the passenger draws, the slot
// reservation, the passengers' reservations, the walks to the cars, the boarding, the departures,
// the jam and the win. The game asks it at every move of the board and shows the steps it answers
// with; the level checker, the generator and the scripted player play its settled taps. One move
// per operation, no clock: the scene decides when a car arrives or a passenger sits down.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "busout/BOGridSystem.h"
#include "busout/BusStationRules.h"
#include "engine/Random.h"
#include "levels/LevelConfig.h"

namespace Vexlo {

/// The queue's colour draws where they stand: the seats of each colour not yet drawn, the queue's
/// generator, the colour of the last run, the run lengths allowed, and the run drawn but not yet
/// used up (the scripted level's whole queue).
struct PassengerDraw {
  ColourCounts counts;
  engine::Rng rng;
  int32_t previous = -1;
  std::vector<int32_t> lengths;
  std::vector<int32_t> run;

  /// The next colour to enter the queue, a new run drawn when the last one is used up; -1 when
  /// no colour has seats left (or no run length is allowed).
  int32_t Next();
  /// Gives a colour's seat back to the counts (a recoloured passenger, an unused run).
  void CountBack(int32_t colour);
  /// A queue of the given colours in that order; colours a revive gives back are drawn in runs of 1.
  static PassengerDraw Fixed(std::vector<int32_t> colours);
};

/// The passengers' colours in queue order while nobody revives: the draws run until every seat
/// counted has its passenger (a fixed queue: until its colours are used up).
std::vector<int32_t> DrawnPassengers(PassengerDraw draw);

/// Everything a level is played with that the taps cannot change: the cars' colours and seats,
/// the passengers' draws, the slot row and the queue's places.
struct BusOutRules {
  /// Slots in a row; only the Available ones take cars.
  static constexpr size_t kSlots = 8;
  /// Places of the passenger queue.
  static constexpr int32_t kPlaces = 8;

  std::vector<int32_t> colours, seats;
  /// The passengers' colours in queue order, as the draws give them while nobody revives.
  std::vector<int32_t> passengers;
  /// The draws at the level's start (the passengers above come from them).
  PassengerDraw draw;
  std::array<bool, kSlots> available{};
  /// Cars that must leave first, one after the other, each only once the ones before it have left.
  std::vector<int32_t> scriptedOrder;
  /// A short name of the variant: "script", or "odd"/"even" with "prev none" or "prev <colour>".
  std::string name;
};

/// The rules of the scripted first level: 4 slots, car k coloured k, passengers by spawn order,
/// cars 0-3 in turn before the rest.
BusOutRules ScriptedBusOutRules(const Quazzle::LevelConfig& level);
/// The plain rules for one run mode and starting previous colour (-1: none), colours seeded for
/// the level number; the passenger draws run on the generator as the spawner leaves it.
BusOutRules PlainBusOutRules(const Quazzle::LevelConfig& level, int32_t paletteSize, int32_t levelNumber, bool even,
                             int32_t previous);
/// Every variant a level can meet under the plain rules, whatever counter it is played at: odd and
/// even runs x a previous colour of none or each colour of the level.
std::vector<BusOutRules> PlainBusOutVariants(const Quazzle::LevelConfig& level, int32_t paletteSize);
/// The number of distinct car colours the plain rules give the level.
int32_t BusOutColourCount(const Quazzle::LevelConfig& level, int32_t paletteSize);

/// One thing a move of the board did, with what the scene needs to show it. Passengers are
/// numbered in the order they enter the queue, from 0.
struct BusOutStep {
  enum class Kind : uint8_t {
    /// A tap with no free Available slot: the parking notice, nothing moves.
    NoSlot,
    /// A tap that changes nothing: the car is gone or the script holds it, or the level is decided.
    Refused,
    /// A tap whose route is blocked (route: the grid's result, hitCar: the car in the way).
    Bumped,
    /// The car left the grid and drives to slot, which it holds from now on.
    Reserved,
    /// The car stands in its slot and takes passengers.
    Parked,
    /// passenger reserved a seat in car.
    Matched,
    /// passenger of colour entered the queue at place.
    Entered,
    /// The head passenger left the queue for car at slot; left: passengers still to leave the queue.
    Leaving,
    /// passenger sat down in car, on seat (from 0).
    Boarded,
    /// Every seat of car is reserved and taken: it leaves next.
    Full,
    /// car left slot, which is free again.
    Departed,
    /// The revive dropped passenger's reservation and gave it colour.
    Recoloured,
    /// The station is jammed: the level is lost.
    Jammed,
    /// The level is won.
    Won,
  };
  Kind kind;
  int32_t car = -1, slot = -1, passenger = -1, colour = -1;
  /// The seat (Boarded), the queue place (Entered), the passengers left (Leaving).
  int32_t count = -1;
  Quazzle::GridSystem::PathResult route = Quazzle::GridSystem::PathResult::Success;
  int32_t hitCar = -1;
  bool operator==(const BusOutStep&) const = default;
};
using BusOutSteps = std::vector<BusOutStep>;

class BusOutModel {
 public:
  enum class Outcome { Playing, Won, Jammed };
  /// Parked: the car left the grid for a slot; Bumped: its route is blocked (nothing changes);
  /// Refused: no free slot, the script holds it, it is gone, or the level is decided.
  enum class TapResult { Parked, Bumped, Refused };
  /// Where a car of the level stands.
  enum class CarPhase : uint8_t { OnGrid, Driving, Parked, Gone };

  /// The level at its start: the first passengers in the queue, nothing parked.
  BusOutModel(const Quazzle::LevelConfig& level, std::shared_ptr<const BusOutRules> rules);
  BusOutModel(const BusOutModel& other);
  BusOutModel& operator=(const BusOutModel& other);

  // ---- the moves of the board, each answered with its steps ----

  /// A tap on the car: NoSlot, Refused, Bumped, or Reserved (it leaves the grid for the first free
  /// Available slot and drives there; the slot counts as taken, not yet as working).
  void TapCar(int32_t car, BusOutSteps& out);
  /// The driving car reached its slot: Parked, then a reservation for every waiting passenger in
  /// queue order that the rule gives one.
  void Arrive(int32_t car, BusOutSteps& out);
  /// The matching step, once the head stands at its place: with a reserved car the head leaves
  /// for it (Leaving) and the queue refills from behind (Entered, Matched); without one, Jammed
  /// when the station is jammed, else nothing. Nothing once the level is decided.
  void MatchHead(BusOutSteps& out);
  /// A passenger on its way reached the car: Boarded; Full when it was the last seat.
  void Board(int32_t car, BusOutSteps& out);
  /// The full car leaves its slot: Departed, and Won when nobody is left to come, nobody waits and
  /// no car stands parked. A car that is not full stays.
  void Depart(int32_t car, BusOutSteps& out);
  /// The revive after a jam: parked cars drop the reservations of passengers still waiting, who
  /// take the colours the cars still lack (Recoloured), then reserve again (Matched); the level
  /// plays on.
  void Revive(BusOutSteps& out);
  /// A Locked slot becomes Available.
  void UnlockSlot(int32_t slot);

  // ---- the checker's settled taps ----

  /// Taps the car and lets the board settle: it parks, the waiting passengers reserve, the heads
  /// leave in turn, the passengers sit down, full cars leave; then the jam and the win are decided.
  TapResult Tap(int32_t car);
  /// What a tap on the car would do now, changing nothing.
  TapResult Probe(int32_t car) const;

  Outcome GetOutcome() const { return outcome_; }
  bool OnGrid(int32_t car) const { return Phase(car) == CarPhase::OnGrid; }
  CarPhase Phase(int32_t car) const { return cars_[static_cast<size_t>(car)].phase; }
  /// The slot the car holds (driving in or parked), or -1.
  int32_t SlotOf(int32_t car) const { return cars_[static_cast<size_t>(car)].slot; }
  int32_t CarCount() const { return static_cast<int32_t>(cars_.size()); }
  const BusOutRules& Rules() const { return *rules_; }
  /// A free Available slot is left.
  bool HasFreeSlot() const { return FreeSlot().has_value(); }
  /// The colours still to leave the queue, head first (waiting, then still to come).
  std::vector<int32_t> ColoursToCome() const;
  /// Passengers still to leave the queue (the sign).
  int32_t PassengersLeft() const { return total_ - nextToLeave_; }
  /// Passengers still to enter the queue plus those waiting in it.
  int32_t PassengersOnLevel() const { return total_ - nextToEnter_ + static_cast<int32_t>(queue_.size()); }
  size_t WaitingCount() const { return queue_.size(); }
  /// The number and the colour of the passenger at queue place k (head 0).
  int32_t WaitingId(size_t k) const { return queue_[k].id; }
  int32_t WaitingColour(size_t k) const { return queue_[k].colour; }
  /// The slot of the car the waiting passenger id reserved a seat in; -1 for none.
  int32_t ReservedSlot(int32_t id) const;
  /// Passengers still to enter the queue.
  int32_t PassengersToEnter() const { return total_ - nextToEnter_; }
  /// The colours drawn for the next passengers to enter, not yet in the queue.
  const std::vector<int32_t>& PendingColours() const { return draw_.run; }
  /// The colour of the last run drawn (the queue keeps it for the next level).
  int32_t PreviousColour() const { return draw_.previous; }
  /// A compact key of the settled state, equal exactly for equal states.
  std::string Key() const;

 private:
  struct Car {
    CarPhase phase = CarPhase::OnGrid;
    int32_t slot = -1;
    int32_t seated = 0;
  };
  struct Waiting {
    int32_t id;
    int32_t colour;
    int32_t slot;  // the slot of the reserved car, or -1
  };
  std::shared_ptr<const Quazzle::LevelConfig> level_;
  std::shared_ptr<const BusOutRules> rules_;
  std::unique_ptr<BOGridSystem> grid_;
  std::vector<Car> cars_;
  std::array<SlotSnapshot, BusOutRules::kSlots> slots_{};
  std::array<int32_t, BusOutRules::kSlots> slotCar_{};
  std::vector<Waiting> queue_;
  PassengerDraw draw_;
  int32_t total_ = 0, nextToEnter_ = 0, nextToLeave_ = 0;
  bool revived_ = false;
  Outcome outcome_ = Outcome::Playing;
  // The settled tap's steps, kept between taps.
  BusOutSteps scratch_;

  /// The first free Available slot in row order, as the station reserves it.
  std::optional<size_t> FreeSlot() const;
  bool ScriptAllows(int32_t car) const;
  void Enter(int32_t place, BusOutSteps& out);
  void Reserve(Waiting& passenger, BusOutSteps& out);
  void Refill(BusOutSteps& out);
};

/// What the search found for one variant: the winning tap order (empty when none was proven) and
/// the settled states it visited.
struct BusOutProof {
  bool proven = false;
  std::vector<int32_t> taps;
  int64_t nodes = 0;
};
/// Looks for a tap order that wins under the rules; a level it cannot prove within maxNodes
/// settled states is not proven, never called winnable.
BusOutProof ProveBusOutLevel(const Quazzle::LevelConfig& level, const BusOutRules& rules, int64_t maxNodes = 400000);
/// A tap order that ends in a jam, when the search finds one within maxNodes states.
std::optional<std::vector<int32_t>> FindBusOutJam(const Quazzle::LevelConfig& level, const BusOutRules& rules,
                                                  int64_t maxNodes = 20000);

}  // namespace Vexlo
