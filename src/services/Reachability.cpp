/*
 * Holds one atomic reachability value that is read and written from any thread and returns to its
 * starting value on an engine reset.
 */
#include "services/Reachability.h"

#include <atomic>

#include "engine/Engine.h"

namespace services {
namespace {
constexpr NetworkReachability kStart = NetworkReachability::ViaLocalAreaNetwork;

// The first call of any accessor also adds the reset hook, so a value cannot be set without it.
std::atomic<NetworkReachability>& Current() {
  static std::atomic<NetworkReachability> state{kStart};
  static bool hooked = (engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { state = kStart; }), true);
  (void)hooked;
  return state;
}
}  // namespace

NetworkReachability Reachability::Get() { return Current().load(); }
void Reachability::Set(NetworkReachability state) { Current() = state; }
bool Reachability::IsReachable() { return Get() != NetworkReachability::NotReachable; }

// Matching is exact and case-sensitive: "wifi" is known, "WiFi" gives nothing.
std::optional<NetworkReachability> Reachability::Parse(const std::string& text) {
  if (text == "wifi") return NetworkReachability::ViaLocalAreaNetwork;
  if (text == "carrier") return NetworkReachability::ViaCarrierDataNetwork;
  if (text == "none") return NetworkReachability::NotReachable;
  return std::nullopt;
}

}  // namespace services
