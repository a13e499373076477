/*
 * Runs the booster that lets the player pick a visible pedestrian and drop it into a hole.
 * BlackHoleBooster_OnClick rebuilds the targets and opens the choice; a click on a target reaches
 * Unmask_OnClick, which charges the use, plays the hole animation and ends in FinishSwallow, while
 * BtnCancel_OnClick closes the choice. _listHumans and _listUnmasks run in parallel, so an index
 * is meaningful only for the lists it was built with. The static flags ChoosingGranny, PlayingAnim
 * and isUsingBlackHole mark the stage for the whole program. Delayed callbacks hold a Ref and test
 * it, since its object may be gone by the time they run.
 */
#include "game/BlackHoleBooster.h"

#include <algorithm>
#include <cmath>

#include "core/EventDispatch.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/OnChangingHolePosition.h"
#include "roadgrid/MapController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TouchController.h"
#include "shop/ShopSave.h"
#include "ui/UIDialogController.h"

namespace Vexlo {

namespace {
using Quazzle::HumanControllerQZ;

constexpr const char* kTargetTemplate = "BlackHoleTarget";
constexpr const char* kUpdateEvent = "UpdateBoosterState";
/// Seconds of one turn of the booster button.
constexpr float kButtonTurnSeconds = 5.0f;
/// Seconds the tutorial bubble takes to type its text.
constexpr float kTutorialTypeSeconds = 1.0f;
constexpr float kCancelTargetScale = 1.2f;

// The initializer runs during static initialization and installs the hook once. The flags are
// static and outlive any booster object, so without the hook a reset in the middle of a choice
// would leave them set.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    BlackHoleBooster::ChoosingGranny = BlackHoleBooster::PlayingAnim = BlackHoleBooster::isUsingBlackHole = false;
    BlackHoleBooster::ResetParams();
  });
  return true;
}();

const char* BoolText(bool b) { return b ? "True" : "False"; }

engine::GameObject* MakeWidget(const std::string& name, engine::Transform* parent, bool active = true) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  object->SetActive(active);
  return object;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = MakeWidget(name, parent);
  auto* image = object->AddComponent<engine::Image>();
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = image;
  return button;
}

engine::Text* MakeText(const std::string& name, engine::Transform* parent, const std::string& text = {}) {
  auto* label = MakeWidget(name, parent)->AddComponent<engine::Text>();
  // Labels sit on or near buttons and must not catch the pointer in their place.
  label->SetRaycastTarget(false);
  label->SetText(text);
  return label;
}

// Builds a target without an index or action; RebuildTargets fills in both before the target is
// shown.
engine::GameObject* BuildTarget(engine::Transform* parent) {
  engine::Button* button = MakeButton("Unmask", parent);
  button->gameObject()->AddComponent<UnmaskButton>();
  return button->gameObject();
}

