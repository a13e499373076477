#pragma once
// The plain coin counter: a label that follows the player's balance and counts up when the balance
// rises with animation ("CoinChange" with the old balance), as the dialogs' counters do.
#include <any>
#include <cstdint>
#include <string>

#include "core/EventDispatch.h"
#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

/// "+N" in the current language (the reward amount of a slot or a chest).
std::string PlusAmountText(int32_t amount);

class CoinUI : public engine::Component {
 public:
  /// The name of the counter's template: a coin icon with the label.
  static constexpr const char* kTemplate = "CoinUI";

  engine::Ref<engine::Text> coinAmountTxt;

  static const EventListenTable<CoinUI>& EventListeners();
  /// Shows the current balance.
  void Awake() override;
  /// Listens to "CoinChange" and shows the current balance.
  void OnEnable() override;
  void OnDisable() override { EventDispatch::UnRegister(this); }
  /// The number in the short number format; nothing without a label.
  void SetCurrency(int32_t coin);
  /// No label: nothing; no payload: the balance; an int payload (the old balance): a 0.5 s count
  /// from it up to the balance, restarted by the next event.
  void CoinChange(const std::any& data);
  /// Registers kTemplate.
  static void RegisterTemplate();

 private:
  engine::Tween _coinEffect;
};

}  // namespace Vexlo
