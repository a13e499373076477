#include "app/BootLoader.h"

#include "core/TimeUtils.h"
#include "core/UserProfileData.h"

namespace Vexlo {

void BootLoader::Awake() { Dravolin::TimeUtils::InitTime(); }

void BootLoader::Start() { UserProfileData::Ins(); }

}  // namespace Vexlo
