#include "app/BootLoader.h"

namespace Vexlo {

void BootLoader::Start() {}

}  // namespace Vexlo