engine::GameObject* BuildBooster(engine::Transform* parent) {
  engine::GameObject* root = MakeWidget(BlackHoleBooster::kTemplateName, parent);
  engine::Transform* r = root->transform();
  auto* carBlocker = MakeWidget("CarBlocker", r, false)->AddComponent<engine::Image>();
  carBlocker->SetColor({0, 0, 0, 0});
  auto* iris = MakeWidget("IrisBlocker", r)->AddComponent<engine::Image>();
  // This image is invisible and matters only for its raycast flag, which is switched on while a
  // choice is open and off again afterwards.
  iris->SetColor({0, 0, 0, 0});
  iris->SetRaycastTarget(false);
  engine::GameObject* targets = MakeWidget("Targets", r);
  // This target stays inactive. RebuildTargets uses it to find the parent for the live targets,
  // which it instantiates from the registered template.
  engine::GameObject* templ = BuildTarget(targets->transform());
  templ->SetActive(false);
  engine::Button* pnlCancel = MakeButton("PnlCancel", r);
  engine::Button* btnBooster = MakeButton("BtnBooster", r);
  engine::GameObject* amount = MakeWidget("BoosterAmount", btnBooster->transform());
  engine::Text* txtAmount = MakeText("TxtAmount", amount->transform());
  engine::Button* btnAdd = MakeButton("BtnAdd", amount->transform());
  engine::GameObject* addIcon = MakeWidget("AddIcon", btnAdd->transform());
  auto* glow = MakeWidget("Glow", btnBooster->transform())->AddComponent<engine::ParticleSystem>();
  engine::Button* btnCancel = MakeButton("BtnCancel", r);
  btnCancel->gameObject()->SetActive(false);
  engine::GameObject* desc = MakeWidget("BoosterDesc", r, false);
  auto* toastGroup = desc->AddComponent<engine::CanvasGroup>();
  engine::Text* txtDesc = MakeText("TxtBoosterDesc", desc->transform());
  engine::GameObject* tutorial = MakeWidget("Tutorial", r, false);
  engine::GameObject* tutorialDesc = MakeText("TutorialDesc", tutorial->transform())->gameObject();
  engine::GameObject* hand = MakeWidget("TutorialHand", tutorial->transform());
  engine::GameObject* uiBlocker = MakeWidget("UIBlocker", r, false);
  uiBlocker->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});

  auto* booster = root->AddComponent<BlackHoleBooster>();
  booster->_btnBooster = btnBooster;
  booster->_btnCancel = btnCancel;
  booster->_pnlCancel = pnlCancel;
  booster->_btnAdd = btnAdd;
  booster->_addIcon = addIcon;
  booster->_boosterAmount = amount;
  booster->_txtBoosterDesc = txtDesc;
  booster->_boosterDesc = desc;
  booster->_toastCanvasGroup = toastGroup;
  booster->_txtAmount = txtAmount;
  booster->_tutorialDesc = tutorialDesc;
  booster->_tutorialHand = hand;
  booster->_tutorial = tutorial;
  booster->_unmaskToInstantiate = templ->GetComponent<UnmaskButton>();
  booster->_carBlocker = carBlocker;
  booster->_irisBlocker = iris;
  booster->_uiBlocker = uiBlocker;
  booster->_particles = glow;
  engine::Ref<BlackHoleBooster> self = booster;
  btnBooster->onClick.AddListener([self] { if (self) self->BlackHoleBooster_OnClick(); });
  btnAdd->onClick.AddListener([self] { if (self) self->BtnAdd_OnClick(); });
  btnCancel->onClick.AddListener([self] { if (self) self->BtnCancel_OnClick(); });
  // A click on the panel cancels just as the cancel button does; the tutorial makes the panel
  // non-interactable to prevent that.
  pnlCancel->onClick.AddListener([self] { if (self) self->BtnCancel_OnClick(); });
  return root;
}

ShopSave& Shop() { return *ShopSave::Ins(); }

// Ends the running tween on this transform first, so that two tweens do not pull the scale in
// different directions. SetTarget is what lets the next call, or ForceHide, find this one.
void ScaleTo(engine::Transform* t, float scale, float seconds) {
  engine::Scheduler::KillByTarget(t);
  engine::Tweens::Scale(t, scale, seconds).SetTarget(t);
}

/// The pedestrians of the road-grid level on show; none outside that scene.
std::vector<HumanControllerQZ*> VisibleHumans() {
  const Quazzle::ObstacleManager* obstacles = Quazzle::ObstacleManager::Ins();
  return obstacles != nullptr ? obstacles->GetHumanIsVisible() : std::vector<HumanControllerQZ*>{};
}

/// The crossing under a swallowed pedestrian stops detecting pedestrians, so the fall is no crossing event.
void StopCrossingUnder(const HumanControllerQZ& human) {
  const Quazzle::MapController* map = Quazzle::MapController::Ins();
  if (map == nullptr) return;
  const engine::Vector3 local = human.transform()->localPosition();
  // Floor, not a plain cast, so that negative positions fall in the right cell: x 3.7 and z -0.2
  // give cell (3, -1), where a cast would give (3, 0).
  const Quazzle::Cell cell{static_cast<int32_t>(std::floor(local.x)), static_cast<int32_t>(std::floor(local.z))};
  Quazzle::RoadTile* tile = map->GetRoadTile(cell);
  if (tile == nullptr) return;
  // On a null pointer dynamic_cast yields null, so a tile without a crossing is simply passed
  // over.
  if (auto* cross = dynamic_cast<Quazzle::CrossRoad*>(tile->GetTileComponent(Quazzle::eTileItemComponentType::CrossRoad)))
    cross->EnableColliderDetectsPedestrian(false);
}
}  // namespace

