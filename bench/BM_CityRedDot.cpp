// The city's two red-dot tests, as every coin change runs them, over the shipped 8 houses with 5
// bought, each with 3 offers it cannot pay for and no ad decor, and every income counting down: each
// house and offer is looked at and nothing is found. Goal: under 2 us.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "city/CitySaveData.h"
#include "core/TimeUtils.h"
#include "core/TimerCountdownManager.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "game/GameController.h"

namespace {

void BM_CityRedDot(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  char folder[] = "/tmp/vexlo-bench-city-XXXXXX";
  if (::mkdtemp(folder) == nullptr) {
    state.SkipWithError("no data folder");
    return;
  }
  engine::Paths::SetDataDir(folder);
  engine::GameObject::Create("Timers")->AddComponent<Vexlo::TimerCountdownManager>();
  engine::Engine::Frame(1.0f / 60.0f);
  Dravolin::TimeUtils::TotalSecondsUnixTime = 1767607200.0;
  Vexlo::CitySaveData* city = Vexlo::CitySaveData::Ins();
  const Vexlo::CityDefinesData* defines = Vexlo::CityDefinesData::Ins();
  if (city == nullptr || defines == nullptr || defines->ListHouseData.size() != 8) {
    state.SkipWithError("no city record or not the shipped 8 houses");
    return;
  }
  for (int i = 0; i < 5; ++i) {
    const std::string id = std::to_string(i);
    city->UnlockHouse(id);
    Vexlo::HouseData& house = *city->FindHouse(id);
    house.DecorHouseAvailable = {0, 1, 2};
    house.DecorIdAds = -1;
    house.TimeToGetCoin = Dravolin::TimeUtils::TotalSecondsUnixTime + 600 + i;
  }
  Vexlo::UserProfileData::Ins()->Coin = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Vexlo::GameController::IsNotiBuildCityBuy());
    benchmark::DoNotOptimize(Vexlo::GameController::IsNotiBuildCityClaim());
  }
  engine::Engine::Reset();
  engine::Paths::SetDataDir({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CityRedDot);

}  // namespace
