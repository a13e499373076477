#pragma once
// What the swipe-board tools read off the live board, shared by `swipe build` and `swipe play`: when
// the camera frames the board, the script word of a board direction, and the hint search's steps
// over the cars as they rest now.
#include <vector>

#include "levels/HintSearch.h"

namespace tools {

/// The gameplay camera has ended its move to the board: until then the cars are off screen.
bool SwipeBoardFramed();
/// up, down, left or right: a swipe line's word for the board direction.
const char* SwipeDirName(Vexlo::EMoveDirection direction);
/// The hint search over the current level's walls and the resting cars (a challenge drives no
/// puzzle model of its own): its steps in order, each naming a live car by CarIdForHint.
std::vector<Vexlo::PHintInfo> RestingBoardHint();

}  // namespace tools
