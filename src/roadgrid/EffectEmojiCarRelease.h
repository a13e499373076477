#pragma once
// The emoji that pops where a car left the screen: it flies a little into the screen, fades and
// destroys itself.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"

namespace Quazzle {

class EffectEmojiCarRelease : public engine::Component {
 public:
  /// The emoji sprite on its own child node.
  engine::Ref<engine::SpriteRenderer> _renderer;
  /// The flight's easing.
  engine::EaseType _ease = engine::EaseType::OutQuad;
  engine::Sequence _seqAnimShowCoin;
  /// Runs when it hides.
  std::function<void()> ActionCompleted;
  engine::Vector3 targetToMove;

  /// Hides the sprite node until the show.
  void Awake() override;
  /// Stores the target, sets the sprite and scales its node to (size x, size y, 1).
  void Init(engine::Vector3 target, const std::string& imgEmoji, engine::Vector2 emojiSize);
  /// The effect's local scale.
  void SetSize(engine::Vector3 size);
  /// Rises 1, faces the camera, then after 0.05 s flies to the target in 1.3 to 1.8 s, fading from 1 s on; ends in Hide.
  engine::Routine Show();
  /// Kills the sequence, runs ActionCompleted, destroys the effect.
  void Hide();
};

}  // namespace Quazzle
