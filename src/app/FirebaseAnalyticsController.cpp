#include "app/FirebaseAnalyticsController.h"

namespace Vexlo {

// No analytics service is ready yet: events and lines are dropped.
void FirebaseAnalyticsController::LogEventParams(const std::string&, const std::vector<AnalyticsParameter>&) {}

void FirebaseAnalyticsController::LogCrashEvent(const std::string&) {}

}  // namespace Vexlo
