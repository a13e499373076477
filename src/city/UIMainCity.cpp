/*
 * Keeps the collect buttons, the income rings and the plot bubbles in step with the saved houses,
 * the coin balance, the open panels and the tutorial. A collection changes the save first; events
 * then make the HUD and the rings read it again, so these components share state through
 * CitySaveData and EventDispatch, not through direct calls. Rings poll their countdown each frame
 * until it is full, while the HUD schedules one delayed notice per unfinished house. Both bubble
 * kinds stay hidden during the tutorial.
 */
#include "city/UIMainCity.h"

#include <cmath>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "city/BuildCityManager.h"
#include "city/CameraTouchMovement.h"
#include "core/Defines.h"
#include "core/GameConfig.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Scheduler.h"
#include "game/GameAudioController.h"
#include "shop/CurrencyCloudController.h"
#include "ui/GameUIController.h"
#include "ui/TextChangeTimeZell.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {
using Flow = TutorialCityManager::TutorialFlow;

/// Coins launched by a ring's collection, at most.
constexpr int32_t kRingCoinImages = 10;

BuildCityManager* City() { return BuildCityManager::Ins(); }
bool InTutorial() { return City() != nullptr && City()->IsInTutorial(); }

bool PanelOpen() {
  const UIBuildCityManager* ui = UIBuildCityManager::Ins();
  return ui != nullptr && ui->CheckShowUI();
}

// Without a profile the balance counts as 0, so a plot with a positive price is not affordable.
int32_t Balance() {
  const UserProfileData* profile = UserProfileData::Ins();
  return profile ? profile->Coin : 0;
}

void LogCollect(const std::string& placement) {
  FirebaseAnalyticsController::LogEventParams("collect_income", {{"param_placement", placement}});
  FirebaseAnalyticsController::LogEventByteBrewText("collect_income", "placement=" + placement + ";");
}

void SetButtonVisible(const engine::Ref<engine::Button>& button, bool visible) {
  if (button) button->gameObject()->SetActive(visible);
}
}  // namespace

// Join runs beside the Append before it, so one loop is 0.8 s out and 0.8 s back, 1.6 s together.
// It ends on the starting angle and scale 1, so the repeat doesn't jump. The loop has no end: the
// caller must keep the sequence and kill it.
engine::Sequence SwayBubble(engine::Transform* background) {
  const engine::Vector3 euler = background->localEulerAngles();
  engine::Sequence seq = engine::Sequence::Create();
  seq.Append(engine::Tweens::LocalRotate(background, euler + engine::Vector3{0.0f, 0.0f, 15.0f}, 0.8f))
      .Join(engine::Tweens::Scale(background, 0.93f, 0.8f))
      .Append(engine::Tweens::LocalRotate(background, euler, 0.8f))
      .Join(engine::Tweens::Scale(background, 1.0f, 0.8f));
  seq.SetLoops(-1);
  seq.SetTarget(background);
  return seq;
}

// ---- UIMainCity ----

const EventListenTable<UIMainCity>& UIMainCity::EventListeners() {
  static const EventListenTable<UIMainCity> table = {
      {Defines::Events::CoinToCollect, "CoinToCollect", &UIMainCity::CoinToCollect},
      {Defines::Events::CollectCoin, "CollectCoin", &UIMainCity::CollectCoin},
  };
  return table;
}

void UIMainCity::Awake() {
  executer_.emplace(this);
  if (_collectAllCoin) _collectAllCoin->onClick.AddListener([this] { OnClickCollectAll(); });
  if (_collectAllX2Coin) _collectAllX2Coin->onClick.AddListener([this] { OnClickCollectX2(); });
  if (_btnBack) _btnBack->onClick.AddListener([this] { OnClickBack(); });
}

// Events raised while the HUD was disabled did not reach it, so the pending notices are rebuilt
// from the save on each enable.
void UIMainCity::OnEnable() {
  EventDispatch::Register(this);
  CheckDelayCallNotifyCollect();
}

void UIMainCity::OnDisable() { EventDispatch::UnRegister(this); }

