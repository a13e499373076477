/*
 * Runs the city: loads each house from the save, turns taps into buying a house or its decor, and
 * keeps the save, the scene objects and the panels in step. InteractableCity finds the tapped
 * house and calls its Select or Build, whose events reach BuildCityManager, which opens a panel
 * and leaves a callback there for the purchase. IsInteractable gates the taps, touchCondition
 * counts a press and release on one bought house, and the tutorial narrows which tap is accepted.
 * A house's state follows from whether the save holds a record for it.
 */
#include "city/BuildCityManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "city/CameraTouchMovement.h"
#include "city/CityDialogs.h"
#include "city/CityPanels.h"
#include "city/UIMainCity.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/TimeUtils.h"
#include "core/TimerCountdownManager.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "game/GameAudioController.h"
#include "live/NotifyController.h"
#include "ui/TextChangeTimeZell.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {
using Flow = TutorialCityManager::TutorialFlow;

/// The ray length of a tap over the city.
constexpr float kTapRayLength = 500.0f;

// Without a profile the balance counts as 0, so only free or ad-paid decor can then be hinted.
int32_t Balance() {
  const UserProfileData* profile = UserProfileData::Ins();
  return profile ? profile->Coin : 0;
}

CameraTouchMovement* CityCamera() { return CameraTouchMovement::Ins(); }

// Both click handlers drop the tap while this is true, so a camera flag that reads like permission
// works here as a block.
bool CameraBusy() {
  const CameraTouchMovement* camera = CityCamera();
  return camera != nullptr && camera->IsCanSelectToBuild();
}

// Does nothing unless a panel has the camera held, so a call with no panel open does not start a
// zoom.
void ZoomBackFromPanel() {
  if (CameraTouchMovement* camera = CityCamera(); camera != nullptr && camera->showingUI) {
    camera->zoomingOut = true;
    camera->showingUI = false;
  }
}

void HideNoticeFully(const engine::Ref<DialogNotEnoughCoin>& notice) {
  if (notice) notice->HideDialogFully();
}
}  // namespace

// Percent is escaped along with the two separators, so an escaped text can be told from one that
// held the same characters before. Each input character is handled once, so added percent signs
// are not escaped again: "5%;a=b" becomes "5%25%3Ba%3Db".
std::string EscapeAnalyticsValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '%') out += "%25";
    else if (c == ';') out += "%3B";
    else if (c == '=') out += "%3D";
    else out += c;
  }
  return out;
}

// The second call packs its parameters into one string of key=value; pairs, so the placement is
// escaped there and passed as it is in the first.
void LogBuild(const std::string& placement) {
  FirebaseAnalyticsController::LogEventParams("build", {{"param_placement", placement}});
  FirebaseAnalyticsController::LogEventByteBrewText("build", "placement=" + EscapeAnalyticsValue(placement) + ";");
}

// ---- HouseDecorContainer ----

void HouseDecorContainer::Init() {
  // Init switches every decor off, and LoadHouse calls it each time, so a second run would hide
  // decor that is already unlocked.
  if (_inited) return;
  _inited = true;
  _listDecor.clear();
  // A child's position among its siblings becomes its decor id, the same id the save uses.
  // Reordering the children would tie saved unlocks to other decor.
  for (const auto& child : gameObject()->children()) {
    _listDecor.emplace_back(child.get());
    child->SetActive(false);
  }
}

void HouseDecorContainer::LoadHouse(HouseContainer* house) {
  Init();
  houseContainer = house;
  UpdateListDecorLocked();
}

// Rebuilt from the save each time. A house without a record leaves the list empty, so an empty
// list alone does not mean that everything is unlocked.
void HouseDecorContainer::UpdateListDecorLocked() {
  ListDecorLocked.clear();
  const HouseData* saved = houseContainer ? houseContainer->HouseDataInSave() : nullptr;
  if (saved == nullptr) return;
  for (int32_t id = 0; id < static_cast<int32_t>(_listDecor.size()); ++id)
    if (!saved->IsDecorUnlocked(id)) ListDecorLocked.push_back(id);
}

