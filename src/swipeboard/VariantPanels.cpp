#include "swipeboard/VariantPanels.h"

#include <string>

#include "swipeboard/GameControllerFTEC.h"

namespace Vexlo {

void FreeTheBusUI::UpdateTextMainCarCountDown() {
  const GameControllerFTEC* ftec = GameControllerFTEC::Ins();
  if (ftec == nullptr || !_textCurrentAmountMainCar) return;
  _textCurrentAmountMainCar->SetText(std::to_string(ftec->MainCars.size()) + "/" + std::to_string(ftec->MainCarAmount));
}

}  // namespace Vexlo
