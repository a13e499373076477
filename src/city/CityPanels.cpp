/*
 * Runs the city's build and upgrade panels, the decor cells inside the upgrade panel, and the
 * short notice shown when something can't be bought. The panels don't record purchases themselves:
 * a tap goes out through OnBuildHouse, OnUpgradeDecor or OnUpgradeHouse, and a decor cell takes
 * its price before reporting. A cell reports to its upgrade panel, which passes the id on and
 * rebuilds its cells from the house's current offers. The tutorial changes many paths: prices are
 * waived, and back, cancel and refresh do nothing. Rewarded videos share the UIMainCity waiting
 * flag, so one request blocks the next.
 */
#include "city/CityPanels.h"

#include <algorithm>

#include "app/AdsManager.h"
#include "app/AdsReloadInterrupt.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/InternetConnectionWatcher.h"
#include "city/BuildCityManager.h"
#include "city/CameraTouchMovement.h"
#include "city/UIMainCity.h"
#include "core/Defines.h"
#include "core/GameConfig.h"
#include "core/TimeUtils.h"
#include "core/TimerCountdownManager.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Localization.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "engine/UiDump.h"
#include "game/GameAudioController.h"
#include "live/NotifyController.h"
#include "ui/GameUIController.h"
#include "ui/MultiImageTargetGraphics.h"
#include "ui/TextChangeTimeZell.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {
using Flow = TutorialCityManager::TutorialFlow;

BuildCityManager* City() { return BuildCityManager::Ins(); }
bool InTutorial() { return City() != nullptr && City()->IsInTutorial(); }

// Without a profile the balance counts as 0, so anything with a positive price shows as too
// expensive.
int32_t Balance() {
  const UserProfileData* profile = UserProfileData::Ins();
  return profile ? profile->Coin : 0;
}

void ZoomBackFromPanel() {
  // Acts just while a panel holds the camera. Clearing showingUI makes a second call do nothing,
  // so the zoom out is not started again.
  if (CameraTouchMovement* camera = CameraTouchMovement::Ins(); camera != nullptr && camera->showingUI) {
    camera->zoomingOut = true;
    camera->showingUI = false;
  }
}

/// The ring of the house shows an offer the player can take now, when there is one.
void HintTakeableOffer(const HouseData* house) {
  BuildCityManager* city = City();
  if (house == nullptr || city == nullptr) return;
  HouseContainer* container = city->GetHouseContainer(house->HouseId);
  RadialProgressBar* ring = container ? container->GetRadialProgressBar() : nullptr;
  if (ring == nullptr) return;
  if (const DecorData* offer = house->RandomDecorCanUnlock()) ring->ShowHintBuyDecor(offer);
}

/// The stretch-and-settle of a panel picture: height to 0, both axes through the steps, then height alone.
engine::Sequence PictureBounce(engine::Transform* picture, std::initializer_list<float> steps) {
  // A step sets x and y to its own value, not to a multiple of the resting scale; the closing
  // tween brings x back to rest and y to 1. With six steps the time is 0.1 + 5 * 0.2 + 0.3 = 1.4
  // seconds, as the opening squash takes none.
  engine::Sequence seq = engine::Sequence::Create();
  const engine::Vector3 rest = picture->localScale();
  seq.Append(engine::Tweens::Scale(picture, {rest.x, 0.0f, rest.z}, 0.0f));
  bool first = true;
  for (float s : steps) {
    seq.Append(engine::Tweens::Scale(picture, {s, s, rest.z}, first ? 0.1f : 0.2f));
    first = false;
  }
  seq.Append(engine::Tweens::Scale(picture, {rest.x, 1.0f, rest.z}, 0.3f));
  seq.SetTarget(picture);
  return seq;
}
}  // namespace

bool CityHasInternet() { return !InternetConnectionWatcher::IsTurnOffWifi() && AdsReloadInterrupt::IsInternetAvail; }

// Changes the look through the grayscale component and does not set the button's interactable
// flag. The buy handler counts on this: a tap on a greyed price still reaches OnClickBuy, which
// then shows the notice. A button without the component is left as it is.
void GreyButton(engine::Button* button, bool grey) {
  if (button == nullptr) return;
  if (auto* looks = button->GetComponent<MultiImageTargetGraphicsGrayscale>()) looks->Grayscale(grey);
}

