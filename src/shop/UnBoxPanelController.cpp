/*
 * Pays a task box as one claim and then replays on screen what has already been credited.
 * SetShowReward drives it: it filters the rows, pays them, and either hands over to the
 * environment offer or resets the panel, fills the slots and starts the opening, in that order.
 * The opening is one tween sequence whose callbacks pop the slots at the burst and at the end
 * switch on the collect button, and that button's tap closes the panel. The filtered row list
 * links the steps, since slot i shows row i.
 */
#include "shop/UnBoxPanelController.h"

#include <algorithm>

#include "app/FirebaseAnalyticsController.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scheduler.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"
#include "live/DailyTaskController.h"
#include "shop/CoinUI.h"
#include "shop/ShopSave.h"
#include "shop/UnlockNewSkinDialog.h"
#include "ui/UIDialogController.h"
#include "ui/ResultDialogParts.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

using ResultDialogParts::Label;
using ResultDialogParts::Picture;

// Ten swing steps of 0.05 last 0.5, the same as the shrink that is joined to them, so the shaking
// and the shrinking end together. Change one with the other.
constexpr float kBoxGrow = 0.5f, kBoxFadeIn = 0.6f, kPanelFadeIn = 0.4f, kBeforeShake = 0.5f;
constexpr float kTilt = 10.0f, kTiltTime = 0.02f, kSwingStep = 0.05f, kShrinkTime = 0.5f;
constexpr int kSwingSteps = 10;
constexpr float kBurstFade = 0.1f, kBurstGrow = 0.15f, kSlotPop = 0.4f, kBeforeRain = 0.7f, kBeforeCollect = 1.0f;
constexpr float kCollectFadeIn = 0.3f, kPanelFadeOut = 0.3f;

void SetAlpha(engine::Graphic* graphic, float alpha) {
  engine::Color color = graphic->color();
  color.a = alpha;
  graphic->SetColor(color);
}

// Stopping also clears the particles already in the air, so confetti of one box does not hang over
// the next. An unset effect is skipped.
void SwitchEffect(engine::Ref<engine::ParticleSystem>& effect, bool on) {
  if (!effect) return;
  if (on) effect->Play();
  else effect->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

// Gives nullptr for a null parent or an index past its last child, so FillSlots can leave out a
// picture or text that a slot does not have.
template <class T>
T* Child(engine::Transform* parent, size_t index) {
  if (parent == nullptr || static_cast<int>(index) >= parent->childCount()) return nullptr;
  return parent->GetChild(static_cast<int>(index))->gameObject()->template GetComponent<T>();
}

// --- template ---

// A slot position with its highlight (first child), switched off until a box uses it.
engine::Transform* Position(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  engine::GameObject* at = engine::CreatePlacedUi(name, parent, pos, {300, 300});
  // The star is larger than its 300 by 300 position and reaches 60 units past it on each side, so
  // it shows around the reward.
  Picture("Highlight", at->transform(), {0, 0}, {420, 420}, "HighlightStar")->gameObject()->SetActive(false);
  return at->transform();
}

engine::ParticleSystem* Confetti(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  auto* effect = engine::CreatePlacedUi(name, parent, pos, {1000, 400})->AddComponent<engine::ParticleSystem>();
  // The effects start only through SwitchEffect: the gun when the slots pop, the rain later in the
  // sequence.
  effect->playOnAwake = false;
  return effect;
}

}  // namespace

// A daily box 2 of a period starting at 100 gives "task:box:daily:100:2". The period start lets
// the same box be claimed again in the next period. The claim ledger is asked for this exact text,
// so a changed format would make boxes already paid look unpaid.
std::string UnBoxPanelController::ClaimId(TaskType type, int64_t periodStart, int32_t box) {
  return std::string("task:box:") + (type == TaskType::Daily ? "daily" : "weekly") + ":" + std::to_string(periodStart) +
         ":" + std::to_string(box);
}

