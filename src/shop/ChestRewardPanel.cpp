/*
 * Builds and runs a panel of chests that are opened with keys, from the deal through to the refill
 * of keys. RandomizeChests fills the chests and starts their shakes; a click goes through
 * OnClickChest to Open and UseKey, and the last key leads to OnKeysGone, which brings in the
 * new-keys and cancel buttons. RestoreKeys undoes that state, so the tweens and the delayed call
 * started there must be ones it can kill. A click without a key goes to a toast whose stay is
 * timed in Update. Callbacks hold a Ref and test it, since the panel can be destroyed before they
 * run.
 */
#include "shop/ChestRewardPanel.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "shop/CoinUI.h"
#include "ui/ResultDialogParts.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

using ResultDialogParts::Label;
using ResultDialogParts::Picture;
using ResultDialogParts::Press;

constexpr int32_t kCoinMin = 50, kCoinMax = 150;
constexpr float kShakeRestMin = 0.2f, kShakeRestMax = 0.8f, kShakeAngle = 5.0f, kShakeStep = 0.3f;
constexpr float kShakeBack = 0.15f, kShakePause = 2.5f;
constexpr float kFramePopDelay = 0.25f, kFrameRise = 40.0f, kFrameStep = 0.25f, kFrameGrow = 0.5f;
constexpr float kKeyFade = 0.5f, kButtonFade = 0.5f, kCancelDelay = 3.0f, kPulseScale = 1.15f, kPulseTime = 0.75f;
constexpr float kToastRise = 65.0f, kToastFade = 0.7f, kToastStay = 1.5f, kGlowTurn = 5.0f;

// Uses the component's CanvasGroup, adding one if it has none. Whatever still targets the group is
// killed first, so an older fade can't write over the new alpha. A duration of 0 or less sets the
// alpha at once and returns an empty tween.
engine::Tween FadeGroupOf(engine::Component* c, float to, float duration) {
  auto* group = c->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = c->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::Scheduler::KillByTarget(group);
  if (duration <= 0.0f) {
    group->SetAlpha(to);
    return {};
  }
  return UiTween::Fade(group, to, duration);
}

}  // namespace

// ---- ChestReward ----

void ChestReward::Lock() {
  // Puts back the closed picture but leaves the button alone. IsOpened reads the button's
  // interactable flag, so a chest that was opened still counts as opened until StartShake enables
  // it.
  if (imgChest) imgChest->SetSprite(spriteLocked);
  if (_itemFrame) _itemFrame->SetActive(false);
}

// The frame is hidden again by Lock, so the amount written here stays unseen until Open shows the
// frame.
void ChestReward::SetupCoins(int32_t coins) {
  _isCoinReward = true;
  _coinValue = coins;
  if (_coinView) _coinView->SetActive(true);
  if (_itemView) _itemView->SetActive(false);
  if (_txtCoinValue) _txtCoinValue->SetText(PlusAmountText(coins));
  Lock();
}

void ChestReward::SetupTrail(int32_t trailIndex) {
  _isCoinReward = false;
  _trailIndex = trailIndex;
  if (_coinView) _coinView->SetActive(false);
  if (_itemView) _itemView->SetActive(true);
  Lock();
}

// Killing the sequence can leave the chest tilted at up to 5 degrees, so the rotation is set
// upright as well.
void ChestReward::StopShake() {
  _seq.Kill();
  transform()->SetLocalEulerAngles({0, 0, 0});
}

// The rest is drawn once and is part of the loop, so each chest keeps its own period and the
// chests drift apart. A rest of 0.5 s gives 0.5 + 3 x 0.3 + 0.15 + 2.5 = 4.05 s a round.
void ChestReward::StartShake(engine::Rng& rng) {
  StopShake();
  if (btnChest) btnChest->SetInteractable(true);
  engine::Transform* t = transform();
  _seq = engine::Sequence::Create();
  _seq.AppendInterval(rng.Range(kShakeRestMin, kShakeRestMax))
      .Append(engine::Tweens::LocalRotate(t, {0, 0, kShakeAngle}, kShakeStep))
      .Append(engine::Tweens::LocalRotate(t, {0, 0, -kShakeAngle}, kShakeStep))
      .Append(engine::Tweens::LocalRotate(t, {0, 0, kShakeAngle}, kShakeStep))
      .Append(engine::Tweens::LocalRotate(t, {0, 0, 0}, kShakeBack))
      .AppendInterval(kShakePause)
      .SetLoops(-1)
      .SetTarget(this);
}

