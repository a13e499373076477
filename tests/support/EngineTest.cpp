/*
 * Sets up the engine state for each test and takes it down in a fixed order: the engine is reset
 * while the temporary folder still exists, and only then is the path cleared and the folder
 * released.
 */
#include "support/EngineTest.h"

#include <chrono>

#include "engine/Paths.h"

namespace testsupport {

void EngineTest::SetUp() {
  engine::Engine::Reset();
  dataDir_ = std::make_unique<TempDir>();
  engine::Paths::SetDataDir(dataDir_->path());
  engine::Engine::SetHeadless(true);
  engine::WallClock::UseManual(StartTime(), 0);
  engine::Transcript::Clear();
  engine::Transcript::Capture(true);
}

void EngineTest::TearDown() {
  engine::Engine::Reset();
  engine::Transcript::Capture(false);
  engine::Transcript::Clear();
  engine::Paths::SetDataDir({});
  dataDir_.reset();
}

std::vector<std::string> EngineTest::TranscriptKinds() {
  std::vector<std::string> out;
  // The text starts two characters past the first ']', which skips the bracket and one space.
  for (auto& line : engine::Transcript::Lines()) out.push_back(line.substr(line.find(']') + 2));
  return out;
}

engine::WallClock::TimePoint EngineTest::StartTime() {
  using namespace std::chrono;
  return engine::WallClock::TimePoint(sys_days{year{2026} / 1 / 5}.time_since_epoch() + hours(10));
}

}  // namespace testsupport
