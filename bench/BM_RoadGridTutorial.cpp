// One frame of the two-lane road dialog while it shows, its loop running and both paths' dots
// tweening: the figure is the loop's own work plus the engine frame that advances the dots.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "roadgrid/TutorialDialogs.h"
#include "app/GameScenes.h"
#include "ui/UIDialogController.h"

namespace {

void BM_TwoLaneDialogLoop(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  Vexlo::RegisterDialogsOfEverySubsystem();
  Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::CreateManagerObject();
  auto* dialog = dialogs->GetDialog<Quazzle::TutorialTwoLaneRoadDialog>();
  if (dialog == nullptr) {
    state.SkipWithError("the two-lane dialog template is unusable");
    return;
  }
  dialog->Show();
  engine::Engine::Frame(1.0f / 60.0f);  // its first frame binds the after-show action
  dialog->seqShow.Complete();
  // A half ends every 2 s; the frames below keep a new half's dots starting now and then.
  for (auto _ : state) engine::Engine::Frame(1.0f / 60.0f);
  benchmark::DoNotOptimize(dialog->_curTurnTime);
  if (!dialog->_canLoopAnimLineTutorial) state.SkipWithError("the loop never started");
  engine::Engine::Reset();
}
BENCHMARK(BM_TwoLaneDialogLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
