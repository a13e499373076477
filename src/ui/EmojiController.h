#pragma once
// The animated emoji of the win, fail and task dialogs: a skeletal-animation graphic with its show,
// hide and idle animations; a dialog copies a template's look into its own emoji.
#include <string>

#include "engine/Component.h"
#include "engine/SkeletonGraphic.h"

namespace Vexlo {

class EmojiController : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> emojiSkeletonGraphic;
  std::string show, hide, idle;
  /// The last state asked for.
  std::string currentState;

  /// The animation on track 0 at that time scale.
  void SetAnimation(const std::string& animation, bool loop, float timeScale);
  /// "Show" and "Hide" play once at 1, "Idle" loops at 0.4; any other text does nothing.
  void SetEmojiState(const std::string& state);
  void Show() { SetEmojiState("Show"); }
  void Hide() { SetEmojiState("Hide"); }
  /// Seconds of the hide animation.
  float HideDuration() const;
  /// Takes the template's skeleton and its three animations, then re-initialises the graphic.
  void CopyLook(const EmojiController& from);
};

/// The look of one emoji template: its skeleton and animations (editor data of the dialogs).
struct EmojiLook {
  std::string skeleton, show, hide, idle;
  float showSeconds = 0.5f, hideSeconds = 0.4f, idleSeconds = 1.2f;
};

/// Makes an inactive emoji template from a look, under parent, its durations registered.
EmojiController* MakeEmojiTemplate(const EmojiLook& look, engine::Transform* parent);

}  // namespace Vexlo
