#pragma once
// The customer-support screens: the support SDK is installed once per run with the app's support
// identifiers (settings, never logged), then opens its FAQ or conversation screen. Opening a screen
// marks the coming focus loss as caused by a full-screen service.
#include "core/Singleton.h"

namespace Vexlo {

class HelpShiftController : public SingletonMono<HelpShiftController> {
 public:
  /// The support SDK has been installed.
  bool _isInited = false;

  /// Only the first call installs the SDK, with an empty configuration.
  void Init();
  /// The FAQ screen, with an empty option map.
  void ShowHelp();
  /// The conversation screen, with an empty option map.
  void ShowContact();
};

}  // namespace Vexlo