// The amounts are refreshed even behind an open panel; only the buttons depend on the panel state.
// The doubling is done in 64 bits and capped: 1,500,000,000 would give 3,000,000,000, so
// 2,147,483,647 is displayed.
void UIMainCity::UpdateCoinStatus() {
  const CitySaveData* city = CitySaveData::Ins();
  const int32_t all = city ? city->GetAllCoinToCollect() : 0;
  const bool show = !InTutorial() && all > 0 && !PanelOpen();
  if (!InTutorial() && all > 0) {
    if (_txtAllCoin) _txtAllCoin->SetText(Utils::FormatNumberDisplay(all));
    if (_txtAllCoinX2) _txtAllCoinX2->SetText(Utils::FormatNumberDisplay(static_cast<int32_t>(std::min<int64_t>(2LL * all, INT32_MAX))));
  }
  SetVisibleCollectAll(show);
}

// Cancels the earlier waits before making new ones; otherwise each CollectCoin event would add
// another set and the same house would notify repeatedly. Houses already collectable get no wait,
// since UpdateCoinStatus reads their income directly.
void UIMainCity::CheckDelayCallNotifyCollect() {
  for (const auto& pending : _delayNotifyCollectCoin) executer_->StopExecute(pending);
  _delayNotifyCollectCoin.clear();
  const CitySaveData* city = CitySaveData::Ins();
  if (city == nullptr) return;
  const double now = Dravolin::TimeUtils::TotalSecondsUnixTime;
  for (const HouseData& house : city->ListHouseData) {
    if (house.IsCanCollect()) continue;
    const float seconds = static_cast<float>(std::trunc(house.TimeToGetCoin - now));
    _delayNotifyCollectCoin.push_back(
        executer_->DelayExecute(seconds, {[] { EventDispatch::RaiseEvent(Defines::Events::CoinToCollect); }}));
  }
}

void UIMainCity::SetVisibleCollectAll(bool visible) {
  SetButtonVisible(_collectAllCoin, visible);
  SetButtonVisible(_collectAllX2Coin, visible);
}

void UIMainCity::SetEnableTouchForTutorial(bool enabled) {
  if (_btnBack) _btnBack->SetInteractable(enabled);
}

void UIMainCity::DisableBtn(engine::Button* button) {
  if (button) button->SetInteractable(false);
}

// Undoes both DisableBtn calls of the doubled collection at once; the back button is not touched,
// as it is held by IsLockBackToGame instead.
void UIMainCity::EnableBtn() {
  for (auto* button : {_collectAllCoin.Get(), _collectAllX2Coin.Get()})
    if (button) button->SetInteractable(true);
}

// The save is changed before the refresh, so UpdateCoinStatus sees what is left to collect.
// ResetProgressBar then makes the rings read their new countdowns.
void UIMainCity::OnClickCollectAll() {
  CitySaveData* city = CitySaveData::Ins();
  if (city == nullptr) return;
  GameAudioController::PlayCollectAllGoldAudio();
  city->CollectAllCoin(_collectAllCoin ? engine::RectOf(_collectAllCoin->gameObject()) : nullptr, 1);
  UpdateCoinStatus();
  EventDispatch::RaiseEvent("ResetProgressBar");
  LogCollect("normalcollect");
}

// Locks the back button and both collect buttons before the video is requested, so neither leaving
// nor a second collection can start while it runs. The coins are taken only in the delayed answer,
// and only if the video was watched; otherwise the buttons just come back with a click sound.
void UIMainCity::OnClickCollectX2() {
  IsLockBackToGame = true;
  DisableBtn(_collectAllCoin.Get());
  DisableBtn(_collectAllX2Coin.Get());
  engine::Ref<UIMainCity> self(this);
  Dravolin::AdsManager::ShowRewardBasedVideo(
      [self](bool watched) {
        engine::DelayedCall(kVideoAnswerDelay, [self, watched] {
          // Released before the HUD is looked up: the flag is static, so if the HUD has gone
          // meanwhile it would otherwise stay set and block the back button of the next one.
          IsLockBackToGame = false;
          UIMainCity* hud = self.Get();
          if (hud == nullptr) return;
          hud->EnableBtn();
          if (!watched) {
            GameAudioController::PlayButtonAudio();
            return;
          }
          GameAudioController::PlayCollectAllGoldAudio();
          if (CitySaveData* city = CitySaveData::Ins())
            city->CollectAllCoin(hud->_collectAllX2Coin ? engine::RectOf(hud->_collectAllX2Coin->gameObject()) : nullptr, 2);
          hud->UpdateCoinStatus();
          EventDispatch::RaiseEvent("ResetProgressBar");
          LogCollect("doublecollect");
        }, false);
      },
      "rv_collect_income", true, "None");
}

