#include "services/Console.h"

#ifdef VEXLO_DEV_TOOLS
#include <map>
#include <sstream>

#include "engine/Engine.h"

namespace services {
namespace {
struct Entry {
  std::string help;
  Console::Command command;
};

std::map<std::string, Entry>& Commands() {
  static std::map<std::string, Entry> commands;
  static bool hooked = (engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { commands.clear(); }), true);
  (void)hooked;
  return commands;
}
}  // namespace

bool Console::Register(const std::string& name, std::string help, Command command) {
  if (name.empty() || name.find_first_of(" \t\r\n") != std::string::npos || !command) return false;
  return Commands().emplace(name, Entry{std::move(help), std::move(command)}).second;
}

bool Console::Unregister(const std::string& name) { return Commands().erase(name) > 0; }

std::optional<std::string> Console::Run(const std::string& line) {
  std::istringstream words(line);
  std::string name, word;
  if (!(words >> name)) return std::nullopt;
  auto it = Commands().find(name);
  if (it == Commands().end()) return std::nullopt;
  std::vector<std::string> args;
  while (words >> word) args.push_back(word);
  Command command = it->second.command;  // the command may unregister itself
  try {
    return command(args);
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

std::vector<std::string> Console::Help() {
  std::vector<std::string> out;
  for (auto& [name, entry] : Commands()) out.push_back(name + " - " + entry.help);
  return out;
}

}  // namespace services
#endif