// Both Grant and SetShowReward take their rows from here, which keeps what is paid and what is
// shown the same. The order of the rows is kept.
std::vector<BoxRewardBase> UnBoxPanelController::PaidRows(const RewardData& data) {
  std::vector<BoxRewardBase> rows;
  for (const BoxRewardBase& row : data._listBoxReward) {
    if (row._rewardType == eRewardType::Car) {
      // Nothing grants a car from a box: showing one would show a prize never paid.
      engine::Log::Warn("[UnBoxPanelController] " + data.RewardDataID + ": a Car row is skipped");
      continue;
    }
    rows.push_back(row);
  }
  return rows;
}

bool UnBoxPanelController::Grant(const std::string& claimId, const RewardData& data) {
  return GrantRows(claimId, data.type, PaidRows(data));
}

// Expects rows already filtered by PaidRows. _amountOrId is an amount for coins and tickets but a
// skin id for an environment, so ticket rows of 2 and 3 add up to 5 while two environment rows
// stay two entries. The shop's share is complete before the payment call because both go in
// together.
bool UnBoxPanelController::GrantRows(const std::string& claimId, TaskType type, const std::vector<BoxRewardBase>& rows) {
  ShopSave::ClaimShare share;
  for (const BoxRewardBase& row : rows) {
    if (row._rewardType == eRewardType::TicketGacha) share.tickets += row._amountOrId;
    if (row._rewardType == eRewardType::Environment) share.waitlist.push_back(row._amountOrId);
  }
  // The lambda holds rows by reference, so it may run only while this call lasts.
  const bool paid = ShopSave::PayProfileAndShare(claimId, [&rows](UserProfileData& profile) {
    for (const BoxRewardBase& row : rows)
      if (row._rewardType == eRewardType::Coin) profile.AddCoinsOnly(row._amountOrId);
  }, share);
  // Leaving here keeps a claim that was not paid out of the coin statistics and the ticket task
  // points below.
  if (!paid) return false;
  const std::string placement = type == TaskType::Daily ? "daily_task" : "weekly_task";
  DailyTaskController* tasks = DailyTaskController::Ins();
  // Runs after the payment and reports row by row, not as a sum: coin rows of 50 and 30 give two
  // events.
  for (const BoxRewardBase& row : rows) {
    if (row._rewardType == eRewardType::Coin) FirebaseAnalyticsController::LogEventCoinSource(row._amountOrId, placement);
    if (row._rewardType == eRewardType::TicketGacha && tasks != nullptr)
      tasks->UpdateTaskPoint(TaskDefines::GET_TICKET, row._amountOrId);
  }
  return true;
}

// Reuses the live panel if there is one. Otherwise the template comes back active, so its Awake
// has stored instance_ and wired the button by the time the root is hidden here.
UnBoxPanelController* UnBoxPanelController::Get() {
  if (instance_) return instance_.Get();
  engine::GameObject* root = engine::Instantiate(kTemplate, nullptr);
  if (root == nullptr) return nullptr;
  root->SetActive(false);
  return root->GetComponent<UnBoxPanelController>();
}

void UnBoxPanelController::Awake() {
  instance_ = this;
  engine::Ref<UnBoxPanelController> self(this);
  // The listener holds a Ref and tests it, so a tap that arrives after the panel is gone does
  // nothing.
  if (_btnTapToCollect) _btnTapToCollect->onClick.AddListener([self] {
    if (self) self->OnClickCollect();
  });
}

// IsShowing is shared by all panels, so it is cleared only if this one has an opening that was not
// collected. On the environment path opening_ is not set, and the flag is left to the offer's
// hide.
void UnBoxPanelController::OnDestroy() {
  if (opening_) IsShowing = false;
}

