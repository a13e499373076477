// The analytics sinks: the exact line format, readiness after its delay, order kept, the
// installation id, and the crash log.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Time.h"
#include "services/AnalyticsService.h"
#include "services/ServicesTest.h"

using namespace services;
using nlohmann::ordered_json;

namespace {

// Checks the text that the analytics sinks and the crash log append to files in the test's data
// folder. The format is tested on the static FormatLine alone; the other tests run frames until a
// service is ready, log, and read the files back through Lines. Services write to one shared file,
// so the order of lines across them matters too. An event logged before readiness is refused and a
// callback is answered on a later frame, so tests must run frames between the steps.
class AnalyticsTest : public servicestest::ServicesTest {
 protected:
  // A file that does not exist gives an empty list, so a missing log shows up as a wrong line
  // count.
  std::vector<std::string> Lines(std::string_view file) {
    std::ifstream in(dataDir + "/" + std::string(file));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

TEST(AnalyticsLineTest, ExactShapeWithParametersInOrder) {
  ordered_json params = ordered_json::object();
  params["level"] = "3";
  params["param_coin"] = 120;
  params["value"] = 0.5;
  params["a_first"] = true;
  // The time is rounded to three decimals, 12.3456 to 12.346. The keys keep their order of
  // insertion, so "a_first" stays last; a sorting JSON type would move it to the front.
  EXPECT_EQ(AnalyticsService::FormatLine(12.3456, "analytics", "level_start", params),
            R"({"t": 12.346, "service": "analytics", "event": "level_start", "params": {"level": "3", "param_coin": 120, "value": 0.5, "a_first": true}})");
  EXPECT_EQ(AnalyticsService::FormatLine(0, "crash", "ev\"n", ordered_json::object()),
            R"({"t": 0.000, "service": "crash", "event": "ev\"n", "params": {}})");
  // Parameters that are not an object, here an array, are written as an empty object, so "params"
  // keeps one type.
  EXPECT_EQ(AnalyticsService::FormatLine(1, "analytics", "x", ordered_json::array({1})),
            R"({"t": 1.000, "service": "analytics", "event": "x", "params": {}})");
  // Text that is not UTF-8 must not throw: it is written with replacement characters.
  ordered_json bad = ordered_json::object();
  bad["name"] = std::string("\xff\xfe");
  std::string line = AnalyticsService::FormatLine(1, "analytics", std::string("e\xff"), bad);
  EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST_F(AnalyticsTest, NothingIsWrittenUntilReadyThenLinesKeepTheirOrder) {
  AnalyticsService analytics("analytics");
  AnalyticsService second("analytics2");
  // Refused, not queued: the file later holds exactly three lines and "early" is not among them.
  EXPECT_FALSE(analytics.LogEvent("early"));
  int readyCalls = 0;
  analytics.Initialize(0.5f, [&] { ++readyCalls; });
  second.Initialize();
  RunUntil([&] { return engine::Time::unscaledTime >= 0.45; });
  EXPECT_FALSE(analytics.IsReady());
  EXPECT_TRUE(second.IsReady());
  RunUntil([&] { return analytics.IsReady(); }, 10);
  EXPECT_EQ(readyCalls, 1);

  ordered_json p = ordered_json::object();
  p["level"] = 1;
  EXPECT_TRUE(analytics.LogEvent("first_open"));
  EXPECT_TRUE(second.LogEvent("coin_sinks", p));
  EXPECT_TRUE(analytics.LogEvent("level_start", p));
  auto lines = Lines(AnalyticsService::kFileName);
  ASSERT_EQ(lines.size(), 3u);
  // No frame has run since the event was logged, so the clock still shows the time stamped on the
  // line.
  EXPECT_EQ(lines[0], AnalyticsService::FormatLine(engine::Time::unscaledTime, "analytics", "first_open", {}));
  EXPECT_NE(lines[1].find(R"("service": "analytics2", "event": "coin_sinks", "params": {"level": 1})"), std::string::npos);
  EXPECT_NE(lines[2].find(R"("event": "level_start")"), std::string::npos);
  for (auto& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST_F(AnalyticsTest, ReadinessIsCancelledWithTheService) {
  auto service = std::make_unique<AnalyticsService>("analytics");
  bool called = false;
  service->Initialize(0.1f, [&] { called = true; });
  service.reset();
  // Twenty frames last about 0.33 seconds, well past the 0.1 second delay, so a callback that was
  // still pending would have fired.
  RunFrames(20);
  EXPECT_FALSE(called);
}

TEST_F(AnalyticsTest, InstanceIdIsKeptInTheDataFolder) {
  AnalyticsService analytics("analytics");
  std::vector<std::string> ids;
  // Asked before Initialize, the request is still answered, but with an empty id.
  analytics.RequestInstanceId([&](const std::string& id) { ids.push_back(id); });
  analytics.Initialize();
  RunFrames(1);
  analytics.RequestInstanceId([&](const std::string& id) { ids.push_back(id); });
  EXPECT_EQ(ids.size(), 1u);  // answers arrive at a drain, never inside the call
  RunFrames(1);
  // A second service object stands for a restart of the app. It must find the id stored by the
  // first and not make a new one.
  AnalyticsService again("analytics");
  again.Initialize();
  RunFrames(1);
  again.RequestInstanceId([&](const std::string& id) { ids.push_back(id); });
  RunFrames(1);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], "");
  EXPECT_EQ(ids[1].size(), 32u);
  EXPECT_EQ(ids[1].find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(ids[2], ids[1]);
}

TEST_F(AnalyticsTest, CrashLogWritesOneStampedLinePerEntry) {
  // Sixty frames bring the clock to the 1.000 stamped on both lines.
  RunFrames(60);
  CrashLog::Write("first");
  CrashLog::Write("two\nlines\r");
  auto lines = Lines(CrashLog::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[1.000] first");
  // The line feed and the carriage return each become a space, so one entry stays one line in the
  // file.
  EXPECT_EQ(lines[1], "[1.000] two lines ");
}

}  // namespace