// Leaves the city at most once per scene change: changingScene is set before the ad or the switch
// starts, so a second click stops at the check above. The generate button is made usable again
// even on that second click.
void UIMainCity::OnClickBack() {
  if (InTutorial() || IsLockBackToGame) return;
  GameUIController* gameHud = GameUIController::Ins();
  if (gameHud != nullptr) {
    gameHud->SetInteractableGenerateButton(true);
    if (gameHud->changingScene) return;
  }
  GameAudioController::PlayButtonAudio();
  if (gameHud != nullptr) gameHud->changingScene = true;
  auto back = [] {
    if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->BackFromCity();
  };
  // The interstitial's result is ignored, so the player returns to the game whether or not an ad
  // was shown.
  if (!GameConfig::IsCityShowInterAd()) back();
  else Dravolin::AdsManager::ShowInterstitial([back](bool) { back(); }, "iv_city_out", "None");
}

// ---- RadialProgressBar ----

const EventListenTable<RadialProgressBar>& RadialProgressBar::EventListeners() {
  static const EventListenTable<RadialProgressBar> table = {
      {"ResetProgressBar", "ResetProgressBar", &RadialProgressBar::ResetProgressBar},
      {"HideHint", "HideHint", &RadialProgressBar::HideHint},
      {Defines::Events::ShowAllHintBuyHouse, "EnableHintBuyHouse", &RadialProgressBar::EnableHintBuyHouse},
      {Defines::Events::DisableBtn, "DisableBtnCollect", &RadialProgressBar::DisableBtnCollect},
      {Defines::Events::EnableBtn, "EnableBtnCollect", &RadialProgressBar::EnableBtnCollect},
  };
  return table;
}

// Registered here and released in OnDestroy, so the ring's listening lasts as long as the
// component and does not follow enabling, unlike the HUD's.
void RadialProgressBar::Awake() {
  if (_btnPopupHint)
    _btnPopupHint->onClick.AddListener([this] { OnClickPopupHint(); });
  if (_btnCollect) _btnCollect->onClick.AddListener([this] { OnClickCollect(); });
  EventDispatch::Register(this);
}

// The empty fill makes Update start polling. The bubble's rotation is stored before the sway
// begins, so that OnDestroy can put it back.
void RadialProgressBar::Start() {
  if (_radialProgessBar) _radialProgessBar->SetFillAmount(0.0f);
  if (_bgPopupHint) {
    localRotation = _bgPopupHint->transform()->localRotation();
    _seq = SwayBubble(_bgPopupHint->transform());
  }
}

// The sway is killed before the rotation is restored, since a running tween would overwrite it.
void RadialProgressBar::OnDestroy() {
  _seq.Kill();
  if (_bgPopupHint) _bgPopupHint->transform()->SetLocalRotation(localRotation);
  EventDispatch::UnRegister(this);
  seqCDGold.Kill();
}

HouseData* RadialProgressBar::House() const { return _houseContainer ? _houseContainer->HouseDataInSave() : nullptr; }

// Polling stops once the ring is full, so the full-ring branch of SetupRadialProgessBar is not
// repeated each frame. OnClickCollect sets the fill to 0, which starts the polling again.
void RadialProgressBar::Update() {
  if (_radialProgessBar && _radialProgessBar->fillAmount() < 1.0f) SetupRadialProgessBar();
}

