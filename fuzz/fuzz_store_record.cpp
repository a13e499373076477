// The save store's load of every record class on any file content: the first input byte picks the
// class, the rest is its file. Loading never crashes, and the record the store hands out (loaded, or
// fresh when the file was refused) saves and loads back equal after a new start.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "city/CitySaveData.h"
#include "core/LocalData.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "live/ChallengeSave.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyRewardSave.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/LeaderboardProfileData.h"
#include "live/RacingProgressData.h"
#include "shop/ShopSave.h"

namespace {

using namespace Vexlo;

template <class T>
void RoundTrip(std::string_view file) {
  fuzzsupport::PutOnly(TypeName<T>::Short(), file);
  engine::Engine::Reset();
  T* record = T::Ins();
  fuzzsupport::Require(record != nullptr, "the store hands out a record");
  const std::string text = record->ToJsonText();
  record->Save();
  engine::Engine::Reset();
  fuzzsupport::Require(T::Ins()->ToJsonText() == text, "a loaded record saves and loads back equal");
}

using Loader = void (*)(std::string_view);
constexpr Loader kClasses[] = {
    RoundTrip<UserProfileData>,     RoundTrip<ShopSave>,
    RoundTrip<CitySaveData>,        RoundTrip<MultiCitiesSaveData>,
    RoundTrip<DailyWeeklyTaskSave>, RoundTrip<DailyRewardSave>,
    RoundTrip<ComplimentTask::ComplimentTaskSave>, RoundTrip<LeaderboardProfileData>,
    RoundTrip<RacingProgressData>,  RoundTrip<ChallengeSave>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzsupport::DataDir();
  std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  kClasses[data[0] % std::size(kClasses)](file);
  return 0;
}
