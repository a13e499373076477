#pragma once
// The coin and ticket flight: small images burst out of a start point and fly into a counter, which
// pulses and shakes at the first arrival. Presentation only: the caller credits the amount.
//
// Every flight calls back exactly once: at its first arrival, at once when it shows no image, and
// at once when it is cut off (its target, container or images destroyed or hidden, or the active
// scene changed), so a claim never waits on images that will not land.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

/// A uniform point inside a sphere of the radius, drawn from rng (rejection sampling).
engine::Vector3 RandomInSphere(engine::Rng& rng, float radius);
/// A uniform point inside a flat disc (z = 0) of the radius, drawn from rng.
engine::Vector3 RandomInDisc(engine::Rng& rng, float radius);

class CurrencyCloudController : public engine::Component {
 public:
  enum class Item { Coin = 0, Ticket = 1 };
  /// The most images one main flight shows.
  static constexpr int32_t kMaxElements = 50;
  /// The most images one flight from a scene object shows.
  static constexpr int32_t kMaxSceneElements = 20;
  /// Images made when the controller wakes; the pool grows past it on demand.
  static constexpr int32_t kPoolSize = 100;
  /// The name of the one image's template (and of every pooled image).
  static constexpr const char* kImageTemplate = "Coin UI";

  /// Sprites by Item.
  std::vector<std::string> coinSprites{"Coin", "Ticket"};
  /// The label that can rise above a main flight's start point.
  engine::Ref<engine::Text> floatingText;

  /// The scene instance (a later one replaces it).
  static CurrencyCloudController* currencyCloud() { return instance_.Get(); }
  /// A main flight is on its way: one that has not yet called back.
  static bool IsSpawning() { return spawning_ > 0; }

  /// Stores the instance, builds the floating label and the pool under an inactive holder.
  void Awake() override;
  /// Cuts off the flights that can no longer land.
  void Update() override;
  /// Forgets its flights without calling back: the world they would call into is going.
  void OnDestroy() override;

  /// The main flight: elementsAmount (clamped to 0..50) images from startPos into targetPos under
  /// parent (the target's parent when absent), scattered by 150 x the canvas scale factor; text,
  /// when not empty, rises as a label above the start. Every arrival pulses the target.
  static void SpawnCurrencyWithUIComponent(Item item, engine::RectTransform* startPos, int32_t elementsAmount,
                                           const std::string& text, engine::Canvas* canvas,
                                           engine::RectTransform* targetPos, std::function<void()> onHit,
                                           engine::Transform* parent = nullptr);
  /// The older flight from a scene object's canvas: elementsAmount (clamped to 0..20) images under
  /// parent, scattered in a disc of the canvas scale factor, landing at scale 0.5; no pulse, and it
  /// does not count toward IsSpawning.
  static void SpawnCurrencyFromSceneObjectCanvasToMainCanvas(Item item, engine::RectTransform* startPos,
                                                             int32_t elementsAmount, engine::RectTransform* targetPos,
                                                             engine::Canvas* canvas, engine::Transform* parent,
                                                             std::function<void()> onHit);
  /// Images of the pool that are flying now.
  int32_t FlyingCount() const;
  /// Images the pool holds, flying or free.
  int32_t PoolCount() const { return static_cast<int32_t>(pool_.size()); }
  /// The scatter's own generator (cosmetic: the levels keep the global one).
  engine::Rng& ScatterRng() { return rng_; }
  /// One pooled image, inactive, under parent.
  static engine::Image* BuildImage(engine::Transform* parent);
  /// Registers the image template kImageTemplate.
  static void RegisterTemplate();

 private:
  struct Flight {
    uint32_t id = 0;
    bool main = true;
    bool calledBack = false;
    int32_t inAir = 0;
    std::function<void()> onHit;
    engine::Ref<engine::RectTransform> target;
    engine::Ref<engine::Transform> parent;
    engine::Scene* scene = nullptr;
  };
  struct Slot {
    engine::Ref<engine::Image> image;
    uint32_t flight = 0;  // 0: free
  };
  struct Launch {
    Item item;
    engine::RectTransform* start;
    int32_t count;
    engine::RectTransform* target;
    float scatter;
    bool main;
    engine::Transform* parent;
  };

  static void Spawn(const Launch& launch, std::function<void()> onHit);
  void ShowFloatingText(const std::string& text, engine::Vector3 at);
  size_t TakeSlot(engine::Transform* parent, uint32_t flight);
  void Fly(size_t slot, int32_t index, const Launch& launch, engine::Vector3 start, const std::string& sprite);
  static void Arrive(uint32_t flight, size_t slot);
  Flight* FindFlight(uint32_t id);
  /// Runs the flight's call-back once; a main flight stops counting toward IsSpawning.
  void CallBack(uint32_t id);
  /// Returns the flight's images to the pool and forgets it.
  void Retire(uint32_t id);
  bool CutOff(const Flight& flight) const;

  static inline engine::Ref<CurrencyCloudController> instance_;
  static inline int32_t spawning_ = 0;
  engine::Rng rng_{0x5eedc01u};
  engine::Ref<engine::Transform> holder_;
  std::vector<Slot> pool_;
  std::vector<Flight> flights_;
  uint32_t nextFlight_ = 1;
};

}  // namespace Vexlo
