#pragma once
// The city's dialog templates: the city change and the compliment on a fully upgraded city.
#include "ui/TitledDialog.h"

namespace Vexlo {

/// Shown once every house of the city is bought and decorated; its hide runs its actions and gives
/// the city back its taps and its camera.
class DialogComplimentUnlockCity : public TitledDialog {
 public:
  void OnHideAction() override;
};

/// Registers them with the dialog framework; called by the boot, safe to call again.
void RegisterCityDialogs();

}  // namespace Vexlo
