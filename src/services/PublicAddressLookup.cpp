/*
 * Builds the lookup address from the settings, sends it through HttpClient and reduces the
 * response to a LookupResult. An unusable host ends as Skipped without a request; everything after
 * sending ends as Failed or Answered.
 */
#include "services/PublicAddressLookup.h"

#include "engine/Json.h"

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "services/HttpClient.h"

namespace services {
namespace {
constexpr size_t kMaxAnswerBytes = 64u << 10;

// Keeps a key from breaking out of its query parameter: "a&b" becomes "a%26b", the two digits
// being the high and low halves of byte 0x26.
std::string PercentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

LookupResult Read(const HttpResponse& response) {
  if (!response.ok()) return {LookupStatus::Failed, {}};
  const engine::JsonResult<engine::Json> parsed = engine::ParseJson(response.body);
  const engine::Json& json = parsed.value;
  if (!parsed.ok() || !json.is_object()) return {LookupStatus::Failed, {}};
  auto it = json.find("query");
  // A JSON object without a string "query" still counts as Answered, with empty text, so callers
  // must check the text too.
  return {LookupStatus::Answered, it != json.end() && it->is_string() ? it->get<std::string>() : std::string()};
}
}  // namespace

std::string PublicAddressLookup::RequestUrl(const PublicAddressSettings& settings) {
  if (settings.host.empty()) return {};
  std::string base = settings.host.find("://") == std::string::npos ? "https://" + settings.host : settings.host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  auto address = HttpClient::Parse(base);
  // The base is a host (and port) only: a path or query of its own would change the request.
  if (!address || address->target != "/" || base.find_first_of("?#", base.find("://") + 3) != std::string::npos)
    return {};
  return base + "/json?key=" + PercentEncode(settings.key);
}

void PublicAddressLookup::Lookup(const PublicAddressSettings& settings, std::function<void(const LookupResult&)> done) {
  std::string url = RequestUrl(settings);
  if (url.empty()) {
    // An empty host is a deliberate skip and stays silent; only a malformed one is logged.
    if (!settings.host.empty()) engine::Log::Warn("Public-address lookup host is malformed; lookup skipped");
    engine::MainThread::Post([done = std::move(done)] {
      if (done) done({LookupStatus::Skipped, {}});
    });
    return;
  }
  HttpRequest request;
  request.url = url;
  request.timeoutSeconds = settings.timeoutSeconds;
  request.maxBodyBytes = kMaxAnswerBytes;
  HttpClient::Send(request, [done = std::move(done)](const HttpResponse& response) {
    if (done) done(Read(response));
  });
}

}  // namespace services
