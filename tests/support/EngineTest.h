#pragma once
// A fixture that gives each test a fresh engine, a manual wall clock and a captured transcript.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Transcript.h"
#include "engine/WallClock.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Transcript lines without their time stamps.
  static std::vector<std::string> TranscriptKinds();
  /// 2026-01-05 10:00:00 UTC, offset 0.
  static engine::WallClock::TimePoint StartTime();
};

}  // namespace testsupport
