#pragma once
// The hint search: for the current swipe board, a short sequence of swipes that clears it. At every
// state each car that can drive straight off the board leaves (the first in list order each time,
// its negative direction first), and the next states slide one remaining car as far as it goes,
// forward first, then backward; the moved car goes to the end of the list. Breadth first, at most
// four slides, the first success in that order wins.
//
// The model is plain data and the search has no clock: Start examines the root, each Pass one
// depth; the component that paces it waits 0.1 s after every pass (the first pass runs at once).
//
// Why the states are compact and deduplicated: the tree of the straightforward search grows by up
// to two children per car per node and reaches millions of nodes at depth 4. Here a state is a few
// bytes (the list order of the remaining cars and each car's offset along its own axis); the board
// of a state is rebuilt as bit rows and columns when it is expanded, and a state seen before (at
// the same or a smaller depth, in breadth-first order) is not expanded again. The key holds which
// cars remain and their order, because the order decides both the drive-out order and the order of
// the children: a repeated state's subtree is a copy of the earlier one's, shifted no earlier in
// breadth-first order, so the first success and the path to it stay those of the full tree.
// Drive-outs are applied when a state is made (which cars leave does not depend on the order they
// are picked in, as leaving only frees cells), so duplicates are caught after them; the exact
// order and directions of the answer's drive-outs are replayed when the answer is read.
#include <cstdint>
#include <memory>
#include <vector>

#include "levels/PuzzleMap.h"
#include "levels/PuzzlePieces.h"

namespace Dravolin {
struct Level;
}

namespace Vexlo {

/// One step of a hint: the car to swipe and the direction.
struct PHintInfo {
  /// The model car where it stands at that step (the input car itself until it has moved);
  /// CarIdForHint names the live car.
  PCarPtr Car;
  EMoveDirection MoveDirection = EMoveDirection::Left;
};

/// What a hint search reports.
struct PHintResult {
  /// The steps in order: when found, the root's drive-outs, then per slide the slide and the
  /// drive-outs it allows; when not found, the cars that can leave straight away.
  std::vector<PHintInfo> carHints;
  /// A sequence of at most four slides clears the board.
  bool success = false;
  /// Taps of the reported steps: one per slide and one per drive-out.
  int32_t ctaCount = 0;
  /// Slides of the reported steps (0 when not found).
  int32_t slides = 0;
};

/// A car of the board as the hint model takes it.
struct HintCarPlacement {
  ECarSize size = ECarSize::Short;
  EMoveDirection direction = EMoveDirection::Up;
  /// Its top-left cell.
  PPoint cell;
  /// The live car's id (becomes CarIdForHint).
  int32_t carId = 0;
};

/// The hint search's input: the board without cars and the model cars on it, in list order.
struct HintModel {
  PMap board;
  std::vector<PCarPtr> cars;
};

/// A copy of map with its car cells cleared and one model car per placement (ids from 0, sizes
/// outside the three templates skipped) placed at its cell; a car that does not fit stays in the
/// list without cells, at (0, 0), from where it can always leave.
HintModel BuildHintModel(const PMap& map, const std::vector<HintCarPlacement>& placements);

/// The placements of a level's cars in list order: size from the element, direction from the
/// record, top-left cell of its footprint, id its list position.
std::vector<HintCarPlacement> HintPlacementsOf(const Dravolin::Level& level);

/// Writes a wall into every free cell of every obstacle placement of the level (pedestrians and
/// cars are not written): the board the hint search sees for an existing level.
void PutLevelWalls(PMap& map, const Dravolin::Level& level);

/// The hint model of an existing level: a board of its size with its walls, and its cars.
HintModel HintModelOf(const Dravolin::Level& level);

class PHintLogic {
 public:
  using HintInfo = PHintInfo;
  /// No state of depth MaxDeep or more is made: at most MaxDeep - 1 slides.
  static constexpr int32_t MaxDeep = 5;

  /// A search over the board (read while constructing) and the cars (read in place: keep the list
  /// alive and unchanged while the search lives). Every car stands whole on the board or, as the
  /// model builder leaves a car that did not fit, at (0, 0) off it. Boards wider or higher than 64
  /// cells are not searched (nothing found, no step).
  PHintLogic(const PMap& map, const std::vector<PCarPtr>& cars);
  ~PHintLogic();
  PHintLogic(const PHintLogic&) = delete;
  PHintLogic& operator=(const PHintLogic&) = delete;

  /// Examines the root: the cars that leave straight away; ends the search when none remains.
  void Start();
  /// The next depth (1 to 4); ends the search at the first success or after depth 4. Nothing once done.
  void Pass();
  /// Start and every pass at once (developer harnesses).
  void RunToEnd();
  bool IsDone() const { return done_; }
  bool Found() const { return found_; }
  /// Passes run so far: the waits of 0.1 s the paced search takes.
  int32_t Passes() const { return passes_; }
  /// States made, the root and every child examined.
  int64_t Nodes() const { return nodes_; }
  /// The result once done: the trace of the success, or the root's drive-outs; no steps with isIgnoreHint.
  PHintResult Result(bool isIgnoreHint) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool done_ = false, found_ = false;
  int32_t passes_ = 0;
  int64_t nodes_ = 0;
};

}  // namespace Vexlo