// Used while loading: shows the decor without animation and leaves ListDecorLocked alone, since
// that list was just built from the same save. Ids out of range are ignored, so a save naming
// decor this house lacks does no harm.
void HouseDecorContainer::SetUnlockDecorId(int32_t id) {
  if (id < 0 || id >= static_cast<int32_t>(_listDecor.size()) || !_listDecor[static_cast<size_t>(id)]) return;
  _listDecor[static_cast<size_t>(id)]->SetActive(true);
}

// Used for a purchase during play: shows the decor, takes its id off the locked list and pops the
// parts in. It does not write the save; PurchaseDecor does that first.
void HouseDecorContainer::UnlockDecorId(int32_t id) {
  if (id < 0 || id >= static_cast<int32_t>(_listDecor.size()) || !_listDecor[static_cast<size_t>(id)]) return;
  engine::GameObject* decor = _listDecor[static_cast<size_t>(id)].Get();
  decor->SetActive(true);
  std::erase(ListDecorLocked, id);
  for (const auto& part : decor->children()) {
    // A part with children is only a group, so its pieces pop one by one instead. The search goes
    // no deeper than that.
    if (part->children().empty()) PopIn(part->transform(), 0.1f);
    else
      for (const auto& piece : part->children()) PopIn(piece->transform(), 0.1f);
  }
}

// Grows the object from nothing and lets it swing ever closer to its own scale. At scale 2 it
// passes 3.2, 1.8, 2.2, 1.96, 2.04 and 1.98 before resting at 2; with a first step of 0.1 the
// whole takes 1.7 seconds. The object must be at its resting scale on entry, because that value is
// read as the end point.
engine::Sequence HouseDecorContainer::PopIn(engine::Transform* object, float firstStep) {
  const engine::Vector3 s = object->localScale();
  object->SetLocalScale(engine::Vector3::zero());
  engine::Sequence seq = engine::Sequence::Create();
  seq.Append(engine::Tweens::Scale(object, s * 1.6f, firstStep))
      .Append(engine::Tweens::Scale(object, s * 0.9f, 0.2f))
      .Append(engine::Tweens::Scale(object, s * 1.1f, 0.2f))
      .Append(engine::Tweens::Scale(object, s * 0.98f, 0.3f))
      .Append(engine::Tweens::Scale(object, s * 1.02f, 0.3f))
      .Append(engine::Tweens::Scale(object, s * 0.99f, 0.3f))
      .Append(engine::Tweens::Scale(object, s, 0.3f));
  seq.SetTarget(object);
  return seq;
}

// ---- HouseContainer ----

HouseData* HouseContainer::HouseDataInSave() const {
  CitySaveData* city = CitySaveData::Ins();
  return city ? city->FindHouse(HouseId) : nullptr;
}

const HouseDataSO* HouseContainer::Definition() const {
  const CityDefinesData* defines = CityDefinesData::Ins();
  return defines ? defines->GetHouseData(HouseId) : nullptr;
}

RadialProgressBar* HouseContainer::GetRadialProgressBar() {
  if (!_radialProgressBar) _radialProgressBar = gameObject()->GetComponentInChildren<RadialProgressBar>(true);
  return _radialProgressBar.Get();
}

UIShowHintBuyHouse* HouseContainer::uiShowHintBuyHouseBuyHouse() {
  if (!_uiShowHintBuyHouse) _uiShowHintBuyHouse = gameObject()->GetComponentInChildren<UIShowHintBuyHouse>(true);
  return _uiShowHintBuyHouse.Get();
}

// Picked by tag because the house may carry several canvases, and inactive ones are searched too.
// The first match is kept; while none is found, each call searches again.
engine::Canvas* HouseContainer::CanvasCountDownCoin() {
  if (!_canvasCountDownCoin)
    for (engine::Canvas* canvas : gameObject()->GetComponentsInChildren<engine::Canvas>(true))
      if (canvas->gameObject()->CompareTag("CountDownGold")) {
        _canvasCountDownCoin = canvas;
        break;
      }
  return _canvasCountDownCoin.Get();
}

TextChangeTimeZell* HouseContainer::GetTextChangeTimeZell() {
  RadialProgressBar* ring = GetRadialProgressBar();
  return ring ? ring->textChangeTimeZell.Get() : nullptr;
}