void ResetButtonLook(engine::Button* button) {
  // The check on interactable matters: without it, the off-and-on below would unlock a button that
  // had been locked on purpose.
  if (button == nullptr || !button->gameObject()->activeInHierarchy() || !button->interactable()) return;
  button->SetInteractable(false);
  button->SetInteractable(true);
}

// ---- DialogNotEnoughCoin ----

const EventListenTable<DialogNotEnoughCoin>& DialogNotEnoughCoin::EventListeners() {
  static const EventListenTable<DialogNotEnoughCoin> table = {
      {Defines::Events::HideDialogFully, "HideDialogFully", &DialogNotEnoughCoin::HideDialogFully},
  };
  return table;
}

void DialogNotEnoughCoin::Awake() {
  if (engine::Button* cancel = _btnCancel.Get())
    cancel->onClick.AddListener([this] {
      // One frame's worth of time is left so that Update soon brings the countdown to its end. If
      // the full time stayed, the fade's completion would find time remaining, take the notice for
      // one shown again and set its alpha back to 1.
      _currentTimeShowDialog = engine::Time::deltaTime;
      HideDialog(_timeAnimHideDialog);
    });
  EventDispatch::Register(this);
}

void DialogNotEnoughCoin::ShowDialog(const std::string& status) {
  _currentTimeShowDialog = _timeShowDilog;
  SetChillDialogCompActive(true);
  _status = status;
  _canBeCountdownTimeShowDialog = true;
  if (engine::Text* label = _txtDialog.Get()) {
    // A status other than these two leaves the label's text as it was.
    if (status == kNotEnoughCoins) label->SetText(engine::Localization::Get("TXT_CITY_NOT_ENOUGH_COIN"));
    else if (status == kCheckInternet) label->SetText(engine::Localization::Get("TXT_CHECK_INTERNET"));
    engine::Transcript::Write("notice", engine::UiDump::Quote(label->text()));
  }
  _fade.Kill();
  // No fade-in starts while a countdown is running; a repeated call then restarts the time alone.
  // Update sets the flag on the first frame it counts and clears it when the time runs out, so a
  // notice shown again during its closing fade does fade back in.
  if (_dialogCavasGroup && !_isCountdownTime) _fade = UiTween::Fade(_dialogCavasGroup.Get(), 1.0f, _timeAnimShowDialog);
  if (status == kFullyUpgraded) EventDispatch::RaiseEvent(Defines::Events::ShowAllHintBuyHouse, Defines::Events::ShowBtnBuild);
}

void DialogNotEnoughCoin::Update() {
  // The test for zero makes the hide run once per countdown. With 0.02 seconds left and frames of
  // 0.016, the first frame leaves 0.004, the second drops below zero and hides, and the third
  // returns here.
  if (!_canBeCountdownTimeShowDialog || _currentTimeShowDialog <= 0.0f) return;
  _isCountdownTime = true;
  _currentTimeShowDialog -= engine::Time::deltaTime;
  if (_currentTimeShowDialog <= 0.0f) {
    _isCountdownTime = false;
    HideDialog(_timeAnimHideDialog);
  }
}

void DialogNotEnoughCoin::HideDialog(float fadeTime) {
  // With no group there is nothing to fade, so the bubble is switched off at once.
  engine::CanvasGroup* group = _dialogCavasGroup.Get();
  if (group == nullptr) {
    SetChillDialogCompActive(false);
    return;
  }
  _fade.Kill();
  // The fade can outlast the notice, so its completion holds a Ref and checks both the notice and
  // the group before touching them.
  engine::Ref<DialogNotEnoughCoin> self(this);
  _fade = UiTween::Fade(group, 0.0f, fadeTime);
  _fade.OnComplete([self] {
    DialogNotEnoughCoin* notice = self.Get();
    if (notice == nullptr || !notice->_dialogCavasGroup) return;
    // Shown again while it faded: it stays for its full time.
    if (notice->_currentTimeShowDialog <= 0.0f) notice->_dialogCavasGroup->gameObject()->SetActive(false);
    else notice->_dialogCavasGroup->SetAlpha(1.0f);
  });
}

void DialogNotEnoughCoin::HideDialogFully() {
  _canBeCountdownTimeShowDialog = false;
  _isCountdownTime = false;
  // Must be zeroed before HideDialog: the completion switches the group off when no time is left,
  // and otherwise makes it visible again.
  _currentTimeShowDialog = 0.0f;
  HideDialog(0.0f);
}

