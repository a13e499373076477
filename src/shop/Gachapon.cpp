/*
 * Runs one spin of the prize machine from press to payment. Gacha draws the roll and keeps it in
 * pending_, Spin plays the animation in timed steps, and Finish pays through GetGachaReward and
 * PaySpin, removes the ball and runs the caller's callback. OnDisable reaches the same Finish
 * early, so a spin that is cut off is paid with the same roll. pending_ marks a payment still due
 * and is emptied before paying. The prize rule reads ShopSave at payment, after the day's count of
 * cars has been brought up to date.
 */
#include "shop/Gachapon.h"

#include <cmath>
#include <utility>

#include "app/FirebaseAnalyticsController.h"
#include "core/GameConfig.h"
#include "core/GameUtils.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Transcript.h"
#include "engine/TweenShake.h"
#include "game/GameAudioController.h"
#include "game/Layers.h"
#include "live/DailyTaskController.h"
#include "shop/ComplimentGetNewSkinDialog.h"
#include "shop/GachaDialog.h"
#include "shop/ShopController.h"
#include "shop/ShopSave.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

// In the order of engine::EaseType.
constexpr const char* kEaseNames[] = {
    "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",   "InOutQuad", "InCubic",
    "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",     "InOutQuart", "InQuint", "OutQuint",  "InOutQuint",
    "InExpo",     "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",  "InOutCirc", "InBack",    "OutBack",
    "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};

// Searches the table for an exact, case-sensitive match and casts the index to the enum, so the
// table must keep the enum's order: "InQuad" is found at 4 and becomes value 4.
engine::EaseType EaseNamed(const std::string& name) {
  for (size_t i = 0; i < std::size(kEaseNames); ++i)
    if (name == kEaseNames[i]) return static_cast<engine::EaseType>(i);
  return engine::EaseType::OutQuad;
}

GachaDialog* ShowingGacha() {
  UIDialogController* dialogs = UIDialogController::Instance();
  GachaDialog* gacha = dialogs ? dialogs->GetDialog<GachaDialog>(false) : nullptr;
  return gacha != nullptr && gacha->IsShowed() ? gacha : nullptr;
}

void PayCoins(int32_t amount, bool fromRewardedAds, int32_t spin) {
  UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr) return;
  engine::Transcript::Write("gacha", "prize coins " + std::to_string(amount));
  if (fromRewardedAds) {
    // A video spin's coins touch the profile only: one record, one write.
    profile->AddCoins(amount, false, true, false);
    profile->Save();
  } else if (!ShopSave::PayGachaCoins(spin, amount)) {
    return;
  }
  FirebaseAnalyticsController::LogEventCoinSource(amount, "gacha");
  ComplimentGetNewSkinDialog::ShowReward(ShopItemType::Coin, "", amount, "gacha", "");
}

}  // namespace

bool GachaponSettings::IsValid() const {
  auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
  return positive(_duration) && positive(ball.size) && std::isfinite(timeToGetResult) && timeToGetResult >= 0.0f &&
         std::isfinite(yRotate) && std::isfinite(xRotate) && vibrato >= 0 && !_materialsList.empty();
}

GachaponSettings GachaponSettings::Load() {
  if (auto loaded = engine::Resources::Load<GachaponSettings>("GameAssets/GachaponSettings"); loaded && loaded->IsValid())
    return *loaded;
  engine::Log::Warn("[Gachapon] GachaponSettings missing, unreadable or not valid: the defaults are used");
  // These defaults have an empty _materialsList and would fail IsValid themselves, so SpawnBall
  // has to cope with having no ball look.
  return {};
}

void Gachapon::Start() {
  if (confetti && confetti->activeSelf()) confetti->SetActive(false);
}

// ---- the prize rule ----

