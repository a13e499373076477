// One frame of a login claim of 500 coins: the seven claimed cards turning and the coin flight of
// 50 images into the dialog's counter. Outside the timing the claim starts again, on the next
// date so its claim is new, as soon as the last image is in.
#include <benchmark/benchmark.h>

#include "FreshEngine.h"
#include "app/GameScenes.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "live/DailyRewardDialog.h"
#include "shop/CurrencyCloudController.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

constexpr float kFrame = 1.0f / 60.0f;

void OpenEveryDay(int32_t day) {
  DailyRewardSave* save = DailyRewardSave::Ins();
  save->DayCount = DailyRewardSave::kDays;
  save->RewardStates.assign(DailyRewardSave::kDays, DailyGiftState::Unlocked);
  save->LastDayOnline = DateTime::FromCivil(2027, 1, 1).AddDays(day);
}

void BM_DailyRewardClaimFrame(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  benchsupport::FreshEngine();
  RegisterDialogsOfEverySubsystem();
  UIDialogController* dialogs = UIDialogController::CreateManagerObject();
  DailyRewardDatabase* rows = DailyRewardDatabase::Ins();
  if (rows == nullptr || CurrencyCloudController::currencyCloud() == nullptr) {
    state.SkipWithError("the daily rows or the coin flight are missing");
    return;
  }
  for (DailyGiftReward& row : rows->Rewards) row = {row.Name, row.DayCount, {DailyGiftType::CoinConst}, {}, 0};
  rows->Rewards[0].Value = 500;
  UserProfileData::Ins()->Coin = 1000;
  int32_t day = 0;
  DailyRewardDialog* dialog = nullptr;
  auto claim = [&] {
    OpenEveryDay(++day);
    if (dialog == nullptr || !dialog->IsShowed()) {
      dialog = dynamic_cast<DailyRewardDialog*>(dialogs->ShowDialog("DailyRewardDialog"));
      for (int i = 0; i < 30; ++i) engine::Engine::Frame(kFrame);
    }
    dialog->Setup();
    dialog->OnClick_BtnClaim();
  };
  claim();
  for (auto _ : state) {
    if (CurrencyCloudController::currencyCloud()->FlyingCount() == 0) {
      state.PauseTiming();
      claim();
      state.ResumeTiming();
    }
    engine::Engine::Frame(kFrame);
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_DailyRewardClaimFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
