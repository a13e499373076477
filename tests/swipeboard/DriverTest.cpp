// The driver of a free-the-emergency main car, on the shipped main-car template: the mouth's
// flip-book table, a hide that finds the driver hidden, the lid of a car lying sideways, and a
// release hiding only that car's moves-left popup.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "app/AppTest.h"
#include "core/EventDispatch.h"
#include "engine/GameObject.h"
#include "game/GameController.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/DriverFreeBus.h"
#include "swipeboard/SwipeBoardTemplates.h"

namespace drivertest {

using namespace Vexlo;

// Each test builds main cars from the shop's first car entry, calls their behaviour directly and
// checks the driver, lid or popup afterwards. SetUp has to register the templates before MainCar
// instantiates one. The driver and lid tests pass false to ShowDriver and HideDriver and read the
// result at once; the popup test is the one that runs frames.
class DriverTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    RegisterSwipeBoardTemplates();
    ASSERT_FALSE(ShopDatabase::Ins()->_carFreeTheBusData.empty());
    busTemplate = ShopDatabase::Ins()->_carFreeTheBusData.front().GetMovableObject(GameController::kFtecBusKind);
  }
  // The name matters, because the release event picks its car by it. ASSERT macros need a void
  // function, so callers assert on the returned component themselves.
  DriverFreeBusBehavior* MainCar(const std::string& name, float yaw = 0.0f) {
    engine::GameObject* car = engine::Instantiate(busTemplate);
    EXPECT_NE(car, nullptr);
    car->SetName(name);
    car->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
    return car->GetComponent<DriverFreeBusBehavior>();
  }
  std::string busTemplate;
};

TEST_F(DriverTest, AThreeByTwoOddSheetIsFiveFramesOfAFifthOfTheCycle) {
  // Three columns by two rows make six cells, and the odd flag drops one. Entry 2 is the last
  // column of the first row, x = 2/3; entry 3 wraps to the second row, one row height of 1/2 below
  // the 0.5 passed in, so y = 0.
  const auto table = FrameByFrameAnimMaterial::FrameTable(3, 2, true, {0.0f, 0.5f});
  ASSERT_EQ(table.size(), 5u);
  EXPECT_FLOAT_EQ(table[2].x, 2.0f / 3.0f);  // left to right,
  EXPECT_FLOAT_EQ(table[3].y, 0.0f);         // then the next row down
  EXPECT_EQ(FrameByFrameAnimMaterial::FrameTable(3, 2, false, {}).size(), 6u);
  DriverFreeBusBehavior* driver = MainCar("Car0");
  ASSERT_NE(driver, nullptr);
  FrameByFrameAnimMaterial* mouth = driver->_mountAnimFrameByFrameAnim.Get();
  ASSERT_NE(mouth, nullptr);
  driver->ShowDriver(false);
  EXPECT_TRUE(mouth->IsPlaying());
  // Five frames of 0.2 s make a cycle of one second.
  EXPECT_FLOAT_EQ(mouth->FrameTime(), 0.2f);
}

TEST_F(DriverTest, HidingAHiddenDriverChangesNothing) {
  DriverFreeBusBehavior* driver = MainCar("Car0");
  ASSERT_NE(driver, nullptr);
  int hidden = 0;
  driver->AddEventDriverHideDone([&hidden] { ++hidden; });
  driver->ShowDriver(false);
  EXPECT_EQ(driver->DriverStauts(), eFreebusBehaviorStauts::driverAppear);
  EXPECT_TRUE(driver->_driverChar->activeSelf());
  driver->HideDriver(false);
  // The second hide finds the driver inactive already: one show and two hides leave a single
  // settle and a single event.
  driver->HideDriver(false);
  EXPECT_EQ(driver->Settles(), 1);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(driver->_driverChar->activeSelf());
  EXPECT_FALSE(driver->_mountAnimFrameByFrameAnim->IsPlaying());
}

TEST_F(DriverTest, ACarLyingSidewaysOpensItsLidFully) {
  for (float yaw : {0.0f, 90.0f}) {
    DriverFreeBusBehavior* driver = MainCar("Car0", yaw);
    ASSERT_NE(driver, nullptr);
    driver->ShowDriver(false);
    const float expected = yaw == 90.0f ? driver->_indexToOpenCarLidMaximum : driver->_indexToOpenCarLid;
    EXPECT_NEAR(driver->_carLid->transform()->localEulerAngles().x, expected, 1e-3f) << "yaw " << yaw;
  }
}

TEST_F(DriverTest, AReleaseHidesOnlyItsOwnCarsPopup) {
  DriverFreeBusBehavior* first = MainCar("Car0");
  DriverFreeBusBehavior* second = MainCar("Car1");
  ASSERT_TRUE(first && second);
  for (DriverFreeBusBehavior* d : {first, second}) d->_popupCarMoveLeft->Show();
  // The payload is wrapped as a std::string on purpose: a bare literal would put a const char* in
  // the std::any, which a cast to std::string does not match.
  EventDispatch::RaiseEventWithData(std::any(std::string("Car0")), "ReleaseMainCarDETC");
  EXPECT_FALSE(first->_popupCarMoveLeft->CanBeShow);
  EXPECT_TRUE(second->_popupCarMoveLeft->CanBeShow);
  // CanBeShow drops during the raise itself, while the popup object is checked after the frames
  // have run.
  RunFrames(60);
  EXPECT_FALSE(first->_popupCarMoveLeft->_popupTrans->activeSelf());
  EXPECT_TRUE(second->_popupCarMoveLeft->_popupTrans->activeSelf());
}

}  // namespace drivertest