// A missing record is how the save says a house is not bought. For a bought one the decor
// container loads first, as its Init hides all decor, and only then are the saved ids switched on;
// the other way round they would be hidden again.
void HouseContainer::LoadHouse(const std::string& id) {
  HouseId = id;
  const HouseData* saved = HouseDataInSave();
  if (saved == nullptr) {
    SetState(HouseState::Empty);
    return;
  }
  SetState(HouseState::Bought);
  if (HouseDecorContainer* decor = GetHouseDecorContainer()) {
    decor->LoadHouse(this);
    for (int32_t decorId : saved->DecorHouseUnlocked) decor->SetUnlockDecorId(decorId);
  }
  if (HousePathCreatorManager* paths = _housePathCreatorManager.Get()) paths->ShowHousePath(this);
}

// Applies one state to everything the house shows. In _houseStateRender entry 0 is the empty plot,
// entry 1 the house and the last entry the plane. Entries missing from a short list are skipped.
void HouseContainer::SetState(HouseState state) {
  _houseState = state;
  const bool bought = state == HouseState::Bought;
  auto at = [this](size_t i) { return i < _houseStateRender.size() ? _houseStateRender[i].Get() : nullptr; };
  if (engine::GameObject* plot = at(0)) plot->SetActive(!bought);
  _emptyHouse = bought ? nullptr : at(0);
  if (engine::GameObject* house = at(1)) house->SetActive(bought);
  if (HouseDecorContainer* decor = GetHouseDecorContainer()) decor->gameObject()->SetActive(bought);
  // With two entries the last one is the house itself, so a plane is taken only from three up.
  // With four entries it is entry 3, and entry 2 is left untouched.
  engine::GameObject* plane = _houseStateRender.size() >= 3 ? _houseStateRender.back().Get() : nullptr;
  _planeHouse = plane;
  if (plane != nullptr) plane->SetActive(bought);
  // One canvas carries both: the ring over a bought house, the buy bubble over an empty plot.
  if (RadialProgressBar* ring = GetRadialProgressBar()) ring->gameObject()->SetActive(bought);
  if (UIShowHintBuyHouse* hint = uiShowHintBuyHouseBuyHouse()) hint->gameObject()->SetActive(!bought);
}

void HouseContainer::Build() {
  BuildCityManager* city = BuildCityManager::Ins();
  if (city == nullptr || !city->IsInteractable) return;
  if (OnBuildHouse) OnBuildHouse({this, _houseState});
  // Told after the handler has run, because OnClick_BuildHouse accepts the tap in the tutorial
  // only while SelectBuildHouse is the running step.
  if (HouseId == "0") city->CheckDoneTutorial(Flow::SelectBuildHouse);
}

void HouseContainer::Select() {
  if (OnSelectHouse) OnSelectHouse({this, _houseState});
}

// Opens the countdown bubble with the seconds left, rounded to the nearest whole: 12.6 shows as
// 13. At 0.4 the count is already 0, so the collect event is raised as well; a house without a
// record counts as 0 too.
void HouseContainer::NotYetToCollectCoin() {
  const HouseData* saved = HouseDataInSave();
  const int32_t seconds = saved ? static_cast<int32_t>(std::nearbyint(saved->GetDistanceTimeToGetCoin())) : 0;
  if (EventNotYetToCollectCoin) EventNotYetToCollectCoin(std::to_string(seconds));
  ShowDialog();
  if (TextChangeTimeZell* label = GetTextChangeTimeZell()) label->SetupTime(seconds, TextChangeTimeZell::HoursMinutesSeconds);
  if (seconds <= 0) EventDispatch::RaiseEvent(Defines::Events::CoinToCollect);
}

engine::CanvasGroup* HouseContainer::BubbleGroup() {
  RadialProgressBar* ring = GetRadialProgressBar();
  return ring ? ring->dialogCanvasGroup.Get() : nullptr;
}

// Opens the bubble, or restarts its time if it is already counting down, in which case the fade in
// is left out. A running fade is killed first, or the end of an earlier hide would switch off the
// parts just switched on.
void HouseContainer::ShowDialog() {
  RadialProgressBar* ring = GetRadialProgressBar();
  if (ring == nullptr) return;
  if (ring->imgDialogBackground) ring->imgDialogBackground->gameObject()->SetActive(true);
  if (ring->textChangeTimeZell) ring->textChangeTimeZell->gameObject()->SetActive(true);
  _bubbleFade.Kill();
  if (engine::CanvasGroup* group = BubbleGroup(); group != nullptr && !_isCountdownTime)
    _bubbleFade = UiTween::Fade(group, 1.0f, _timeAnimShowDialog);
  _currentTimeShowDialog = _timeShowDilog;
}

