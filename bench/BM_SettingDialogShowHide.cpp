// One show and one hide of the cached settings dialog, each sequence jumped to its end, so the
// figure is the dialog's own work (fills, fades, counters, sorting order and the screen it restores).
#include <benchmark/benchmark.h>

#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "app/GameScenes.h"
#include "ui/SettingDialog.h"
#include "ui/UIDialogController.h"

namespace {

void BM_SettingDialogShowHide(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  Vexlo::RegisterDialogsOfEverySubsystem();
  Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::CreateManagerObject();
  auto* dialog = dialogs->GetDialog<Vexlo::SettingDialog>();
  if (dialog == nullptr) {
    state.SkipWithError("the settings template is unusable");
    return;
  }
  engine::Engine::Frame(1.0f / 60.0f);
  for (auto _ : state) {
    dialog->Show();
    dialog->seqShow.Complete();
    dialog->Hide();
    dialog->seqHide.Complete();
  }
  benchmark::DoNotOptimize(dialog->IsShowed());
  engine::Engine::Reset();
}
BENCHMARK(BM_SettingDialogShowHide)->Unit(benchmark::kMicrosecond);

}  // namespace