std::string HoleBooster::LogString() const {
  return std::string("IsEnabled = ") + BoolText(IsEnabled) + "\nLevelToShowTutorial = " +
         std::to_string(LevelToShowTutorial) + "\nBoosterCost = " + std::to_string(BoosterCost) +
         "\nBoosterQuantity = " + std::to_string(BoosterQuantity);
}

void UnmaskButton::OnEnable() {
  // The click is hooked on the first enable that finds index and action set. Earlier enables, such
  // as one during instantiation, leave _hooked false so that a later one tries again; once it is
  // true, repeated showing adds no second listener.
  if (_hooked || index == -1) return;
  auto* button = GetComponent<engine::Button>();
  if (button == nullptr || !action_OnClick) return;
  button->onClick.AddListener(action_OnClick);
  _hooked = true;
}

// ---- rules ----

bool BlackHoleBooster::isUnlocked() { return !Shop().IsFirstTimeUsingBooster; }

bool BlackHoleBooster::hasReachedLevelToUnlock() {
  // One is added to the stored level before comparing, so a stored 9 meets a threshold of 10.
  // Widening to 64 bits first keeps the addition from overflowing at the largest 32-bit value.
  return int64_t{UserProfileData::Ins()->CurrentlevelClassic} + 1 >= GameConfig::GetLevelToShowBoosterTutorial();
}

// The game mode and the configuration switch override everything else. Past them, a booster
// already unlocked shows whatever the current level is.
bool BlackHoleBooster::CanShow() {
  if (GameController::Session().GameMode == EGameMode::Escapse || !GameConfig::BoosterIsEnabled()) return false;
  return isUnlocked() || hasReachedLevelToUnlock();
}

// A visible pedestrian is required because the tutorial asks the player to pick one.
bool BlackHoleBooster::IsTutorial() {
  return GameController::IsClassicNormal() && !isUnlocked() && hasReachedLevelToUnlock() &&
         !VisibleHumans().empty();
}

// Has to run before targets are instantiated by name: RebuildTargets skips each pedestrian for
// which Instantiate returns nothing.
void BlackHoleBooster::RegisterTemplate() {
  engine::RegisterTemplate(kTemplateName, BuildBooster);
  engine::RegisterTemplate(kTargetTemplate, BuildTarget);
  OnChangingHolePosition::RegisterTemplate();
}

// ---- lifecycle ----

void BlackHoleBooster::Awake() {
  engine::Ref<BlackHoleBooster> self = this;
  // Registered under the game object, the same key OnDestroy removes. Because this is tied to
  // Awake and OnDestroy rather than to enabling, a disabled booster still refreshes its count.
  EventDispatch::AddEvent(gameObject(), [self](const std::any&) { if (self) self->UpdateBoosterState(); },
                          kUpdateEvent);
  UpdateBoosterState();
}

void BlackHoleBooster::OnEnable() {
  if (!_btnBooster || !GameConfig::BoosterIsEnabled()) return;
  // A relative turn of -360 degrees ends at the angle where it began, and linear easing keeps the
  // speed constant at 72 degrees a second, so the endless loop shows no seam.
  _spin = engine::Tweens::LocalRotate(_btnBooster->transform(), {0, 0, -360}, kButtonTurnSeconds,
                                      engine::RotateMode::FastBeyond360);
  _spin.SetRelative().SetLoops(-1, engine::LoopType::Incremental).SetEase(engine::EaseType::Linear);
}