DailyGiftType Gachapon::GetGachaRewardType(int32_t rnd) {
  // Must come before NumCarsUnlockToday is read, or the first spin of a day would be judged by the
  // previous day's count. The false leaves the reset in memory.
  CheckNewDayToResetGacha(false);
  const ShopSave* shop = ShopSave::Ins();
  // Tested before the first-spin flag: with no car left to win, even a first spin gives coins and
  // the flag stays set.
  if (shop == nullptr || shop->GetCarIdsNotUnlock().empty()) return DailyGiftType::CoinRandom;
  if (shop->IsFirstTimeGacha) return DailyGiftType::Gift;
  return PrizeOfRoll(rnd, GameConfig::GetGachaRatio(shop->NumCarsUnlockToday, shop->GetPercentCarUnlocked()));
}

DailyGiftType Gachapon::GetGachaRewardType(int32_t rnd, int32_t numCarUnlockedToday) {
  const int32_t threshold = numCarUnlockedToday < 0 ? 0 : numCarUnlockedToday == 0 ? 75 : numCarUnlockedToday == 1 ? 10 : 2;
  return PrizeOfRoll(rnd, threshold);
}

// ---- paying ----

void Gachapon::PaySpin(int32_t rnd, bool fromRewardedAds, int32_t spin, engine::Rng& rng) {
  ShopSave* shop = ShopSave::Ins();
  // The spin number taken at the press must still match the record. Once GachaSpins has moved on,
  // a repeated call pays nothing, counts no daily task and logs nothing.
  if (shop == nullptr || shop->GachaSpins != spin) return;
  // The kind of prize is settled now, not at the press: the roll is fixed, but the cars owned and
  // today's count are read at payment.
  if (GetGachaRewardType(rnd) == DailyGiftType::Gift) {
    shop->IsFirstTimeGacha = false;
    ShopController::UnlockRandomCar("car_gacha", rng, ShopSave::GachaSpin{!fromRewardedAds});
  } else {
    PayCoins(rng.Range(kCoinsMin, kCoinsEnd), fromRewardedAds, spin);
  }
  if (DailyTaskController* tasks = DailyTaskController::Ins()) tasks->UpdateTaskPoint("spin_gacha", 1);
  if (fromRewardedAds) return;
  FirebaseAnalyticsController::LogEvent("ticket_use");
  FirebaseAnalyticsController::LogEventByteBrew("ticket_use", nullptr);
  if (GachaDialog* gacha = ShowingGacha()) gacha->RefreshGachaUI();
}

void Gachapon::GetGachaReward() {
  if (!pending_) return;
  // Emptied before paying, so a call that comes back here during the payment finds nothing
  // pending.
  const PendingSpin spin = *std::exchange(pending_, std::nullopt);
  rewardedAdsGacha = spin.fromRewardedAds;
  PaySpin(spin.rnd, spin.fromRewardedAds, spin.spin);
}

// ---- the spin ----

void Gachapon::Gacha(bool fromRewardedAds, std::function<void()> actionOnComplete) {
  IsSpinningGacha = true;
  const ShopSave* shop = ShopSave::Ins();
  // The roll (0 to 99) and the spin number are fixed before the animation, so cutting it short
  // cannot change the draw.
  pending_ = PendingSpin{engine::Random::Range(0, 100), fromRewardedAds, shop ? shop->GachaSpins : 0};
  onComplete_ = std::move(actionOnComplete);
  engine::Transcript::Write("gacha", std::string("spin ") + (fromRewardedAds ? "video" : "ticket"));
  StartRoutine(Spin());
}

