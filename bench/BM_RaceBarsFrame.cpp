// One frame of the win dialog over a running race: its five race bars smooth-damping toward the
// racers' progress (moved every half second so they never settle), their medals and child order
// following the places, and the player's marker bobbing.
#include <benchmark/benchmark.h>

#include "FreshEngine.h"
#include "app/GameScenes.h"
#include "core/GameUtils.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameController.h"
#include "live/RaceProgress.h"
#include "live/RacingProgressData.h"
#include "ui/UIDialogController.h"
#include "ui/WinDialog.h"

namespace {

using namespace Vexlo;

// A joined race whose places change with `phase`.
void Standings(RacingProgressData& race, int phase) {
  const int32_t a = phase % 2 == 0 ? 2 : 7, b = phase % 2 == 0 ? 7 : 2;
  race.ListRacingData = {{"A", a, 0}, {"B", b, 1}, {"C", 4, 2}, {"D", 1, 3}};
  race.racingLevel = 5;
  race.checkNbWinner = 0;
}

void BM_RaceBarsFrame(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  benchsupport::FreshEngine();
  RegisterDialogsOfEverySubsystem();
  UIDialogController* dialogs = UIDialogController::CreateManagerObject();
  GameController::SetGameMode(EGameMode::Classic, EGameType::Normal);
  RacingProgressData* race = RacingProgressData::Ins();
  race->CheckRacingType = RacingType::Progress;
  race->TimeEndConfig = 60;
  race->NumLevelToWinConfig = 10;
  race->timeEndRacing = GameUtils::CurrentTime() + TimeSpan::FromSeconds(1800);  // half the window to go
  race->levelStartRacing = UserProfileData::Ins()->CurrentlevelClassic - 4;       // the player at 5
  Standings(*race, 0);
  auto* dialog = dialogs->GetDialog<WinDialog>();
  if (dialog == nullptr) {
    state.SkipWithError("the win dialog template is unusable");
    return;
  }
  dialog->Init(false, -1, 0);
  dialog->Show();
  for (int i = 0; i < 120; ++i) engine::Engine::Frame(1.0f / 60.0f);
  RaceProgress* bars = RaceProgress::Ins();
  Standings(*race, 1);
  engine::Engine::Frame(1.0f / 60.0f);
  if (bars == nullptr || !bars->isActiveAndEnabled() || bars->_listPlayerProgress[0]->value() == 2.0f) {
    state.SkipWithError("the win dialog shows no moving race bars");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0) Standings(*race, frame / 30);
    engine::Engine::Frame(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(bars->_listPlayerProgress[0]->value());
  engine::Engine::Reset();
}
BENCHMARK(BM_RaceBarsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