void HouseContainer::HideDialog() {
  _bubbleFade.Kill();
  engine::CanvasGroup* group = BubbleGroup();
  engine::Ref<HouseContainer> self(this);
  // The parts are switched off only when the fade has ended, so the bubble fades out instead of
  // vanishing. The house is held by reference and looked up again, since it may be gone by then.
  auto done = [self] {
    HouseContainer* house = self.Get();
    RadialProgressBar* ring = house ? house->GetRadialProgressBar() : nullptr;
    if (ring == nullptr) return;
    if (ring->imgDialogBackground) ring->imgDialogBackground->gameObject()->SetActive(false);
    if (ring->textChangeTimeZell) ring->textChangeTimeZell->gameObject()->SetActive(false);
    house->_canBeCountdownTimeShowDialog = true;
  };
  if (group == nullptr) {
    done();
    return;
  }
  _bubbleFade = UiTween::Fade(group, 0.0f, _timeAnimHideDialog);
  _bubbleFade.OnComplete(done);
}

// Closes the bubble before its time is up. Houses with no time left return at once, so
// HideAllDialog does not start a fade on each of them. The time is zeroed so that Update does not
// hide the bubble a second time.
void HouseContainer::SetHideDialog() {
  if (_currentTimeShowDialog <= 0.0f) return;
  _canBeCountdownTimeShowDialog = false;
  _currentTimeShowDialog = 0.0f;
  _isCountdownTime = false;
  HideDialog();
}

// Despite the name, true shows and false hides. For an empty plot the bubble's parent is switched,
// which leaves the bubble's own active flag as SetState set it.
void HouseContainer::HideUI(bool show) {
  if (_houseState == HouseState::Bought) {
    if (engine::Canvas* ring = CanvasCountDownCoin()) ring->gameObject()->SetActive(show);
  } else if (UIShowHintBuyHouse* bubble = uiShowHintBuyHouseBuyHouse()) {
    if (engine::GameObject* parent = bubble->gameObject()->parentObject()) parent->SetActive(show);
  }
}

// Draws one decor from those on offer that the player could take now, by coins or by an ad, and
// returns -1 when there is none. With 100 coins and prices of 80, 150 and 200, the last one open
// to an ad, the draw is between the first and the third.
int32_t HouseContainer::RandomDecorCanShowHint() const {
  const HouseData* saved = HouseDataInSave();
  const HouseDataSO* definition = Definition();
  if (saved == nullptr || definition == nullptr) return -1;
  const int32_t coins = Balance();
  std::vector<int32_t> takeable;
  for (int32_t id : saved->DecorHouseAvailable)
    if (const DecorData* decor = definition->GetDecorData(id); decor && (decor->itemPrice <= coins || saved->IsDecorWatchAds(id)))
      takeable.push_back(id);
  if (takeable.empty()) return -1;
  return takeable[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(takeable.size())))];
}

void HouseContainer::Update() {
  // The time runs only while a hide asked for by SetHideDialog is not in progress; that hide gives
  // the permission back when it ends.
  if (_canBeCountdownTimeShowDialog && _currentTimeShowDialog > 0.0f) {
    _isCountdownTime = true;
    _currentTimeShowDialog -= engine::Time::deltaTime;
    if (_currentTimeShowDialog <= 0.0f) {
      _isCountdownTime = false;
      HideDialog();
    }
  }
  const CitySaveData* city = CitySaveData::Ins();
  if (city != nullptr && city->GetTimeLeftToRefresh() <= 0) {
    if (RadialProgressBar* ring = GetRadialProgressBar()) ring->ShowHintDecorFollowHouseContainer(this, RandomDecorCanShowHint());
    EventDispatch::RaiseEvent(Defines::Events::CoinToCollect);
  }
}

// ---- BuildCityManager ----

void BuildCityManager::Awake() {
  SingletonScene<BuildCityManager>::Awake();
  // When another instance holds the singleton, this one must not register its scene.
  if (Ins() != this) return;
  if (SceneGameManager* scenes = SceneGameManager::Instance(); scenes != nullptr && !scenes->SceneMainMenu)
    scenes->SceneMainMenu = _cityScene;
}

