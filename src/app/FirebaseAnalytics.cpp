/*
 * Turns loosely typed event values into analytics parameters and passes them to the controller's
 * LogEventParams, which sends or queues them. Track takes the map by value, so adding the address
 * leaves the caller's map untouched.
 */
#include "app/FirebaseAnalytics.h"

#include <algorithm>

#include "app/AdsManager.h"
#include "app/IPDetector.h"

namespace Quorvix::Analytics {

using Vexlo::AnalyticsParameter;
using Vexlo::AnalyticsValues;

std::vector<AnalyticsParameter> FirebaseAnalytics::ToParameters(const AnalyticsValues& parameters) {
  struct Typed {
    AnalyticsParameter::Value operator()(const std::string& s) const { return s; }
    AnalyticsParameter::Value operator()(float f) const { return static_cast<double>(f); }
    AnalyticsParameter::Value operator()(double d) const { return d; }
    AnalyticsParameter::Value operator()(int32_t i) const { return static_cast<int64_t>(i); }
    AnalyticsParameter::Value operator()(int64_t i) const { return i; }
    // Needs its own overload: a bool would otherwise be promoted to int32_t and sent as 1 or 0
    // instead of "True" or "False".
    AnalyticsParameter::Value operator()(bool b) const { return Vexlo::AnalyticsValueText(b); }
  };
  std::vector<AnalyticsParameter> out;
  out.reserve(parameters.size());
  for (const auto& [name, value] : parameters) out.push_back({name, std::visit(Typed{}, value)});
  return out;
}

void FirebaseAnalytics::Track(const std::string& eventName, AnalyticsValues parameters) {
  // The public address is personal data: it goes out only with the player's stored consent.
  std::string ip = Vexlo::IPDetector::GetIPAddress();
  if (!ip.empty() && Dravolin::AdsManager::GetGDPRState()) {
    // An "ip" entry supplied by the caller is overwritten in place, so Track never adds a second
    // one.
    auto it = std::find_if(parameters.begin(), parameters.end(), [](const auto& p) { return p.first == "ip"; });
    if (it != parameters.end()) it->second = ip;
    else parameters.emplace_back("ip", ip);
  }
  Vexlo::FirebaseAnalyticsController::LogEventParams(eventName, ToParameters(parameters));
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName) {
  // Stricter than Track, which leaves an early event to the controller's queue.
  if (Vexlo::FirebaseAnalyticsController::IsPlatformReady()) Track(eventName);
}

}  // namespace Quorvix::Analytics