void ChestReward::Open() {
  StopShake();
  if (imgChest) imgChest->SetSprite(spriteUnlocked);
  // This is what marks the chest as opened, so it comes before the early return for a chest
  // without a frame.
  if (btnChest) btnChest->SetInteractable(false);
  if (!_itemFrame) return;
  engine::Transform* frame = _itemFrame->transform();
  // Scaled to nothing before it is activated, so the frame doesn't flash at full size during the
  // 0.25 s delay.
  frame->SetLocalScale({0, 0, 0});
  _itemFrame->SetActive(true);
  const engine::Vector3 rest = frame->localPosition();
  // The growth is inserted beside the two moves, not after them: the frame rises 40 and drops back
  // in 2 x 0.25 s while it grows for 0.5 s, so both end 0.75 s after the click.
  engine::Sequence::Create()
      .AppendInterval(kFramePopDelay)
      .Append(engine::Tweens::LocalMoveY(frame, rest.y + kFrameRise, kFrameStep))
      .Append(engine::Tweens::LocalMoveY(frame, rest.y, kFrameStep))
      .Insert(kFramePopDelay, engine::Tweens::Scale(frame, 1.0f, kFrameGrow))
      .SetTarget(frame);
}

// ---- ChestRewardPanel ----

void ChestRewardPanel::Awake() {
  // A second panel returns before it wires any button, so only the first one answers clicks.
  if (instance_ && instance_.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::Ref<ChestRewardPanel> self(this);
  // The index passed on is the chest's place in the list, so the list must not be reordered after
  // this.
  for (size_t i = 0; i < _listRewardedChests.size(); ++i)
    if (_listRewardedChests[i] && _listRewardedChests[i]->btnChest)
      _listRewardedChests[i]->btnChest->onClick.AddListener([self, i] {
        if (self) self->OnClickChest(static_cast<int32_t>(i));
      });
  if (_btnAdsReward) _btnAdsReward->onClick.AddListener([self] {
    if (self) self->OnClickNewKeys();
  });
  if (_btnCancel) _btnCancel->onClick.AddListener([self] {
    if (self) self->OnClickCancel();
  });
}

void ChestRewardPanel::OnDestroy() {
  // A duplicate that destroyed itself must not clear the reference to the panel that holds the
  // instance.
  if (instance_.Get() == this) instance_ = nullptr;
}

void ChestRewardPanel::Start() {
  RandomizeChests(engine::Random::Global());
  // A full turn ends at the angle it began with, so it needs the mode that allows 360 degrees and
  // more. Linear easing keeps the speed even where one 5 s loop joins the next.
  if (_spinningRadial)
    engine::Tweens::LocalRotate(_spinningRadial.Get(), {0, 0, -360.0f}, kGlowTurn, engine::RotateMode::FastBeyond360)
        .SetEase(engine::EaseType::Linear)
        .SetLoops(-1)
        .SetTarget(_spinningRadial.Get());
}

// The pulse and the delayed cancel fade are killed first; otherwise the delayed call could bring
// the cancel button in after the reset. The scale is set back because the pulse may stop anywhere
// up to 1.15.
void ChestRewardPanel::ResetButtons() {
  _pulse.Kill();
  _cancelFade.Kill();
  if (_btnAdsReward) {
    _btnAdsReward->transform()->SetLocalScale({1, 1, 1});
    FadeGroupOf(_btnAdsReward.Get(), 0.0f, 0.0f);
  }
  if (_btnCancel) FadeGroupOf(_btnCancel.Get(), 0.0f, 0.0f);
  if (_txtCancel) _txtCancel->SetText(engine::Localization::Get("TXT_NO_THANKS"));
}

// Leaves the keys as they are; OnClickCancel restores them separately. The draws come in a fixed
// order (trail chest, coin amounts, then shake rests), so changing it changes what a seeded
// generator deals. An empty slot draws nothing.
void ChestRewardPanel::RandomizeChests(engine::Rng& rng) {
  ResetButtons();
  // OnClickChest hides this button once the ninth chest is open, so a new deal has to show it
  // again.
  if (_btnAdsReward) _btnAdsReward->gameObject()->SetActive(true);
  chestOpened = 0;
  const int32_t trailChest = rng.Range(0, kChests);
  for (size_t i = 0; i < _listRewardedChests.size(); ++i) {
    ChestReward* chest = _listRewardedChests[i].Get();
    if (chest == nullptr) continue;
    if (static_cast<int32_t>(i) == trailChest) chest->SetupTrail(_currentTrailIndexToUnlock);
    else chest->SetupCoins(rng.Range(kCoinMin, kCoinMax));
  }
  for (auto& chest : _listRewardedChests)
    if (chest) chest->StartShake(rng);
}

void ChestRewardPanel::OnClickChest(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_listRewardedChests.size())) return;
  ChestReward* chest = _listRewardedChests[static_cast<size_t>(index)].Get();
  // A chest that is already open costs no key and shows no toast.
  if (chest == nullptr || chest->IsOpened()) return;
  if (keys <= 0) {
    ShowToast(chest->transform());
    return;
  }
  chest->Open();
  UseKey();
  // Counts against kChests, not the length of the list. Nine chests take three rounds of three
  // keys, so after the ninth there is nothing left to offer new keys for.
  if (++chestOpened < kChests) return;
  if (_btnAdsReward) _btnAdsReward->gameObject()->SetActive(false);
  if (_txtCancel) _txtCancel->SetText(engine::Localization::Get("TXT_BACK_TO_GAME"));
}

