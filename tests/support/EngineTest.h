#pragma once
// A fixture that gives each test a fresh engine, a manual wall clock, a captured transcript and an
// empty data folder of its own (never the player's real one).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Transcript.h"
#include "engine/WallClock.h"
#include "support/TempDir.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Transcript lines without their time stamps.
  static std::vector<std::string> TranscriptKinds();
  /// 2026-01-05 10:00:00 UTC, offset 0.
  static engine::WallClock::TimePoint StartTime();
  /// The test's data folder (engine::Paths::DataDir() during the test).
  const std::string& DataDir() const { return dataDir_->path(); }

 private:
  std::unique_ptr<TempDir> dataDir_;
};

}  // namespace testsupport
