// One headless frame of the shipped city: all 8 houses bought with their rings filling, the upgrade
// panel open on house 1 with 3 offer cells, a 20-image coin flight from a ring to the counter, and
// the camera moving. With the panel open the camera does not pan (its frame stops there), so it
// moves by flying to a house instead, which it does whatever the panel shows. The second run has the
// offer redraw due, so every house raises "CoinToCollect" every frame and the HUD re-reads the
// record. Outside the timing the flight is relaunched once it has landed and the flight to the
// house restarted once it ends. The shipped layout's path groups of the 8 houses carry the movers
// (the "movers" counter: the followers alive on their paths). Goal: under 0.15 ms, 0.2 ms while a
// redraw is due.
#include <benchmark/benchmark.h>

#include <string>

#include "RoadGridBenchScene.h"
#include "city/BuildCityManager.h"
#include "city/CityAmbient.h"
#include "city/CameraTouchMovement.h"
#include "city/CityPanels.h"
#include "city/UIMainCity.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "shop/CurrencyCloudController.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kFlightImages = 20;

void CityFrame(benchmark::State& state, bool redrawDue) {
  benchsupport::StartSceneBench(redrawDue ? "city-redraw" : "city");
  UIDialogController::CreateManagerObject();
  engine::SceneManager::LoadSceneAsync("BuildCity 1", true);
  for (int i = 0; i < 10 && BuildCityManager::Ins() == nullptr; ++i) engine::Engine::Frame(kFrame);
  engine::Engine::Frame(kFrame);  // the houses take their ids as the scene starts
  BuildCityManager* city = BuildCityManager::Ins();
  CitySaveData* record = CitySaveData::Ins();
  if (city == nullptr || record == nullptr || city->ListHouseContainer.size() != 8 || city->GetHouseContainer("7") == nullptr) {
    state.SkipWithError("the city scene did not load with its 8 houses");
    return;
  }
  UserProfileData::Ins()->IsPlayedTutorialCity = true;
  UserProfileData::Ins()->Coin = 100000;
  city->OnEnterCityScene();
  CameraTouchMovement& camera = *CameraTouchMovement::Ins();
  camera.Camera()->orthographicSize = 13.0f;
  city->OnGoCity();
  const double now = Dravolin::TimeUtils::TotalSecondsUnixTime;
  for (int i = 0; i < 8; ++i) {
    const std::string id = std::to_string(i);
    record->UnlockHouse(id);
    HouseData& house = *record->FindHouse(id);
    house.TimeStartCountDown = now - 1200.0;
    house.TimeToGetCoin = now + 2400.0 + i;
    city->GetHouseContainer(id)->LoadHouse(id);
  }
  int movers = 0;
  for (const FollowPathCreator* mover : engine::FindObjectsOfType<FollowPathCreator>())
    movers += mover->gameObject()->activeInHierarchy() ? 1 : 0;
  state.counters["movers"] = movers;
  // The next draw is due but the timer that draws it is not there: the houses poll it every frame.
  record->TimeToRefreshDecor = redrawDue ? now - 1.0 : now + 10 * CitySaveData::TIME_TO_REFRESH_DECOR;
  HouseContainer* house = city->GetHouseContainer("1");
  record->FindHouse("1")->DecorHouseAvailable = {0, 1, 2};
  city->touchCondition = 2;
  city->OnClick_SelectHouse(house, {house, HouseState::Bought});
  UIUpgradeHouse* panel = UIBuildCityManager::Ins()->upgradeHouseUI.Get();
  if (panel == nullptr || panel->Cells().size() != 3) {
    state.SkipWithError("the upgrade panel did not open with 3 cells");
    return;
  }
  RadialProgressBar* ring = house->GetRadialProgressBar();
  const UIBuildCityManager* ui = UIBuildCityManager::Ins();
  auto launch = [&] {
    CurrencyCloudController::SpawnCurrencyFromSceneObjectCanvasToMainCanvas(
        CurrencyCloudController::Item::Coin, ring->ImgCoinUI.Get(), kFlightImages, ui->coinUI.Get(), ring->canvas.Get(),
        ui->coinTransformParent.Get(), nullptr);
  };
  CurrencyCloudController* clouds = CurrencyCloudController::currencyCloud();
  launch();
  for (int i = 0; i < 30; ++i) engine::Engine::Frame(kFrame);
  for (auto _ : state) {
    engine::Engine::Frame(kFrame);
    state.PauseTiming();
    if (clouds->FlyingCount() == 0) launch();
    if (!camera.zoomingToObject) {
      camera.CameraHolder()->SetPosition(camera.CameraHolder()->position() + engine::Vector3{3.0f, 0.0f, 3.0f});
      camera.ZoomToHouse(house);
    }
    state.ResumeTiming();
  }
  engine::Engine::Reset();
}

void BM_CityFrame(benchmark::State& state) { CityFrame(state, false); }
void BM_CityFrameRedrawDue(benchmark::State& state) { CityFrame(state, true); }
BENCHMARK(BM_CityFrame);
BENCHMARK(BM_CityFrameRedrawDue);

}  // namespace
