// The HTTP client: which addresses it requests, time-outs, limits, certificate checks and the
// asynchronous form that answers on the main thread.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <thread>

#include "engine/MainThread.h"
#include "services/HttpClient.h"
#include "services/ServicesTest.h"
#include "support/LoopbackServer.h"

using namespace services;
using Clock = std::chrono::steady_clock;

namespace {

// Exercises the HTTP client from address parsing to the asynchronous answer, against servers on
// the loopback interface. Parse and Refusal are tested without any traffic, since they decide
// whether a request starts at all. Get wraps the blocking Fetch, while the Send tests run frames,
// because an answer passes through the main-thread queue. The last tests start a TLS server with a
// self-signed certificate and expect the client to break off before the request is sent.
class HttpClientTest : public servicestest::ServicesTest {
 protected:
  testsupport::LoopbackServer server;
  /// Answers come as soon as the exchange ends; the time-out only bounds a hung test, so it is long
  /// enough for a TLS handshake on a loaded machine or under emulation.
  static constexpr double kGuard = 60.0;
  // Blocks until the exchange ends or the time-out passes. The body limit defaults to 1024 bytes,
  // so a larger reply needs an explicit maxBytes.
  HttpResponse Get(const std::string& url, double timeout = kGuard, size_t maxBytes = 1024) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeout;
    request.maxBodyBytes = maxBytes;
    return HttpClient::Fetch(request);
  }
};

TEST(HttpAddressTest, ParsesOnlyPlainHttpAddresses) {
  struct Case {
    const char* url;
    bool ok;
    const char* host;
    int port;
    const char* target;
  };
  // The accepted rows show what is filled in or dropped: https without a port gives 443, a missing
  // path becomes "/", the brackets around an IPv6 host go and so does the fragment. A query
  // straight after the host gets a "/" in front, so "?q=1" becomes "/?q=1".
  const Case cases[] = {
      {"https://example.com/a/b?k=1", true, "example.com", 443, "/a/b?k=1"},
      {"HTTP://127.0.0.1:8080", true, "127.0.0.1", 8080, "/"},
      {"http://[::1]:81/x#frag", true, "::1", 81, "/x"},
      {"https://host?q=1", true, "host", 443, "/?q=1"},
      {"ftp://example.com/", false, "", 0, ""},
      {"example.com/a", false, "", 0, ""},
      {"http://127.0.0.1@evil.example/", false, "", 0, ""},  // user info hides the real host
      {"http://host:0/", false, "", 0, ""},
      {"http://host:65536/", false, "", 0, ""},
      {"http://host:/", false, "", 0, ""},
      {"http://ho st/", false, "", 0, ""},
      {"http://host/a\r\nX-Injected: 1", false, "", 0, ""},
      {"http:///path", false, "", 0, ""},
  };
  for (const Case& c : cases) {
    auto a = HttpClient::Parse(c.url);
    ASSERT_EQ(a.has_value(), c.ok) << c.url;
    // A rejected address has no parsed value, so the fields below must not be read.
    if (!c.ok) continue;
    EXPECT_EQ(a->host, c.host) << c.url;
    EXPECT_EQ(a->port, c.port) << c.url;
    EXPECT_EQ(a->target, c.target) << c.url;
  }
}

TEST(HttpAddressTest, PlainHttpOnlyToLoopbackUnlessTestsAllowIt) {
  for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "LOCALHOST", "::1"})
    EXPECT_TRUE(HttpClient::IsLoopbackHost(host)) << host;
  // "127.0.0.1.example.com" is an ordinary host name that merely starts like a loopback address,
  // so comparing the beginning of the text would not be enough. The short and out-of-range forms
  // are not valid addresses either.
  for (const char* host : {"128.0.0.1", "127.0.0.1.example.com", "127.0.0", "127.0.0.256", "0.0.0.0", "example.com"})
    EXPECT_FALSE(HttpClient::IsLoopbackHost(host)) << host;

  EXPECT_EQ(HttpClient::Refusal("https://example.com/x"), "");
  EXPECT_EQ(HttpClient::Refusal("http://127.0.0.1:9/x"), "");
  EXPECT_NE(HttpClient::Refusal("http://example.com/x?key=SECRET"), "");
  // The refusal text must not repeat the query, which can carry a key.
  EXPECT_EQ(HttpClient::Refusal("http://example.com/x?key=SECRET").find("SECRET"), std::string::npos);
  EXPECT_NE(HttpClient::Refusal("file:///etc/passwd"), "");

  engine::Engine::Reset();  // the switch must not outlive a Reset
  HttpClient::AllowPlainHttpForTests(true);
  EXPECT_EQ(HttpClient::Refusal("http://example.com/x"), "");
  engine::Engine::Reset();
  // After the Reset the same address is refused again, so one test cannot loosen the rule for the
  // next.
  EXPECT_NE(HttpClient::Refusal("http://example.com/x"), "");
}

