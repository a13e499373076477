// The developer switches of the switched-off variants: off at start, turned on only by their launch
// names, and read by the game's variant questions.
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "core/VariantSwitches.h"

namespace variantswitchtest {

using Vexlo::GameConfig;
using Vexlo::VariantSwitches;

#ifdef VEXLO_DEV_TOOLS
// Each test acts on the one set of switches that VariantSwitches shares across the program, so the
// fixture clears them before and after every test and no switch leaks into the next. With the
// developer tools built in, the tests turn switches on by name and look at the answers; without
// them, a single test checks the constant off state.
class VariantSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override { VariantSwitches::Reset(); }
  void TearDown() override { VariantSwitches::Reset(); }
};

TEST_F(VariantSwitchTest, EachLaunchNameTurnsOnItsVariantAlone) {
  EXPECT_FALSE(GameConfig::IsFreeTheEmergencyMode());
  EXPECT_FALSE(GameConfig::IsMultipleStageLevel());
  EXPECT_FALSE(GameConfig::IsShowFindCarMode(0));
  struct Case {
    const char* name;
    bool ftec, msl, findCar;
  };
  for (const Case c : {Case{"ftec", true, false, false}, Case{"msl", false, true, false}, Case{"findcar", false, false, true}}) {
    VariantSwitches::Reset();
    EXPECT_TRUE(VariantSwitches::TurnOn(c.name));
    EXPECT_EQ(GameConfig::IsFreeTheEmergencyMode(), c.ftec) << c.name;
    EXPECT_EQ(GameConfig::IsMultipleStageLevel(), c.msl) << c.name;
    // The flag itself is read here, so this row shows that the name sets it, not what
    // IsShowFindCarMode answers.
    EXPECT_EQ(VariantSwitches::Current().findCar, c.findCar) << c.name;
  }
}

TEST_F(VariantSwitchTest, AnUnknownNameTurnsNothingOn) {
  // Names must match exactly: upper case or a trailing space is enough to be refused.
  for (const char* name : {"", "FTEC", "bus", "ftec "}) EXPECT_FALSE(VariantSwitches::TurnOn(name)) << name;
  EXPECT_FALSE(GameConfig::IsFreeTheEmergencyMode());
  EXPECT_FALSE(GameConfig::IsMultipleStageLevel());
  EXPECT_FALSE(GameConfig::IsShowFindCarMode(0));
}
#else
TEST(VariantSwitchTest, AReleaseBuildHasEverySwitchOff) {
  // The check happens while compiling, so Current() must stay usable in a constant expression in
  // this build.
  static_assert(!VariantSwitches::Current().freeTheEmergency && !VariantSwitches::Current().multiStage &&
                !VariantSwitches::Current().findCar);
  EXPECT_FALSE(GameConfig::IsFreeTheEmergencyMode());
}
#endif

}  // namespace variantswitchtest
