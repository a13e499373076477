#pragma once
// The race bars of the win and fail dialogs: one slider and medal per racer (the opponents, the
// player last), ordered by place, each slider easing toward its racer's progress every frame, and
// the player's bobbing marker.
#include <any>
#include <cstdint>
#include <vector>

#include "core/EventDispatch.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class RacingContainer;

class RaceProgress : public engine::Component {
 public:
  static constexpr int kRacers = 5;
  static constexpr int32_t kShowLevelSortingOrder = 8;

  /// One slider per opponent, the player's last.
  std::vector<engine::Ref<engine::Slider>> _listPlayerProgress;
  /// The medal of each slider, same order.
  std::vector<engine::Ref<engine::Image>> _listPlayerMedal;
  /// Where the show-all button sits: 0 with a hint, 1 without.
  std::vector<engine::Ref<engine::GameObject>> _listMark;
  engine::Ref<engine::GameObject> _canvas;
  engine::Ref<RacingContainer> _racingContainer;
  /// The smoothing state of each slider.
  std::vector<float> _currentVelocity;

  /// The bars created last; null once they are gone.
  static RaceProgress* Ins() { return ins_.Get(); }
  /// classic level - race start level + 1, within the furthest level either way: the start comes
  /// from a saved record, which a damaged file may fill with any number.
  static int32_t RacedLevels(int32_t classicLevel, int32_t startLevel);
  /// The race update (RacingContainer::UpdateRacingRank), then the bars that exist re-ordered.
  static void UpdateRacingRank();
  /// Builds the bars under parent (a row of five sliders with medals, the marker, the show-all
  /// button and its two marks) and returns them.
  static RaceProgress* Build(engine::Transform* parent);

  static const EventListenTable<RaceProgress>& EventListeners();
  void Awake() override;
  /// A race with opponents still open: the sliders set at once, ordered, with their medals.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// One smoothing step of every slider at the frame time.
  void Update() override;

  /// Each slider at the child index of its place, with the medal of that place.
  void SetupUIRacing();
  /// Every slider's range 0..goal and its value at its racer's progress now.
  void SetupProgressRacing();
  /// One smooth-damp step (smoothing time 5 x dt) toward each racer's progress; an opponent's slider
  /// never passes its progress; then SetupUIRacing.
  void UpdateProgressRacing(float dt);
  /// The show-all button at mark 0 (with a hint) or mark 1.
  void SetupProgressBarHasHint(bool hasHint);
  /// A canvas of sorting order 8 over the bars while shown; removed when not.
  void EnableBtnShowLevelRace(bool show);

 private:
  /// The bars show a race: opponents drawn, at most two winners, the player short of the goal.
  static bool RaceOpen();
  void OnEnableBtnShowLevel(const std::any&);
  void OnDisableBtnShowLevel(const std::any&);
  static inline engine::Ref<RaceProgress> ins_;
};

/// The player's marker: bobs between 110 and 90 units up while enabled.
class DisplayPlayerRaceProgress : public engine::Component {
 public:
  static constexpr float kTop = 110.0f, kBottom = 90.0f, kSeconds = 0.75f;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween bob_;
};

}  // namespace Vexlo
