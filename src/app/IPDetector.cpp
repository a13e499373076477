/*
 * Finds the device's public address and keeps the last good one in the player prefs. RequestIP
 * starts a routine on a host component; the routine waits for the lookup's callback and hands the
 * answer to Apply, which takes it or falls back on the stored address. GetIPAddress reads the
 * result from the shared instance, which an engine reset drops.
 */
#include "app/IPDetector.h"

#include <arpa/inet.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/JsonFields.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace Vexlo {
namespace {

/// Where the lookup service is (assets/GameAssets/ServiceSettings.json).
struct LookupSettings {
  std::string lookupHost;
  std::string lookupKey;
  VEXLO_JSON_READ_FIELDS(LookupSettings, lookupHost, lookupKey)
};

std::unique_ptr<IPDetector>& Single() {
  static std::unique_ptr<IPDetector> single;
  // A function-local static is initialised once, so the hook is added on the first call only. The
  // pointer returned may be null; Instance is what fills it.
  static const bool hooked = [] {
    engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
      Single().reset();
      IPDetector::LookupTimeoutSeconds = 10.0;
    });
    return true;
  }();
  (void)hooked;
  return single;
}

engine::Routine Lookup(services::PublicAddressSettings settings, std::function<void(bool, const std::string&)> apply) {
  // Shared by the callback and the waiting routine, so a callback that comes after the routine is
  // gone still writes to live memory.
  auto result = std::make_shared<std::optional<services::LookupResult>>();
  services::PublicAddressLookup::Lookup(settings, [result](const services::LookupResult& r) { *result = r; });
  // A named predicate: GCC 12 destroys a lambda temporary of a co_await expression twice.
  std::function<bool()> answered = [result] { return result->has_value(); };
  co_await engine::Until(answered);
  apply((*result)->status == services::LookupStatus::Answered, (*result)->query);
}

}  // namespace

IPDetector& IPDetector::Instance() {
  auto& single = Single();
  if (!single) single = std::make_unique<IPDetector>();
  return *single;
}

void IPDetector::RequestIP(engine::Component* host) {
  auto stored = engine::Resources::Load<LookupSettings>("GameAssets/ServiceSettings");
  services::PublicAddressSettings settings;
  if (stored) {
    settings.host = stored->lookupHost;
    settings.key = stored->lookupKey;
  }
  RequestIP(host, std::move(settings));
}

void IPDetector::RequestIP(engine::Component* host, services::PublicAddressSettings settings) {
  IPDetector& self = Instance();
  // A null host leaves requested_ unset, so a later call with a real host can still start the
  // lookup. Once it is set, this instance starts no other, even after a failed answer.
  if (host == nullptr || self.requested_) return;
  self.requested_ = true;
  settings.timeoutSeconds = LookupTimeoutSeconds;
  // The answer goes to the instance alive when it arrives (none after a reset).
  host->StartRoutine(Lookup(std::move(settings), [](bool answered, const std::string& query) {
    if (Single()) Single()->Apply(answered, query);
  }));
}

void IPDetector::Apply(bool answered, const std::string& query) {
  std::string stored = GetIPAddressFromPlayerData();
  if (answered && IsIPAddress(query)) {
    ipAddress = query;
    // The prefs are written only when the address differs from the stored one.
    if (query != stored) SetIPAddressToPlayerData(query);
  } else {
    ipAddress = stored;
  }
}

std::string IPDetector::GetIPAddress() {
  const std::string& ip = Instance().ipAddress;
  // Checked again here because the fallback in Apply takes the stored text without validating it.
  return IsIPAddress(ip) ? ip : std::string();
}

bool IPDetector::IsIPAddress(const std::string& text) {
  // Sixteen bytes hold an IPv6 address, the larger of the two forms. inet_pton returns 1 only for
  // a complete numeric address, so a host name or an empty string is refused.
  unsigned char buffer[16];
  return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

void IPDetector::SetIPAddressToPlayerData(const std::string& ip) { engine::PlayerPrefs::SetString(kCurrentIpKey, ip); }

std::string IPDetector::GetIPAddressFromPlayerData() { return engine::PlayerPrefs::GetString(kCurrentIpKey); }

}  // namespace Vexlo