// Turns the percentage into a fill: 45 gives 0.45, and 100 gives exactly 1.0, which is why the
// equality test below works. coinToCollect starts at -1, so the first pass writes the label for a
// non-negative income; later passes write it only when the amount changes.
void RadialProgressBar::SetupRadialProgessBar() {
  const HouseData* house = House();
  if (house == nullptr || !_radialProgessBar) return;
  const float fill = static_cast<float>(house->GetPercentCountDown()) / 100.0f;
  _radialProgessBar->SetFillAmount(fill);
  if (house->CoinToCollect != coinToCollect) {
    coinToCollect = house->CoinToCollect;
    if (_txtCollectCoin) _txtCollectCoin->SetText("+" + Utils::FormatNumberDisplay(coinToCollect));
  }
  if (fill == 1.0f) {
    CountDownGoldAnimation();
    EventDispatch::RaiseEvent(Defines::Events::CoinToCollect);
  }
}

// Runs in two stages held by the same handle: half a second to reach scale 1, then an endless 3 s
// loop of 0.5 s up, 0.5 s down and a 2 s rest. Since the callback stores the loop in seqCDGold,
// StopAnimation and OnDestroy reach whichever stage is running.
void RadialProgressBar::CountDownGoldAnimation() {
  engine::Transform* ring = transform();
  seqCDGold.Kill();
  engine::Ref<RadialProgressBar> self(this);
  // Settle at 1 first, then pulse for as long as the income waits.
  seqCDGold = engine::Sequence::Create();
  seqCDGold.Append(engine::Tweens::Scale(ring, 1.0f, 0.5f)).AppendCallback([self, ring] {
    RadialProgressBar* live = self.Get();
    if (live == nullptr) return;
    live->seqCDGold = engine::Sequence::Create();
    live->seqCDGold.Append(engine::Tweens::Scale(ring, 1.2f, 0.5f))
        .Append(engine::Tweens::Scale(ring, 1.0f, 0.5f))
        .AppendInterval(2.0f);
    live->seqCDGold.SetLoops(-1);
    live->seqCDGold.SetTarget(ring);
  });
  seqCDGold.SetTarget(ring);
}

// Killing the pulse can leave the ring at a scale such as 1.1, so a short tween brings it back to
// 1.
void RadialProgressBar::StopAnimation() {
  if (!seqCDGold.IsActive()) return;
  seqCDGold.Kill();
  engine::Tweens::Scale(transform(), 1.0f, 0.5f).SetTarget(transform());
}

// Ignored while the city is not interactable or the camera is in its build selection. An income
// that isn't due is passed to the house container, and nothing is collected.
void RadialProgressBar::OnClickCollect() {
  BuildCityManager* city = City();
  const CameraTouchMovement* camera = CameraTouchMovement::Ins();
  if (city == nullptr || !city->IsInteractable || (camera != nullptr && camera->IsCanSelectToBuild())) return;
  HouseData* house = House();
  if (house == nullptr) return;
  if (!house->IsCanCollect()) {
    if (_houseContainer) _houseContainer->NotYetToCollectCoin();
    return;
  }
  if (_radialProgessBar) _radialProgessBar->SetFillAmount(0.0f);
  GameAudioController::PlayCollectGoldAudio();
  // Read before CollectCoin changes the house, because the coin flight and the counter still need
  // the collected amount.
  const int32_t amount = house->GetCollectCoin();
  if (!house->CollectCoin()) return;
  // The coins are in the balance already: the flight only replays the counter as they land.
  const UIBuildCityManager* ui = UIBuildCityManager::Ins();
  // The number of flying images is capped, the amount is not: an income of 250 launches 10 images
  // and one of 4 launches 4, while the counter plays the full income.
  CurrencyCloudController::SpawnCurrencyFromSceneObjectCanvasToMainCanvas(
      CurrencyCloudController::Item::Coin, ImgCoinUI.Get(), std::min(amount, kRingCoinImages), ui ? ui->coinUI.Get() : nullptr,
      canvas.Get(), ui ? static_cast<engine::Transform*>(ui->coinTransformParent.Get()) : nullptr, [amount] {
        if (UserProfileData* profile = UserProfileData::Ins()) profile->PlayAnimCoin(amount);
      });
  StopAnimation();
  EventDispatch::RaiseEvent(Defines::Events::CoinToCollect);
  city->CheckDoneTutorial(Flow::ClaimCoin);
}

