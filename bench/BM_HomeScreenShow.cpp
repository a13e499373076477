// The home screen: one show of it, and the frame-end layout pass over it when nothing changed.
#include <benchmark/benchmark.h>

#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "live/NotifyController.h"
#include "ui/DialogMainMenu.h"
#include "app/GameScenes.h"
#include "ui/UIDialogController.h"

namespace {

// The home screen of a player in the middle of the game with nothing left to pop up; null when its
// template is unusable.
Vexlo::DialogMainMenu* HomeScreen() {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  Vexlo::RegisterDialogsOfEverySubsystem();
  Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::CreateManagerObject();
  engine::GameObject::Create("NotifyController")->AddComponent<Vexlo::NotifyController>();
  Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
  profile->CurrentlevelClassic = 30;
  profile->CurrentBusOutLevel = 2;
  profile->IsFirstTimeShowSpeedUpDialog = true;
  profile->IsShowedTutorialTouchCity = true;
  return dialogs->GetDialog<Vexlo::DialogMainMenu>();
}

// One show of the cached home screen with its OnShowAction, the nine red dots checking in the frame
// after, and every button refreshing; then the hide, so each round starts from the same screen.
void BM_HomeScreenShow(benchmark::State& state) {
  auto* home = HomeScreen();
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

// The frame-end layout pass over the shown home screen when nothing in it changed: it should find
// nothing to lay out, whatever the screen holds.
void BM_HomeLayoutUnchanged(benchmark::State& state) {
  auto* home = HomeScreen();
  if (home == nullptr) {
    state.SkipWithError("the home screen template is unusable");
    return;
  }
  home->Show();
  for (int frame = 0; frame < 120; ++frame) engine::Engine::Frame(1.0f / 60.0f);  // its show settles
  for (auto _ : state) engine::LayoutRebuilder::EndOfFramePass();
  benchmark::DoNotOptimize(home->IsShowed());
  engine::Engine::Reset();
}
BENCHMARK(BM_HomeLayoutUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