void BuildCityManager::Start() {
  for (size_t i = 0; i < ListHouseContainer.size(); ++i) {
    HouseContainer* house = ListHouseContainer[i].Get();
    if (house == nullptr) continue;
    // The house's id is its position in the list, so the first is "0", the id the tutorial checks
    // for. An empty entry still uses up its number. Reordering the list would hand saved houses to
    // other plots.
    house->LoadHouse(std::to_string(i));
    house->OnBuildHouse = [this, house](const HouseBuildEvent& e) { OnClick_BuildHouse(house, e); };
    house->OnSelectHouse = [this, house](const HouseSelectEvent& e) { OnClick_SelectHouse(house, e); };
  }
}

void BuildCityManager::OnEnterCityScene() {
  StartTutorialOnFirstVisit();
  FirebaseAnalyticsController::LogEvent("city_show");
  FirebaseAnalyticsController::LogEventByteBrew("city_show", nullptr);
  if (TimerCountdownManager* timers = TimerCountdownManager::Ins()) timers->UpdateTimerCheckRefreshDecors();
  CitySaveData::Ins();
  EventDispatch::RaiseEvent(Defines::Events::ShowAllHintBuyHouse);
  if (UIBuildCityManager* ui = UIBuildCityManager::Ins())
    if (UIUpgradeHouse* upgrade = ui->upgradeHouseUI.Get()) upgrade->CheckInternetToUpdateButtonsLayout();
}

// Starts the tutorial at most once per profile; a later visit only switches it off.
void BuildCityManager::StartTutorialOnFirstVisit() {
  TutorialCityManager* tutorial = GetTutorial();
  UserProfileData* profile = UserProfileData::Ins();
  if (tutorial == nullptr || profile == nullptr) return;
  if (profile->IsPlayedTutorialCity) {
    tutorial->IsEnabled = false;
    return;
  }
  // Marked at the start, so a player who leaves midway is not shown it again.
  profile->IsPlayedTutorialCity = true;
  // Saved ahead of the CannotRun check, so a tutorial skipped there is not tried again on the next
  // visit either.
  profile->Save();
  // A tutorial whose first step can never finish would block the back button for good.
  if (const std::string reason = TutorialCityManager::CannotRun(*this); !reason.empty()) {
    tutorial->IsEnabled = false;
    engine::Log::Warn("[TutorialCityManager] first-visit tutorial skipped: " + reason);
    return;
  }
  tutorial->Init();
}

void BuildCityManager::OnGoCity() {
  IsInteractable = true;
  if (UIBuildCityManager* ui = UIBuildCityManager::Ins()) ui->ShowUI(true);
  ShowAllHousesUI(true);
}

void BuildCityManager::OnExitCity() {
  IsInteractable = false;
  if (UIBuildCityManager* ui = UIBuildCityManager::Ins()) ui->ShowUI(false);
  ShowAllHousesUI(false);
}

void BuildCityManager::OnClick_BuildHouse(HouseContainer* container, const HouseBuildEvent& event) {
  if (container == nullptr || CameraBusy()) return;
  // During the tutorial just one tap passes: house "0" while its build step is running.
  if (IsInTutorial() && !(container->HouseId == "0" && IsInTutorial(Flow::SelectBuildHouse))) return;
  CameraTouchMovement* camera = CityCamera();
  if (camera != nullptr) camera->ZoomToHouse(container);
  HideAllDialog();
  GameAudioController::PlayButtonAudio();
  // A bought house can arrive here too, when the finger went down elsewhere and was lifted over
  // it. The camera then zooms in, but no purchase panel opens.
  if (event.houseState == HouseState::Empty) {
    UIBuildCityManager* ui = UIBuildCityManager::Ins();
    UIBuildHouse* panel = ui ? ui->Show<UIBuildHouse>(UIBuildCityManager::UICity::BuildHouse) : nullptr;
    if (panel != nullptr) {
      if (const HouseDataSO* definition = container->Definition())
        panel->SetupUIBuildHouse(*definition, container->HouseDataInSave());
    }
    EventDispatch::RaiseEvent("DisableHintBuyHouse", "HideHint", Defines::Events::ShowHouseAnim);
    HideNoticeFully(_uiDialog);
    // The panel keeps this callback after the tap is over, so the house is held by reference and
    // tested before the purchase.
    engine::Ref<HouseContainer> house(container);
    if (panel != nullptr)
      panel->OnBuildHouse = [this, house] {
        if (house) PurchaseHouse(house.Get());
      };
  }
  if (camera != nullptr) camera->showingUI = true;
}

