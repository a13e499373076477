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
  // Step() does its work inside the condition, so the empty body runs the script on until Step()
  // returns false; the quit line is what ends this one.
  while (runner.Step()) {
  }
  EXPECT_TRUE(runner.quitRequested());
  // Reading front() also pins the order: the echo comes before anything else in the transcript.
  EXPECT_EQ(TranscriptKinds().front(), "input screenshot " + file);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "screenshot " + file));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ScriptScreenshotTest, AFrontEndReceivesTheFileAndAScreenshotNeedsOne) {
  std::string error;
  EXPECT_FALSE(engine::Script::Parse("screenshot\n", error));
  EXPECT_EQ(error, "line 1: cannot read 'screenshot'");
  std::string written;
  // The handler answers with an empty string for success; the next test returns a reason instead.
  engine::Driver::SetScreenshot([&](const std::string& f) {
    written = f;
    return std::string();
  });
  engine::Driver::Screenshot("home.png");
  // The lambda refers to the local written, so the driver must let go of it before this test
  // returns, or a later shot could write to a dead string.
  engine::Driver::SetScreenshot({});
  EXPECT_EQ(written, "home.png");
}

TEST_F(ScriptScreenshotTest, AShotThatCannotBeWrittenEndsTheRunWithItsReason) {
  std::string error;
  // The wait catches a run that goes on after the failure: its frames would lift framesRun() above
  // 0.
  auto lines = engine::Script::Parse("screenshot /none/shot.png\nwait 5\n", error);
  ASSERT_TRUE(lines) << error;
  engine::Driver::SetScreenshot([](const std::string& f) { return "screenshot " + f + ": cannot write"; });
  engine::ScriptRunner runner(std::move(*lines), -1);
  while (runner.Step()) {
  }
  engine::Driver::SetScreenshot({});
  EXPECT_EQ(runner.failure(), "screenshot /none/shot.png: cannot write");
  EXPECT_EQ(runner.framesRun(), 0) << "the run went on after the failed shot";
}

// A line that cannot be read is named, with what would have been read; numbers stay within bounds.
TEST_F(ScriptScreenshotTest, BadLinesAreNamedWithWhatTheyMayHold) {
#ifdef VEXLO_DEV_TOOLS
  // The two lists differ in one entry, check ui, which is offered only with the developer tools
  // built in.
  const std::string commands =
      " (commands: wait S, tap PATH, tapat X Y, drag X1 Y1 X2 Y2, swipe PATH up|down|left|right, focus lost S, dump ui, dump scene, check ui, screenshot FILE, quit)";
#else
  const std::string commands =
      " (commands: wait S, tap PATH, tapat X Y, drag X1 Y1 X2 Y2, swipe PATH up|down|left|right, focus lost S, dump ui, dump scene, screenshot FILE, quit)";
#endif
  const std::pair<std::string, std::string> cases[] = {
      {"wait 1\nfly away\n", "line 2: unknown command 'fly' in 'fly away'" + commands},
      {"\x01\xff go\n", "line 1: unknown command '\?\?' in '\?\? go'" + commands},
      {"tapat 1e308 4\n", "line 1: cannot read 'tapat 1e308 4' (pixels from -1000000 to 1000000)"},
      {"drag 0 0 nan 1\n", "line 1: cannot read 'drag 0 0 nan 1' (pixels from -1000000 to 1000000)"},
      {"wait -1\n", "line 1: cannot read 'wait -1' (seconds from 0 to 31622400)"},
      {"tap " + std::string(200, 'a') + "\nquit now\n", "line 2: cannot read 'quit now'"},
      {std::string(100, 'z') + "\n", "line 1: unknown command '" + std::string(80, 'z') + "...' in '" +
                                          std::string(80, 'z') + "...'" + commands},
  };
  for (const auto& [text, message] : cases) {
    // A fresh string for each case, so a message left by the one before cannot pass for this one.
    std::string error;
    EXPECT_FALSE(engine::Script::Parse(text, error)) << text;
    EXPECT_EQ(error, message);
  }
  std::string error;
  // Both bounds are themselves allowed, and a drag may start off the screen at negative pixels.
  EXPECT_TRUE(engine::Script::Parse("tapat -1000000 1000000\ndrag -5 -5 5000 -300\n", error)) << error;
}

TEST_F(ScriptScreenshotTest, KeyReleasesShowInTheNextFrameOnly) {
  engine::EventSystem::Install();  // the input phase that applies them
  engine::Input::QueueKeyUp(engine::KeyCode::Escape);
  // Queuing alone changes nothing a reader can see; the release shows once a frame has run its
  // input phase.
  EXPECT_FALSE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
  engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
  EXPECT_FALSE(engine::Input::GetKeyUp(engine::KeyCode::Return));
  // The second frame has no release queued, so the flag of the first must be gone.
  engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_FALSE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
}

}  // namespace
