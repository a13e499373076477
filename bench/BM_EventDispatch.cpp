// One raise of a bus event heard by 8 owners, and a coin change with its events and transcript line.
#include <benchmark/benchmark.h>

#include <any>
#include <filesystem>

#include "DataFolder.h"
#include "core/EventDispatch.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Transcript.h"

namespace {

struct Owner {
  int heard = 0;
};

void BM_RaiseToEightListeners(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  engine::Transcript::SetSink(nullptr);
  Owner owners[8];
  for (Owner& o : owners) Vexlo::EventDispatch::AddEvent(&o, [&o](const std::any&) { ++o.heard; }, "CoinChange");
  for (auto _ : state) Vexlo::EventDispatch::RaiseEventWithData(5, "CoinChange");
  benchmark::DoNotOptimize(owners[7].heard);
  engine::Engine::Reset();
}
BENCHMARK(BM_RaiseToEightListeners);

void BM_AddCoins(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  engine::Transcript::SetSink(nullptr);
  // The profile writes its file when it is created: keep it out of the player's folder.
  const std::string dir = benchsupport::DataFolder("addcoins");
  Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
  for (auto _ : state) profile->AddCoins(1);
  benchmark::DoNotOptimize(profile->Coin);
  engine::Engine::Reset();
  engine::Paths::SetDataDir({});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AddCoins);

}  // namespace
