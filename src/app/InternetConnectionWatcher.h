#pragma once
// The internet check of the rewarded-video flow and the focus handler: the device's network
// reachability, then one HTTP GET of the probe address with a time-out (10 s). The probe address
// is the setting "probeHost"; with none set the reachability alone answers, without a request.
// Every answer runs on the main thread.
#include <functional>
#include <optional>

#include "core/Singleton.h"
#include "engine/UiEvent.h"
#include "engine/WallClock.h"
#include "services/HttpClient.h"

namespace Vexlo {

class InternetConnectionWatcher : public SingletonPersistentAutoCreate<InternetConnectionWatcher> {
 public:
  /// hasInternet, and the probe request's result (nothing when no request was sent).
  using Callback = std::function<void(bool hasInternet, std::optional<services::HttpResult> pingResult)>;
  /// How a probe request is sent; tests stand in for the HTTP client here. Null: HttpClient::Send.
  using Sender = std::function<void(const services::HttpRequest&, services::HttpClient::Callback)>;

  /// Real seconds a probe may take; tests shorten it. Engine::Reset puts back 10.
  static inline double ProbeTimeoutSeconds = 10.0;
  /// Engine::Reset clears it.
  static inline Sender SendRequest;

  /// The probe address (from the settings when created; "" sends no probe).
  std::string URL_TO_PING;
  /// UTC time of the last probe start and of the last reachability-only check.
  engine::WallClock::TimePoint checkTime{}, noPingCheckTime{};
  /// The last known state.
  bool HasInternet = true;
  /// Raised when the state turns offline / online.
  engine::UiEvent<> onNoConnection, onHaveConnection;

  /// The persistent-singleton rule, then the probe address from the settings.
  void Awake() override;
  /// Reachable with an address: sends the probe and answers when it ends; otherwise answers offline
  /// at once without a request. An exception of the request's start reaches the caller.
  void CheckInternet(Callback callback);
  /// Answers at once from reachability alone, without a result.
  void CheckInternetNoPing(Callback callback);
  /// The device reports neither a carrier data network nor a local area network.
  static bool IsTurnOffWifi();
  /// "https://<host>/" for a bare "name[:port]", the address itself when it has a scheme, "" for "".
  static std::string ProbeUrl(const std::string& probeHost);

 private:
  /// Updates HasInternet (raising the change's event first), then calls callback.
  void Answer(bool online, std::optional<services::HttpResult> result, const Callback& callback);
};

}  // namespace Vexlo
