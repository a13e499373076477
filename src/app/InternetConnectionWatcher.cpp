/*
 * Answers whether the device is online, from platform reachability alone or with an HTTP probe on
 * top of it. Both checks end in Answer, which stores the state, raises an event when it changes
 * and then calls the caller's callback. A probe is awaited by a routine on this component, so its
 * answer comes through the callback and not from CheckInternet itself.
 */
#include "app/InternetConnectionWatcher.h"

#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "engine/JsonFields.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "services/Reachability.h"

namespace Vexlo {
namespace {

/// The probe address (assets/GameAssets/ServiceSettings.json).
struct ProbeSettings {
  std::string probeHost;
  VEXLO_JSON_READ_FIELDS(ProbeSettings, probeHost)
};

const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    InternetConnectionWatcher::ProbeTimeoutSeconds = 10.0;
    InternetConnectionWatcher::SendRequest = nullptr;
  });
  return true;
}();

// Joins the send callback to the waiting routine; the response stays empty until the callback
// fills it.
struct PendingProbe {
  std::optional<services::HttpResponse> response;
};

engine::Routine AwaitProbe(std::shared_ptr<PendingProbe> probe, std::function<void(services::HttpResult)> done) {
  // A named predicate: GCC 12 destroys a lambda temporary of a co_await expression twice.
  std::function<bool()> answered = [probe] { return probe->response.has_value(); };
  co_await engine::Until(answered);
  done(probe->response->result);
}

}  // namespace

void InternetConnectionWatcher::Awake() {
  SingletonPersistentAutoCreate::Awake();
  auto settings = engine::Resources::Load<ProbeSettings>("GameAssets/ServiceSettings");
  URL_TO_PING = ProbeUrl(settings ? settings->probeHost : std::string());
}

std::string InternetConnectionWatcher::ProbeUrl(const std::string& probeHost) {
  // An empty host stays empty, which CheckInternet treats as offline. A bare host gains the https
  // scheme and a closing slash, while an address that already has a scheme passes unchanged.
  if (probeHost.empty()) return {};
  if (probeHost.rfind("https://", 0) == 0 || probeHost.rfind("http://", 0) == 0) return probeHost;
  return "https://" + probeHost + "/";
}

bool InternetConnectionWatcher::IsTurnOffWifi() { return !services::Reachability::IsReachable(); }

void InternetConnectionWatcher::CheckInternet(Callback callback) {
  checkTime = engine::WallClock::UtcNow();
  if (IsTurnOffWifi() || URL_TO_PING.empty()) {
    // No request is sent, and the callback runs before CheckInternet returns. The empty result
    // tells it that no probe took place, as opposed to one that failed.
    Answer(false, std::nullopt, callback);
    return;
  }
  auto probe = std::make_shared<PendingProbe>();
  services::HttpRequest request;
  request.url = URL_TO_PING;
  request.timeoutSeconds = ProbeTimeoutSeconds;
  Sender send = SendRequest ? SendRequest : Sender(&services::HttpClient::Send);
  // The response is only stored here. If the sender answers at once, the routine started next
  // finds its condition already met.
  send(request, [probe](const services::HttpResponse& response) { probe->response = response; });
  StartRoutine(AwaitProbe(probe, [this, callback](services::HttpResult result) {
    Answer(result == services::HttpResult::Success, result, callback);
  }));
}

void InternetConnectionWatcher::CheckInternetNoPing(Callback callback) {
  noPingCheckTime = engine::WallClock::UtcNow();
  Answer(!IsTurnOffWifi(), std::nullopt, callback);
}

void InternetConnectionWatcher::Answer(bool online, std::optional<services::HttpResult> result,
                                       const Callback& callback) {
  if (online != HasInternet) {
    // Updated before the event, so listeners read the new state. Starting from false, the answers
    // true, true, false raise onHaveConnection once and then onNoConnection once, while the
    // callback runs all three times.
    HasInternet = online;
    if (online) onHaveConnection.Invoke();
    else onNoConnection.Invoke();
  }
  if (callback) callback(HasInternet, result);
}

}  // namespace Vexlo
