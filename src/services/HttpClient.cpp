/*
 * Checks an address, runs a blocking GET under one overall deadline, and turns the outcome into an
 * HttpResponse. Send does the same work on a background task and posts the response to the main
 * thread. Both go through Refusal, which relies on Parse and the loopback test, before a
 * connection is made. The only shared state is the atomic switch that admits plain http to other
 * hosts.
 */
#include "services/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "services/Worker.h"

namespace services {
namespace {
using Clock = std::chrono::steady_clock;

// The headless loop waits this much past a request's own time-out for its result to be posted.
constexpr double kPostMargin = 1.0;
// Longer time-outs are cut to this, so the clock arithmetic cannot overflow.
constexpr double kLongestTimeout = 86400.0;

// Atomic because Refusal reads it from Fetch on worker threads while the main thread may change
// it.
std::atomic<bool>& PlainHttpAllowed() {
  static std::atomic<bool> allowed{false};
  return allowed;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool HostCharsValid(const std::string& host, bool bracketed) {
  if (host.empty()) return false;
  for (unsigned char c : host) {
    bool ok = std::isalnum(c) || c == '-' || c == '.' || (bracketed && c == ':');
    if (!ok) return false;
  }
  return true;
}

// The whole text must be a number from 1 to 65535: "8080" gives 8080, while "80a" stops before the
// end and "65536" is out of range, so both give nothing.
std::optional<int> ParsePort(const std::string& text) {
  int port = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
    return std::nullopt;
  return port;
}

std::optional<int> ParseOctet(const std::string& text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v > 255) return std::nullopt;
  return v;
}

// Splits "host[:port]" or "[v6][:port]" into the address.
bool ParseAuthority(const std::string& authority, HttpAddress& out) {
  // An empty portText later means that no port was written. A colon with nothing after it is
  // therefore rejected on the spot, or "host:" would quietly get the default port.
  std::string portText;
  bool bracketed = !authority.empty() && authority[0] == '[';
  if (bracketed) {
    size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    // For "[::1]:8080" the bracket closes at index 4, so the host is the 3 characters "::1" and
    // the rest is ":8080".
    out.host = authority.substr(1, close - 1);
    std::string rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':') return false;
      portText = rest.substr(1);
      if (portText.empty()) return false;
    }
  } else {
    // The first colon ends the host, so an IPv6 address without brackets, such as "::1", leaves an
    // empty host and is rejected below.
    size_t colon = authority.find(':');
    out.host = authority.substr(0, colon);
    if (colon != std::string::npos) {
      portText = authority.substr(colon + 1);
      if (portText.empty()) return false;
    }
  }
  if (!HostCharsValid(out.host, bracketed)) return false;
  // The default depends on out.scheme, which the caller must have filled in, in lower case,
  // beforehand.
  out.port = out.scheme == "https" ? 443 : 80;
  if (!portText.empty()) {
    auto port = ParsePort(portText);
    if (!port) return false;
    out.port = *port;
  }
  return true;
}

// Parse strips the brackets from an IPv6 host, so they are put back here; otherwise the port could
// not be told from the address.
std::string HostPort(const HttpAddress& a) {
  bool v6 = a.host.find(':') != std::string::npos;
  return a.scheme + "://" + (v6 ? "[" + a.host + "]" : a.host) + ":" + std::to_string(a.port);
}

// Splits the seconds into whole seconds and microseconds: 2.5 becomes 2 and 500000. Each limit
// covers one stage on its own, so the total is bounded separately by the deadline in Fetch.
void SetTimeouts(httplib::Client& client, double seconds) {
  auto whole = static_cast<time_t>(seconds);
  auto micros = static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6);
  client.set_connection_timeout(whole, micros);
  client.set_read_timeout(whole, micros);
  client.set_write_timeout(whole, micros);
}

HttpResponse Failure(HttpResult result, std::string error, bool timedOut = false) {
  HttpResponse r;
  r.result = result;
  r.error = std::move(error);
  r.timedOut = timedOut;
  return r;
}
}  // namespace

std::optional<HttpAddress> HttpClient::Parse(const std::string& url) {
  // Control characters or blanks could smuggle a second header or request line.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return std::nullopt;
  size_t sep = url.find("://");
  if (sep == std::string::npos) return std::nullopt;
  HttpAddress out;
  out.scheme = Lower(url.substr(0, sep));
  if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
  size_t start = sep + 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // "user@host" hides the real host behind a name that reads like another one.
  if (authority.find('@') != std::string::npos || !ParseAuthority(authority, out)) return std::nullopt;
  std::string target = end == std::string::npos ? std::string() : url.substr(end);
  target = target.substr(0, target.find('#'));
  if (target.empty() || target[0] != '/') target = "/" + target;
  out.target = target;
  return out;
}

