#pragma once
// A bus-out level as plain state, played by the game's own rules: the route planner, the colour
// seeding, the seats and the passenger draws, the reservation, jam and win rules. It steps from one
// settled board to the next, as a player sees it who lets the board settle before each tap, so the
// level checker, the generator and the scripted player all decide by what the game would do.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "busout/BOGridSystem.h"
#include "busout/BusStationRules.h"
#include "levels/LevelConfig.h"

namespace Vexlo {

/// Everything a level is played with that the taps cannot change: the cars' colours and seats,
/// the passengers' colours in queue order, the slot row and the queue's places.
struct BusOutRules {
  /// Slots in a row; only the Available ones take cars.
  static constexpr size_t kSlots = 8;
  /// Places of the passenger queue.
  static constexpr int32_t kPlaces = 8;

  std::vector<int32_t> colours, seats;
  std::vector<int32_t> passengers;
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

class BusOutModel {
 public:
  enum class Outcome { Playing, Won, Jammed };
  /// Parked: the car left the grid for a slot; Bumped: its route is blocked (nothing changes);
  /// Refused: no free slot, the script holds it, it is gone, or the level is decided.
  enum class TapResult { Parked, Bumped, Refused };

  /// The level at its start: the first passengers in the queue, nothing parked.
  BusOutModel(const Quazzle::LevelConfig& level, std::shared_ptr<const BusOutRules> rules);
  BusOutModel(const BusOutModel& other);
  BusOutModel& operator=(const BusOutModel& other);

  /// Taps the car and lets the board settle: it parks, the waiting passengers reserve, the heads
  /// leave in turn, full cars leave; then the jam and the win are decided.
  TapResult Tap(int32_t car);
  /// What a tap on the car would do now, changing nothing.
  TapResult Probe(int32_t car) const;
  Outcome GetOutcome() const { return outcome_; }
  bool OnGrid(int32_t car) const { return onGrid_[static_cast<size_t>(car)]; }
  int32_t CarCount() const { return static_cast<int32_t>(onGrid_.size()); }
  const BusOutRules& Rules() const { return *rules_; }
  /// The colours still to leave the queue, head first (waiting, then still to come).
  std::vector<int32_t> ColoursToCome() const;
  /// Passengers still to leave the queue (the sign).
  int32_t PassengersLeft() const { return static_cast<int32_t>(rules_->passengers.size()) - nextToLeave_; }
  /// A compact key of the settled state, equal exactly for equal states.
  std::string Key() const;

 private:
  struct Waiting {
    int32_t colour;
    int32_t slot;  // the slot of the reserved car, or -1
  };
  std::shared_ptr<const Quazzle::LevelConfig> level_;
  std::shared_ptr<const BusOutRules> rules_;
  std::unique_ptr<BOGridSystem> grid_;
  std::vector<bool> onGrid_;
  std::array<SlotSnapshot, BusOutRules::kSlots> slots_{};
  std::array<int32_t, BusOutRules::kSlots> slotCar_{};
  std::vector<Waiting> queue_;
  int32_t nextToEnter_ = 0, nextToLeave_ = 0;
  Outcome outcome_ = Outcome::Playing;

  /// The first free Available slot in row order, as the station reserves it.
  std::optional<size_t> FreeSlot() const;
  bool ScriptAllows(int32_t car) const;
  void Enter();
  void Reserve(Waiting& passenger);
  void Settle();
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
