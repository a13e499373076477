#pragma once
// The gift bars: a filled image with its percent text that grows by one classic win, and the
// variant shown alone while it fills completely, whose texts speak of coins or of a skin.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class GiftProcessAnim : public engine::Component {
 public:
  static constexpr float kStepSeconds = 0.75f, kAfterStep = 0.1f;

  engine::Ref<engine::GameObject> _parent;
  engine::Ref<engine::Image> _progressFill;
  /// Optional for SetValue.
  engine::Ref<engine::Text> _percentageTxtSkin;

  /// Without animation: text "<from x 100 / max>%" (integer division; "0%" when max is 0), fill
  /// from/max; from is held within 0..max (the profile's -1 before any win shows empty).
  void SetValue(int32_t from, int32_t max);
  /// Shows or hides the root object.
  void SetActive(bool active);
  /// One step from from/max to (from + 1)/max: the percent (rounded, ties to even) counts and the
  /// fill runs over 0.75 s (OutQuint), then 0.1 s, then done; returned for the caller to play or join.
  virtual engine::Sequence PlayAnim(int32_t from, int32_t max, std::function<void()> done);

  /// The percent of value/max, rounded to the nearest integer with ties to even; 0 when max <= 0.
  static int32_t RoundedPercent(int32_t value, int32_t max);

 protected:
  /// Writes "<percent>%" to the step's texts.
  virtual void ShowPercent(int32_t percent);
  engine::Sequence Step(int32_t from, int32_t max, std::function<void()> done);
};

/// The bar shown alone while it fills completely (the class name is spelled with the letter ì).
class GìftProcessMultiState : public GiftProcessAnim {
 public:
  engine::Ref<engine::Text> _percentageTxtCoin;
  /// Optional: shown instead of the skin percent once the bar is full.
  engine::Ref<engine::Text> _percentageTxtSkinAtFull;
  /// The full bar pays coins (else an environment); set by the win dialog.
  bool isCollectCoin = true;
  /// The last step ended at 100 percent.
  bool isAtFull = false;

  /// As the base step; the coin text, the skin text or the at-full text shows by isCollectCoin and isAtFull.
  engine::Sequence PlayAnim(int32_t from, int32_t max, std::function<void()> done) override;

 protected:
  void ShowPercent(int32_t percent) override;
};

}  // namespace Vexlo