void RadialProgressBar::OnClickPopupHint() {
  BuildCityManager* city = City();
  if (city == nullptr || !city->IsInteractable || !_houseContainer) return;
  city->touchCondition = 2;
  _houseContainer->Select();
}

// Answers a collection made from the HUD. The event at the end goes to the rings and the empty
// plots alike, because a larger balance can change which offers their bubbles show.
void RadialProgressBar::ResetProgressBar() {
  SetupRadialProgessBar();
  StopAnimation();
  EventDispatch::RaiseEvent(Defines::Events::ShowAllHintBuyHouse);
}

void RadialProgressBar::EnableHintBuyHouse() {
  if (_houseContainer) SetupHintCanBuyDecor(_houseContainer->RandomDecorCanShowHint());
}

void RadialProgressBar::DisableBtnCollect() {
  if (_btnCollect) _btnCollect->SetInteractable(false);
}

void RadialProgressBar::EnableBtnCollect() {
  if (_btnCollect) _btnCollect->SetInteractable(true);
}

// An open panel or a fully unlocked house rules the bubble out, as does a house without save data.
bool RadialProgressBar::CanShowBubble() const {
  const HouseData* house = House();
  return house != nullptr && !PanelOpen() && !house->IsFullUnlock();
}

// A negative index means no offer and hides the bubble. In the tutorial, house "0" takes the
// picture of decor 5 whatever was drawn: with index 2, _indexDecor stays 2 but decor 5 is
// pictured. The picture is set even if CanShowBubble then hides the bubble.
void RadialProgressBar::SetupHintCanBuyDecor(int32_t index) {
  _indexDecor = index;
  if (index < 0) {
    if (_imgDecor) _imgDecor->gameObject()->SetActive(false);
    SetVisibleHintDecor(false);
    return;
  }
  const bool tutorialHouse = InTutorial() && _houseContainer && _houseContainer->HouseId == "0";
  const int32_t shown = tutorialHouse ? TutorialCityManager::DECOR_FORCE_UPGRADE : index;
  SetVisibleHintDecor(true);
  const HouseDataSO* definition = _houseContainer ? _houseContainer->Definition() : nullptr;
  if (_imgDecor) {
    _imgDecor->gameObject()->SetActive(true);
    if (const DecorData* decor = definition ? definition->GetDecorData(shown) : nullptr) _imgDecor->SetSprite(decor->imgItem);
  }
  if (!CanShowBubble()) SetVisibleHintDecor(false);
}

// During the tutorial a request to show becomes a request to hide, so callers need no check of
// their own.
void RadialProgressBar::SetVisibleHintDecor(bool visible) {
  if (_popupHintDecor) _popupHintDecor->SetActive(visible && !InTutorial());
}

// With an offer stored, a given decor shows the bubble if CanShowBubble agrees, and no decor or an
// open panel hides it. With a decor, no panel and a missing or fully unlocked house, it is left as
// it was. Without a stored offer it is hidden only for a fully unlocked house.
void RadialProgressBar::ShowHintBuyDecor(const DecorData* decor) {
  const HouseData* house = House();
  if (_indexDecor >= 0) {
    if (decor != nullptr && CanShowBubble()) SetVisibleHintDecor(true);
    else if (decor == nullptr || PanelOpen()) SetVisibleHintDecor(false);
  } else if (house != nullptr && house->IsFullUnlock()) {
    SetVisibleHintDecor(false);
  }
}

void RadialProgressBar::ShowHintBuyDecor() {
  const HouseData* house = House();
  if (const DecorData* decor = house ? house->RandomDecorCanUnlock() : nullptr) ShowHintBuyDecor(decor);
}

// Acts only for the ring's own house, and leaves a bubble already on display with its current
// picture. CanShowBubble also guarantees that container is not null below, since it needs a house
// reached through that same container. _indexDecor is not changed.
void RadialProgressBar::ShowHintDecorFollowHouseContainer(const HouseContainer* container, int32_t index) {
  if (container != _houseContainer.Get() || index == -1) return;
  if (_popupHintDecor && _popupHintDecor->activeSelf()) return;
  if (!CanShowBubble()) return;
  SetVisibleHintDecor(true);
  if (_bgPopupHint) _bgPopupHint->gameObject()->SetActive(true);
  const HouseDataSO* definition = container->Definition();
  if (_imgDecor) {
    _imgDecor->gameObject()->SetActive(true);
    if (const DecorData* decor = definition ? definition->GetDecorData(index) : nullptr) _imgDecor->SetSprite(decor->imgItem);
  }
}