void BlackHoleBooster::OnDisable() {
  // The spin has no end of its own, so it must be killed here; OnEnable creates a new one.
  _spin.Kill();
  if (_particles) {
    _particles->Stop();
    _particles->gameObject()->SetActive(false);
  }
}

void BlackHoleBooster::OnDestroy() { EventDispatch::RemoveEvent(gameObject()); }

void BlackHoleBooster::LateUpdate() {
  engine::Canvas* hud = canvas();
  engine::Camera* camera = hud != nullptr ? hud->worldCamera.Get() : nullptr;
  // The size test guards the shared index below. An entry whose pedestrian or target has been
  // destroyed is skipped without shifting the others.
  if (camera != nullptr && !_listHumans.empty() && _listHumans.size() == _listUnmasks.size()) {
    const float depth = engine::Vector3::Distance(camera->transform()->position(), hud->transform()->position());
    for (size_t i = 0; i < _listHumans.size(); ++i) {
      if (!_listHumans[i] || !_listUnmasks[i]) continue;
      // The pedestrian's world position is projected to the screen and then brought back into the
      // world at the canvas's distance from the camera, so the target covers the pedestrian as
      // seen by the player.
      engine::Vector3 screen = camera->WorldToScreenPoint(_listHumans[i]->transform()->position());
      _listUnmasks[i]->transform()->SetPosition(camera->ScreenToWorldPoint({screen.x, screen.y, depth}));
    }
  }
  // HideToast is called once per countdown: with 0.010 seconds left, a frame of 0.016 gives
  // -0.006, and from then on the test for a positive time fails.
  if (_countingDown && _currentTime > 0) {
    _currentTime -= engine::Time::deltaTime;
    if (_currentTime <= 0) HideToast();
  }
}

engine::Canvas* BlackHoleBooster::canvas() {
  // The lookup is cached and repeated only while no live canvas is held.
  if (!_canvas && gameObject() != nullptr) _canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  return _canvas.Get();
}

// ---- targets ----

void BlackHoleBooster::RebuildTargets() {
  if (_unmaskToInstantiate) _unmaskToInstantiate->gameObject()->SetActive(false);
  _listHumans.clear();
  // Destroy only queues the objects, so the old targets still exist for the rest of the frame.
  // Clearing the list keeps later calls from reaching them.
  for (auto& target : _listUnmasks)
    if (target) engine::Destroy(target->gameObject());
  _listUnmasks.clear();
  engine::Transform* parent = _unmaskToInstantiate ? _unmaskToInstantiate->transform()->parent() : transform();
  engine::Ref<BlackHoleBooster> self = this;
  // Sibling place 0 is left to the inactive template target. The first pedestrian therefore gets
  // sibling index 1 and target index 0, the second 2 and 1.
  int32_t i = 1;
  for (HumanControllerQZ* human : VisibleHumans()) {
    engine::GameObject* object = engine::Instantiate(kTargetTemplate, parent);
    auto* target = object != nullptr ? object->GetComponent<UnmaskButton>() : nullptr;
    if (target == nullptr) continue;  // no target: the pedestrian stays out, so target i stays pedestrian i's
    _listHumans.push_back(human);
    object->transform()->SetSiblingIndex(i);
    target->index = i - 1;
    // The index is captured by value; capturing i itself would leave a dangling reference once the
    // loop ends.
    target->action_OnClick = [self, index = i - 1] { if (self) self->Unmask_OnClick(index); };
    _listUnmasks.push_back(target);
    // Switched off only after index and action are set, so that the next ToggleAllUnmasks(true)
    // runs the target's OnEnable and hooks the click.
    object->SetActive(false);
    ++i;
  }
}

void BlackHoleBooster::InitBoosterState() {
  ChoosingGranny = false;
  RebuildTargets();
  if (_btnBooster) _btnBooster->gameObject()->SetActive(true);
  UpdateBoosterState();
}

void BlackHoleBooster::UpdateHumanList() { RebuildTargets(); }

void BlackHoleBooster::InitBoosterState_Normal() {
  InitBoosterState();
  if (_irisBlocker) _irisBlocker->SetRaycastTarget(false);
  SetActive(_boosterAmount, true);
  SetActive(_tutorial, false);
}

