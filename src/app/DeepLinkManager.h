#pragma once
// The deep link that opened or resumed the game: the launch address, and links that arrive while
// running (the latest wins). Only its parameter's equality with "dailytask" is ever acted on.
#include <string>

#include "core/Singleton.h"

namespace Vexlo {

class DeepLinkManager : public SingletonMonoPersistent<DeepLinkManager> {
 public:
  /// The parameter that opens the daily tasks.
  static constexpr const char* kDailyTask = "dailytask";

  /// The last link, or "[none]" when the game was launched without one.
  std::string deeplinkURL;
  /// The part of the last link between its first "?" and the next "?" (or its end).
  std::string parameterName;

  /// The persistent-singleton rule; then listens to arriving links and handles the launch address.
  void Awake() override;
  void OnDestroy() override;
  /// The parameter is exactly "dailytask".
  bool IsDailyTask() const { return !parameterName.empty() && parameterName == kDailyTask; }
  /// Takes a link: deeplinkURL = url; a link with a "?" replaces the parameter.
  void OnDeepLinkActivated(const std::string& url);

 private:
  int token_ = 0;
};

}  // namespace Vexlo
