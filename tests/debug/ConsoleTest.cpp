// The console registry: argument counts, the readers and their notes, a missing word answered by
// the usage before anything changes, errors kept inside the console; the script's console line,
// its echo and its answers.
#include <gtest/gtest.h>

#ifdef VEXLO_DEV_TOOLS
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Script.h"
#include "services/Console.h"
#include "support/EngineTest.h"

namespace {

using services::Console;

// Commands are registered by name with help text, argument names, a minimum and maximum word count
// and a function; Run splits a line, checks it and returns the function's text. The tests use
// small commands that count their calls, so they can tell an answer given by the console from one
// given by the command. The last test goes through the script runner, which reaches a console only
// through the function set with SetConsole.
class ConsoleTest : public testsupport::EngineTest {};

TEST_F(ConsoleTest, RegistersRunsAndListsCommands) {
  int runs = 0;
  auto echo = [&runs](const Console::Args& a) {
    ++runs;
    return "added " + std::to_string(a.Int(0));
  };
  EXPECT_TRUE(Console::Register("coins", {"adds coins", "n", 0, 1, echo}));
  // Refused in turn are a name already taken, a name with a space, a missing function, and a
  // minimum above the maximum.
  EXPECT_FALSE(Console::Register("coins", {"again", "", 0, 1, echo}));
  EXPECT_FALSE(Console::Register("two words", {"", "", 0, 0, echo}));
  EXPECT_FALSE(Console::Register("empty", {"", "", 0, 0, nullptr}));
  EXPECT_FALSE(Console::Register("inverted", {"", "", 2, 1, echo}));
  EXPECT_TRUE(Console::Register("boom", {"throws", "", 0, 0, [](const Console::Args&) -> std::string {
                                           throw std::runtime_error("bad");
                                         }}));
  // Extra spaces around and between words are ignored.
  EXPECT_EQ(Console::Run("  coins   50 "), "added 50");
  EXPECT_EQ(Console::Run("boom"), "error: bad");
  // An unknown or empty line gives no value at all, which a caller can tell apart from a command's
  // answer or error text.
  EXPECT_EQ(Console::Run("unknown"), std::nullopt);
  EXPECT_EQ(Console::Run(""), std::nullopt);
  // Help is sorted by name, not by order of registration.
  EXPECT_EQ(Console::Help(), (std::vector<std::string>{"boom - throws", "coins - adds coins"}));
  EXPECT_EQ(Console::Usage("coins"), "usage: coins n");
  // Only the one valid coins line ran the function; listing help and usage does not call it.
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(Console::Unregister("boom"));
  EXPECT_EQ(Console::Run("boom"), std::nullopt);
  // An engine reset empties the registry, so commands must be registered again after it.
  engine::Engine::Reset();
  EXPECT_EQ(Console::Run("coins 1"), std::nullopt);
}

TEST_F(ConsoleTest, CountsAndReadersAnswerBeforeTheCommandChangesAnything) {
  int changes = 0;
  Console::Register("pair", {"two numbers", "n m", 0, 2, [&changes](const Console::Args& a) {
                               // Both words are read before anything changes. The minimum is 0, so
                               // "pair 2" passes the count check, and it is the read of the
                               // missing second word that ends the command with its usage.
                               const int32_t n = a.Int(0), m = a.Int(1);
                               ++changes;
                               return std::to_string(n + m);
                             }});
  Console::Register("scale", {"a float", "x", 1, 1, [](const Console::Args& a) { return std::to_string(a.Float(0)); }});
  struct Case {
    const char* line;
    const char* answer;
  };
  // A word that cannot be read counts as 0, and its note is put before the answer, one note per
  // bad word in reading order. 2147483648 is one more than a 32-bit integer holds, so it is
  // treated the same way.
  const Case cases[] = {
      {"pair 2 3", "5"},
      {"pair +2 -3", "-1"},
      {"pair x 3", "'x' is not a whole number, read as 0; 3"},
      {"pair 2147483648 1", "'2147483648' is not a whole number, read as 0; 1"},
      {"pair 1.5 a", "'1.5' is not a whole number, read as 0; 'a' is not a whole number, read as 0; 0"},
      {"pair 2", "usage: pair n m"},
      {"pair", "usage: pair n m"},
      {"pair 1 2 3", "usage: pair n m"},
      {"scale 0.5", "0.500000"},
      {"scale nan", "nan"},
      {"scale one", "'one' is not a number, read as 0; 0.000000"},
      {"scale", "usage: scale x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Console::Run(c.line), c.answer) << c.line;
  EXPECT_EQ(changes, 5);  // only the lines that read both words
}

TEST_F(ConsoleTest, TheScriptLineIsEchoedAndEachAnswerWritten) {
  std::string error;
  auto lines = engine::Script::Parse("wait 0\nconsole Coin 250\n", error);
  ASSERT_TRUE(lines) << error;
  EXPECT_EQ((*lines)[1].kind, engine::ScriptLine::Kind::Console);
  // A console line needs a command after the keyword; a bare one is rejected when the script is
  // parsed.
  EXPECT_FALSE(engine::Script::Parse("console\n", error));
  EXPECT_EQ(error, "line 1: cannot read 'console'");

  // This runner must finish before SetConsole is called, since it shows what a script gets when no
  // console is set.
  engine::ScriptRunner without(*lines, -1);
  while (without.HasScript()) without.Step();
  engine::ScriptRunner::SetConsole([](const std::string& line) { return std::vector<std::string>{"heard " + line, "done"}; });
  engine::ScriptRunner with(*lines, -1);
  while (with.HasScript()) with.Step();
  std::vector<std::string> console;
  for (const std::string& line : TranscriptKinds())
    if (line.rfind("console", 0) == 0 || line.rfind("input console", 0) == 0) console.push_back(line);
  // The first two entries come from the run without a console, the other three from the run with
  // one, where each returned string becomes its own line.
  EXPECT_EQ(console, (std::vector<std::string>{"input console Coin 250", "console unavailable", "input console Coin 250",
                                               "console heard Coin 250", "console done"}));
}

}  // namespace
#endif
