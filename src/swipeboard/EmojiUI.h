#pragma once
// The swipe car's emoji bubble: a world-space canvas above the car that pops up with a random
// picture when the car is hit or honks, then shrinks away. Its pictures draw from a generator of
// their own, so showing a bubble never changes which level the shared generator makes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

/// The picture set (assets/GameAssets/Emoji.json).
struct Emoji {
  std::vector<std::string> sprites;
  /// Seconds a picture stays at full size.
  float emojiDuration = 1.0f;

  /// A uniform pick of sprites; "" for an empty set.
  std::string GetRanSprite(engine::Rng& rng) const;
  /// The shipped set, loaded once; the defaults when the asset is unusable (logged).
  static const Emoji& Shipped();
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Emoji, sprites, emojiDuration)
};

class EmojiUI : public engine::Component {
 public:
  /// How long a picture takes to grow and to shrink.
  static constexpr float kPopTime = 0.15f;

  engine::Ref<engine::Canvas> canvasWorlSpace;
  Emoji emoji;
  engine::Ref<engine::Image> emojiImage;
  float emojiDuration = 1.0f;
  /// The camera the bubble faces.
  engine::Ref<engine::Transform> cameraTransform;
  /// A show is running.
  bool isInits = false;
  bool _isShowing = false;

  /// Takes the current scene camera and hides the bubble.
  void Start() override;
  /// While shown, the bubble faces along the camera's forward direction.
  void FixedUpdate() override;
  /// Pops up with a new picture; a running pop-up restarts. An empty set shows nothing (warned once a run).
  void Show();
  /// Hides at once.
  void Hide();
  /// Builds the pop-up: grow, wait emojiDuration, shrink, hide.
  engine::Sequence PopupEmoji();
  /// The generator the pictures draw from.
  static engine::Rng& PictureRng();

 private:
  engine::Sequence sequence_;
};

}  // namespace Vexlo
