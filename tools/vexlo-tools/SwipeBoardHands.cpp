/*
 * Answers the swipe tools from the game's static state, read afresh on each call with nothing
 * cached here. The framing test combines camera state with running tweens. The hint path builds
 * its own board from the current level, adds the resting cars, and runs the search to its end
 * before returning.
 */
#include "SwipeBoardHands.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Scheduler.h"
#include "game/CameraController.h"
#include "game/LevelController.h"
#include "swipeboard/HintPacer.h"

namespace tools {

bool SwipeBoardFramed() {
  Vexlo::CameraController* controller = Vexlo::CameraController::Ins();
  const engine::Camera* camera = controller ? controller->MainCamera() : nullptr;
  if (!camera || Vexlo::CameraController::CurrentCamState != Vexlo::CameraState::Game || !camera->orthographic)
    return false;
  // Finding no tween with this id also counts as framed, since the loop then has nothing to
  // reject.
  for (const engine::Handle& move : engine::Scheduler::FindById(std::to_string(Vexlo::CameraController::kGameMoveTweenId)))
    if (move.IsPlaying()) return false;
  return true;
}

const char* SwipeDirName(Vexlo::EMoveDirection direction) {
  switch (direction) {
    case Vexlo::EMoveDirection::Left: return "left";
    case Vexlo::EMoveDirection::Right: return "right";
    case Vexlo::EMoveDirection::Up: return "up";
    case Vexlo::EMoveDirection::Down: return "down";
  }
  return "?";
}

std::vector<Vexlo::PHintInfo> RestingBoardHint() {
  const Dravolin::Level* level = Vexlo::LevelController::CurrentLevel.get();
  if (level == nullptr) return {};
  Vexlo::PMap board(level->size.x, level->size.y);
  // The walls go in first because the hint model is built from this board.
  Vexlo::PutLevelWalls(board, *level);
  const Vexlo::HintModel model = Vexlo::BuildHintModel(board, Vexlo::HintPacer::RestingCars());
  Vexlo::PHintLogic search(model.board, model.cars);
  search.RunToEnd();
  return search.Result(false).carHints;
}

}  // namespace tools