// The common setup has to come first, because it clears ChoosingGranny, which is set again below.
void BlackHoleBooster::InitBoosterState_Tutorial() {
  InitBoosterState();
  SetActive(_tutorial, true);
  SetActive(_tutorialDesc, true);
  SetActive(_boosterAmount, false);
  // With the panel inert, a stray tap beside the booster cannot cancel and forfeit the taught use.
  // The booster click and Unmask_OnClick make it interactable again.
  if (_pnlCancel) _pnlCancel->SetInteractable(false);
  ChoosingGranny = true;
  if (_btnBooster) _btnBooster->gameObject()->SetActive(true);
  if (auto* text = _tutorialDesc ? _tutorialDesc->GetComponent<engine::Text>() : nullptr) {
    // Emptied first, because the tween below starts from the label's current text and types
    // towards kTutorialText.
    text->SetText("");
    engine::Ref<engine::Text> label = text;
    engine::Tweens::Text([label] { return label ? label->text() : std::string(); },
                         [label](const std::string& t) { if (label) label->SetText(t); }, kTutorialText,
                         kTutorialTypeSeconds)
        .SetEase(engine::EaseType::OutSine);
  }
}

// With three owned, the label shows 3 and the add button is inert; with none, the label is hidden,
// the add icon appears and the button works. A negative count is treated as none.
void BlackHoleBooster::UpdateBoosterState() {
  if (isUnlocked()) SetActive(_boosterAmount, true);
  const int32_t owned = Shop().BlackHoleBooster;
  const bool has = owned > 0;
  SetActive(_addIcon, !has);
  if (_txtAmount) {
    _txtAmount->SetText(std::to_string(std::max(owned, 0)));
    _txtAmount->gameObject()->SetActive(has);
  }
  if (_btnAdd) _btnAdd->SetInteractable(!has);
}

void BlackHoleBooster::ToggleAllUnmasks(bool visible) {
  for (auto& target : _listUnmasks)
    if (target) target->gameObject()->SetActive(visible);
}

void BlackHoleBooster::ScaleTargets(float scale) {
  for (auto& target : _listUnmasks)
    if (target) ScaleTo(target->transform(), scale, kChooseFadeSeconds);
}

void BlackHoleBooster::FadeDarkLayer(float alpha, bool hideAtEnd) {
  if (!_carBlocker) return;
  // Without this, the fade-out of an earlier cancel could keep running and switch the layer off
  // under a choice that has just been reopened.
  engine::Scheduler::KillByTarget(_carBlocker.Get());
  engine::Ref<engine::Image> layer = _carBlocker;
  engine::Tween fade = engine::Tweens::To<float>([layer] { return layer ? layer->color().a : 0.0f; },
                                                 [layer](float a) {
                                                   if (!layer) return;
                                                   // The colour is read, changed and written back so
                                                   // that only its alpha moves.
                                                   engine::Color c = layer->color();
                                                   c.a = a;
                                                   layer->SetColor(c);
                                                 },
                                                 alpha, kChooseFadeSeconds);
  fade.SetTarget(_carBlocker.Get());
  if (hideAtEnd) fade.OnComplete([layer] { if (layer) layer->gameObject()->SetActive(false); });
}

void BlackHoleBooster::SetDarkLayer(bool on) {
  if (_carBlocker) _carBlocker->gameObject()->SetActive(on);
}

// ---- the flow ----