bool UnBoxPanelController::SetShowReward(const std::string& imgBoxUnbox, const RewardData& rewarData,
                                         const std::string& claimId) {
  const UserProfileData* profile = UserProfileData::Ins();
  // Checked before any state of the panel changes. Without a profile there is nowhere to credit
  // the coins, so that case ends the same way: the flag is freed and the caller gets false.
  if (profile == nullptr || profile->claimLedger.Holds(claimId)) {
    engine::Log::Warn("[UnBoxPanelController] claim " + claimId + " was paid before: nothing to open");
    IsShowing = false;
    return false;
  }
  // This one list is both paid and shown, so the slots cannot promise a row that was filtered out.
  _listBoxRewardData = PaidRows(rewarData);
  engine::Transcript::Write("box", "open " + rewarData.RewardDataID + " rows " + std::to_string(_listBoxRewardData.size()));
  GrantRows(claimId, rewarData.type, _listBoxRewardData);
  _coinEarn = 0;
  std::vector<int32_t> environments;
  for (const BoxRewardBase& row : _listBoxRewardData) {
    if (row._rewardType == eRewardType::Coin) _coinEarn += row._amountOrId;
    if (row._rewardType == eRewardType::Environment) environments.push_back(row._amountOrId);
  }
  _isEnviromentReward = !environments.empty();
  // One environment row is enough to skip the opening. A box with 100 coins and an environment has
  // both paid above, then shows only the offer and the coin count.
  if (_isEnviromentReward) {
    gameObject()->SetActive(false);
    OpenOffer(environments);
    // No opening, so no collect tap: the counters take the coins now, after the offer's set-up,
    // which shows the balance at once.
    if (UserProfileData* owner = UserProfileData::Ins()) owner->PlayAnimCoin(_coinEarn);
    return true;
  }
  // The reset comes first because it hides the slots of the last box. They are then filled while
  // hidden, and the sequence shows them at the burst.
  ResetPanel(imgBoxUnbox);
  FillSlots();
  PlayOpening();
  return true;
}

// Returns everything the last opening changed to its first frame, since the same panel serves one
// box after another.
void UnBoxPanelController::ResetPanel(const std::string& imgBoxUnbox) {
  // Killed before anything else: a callback left from an earlier opening could pop slots or show
  // the collect button over the new box.
  _seq.Kill();
  gameObject()->SetActive(true);
  if (_UnBoxPanelCanvasGroup) {
    // The collect tap frees IsShowing before its fade-out ends, so a new box can arrive during
    // those 0.3. Without this kill the old fade would finish and hide the panel just opened.
    engine::Scheduler::KillByTarget(_UnBoxPanelCanvasGroup.Get());
    _UnBoxPanelCanvasGroup->SetAlpha(0.0f);
  }
  if (_imageBox) {
    SetAlpha(_imageBox.Get(), 0.0f);
    _imageBox->SetSprite(imgBoxUnbox);
    // The last burst left the box at scale 4 and invisible. It starts at half size here and the
    // opening grows it to 1.
    _imageBox->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    _imageBox->transform()->SetLocalEulerAngles({0, 0, 0});
    _imageBox->gameObject()->SetActive(true);
  }
  if (_canvasGrCongratulationNewEnv) {
    _canvasGrCongratulationNewEnv->SetAlpha(0.0f);
    _canvasGrCongratulationNewEnv->gameObject()->SetActive(false);
  }
  for (auto& slot : _listSlotReward)
    if (slot) slot->gameObject()->SetActive(false);
  SwitchHighlightsOff();
  if (_btnTapToCollect) _btnTapToCollect->gameObject()->SetActive(false);
  if (_canvasGroupTapToCollect) _canvasGroupTapToCollect->SetAlpha(0.0f);
  SwitchEffect(_particlePalperFlowerGun, false);
  SwitchEffect(_particlePalperFlowerRain, false);
}

// Called at the reset as well as after the collect, because an opening may not have reached its
// collect. With the list empty a second call changes nothing.
void UnBoxPanelController::SwitchHighlightsOff() {
  for (auto& glow : _listParticleIsHighlighting)
    if (glow) glow->SetActive(false);
  _listParticleIsHighlighting.clear();
}

