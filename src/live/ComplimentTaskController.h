#pragma once
// The three compliment slots of the win screen, bound to the saved slots, and the environment gift
// tile.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

/// One compliment slot widget.
class ComplimentTaskSlot : public engine::Component {
 public:
  engine::Ref<engine::Text> _txtTask;
  /// Where the slot's claimed coins fly.
  engine::Ref<engine::RectTransform> EndTargetForAnimCollectCoin;
  /// A task-change effect plays.
  bool IsPlayingEffect = false;
  /// Shows saved slot `index`: its task and progress ("" when there is no such slot).
  void Bind(int32_t index);
};

class ComplimentTaskController : public engine::Component {
 public:
  /// True while a slot's video or the win dialog's own continue runs.
  static inline bool IsInWatchAds = false;
  std::vector<engine::Ref<ComplimentTaskSlot>> listSlotCompeteTask;

  /// After `delay` seconds, slot i shows saved slot i.
  void Show(float delay);
  /// A slot plays its task-change effect.
  bool IsSlotPlayingEffect() const;
};

/// The environment tile a full gift bar wins.
class ComplimentEnvGift : public engine::Component {
 public:
  engine::Ref<engine::Image> _imgEnv;
  /// The frame of an owned environment and of a locked one.
  engine::Ref<engine::GameObject> _frameUnlocked, _frameLocked;
  void SetActive(bool active) { gameObject()->SetActive(active); }
  /// The environment's picture with its owned or locked frame.
  void SetSprite(const std::string& sprite, bool unlocked);
};

}  // namespace Vexlo
