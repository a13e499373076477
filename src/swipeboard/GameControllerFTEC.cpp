#include "swipeboard/GameControllerFTEC.h"

#include <string>

#include "game/GameController.h"
#include "swipeboard/VariantPanels.h"
#include "ui/GameUIController.h"

namespace Vexlo {

void GameControllerFTEC::ShowBubble(bool status) {
  if (_bubble) _bubble->SetActive(status);
}

void GameControllerFTEC::DriversAppear(bool status) {
  for (auto& driver : _drivers)
    if (driver) driver->SetActive(status);
}

void GameControllerFTEC::OnRevive_HitGranny() {
  if (GameController* game = GameController::Instance()) game->DestroyCollisionPair();
  isHitGranny = false;
}

void GameControllerFTEC::ResetVariables() {
  lastMainCarReleased = nullptr;
  isHitGranny = false;
}

void GameControllerFTEC::UpdateMainCarCountdown() {
  GameController* game = GameController::Instance();
  GameUIController* hud = GameUIController::Ins();
  if (game == nullptr || hud == nullptr || !hud->_freeTheBusUi) return;
  if (hud->_freeTheBusUi->txtMoveLeft) hud->_freeTheBusUi->txtMoveLeft->SetText(std::to_string(game->moveLeft));
}

}  // namespace Vexlo
