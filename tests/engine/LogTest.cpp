/*
 * Checks where a log message goes: the console, the engine's transcript and registered sinks. The
 * on-off switch governs the console alone, while each sink filters by its own lowest level.
 * Standard error is captured to see what was printed.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using engine::Log;
using engine::LogLevel;

class LogTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    Log::SetEnabled(false);  // as the test main leaves it
    EngineTest::TearDown();
  }
};

TEST_F(LogTest, OffSwitchSilencesOnlyTheConsole) {
  Log::SetEnabled(false);
  testsupport::LogCapture sink;
  testing::internal::CaptureStderr();
  Log::Info("quiet info");
  Log::Warn("low fuel");
  Log::Error("no road");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The transcript takes warnings and errors but no info, whereas the sink below has all three
  // lines.
  EXPECT_EQ(TranscriptKinds(), (std::vector<std::string>{"log warn low fuel", "log error no road"}));
  ASSERT_EQ(sink.lines().size(), 3u);
  EXPECT_TRUE(sink.Has(LogLevel::Info, "quiet info"));

  Log::SetEnabled(true);
  // A fresh capture, as reading the first one ended it.
  testing::internal::CaptureStderr();
  Log::Info("loud info");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud info\n");
}

TEST_F(LogTest, SinksGetTheirLevelAndUpUntilRemoved) {
  testsupport::LogCapture crashLog(LogLevel::Warning);
  Log::Info("a");
  Log::Warn("b");
  Log::Error("c");
  EXPECT_EQ(crashLog.lines(), (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Warning, "b"},
                                                                              {LogLevel::Error, "c"}}));
  int calls = 0;
  // The sink hears "d" and, once removed by its token, misses "e", so the count stays at 1.
  int token = Log::AddSink([&](LogLevel, const std::string&) { ++calls; });
  Log::Error("d");
  Log::RemoveSink(token);
  Log::Error("e");
  EXPECT_EQ(calls, 1);
}

}  // namespace
