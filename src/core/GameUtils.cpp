#include "core/GameUtils.h"

#include "core/UserProfileData.h"
#include "engine/WallClock.h"

namespace Vexlo::GameUtils {

DateTime CurrentTime() {
  DateTime now = DateTime::FromLocal(engine::WallClock::LocalNow());
  const UserProfileData* profile = UserProfileData::Ins();
  return profile ? now + profile->CheatTime : now;
}

}  // namespace Vexlo::GameUtils