void BlackHoleBooster::BlackHoleBooster_OnClick() {
  GameController* game = GameController::Instance();
  // A click is ignored while a pedestrian is being swallowed or a hint is in use; a missing
  // controller counts as no hint.
  if (PlayingAnim || (game != nullptr && game->isUsingHint)) return;
  if (!isUnlocked()) {
    SetActive(_tutorialHand, false);
    SetActive(_tutorial, false);
    SetActive(_tutorialDesc, false);
    if (_pnlCancel) _pnlCancel->SetInteractable(true);
  }
  // This comes before the button sound below because BtnAdd_OnClick plays that sound itself.
  if (Shop().BlackHoleBooster <= 0) {
    BtnAdd_OnClick();
    return;
  }
  GameAudioController::PlayButtonAudio();
  // Tested before any flag or layer changes, so the notice leaves no opened choice to undo.
  if (VisibleHumans().empty()) {
    if (_txtBoosterDesc) _txtBoosterDesc->SetText(kTextNoPedestrian);
    ShowToast();
    return;
  }
  isUsingBlackHole = true;
  // The pedestrians on show may have changed since the last build. The lists must be fresh before
  // ToggleAllUnmasks and ScaleTargets, which act on their contents.
  UpdateHumanList();
  if (_irisBlocker) _irisBlocker->SetRaycastTarget(true);
  ToggleAllUnmasks(true);
  // The layer object is activated before its alpha is animated, since a previous cancel leaves it
  // inactive.
  SetDarkLayer(true);
  FadeDarkLayer(kDarkLayerAlpha, false);
  ScaleTargets(1.0f);
  if (_txtBoosterDesc) _txtBoosterDesc->SetText(kTextChoose);
  ChoosingGranny = true;
  SetActive(_boosterAmount, false);
  // The prompt gets full alpha directly instead of going through ShowToast, so no countdown is
  // started for it here.
  if (_toastCanvasGroup) _toastCanvasGroup->SetAlpha(1.0f);
  SetActive(_boosterDesc, true);
  if (_btnCancel) _btnCancel->gameObject()->SetActive(true);
}

void BlackHoleBooster::BtnCancel_OnClick() {
  GameAudioController::PlayButtonAudio();
  ChoosingGranny = false;
  if (_irisBlocker) _irisBlocker->SetRaycastTarget(false);
  isUsingBlackHole = false;
  FadeDarkLayer(0.0f, true);
  ScaleTargets(kCancelTargetScale);
  engine::Ref<BlackHoleBooster> self = this;
  // The targets are hidden after the same time their scaling takes, so the player sees the scaling
  // finish first.
  engine::DelayedCall(kChooseFadeSeconds, [self] { if (self) self->ToggleAllUnmasks(false); }, false);
  SetActive(_boosterDesc, false);
  if (_btnCancel) _btnCancel->gameObject()->SetActive(false);
  SetActive(_boosterAmount, true);
  // Cancelling the taught first use forfeits it; no booster is taken.
  if (hasReachedLevelToUnlock() && !isUnlocked()) Shop().IsFirstTimeUsingBooster = false;
}

void BlackHoleBooster::BtnAdd_OnClick() {
  GameAudioController::PlayButtonAudio();
  ParticleEffectActivity(false);
  if (_particles) _particles->gameObject()->SetActive(false);
  UIDialogController* dialogs = UIDialogController::Instance();
  UIDialogBase* dialog = dialogs != nullptr ? dialogs->GetDialog(kRefillDialogType, true) : nullptr;
  if (dialog == nullptr) return;
  engine::Ref<BlackHoleBooster> self = this;
  // Added before Show, so that closing the dialog brings back the particles hidden above.
  dialog->ListActionOnHide_Add([self] {
    if (!self || !self->_particles) return;
    self->_particles->gameObject()->SetActive(true);
    self->_particles->Play();
  });
  dialog->Show();
}