// The count goes down first and then serves as the icon's index: from 3 keys to 2, icon 2 fades,
// so the icons go from last to first. Call it only with at least one key.
void ChestRewardPanel::UseKey() {
  --keys;
  const auto index = static_cast<size_t>(keys);
  engine::Ref<ChestRewardPanel> self(this);
  if (index < _listKeys.size() && _listKeys[index]) {
    engine::Tween fade = UiTween::Fade(_listKeys[index].Get(), 0.0f, kKeyFade);
    // The switch to the new-keys row waits for the last icon's fade. The count is tested again
    // because keys may have been restored in that half second.
    if (keys == 0) fade.OnComplete([self] {
      if (self && self->keys == 0) self->OnKeysGone();
    });
  } else if (keys == 0) {
    // Without an icon there is no fade to wait for, so the switch happens at once.
    OnKeysGone();
  }
}

void ChestRewardPanel::OnKeysGone() {
  if (_keysPlaceholder) _keysPlaceholder->SetActive(false);
  if (_adsToGetKeysPlaceholder) _adsToGetKeysPlaceholder->SetActive(true);
  if (_btnAdsReward) {
    FadeGroupOf(_btnAdsReward.Get(), 1.0f, kButtonFade);
    engine::Transform* t = _btnAdsReward->transform();
    // Kept in a field so that ResetButtons can stop it, as the loop never ends by itself.
    _pulse = engine::Tweens::Scale(t, kPulseScale, kPulseTime).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(t);
  }
  if (_btnCancel) {
    engine::Ref<engine::Button> cancel = _btnCancel;
    // The cancel button comes in 3 s after the new-keys button. The handle is kept so that a reset
    // within that time drops the call.
    _cancelFade = engine::DelayedCall(kCancelDelay, [cancel] {
      if (cancel) FadeGroupOf(cancel.Get(), 1.0f, kButtonFade);
    }, false);
  }
}

void ChestRewardPanel::RestoreKeys() {
  keys = kKeys;
  for (auto& key : _listKeys) {
    if (!key) continue;
    // A fade still running would dim the key again after its alpha is set. Only the alpha is
    // changed, so the icon keeps its tint.
    engine::Scheduler::KillByTarget(key.Get());
    engine::Color color = key->color();
    color.a = 1.0f;
    key->SetColor(color);
  }
  ResetButtons();
  // Must follow ResetButtons, which writes the no-thanks text even when all chests are open.
  if (chestOpened >= kChests && _txtCancel) _txtCancel->SetText(engine::Localization::Get("TXT_BACK_TO_GAME"));
  if (_keysPlaceholder) _keysPlaceholder->SetActive(true);
  if (_adsToGetKeysPlaceholder) _adsToGetKeysPlaceholder->SetActive(false);
}

void ChestRewardPanel::OnClickNewKeys() { RestoreKeys(); }

void ChestRewardPanel::OnClickCancel() {
  RandomizeChests(engine::Random::Global());
  RestoreKeys();
}

void ChestRewardPanel::ShowToast(engine::Transform* at) {
  if (!_toastCanvasGroup) return;
  engine::CanvasGroup* toast = _toastCanvasGroup.Get();
  engine::Transform* t = toast->transform();
  // Holds only while the toast is in its full stay, and then the toast keeps its place at the
  // earlier chest. During a fade in or out the flag is false, and the toast starts afresh at the
  // new chest.
  if (IsToastShowing() && _startCountingDown) {
    _currentTime = kToastStay;  // a new toast restarts the stay
    return;
  }
  // Stops a fade-out in progress, whose completion would hide the toast that is being shown again.
  engine::Scheduler::KillByTarget(toast);
  engine::Scheduler::KillByTarget(t);
  toast->gameObject()->SetActive(true);
  toast->SetAlpha(0.0f);
  // The world position is set before the local one is read, so the 65 rise is measured from the
  // clicked chest.
  t->SetPosition(at->position());
  const float top = t->localPosition().y + kToastRise;
  engine::Ref<ChestRewardPanel> self(this);
  engine::Tweens::LocalMoveY(t, top, kToastFade).SetEase(engine::EaseType::OutQuad).SetTarget(t);
  UiTween::Fade(toast, 1.0f, kToastFade).SetEase(engine::EaseType::OutQuad).OnComplete([self] {
    if (!self) return;
    self->_currentTime = kToastStay;
    self->_startCountingDown = true;
  });
}

