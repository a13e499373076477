#include "swipeboard/VariantPanels.h"

#include <string>

#include "core/EventDispatch.h"
#include "game/GameController.h"
#include "swipeboard/CountDownBus.h"
#include "swipeboard/GameControllerFTEC.h"
#include "ui/GameplayUI.h"

namespace Vexlo {

namespace {
int32_t MovesLeft() {
  const GameController* game = GameController::Instance();
  return game != nullptr ? game->moveLeft : 0;
}
engine::Color Float(engine::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
}  // namespace

void FreeTheBusUI::OnEnable() {
  EventDispatch::AddEvent(this, [this](const std::any&) { UpdateTextMainCarCountDown(); }, "ReleaseMainCarDETC",
                          "ConpleteGenerateCar");
  EventDispatch::AddEvent(this, [this](const std::any&) {
    UpdateTextMoveLeft(std::to_string(MovesLeft()));
    UpdateProgressBarFreeTheBus();
  }, "ReleaseCarInDETC");
}

void FreeTheBusUI::OnDisable() { EventDispatch::UnRegister(this); }

void FreeTheBusUI::OnDestroy() { EventDispatch::UnRegister(this); }

void FreeTheBusUI::Setup(int, float, int moveLeft) {
  ResetTimerUI();
  UpdateProgressBarFreeTheBus();
  UpdateTextMoveLeft(std::to_string(moveLeft));
  UpdateTextMainCarCountDown();
}

void FreeTheBusUI::UpdateTextMainCarCountDown() {
  const GameControllerFTEC* ftec = GameControllerFTEC::Ins();
  if (ftec == nullptr || !_textCurrentAmountMainCar) return;
  SetHudText(_textCurrentAmountMainCar.Get(),
             std::to_string(ftec->MainCars.size()) + "/" + std::to_string(ftec->MainCarAmount));
}

void FreeTheBusUI::UpdateTextMoveLeft(const std::string& status) {
  if (txtMoveLeft) SetHudText(txtMoveLeft.Get(), status + " Moves");
}

void FreeTheBusUI::UpdateProgressBarFreeTheBus() {
  if (GameControllerFTEC* ftec = GameControllerFTEC::Ins()) ftec->UpdateMainCarCountdown();
  if (!_sliderFill) return;
  _sliderFill->SetFillAmount(CountDownBus::Progress());
  _sliderFill->SetColor(Float(CountDownBus::CurrentColor32));
}

}  // namespace Vexlo
