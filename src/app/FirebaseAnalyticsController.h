#pragma once
// The static analytics facade. (Until the analytics services are connected, with the services,
// every event and crash-log line is dropped, as the facade drops them while the services are not ready.)
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Vexlo {

/// One analytics parameter: an integer, a floating-point number or a text.
struct AnalyticsParameter {
  std::string name;
  std::variant<int64_t, double, std::string> value;
};

class FirebaseAnalyticsController {
 public:
  /// An event with parameters.
  static void LogEventParams(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);
  /// One line of text to the crash-report log.
  static void LogCrashEvent(const std::string& text);
};

}  // namespace Vexlo