// Charges the price, records the house, then brings the scene and panels up to date. With 500
// coins a price of 300 leaves 200; with 200 coins the panel shows its notice and nothing changes.
// The panel is optional, while the definition, save and profile are required before anything is
// touched.
void BuildCityManager::PurchaseHouse(HouseContainer* container) {
  const CityDefinesData* defines = CityDefinesData::Ins();
  const HouseDataSO* definition = defines ? defines->GetHouseData(container->HouseId) : nullptr;
  CitySaveData* city = CitySaveData::Ins();
  UserProfileData* profile = UserProfileData::Ins();
  UIBuildCityManager* ui = UIBuildCityManager::Ins();
  UIBuildHouse* panel = ui ? ui->buildHouseUI.Get() : nullptr;
  if (definition == nullptr || city == nullptr || profile == nullptr) return;
  const int32_t price = definition->PriceToUnlock;
  const bool tutorial = IsInTutorial();
  if (profile->Coin < price && !tutorial) {
    GameAudioController::PlayButtonAudio();
    if (panel != nullptr) panel->ShowDialogNotEnoughCoin();
    return;
  }
  GameAudioController::PlayBuildingHouseAudio();
  UIBuildHouse::SetupHouseAnimation(container);
  // The tutorial's house is free.
  if (!tutorial) profile->AddCoins(-price, true, true, false);
  // Has to come before the decor is loaded below, which reads the house's record to work out what
  // is still locked.
  city->UnlockHouse(container->HouseId);
  // The coins and the house leave in one step: both records are written before anything else runs.
  profile->Save();
  container->SetState(HouseState::Bought);
  if (HouseDecorContainer* decor = container->GetHouseDecorContainer()) decor->LoadHouse(container);
  if (_housePathCreatorManager) _housePathCreatorManager->ShowHousePath(container);
  if (panel != nullptr) panel->HideDialogBuildHouse();
  EventDispatch::RaiseEvent(Defines::Events::ShowAllHintBuyHouse);
  NotifyController::CheckNoti(NotifyController::Subject::BuildCityClaim);
  // A freshly bought house gets an offer over it at once, if the save has one to give.
  if (HouseData* saved = container->HouseDataInSave())
    if (const DecorData* offer = saved->RandomDecorCanUnlock())
      if (RadialProgressBar* ring = container->GetRadialProgressBar()) ring->ShowHintBuyDecor(offer);
  if (CameraTouchMovement* camera = CityCamera()) {
    camera->zoomingOut = true;
    camera->showingUI = false;
  }
  LogBuild(container->gameObject()->name());
  FirebaseAnalyticsController::LogEventCoinSink(price, "building_build");
  EventDispatch::RaiseEvent(Defines::Events::ShowBtnBuild);
}

void BuildCityManager::OnClick_SelectHouse(HouseContainer* container, const HouseSelectEvent& event) {
  if (container == nullptr || CameraBusy() || event.houseState == HouseState::Empty) return;
  HouseData* house = container->HouseDataInSave();
  // Two means that the press and the release both landed on this bought house; a lower count is
  // ignored.
  if (house == nullptr || touchCondition != 2) return;
  if (IsInTutorial() && !IsInTutorial(Flow::OpenDecorInterface)) return;
  GameAudioController::PlayButtonAudio();
  CameraTouchMovement* camera = CityCamera();
  if (camera != nullptr) camera->ZoomToHouse(container);
  // With nothing left to sell, the notice replaces the panel. The camera has already zoomed in,
  // but showingUI is not set here.
  if (house->IsFullUnlock()) {
    ShowFullyUpgraded();
    return;
  }
  HideAllDialog();
  HideNoticeFully(_uiDialog);
  UIBuildCityManager* ui = UIBuildCityManager::Ins();
  UIUpgradeHouse* panel = ui ? ui->Show<UIUpgradeHouse>(UIBuildCityManager::UICity::UpgradeHouse) : nullptr;
  if (panel != nullptr) {
    panel->SetHouseId(container->HouseId);
    engine::Ref<HouseContainer> ref(container);
    panel->OnUpgradeHouse = [this, ref](int32_t decorId) {
      if (ref) PurchaseDecor(ref.Get(), decorId);
    };
  }
  EventDispatch::RaiseEvent(Defines::Events::ShowDecorAnim);
  CheckDoneTutorial(Flow::OpenDecorInterface);
  if (camera != nullptr) camera->showingUI = true;
  // Used up, so the house opens again only after a new press and release.
  touchCondition = 0;
}

