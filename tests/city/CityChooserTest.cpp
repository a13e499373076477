// The city chooser: its entries from the second city on, which entry the scene just entered
// disables, the scroll hint, and the home city scroller's pages.
#include <gtest/gtest.h>

#include "city/ChangeCityDialog.h"
#include "city/CityFixture.h"
#include "city/CityDialogs.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "engine/Driver.h"
#include "ui/UIDialogController.h"

namespace citytest {
namespace {

using namespace Vexlo;

// Binds the chooser dialog to made-up city lists and checks its entries, fades and scroller. A
// city's scene name is built from its id, and the same "BuildCity 2" form is later raised as the
// scene just entered, so the two must stay in step. WithCities replaces the dialog's list and
// binds it again, while the scroller tests use the pages the dialog already has.
CityInfoSO CityNamed(int id) {
  return {"City " + std::to_string(id), "IconCity" + std::to_string(id), id, "BuildCity " + std::to_string(id)};
}

class CityChooserTest : public CityFixture {
 protected:
  ChangeCityDialog* dialog = nullptr;
  void SetUp() override {
    CityFixture::SetUp();
    RegisterCityDialogs();
    UIDialogController::CreateManagerObject();
    // Asked for only once the dialogs are registered and the manager object exists. If it is null,
    // the assertion below keeps the test body from running.
    dialog = UIDialogController::Instance()->GetDialog<ChangeCityDialog>();
    ASSERT_NE(dialog, nullptr);
  }
  /// The dialog listing the cities 1..count.
  void WithCities(int count) {
    // Cleared first, so a second call replaces the cities instead of adding to them.
    dialog->_listCityInfoSO.clear();
    for (int id = 1; id <= count; ++id) dialog->_listCityInfoSO.push_back(CityNamed(id));
    dialog->Bind();
  }
  ScrollCity& Scroller() { return *dialog->_scrollCity; }
};

TEST_F(CityChooserTest, TheShippedListHasOneCityWhichTheScrollerEntersSoTheListIsEmpty) {
  const ChangeCityDialogSettings shipped = ChangeCityDialogSettings::Load();
  ASSERT_EQ(shipped._listCityInfoSO.size(), 1u);
  EXPECT_EQ(shipped.FirstCity().SceneCityName, "BuildCity 1");
  EXPECT_TRUE(dialog->_listCityInfo.empty());
  EXPECT_EQ(Scroller()._listCityDatas.size(), 3u) << "city 1 and two coming soon";
  WithCities(3);
  // Cities 1 to 3 give two entries because city 1 is left to the scroller; entry 0 is city 2 and
  // entry 1 is city 3.
  ASSERT_EQ(dialog->_listCityInfo.size(), 2u);
  EXPECT_EQ(dialog->_listCityInfo[0]->cityData.CityID, 2);
  EXPECT_EQ(dialog->_listCityInfo[1]->cityData.CityID, 3);
  EXPECT_EQ(dialog->_listCityInfo[0]->_txtCityName->text(), "City 2");
  EXPECT_FALSE(dialog->_listCityInfo[0]->_imgNotification->gameObject()->activeSelf());
  WithCities(3);
  // No frame runs between the two binds, so the old entries must already be gone from the content
  // when Bind returns.
  EXPECT_EQ(dialog->_transformContent->childCount(), 2) << "bound again, not doubled";
}

TEST_F(CityChooserTest, TheSceneJustEnteredDisablesExactlyItsEntry) {
  WithCities(3);
  struct Case {
    const char* entered;
    bool second, third;
  };
  // The second case also shows that the entry disabled by the first is enabled again. "GamePlayQZ"
  // matches no city, so both entries stay open.
  for (const Case& c : {Case{"BuildCity 2", false, true}, Case{"BuildCity 3", true, false}, Case{"GamePlayQZ", true, true}}) {
    SCOPED_TRACE(c.entered);
    // The payload is wrapped as a std::string; a bare literal would put a const char* in the
    // std::any, which is a different type to its reader.
    EventDispatch::RaiseEventWithData(std::any(std::string(c.entered)), Defines::Events::SetCityAccessible);
    dialog->Show();
    engine::Driver::Frames(1);
    EXPECT_EQ(dialog->_listCityInfo[0]->btnGoToCity->IsInteractable(), c.second);
    EXPECT_EQ(dialog->_listCityInfo[1]->btnGoToCity->IsInteractable(), c.third);
    dialog->Hide();
    engine::Driver::Frames(1);
  }
}

TEST_F(CityChooserTest, TheUpperFadeShowsOnlyAtTheEndOfALongList) {
  WithCities(8);
  dialog->Show();
  engine::Driver::Frames(2);
  // 1 is the top of the list and 0 its end.
  dialog->_scrollRect->SetVerticalNormalizedPosition(1.0f);
  dialog->ShowingBGFade();
  EXPECT_TRUE(dialog->_bottomFade->activeSelf());
  EXPECT_FALSE(dialog->_upperFade->activeSelf());
  // ShowingBGFade is not called by hand this time; the scroll itself has to trigger it.
  dialog->_scrollRect->SetVerticalNormalizedPosition(0.0f);
  engine::Driver::Frames(1);
  EXPECT_TRUE(dialog->_upperFade->activeSelf()) << "the list's scrolling runs the hint";
}

TEST_F(CityChooserTest, TheScrollerPagesThroughTheCitiesAndEntersOnlyTheFirst) {
  dialog->Show();
  engine::Driver::Frames(1);
  ScrollCity& s = Scroller();
  int entered = 0, setups = 0;
  s.OnGoToCity = [&entered] { ++entered; };
  s.OnSetup = [&setups](int32_t) { ++setups; };
  struct Page {
    int index;
    const char* name;
    bool left, right, go;
  };
  const Page pages[] = {{0, "Sunny Bay", false, true, true}, {1, "Coming Soon", true, true, false}, {2, "Coming Soon", true, false, false}};
  // Called directly to set up page 0 after the callbacks are in place, so this setup is counted
  // too.
  s.OnEnable();
  for (const Page& p : pages) {
    SCOPED_TRACE(p.index);
    EXPECT_EQ(s._indexCity, p.index);
    EXPECT_EQ(s._txtNameCity->text(), p.name);
    EXPECT_EQ(s._btnLeft->gameObject()->activeSelf(), p.left);
    EXPECT_EQ(s._btnRight->gameObject()->activeSelf(), p.right);
    EXPECT_EQ(s._btnGoToCity->IsInteractable(), p.go);
    // Called on every page, even where the button is disabled, so the handler itself has to refuse
    // pages 1 and 2.
    s.OnClickBtnGoToCity();
    if (p.right) s.OnClickBtnRight();
  }
  EXPECT_EQ(entered, 1) << "only page 0 enters";
  // One setup from OnEnable and one from each of the two right clicks.
  EXPECT_EQ(setups, 3);
  EXPECT_EQ(s._txtGoToCity->text(), "Build City");
  s.IsEnable = false;
  // Page 2 has a page to its left, so only the cleared IsEnable keeps the index at 2.
  s.OnClickBtnLeft();
  EXPECT_EQ(s._indexCity, 2) << "arrows ignored while disabled";
  // A fully built city is collected from.
  City().IsUnlockedAll = true;
  // Enabled again so that the button's text is set from the changed city state.
  s.OnEnable();
  EXPECT_EQ(s._txtGoToCity->text(), "Collect");
}

}  // namespace
}  // namespace citytest
