// One show and one hide of the cached settings dialog, each sequence jumped to its end, so the
// figure is the dialog's own work (fills, fades, counters, sorting order and the screen it restores).
// The home screen's fade back in is jumped to its end too: no time passes between rounds, and the
// fades left running would pile up, so every round's kills scanned all the earlier rounds' fades
// and the figure grew with the number of rounds (20 us at 500, 700 us at 40,000).
#include <benchmark/benchmark.h>

#include "FreshEngine.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "app/GameScenes.h"
#include "ui/DialogMainMenu.h"
#include "ui/SettingDialog.h"
#include "ui/UIDialogController.h"

namespace {

void BM_SettingDialogShowHide(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  benchsupport::FreshEngine();
  Vexlo::RegisterDialogsOfEverySubsystem();
  Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::CreateManagerObject();
  auto* dialog = dialogs->GetDialog<Vexlo::SettingDialog>();
  if (dialog == nullptr) {
    state.SkipWithError("the settings template is unusable");
    return;
  }
  auto* home = dialogs->GetDialog<Vexlo::DialogMainMenu>();
  engine::Engine::Frame(1.0f / 60.0f);
  for (auto _ : state) {
    dialog->Show();
    dialog->seqShow.Complete();
    dialog->Hide();
    dialog->seqHide.Complete();
    engine::Scheduler::CompleteByTarget(home);
  }
  benchmark::DoNotOptimize(dialog->IsShowed());
  engine::Engine::Reset();
}
BENCHMARK(BM_SettingDialogShowHide)->Unit(benchmark::kMicrosecond);

}  // namespace
