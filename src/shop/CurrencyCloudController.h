#pragma once
// The coin and ticket flight: small images burst out of a start point and fly into a counter, which
// pulses and shakes at the first arrival. Presentation only: the caller credits the amount.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class CurrencyCloudController : public engine::Component {
 public:
  enum class Item { Coin = 0, Ticket = 1 };
  /// The most images one flight shows.
  static constexpr int32_t kMaxElements = 50;

  /// A flight has not yet reached its target.
  static inline bool IsSpawning = false;
  /// Sprites by Item.
  std::vector<std::string> coinSprites{"IconCoin", "IconTicket"};

  /// The scene instance (a later one replaces it).
  static CurrencyCloudController* currencyCloud() { return instance_.Get(); }
  void Awake() override { instance_ = this; }

  /// Flies elementsAmount (clamped to 0..50) images from startPos to targetPos under parent (the
  /// target's parent when absent). The first arrival runs onHit once and clears IsSpawning; a flight
  /// of no image does both at once, so a claim below 2 coins still completes. Without a scene
  /// instance the flight is skipped the same way.
  static void SpawnCurrencyWithUIComponent(Item item, engine::RectTransform* startPos, int32_t elementsAmount,
                                           const std::string& text, engine::Canvas* canvas,
                                           engine::RectTransform* targetPos, std::function<void()> onHit,
                                           engine::Transform* parent = nullptr);
  /// Images of the pool that are flying now.
  int32_t FlyingCount() const;

 private:
  engine::Image* TakeImage(engine::Transform* parent);
  void Fly(engine::Image* image, int32_t index, int32_t count, engine::Vector3 start, float scatter,
           engine::RectTransform* target, std::function<void()> arrive);

  static inline engine::Ref<CurrencyCloudController> instance_;
  std::vector<engine::Ref<engine::Image>> pool_;
};

}  // namespace Vexlo
