// The script's screenshot line and the key releases a front-end feeds, headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Driver.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Script.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

class ScriptScreenshotTest : public testsupport::EngineTest {};

TEST_F(ScriptScreenshotTest, HeadlessItIsEchoedWarnsAndWritesNothing) {
  std::string error;
  const std::string file = DataDir() + "/shot.png";
  auto lines = engine::Script::Parse("screenshot " + file + "\nquit\n", error);
  ASSERT_TRUE(lines) << error;
  testsupport::LogCapture log(engine::LogLevel::Warning);
  engine::ScriptRunner runner(std::move(*lines), -1);
  while (runner.Step()) {
  }
  EXPECT_TRUE(runner.quitRequested());
  EXPECT_EQ(TranscriptKinds().front(), "input screenshot " + file);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "screenshot " + file));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ScriptScreenshotTest, AFrontEndReceivesTheFileAndAScreenshotNeedsOne) {
  std::string error;
  EXPECT_FALSE(engine::Script::Parse("screenshot\n", error));
  EXPECT_EQ(error, "line 1: cannot read 'screenshot'");
  std::string written;
  engine::Driver::SetScreenshot([&](const std::string& f) {
    written = f;
    return std::string();
  });
  engine::Driver::Screenshot("home.png");
  engine::Driver::SetScreenshot({});
  EXPECT_EQ(written, "home.png");
}

TEST_F(ScriptScreenshotTest, KeyReleasesShowInTheNextFrameOnly) {
  engine::EventSystem::Install();  // the input phase that applies them
  engine::Input::QueueKeyUp(engine::KeyCode::Escape);
  EXPECT_FALSE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
  engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
  EXPECT_FALSE(engine::Input::GetKeyUp(engine::KeyCode::Return));
  engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_FALSE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
}

}  // namespace