bool HttpClient::IsLoopbackHost(const std::string& host) {
  std::string h = Lower(host);
  if (h == "localhost" || h == "::1") return true;
  std::vector<int> octets;
  size_t pos = 0;
  while (octets.size() < 5) {
    size_t dot = h.find('.', pos);
    auto v = ParseOctet(h.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos));
    if (!v) return false;
    octets.push_back(*v);
    if (dot == std::string::npos) break;
    pos = dot + 1;
  }
  return octets.size() == 4 && octets[0] == 127;
}

std::string HttpClient::Refusal(const std::string& url) {
  auto address = Parse(url);
  if (!address) return "not an http(s) address";
  if (address->scheme == "http" && !IsLoopbackHost(address->host) && !PlainHttpAllowed())
    return "plain http to " + address->host + " (only https, or http to loopback)";
  return {};
}

HttpResponse HttpClient::Fetch(const HttpRequest& request) {
  std::string refusal = Refusal(request.url);
  if (!refusal.empty()) return Failure(HttpResult::ConnectionError, "refused: " + refusal);
  if (!std::isfinite(request.timeoutSeconds) || request.timeoutSeconds <= 0.0)
    return Failure(HttpResult::ConnectionError, "invalid time-out");
  // Dereferencing is valid because an empty refusal means Parse has already succeeded on this same
  // address.
  HttpAddress address = *Parse(request.url);
  const double timeout = std::min(request.timeoutSeconds, kLongestTimeout);

  httplib::Client client(HostPort(address));
  SetTimeouts(client, timeout);
  client.set_follow_location(false);  // a redirect could lead to plain http or another host
  client.enable_server_certificate_verification(true);

  const auto started = Clock::now();
  // A server that sends a few bytes at a time could satisfy every read time-out and still run on
  // indefinitely, so both callbacks also compare the clock with this one deadline.
  const auto deadline = started + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(timeout));
  HttpResponse out;
  bool tooLarge = false, late = false;
  auto receive = [&](const char* data, size_t length) {
    // The assignment sets the flag and the negation returns false, which makes the client abandon
    // the transfer. The flag keeps the reason, since the client itself only reports a cancelled
    // request.
    if (Clock::now() > deadline) return !(late = true);
    // Tested before appending, so the body stays within the limit; a body of exactly maxBodyBytes
    // is accepted.
    if (out.body.size() + length > request.maxBodyBytes) return !(tooLarge = true);
    out.body.append(data, length);
    return true;
  };
  auto progress = [&](uint64_t, uint64_t) { return Clock::now() > deadline ? !(late = true) : true; };
  httplib::Result result = client.Get(address.target, httplib::Headers{}, receive, progress);

  // The clock is read once more, so an answer that finished arriving after the deadline also
  // counts as timed out.
  bool pastDeadline = late || Clock::now() > deadline;
  if (tooLarge)
    return Failure(HttpResult::DataProcessingError, "body larger than " + std::to_string(request.maxBodyBytes) + " bytes");
  if (pastDeadline) return Failure(HttpResult::ConnectionError, "timed out", true);
  if (!result) return Failure(HttpResult::ConnectionError, httplib::to_string(result.error()));
  out.status = result->status;
  // Redirects are not followed, so a 301 ends here as a ProtocolError like any other status
  // outside 200 to 299. The status and the body received are kept for the caller.
  if (out.status < 200 || out.status > 299) {
    out.result = HttpResult::ProtocolError;
    out.error = "HTTP status " + std::to_string(out.status);
    return out;
  }
  out.result = HttpResult::Success;
  return out;
}

void HttpClient::Send(const HttpRequest& request, Callback done) {
  std::string refusal = Refusal(request.url);
  if (!refusal.empty()) {
    engine::Log::Warn("HTTP request refused: " + refusal);
    HttpResponse response = Failure(HttpResult::ConnectionError, "refused: " + refusal);
    // Posted rather than called directly, so the callback runs from the main-thread queue whether
    // the request was refused or sent.
    engine::MainThread::Post([done = std::move(done), response] {
      if (done) done(response);
    });
    return;
  }
  // std::clamp gives no useful bound for NaN, so non-finite time-outs wait 0 seconds here and
  // Fetch then rejects them. A 10 second time-out gives a wait of 11 with the margin.
  double wait = std::isfinite(request.timeoutSeconds) ? std::clamp(request.timeoutSeconds, 0.0, kLongestTimeout) : 0.0;
  // The lambda is mutable so that done can be moved out of its capture; a const capture would be
  // copied and leave a second owner on the worker.
  RunInBackground(wait + kPostMargin, [request, done = std::move(done)]() mutable {
    HttpResponse response = Fetch(request);
    // The callback moves on, so whatever it holds is released on the main thread.
    engine::MainThread::Post([done = std::move(done), response = std::move(response)] {
      if (done) done(response);
    });
  });
}

void HttpClient::AllowPlainHttpForTests(bool on) {
  static bool hooked = (engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { PlainHttpAllowed() = false; }), true);
  (void)hooked;
  PlainHttpAllowed() = on;
}

}  // namespace services
