#pragma once
// The rules that decide a bus-out level, as plain functions of plain values: where the slots and
// the station road lie, which parked car a passenger reserves, when the station is jammed and when
// the level is won, and the colour runs of the passenger queue. The station, the queue and the
// level checker call these same functions, so a checked level plays as the check says.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/BusOutRules.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace Vexlo {

/// Seats of each colour index, in the order the colours first appeared (the spawn order).
using ColourCounts = std::vector<std::pair<int32_t, int32_t>>;

/// What the rules read of one parking slot and the car that holds it.
struct SlotSnapshot {
  /// The slot is Available (only those take cars and count for a jam).
  bool available = true;
  /// A car stands parked in it and takes passengers.
  bool working = false;
  /// The parked car's colour index, its seats, the seats still to reserve, whether it holds a
  /// reservation, and how many passengers have left the queue for it.
  int32_t colour = -1;
  int32_t seats = 0;
  int32_t seatsToMatch = 0;
  bool hasReservation = false;
  int32_t coming = 0;
};

/// Which end of the station road a car jumps to.
enum class RoadEnd : int32_t { Left = 0, Right = 1 };

namespace BusStationRules {

/// The longest walk to a slot: steps along the row to the left and to the right of the head.
inline constexpr int32_t kWalkStepsLeft = 11, kWalkStepsRight = 10;
/// Squared distance under which two road points are the same point.
inline constexpr float kSamePointSqr = 1e-10f;

/// Local x of slot index (from 0) in a row of count slots spaced space apart, centred on 0.
float SlotLocalX(int32_t index, int32_t count, float space);

/// The slot a passenger of colour reserves a seat in: among the working Available slots with a car
/// of that colour and a seat left, the first whose car already holds a reservation, else the last;
/// nullopt without a candidate.
std::optional<size_t> ChooseSlotForPassenger(std::span<const SlotSnapshot> slots, int32_t colour);

/// The jam: every Available slot holds a parked car for which fewer passengers left the queue
/// than it has seats. A free slot, a car driving in or a car with all its passengers on the way
/// means no jam.
bool IsStationJammed(std::span<const SlotSnapshot> slots);

/// The win at a car's departure: still playing, no passenger left to leave the queue (sign at 0 or
/// below), nobody waiting and no slot working.
bool IsReadyToFinish(bool playing, int32_t passengersLeft, size_t waiting, std::span<const SlotSnapshot> slots);

/// The run lengths the remote rule allows at a shown level number: even when only the even flag is
/// set, by the level's parity when both are, odd otherwise.
std::span<const int32_t> RunLengths(const OddEvenPassenger& rule, int32_t shownLevel);

/// Draws one colour run into queue: a run length of lengths, then a colour with seats left (never
/// previous while another has seats), taking from counts as it goes; a single colour left fills the
/// whole run, even past its count. Draws from rng only: length first, then colour.
void DrawColourRun(std::span<const int32_t> lengths, ColourCounts& counts, int32_t& previous,
                   std::vector<int32_t>& queue, engine::Rng& rng);

/// The passengers-left sign: three digits below 1000 ("007", "042", "123").
std::string FormatPassengerCount(int32_t amount);
/// The sign ignores amounts of 1000 and more.
constexpr bool IsShownPassengerAmount(int32_t amount) { return amount < 1000; }

/// The station road's points, left to right: from leftEnd in steps of spacing while below
/// rightEnd (at least one point), then rightEnd itself. Both ends share height and depth.
std::vector<engine::Vector3> BuildRoadCells(engine::Vector3 leftEnd, engine::Vector3 rightEnd, float spacing);

/// A drive along the station road from start into the slot at slotPos: onto the road's depth,
/// along its points to the slot, then half a cell past it and into it. Empty when the road does
/// not reach the slot from that side.
std::vector<engine::Vector3> PathToSlot(std::span<const engine::Vector3> road, engine::Vector3 start,
                                        engine::Vector3 slotPos);

/// A passenger's walk from the head place head to the slot at x: two steps down in depth, then
/// along the row in steps of spacing (at most 11 left, 10 right), a pause and one step down.
std::vector<engine::Vector3> BuildFillPath(engine::Vector3 head, float spacing, float slotX);

/// The queue places, head first: a row of count - vertical places from endPos rising in x, then a
/// column of vertical places rising in depth from the row's end.
std::vector<engine::Vector3> BuildWaitPlaces(engine::Vector3 endPos, float spacing, int32_t count, int32_t vertical);

/// The walk of a newcomer to place k: the places from the last one down to k.
std::vector<engine::Vector3> JoinPathTo(std::span<const engine::Vector3> places, size_t k);

/// The screen direction of a car's yaw in degrees, within 5 degrees of right, down or left, else top.
int32_t DirectionOnScreen(float yaw);

/// The road end a car jumps to for its screen direction (Top 0, Down 1, Left 2, Right 3): left for
/// Left, right for Right and Down; a car heading Top takes the end on its side of the station centre.
RoadEnd RoadEndFor(int32_t direction, float carX, float stationCentreX);

}  // namespace BusStationRules
}  // namespace Vexlo