void DialogNotEnoughCoin::SetChillDialogCompActive(bool active) {
  if (engine::GameObject* bubble = _dialogTrans.Get()) bubble->SetActive(active);
  // The group's object is switched on here but not off, because switching it off would cut the
  // fade short; that is left to the completion in HideDialog.
  if (active && _dialogCavasGroup) _dialogCavasGroup->gameObject()->SetActive(true);
}

// ---- UIBuildHouse ----

const EventListenTable<UIBuildHouse>& UIBuildHouse::EventListeners() {
  static const EventListenTable<UIBuildHouse> table = {
      {Defines::Events::ShowHouseAnim, "ShowHouseAnim", &UIBuildHouse::ShowHouseAnim},
  };
  return table;
}

void UIBuildHouse::Awake() {
  if (_btnBuildHouse) _btnBuildHouse->onClick.AddListener([this] { BuildHouse(); });
  if (_btnBack) _btnBack->onClick.AddListener([this] { OnClickBack(); });
  SetContentTutorial(false);
}

void UIBuildHouse::OnDisable() {
  EventDispatch::UnRegister(this);
  _seqImg.Kill();
}

void UIBuildHouse::OnShow() {}
void UIBuildHouse::OnHide() { _seqImg.Kill(); }

void UIBuildHouse::SetContentTutorial(bool tutorial) {
  // Index 0 is the normal content and index 1 the tutorial's, and the button sprites below follow
  // the same order.
  if (_contentBuy[0]) _contentBuy[0]->SetActive(!tutorial);
  if (_contentBuy[1]) _contentBuy[1]->SetActive(tutorial);
  if (auto* picture = _btnBuildHouse ? _btnBuildHouse->GetComponent<engine::Image>() : nullptr)
    picture->SetSprite(_spriteBtnBuy[tutorial ? 1 : 0]);
}

void UIBuildHouse::SetupUIBuildHouse(const HouseDataSO& definition, HouseData* house) {
  // The pointer is kept for OnClickBack, which uses it to hint at an offer, so the house record
  // must stay in place while the panel is in use.
  houseData = house;
  if (_txtNameHouse) _txtNameHouse->SetText(engine::Localization::Get(definition.HouseName));
  if (_txtCoin) _txtCoin->SetText(Utils::FormatNumberDisplay(definition.PriceToUnlock));
  if (_imgHouse) _imgHouse->SetSprite(definition._imgHouse);
  if (_imgBG) _imgBG->SetSprite(definition.BGBuy);
  if (_txtBaseCoin) {
    _txtBaseCoin->SetText("+" + Utils::FormatNumberDisplay(definition.BaseCoinToCollect));
    _txtBaseCoin->SetColor(definition._checkBlackText ? _blackColor : _whiteColor);
  }
  // A balance equal to the price is enough: at a price of 100, 99 coins grey the button and 100 do
  // not. In the tutorial it stays in colour whatever the balance.
  GreyButton(_btnBuildHouse.Get(), !InTutorial() && Balance() < definition.PriceToUnlock);
}

void UIBuildHouse::SetupHouseAnimation(HouseContainer* container) {
  if (container == nullptr) return;
  const auto& looks = container->_houseStateRender;
  // The last state's first child grows from nothing to full size in half a second. With fewer than
  // three states, or a last state that is missing or childless, this part is skipped and the house
  // parts below still pop in.
  if (looks.size() >= 3 && looks.back() && !looks.back()->children().empty()) {
    engine::Transform* plane = looks.back()->children().front()->transform();
    plane->SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(plane, 1.0f, 0.5f).SetTarget(plane);
  }
  if (engine::GameObject* model = container->_mainHouse.Get())
    for (const auto& part : model->children()) HouseDecorContainer::PopIn(part->transform(), 0.2f);
}

void UIBuildHouse::ShowDialogNotEnoughCoin() {
  if (_dialogNotEnoughCoin) _dialogNotEnoughCoin->ShowDialog(DialogNotEnoughCoin::kNotEnoughCoins);
}

void UIBuildHouse::HideDialogBuildHouse() {
  if (_dialogNotEnoughCoin) _dialogNotEnoughCoin->gameObject()->SetActive(false);
  Hide();
}

