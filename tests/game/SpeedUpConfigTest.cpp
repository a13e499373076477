// The speed-up settings: remote records taken or replaced by the settings asset's default, and the end
// time of a grant counted in 64 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/GameConfig.h"
#include "core/SpeedUpConfig.h"
#include "support/EngineTest.h"
#include "support/RemoteValues.h"

namespace gametest {

using namespace Vexlo;

class SpeedUpConfigTest : public testsupport::EngineTest {};

TEST_F(SpeedUpConfigTest, RemoteValuesOrTheDefault) {
  struct Case {
    nlohmann::json remote;
    int32_t duration, levelUnlock;
  };
  const Case cases[] = {
      {{{"IsEnabled", true}, {"LevelUnlock", 4}, {"UsingCoins", 90}, {"Duration", 120}}, 120, 4},
      {{{"IsEnabled", true}, {"LevelUnlock", 4}, {"Duration", 0}}, 300, 15},       // no time: the default
      {{{"IsEnabled", true}, {"LevelUnlock", 4}, {"Duration", 90000}}, 300, 15},   // beyond a day
      {{{"IsEnabled", true}, {"Duration", "long"}}, 300, 15},                      // wrong type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote.dump());
    testsupport::StartRemoteConfig({{"SpeedBoost", c.remote}}, DataDir());
    SpeedUpConfigData data = GameConfig::GetSpeedUpConfigData();
    EXPECT_EQ(data.Duration, c.duration);
    EXPECT_EQ(data.LevelUnlock, c.levelUnlock);
    EXPECT_EQ(GameConfig::GetSpeedUpTime(), c.duration);
  }
}

TEST_F(SpeedUpConfigTest, EndTimeIsCountedIn64Bits) {
  const DateTime now = *DateTime::Parse("2026-01-05 10:00:00");
  SpeedUpConfigData data;
  data.Duration = 300;
  EXPECT_EQ(data.EndTime(now).ToString(), "2026-01-05 10:05:00");
  data.Duration = std::numeric_limits<int32_t>::max();  // 2^31 s in microseconds needs more than 32 bits
  EXPECT_EQ((data.EndTime(now) - now).ticks.count(), int64_t{std::numeric_limits<int32_t>::max()} * 1000000);
}

}  // namespace gametest