void UnBoxPanelController::FillSlots() {
  // Rows and slots are paired up to the shorter list: four rows on three slots show the first
  // three, and the fourth is paid without a slot.
  const size_t shown = std::min(_listBoxRewardData.size(), _listSlotReward.size());
  for (size_t i = 0; i < shown; ++i) {
    engine::Transform* slot = _listSlotReward[i].Get();
    if (slot == nullptr) continue;
    // Index 0 is the picture and 1 the text, the order in which RegisterTemplate creates a slot's
    // children. Swapping them there would leave the slots unfilled.
    if (auto* image = Child<engine::Image>(slot, 0)) {
      image->SetSprite(_listBoxRewardData[i]._imgReward);
      // Must follow SetSprite, as the size comes from the sprite. It replaces the 220 by 220 of
      // the template.
      image->SetNativeSize();
    }
    if (auto* text = Child<engine::Text>(slot, 1)) text->SetText(PlusAmountText(_listBoxRewardData[i]._amountOrId));
  }
}

// Builds the whole opening up front as one sequence: appended steps run one after another, and
// joined ones run beside the step before them. Whether a part exists is decided here, while the
// callbacks test their Refs again when they run.
void UnBoxPanelController::PlayOpening() {
  opening_ = true;
  // Without a box picture the panel's own transform takes the movement, so the sequence still has
  // something to animate.
  engine::Transform* box = _imageBox ? _imageBox->transform() : transform();
  engine::Ref<UnBoxPanelController> self(this);
  engine::Ref<engine::Transform> boxRef(box);
  _seq = engine::Sequence::Create();
  _seq.Append(engine::Tweens::Scale(box, 1.0f, kBoxGrow).SetEase(engine::EaseType::OutQuart));
  if (_imageBox) _seq.Join(UiTween::Fade(_imageBox.Get(), 1.0f, kBoxFadeIn));
  if (_UnBoxPanelCanvasGroup) _seq.Join(UiTween::Fade(_UnBoxPanelCanvasGroup.Get(), 1.0f, kPanelFadeIn));
  _seq.AppendInterval(kBeforeShake)
      .AppendCallback([] { GameAudioController::PlayCollectShowBoxReward(); })
      .Append(engine::Tweens::LocalRotate(box, {0, 0, kTilt}, kTiltTime).SetEase(engine::EaseType::InOutBounce))
      .Append(engine::Tweens::LocalRotate(box, {0, 0, -kTilt}, kSwingStep)
                  .SetLoops(kSwingSteps, engine::LoopType::Yoyo)
                  .SetEase(engine::EaseType::InOutQuad))
      .Join(engine::Tweens::Scale(box, 0.8f, kShrinkTime));
  // The sound and the turn back to upright hang on this tween's completion, so a scale takes its
  // place when there is no picture to fade.
  engine::Tween burst = _imageBox ? UiTween::Fade(_imageBox.Get(), 0.0f, kBurstFade) : engine::Tweens::Scale(box, 4.0f, kBurstFade);
  burst.OnComplete([boxRef] {
    GameAudioController::PlayShowRewardUnBoxAudio();
    if (boxRef) boxRef->SetLocalEulerAngles({0, 0, 0});
  });
  // The slots must be shown at scale 0 before the tweens below grow them to 1, so this callback
  // stands between the burst and the pops.
  _seq.Append(burst).Join(engine::Tweens::Scale(box, 4.0f, kBurstGrow)).AppendCallback([self] {
    if (self) self->PopSlots();
  });
  const size_t shown = std::min(_listBoxRewardData.size(), _listSlotReward.size());
  for (size_t i = 0; i < shown; ++i) {
    if (!_listSlotReward[i]) continue;
    engine::Tween pop = engine::Tweens::Scale(_listSlotReward[i].Get(), 1.0f, kSlotPop).SetEase(engine::EaseType::InOutBounce);
    // The first pop takes its own place in the sequence and the others join it, so the slots pop
    // together.
    if (i == 0) _seq.Append(pop);
    else _seq.Join(pop);
  }
  // With nothing to pop, as in a box of Car rows only, a pause of the same length keeps the timing
  // of the rain and the hint.
  if (shown == 0) _seq.AppendInterval(kSlotPop);
  _seq.AppendInterval(kBeforeRain)
      .AppendCallback([self] {
        if (self) SwitchEffect(self->_particlePalperFlowerRain, true);
      })
      .AppendInterval(kBeforeCollect);
  if (_canvasGroupTapToCollect)
    _seq.Append(UiTween::Fade(_canvasGroupTapToCollect.Get(), 1.0f, kCollectFadeIn).SetEase(engine::EaseType::OutQuart));
  // The button comes on after the hint has faded in, and IsWaitingForCollect reads its active
  // state, so taps during the opening collect nothing.
  _seq.AppendCallback([self] {
    if (!self) return;
    if (self->_btnTapToCollect) self->_btnTapToCollect->gameObject()->SetActive(true);
  });
  _seq.SetTarget(this);
}

