#pragma once
// The cached public address of the device, for analytics. (The lookup itself joins it with the
// connectivity services; until then it requests nothing and knows no address.)
#include <string>

#include "engine/Component.h"

namespace Vexlo {

class IPDetector {
 public:
  /// Starts the public-address lookup on the host component's routines; does nothing yet.
  static void RequestIP(engine::Component* host) { (void)host; }
  /// The public address found; "" while none is known.
  static std::string GetIPAddress() { return ""; }
};

}  // namespace Vexlo
