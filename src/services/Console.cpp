/*
 * Keeps a table of named commands and runs typed lines against it. Run splits a line into words,
 * finds the command, checks the word count and calls it with an Args object. The Args readers
 * report back in two ways: a badly typed word leaves a note that Run puts before the answer, and a
 * missing word throws, which Run turns into the usage line.
 */
#include "services/Console.h"

#ifdef VEXLO_DEV_TOOLS
#include <charconv>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/Engine.h"

namespace services {
namespace {

std::map<std::string, Console::CommandDef>& Commands() {
  static std::map<std::string, Console::CommandDef> commands;
  // The static's initializer runs once, so the Reset hook is added a single time, on first use of
  // the table.
  static bool hooked = (engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { commands.clear(); }), true);
  (void)hooked;
  return commands;
}

/// Thrown by a reader past the last word; Run answers with the usage.
struct MissingArgument {};

std::string UsageLine(const std::string& name, const Console::CommandDef& def) {
  return "usage: " + name + (def.usage.empty() ? "" : " " + def.usage);
}

}  // namespace

const std::string& Console::Args::At(size_t i) const {
  if (i >= words_.size()) throw MissingArgument{};
  return words_[i];
}

const std::string& Console::Args::Text(size_t i) const { return At(i); }

int32_t Console::Args::Int(size_t i) const {
  const std::string& word = At(i);
  int32_t value = 0;
  // from_chars does not accept a leading plus, so it is stepped over: "+5" reads 5. A lone "+" is
  // kept and fails.
  const char* begin = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, word.data() + word.size(), value);
  // The whole word must be used up, so "12x" is noted and reads 0, as does a number too large for
  // 32 bits.
  if (ec == std::errc() && end == word.data() + word.size()) return value;
  notes_.push_back("'" + word + "' is not a whole number, read as 0");
  return 0;
}

float Console::Args::Float(size_t i) const {
  const std::string& word = At(i);
  char* end = nullptr;
  const float value = std::strtof(word.c_str(), &end);
  if (!word.empty() && end == word.c_str() + word.size()) return value;
  notes_.push_back("'" + word + "' is not a number, read as 0");
  return 0.0f;
}

bool Console::Register(const std::string& name, CommandDef def) {
  if (name.empty() || name.find_first_of(" \t\r\n") != std::string::npos || !def.command || def.minArgs > def.maxArgs)
    return false;
  // emplace leaves an existing entry untouched, so a taken name keeps its first command.
  return Commands().emplace(name, std::move(def)).second;
}

bool Console::Unregister(const std::string& name) { return Commands().erase(name) > 0; }

std::optional<std::string> Console::Run(const std::string& line) {
  std::istringstream in(line);
  std::string name, word;
  if (!(in >> name)) return std::nullopt;
  auto it = Commands().find(name);
  if (it == Commands().end()) return std::nullopt;
  std::vector<std::string> words;
  while (in >> word) words.push_back(word);
  const CommandDef def = it->second;  // the command may unregister itself
  if (words.size() < def.minArgs || words.size() > def.maxArgs) return UsageLine(name, def);
  // Lives outside the try block's call, so the notes can be read after the command returns.
  const Args args(std::move(words));
  try {
    std::string answer = def.command(args);
    std::string notes;
    // A command answering "ok" after reading "abc" as a whole number gives "'abc' is not a whole
    // number, read as 0; ok".
    for (const std::string& note : args.Notes()) notes += note + "; ";
    return notes + answer;
  } catch (const MissingArgument&) {
    // Notes gathered before the missing word are dropped here.
    return UsageLine(name, def);
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

std::vector<std::string> Console::Help() {
  std::vector<std::string> out;
  for (auto& [name, def] : Commands()) out.push_back(name + " - " + def.help);
  return out;
}

std::optional<std::string> Console::Usage(const std::string& name) {
  auto it = Commands().find(name);
  if (it == Commands().end()) return std::nullopt;
  return UsageLine(name, it->second);
}

}  // namespace services
#endif
