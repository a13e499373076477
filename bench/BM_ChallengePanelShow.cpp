// One showing of the challenge dialog: both tabs' nine tiles set up again with their prices,
// states and grey looks, the lock panels, and the red-dot test; the show and hide sequences are
// jumped to their ends, so the figure is the panel's own work.
#include <benchmark/benchmark.h>

#include "DataFolder.h"
#include "FreshEngine.h"
#include "app/GameScenes.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "live/ChallengeController.h"
#include "live/ChallengeDialog.h"
#include "live/ChallengeSave.h"
#include "ui/UIDialogController.h"

namespace {

void BM_ChallengePanelShow(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  benchsupport::FreshEngine();
  if (benchsupport::DataFolder("challengepanel").empty()) {
    state.SkipWithError("no data folder");
    return;
  }
  Vexlo::RegisterDialogsOfEverySubsystem();
  Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::CreateManagerObject();
  // A player with both tabs open: ten normal wins, the second normal page and the first hard one.
  Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
  profile->CurrentlevelClassic = 120;
  profile->Coin = 150;
  Vexlo::ChallengeSave* save = Vexlo::ChallengeSave::Ins();
  for (int level = 0; level < 10; ++level) save->Save(Vexlo::Game::Challenge::State::Win, Vexlo::ChallengeDifficulty::Normal, level);
  auto* dialog = dialogs->GetDialog<Vexlo::ChallengeDialog>();
  if (dialog == nullptr) {
    state.SkipWithError("the challenge template is unusable");
    return;
  }
  engine::Engine::Frame(1.0f / 60.0f);
  bool dot = false;
  for (auto _ : state) {
    dialog->Show();
    dialog->seqShow.Complete();
    dot = Vexlo::ChallengeController::IsChallengeNoti();
    dialog->Hide();
    dialog->seqHide.Complete();
  }
  benchmark::DoNotOptimize(dot);
  engine::Engine::Reset();
  engine::Paths::SetDataDir({});
}
BENCHMARK(BM_ChallengePanelShow)->Unit(benchmark::kMicrosecond);

}  // namespace