// Records and shows a decor chosen in the upgrade panel. No coins are taken here. A negative id
// means that nothing was bought, and the call then only renews the offers if their time has run
// out.
void BuildCityManager::PurchaseDecor(HouseContainer* container, int32_t decorId) {
  CitySaveData* city = CitySaveData::Ins();
  UIBuildCityManager* ui = UIBuildCityManager::Ins();
  UIUpgradeHouse* panel = ui ? ui->upgradeHouseUI.Get() : nullptr;
  if (city == nullptr) return;
  const std::string& id = container->HouseId;
  if (decorId >= 0) {
    city->UnlockDecorId(id, decorId);
    if (HouseDecorContainer* decor = container->GetHouseDecorContainer()) decor->UnlockDecorId(decorId);
    GameAudioController::PlayBuildingHouseAudio();
  }
  // Stands before the negative id returns, since renewing the offers is all such a call does. It
  // also follows the unlock, so the new offers are drawn with that purchase already recorded.
  if (panel != nullptr && panel->GetTimeLeft() <= 0.0f) city->RefreshDecorHouse(id);
  if (decorId < 0) return;
  HouseData* house = container->HouseDataInSave();
  if (house == nullptr) return;
  if (!house->IsCanCollect()) house->RefreshCoinToCollect();
  if (panel != nullptr) panel->Refresh();
  engine::DelayedCall(kDecorAnimDelay, [] { EventDispatch::RaiseEvent(Defines::Events::ShowDecorAnim); }, false);
  // The last decor leaves nothing to offer, so the camera is let go and the panel closed before
  // the notice appears.
  if (house->IsFullUnlock()) {
    ZoomBackFromPanel();
    EventDispatch::RaiseEvent(Defines::Events::ShowAllHintBuyHouse);
    if (panel != nullptr) panel->Hide();
    ShowFullyUpgraded();
  }
  if (city->CheckUnlockedAll()) CompleteCity();
  const HouseDataSO* definition = container->Definition();
  const DecorData* decor = definition ? definition->GetDecorData(decorId) : nullptr;
  // The placement joins the house object's name and the item's name, as in "House3_Fence". A decor
  // without a definition leaves the part after the underscore empty.
  LogBuild(container->gameObject()->name() + "_" + (decor ? decor->itemName : std::string()));
}

void BuildCityManager::ShowFullyUpgraded() {
  if (_uiDialog) _uiDialog->ShowDialog(DialogNotEnoughCoin::kFullyUpgraded);
}

// Saves the completion at once, then holds taps and dragging for the delay before the compliment
// dialog, so that no panel can open underneath it. The city UI is hidden while the dialog is up
// and returns when it closes.
void BuildCityManager::CompleteCity() {
  if (CitySaveData* city = CitySaveData::Ins()) {
    city->IsUnlockedAll = true;
    city->Save();
  }
  IsInteractable = false;
  CanDrag = false;
  engine::Ref<BuildCityManager> self(this);
  // The manager is looked up again in the delayed call and on hiding, because the scene may have
  // been left in between.
  engine::DelayedCall(kComplimentDelay, [self] {
    BuildCityManager* manager = self.Get();
    if (manager == nullptr) return;
    manager->OnExitCity();
    EventDispatch::RaiseEvent(Defines::Events::HideDialogFully);
    UIDialogController* dialogs = UIDialogController::Instance();
    auto* dialog = dialogs ? dialogs->ShowDialog<DialogComplimentUnlockCity>() : nullptr;
    if (dialog == nullptr) {
      // Without its dialog the city must not stay frozen.
      manager->IsInteractable = manager->CanDrag = true;
      manager->OnGoCity();
      return;
    }
    dialog->ListActionOnHide_Add([self] {
      if (BuildCityManager* live = self.Get()) live->OnGoCity();
    });
  }, false);
}

