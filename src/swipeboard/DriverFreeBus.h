#pragma once
// The driver of a free-the-emergency main car: a figure that rises out of the car when its lid
// opens, with a mouth played as a flip-book, a speech bubble beside it and a small moves-left
// popup. The variant's controller shows and hides the drivers; the first swipe of an attempt
// sends them back into their cars.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Effects.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace engine {
class Animator;
class RectTransform;
class Transform;
}  // namespace engine

namespace Vexlo {

/// Scales t uniformly to factor x its distance to the camera over the board centre's, and turns it
/// along the camera's forward direction: world-space UI keeps its size on screen wherever it stands.
void BillboardToCamera(engine::Transform* t, float factor);

/// The car's yaw, taken in [0, 360), is 90 degrees: it lies across the board.
bool IsCarSideways(const engine::Transform* car);

enum class eFreebusBehaviorStauts { driverAppear = 0, driverDisappear = 1 };

/// An endless pulse: after the delay a scale to the end value and back, twice, over and over.
class LoopScale : public engine::Component {
 public:
  float _delay = 0.0f, _duration = 0.5f, _endScaleValue = 1.1f;
  engine::Vector3 _initialLocalScale = engine::Vector3::one();

  /// Keeps the local scale to come back to.
  void Start() override { _initialLocalScale = transform()->localScale(); }
  /// Builds the pulse once (kept) and plays it.
  void StartAnim();
  /// Rewinds the pulse and restores the kept scale.
  void StopAnim();

 private:
  engine::Sequence seq_;
};

/// The driver's speech bubble, turned to the camera after every frame's updates.
class PopupDriverFreeBus : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> _textDriver;
  engine::Ref<engine::GameObject> _popupTrans;
  engine::Ref<LoopScale> _bubbleLeftLoopScale, _bubbleRightLoopScale;
  engine::Ref<engine::GameObject> _bubbleLeft, _bubbleRight;

  /// Hidden at once, its pulse off.
  void OnEnable() override;
  /// 1.3 times the camera-distance scale, facing the camera.
  void LateUpdate() override;
  void SetShowPopupDriverFreeBus(bool status, bool withAnim);
  /// Fades in over 0.3 s (at once without animation); the pulse follows when animated.
  void AnimShowPopup(bool withAnim);
  /// Fades out after 0.1 s over 0.4 s (at once without animation), the pulse off.
  void AnimHidePopup(bool withAnim);
  /// After the delay the bubble fades to endValue over the duration.
  void FadePopiupDriverFreeBus(float delayStartTime, float endValue, float animDuration);
  /// After the delay, and with playIdleAnim, the tail that fits on screen starts pulsing
  /// (endValue and the duration are not used).
  void ScalePopupDriverFreeBus(float delayStartTime, float endValue, float animDuration, bool playIdleAnim);
  /// The bubble's own pulse: after the delay to endvalue and back twice, over and over.
  void AnimLoopScalePopup(float startDelayTime, float endvalue, float animDuration);
  /// Shows both tails; a frame later keeps the right one when it is wholly on screen, else the left.
  void CheckThenShowBubble();

 private:
  engine::Sequence fade_, scale_, loop_;
};

/// The small popup over a main car with the moves left.
class PopupCarMoveLeftFETC : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _popupTrans;
  engine::Ref<engine::CanvasGroup> _popupCanvasGroup;
  engine::Ref<engine::Text> _textMoveLeft;
  /// May show before the next enable: a released car's popup stays hidden.
  bool CanBeShow = true;
  bool IsShowing() const { return isShowing_; }

  /// Hidden, scale and alpha 0.
  void Awake() override;
  /// Follows the moves of every swipe; faded out; may show again.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Scales and fades in after 0.3 s when it may show and is not showing.
  void Show();
  /// Scales and fades out, then hides; stays counted as shown until the next enable.
  void Hide();
  void UpdateMoveLeftDisplay(const std::string& status);
  void AnimPopupScale(float delayStartTime, float endValue, float animDuration, std::function<void()> eventAnimComplete);
  void AnimPopupFade(float delayStartTime, float endValue, float animDuration, std::function<void()> eventAnimComplete);

 private:
  void Kill();
  bool isShowing_ = false;
  engine::Sequence scale_, fade_;
};

/// A flip-book on the texture offset of a renderer's second material: a sheet of columns x rows
/// frames, read left to right, top row first.
class FrameByFrameAnimMaterial : public engine::Component {
 public:
  std::string _frameByFramName;
  engine::Ref<engine::MeshRenderer> _meshRendererMounth;
  int32_t _amountCollumUvSprite = 1, _amountRawUvSprite = 1;
  /// The last cell of the last row holds no frame.
  bool _isOddSprite = false;
  bool _playOnAwake = false;
  float _durationToChangeFrame = 0.0f;
  std::vector<engine::Vector2> _listFrameUvData;

  /// The frames' texture offsets from the first frame's: u steps by 1 / columns, v down by 1 / rows.
  static std::vector<engine::Vector2> FrameTable(int32_t columns, int32_t rows, bool odd, engine::Vector2 first);