void UIBuildHouse::BuildHouse() {
  // HideDialogBuildHouse and OnClickBack switch the notice's object off, so it is switched on
  // again before the callback, which may need it to refuse the purchase. The tutorial step is
  // checked after the callback, once the purchase has been handled.
  if (_dialogNotEnoughCoin) _dialogNotEnoughCoin->gameObject()->SetActive(true);
  if (OnBuildHouse) OnBuildHouse();
  if (BuildCityManager* city = City()) city->CheckDoneTutorial(Flow::TabToBuild);
}

void UIBuildHouse::OnClickBack() {
  // The tutorial has to go on through the build button, so leaving is ignored without even a
  // sound.
  if (InTutorial()) return;
  GameAudioController::PlayButtonAudio();
  if (_dialogNotEnoughCoin) _dialogNotEnoughCoin->gameObject()->SetActive(false);
  Hide();
  ZoomBackFromPanel();
  EventDispatch::RaiseEvent(Defines::Events::ShowAllHintBuyHouse, Defines::Events::ShowBtnBuild);
  HintTakeableOffer(houseData);
}

void UIBuildHouse::ShowHouseAnim() {
  engine::Image* picture = _imgHouse.Get();
  if (picture == nullptr) return;
  _seqImg.Kill();
  _seqImg = PictureBounce(picture->transform(), {1.15f, 0.39999998f, 1.1f, 0.94f, 1.04f, 0.98f});
}

// ---- DecorItem ----

const EventListenTable<DecorItem>& DecorItem::EventListeners() {
  static const EventListenTable<DecorItem> table = {
      {Defines::Events::ShowDecorAnim, "ShowDecorAnim", &DecorItem::ShowDecorAnim},
  };
  return table;
}

void DecorItem::Awake() {
  if (_btnBuyItem) _btnBuyItem->onClick.AddListener([this] { OnClickBuy(); });
  if (_btnWatchAds) _btnWatchAds->onClick.AddListener([this] { OnClickWatchAds(); });
  EventDispatch::Register(this);
}

void DecorItem::OnEnable() {
  // The listener captures a bare this, so OnDisable has to remove it by this token; otherwise a
  // later internet check would call into a cell that may be gone.
  internetToken_ = AdsReloadInterrupt::OnCompleteCheckInternet.AddListener([this](bool has) { SetWatchAdsAvail(has); });
}

void DecorItem::OnDisable() {
  AdsReloadInterrupt::OnCompleteCheckInternet.RemoveListener(internetToken_);
  _seq.Kill();
}

void DecorItem::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) ResetButtonLook(_btnWatchAds.Get());
}

void DecorItem::SetupItem(int32_t id, const HouseDataSO& definition, const HouseData& house) {
  // The id and definition are stored before the lookup can fail. A cell with an unknown id
  // therefore finds no decor at the tap either, and OnClickBuy takes the refusal path. The
  // definition is kept by pointer and must outlive the cell.
  _itemId = id;
  _houseDataSo = &definition;
  const DecorData* decor = definition.GetDecorData(id);
  if (decor == nullptr) return;
  if (_imgItem) _imgItem->SetSprite(decor->imgItem);
  if (_imgBG) _imgBG->SetSprite(definition.BGDecor);
  if (_txtItemName) {
    std::string name = engine::Localization::Get(decor->itemName);
    std::erase(name, '\r');
    _txtItemName->SetText(name);
  }
  AssetIncome config = GameConfig::GetConfig_AssetIncome();
  if (_txtIncreaseCoin) _txtIncreaseCoin->SetText("+" + Utils::FormatNumberDisplay(decor->GetIncome(config)));
  if (_txtBtnPrice) _txtBtnPrice->SetText(Utils::FormatNumberDisplay(decor->itemPrice));
  // A cell shows one of its two buttons, price or video. The tutorial forces the price button,
  // even for a decor that is otherwise offered for a video.
  const bool byCoins = InTutorial() || !house.IsDecorWatchAds(id);
  if (_btnBuyItem) _btnBuyItem->gameObject()->SetActive(byCoins);
  if (_btnWatchAds) _btnWatchAds->gameObject()->SetActive(!byCoins);
  if (byCoins) CheckEnoughCoin();
  else CheckAds();
}

