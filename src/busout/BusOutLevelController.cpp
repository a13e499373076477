#include "busout/BusOutLevelController.h"

namespace Vexlo {
namespace {

engine::MaterialPtr At(const std::vector<engine::MaterialPtr>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

engine::MaterialPtr BusOutLevelController::GetCarSkin(int32_t colour) const { return At(_carSkins, colour); }

engine::MaterialPtr BusOutLevelController::GetPassengerSkin(int32_t colour) const { return At(_passengerSkins, colour); }

}  // namespace Vexlo
