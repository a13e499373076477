/*
 * Builds and animates the row of goal cards. IEInit creates the cards, lets the layout place them
 * for one frame, then freezes the layout and has InitAnim record those places and join the cards'
 * paused sequences into one. ShowGoalBar starts that sequence, or leaves a request that InitAnim
 * honours when the cards are ready. Later calls find a card by its colour to change its number or
 * make it bounce, and Clear must run before a new set is built, since IEInit only adds cards.
 */
#include "swipeboard/FindCarGoalBar.h"

#include "engine/Json.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "swipeboard/GameControllerFindCar.h"
#include "ui/UiTweens.h"

namespace Vexlo {

namespace {

constexpr float kMoveIn = 0.325f;
constexpr float kFlipScale = 1.3f, kFlipHeight = 20.0f, kJumpHeight = 40.0f, kJumpHalf = 0.25f;
constexpr float kGlowTo = 0.2f, kGlowTime = 0.18f;
// Cards start at 180 degrees, so a target of 360 is a half turn. Both tweens using it pass
// FastBeyond360, so that the angle is run as written and not reduced to an equal one.
constexpr engine::Vector3 kFaceUp{0, 360, 0};

void SetFace(engine::Image* face, const char* property, float value) {
  if (face != nullptr && face->material()) face->material()->SetFloat(property, value);
}

}  // namespace

// ---- icons ----

std::string FindCarCardUIAssetRepos::GetIconByCardId(ECarColor cardId) const {
  // The first entry wins if a colour is listed twice.
  for (const Icon& entry : CardIcons)
    if (entry.color == cardId) return entry.icon;
  return "";
}

const FindCarCardUIAssetRepos& FindCarCardUIAssetRepos::Shipped() {
  // The list is read once, on first use. A missing or malformed file gives an empty list that is
  // kept as well, so the file is not tried again and cards get an empty icon name.
  static const FindCarCardUIAssetRepos shipped = [] {
    FindCarCardUIAssetRepos repos;
    const auto text = engine::Resources::LoadText("GameAssets/FindCarCardUIAssetRepos.json");
    if (!text) return repos;
    const auto parsed = engine::ParseJson(*text);
    if (!parsed.ok() || !parsed.value.is_array()) return repos;
    for (const auto& entry : parsed.value)
      repos.CardIcons.push_back({static_cast<ECarColor>(entry.value("color", -1)), entry.value("icon", std::string{})});
    return repos;
  }();
  return shipped;
}

// ---- one card ----

void ItemFindCarCardUI::Awake() {
  if (_imgBg) {
    // The material is copied, not shared: SetFace writes shader values into it, and on a shared
    // one those writes would show on other cards too. An image without a material gets a fresh one
    // by the face's name.
    auto base = _imgBg->material();
    _imgBg->SetMaterial(std::make_shared<engine::Material>(base ? *base : engine::Material("FindCarCardFace")));
  }
}

void ItemFindCarCardUI::Init(const FindCarCardInfo& info) {
  _cardId = info.CardId;
  if (_carIcon) _carIcon->SetSprite(info.CarIcon);
  UpdateNumberRequestDisplay(info.NumberRequest);
  // The card begins with its back shown, turned away and fully transparent; the start of the
  // deal-in makes it visible.
  if (_imgBgBack) _imgBgBack->gameObject()->SetActive(true);
  transform()->SetLocalEulerAngles(INIT_ROTATE);
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

void ItemFindCarCardUI::UpdateNumberRequestDisplay(int32_t num) {
  // Number and check mark exclude each other: 2 shows "2", while 0 or a negative count hides the
  // text and shows the mark.
  const bool done = num <= 0;
  if (_imgCheck) _imgCheck->gameObject()->SetActive(done);
  if (_numberRequest) {
    _numberRequest->gameObject()->SetActive(!done);
    if (!done) _numberRequest->SetText(std::to_string(num));
  }
}

void ItemFindCarCardUI::OnFlipStep(engine::Transform* t) {
  if (_isCardFlipped) return;
  // The half turn runs from 180 to 360: past 270 the card's face is towards the player.
  float turned = t->localEulerAngles().y - INIT_ROTATE.y;
  // The angle may be read back wrapped into 0 to 360. At 300 the card has turned 120 and shows its
  // face; at 360 read as 0, the difference is -180, which becomes 180 and still counts as past the
  // quarter turn.
  if (turned < 0) turned += 360.0f;
  if (turned < 90.0f) return;
  // Set on the first step past the quarter turn, so the later steps return early and the settling
  // tweens below are not started again on every update.
  _isCardFlipped = true;
  if (_imgBgBack) _imgBgBack->gameObject()->SetActive(false);
  // The settling takes the second half of the turn, 0.175 s, just after the joined rise and growth
  // have used the first half.
  const float rest = ROTATE_DURATION / 2;
  engine::Tweens::Scale(t, 1.0f, rest).SetTarget(t);
  engine::Tweens::LocalMoveY(t, 0.0f, rest).SetTarget(t);
}

engine::Sequence ItemFindCarCardUI::Jump(engine::Transform* t) const {
  engine::Sequence jump = engine::Sequence::Create();
  jump.Append(engine::Tweens::LocalMoveY(t, kJumpHeight, kJumpHalf));
  jump.Append(engine::Tweens::LocalMoveY(t, 0.0f, kJumpHalf));
  jump.SetEase(engine::EaseType::OutSine);
  return jump;
}

void ItemFindCarCardUI::InitAnim(float order, engine::Vector3 startPos) {
  engine::Transform* t = transform();
  // The laid-out place must be read before the card is moved to the shared start, as it is the
  // target of the move below.
  initPos = t->localPosition();
  t->SetLocalEulerAngles(INIT_ROTATE);
  t->SetLocalPosition(startPos);
  engine::Ref<ItemFindCarCardUI> self(this);
  if (_seqShow.IsActive()) _seqShow.Kill();
  _seqShow = engine::Sequence::Create();
  // Kept alive after it finishes, so that the bar can restart the deal.
  _seqShow.SetAutoKill(false);
  _seqShow.OnStart([self, t, startPos] {
    if (!self) return;
    self->_isCardFlipped = false;
    if (self->_imgBgBack) self->_imgBgBack->gameObject()->SetActive(true);
    t->SetLocalEulerAngles(INIT_ROTATE);
    t->SetLocalPosition(startPos);
    t->SetLocalScale(engine::Vector3::one());
    t->SetAsLastSibling();
    if (self->_canvasGroup) self->_canvasGroup->SetAlpha(1);
  });
  _seqShow.Append(engine::Tweens::LocalMove(t, initPos, kMoveIn));
  // The wait gives the cards their stagger. The third card has order 2: it moves for 0.325 s,
  // waits 0.14 s, begins its turn at 0.465 s and ends it at 0.815 s.
  _seqShow.AppendInterval(order * kDealGap);
  engine::Tween flip = engine::Tweens::LocalRotate(t, kFaceUp, ROTATE_DURATION, engine::RotateMode::FastBeyond360);
  flip.OnUpdate([self, t] {
    if (self) self->OnFlipStep(t);
  });
  _seqShow.Append(flip);
  // Joined to the turn, so growing to 1.3 and rising to 20 run beside its first half; OnFlipStep
  // then brings both back.
  _seqShow.Join(engine::Tweens::Scale(t, kFlipScale, ROTATE_DURATION / 2));
  _seqShow.Join(engine::Tweens::LocalMoveY(t, kFlipHeight, ROTATE_DURATION / 2));
  _seqShow.Pause();
  // The jump and the glow do not depend on the start position, so they are built once and reused
  // by a later InitAnim call.
  if (_seqBounce.IsActive()) return;
  SetFace(_imgBg.Get(), "_InnerOutlineAlpha", 0.0f);
  _seqBounce = Jump(t);
  _seqBounce.SetAutoKill(false);
  _seqBounce.Pause();
  engine::Image* face = _imgBg.Get();
  // Two yoyo loops take the blend from 0 to 0.2 and back to 0, 0.18 s each way.
  _tweenGlow = engine::Tweens::Virtual(0.0f, kGlowTo, kGlowTime, [self, face](float v) {
                 if (self) SetFace(face, "_HitEffectBlend", v);
               })
                   .SetEase(engine::EaseType::InOutSine)
                   .SetLoops(2, engine::LoopType::Yoyo)
                   .SetAutoKill(false);
  _tweenGlow.Pause();
}

void ItemFindCarCardUI::Bounce(bool /*isLastCarInColorSet*/) {
  // Restarting instead of playing lets a second car of the same colour begin the jump anew while
  // the first is still running. Before InitAnim has built them, neither runs.
  if (_seqBounce.IsActive()) _seqBounce.Restart();
  if (_tweenGlow.IsActive()) _tweenGlow.Restart();
}

void ItemFindCarCardUI::BounceOnLast() {
  engine::Transform* t = transform();
  engine::Tweens::LocalRotate(t, kFaceUp, ROTATE_DURATION, engine::RotateMode::FastBeyond360).SetTarget(t);
  Jump(t).SetTarget(t);
}

// ---- the bar ----

engine::Routine FindCarRequestUi::IEInit(CarColorCounts listFindCarCardData) {
  gameObject()->SetActive(true);
  // Clear leaves the layout switched off from the previous build, so it has to be enabled again
  // before new cards can be placed.
  if (_layoutGroup) _layoutGroup->SetEnabled(true);
  if (_contentSizeFitter) _contentSizeFitter->SetEnabled(true);
  for (const auto& [color, count] : listFindCarCardData.Entries())
    GenerateCardOnDisplay(ConvertCardDataToFindCarCardInfo(color, count));
  co_await engine::EndOfFrame();
  // From here the tweens own the positions; an active layout group would pull the cards back to
  // their slots.
  if (_layoutGroup) _layoutGroup->SetEnabled(false);
  if (_contentSizeFitter) _contentSizeFitter->SetEnabled(false);
  InitAnim();
}

FindCarCardInfo FindCarRequestUi::ConvertCardDataToFindCarCardInfo(ECarColor cardId, int32_t numberRequest) {
  return {cardId, numberRequest, FindCarCardUIAssetRepos::Shipped().GetIconByCardId(cardId)};
}

void FindCarRequestUi::GenerateCardOnDisplay(const FindCarCardInfo& info) {
  engine::Transform* parent = _cardContain ? _cardContain.Get() : transform();
  engine::GameObject* card = engine::Instantiate(kCardTemplate, parent);
  ItemFindCarCardUI* item = card != nullptr ? card->GetComponent<ItemFindCarCardUI>() : nullptr;
  if (item == nullptr) return;
  item->Init(info);
  listCardItemtOnDisplay.emplace_back(item);
}

void FindCarRequestUi::InitAnim() {
  if (_seqShow.IsActive()) _seqShow.Kill();
  _seqShow = engine::Sequence::Create();
  _seqShow.SetAutoKill(false);
  if (!listCardItemtOnDisplay.empty() && listCardItemtOnDisplay.front()) {
    // Read before the loop, because each card's InitAnim moves it. All cards start at the first
    // card's slot, so the first one stays in place and the others spread out from it.
    const engine::Vector3 start = listCardItemtOnDisplay.front()->transform()->localPosition();
    float order = 0;
    for (const auto& card : listCardItemtOnDisplay) {
      // A destroyed card is skipped without using up an order number, so no gap appears in the
      // stagger.
      if (!card) continue;
      card->InitAnim(order++, start);
      // Every card is inserted at time 0; the delay between them lies inside their own sequences.
      _seqShow.Insert(0, card->_seqShow);
    }
  }
  _seqShow.Pause();
  dealt_ = true;
  if (showWhenDealt_) ShowGoalBar();
}

void FindCarRequestUi::ShowGoalBar() {
  // Before the deal is ready this records the request, which InitAnim then answers. Once it is
  // ready, the flag is cleared and the sequence is played from its beginning.
  showWhenDealt_ = !dealt_;
  if (dealt_ && _seqShow.IsActive()) _seqShow.Restart();
}

void FindCarRequestUi::UpdateCardNumberRequestOnDisplay(ECarColor cardId, int32_t num) {
  if (ItemFindCarCardUI* card = GetGoalCarItem(cardId)) card->UpdateNumberRequestDisplay(num);
}

ItemFindCarCardUI* FindCarRequestUi::GetGoalCarItem(ECarColor color) const {
  for (const auto& card : listCardItemtOnDisplay)
    if (card && card->CarId() == color) return card.Get();
  return nullptr;
}

void FindCarRequestUi::BounceGoalCarItem(ECarColor color, bool isLastCarInColorSet) {
  if (ItemFindCarCardUI* card = GetGoalCarItem(color)) card->Bounce(isLastCarInColorSet);
}

void FindCarRequestUi::Clear() {
  for (const auto& card : listCardItemtOnDisplay)
    if (card) {
      // Hidden before it is destroyed, so the card is off the bar whenever the destruction takes
      // effect.
      card->gameObject()->SetActive(false);
      engine::Destroy(card->gameObject());
    }
  listCardItemtOnDisplay.clear();
  if (_seqShow.IsActive()) _seqShow.Kill();
  // Both flags fall with the cards, so a request made for the old set cannot start the new one.
  dealt_ = showWhenDealt_ = false;
}

void FindCarRequestUi::HideGoalCarItem() {
  for (const auto& card : listCardItemtOnDisplay)
    if (card && card->canvasGroup()) card->canvasGroup()->SetAlpha(0);
}

void FindCarRequestUi::RegisterTemplate() {
  engine::RegisterTemplate(kCardTemplate, [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateUi(kCardTemplate, parent);
    // The root stays inactive while it is put together and is switched on at the end, when the
    // references that Awake and Init use are set.
    root->SetActive(false);
    engine::RectOf(root)->SetSizeDelta({140, 170});
    auto* card = root->AddComponent<ItemFindCarCardUI>();
    card->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
    auto picture = [root](const std::string& name, engine::Vector2 size) {
      engine::GameObject* object = engine::CreateUi(name, root->transform());
      engine::RectOf(object)->SetSizeDelta(size);
      return object->AddComponent<engine::Image>();
    };
    card->_imgBg = picture("_imgBg", {140, 170});
    auto face = std::make_shared<engine::Material>("FindCarCardFace");
    face->SetFloat("_InnerOutlineAlpha", 0.0f);
    face->SetFloat("_HitEffectBlend", 0.0f);
    card->_imgBg->SetMaterial(face);
    card->_carIcon = picture("_carIcon", {110, 80});
    card->_imgCheck = picture("_imgCheck", {70, 70});
    card->_imgCheck->SetSprite("CheckStar");
    engine::GameObject* number = engine::CreateUi("_numberRequest", root->transform());
    engine::RectOf(number)->SetSizeDelta({120, 60});
    engine::RectOf(number)->SetAnchoredPosition({0, -55});
    card->_numberRequest = number->AddComponent<engine::Text>();
    card->_imgBgBack = picture("_imgBgBack", {140, 170});
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