void DecorItem::CheckEnoughCoin() {
  // The tutorial look is set without reading the balance, since OnClickBuy takes no coins then.
  if (InTutorial()) {
    SetInTutorial(true);
    return;
  }
  SetInTutorial(false);
  const DecorData* decor = _houseDataSo ? _houseDataSo->GetDecorData(_itemId) : nullptr;
  _isEnoughCoin = decor != nullptr && Balance() >= decor->itemPrice;
  GreyButton(_btnBuyItem.Get(), !_isEnoughCoin);
}

void DecorItem::SetInTutorial(bool tutorial) {
  if (_tutorialStatus[0]) _tutorialStatus[0]->SetActive(!tutorial);
  if (_tutorialStatus[1]) _tutorialStatus[1]->SetActive(tutorial);
  if (auto* picture = _btnBuyItem ? _btnBuyItem->GetComponent<engine::Image>() : nullptr)
    picture->SetSprite(_spriteBtnBuyDecor[tutorial ? 1 : 0]);
}

void DecorItem::CheckAds() { SetWatchAdsAvail(CityHasInternet()); }

void DecorItem::SetWatchAdsAvail(bool available) { GreyButton(_btnWatchAds.Get(), !available); }

void DecorItem::OnClickBuy() {
  const DecorData* decor = _houseDataSo ? _houseDataSo->GetDecorData(_itemId) : nullptr;
  UserProfileData* profile = UserProfileData::Ins();
  const bool tutorial = InTutorial();
  // The balance may have fallen since the cell was filled: it is read at the tap.
  if (decor != nullptr && profile != nullptr && (tutorial || profile->Coin >= decor->itemPrice)) {
    UIBuildCityManager* ui = UIBuildCityManager::Ins();
    if (ui != nullptr) ui->Show(UIBuildCityManager::UICity::UpgradeHouse);
    const int32_t price = decor->itemPrice;
    // The price is taken before the purchase is reported and the profile is saved after both. The
    // id and price are held in locals because the callback can replace the cells. CoinChange is
    // raised last, when the new balance and the rebuilt list are both in place.
    if (!tutorial) profile->AddCoins(-price, true, true, false);
    // The callback may rebuild the cells, this one included: nothing of it is read afterwards.
    engine::Ref<DecorItem> self(this);
    const int32_t id = _itemId;
    if (OnUpgradeDecor) OnUpgradeDecor(id);
    profile->Save();
    FirebaseAnalyticsController::LogEventCoinSink(price, "building_upgrade");
    if (ui != nullptr)
      if (UIUpgradeHouse* upgrade = ui->upgradeHouseUI.Get()) upgrade->Refresh();
    EventDispatch::RaiseEvent(Defines::Events::CoinChange);
    if (self) CheckAds();
    return;
  }
  GameAudioController::PlayButtonAudio();
  if (NotEnoughCoin) NotEnoughCoin("Not enough coin");
  if (_dialogNotEnoughCoin) _dialogNotEnoughCoin->ShowDialog(DialogNotEnoughCoin::kNotEnoughCoins);
  CheckAds();
}

void DecorItem::OnClickWatchAds() {
  const GameUIController* hud = GameUIController::Ins();
  // Refuses while the scene is changing or another rewarded video is pending. Both flags are set
  // before the video is requested, so a second tap in between ends here.
  if ((hud != nullptr && hud->changingScene) || UIMainCity::IsWaitingForWatchingRW) return;
  UIMainCity::IsLockBackToGame = true;
  UIMainCity::IsWaitingForWatchingRW = true;
  GameAudioController::PlayButtonAudio();
  CheckAds();
  engine::Ref<DecorItem> self(this);
  // The id and callback are copied so that the reward can still be reported if the cell is rebuilt
  // or destroyed while the video plays.
  const int32_t id = _itemId;
  std::function<void(int32_t)> report = OnUpgradeDecor;
  Dravolin::AdsManager::ShowRewardBasedVideo(
      [self, id, report](bool watched) {
        // Cleared before the result is looked at; a video left early would otherwise keep the way
        // back to the game and later videos blocked.
        UIMainCity::IsLockBackToGame = false;
        UIMainCity::IsWaitingForWatchingRW = false;
        if (!watched) return;
        if (report) report(id);
        if (TimerCountdownManager* timers = TimerCountdownManager::Ins()) timers->UpdateTimerCheckRefreshDecors();
        EventDispatch::RaiseEvent(Defines::Events::CoinChange);
        NotifyController::CheckNoti(NotifyController::Subject::BuildCityBuy);
      },
      "rv_asset", true, "None");
}

