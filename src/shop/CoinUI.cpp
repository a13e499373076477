/*
 * Keeps a label in step with the coin balance held by the user profile. The balance is read afresh
 * on waking, on enabling and on a "CoinChange" event, so the label holds no amount of its own.
 * Event data goes to the shared count-up tween, which writes its numbers back through SetCurrency.
 */
#include "shop/CoinUI.h"

#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

int32_t Balance() {
  const UserProfileData* profile = UserProfileData::Ins();
  return profile ? profile->Coin : 0;
}

}  // namespace

std::string PlusAmountText(int32_t amount) {
  std::string text = engine::Localization::Get("TXT_REWARD_COIN_AMOUNT");
  const size_t at = text.find("{0}");
  // A translation without the placeholder still yields an amount: 50 becomes "+50". Otherwise the
  // three characters of "{0}" are replaced and the text around them stays.
  if (at == std::string::npos) return "+" + std::to_string(amount);
  return text.replace(at, 3, std::to_string(amount));
}

const EventListenTable<CoinUI>& CoinUI::EventListeners() {
  static const EventListenTable<CoinUI> table = {{"CoinChange", "CoinChange", &CoinUI::CoinChange}};
  return table;
}

void CoinUI::Awake() { SetCurrency(Balance()); }

void CoinUI::OnEnable() {
  EventDispatch::Register(this);
  SetCurrency(Balance());
}

void CoinUI::SetCurrency(int32_t coin) {
  if (coinAmountTxt) coinAmountTxt->SetText(Utils::FormatNumberDisplay(coin));
}

void CoinUI::CoinChange(const std::any& data) {
  if (!coinAmountTxt) return;
  // The count can outlast this counter, so its callback holds a Ref and checks it before each
  // write.
  engine::Ref<CoinUI> self(this);
  UiTween::CountUp(_coinEffect, data, Balance(), [self](int32_t v) {
    if (self) self->SetCurrency(v);
  }, this);
}

void CoinUI::RegisterTemplate() {
  engine::RegisterTemplate(kTemplate, [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateUi(kTemplate, parent);
    // The root stays inactive until the label is assigned below, so the counter does not start
    // without its coinAmountTxt.
    root->SetActive(false);
    engine::RectOf(root)->SetSizeDelta({320, 100});
    engine::GameObject* icon = engine::CreateUi("coinImg", root->transform());
    engine::RectOf(icon)->SetSizeDelta({90, 90});
    engine::RectOf(icon)->SetAnchoredPosition({-110, 0});
    icon->AddComponent<engine::Image>()->SetSprite("Coin");
    engine::GameObject* label = engine::CreateUi("coinAmountTxt", root->transform());
    engine::RectOf(label)->SetSizeDelta({200, 90});
    engine::RectOf(label)->SetAnchoredPosition({50, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(56);
    text->SetRaycastTarget(false);
    root->AddComponent<CoinUI>()->coinAmountTxt = text;
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
