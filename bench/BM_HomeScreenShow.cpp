// One show of the cached home screen with its OnShowAction, the nine red dots checking in the frame
// after, and every button refreshing; then the hide, so each round starts from the same screen.
#include <benchmark/benchmark.h>

#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "live/NotifyController.h"
#include "ui/DialogMainMenu.h"
#include "app/GameScenes.h"
#include "ui/UIDialogController.h"

namespace {

void BM_HomeScreenShow(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  Vexlo::RegisterDialogsOfEverySubsystem();
  Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::CreateManagerObject();
  engine::GameObject::Create("NotifyController")->AddComponent<Vexlo::NotifyController>();
  // A player in the middle of the game with nothing left to pop up.
  Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
  profile->CurrentlevelClassic = 30;
  profile->CurrentBusOutLevel = 2;
  profile->IsFirstTimeShowSpeedUpDialog = true;
  profile->IsShowedTutorialTouchCity = true;
  auto* home = dialogs->GetDialog<Vexlo::DialogMainMenu>();
  if (home == nullptr) {
    state.SkipWithError("the home screen template is unusable");
    return;
  }
  engine::Engine::Frame(1.0f / 60.0f);
  for (auto _ : state) {
    home->Show();
    engine::Engine::Frame(1.0f / 60.0f);
    home->Hide();
  }
  benchmark::DoNotOptimize(home->IsShowed());
  engine::Engine::Reset();
}
BENCHMARK(BM_HomeScreenShow)->Unit(benchmark::kMicrosecond);

}  // namespace