engine::Routine Gachapon::Spin() {
  if (material) material->dynamicFriction = settings.dynamicFriction;
  if (insideCollider) insideCollider->SetActive(true);
  GameAudioController::PlayPullingGachaAudio();
  if (particle) particle->Play();
  const float duration = settings._duration;
  // Any text other than "Fast" counts as FastBeyond360. With it, the default 1800 degrees are five
  // whole turns of the body and 1440 are four of the handle.
  const auto mode = settings.rotateMode == "Fast" ? engine::RotateMode::Fast : engine::RotateMode::FastBeyond360;
  sequence_ = engine::Sequence::Create();
  if (handleObject)
    sequence_.Join(engine::Tweens::LocalRotate(handleObject.Get(), {0, 0, settings.xRotate}, duration, mode)
                       .SetEase(EaseNamed(settings.handleEase)));
  if (machineBody)
    sequence_.Join(engine::Tweens::LocalRotate(machineBody.Get(), {0, settings.yRotate, 0}, duration, mode)
                       .SetEase(EaseNamed(settings.ease)));
  if (gachaponObject) {
    // Three loops of a third of the duration fill the whole spin: 1.5 s gives 3 shakes of 0.5 s.
    const auto& s = settings.shakeStrength;
    sequence_.Join(engine::Tweens::ShakeScale(gachaponObject.Get(), duration / 3, {s[0], s[1], s[2]}, settings.vibrato,
                                              0.0f, true, looks_)
                       .SetLoops(3));
  }
  sequence_.SetUpdate(true);
  co_await engine::RealSeconds(duration);
  // The collider is on during the animation and off from here until Finish turns it on again.
  if (insideCollider) insideCollider->SetActive(false);
  if (particle) particle->Stop();
  co_await engine::RealSeconds(settings.timeToGetResult);
  if (material) material->dynamicFriction = settings.postAnimDynamicFriction;
  SpawnBall();
  co_await engine::RealSeconds(kBallShown);
  if (ball_) engine::Tweens::Scale(ball_->transform(), 0.0f, kBallShrink).SetUpdate(true);
  co_await engine::RealSeconds(kBallShrink);
  Finish();
}

void Gachapon::SpawnBall() {
  engine::Transform* parent = spawnTransform ? spawnTransform.Get() : transform();
  engine::GameObject* ball = engine::CreateUi("GachaBall", parent);
  engine::RectOf(ball)->SetSizeDelta({settings.ball.size, settings.ball.size});
  ball->transform()->SetLocalScale(engine::Vector3::one() * kBallScale);
  ball->SetLayer(Layers::kGacha);
  auto* image = ball->AddComponent<engine::Image>();
  image->SetSprite(settings.ball.sprite);
  image->SetRaycastTarget(false);
  // looks_ is a generator of its own, so choosing a colour takes no number from the one that draws
  // the prizes.
  if (!settings._materialsList.empty()) {
    const auto& look = settings._materialsList[static_cast<size_t>(
        looks_.Range(0, static_cast<int32_t>(settings._materialsList.size())))];
    auto mat = std::make_shared<engine::Material>(look.name);
    mat->color = look.color;
    image->SetMaterial(mat);
    image->SetColor(look.color);
  }
  ball_ = ball;
}

// Common end of a full and a cut-off spin. The callback is moved out before it is called and runs
// last, so it may start the next spin without its new callback being wiped.
void Gachapon::Finish() {
  if (insideCollider) insideCollider->SetActive(true);
  GetGachaReward();
  if (ball_) {
    engine::Destroy(ball_.Get());
    ball_ = nullptr;
  }
  if (auto done = std::exchange(onComplete_, nullptr)) done();
}

void Gachapon::OnDisable() {
  if (!pending_) return;
  // The routine must stop before Finish, or it could resume later and spawn a ball or finish a
  // second time.
  StopAllRoutines();
  sequence_.Kill();
  Finish();
  // The machine is gone: no spin runs, whether or not its dialog is still there to say so.
  IsSpinningGacha = false;
}

void Gachapon::OnApplicationQuit() { OnDisable(); }

// ---- the gacha day ----

void Gachapon::CheckNewDayToResetGacha(bool save) {
  ShopSave* shop = ShopSave::Ins();
  if (shop == nullptr) return;
  const DateTime today = GameUtils::CurrentTime().Date();
  // Any other date starts a new day, an earlier one included.
  if (today == shop->LastDayOnline.Date()) return;
  shop->LastDayOnline = today;
  shop->NumCarsUnlockToday = 0;
  if (save) shop->Save();
}

bool Gachapon::IsShownToday(DateTime lastShown) { return lastShown.Date() == GameUtils::CurrentTime().Date(); }

}  // namespace Vexlo
