#include "busout/BOCarObject.h"

#include "busout/BusOutLevelController.h"
#include "busout/GameBusOutManager.h"

namespace Vexlo {

void BOCarObject::SetCarConfig(const Quazzle::CarConfig& carConfig, engine::Quaternion rotate, const std::string& id) {
  SetUpCarSize(NumSeat);
  CarObject::SetCarConfig(carConfig, rotate, id);
}

void BOCarObject::SetUpCarSize(int32_t seats) {
  if ((seats != kStandardSeats && seats != kMediumSeats) || !_mediumCarModel) return;
  NumSeat = seats;
  SwitchCarModel();
}

void BOCarObject::SwitchCarModel() {
  const bool medium = NumSeat == kMediumSeats;
  if (_mediumCarModel) _mediumCarModel->SetActive(medium);
  if (_activeCarModel) _activeCarModel->SetActive(!medium);
}

void BOCarObject::SetCarSkin(int32_t colour) {
  GameBusOutManager* manager = GameBusOutManager::Ins();
  const BusOutLevelController* builder = manager != nullptr ? manager->GetLevelController() : nullptr;
  const engine::MaterialPtr material = builder != nullptr ? builder->GetCarSkin(colour) : nullptr;
  if (!material) return;
  _skinIndex = colour;
  if (Quazzle::CarSkinColorRender* skin = GetCarSkinColorRender()) skin->SetColorBusOutCar(material);
}

}  // namespace Vexlo
