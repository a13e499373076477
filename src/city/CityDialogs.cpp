#include "city/CityDialogs.h"

#include "city/ChangeCityDialog.h"

namespace Vexlo {

void RegisterCityDialogs() { ChangeCityDialog::RegisterTemplate(); }

}  // namespace Vexlo