void BlackHoleBooster::Unmask_OnClick(int32_t index) {
  // A second target clicked during the animation stops here. The index is checked against the
  // current list because it comes from the time the target was built.
  if (PlayingAnim || index < 0 || static_cast<size_t>(index) >= _listHumans.size()) return;
  engine::Ref<HumanControllerQZ> human = _listHumans[static_cast<size_t>(index)];
  if (!human) return;
  // Touch and PlayingAnim are locked before anything is charged. FinishSwallow releases both, so
  // every path from here on has to reach it.
  Quazzle::TouchController::IsEnableTouch = false;
  PlayingAnim = true;
  ShopSave& shop = Shop();
  // The first use only clears the flag, which also unlocks the booster; later ones take from the
  // stock. Starting with 2, the first use leaves 2 and the second leaves 1.
  if (shop.IsFirstTimeUsingBooster) shop.IsFirstTimeUsingBooster = false;
  else shop.BlackHoleBooster = std::max(0, shop.BlackHoleBooster - 1);
  // Runs after the flag is cleared, because isUnlocked now holds and the amount can be shown.
  UpdateBoosterState();
  human->gameObject()->SetLayer(Layers::kProp);
  human->StopMoving();
  SetActive(_uiBlocker, true);
  if (_boosterDesc && _boosterDesc->activeSelf()) HideToast();
  if (_pnlCancel) _pnlCancel->SetInteractable(true);
  SetDarkLayer(false);
  if (_btnCancel) _btnCancel->gameObject()->SetActive(false);
  StopCrossingUnder(*human);
  engine::DelayedCall(kFallDelaySeconds, [human] { if (human) human->SetFallInBlackHole(true); }, false);

  // The hole is placed under the pedestrian's own parent, so the local positions of the two can be
  // copied from one to the other below.
  engine::Transform* board = human->transform()->parent();
  engine::GameObject* holeRoot = engine::Instantiate(_blackHoleTemplate, board);
  auto* hole = holeRoot != nullptr ? holeRoot->GetComponentInChildren<OnChangingHolePosition>(true) : nullptr;
  engine::Transform* holeT = hole != nullptr ? hole->transform() : nullptr;
  if (holeT != nullptr) {
    const engine::Vector3 at = human->transform()->localPosition();
    // Only x and z are taken from the pedestrian, and the pedestrian is then moved to the hole's
    // height: standing at (2, 0, 5), both end up at (2, 0.1, 5).
    holeT->SetLocalPosition({at.x, 0.1f, at.z});
    // Shrunk to nothing before activation, so the hole does not appear at full size before its
    // first step.
    holeT->SetLocalScale(engine::Vector3::zero());
    holeRoot->SetActive(true);
    human->transform()->SetLocalPosition(holeT->localPosition());
  }
  if (engine::Random::Value() < 0.5f) GameAudioController::PlayBlackholeEffectAudio();
  else GameAudioController::PlaySecondBlackholeEffectAudio();
  isUsingBlackHole = false;

  engine::Ref<BlackHoleBooster> self = this;
  engine::Ref<engine::GameObject> rootRef = holeRoot;
  auto finish = [self, human, rootRef, index] { if (self) self->FinishSwallow(human, rootRef, index); };
  // Without a hole there is no animation to wait for, yet the touch lock and flags must still be
  // released, so the ending runs at once.
  if (holeT == nullptr) {
    finish();
    return;
  }
  engine::Sequence seq = engine::Sequence::Create();
  // Each step holds a target scale and its duration in seconds; Append plays them one after
  // another.
  for (const auto& step : kHoleSteps) seq.Append(engine::Tweens::Scale(holeT, step[0], step[1]));
  seq.SetTarget(holeT);
  seq.OnComplete(finish);
}

// Reverses what Unmask_OnClick locked, whether it is reached from the animation's end or directly.
// Both references may have died in the meantime, so each is tested before use.
void BlackHoleBooster::FinishSwallow(engine::Ref<HumanControllerQZ> human, engine::Ref<engine::GameObject> holeRoot,
                                     int32_t index) {
  usesCounter += 1;
  if (human) {
    // Tweens still running on the pedestrian are ended before its object is hidden.
    engine::Scheduler::KillByTarget(human->transform());
    human->gameObject()->SetActive(false);
  }
  // The list may have been rebuilt shorter since the click, hence the bounds test. The index is
  // already known not to be negative.
  if (static_cast<size_t>(index) < _listUnmasks.size() && _listUnmasks[static_cast<size_t>(index)])
    engine::Destroy(_listUnmasks[static_cast<size_t>(index)]->gameObject());
  if (holeRoot) engine::Destroy(holeRoot.Get());
  SetActive(_uiBlocker, false);
  if (_irisBlocker) _irisBlocker->SetRaycastTarget(false);
  if (human) {
    // The pedestrian's object stays inactive; its layer and enabled state are set for the next
    // time it is activated.
    human->gameObject()->SetLayer(Layers::kObstacle);
    human->SetEnabled(true);
  }
  ToggleAllUnmasks(false);
  ChoosingGranny = false;
  PlayingAnim = false;
  Quazzle::TouchController::IsEnableTouch = true;
  // Saves the shop once the use is complete, including the first-use flag or the count changed by
  // Unmask_OnClick.
  Shop().Save();
}

