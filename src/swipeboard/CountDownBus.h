#pragma once
// A main car's move bar: a world-space canvas over the emergency car whose fill is the share of
// moves left, green, yellow or red by that share, with the moves left written on it. It turns to
// the camera after every frame's updates.
#include <cstdint>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class CountDownBus : public engine::Component {
 public:
  enum class ProgressColor { Green = 0, Yellow = 1, Red = 2 };
  static constexpr float GREEN_PERCENT = 0.6666667f, YELLOW_PERCENT = 0.33333334f;
  static constexpr engine::Color32 ColorGreen{90, 255, 131, 255}, ColorRed{255, 41, 38, 255},
      ColorOrange{255, 95, 31, 255};
  /// The yellow the bands blend toward.
  static constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  /// What a bar shows for a share of moves left.
  struct Look {
    ProgressColor band = ProgressColor::Green;
    engine::Color colour;
    engine::Color32 colour32;
  };
  /// The band and colour of a share: below a third red toward orange, below two thirds orange
  /// toward yellow, else yellow toward green; the bytes rounded half to even.
  static Look LookOf(float share);
  /// The share of moves left: 0 for a level without moves, not clamped above.
  static float Share(int32_t movesLeft, int32_t moves) {
    return moves <= 0 ? 0.0f : static_cast<float>(movesLeft) / static_cast<float>(moves);
  }

  /// The look of the last bar refreshed (the HUD's slider follows it).
  static inline engine::Color32 CurrentColor32 = ColorGreen;
  static inline ProgressColor CurrentProgressColor = ProgressColor::Green;

  engine::Ref<engine::Image> _imgProgress;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> _txtProgressMoveLeft;

  /// The game controller's moves left over the current level's moves.
  static float Progress();
  /// The fill, its colour and the moves left from the game controller.
  void UpdateProgress();
  /// Shown (and refreshed); faded in over 1 s when animated.
  void Show(bool withAnimation);
  /// Hidden by its alpha (the object stays active); faded out over 0.4 s when animated.
  void Hide(bool withAnimation);
  /// Scaled by its distance to the camera over the board centre's, facing the camera's way.
  void LateUpdate() override;

 private:
  engine::Sequence fade_;
};

}  // namespace Vexlo