void UnBoxPanelController::PopSlots() {
  SwitchEffect(_particlePalperFlowerGun, true);
  const size_t shown = std::min(_listBoxRewardData.size(), _listSlotReward.size());
  // Two rows use the pair at x -180 and 180, three or more the row at -310, 0 and 310, and a
  // single row the centre position.
  const std::vector<engine::Ref<engine::Transform>>* places = shown == 2   ? &_listTransTargetForTowReward
                                                              : shown >= 3 ? &_listTransTargetForThreeReward
                                                                           : nullptr;
  for (size_t i = 0; i < shown; ++i) {
    engine::Transform* slot = _listSlotReward[i].Get();
    if (slot == nullptr) continue;
    engine::Transform* place = places == nullptr ? _transTargetForOneReward.Get()
                                                 : (i < places->size() ? (*places)[i].Get() : nullptr);
    // Scaled to nothing before it is switched on, so the slot does not flash at full size ahead of
    // its pop.
    slot->SetLocalScale({0, 0, 0});
    slot->gameObject()->SetActive(true);
    // A slot without a position still pops, where it already stands and without a highlight.
    if (place == nullptr) continue;
    // Slots and positions have different parents, so the world position is copied, not the local
    // one.
    slot->SetPosition(place->position());
    if (place->childCount() > 0) {
      engine::GameObject* glow = place->GetChild(0)->gameObject();
      glow->SetActive(true);
      // Remembered so that SwitchHighlightsOff puts out just the stars lit for this box.
      _listParticleIsHighlighting.emplace_back(glow);
    }
  }
}

void UnBoxPanelController::OnClickCollect() {
  // Hiding the button below makes this test fail, so a second tap during the fade-out does not
  // count the coins twice. It also proves the button is set before it is used.
  if (!IsWaitingForCollect()) return;
  GameAudioController::PlayButtonAudio();
  _btnTapToCollect->gameObject()->SetActive(false);
  // Freed at the tap, not after the fade, so the tasks UI can take the next box at once;
  // ResetPanel copes with the fade still running.
  IsShowing = false;
  opening_ = false;
  engine::Transcript::Write("box", "collect");
  engine::Ref<UnBoxPanelController> self(this);
  auto close = [self] {
    if (!self) return;
    self->gameObject()->SetActive(false);
    self->SwitchHighlightsOff();
  };
  if (_UnBoxPanelCanvasGroup) UiTween::Fade(_UnBoxPanelCanvasGroup.Get(), 0.0f, kPanelFadeOut).OnComplete(close);
  else close();
  // The coins were credited at the grant: the counters now count them up from the old balance.
  if (UserProfileData* profile = UserProfileData::Ins()) profile->PlayAnimCoin(_coinEarn);
}

void UnBoxPanelController::OpenOffer(const std::vector<int32_t>& environments) {
  UIDialogController* dialogs = UIDialogController::Instance();
  UnlockNewSkinDialog* offer = dialogs ? dialogs->AddToStack<UnlockNewSkinDialog>() : nullptr;
  // The environments went to the wait list with the payment, so without a dialog only the flag has
  // to be freed.
  if (offer == nullptr) {
    IsShowing = false;
    return;
  }
  // All the environments queue on one dialog in row order: ids 3 and 5 are offered as 3, then 5.
  for (int32_t id : environments) offer->Init(ShopItemType::Environment, id);
  // No second box is collected under the offer: the flag clears when it hides.
  offer->ListActionOnHide_Add([] { IsShowing = false; });
  dialogs->ShowDialogsInStack();
}

