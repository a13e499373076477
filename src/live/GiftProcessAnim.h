#pragma once
// The gift bar of the win dialog: a filled image with its percent label that grows by one win.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class GiftProcessAnim : public engine::Component {
 public:
  static constexpr float kStepSeconds = 0.75f, kAfterStep = 0.1f;

  engine::Ref<engine::Image> _imgFill;
  engine::Ref<engine::Text> _txtPercent;

  /// The bar at from/max (a negative from shows empty), no animation.
  void SetValue(int32_t from, int32_t max);
  void SetActive(bool active) { gameObject()->SetActive(active); }
  /// One step from from/max to (from + 1)/max in 0.75 s (OutQuint) with the percent counting, then
  /// 0.1 s, then onComplete; the sequence is returned to be joined with the caller's.
  engine::Sequence PlayAnim(int32_t from, int32_t max, std::function<void()> onComplete);

 protected:
  /// The label for a fill fraction.
  virtual std::string PercentText(float fraction) const;
  void Show(float fraction);
};

/// The bar shown alone while it fills completely: its label speaks of coins or of a skin.
class GìftProcessMultiState : public GiftProcessAnim {
 public:
  /// The full bar pays coins (else a skin).
  bool isCollectCoin = true;

 protected:
  std::string PercentText(float fraction) const override;
};

}  // namespace Vexlo