void ChestRewardPanel::Update() {
  if (!_startCountingDown || !_toastCanvasGroup) return;
  _currentTime -= engine::Time::deltaTime;
  if (_currentTime > 0.0f) return;
  // Cleared before the fade starts, so later frames don't start it again. A toast left alone lasts
  // 0.7 + 1.5 + 0.7 = 2.9 s.
  _startCountingDown = false;
  engine::Ref<engine::CanvasGroup> toast = _toastCanvasGroup;
  UiTween::Fade(toast.Get(), 0.0f, kToastFade).SetEase(engine::EaseType::OutQuad).OnComplete([toast] {
    if (toast) toast->gameObject()->SetActive(false);
  });
}

void ChestRewardPanel::RegisterTemplate() {
  engine::RegisterTemplate(kTemplate, [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi(kTemplate, parent);
    // The root stays inactive until every reference is set, because Awake wires only the buttons
    // it finds in the fields and lists.
    root->SetActive(false);
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.85f});
    auto* panel = root->AddComponent<ChestRewardPanel>();
    engine::Transform* t = root->transform();
    panel->_spinningRadial = Picture("_spinningRadial", t, {0, 100}, {1100, 1100}, "GlowRing")->transform();
    for (int i = 0; i < kChests; ++i) {
      // Three columns by remainder and three rows by whole division: chest 5 is in column 2, row
      // 1, at (280, 120).
      const engine::Vector2 pos{-280.0f + 280.0f * static_cast<float>(i % 3), 420.0f - 300.0f * static_cast<float>(i / 3)};
      engine::Button* button = Press("Chest" + std::to_string(i), t, pos, {240, 240}, "ChestLocked", "");
      auto* chest = button->gameObject()->AddComponent<ChestReward>();
      chest->btnChest = button;
      chest->imgChest = button->GetComponent<engine::Image>();
      engine::GameObject* frame = Picture("_itemFrame", button->transform(), {0, 60}, {200, 160}, "ChestItemFrame")->gameObject();
      engine::GameObject* coin = Picture("_coinView", frame->transform(), {0, 0}, {200, 160}, "Coin")->gameObject();
      chest->_txtCoinValue = Label("_txtCoinValue", coin->transform(), {0, -70}, {200, 60}, 44, "");
      engine::GameObject* item = Picture("_itemView", frame->transform(), {0, 0}, {160, 160}, "ChestTrail")->gameObject();
      frame->SetActive(false);
      chest->_itemFrame = frame;
      chest->_coinView = coin;
      chest->_itemView = item;
      panel->_listRewardedChests.emplace_back(chest);
    }
    engine::GameObject* keyRow = engine::CreatePlacedUi("_keysPlaceholder", t, {0, -560}, {600, 140});
    for (int i = 0; i < kKeys; ++i) {
      panel->_listKeys.emplace_back(Picture("Key" + std::to_string(i), keyRow->transform(),
                                            {-160.0f + 160.0f * static_cast<float>(i), 0}, {120, 120}, "ChestKey"));
    }
    panel->_keysPlaceholder = keyRow;
    engine::GameObject* adsRow = engine::CreatePlacedUi("_adsToGetKeysPlaceholder", t, {0, -560}, {700, 160});
    // The "+3" is plain text and doesn't follow kKeys.
    panel->_btnAdsReward = Press("_btnAdsReward", adsRow->transform(), {0, 0}, {520, 140}, "ButtonGreen", "+3");
    adsRow->SetActive(false);
    panel->_adsToGetKeysPlaceholder = adsRow;
    panel->_btnCancel = Press("_btnCancel", t, {0, -760}, {480, 120}, "ButtonGrey", "");
    panel->_txtCancel = Label("Text", panel->_btnCancel->transform(), {0, 0}, {460, 100}, 48, "");
    engine::GameObject* toast = Picture("_toast", t, {0, 0}, {520, 110}, "ToastBack")->gameObject();
    Label("Text", toast->transform(), {0, 0}, {500, 100}, 46, engine::Localization::Get("TXT_NO_KEYS_LEFT"));
    panel->_toastCanvasGroup = toast->AddComponent<engine::CanvasGroup>();
    toast->SetActive(false);
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
