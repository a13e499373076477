#include "live/NotifyController.h"

#include "core/EventDispatch.h"
#include "core/ProfileEvents.h"
#include "core/TimerCountdownManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace Vexlo {
namespace {
const char* const kSubjectNames[] = {"Shop",         "Challenge",           "BuildCityBuy",
                                     "BuildCityClaim", "TaskNotiCollectTask", "TaskNotiClaimReward",
                                     "Gacha",        "SpeedUp",             "Cup"};
}  // namespace

void NotifyController::Awake() {
  if (instance_.Get() != nullptr) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  // The city badges follow the balance and the coins waiting to be collected.
  EventDispatch::Listen<CoinsAnnounced>(this, [](const CoinsAnnounced&) { CheckNoti(Subject::BuildCityBuy); });
  EventDispatch::Listen<CityCoinsCollectable>(this, [](const CityCoinsCollectable&) { CheckNoti(Subject::BuildCityClaim); });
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
  while (ReddotNotification* b = badge.Get()) {
    if (b->CheckNoti) {
      if (b->CheckNoti()) NotifyMessage(b->Subject);
      else ReceiveMessage(b->Subject);
      co_return;
    }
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
