// The city's income rings and buy bubbles, on their world-space canvases, in the front-end's draw
// list where the city camera shows them.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "city/BuildCityManager.h"
#include "city/CameraTouchMovement.h"
#include "core/EventDispatch.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/Camera.h"
#include "engine/Driver.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "main/desktop/DrawList.h"
#include "support/EngineTest.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

class CityDrawListTest : public testsupport::EngineTest {};

/// The draw-list items of a sprite, with whether all their corners lie on the screen.
std::vector<bool> OnScreen(const desktop::UiList& ui, const std::string& sprite) {
  std::vector<bool> out;
  for (const desktop::UiItem& item : ui.items) {
    if (item.name != sprite) continue;
    bool inside = item.vertexCount > 0;
    for (uint32_t i = item.firstVertex; i < item.firstVertex + item.vertexCount; ++i) {
      const desktop::UiVertex& v = ui.vertices[i];
      inside = inside && v.x >= 0 && v.y >= 0 && v.x <= engine::Screen::width && v.y <= engine::Screen::height;
    }
    out.push_back(inside);
  }
  return out;
}

TEST_F(CityDrawListTest, EveryRingAndBuyBubbleIsDrawnOverItsHouse) {
  RegisterGameScenes();
  UIDialogController::CreateManagerObject();
  engine::SceneManager::LoadSceneAsync("BuildCity 1", true);
  engine::Driver::Frames(3);
  BuildCityManager* city = BuildCityManager::Ins();
  ASSERT_NE(city, nullptr);
  CameraTouchMovement::Ins()->Camera()->orthographicSize = 13.0f;
  UserProfileData::Ins()->Coin = 100000;  // every plot affordable: every buy bubble shows
  for (const char* id : {"1", "4"}) {
    CitySaveData::Ins()->UnlockHouse(id);
    city->GetHouseContainer(id)->LoadHouse(id);
  }
  Dravolin::TimeUtils::TotalSecondsUnixTime += 1.0;  // their first income is due: the rings are full
  city->OnGoCity();
  EventDispatch::RaiseEvent("EnableHintBuyHouse");
  engine::Driver::Frames(2);
  desktop::UiList ui;
  desktop::BuildUiList(ui);
  EXPECT_EQ(OnScreen(ui, "RingFill"), std::vector<bool>(2, true)) << "one full ring per bought house";
  EXPECT_EQ(OnScreen(ui, "HintBubble"), std::vector<bool>(8, true)) << "a buy bubble per empty plot, a decor bubble per bought house";
}

}  // namespace