// ---- notice ----

void BlackHoleBooster::ShowToast() {
  _countingDown = false;
  if (_toastCanvasGroup) _toastCanvasGroup->SetAlpha(0.0f);
  _currentTime = kToastSeconds;
  _countingDown = true;
  // A fade-out left from the previous notice is stopped here, as its completion would otherwise
  // act on the new one.
  _toastFade.Kill();
  SetActive(_boosterDesc, true);
  if (!_toastCanvasGroup) return;
  engine::Ref<engine::CanvasGroup> group = _toastCanvasGroup;
  _toastFade = engine::Tweens::To<float>([group] { return group ? group->alpha() : 0.0f; },
                                         [group](float a) { if (group) group->SetAlpha(a); }, 1.0f, kToastFadeSeconds);
  _toastFade.SetEase(engine::EaseType::OutQuad);
}

void BlackHoleBooster::HideToast() {
  if (!_toastCanvasGroup) return;
  engine::Ref<engine::CanvasGroup> group = _toastCanvasGroup;
  engine::Ref<BlackHoleBooster> self = this;
  _toastFade.Kill();
  // The fade starts from the current alpha, so a notice interrupted at 0.4 goes down from 0.4
  // without a jump.
  _toastFade = engine::Tweens::To<float>([group] { return group ? group->alpha() : 0.0f; },
                                         [group](float a) { if (group) group->SetAlpha(a); }, 0.0f, kToastFadeSeconds);
  _toastFade.SetEase(engine::EaseType::OutQuad).OnComplete([self, group] {
    if (!self || !group) return;
    if (self->_currentTime > 0) {  // a new notice started meanwhile
      group->SetAlpha(1.0f);
      return;
    }
    self->SetActive(self->_boosterDesc, false);
    self->_countingDown = false;
  });
}

// Hides through alpha alone and at once; _boosterDesc stays active, and the next ShowToast
// restarts both countdown and fade.
void BlackHoleBooster::ForceHideToast() {
  _countingDown = false;
  _toastFade.Kill();
  if (_toastCanvasGroup) _toastCanvasGroup->SetAlpha(0.0f);
}

// Closes the choice at once, without the click sound, the fades or the delayed hiding of a cancel.
// Unlike a cancel, it leaves the first-use flag alone.
void BlackHoleBooster::ForceHide() {
  ChoosingGranny = false;
  if (_irisBlocker) _irisBlocker->SetRaycastTarget(false);
  if (_carBlocker) engine::Scheduler::KillByTarget(_carBlocker.Get());
  SetDarkLayer(false);
  isUsingBlackHole = false;
  for (auto& target : _listUnmasks) {
    if (!target) continue;
    // The tween is stopped before the scale is set, or it would overwrite the value on its next
    // update. The scale chosen is the one a cancel ends with.
    engine::Scheduler::KillByTarget(target->transform());
    target->transform()->SetLocalScale(engine::Vector3::one() * kCancelTargetScale);
  }
  ToggleAllUnmasks(false);
  SetActive(_boosterDesc, false);
  if (_btnCancel) _btnCancel->gameObject()->SetActive(false);
  SetActive(_boosterAmount, true);
}

void BlackHoleBooster::SetTouchAbility(bool state) {
  if (_btnBooster) _btnBooster->SetInteractable(state);
}

void BlackHoleBooster::ParticleEffectActivity(bool state) {
  if (!_particles) return;
  if (state) _particles->Play();
  else _particles->Stop();
}

}  // namespace Vexlo
