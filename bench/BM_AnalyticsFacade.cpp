// The analytics facade: an event queued before the platform is ready, and a level end sent
// through the wrapper once it is (typed parameters, the consent check, the line appended).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DataFolder.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/FirebaseManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"

namespace {

// Both benchmarks hold one BenchData for their whole run: it takes a data folder and resets the
// engine to headless, and at the end resets the engine again before the folder is removed. The
// first logs with no FirebaseManager created; the second creates one and runs frames until the
// controller reports ready before timing.
struct BenchData {
  std::string dir = benchsupport::DataFolder("facade");
  BenchData() {
    engine::Engine::Reset();
    engine::Engine::SetHeadless(true);
  }
  ~BenchData() {
    engine::Engine::Reset();
    std::filesystem::remove_all(dir);
    engine::Paths::Reset();
  }
};

void BM_FacadeQueueBeforeReady(benchmark::State& state) {
  BenchData data;
  const std::vector<Vexlo::AnalyticsParameter> params{{"level", std::string("42")}, {"param_coin", int64_t{1250}}};
  size_t n = 0;
  for (auto _ : state) {
    Vexlo::FirebaseAnalyticsController::LogEventParams("level_end", params);
    // Emptied at every 4096th event, inside the timing, so the queue's size does not follow the
    // iteration count.
    if (++n % 4096 == 0) Vexlo::FirebaseAnalyticsController::ListTrackingEventInQueue.clear();
  }
}
BENCHMARK(BM_FacadeQueueBeforeReady);

void BM_FacadeLevelEndWhenReady(benchmark::State& state) {
  BenchData data;
  engine::GameObject::Create("FirebaseManager")->AddComponent<Vexlo::FirebaseManager>()->Init(
      Vexlo::DataTable::LoadRemoteDefaults());
  for (int i = 0; i < 200 && !Vexlo::FirebaseAnalyticsController::IsPlatformReady(); ++i)
    engine::Engine::Frame(1.0f / 60.0f);
  // An error set before the loop makes the loop below run no iterations.
  if (!Vexlo::FirebaseAnalyticsController::IsPlatformReady()) state.SkipWithError("the platform did not start");
  for (auto _ : state) Vexlo::FirebaseAnalyticsController::LogEventLevelEnd(true, "iv_level_end");
}
BENCHMARK(BM_FacadeLevelEndWhenReady);

}  // namespace
