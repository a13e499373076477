#pragma once
// The gacha machine: one spin turns a ticket or a watched video into a car not owned or a handful of
// coins. The roll is drawn at the press; the prize is paid once, when the ball has shown (about
// 3.9 s with the shipped settings), or at once when the spin is cut off (the machine switched off,
// destroyed or the app quitting). The count of cars won today starts again each day of the game clock.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "engine/Component.h"
#include "engine/Effects.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/UiWidgets.h"
#include "live/DailyRewardSave.h"

namespace Vexlo {

/// One look of the result ball: its material name and colour.
struct GachaBallMaterial {
  std::string name;
  engine::Color color = engine::Color::white();
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GachaBallMaterial, name, color)
};

/// The ball template: its picture and size (UI units) before the 1.4 pop.
struct GachaBallTemplate {
  std::string sprite = "BallRing";
  float size = 150.0f;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GachaBallTemplate, sprite, size)
};

/// The machine's presentation, "GameAssets/GachaponSettings".
struct GachaponSettings {
  /// Seconds of the spin animation.
  float _duration = 1.5f;
  /// Degrees the body turns about its vertical axis, and the handle about its local z axis.
  float yRotate = 1800.0f;
  float xRotate = 1440.0f;
  std::array<float, 3> shakeStrength{0.1f, 0.1f, 0.1f};
  int32_t vibrato = 1;
  /// Seconds from the end of the spin to the ball.
  float timeToGetResult = 0.3f;
  /// Ease names of the body and the handle ("InOutQuad"; an unknown name is OutQuad).
  std::string ease = "InOutQuad";
  std::string handleEase = "OutQuad";
  /// "FastBeyond360" turns whole turns as written; "Fast" the shortest way.
  std::string rotateMode = "FastBeyond360";
  /// Capsule friction during and after the spin.
  float dynamicFriction = 0.05f;
  float postAnimDynamicFriction = 0.6f;
  GachaBallTemplate ball;
  std::vector<GachaBallMaterial> _materialsList;

  /// Positive finite times and ball size, a vibrato of 0 or more, at least one ball material.
  bool IsValid() const;
  /// The asset, or these defaults (logged) when it is missing, unreadable or not valid.
  static GachaponSettings Load();
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GachaponSettings, _duration, yRotate, xRotate, shakeStrength, vibrato,
                                              timeToGetResult, ease, handleEase, rotateMode, dynamicFriction,
                                              postAnimDynamicFriction, ball, _materialsList)
};

/// The capsules' physics look: only the friction the spin changes.
struct CapsuleMaterial {
  float dynamicFriction = 0.6f;
};

class Gachapon : public engine::Component {
 public:
  /// Seconds the ball stays, and of its shrink.
  static constexpr float kBallShown = 1.8f, kBallShrink = 0.3f;
  /// The ball's pop scale.
  static constexpr float kBallScale = 1.4f;
  /// Coins of a coin prize: [40, 80).
  static constexpr int32_t kCoinsMin = 40, kCoinsEnd = 80;

  engine::Ref<engine::ParticleSystem> particle;
  /// The capsule body whose scale shakes, the machine body that turns, the handle.
  engine::Ref<engine::Transform> gachaponObject, machineBody, handleObject;
  /// Where the ball is created, and its parent.
  engine::Ref<engine::Transform> spawnTransform;
  /// Off while the capsules tumble.
  engine::Ref<engine::GameObject> insideCollider;
  engine::Ref<engine::GameObject> confetti;
  std::shared_ptr<CapsuleMaterial> material = std::make_shared<CapsuleMaterial>();
  GachaponSettings settings;

  /// From the start of a spin until the dialog has re-enabled its buttons.
  static inline bool IsSpinningGacha = false;
  /// The spin being resolved came from a video.
  bool rewardedAdsGacha = false;

  /// Hides an active confetti.
  void Start() override;
  /// Starts one spin (callers check IsSpinningGacha): the roll drawn, "gacha spin ticket|video",
  /// the animation, then the prize and actionOnComplete.
  void Gacha(bool fromRewardedAds, std::function<void()> actionOnComplete);
  /// The prize rule: coins when every car on offer is owned; a car on the first spin; else a car when
  /// rnd (in [0, 100)) is below the chance of the table. Starts a new gacha day first.
  static DailyGiftType GetGachaRewardType(int32_t rnd);
  /// A roll against a car chance in percent: a car when rnd is below it (0 and -1 never, 100 always).
  static DailyGiftType PrizeOfRoll(int32_t rnd, int32_t chance) {
    return rnd < chance ? DailyGiftType::Gift : DailyGiftType::CoinRandom;
  }
  /// The developer console's fixed rule: a car below 75, 10, 2 for 0, 1, 2+ cars won today.
  static DailyGiftType GetGachaRewardType(int32_t rnd, int32_t numCarUnlockedToday);
  /// Pays the spin in progress, once; nothing when none is pending.
  void GetGachaReward();
  /// The spin not yet paid: its roll, its source and GachaSpins at its press.
  struct PendingSpin {
    int32_t rnd = 0;
    bool fromRewardedAds = false;
    int32_t spin = 0;
  };
  const std::optional<PendingSpin>& Pending() const { return pending_; }

  /// A spin cut off is paid at once, and its completion runs.
  void OnDisable() override;
  void OnApplicationQuit() override;

  /// On a new day of the game clock (against ShopSave::LastDayOnline): today's midnight stored, the
  /// cars won today set to 0 and, with save, the record saved; nothing on the same day.
  static void CheckNewDayToResetGacha(bool save = true);
  /// `lastShown` falls on the game clock's calendar day.
  static bool IsShownToday(DateTime lastShown);

  /// Pays one spin: its prize and, from a ticket, the ticket spent with it; nothing when that
  /// spin (the n of GachaSpins at the press) was paid already. Used by the machine and its tests.
  static void PaySpin(int32_t rnd, bool fromRewardedAds, int32_t spin, engine::Rng& rng = engine::Random::Global());

 private:
  engine::Routine Spin();
  void SpawnBall();
  void Finish();
  std::optional<PendingSpin> pending_;
  std::function<void()> onComplete_;
  engine::Sequence sequence_;
  engine::Ref<engine::GameObject> ball_;
  engine::Rng looks_{0x9ac4a};
};

}  // namespace Vexlo