// ---- UIShowHintBuyHouse ----

const EventListenTable<UIShowHintBuyHouse>& UIShowHintBuyHouse::EventListeners() {
  static const EventListenTable<UIShowHintBuyHouse> table = {
      {Defines::Events::ShowAllHintBuyHouse, "EnableHintBuyHouse", &UIShowHintBuyHouse::EnableHintBuyHouse},
      {"DisableHintBuyHouse", "DisableHintBuyHouse", &UIShowHintBuyHouse::DisableHintBuyHouse},
      {Defines::Events::ShowBtnBuild, "ShowBtnBuild", &UIShowHintBuyHouse::ShowBtnBuild},
  };
  return table;
}

void UIShowHintBuyHouse::Awake() {
  auto build = [this] {
    if (_houseContainer) _houseContainer->Build();
  };
  if (btnBgDecor) btnBgDecor->onClick.AddListener(build);
  if (btnBuildHouse) btnBuildHouse->onClick.AddListener(build);
}

// The bubble is set up directly because events raised while this was disabled were missed.
void UIShowHintBuyHouse::OnEnable() {
  if (CanAfford()) SetupHintBuyHouse();
  EventDispatch::Register(this);
}

void UIShowHintBuyHouse::Start() {
  if (_bgDecor) {
    localRotation = _bgDecor->transform()->localRotation();
    _seq = SwayBubble(_bgDecor->transform());
  }
}

void UIShowHintBuyHouse::OnDestroy() {
  _seq.Kill();
  EventDispatch::UnRegister(this);
  if (_bgDecor) _bgDecor->transform()->SetLocalRotation(localRotation);
}

// A balance equal to the price is enough: 500 coins buy a plot of 500. A plot without a definition
// is never affordable.
bool UIShowHintBuyHouse::CanAfford() const {
  const HouseDataSO* definition = _houseContainer ? _houseContainer->Definition() : nullptr;
  return definition != nullptr && Balance() >= definition->PriceToUnlock;
}

// A house without items gets no bubble. The special hint picture is preferred, with the ordinary
// house picture used when it is empty.
void UIShowHintBuyHouse::SetupHintBuyHouse() {
  const HouseDataSO* definition = _houseContainer ? _houseContainer->Definition() : nullptr;
  if (definition == nullptr || definition->listItem.empty()) {
    SetVisibleHintBuy(false);
    return;
  }
  SetVisibleHintBuy(true);
  if (_imgDecor) _imgDecor->SetSprite(definition->_imgHintBuyHouse.empty() ? definition->_imgHouse : definition->_imgHintBuyHouse);
}

void UIShowHintBuyHouse::SetVisibleHintBuy(bool visible) {
  if (City() != nullptr && InTutorial()) visible = false;
  if (_imgDecor) _imgDecor->gameObject()->SetActive(visible);
  if (_bgDecor) _bgDecor->gameObject()->SetActive(visible);
}

// Skipped while a panel is open, unlike ShowBtnBuild. The build button returns whatever the
// balance; only the bubble depends on the price.
void UIShowHintBuyHouse::EnableHintBuyHouse() {
  if (PanelOpen()) return;
  if (CanAfford()) SetupHintBuyHouse();
  if (btnBuildHouse) btnBuildHouse->gameObject()->SetActive(true);
}

void UIShowHintBuyHouse::DisableHintBuyHouse() {
  SetVisibleHintBuy(false);
  if (btnBuildHouse) btnBuildHouse->gameObject()->SetActive(false);
}

void UIShowHintBuyHouse::ShowBtnBuild() {
  if (CanAfford()) SetupHintBuyHouse();
  if (btnBuildHouse) btnBuildHouse->gameObject()->SetActive(true);
}

}  // namespace Vexlo
