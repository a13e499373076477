#pragma once
// The static analytics facade: plain events, events with parameters, the level start, replay and
// end events, coin sources and sinks, ad revenue and crash-log lines. Events raised before the
// service platform is ready wait in a queue and go out, in order, ahead of the first event sent
// after it became ready. Custom events of the second analytics service and the attribution
// service's revenue log are never queued. The four local services behind it write analytics.jsonl
// and crash.log in the data folder. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "services/AdMediation.h"
#include "services/AnalyticsService.h"

namespace Vexlo {

/// One analytics parameter: an integer, a floating-point number or a text.
struct AnalyticsParameter {
  using Value = std::variant<int64_t, double, std::string>;
  std::string name;
  Value value;
};

/// A value of a name-to-value map handed to the wrapper or to the second service.
using AnalyticsValue = std::variant<std::string, bool, int32_t, int64_t, float, double>;
/// A name-to-value map in insertion order (the order the parameters are sent in).
using AnalyticsValues = std::vector<std::pair<std::string, AnalyticsValue>>;

/// The value's text form: numbers in their shortest round-trip form, booleans "True" / "False".
std::string AnalyticsValueText(const AnalyticsValue& value);

/// One event waiting for the platform.
struct TrackingEvent {
  std::string EventName;
  /// Nothing for an event without parameters.
  std::optional<std::vector<AnalyticsParameter>> FireBaseParameters;
};

class FirebaseAnalyticsController {
 public:
  /// The short name of the ad mediation service sent as "mediation_type" when the settings name none.
  static constexpr const char* kDefaultMediationType = "simulated";
  /// Preference key of the installation's summed ad revenue, US dollars.
  static constexpr const char* kLifetimeRevenueKey = "lifetime_revenue";

  /// Events waiting for the platform, oldest first.
  static std::vector<TrackingEvent> ListTrackingEventInQueue;

  /// The local service of that name (AnalyticsService::kAnalytics, kAnalytics2, kCrash, kAttribution).
  static services::AnalyticsService& Service(std::string_view name);
  /// The service platform is ready and analytics collection is on: events are sent, not queued.
  static bool IsPlatformReady();
  /// The platform's start: switches analytics and crash-report collection on; onReady runs once
  /// both collect (at the next delayed calls, or at once when they already do).
  static void EnableCollection(std::function<void()> onReady);
  /// Subscribes the facade to the records it reports on (a speed-up used: "use_speed_boost").
  static void ListenToRecords();

  /// An event without parameters.
  static void LogEvent(const std::string& eventName);
  /// An event with parameters.
  static void LogEventParams(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);
  /// A custom event of the second service: by name alone when customValues is missing or empty,
  /// else with ParseEventValues of them. Dropped while that service is not ready.
  static void LogEventByteBrew(const std::string& eventName, const AnalyticsValues* customValues);
  /// A custom event of the second service with its value text as given; dropped while not ready.
  static void LogEventByteBrewText(const std::string& eventName, const std::string& valueText) {
    SendCustomEvent(eventName, valueText);
  }
  /// One line of text to the crash-report log; dropped until the platform is ready.
  static void LogCrashEvent(const std::string& text);

  /// Level start; level -1 takes the current level + 1, an empty gameMode the mode name.
  static void LogEventLevelStart(int32_t level = -1, const std::string& gameMode = {});
  static void LogEventLevelReplay();
  /// Level end; placement is sent as "param_placement" when not empty.
  static void LogEventLevelEnd(bool success, const std::string& placement = {});
  static void LogEventCoinSource(int32_t coin, const std::string& placement);
  static void LogEventCoinSink(int32_t coin, const std::string& placement);
  /// The revenue of one ad impression; nothing when impressionData is missing. countryCode is the ad SDK's.
  static void LogEventAdRevenueSDK(const std::string& adUnitId, const services::AdInfo* impressionData,
                                   const std::string& countryCode = {});

  /// US dollars of ad revenue reported on this installation.
  static float GetLifeTimeRevenue();
  static void IncreaseLifeTimeRevenue(float increaseAmount);
  /// "key=value;" for every entry, in order; "" for an empty map.
  static std::string ParseEventValues(const AnalyticsValues& values);

 private:
  static void FlushQueue();
  static void Send(const TrackingEvent& event);
  static void SendCustomEvent(const std::string& eventName, const std::string& valueText);
  static void LogCoinFlow(const char* eventName, int32_t coin, const std::string& placement, int32_t analyticsLevel);
};

}  // namespace Vexlo
