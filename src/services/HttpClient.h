#pragma once
// HTTP GET over cpp-httplib with OpenSSL. Only https:// with certificate checks, and http:// to
// the loopback host, are requested; every request carries its own time-out and body limit.
// Log lines name the host only: addresses may carry keys in their query.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace services {

/// How a request ended, numbered as the game's network code expects them.
enum class HttpResult { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3, DataProcessingError = 4 };

/// The parts of an http(s) address.
struct HttpAddress {
  std::string scheme;  // "http" or "https"
  std::string host;    // without brackets for IPv6
  int port = 0;        // 80 / 443 when not given
  std::string target;  // path and query, "/" at least
};

struct HttpRequest {
  std::string url;
  /// Whole-request time-out in real seconds (connection, waiting and reading together); at most a day.
  double timeoutSeconds = 10.0;
  /// Bodies longer than this fail with DataProcessingError.
  size_t maxBodyBytes = 8u << 20;
};

struct HttpResponse {
  HttpResult result = HttpResult::InProgress;
  /// The HTTP status; 0 when no answer came.
  int status = 0;
  std::string body;
  /// Why it failed (no address in it); empty on success.
  std::string error;
  /// The request's time-out passed before it ended.
  bool timedOut = false;
  bool ok() const { return result == HttpResult::Success; }
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  /// Splits an http(s) address; nothing for other schemes, user info, or a malformed host or port.
  static std::optional<HttpAddress> Parse(const std::string& url);
  /// True for 127.0.0.0/8, ::1 and "localhost".
  static bool IsLoopbackHost(const std::string& host);
  /// Why this address would not be requested ("" when it would): not http(s), or plain http off loopback.
  static std::string Refusal(const std::string& url);
  /// Blocks until the request ends: for tools and worker threads.
  static HttpResponse Fetch(const HttpRequest& request);
  /// Requests on a worker thread; done runs on the main thread at a later frame's drain. The
  /// headless loop waits for the request (up to its time-out) at the end of each frame.
  static void Send(const HttpRequest& request, Callback done);
  /// Tests only: lets plain http reach hosts other than loopback. Cleared by Engine::Reset.
  static void AllowPlainHttpForTests(bool on);
};

}  // namespace services