  /// Takes the animated material and its offset; starts after 1 s at 2 s a cycle with _playOnAwake.
  void Awake() override;
  /// Developer builds: releasing U starts it. Then the frames step while allowed.
  void Update() override;
  /// Builds the frame table from the material's current offset.
  void SetupFarmeByFarmeUvData();
  /// Starts (unless started): one cycle per animDuration, stepping after the delay.
  void AnimFarmeByFrameMaterial(float delaytime, float animDuration);
  void PlayFrameByFarmAnim(float delayTime, float animDuration) { AnimFarmeByFrameMaterial(delayTime, animDuration); }
  /// After the delay (at once for 0), stops and restores the first offset.
  void StopAnim(float delaytime);
  void StopFrameByFrameAnim(float delayTime) { StopAnim(delayTime); }
  void SetDefaultModum();
  /// Seconds per frame of the running cycle.
  float FrameTime() const { return frameTime_; }
  bool IsPlaying() const { return isAnimPlay_; }

 private:
  engine::MaterialPtr material_;
  engine::Vector2 firstOffset_;
  engine::Sequence delay_;
  float frameTime_ = 0.0f, countdown_ = 0.0f;
  int32_t index_ = 0;
  bool canStep_ = false, isAnimPlay_ = false;
};

/// The main car's lid, driver figure, skin and the show and hide moves.
class DriverFreeBusBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _carLid, _driverChar;
  float _driverHeightToShow = 3.0f;
  /// The hidden figure's height; 0 or less takes the figure's world height at creation.
  float _driverHeightToHide = 0.0f;
  /// The lid's open angle about x with the car facing along the board, and sideways.
  float _indexToOpenCarLid = 110.0f, _indexToOpenCarLidMaximum = 150.0f;
  engine::Ref<engine::Animator> _animatorDriver;
  engine::Ref<PopupDriverFreeBus> _uiPopupDriver;
  engine::Ref<engine::ParticleSystem> _particleEffectCloseLid;
  engine::Ref<FrameByFrameAnimMaterial> _mountAnimFrameByFrameAnim;
  engine::Ref<PopupCarMoveLeftFETC> _popupCarMoveLeft;
  engine::Ref<engine::SkinnedMeshRenderer> _driverSkin;
  std::vector<std::string> _materialsDriverSkin;

  /// Keeps the lid's rotation, hides the figure and listens for the attempt's first swipe.
  void Awake() override;
  /// A release of this car hides its moves-left popup for good.
  void OnEnable() override;
  void OnDisable() override { TearDown(); }
  void OnDestroy() override { TearDown(); }

  void SetDriverApppearBehavior(bool appear, bool withAnim);
  /// Opens the lid and raises the figure (1 s moves after 1.75 s when animated, at once otherwise).
  void ShowDriver(bool withAnim);
  /// Lowers the figure and closes the lid (over about 0.8 s when animated); nothing when hidden.
  void HideDriver(bool withAnim);
  void ShowBubble(bool b);
  /// Draws a skin from rng and wears it; the index drawn.
  int32_t SkinDriverGenarate(engine::Rng& rng);
  void SetSkinForDriver(int32_t skinIndex);
  /// The push animation's normalised start time.
  void SetDriverAnimDifference(float index) { _indexRandomDriverAnim = index; }
  float DriverAnimDifference() const { return _indexRandomDriverAnim; }
  /// Plays "Driver_Push" from the offset, or stops the figure's animator.
  void HandleAnimDriverPush(bool isPlay);
  /// A car turned sideways (yaw 90) keeps its figure unturned and opens the lid fully, for good.
  void ChangeDriverDirection();
  eFreebusBehaviorStauts DriverStauts() const { return status_; }
  /// Hides that have settled the lid and the figure (one per hide that found the driver shown).
  int32_t Settles() const { return settles_; }
  /// Listeners of the figure's finished show and hide moves; the id removes one.
  int32_t AddEventDriverShowDone(std::function<void()> fn) { return Add(showDone_, std::move(fn)); }
  int32_t AddEventDriverHideDone(std::function<void()> fn) { return Add(hideDone_, std::move(fn)); }
  void RemoveEventDriverShowDone(int32_t id) { Remove(showDone_, id); }
  void RemoveEventDriverHideDone(int32_t id) { Remove(hideDone_, id); }

 private:
  using Listeners = std::vector<std::pair<int32_t, std::function<void()>>>;
  int32_t Add(Listeners& list, std::function<void()> fn);
  static void Remove(Listeners& list, int32_t id);
  static void Fire(const Listeners& list);
  /// Raises the show-done or hide-done event for the current state.
  void ChangeDriverStatus();
  void AnimDriverMoverment(float delayStartTime, float weightToMove, float animDuration);
  void AnimCarLidMove(float delayStartTime, engine::Vector3 angles, float animDuration, std::function<void()> done);
  void AnimScaleDriver(float delayStartTime, float endValue, float animDuration);
  /// The moves of a hide are over: every move killed, the lid back as made.
  void Settle();
  /// Disabled: hidden, no bubble, settled, no subscription (the next enable subscribes again).
  void TearDown();

  eFreebusBehaviorStauts status_ = eFreebusBehaviorStauts::driverDisappear;
  bool driverIsForWard_ = true;
  float _indexRandomDriverAnim = 0.0f;
  engine::Vector3 firstLidAngles_;
  engine::Sequence move_, lid_, scale_;
  Listeners showDone_, hideDone_;
  int32_t nextListener_ = 0, settles_ = 0;
};

}  // namespace Vexlo
