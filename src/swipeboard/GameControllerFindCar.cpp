#include "swipeboard/GameControllerFindCar.h"

#include "core/TypeName.h"
#include "game/GameController.h"

namespace Vexlo {

void GameControllerFindCar::OnRevive_HitGranny() {
  if (GameController* game = GameController::Instance()) game->DestroyCollisionPair();
}

void FindCarDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<FindCarDialog>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<FindCarDialog>("FindCarDialog", parent, "Find the Car");
  });
}

}  // namespace Vexlo
