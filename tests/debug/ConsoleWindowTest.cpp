// The window's console line, driven through the engine's key and text input as the desktop
// front-end feeds it: the backquote opens it, typed text and Backspace edit it, Return runs it with
// the script's echo and answer, Escape closes it.
#include <gtest/gtest.h>

#ifdef VEXLO_DEV_TOOLS
#include "debug/CheatGame.h"
#include "debug/ConsoleWindow.h"
#include "engine/Driver.h"
#include "engine/Input.h"
#include "support/EngineTest.h"

namespace {

using namespace Vexlo;
using engine::Input;
using engine::KeyCode;

class ConsoleWindowTest : public testsupport::EngineTest {};

TEST_F(ConsoleWindowTest, TheBackquoteOpensALineThatRunsOnReturn) {
  CheatGame::RegisterCommands();
  ConsoleWindow* console = ConsoleWindow::Install();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(ConsoleWindow::Install(), console);
  EXPECT_FALSE(console->IsOpen());
  Input::QueueText("Coin 9");  // typed while closed: not taken
  engine::Driver::Frames(1);
  Input::QueueKeyUp(KeyCode::BackQuote);
  engine::Driver::Frames(1);
  ASSERT_TRUE(console->IsOpen());
  EXPECT_TRUE(console->field->isFocused());
  EXPECT_EQ(console->field->text(), "");
  Input::QueueText("Coin 5x");
  Input::QueueKeyUp(KeyCode::Backspace);
  engine::Driver::Frames(1);
  EXPECT_EQ(console->field->text(), "Coin 5");
  Input::QueueKeyUp(KeyCode::Return);
  engine::Driver::Frames(1);
  const auto lines = TranscriptKinds();
  const auto echo = std::find(lines.begin(), lines.end(), "input console Coin 5");
  ASSERT_NE(echo, lines.end());
  EXPECT_NE(std::find(echo, lines.end(), "console coins 5 added, balance 5"), lines.end());
  EXPECT_EQ(console->answer->text(), "coins 5 added, balance 5");
  EXPECT_EQ(console->field->text(), "");
  Input::QueueKeyUp(KeyCode::Escape);
  engine::Driver::Frames(1);
  EXPECT_FALSE(console->IsOpen());
}

}  // namespace
#endif
