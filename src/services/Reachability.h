#pragma once
// The device's network reachability as the platform reports it. Locally it is a setting: the
// game sets it from its settings at start, tests flip it. Thread-safe.
#include <optional>
#include <string>

namespace services {

enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

class Reachability {
 public:
  /// The current state; ViaLocalAreaNetwork until set, and again after Engine::Reset.
  static NetworkReachability Get();
  static void Set(NetworkReachability state);
  /// True unless NotReachable.
  static bool IsReachable();
  /// "wifi", "carrier" or "none" as written in settings; nothing for other texts.
  static std::optional<NetworkReachability> Parse(const std::string& text);
};

}  // namespace services