HouseContainer* BuildCityManager::GetHouseContainer(const std::string& id) const {
  for (const auto& house : ListHouseContainer)
    if (house && house->HouseId == id) return house.Get();
  return nullptr;
}

void BuildCityManager::ShowAllHousesUI(bool show) {
  for (const auto& house : ListHouseContainer)
    if (house) house->HideUI(show);
}

void BuildCityManager::HideAllDialog() {
  for (const auto& house : ListHouseContainer)
    if (house) house->SetHideDialog();
}

// Entry i belongs to ListHouseContainer[i], so a house that is missing or not bought stays in as
// null and callers have to test for it.
std::vector<HouseData*> BuildCityManager::GetAllHouseData() const {
  std::vector<HouseData*> out;
  for (const auto& house : ListHouseContainer) out.push_back(house ? house->HouseDataInSave() : nullptr);
  return out;
}

// Keeps the same positions as GetAllHouseData, so the two lists can be read side by side, nulls
// included.
std::vector<const HouseDataSO*> BuildCityManager::GetAllHouseDataSO() const {
  std::vector<const HouseDataSO*> out;
  for (const auto& house : ListHouseContainer) out.push_back(house ? house->Definition() : nullptr);
  return out;
}

// Seconds until the first bought house can be collected. At time 1000, houses due at 1300 and 1120
// give 120. A house already due gives zero or less, and with no house bought the result is -1.
double BuildCityManager::GetTimeToNotifyCollect() const {
  const double now = Dravolin::TimeUtils::TotalSecondsUnixTime;
  double shortest = std::numeric_limits<double>::max();
  bool any = false;
  for (const HouseData* house : GetAllHouseData()) {
    if (house == nullptr) continue;
    any = true;
    shortest = std::min(shortest, house->TimeToGetCoin - now);
  }
  return any ? shortest : -1.0;
}

void BuildCityManager::CheckDoneTutorial(TutorialCityManager::TutorialFlow step) {
  if (TutorialCityManager* tutorial = GetTutorial()) tutorial->CheckDoneTask(step);
}

// ---- InteractableCity ----

HouseContainer* InteractableCity::HouseUnder(engine::Vector2 screen) const {
  const engine::Camera* camera = _camera.Get();
  if (camera == nullptr) return nullptr;
  const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
  // Only the layers in _layerHouse are hit, so other objects in front do not block a tap.
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray.origin, ray.direction, kTapRayLength, _layerHouse);
  engine::Transform* t = hit ? hit->transform() : nullptr;
  // The collider may sit on a child of the house, so the container is looked for upwards from the
  // object hit.
  return t ? t->gameObject()->GetComponentInParent<HouseContainer>() : nullptr;
}

void InteractableCity::OnPointerDown(engine::PointerEventData& data) {
  BuildCityManager* city = BuildCityManager::Ins();
  if (city == nullptr || !city->IsInteractable) return;
  HouseContainer* house = HouseUnder(data.position);
  if (house == nullptr) return;
  isMouseDown = true;
  // An empty name records that the press was on an unbought plot. It matches no named house on
  // release, which sends the tap to Build.
  houseDownObjectName.clear();
  city->touchCondition = 0;
  if (house->GetCurrentHouseState() == HouseState::Bought) {
    houseDownObjectName = house->gameObject()->name();
    city->touchCondition += 1;
  }
}

// Decides between the two kinds of tap by comparing names, so house objects need distinct ones.
// Press and release on "House3" raise touchCondition from 1 to 2 and select it.
void InteractableCity::OnPointerUp(engine::PointerEventData& data) {
  BuildCityManager* city = BuildCityManager::Ins();
  if (city == nullptr || !city->IsInteractable || !isMouseDown) return;
  HouseContainer* house = HouseUnder(data.position);
  if (house == nullptr) return;
  if (house->gameObject()->name() == houseDownObjectName) {
    // Counted before Select, because the handler it calls tests for 2 straight away.
    city->touchCondition += 1;
    house->Select();
  } else {
    house->Build();
  }
}

}  // namespace Vexlo
