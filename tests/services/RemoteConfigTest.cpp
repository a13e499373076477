// The remote-configuration service: defaults, typed reads, fetch from a file or a loopback
// server, activation, and completions on the main thread for success, failure and time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/Paths.h"
#include "services/RemoteConfigService.h"
#include "services/ServicesTest.h"
#include "support/LoopbackServer.h"

using namespace services;
using nlohmann::json;

namespace {

// Sets defaults on a RemoteConfigService, points it at a file or loopback URL, fetches, and checks
// what the getters return before and after Activate. FetchNow is the shared path: it starts a
// fetch, runs engine frames until the callback has answered, and hands back that result. The
// per-call callback fills results and the listener from SetUp fills heard, so both delivery routes
// are compared on each fetch. Fetched values reach the getters only once Activate has run.
class RemoteConfigTest : public servicestest::ServicesTest {
 protected:
  RemoteConfigService config;
  testsupport::LoopbackServer server;
  std::vector<FetchResult> results;
  std::vector<FetchResult> heard;
  // Taken while the fixture is constructed, on the thread that runs the test body and its frames.
  std::thread::id mainThread = std::this_thread::get_id();
  // Not reset between fetches, so a single answer on another thread also fails the later FetchNow
  // calls of the same test.
  bool offMainThread = false;