void DecorItem::ShowDecorAnim() {
  engine::Image* picture = _imgItem.Get();
  // A hidden cell is skipped, so the event animates just the cells on show. Killing the running
  // bounce keeps two sequences from driving the same scale.
  if (picture == nullptr || !gameObject()->activeInHierarchy()) return;
  _seq.Kill();
  _seq = PictureBounce(picture->transform(), {1.08f, 0.7f, 1.08f, 0.88f, 1.04f, 0.98f});
}

// ---- UIUpgradeHouse ----

void UIUpgradeHouse::Start() {
  if (_btnCancel) _btnCancel->onClick.AddListener([this] { OnClickCancel(); });
  if (_btnRefreshAll) _btnRefreshAll->onClick.AddListener([this] { OnClickRefresh(); });
}

void UIUpgradeHouse::OnEnable() {
  internetToken_ = AdsReloadInterrupt::OnCompleteCheckInternet.AddListener([this](bool has) { UpdateButtonsLayout(has); });
}

void UIUpgradeHouse::OnDisable() { AdsReloadInterrupt::OnCompleteCheckInternet.RemoveListener(internetToken_); }

void UIUpgradeHouse::OnShow() {
  SetUpTime();
  if (TextChangeTimeZell* label = _textChangeTime.Get()) {
    // OnShow runs at each opening, so the old listeners are removed first; otherwise one expiry
    // would refresh the panel several times. On expiry the timers are updated before the label and
    // the cells, which then read the renewed state.
    label->OnRefreshTime.RemoveAllListeners();
    label->OnRefreshTime.AddListener([this] {
      if (TimerCountdownManager* timers = TimerCountdownManager::Ins()) timers->UpdateTimerCheckRefreshDecors();
      SetUpTime();
      Refresh();
    });
  }
  CheckInternetToUpdateButtonsLayout();
}

void UIUpgradeHouse::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) ResetButtonLook(_btnRefreshAll.Get());
}

void UIUpgradeHouse::SetUpTime() {
  const CitySaveData* city = CitySaveData::Ins();
  if (TextChangeTimeZell* label = _textChangeTime.Get(); label != nullptr && city != nullptr)
    label->SetupTime(city->GetTimeLeftToRefresh(), TextChangeTimeZell::HoursMinutesSeconds);
}

float UIUpgradeHouse::GetTimeLeft() const {
  const TextChangeTimeZell* label = _textChangeTime.Get();
  return label ? label->GetTimeLeft() : 0.0f;
}

void UIUpgradeHouse::SetHouseId(const std::string& houseId) {
  CitySaveData* city = CitySaveData::Ins();
  _houseData = city ? city->FindHouse(houseId) : nullptr;
  if (_houseData == nullptr) {
    // A house missing from the save closes the panel. The stored pointer is already null by then,
    // so a later Refresh or cheat call does nothing.
    Hide();
    return;
  }
  EventDispatch::RaiseEvent("HideHint", "DisableHintBuyHouse");
  if (_dialogUpgrade) _dialogUpgrade->SetActive(true);
  const CityDefinesData* defines = CityDefinesData::Ins();
  _houseDataSO = defines ? defines->GetHouseData(houseId) : nullptr;
  SetUpList(_houseData->DecorHouseAvailable);
}

