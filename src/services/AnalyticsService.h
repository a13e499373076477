#pragma once
// Local stand-ins of the analytics, second analytics, crash-report and attribution SDKs: each
// event is one JSON line appended to analytics.jsonl in the data folder,
//   {"t": <unscaled s, 3 decimals>, "service": "<name>", "event": "<name>", "params": {...}},
// and crash-report lines go to crash.log. Main thread only (the stamp reads the engine clock).
#include <functional>
#include <string>
#include <string_view>

#include "engine/Json.h"

#include "engine/Scheduler.h"

namespace services {

class AnalyticsService {
 public:
  /// The four services the game reports to.
  static constexpr std::string_view kAnalytics = "analytics", kAnalytics2 = "analytics2", kCrash = "crash",
                                    kAttribution = "attribution";
  /// File name of the event log in the data folder.
  static constexpr std::string_view kFileName = "analytics.jsonl";

  explicit AnalyticsService(std::string service);
  /// Cancels a pending readiness.
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;
  const std::string& Service() const { return service_; }
  /// Becomes ready after delaySeconds of unscaled engine time (0: at the next frame's delayed calls);
  /// onReady then runs on the main thread. A second call while not ready restarts the wait; once ready, calls do nothing.
  void Initialize(float delaySeconds = 0.0f, std::function<void()> onReady = {});
  bool IsReady() const { return ready_; }
  /// Appends one event line; params is a JSON object whose order is kept. Not ready: nothing is
  /// written and the result is false (the caller queues). A params value that is not an object is written as {}.
  bool LogEvent(std::string_view name, const nlohmann::ordered_json& params = nlohmann::ordered_json::object());
  /// The installation's id (32 hex digits, kept in the data folder), handed to done on the main
  /// thread at the next drain; "" while not ready.
  void RequestInstanceId(std::function<void(const std::string& id)> done) const;

  /// The line LogEvent writes, without its line feed.
  static std::string FormatLine(double seconds, std::string_view service, std::string_view event,
                                const nlohmann::ordered_json& params);

 private:
  std::string service_;
  bool ready_ = false;
  engine::Handle readyCall_;
};

/// The crash-report log: "[<unscaled s, 3 decimals>] <text>" lines appended to crash.log in the data folder.
class CrashLog {
 public:
  static constexpr std::string_view kFileName = "crash.log";
  /// Appends one line; line breaks inside text become blanks so each entry stays one line.
  static void Write(std::string_view text);
};

}  // namespace services