  void SetUp() override {
    ServicesTest::SetUp();
    config.SetDefaults({{"Flag", true}, {"Count", 7}, {"Ratio", 0.5}, {"Name", "base"}, {"Record", {{"a", 1}}}});
    config.AddFetchListener([this](const FetchResult& r) { heard.push_back(r); });
  }
  // Fetches and runs frames until the answer came; fails the test past maxFrames.
  FetchResult FetchNow(int maxFrames = 5) {
    // Both lists start empty because the wait below ends at the first entry in results, and the
    // size comparison must count this fetch alone.
    results.clear();
    heard.clear();
    config.Fetch([this](const FetchResult& r) {
      if (std::this_thread::get_id() != mainThread) offMainThread = true;
      results.push_back(r);
    });
    // Checked before a frame has run: the request is already pending, yet its callback must wait
    // for a later frame.
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Pending);
    EXPECT_TRUE(results.empty()) << "answered inside Fetch";
    // A handful of frames is enough even for a slow request, since headless frames wait for
    // requests in flight.
    EXPECT_TRUE(RunUntil([&] { return !results.empty(); }, maxFrames));
    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(heard.size(), results.size());
    // Without an answer the wait above has already failed the test; the empty result avoids
    // calling back() on an empty vector.
    return results.empty() ? FetchResult{} : results.back();
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    std::string path = dataDir + "/" + name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a fetch can read it.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(RemoteConfigTest, DefaultsReadTypedWithTheirSource) {
  EXPECT_EQ(config.GetBool("Flag"), true);
  EXPECT_EQ(config.GetLong("Count"), 7);
  EXPECT_EQ(config.GetDouble("Ratio"), 0.5);
  EXPECT_EQ(config.GetString("Name"), "base");
  EXPECT_EQ(config.GetString("Record"), R"({"a":1})");
  EXPECT_EQ(config.GetSource("Count"), ConfigSource::Default);
  // A key without a default still reads as an empty string or false, while the integer getter
  // returns nullopt, so only GetSource tells a missing key from a stored false.
  EXPECT_EQ(config.GetSource("Nothing"), ConfigSource::Static);
  EXPECT_EQ(config.GetString("Nothing"), "");
  EXPECT_EQ(config.GetBool("Nothing"), false);
  EXPECT_EQ(config.GetLong("Nothing"), std::nullopt);
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::NoFetchYet);
}

TEST_F(RemoteConfigTest, TextConversions) {
  struct Case {
    json value;
    std::optional<bool> b;
    std::optional<int64_t> l;
    std::optional<double> d;
  };
  // One value is read three ways, and nullopt means that reading refuses it. " -42 " loses its
  // spaces and gives -42 and -42.0 but no bool. "9223372036854775808" is 2^63, one past the
  // largest int64_t, so only the double holds it. "1e3" likewise is a double but no integer.
  const Case cases[] = {
      {"YES", true, std::nullopt, std::nullopt},
      {" off ", false, std::nullopt, std::nullopt},
      {"maybe", std::nullopt, std::nullopt, std::nullopt},
      {1, true, 1, 1.0},
      {" -42 ", std::nullopt, -42, -42.0},
      {"+5", std::nullopt, 5, 5.0},
      {"+-5", std::nullopt, std::nullopt, std::nullopt},
      {4294967301LL, std::nullopt, 4294967301LL, 4294967301.0},  // 2^32 + 5: the client decides about 32 bits
      {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
      {2.5, std::nullopt, std::nullopt, 2.5},
      {"1e3", std::nullopt, std::nullopt, 1000.0},
      {"inf", std::nullopt, std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    config.SetDefaults({{"k", c.value}});
    EXPECT_EQ(config.GetBool("k"), c.b) << c.value;
    EXPECT_EQ(config.GetLong("k"), c.l) << c.value;
    EXPECT_EQ(config.GetDouble("k"), c.d) << c.value;
  }
}

TEST_F(RemoteConfigTest, FileFetchIsStagedUntilActivated) {
  // "Record" is a real object and "Text" a string that contains JSON; both must come back from
  // GetString as plain compact text.
  config.SetSource(WriteFile("remote.json", R"({"Count": 12, "Name": "far", "Record": {"a": 2}, "Text": "{\"a\":3}"})"));
  FetchResult r = FetchNow();
  EXPECT_EQ(r.status, FetchStatus::Success);
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Success);
  EXPECT_EQ(config.GetLong("Count"), 7);  // fetched, not active yet
  ASSERT_TRUE(config.Activate());
  EXPECT_FALSE(config.Activate());  // nothing new since
  EXPECT_EQ(config.GetLong("Count"), 12);
  EXPECT_EQ(config.GetSource("Count"), ConfigSource::Remote);
  EXPECT_EQ(config.GetString("Record"), R"({"a":2})");
  EXPECT_EQ(config.GetString("Text"), R"({"a":3})");
  // The file has no "Flag", so activation overlays the remote values on the defaults instead of
  // replacing the whole set.
  EXPECT_EQ(config.GetSource("Flag"), ConfigSource::Default);
}

TEST_F(RemoteConfigTest, LoopbackFetchThroughTheLaunchOption) {
  server.Serve("/values.json", R"({"Flag": false, "Ratio": 0.25})");
  // The service was constructed before this option is set and SetSource is not called, so the
  // option has to be looked up no earlier than the fetch.
  engine::LaunchOptions::Set("remote-config", server.Url("/values.json"));
  EXPECT_EQ(FetchNow().status, FetchStatus::Success);
  EXPECT_EQ(server.Hits("/values.json"), 1);
  config.Activate();
  EXPECT_EQ(config.GetBool("Flag"), false);
  EXPECT_EQ(config.GetDouble("Ratio"), 0.25);
}

TEST_F(RemoteConfigTest, FailuresKeepTheDefaults) {
  server.Serve("/array", "[1, 2]");
  server.Serve("/broken", "{not json");
  // The body is a valid empty object, so only the status 500 can make this fetch fail.
  server.Serve("/error", "{}", 500);
  // An object holding tens of thousands of nested arrays: refused before the parser recurses.
  server.Serve("/deep", "{\"k\": " + std::string(58000, '[') + std::string(58000, ']') + "}");
  const int closed = testsupport::LoopbackServer::ClosedPort();
  struct Case {
    std::string source;
    FetchFailure failure;
  };
  // BadData means an answer arrived but is not a usable object; Unreachable also covers an absent
  // file and an HTTP error status.
  const Case cases[] = {
      {"", FetchFailure::NoSource},
      {dataDir + "/absent.json", FetchFailure::Unreachable},
      {server.Url("/array"), FetchFailure::BadData},
      {server.Url("/broken"), FetchFailure::BadData},
      {server.Url("/error"), FetchFailure::Unreachable},
      {"http://127.0.0.1:" + std::to_string(closed) + "/v.json", FetchFailure::Unreachable},
      {"http://example.invalid/v.json", FetchFailure::Unreachable},  // refused: plain http off loopback
      {server.Url("/deep"), FetchFailure::BadData},
      {"ftp://127.0.0.1/v.json", FetchFailure::UnsupportedScheme},
  };
  // One service runs through the whole table, so a failed fetch must also leave it able to start
  // the next one.
  for (const Case& c : cases) {
    config.SetSource(c.source);
    FetchResult r = FetchNow();
    EXPECT_EQ(r.status, FetchStatus::Failure) << c.source;
    EXPECT_EQ(r.failure, c.failure) << c.source;
    EXPECT_FALSE(config.Activate()) << c.source;
    EXPECT_EQ(config.GetLong("Count"), 7) << c.source;
  }
}

TEST_F(RemoteConfigTest, HangingServerTimesOutAtTheInjectedTimeout) {
  EXPECT_EQ(config.FetchTimeout(), 3.0);
  config.SetFetchTimeout(0.3);
  config.SetFetchTimeout(-1.0);  // ignored
  EXPECT_EQ(config.FetchTimeout(), 0.3);
  server.Hang("/slow");
  config.SetSource(server.Url("/slow"));
  // Real time is measured, because the engine's frames advance by a fixed 1/60 s however long they
  // wait.
  auto start = std::chrono::steady_clock::now();
  FetchResult r = FetchNow();
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.failure, FetchFailure::TimedOut);
  // The bound lies between the injected 0.3 s and the default 3.0 s, so falling back to the
  // default would fail here.
  EXPECT_LT(took, 1.5);
  EXPECT_EQ(config.GetLong("Count"), 7);
}

TEST_F(RemoteConfigTest, AnswerAfterTheServiceIsGoneIsDropped) {
  // Held by pointer so that it can be destroyed while its fetch is still unanswered; no frame runs
  // between Fetch and reset.
  auto gone = std::make_unique<RemoteConfigService>();
  bool called = false;
  gone->SetSource(WriteFile("remote.json", "{}"));
  gone->Fetch([&](const FetchResult&) { called = true; });
  gone.reset();
  // Gives a late answer the frames in which it would be delivered.
  RunFrames(3);
  EXPECT_FALSE(called);
}

}  // namespace
