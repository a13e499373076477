#include "swipeboard/GameControllerFTEC.h"

namespace Vexlo {

void GameControllerFTEC::ShowBubble(bool status) {
  if (_bubble) _bubble->SetActive(status);
}

}  // namespace Vexlo