void UIUpgradeHouse::SetUpList(const std::vector<int32_t>& offers) {
  engine::Transform* list = _listDecor.Get();
  if (list == nullptr || _houseData == nullptr || _houseDataSO == nullptr) return;
  // Destroyed at the end of the frame: the cell whose tap rebuilt the list is still running.
  for (const auto& cell : list->gameObject()->children())
    if (!cell->IsDestroyed()) {
      cell->SetActive(false);
      engine::Destroy(cell.get());
    }
  // The callback is set before SetupItem so that the cell is complete once filled. A template that
  // yields no DecorItem is passed over without a cell.
  auto addCell = [&](int32_t id, std::function<void(int32_t)> report) {
    engine::GameObject* object = engine::Instantiate(decorItemTemplate, list);
    DecorItem* cell = object ? object->GetComponent<DecorItem>() : nullptr;
    if (cell == nullptr) return;
    cell->OnUpgradeDecor = std::move(report);
    cell->SetupItem(id, *_houseDataSO, *_houseData);
  };
  if (InTutorial()) {
    // The id is copied so the house can be looked up again after OnUpgradeHouse has run, instead
    // of relying on a pointer taken earlier. New offers are drawn before the tutorial step is
    // checked, and Refresh comes last so that the list shows the result of both.
    const std::string houseId = _houseData->HouseId;
    addCell(TutorialCityManager::DECOR_FORCE_UPGRADE, [this, houseId](int32_t id) {
      if (OnUpgradeHouse) OnUpgradeHouse(id);
      if (CitySaveData* city = CitySaveData::Ins())
        if (HouseData* house = city->FindHouse(houseId)) house->RefreshDecorToUnlock();
      if (BuildCityManager* manager = City()) manager->CheckDoneTutorial(Flow::BuyDecor);
      Refresh();
    });
    return;
  }
  // Callers pass the house's own DecorHouseAvailable by reference; looping over a copy keeps the
  // loop valid if that list changes while cells are being made.
  for (int32_t id : std::vector<int32_t>(offers))
    addCell(id, [this](int32_t bought) {
      if (OnUpgradeHouse) OnUpgradeHouse(bought);
    });
}

void UIUpgradeHouse::Refresh() {
  if (_houseData != nullptr) SetUpList(_houseData->DecorHouseAvailable);
}

std::vector<DecorItem*> UIUpgradeHouse::Cells() const {
  std::vector<DecorItem*> cells;
  if (const engine::Transform* list = _listDecor.Get())
    for (const auto& child : list->gameObject()->children())
      if (auto* cell = child->GetComponent<DecorItem>(); cell != nullptr && !child->IsDestroyed()) cells.push_back(cell);
  return cells;
}

void UIUpgradeHouse::CheckInternetToUpdateButtonsLayout() { UpdateButtonsLayout(CityHasInternet()); }

void UIUpgradeHouse::UpdateButtonsLayout(bool hasInternet) { GreyButton(_btnRefreshAll.Get(), !hasInternet || InTutorial()); }

void UIUpgradeHouse::OnClickCancel() {
  if (InTutorial()) return;
  GameAudioController::PlayButtonAudio();
  ZoomBackFromPanel();
  // The offer is hinted before the panel hides, and the buy hints of the houses are asked for
  // after it.
  HintTakeableOffer(_houseData);
  Hide();
  EventDispatch::RaiseEvent(Defines::Events::ShowAllHintBuyHouse);
}

void UIUpgradeHouse::OnClickRefresh() {
  if (UIMainCity::IsWaitingForWatchingRW) return;
  UIMainCity::IsWaitingForWatchingRW = true;
  GameAudioController::PlayButtonAudio();
  if (InTutorial()) {
    // The tutorial gives the sound but no video, so the flag set above has to be released here or
    // later videos would be refused.
    UIMainCity::IsWaitingForWatchingRW = false;
    return;
  }
  CheckInternetToUpdateButtonsLayout();
  Dravolin::AdsManager::ShowRewardBasedVideo(
      [](bool watched) {
        UIMainCity::IsWaitingForWatchingRW = false;
        if (!watched) return;
        // The refresh time is moved to the present before the event and the timer update, so that
        // both work with the new value.
        if (CitySaveData* city = CitySaveData::Ins()) city->TimeToRefreshDecor = Dravolin::TimeUtils::TotalSecondsUnixTime;
        EventDispatch::RaiseEvent(Defines::Events::RWRefreshAllDecors);
        if (TimerCountdownManager* timers = TimerCountdownManager::Ins()) timers->UpdateTimerCheckRefreshDecors();
      },
      "rv_refresh", true, "None");
}

#ifdef VEXLO_DEV_TOOLS
void UIUpgradeHouse::CheatUnlockDecor() {
  if (_houseData == nullptr || _houseDataSO == nullptr || !OnUpgradeHouse) return;
  for (int32_t id = 0; id < static_cast<int32_t>(_houseDataSO->listItem.size()); ++id)
    if (!_houseData->IsDecorUnlocked(id)) {
      OnUpgradeHouse(id);
      return;
    }
}
#endif

}  // namespace Vexlo
