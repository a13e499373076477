#pragma once
// The red-dot hub: one badge per subject, each with a test that says whether its dot shows; any
// part of the game that changes the state behind a subject asks the hub to re-check it.
// (The home screen registers the badges; until then every request is ignored.)
#include <any>
#include <functional>
#include <map>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Vexlo {

class ReddotNotification;

class NotifyController : public engine::Component {
 public:
  enum class Subject {
    Shop = 0, Challenge = 1, BuildCityBuy = 2, BuildCityClaim = 3, TaskNotiCollectTask = 4,
    TaskNotiClaimReward = 5, Gacha = 6, SpeedUp = 7, Cup = 8
  };
  /// The hub, or nullptr before it exists.
  static NotifyController* Ins() { return instance_.Get(); }
  /// Re-evaluates the subject's badge when the hub exists and has one; nothing otherwise.
  static void CheckNoti(Subject subject);

  /// The first one created becomes Ins; a later one destroys its own object. Listens to the bus
  /// event "CheckNoti": no payload re-checks every badge, a subject's name that subject.
  void Awake() override;
  void OnDestroy() override;
  /// The bus event "CheckNoti"; a payload that names no subject does nothing.
  void OnCheckNotiEvent(const std::any& payload);
  /// Adds the badge under its own subject (a second badge for a subject is refused), then sets
  /// the test of the badge under subject.
  void Register(Subject subject, ReddotNotification* badge, std::function<bool()> checkFunc);
  /// Starts the check routine of every registered badge.
  void CheckAllNoti();
  /// Shows or hides the dot of the subject's badge; nothing without one.
  void NotifyMessage(Subject subject);
  void ReceiveMessage(Subject subject);

 private:
  engine::Routine IEStartCheckNoti(engine::Ref<ReddotNotification> badge);
  static inline engine::Ref<NotifyController> instance_;
  std::map<Subject, engine::Ref<ReddotNotification>> ReddotNotifications;
};

/// A badge on a button.
class ReddotNotification : public engine::Component {
 public:
  /// The dot object.
  engine::Ref<engine::GameObject> reddot;
  NotifyController::Subject Subject = NotifyController::Subject::Shop;
  /// The test, set at registration.
  std::function<bool()> CheckNoti;
  /// True while the dot is active in the scene.
  bool IsNoti() const { return reddot && reddot->activeInHierarchy(); }
};

}  // namespace Vexlo
