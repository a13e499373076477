#include "swipeboard/GameControllerFTEC.h"

namespace Vexlo {

void GameControllerFTEC::ShowBubble(bool status) {
  if (_bubble) _bubble->SetActive(status);
}

void GameControllerFTEC::DriversAppear(bool status) {
  for (auto& driver : _drivers)
    if (driver) driver->SetActive(status);
}

}  // namespace Vexlo