void UnBoxPanelController::RegisterTemplate() {
  engine::RegisterTemplate(kTemplate, [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi(kTemplate, parent);
    // The root stays off until its fields are filled. Awake runs when it is switched on at the
    // end, and it needs the collect button to be set by then.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = static_cast<int>(CanvasLayerOrder::Highest);
    auto* panel = root->AddComponent<UnBoxPanelController>();
    panel->_UnBoxPanelCanvasGroup = root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.85f});
    engine::Transform* t = root->transform();
    engine::GameObject* congrats = engine::CreatePlacedUi("_canvasGrCongratulationNewEnv", t, {0, 640}, {900, 160});
    panel->_canvasGrCongratulationNewEnv = congrats->AddComponent<engine::CanvasGroup>();
    Label("Text", congrats->transform(), {0, 0}, {900, 160}, 72, engine::Localization::Get("TXT_NEW_ENVIRONMENT"));
    congrats->SetActive(false);
    panel->_imageBox = Picture("_imageBox", t, {0, 200}, {520, 520}, "");
    panel->_transTargetForOneReward = Position("_transTargetForOneReward", t, {0, 0});
    engine::GameObject* two = engine::CreatePlacedUi("_listTransTargetForTowReward", t, {0, 0}, {1000, 300});
    // Each position is named by the list's size before it is added, so the names are "0" and "1".
    for (float x : {-180.0f, 180.0f}) panel->_listTransTargetForTowReward.emplace_back(
        Position(std::to_string(panel->_listTransTargetForTowReward.size()), two->transform(), {x, 0}));
    engine::GameObject* three = engine::CreatePlacedUi("_listTransTargetForThreeReward", t, {0, 0}, {1000, 300});
    for (float x : {-310.0f, 0.0f, 310.0f}) panel->_listTransTargetForThreeReward.emplace_back(
        Position(std::to_string(panel->_listTransTargetForThreeReward.size()), three->transform(), {x, 0}));
    engine::GameObject* slots = engine::CreatePlacedUi("_listSlotReward", t, {0, 0}, {1000, 300});
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* slot = engine::CreatePlacedUi(std::to_string(i), slots->transform(), {0, 0}, {280, 300});
      // The picture has to be created before the text, since FillSlots finds them by child index.
      Picture("Image", slot->transform(), {0, 30}, {220, 220}, "");
      Label("Text", slot->transform(), {0, -120}, {280, 80}, 60, "");
      slot->SetActive(false);
      panel->_listSlotReward.emplace_back(slot->transform());
    }
    panel->_particlePalperFlowerGun = Confetti("_particlePalperFlowerGun", t, {0, -200});
    panel->_particlePalperFlowerRain = Confetti("_particlePalperFlowerRain", t, {0, 900});
    engine::GameObject* hint = engine::CreatePlacedUi("_canvasGroupTapToCollect", t, {0, -620}, {800, 120});
    panel->_canvasGroupTapToCollect = hint->AddComponent<engine::CanvasGroup>();
    Label("Text", hint->transform(), {0, 0}, {800, 120}, 64, engine::Localization::Get("TXT_TAP_TO_COLLECT"));
    // The whole screen takes the collect tap once it shows.
    engine::GameObject* tap = engine::CreateStretchedUi("_btnTapToCollect", t);
    // Fully transparent, but still needed: the button takes its presses through a graphic. Created
    // last, it lies over everything else on the panel.
    auto* shade = tap->AddComponent<engine::Image>();
    shade->SetColor({0, 0, 0, 0});
    panel->_btnTapToCollect = tap->AddComponent<engine::Button>();
    panel->_btnTapToCollect->targetGraphic = shade;
    tap->SetActive(false);
    // Only now does Awake run, with every field set. Get hides the panel again straight after.
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
