#pragma once
// The public-address lookup service: GET <host>/json?key=<key>, answered with a JSON object
// whose string field "query" is the caller's public address. The host and key are settings;
// an empty host skips the lookup without a request. The address requested is never logged.
#include <functional>
#include <string>

namespace services {

struct PublicAddressSettings {
  /// "name[:port]" (https is used) or a full "https://..." / loopback "http://..." base; "" skips.
  std::string host;
  /// The service's API key, sent as the query parameter "key".
  std::string key;
  /// Real seconds the request may take.
  double timeoutSeconds = 10.0;
};

enum class LookupStatus { Skipped, Failed, Answered };

struct LookupResult {
  LookupStatus status = LookupStatus::Skipped;
  /// The answer's "query" text as sent (not checked to be an address); "" when absent.
  std::string query;
};

class PublicAddressLookup {
 public:
  /// The address requested; "" when the host is empty or malformed.
  static std::string RequestUrl(const PublicAddressSettings& settings);
  /// Looks the address up; done runs on the main thread at a later drain (Skipped at the next
  /// drain for an empty host). A failed request, an error status or a body that is not a JSON object: Failed.
  static void Lookup(const PublicAddressSettings& settings, std::function<void(const LookupResult&)> done);
};

}  // namespace services
