#pragma once
// The device's public address, for analytics: one lookup per run through the public-address
// service, whose last valid answer is kept in the preference "current_ip" across runs. The
// service's host and key are settings; an empty host skips the lookup. The address requested
// (which carries the key) is never logged. Main thread only.
#include <string>

#include "engine/Component.h"
#include "services/PublicAddressLookup.h"

namespace Vexlo {

class IPDetector {
 public:
  /// Preference key of the last valid address.
  static constexpr const char* kCurrentIpKey = "current_ip";
  /// Real seconds the lookup may take; tests shorten it. Engine::Reset puts back 10.
  static inline double LookupTimeoutSeconds = 10.0;

  /// The address found in this run (checked by GetIPAddress).
  std::string ipAddress;

  /// The single instance, made on first use; Engine::Reset drops it.
  static IPDetector& Instance();
  /// Starts the lookup of the settings' host as a routine of host (it stops with host); later
  /// calls in the run do nothing.
  static void RequestIP(engine::Component* host);
  /// The same against the given service.
  static void RequestIP(engine::Component* host, services::PublicAddressSettings settings);
  /// The address of this run when it is a valid IPv4 or IPv6 address, else "".
  static std::string GetIPAddress();
  /// True for a textual IPv4 (dotted quad) or IPv6 address.
  static bool IsIPAddress(const std::string& text);
  /// Stores ip under "current_ip".
  static void SetIPAddressToPlayerData(const std::string& ip);
  /// The stored "current_ip" ("" when none).
  static std::string GetIPAddressFromPlayerData();

 private:
  /// Takes the lookup's answer: a valid, new address is stored; anything else falls back to the stored one.
  void Apply(bool answered, const std::string& query);
  bool requested_ = false;
};

}  // namespace Vexlo
