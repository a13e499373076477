#include "app/BootLoader.h"

#include "core/UserProfileData.h"

namespace Vexlo {

void BootLoader::Start() { UserProfileData::Ins(); }

}  // namespace Vexlo