TEST_F(HttpClientTest, AnswersErrorsRefusalsAndLimits) {
  server.Serve("/ok", "hello");
  server.Serve("/missing", "nope", 404);
  server.Serve("/big", std::string(2048, 'x'));

  HttpResponse ok = Get(server.Url("/ok"));
  EXPECT_EQ(ok.result, HttpResult::Success);
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "hello");

  HttpResponse missing = Get(server.Url("/missing"));
  // An answer with an error status is a ProtocolError, and the status is kept so the caller can
  // tell 404 from others.
  EXPECT_EQ(missing.result, HttpResult::ProtocolError);
  EXPECT_EQ(missing.status, 404);

  // The 2048-byte body is over the 1024 limit: the result is an error of its own kind and the body
  // handed back never exceeds the limit.
  HttpResponse big = Get(server.Url("/big"), kGuard, 1024);
  EXPECT_EQ(big.result, HttpResult::DataProcessingError);
  EXPECT_TRUE(big.body.size() <= 1024);
  EXPECT_EQ(Get(server.Url("/big"), kGuard, 2048).result, HttpResult::Success);  // the limit is inclusive

  // Nothing listens on this port, so the connection fails at once. It shares its result with a
  // time-out, and only timedOut tells them apart.
  HttpResponse refused = Get("http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()) + "/");
  EXPECT_EQ(refused.result, HttpResult::ConnectionError);
  EXPECT_FALSE(refused.timedOut);

  HttpResponse policy = Get("http://example.invalid/");
  EXPECT_EQ(policy.result, HttpResult::ConnectionError);
  EXPECT_NE(policy.error.find("refused"), std::string::npos);
}

TEST_F(HttpClientTest, HangingServerTimesOutOnTime) {
  server.Hang("/hang");
  auto start = Clock::now();
  HttpResponse r = Get(server.Url("/hang"), 0.3);
  double took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_EQ(r.result, HttpResult::ConnectionError);
  EXPECT_TRUE(r.timedOut);
  // The limit is 0.3 seconds. The lower bound shows that the client really waited, and the upper
  // one leaves room for a slow machine while staying far below kGuard.
  EXPECT_GE(took, 0.25);
  EXPECT_LT(took, 1.2);
}

TEST_F(HttpClientTest, SendAnswersOnTheMainThreadAfterTheFrameWaited) {
  server.Serve("/ok", "body");
  const auto mainThread = std::this_thread::get_id();
  std::optional<HttpResponse> got;
  std::thread::id answeredOn;
  HttpClient::Send({server.Url("/ok"), 1.0, 1024}, [&](const HttpResponse& r) {
    got = r;
    answeredOn = std::this_thread::get_id();
  });
  // The request counts as in flight as soon as Send returns, which is what lets the frame wait for
  // it.
  EXPECT_EQ(engine::InFlight::Count(), 1);
  RunFrames(1);  // the headless frame waits for the request; its answer is queued
  EXPECT_FALSE(got);
  // The answer has arrived but is only queued; the callback runs in the next frame.
  EXPECT_EQ(engine::MainThread::PendingCount(), 1u);
  RunFrames(1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->body, "body");
  EXPECT_EQ(answeredOn, mainThread);
}

TEST_F(HttpClientTest, SendOfARefusedAddressAnswersWithoutARequest) {
  std::optional<HttpResponse> got;
  HttpClient::Send({"http://example.invalid/?key=SECRET", 1.0, 1024}, [&](const HttpResponse& r) { got = r; });
  // A refused address starts no request, so its answer is there after one frame instead of two.
  EXPECT_EQ(engine::InFlight::Count(), 0);
  RunFrames(1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->result, HttpResult::ConnectionError);
  // Neither the refusal nor its report may put the address's key into the transcript.
  for (auto& line : engine::Transcript::Lines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

// A self-signed certificate for 127.0.0.1: no trusted authority signed it, so it must be refused.
struct SelfSigned {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  SelfSigned() {
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from now for one hour, so its dates give the client no reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer is the certificate's own subject, which is what makes it self-signed.
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above; a later change would
    // make it invalid.
    X509_sign(cert, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

TEST_F(HttpClientTest, HttpsRefusesAnUntrustedCertificate) {
  // Declared before the server, so it is destroyed after it.
  SelfSigned identity;
  httplib::SSLServer tls(identity.cert, identity.key);
  ASSERT_TRUE(tls.is_valid());
  int hits = 0;
  tls.Get("/x", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("secret", "text/plain");
  });
  // Binding here, before the thread starts, makes the port known to the test, and the system picks
  // a free one.
  int port = tls.bind_to_any_port("127.0.0.1");
  // The server needs its own thread because Get blocks this one.
  std::thread serving([&] { tls.listen_after_bind(); });
  while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  HttpResponse r = Get("https://127.0.0.1:" + std::to_string(port) + "/x");
  tls.stop();
  // The thread must be joined before it goes out of scope, or the program would terminate. It also
  // means that hits is read only after the server has finished.
  serving.join();
  EXPECT_EQ(r.result, HttpResult::ConnectionError);
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(r.error, "SSLServerVerification");  // refused for the certificate, not for anything else
}

}  // namespace
