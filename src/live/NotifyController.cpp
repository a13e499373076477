/*
 * Turns requests to re-check a subject into a dot switched on or off. The coin events and the
 * named bus event lead to CheckNoti or CheckAllNoti, which start a routine for a registered badge;
 * the routine runs the badge's own test and shows or hides its dot. Register supplies both badge
 * and test.
 */
#include "live/NotifyController.h"

#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/ProfileEvents.h"
#include "core/TimerCountdownManager.h"

#include <any>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace Vexlo {
namespace {
// The order must match the values of Subject, because a position here is cast to a Subject and a
// Subject is used as an index: "Gacha" is at 6, as in the enum.
const char* const kSubjectNames[] = {"Shop",         "Challenge",           "BuildCityBuy",
                                     "BuildCityClaim", "TaskNotiCollectTask", "TaskNotiClaimReward",
                                     "Gacha",        "SpeedUp",             "Cup"};
}  // namespace

// A second hub returns before it listens to anything, so a request is not handled twice.
void NotifyController::Awake() {
  if (instance_.Get() != nullptr) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  // The city badges follow the balance and the coins waiting to be collected.
  EventDispatch::Listen<CoinsAnnounced>(this, [](const CoinsAnnounced&) { CheckNoti(Subject::BuildCityBuy); });
  EventDispatch::Listen<CityCoinsCollectable>(this, [](const CityCoinsCollectable&) { CheckNoti(Subject::BuildCityClaim); });
  EventDispatch::AddEvent(this, [this](const std::any& payload) { OnCheckNotiEvent(payload); }, Defines::Events::CheckNoti);
}

void NotifyController::OnDestroy() {
  EventDispatch::UnRegister(this);
  // A refused second hub is destroyed too, and must not clear the reference to the first.
  if (instance_.Get() == this) instance_ = nullptr;
}

void NotifyController::OnCheckNotiEvent(const std::any& payload) {
  if (!payload.has_value()) return CheckAllNoti();
  std::string name;
  // any_cast matches the exact type, so std::string and const char* are tried separately. A null
  // pointer becomes an empty name, which matches no subject.
  if (const auto* text = std::any_cast<std::string>(&payload)) name = *text;
  else if (const auto* chars = std::any_cast<const char*>(&payload)) name = *chars ? *chars : "";
  for (size_t i = 0; i < std::size(kSubjectNames); ++i)
    if (name == kSubjectNames[i]) return CheckNoti(static_cast<Subject>(i));
}

void NotifyController::CheckNoti(Subject subject) {
  NotifyController* hub = Ins();
  if (hub == nullptr) return;
  auto it = hub->ReddotNotifications.find(subject);
  if (it == hub->ReddotNotifications.end() || !it->second) return;
  hub->StartRoutine(hub->IEStartCheckNoti(it->second));
}

void NotifyController::CheckAllNoti() {
  for (auto& [subject, badge] : ReddotNotifications)
    if (badge) StartRoutine(IEStartCheckNoti(badge));
}

void NotifyController::Register(Subject subject, ReddotNotification* badge, std::function<bool()> checkFunc) {
  if (badge == nullptr) return;
  auto [it, added] = ReddotNotifications.try_emplace(badge->Subject, badge);
  // A live badge keeps its place and its test, as this returns before the test is set. A slot
  // whose badge has been destroyed is filled again.
  if (!added && it->second) return;
  it->second = badge;
  auto target = ReddotNotifications.find(subject);
  if (target != ReddotNotifications.end() && target->second) target->second->CheckNoti = std::move(checkFunc);
}

void NotifyController::NotifyMessage(Subject subject) {
  auto it = ReddotNotifications.find(subject);
  if (it != ReddotNotifications.end() && it->second && it->second->reddot) it->second->reddot->SetActive(true);
}

void NotifyController::ReceiveMessage(Subject subject) {
  auto it = ReddotNotifications.find(subject);
  if (it != ReddotNotifications.end() && it->second && it->second->reddot) it->second->reddot->SetActive(false);
}

engine::Routine NotifyController::IEStartCheckNoti(engine::Ref<ReddotNotification> badge) {
  float waited = 0.0f;
  // The reference is looked up again on each pass, so the wait ends when the badge is destroyed
  // between frames.
  while (ReddotNotification* b = badge.Get()) {
    if (b->CheckNoti) {
      if (b->CheckNoti()) NotifyMessage(b->Subject);
      else ReceiveMessage(b->Subject);
      co_return;
    }
    // Allows just over five seconds of game time for a test to be assigned before logging the
    // error and giving up.
    if (waited > 5.0f) {
      engine::Log::Error(std::string("SOS !!! Check function is null! Assign something to ") +
                         kSubjectNames[static_cast<int>(b->Subject)] + "!");
      co_return;
    }
    waited += engine::Time::deltaTime;
    co_await engine::NextFrame();
  }
}

}  // namespace Vexlo
