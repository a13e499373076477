#pragma once
// The developer console: a registry of named commands. It exists only in builds with the
// developer tools on; callers wrap their use in #ifdef VEXLO_DEV_TOOLS. Main thread only.
#ifdef VEXLO_DEV_TOOLS
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

class Console {
 public:
  /// A command gets the words after its name and returns the text it prints.
  using Command = std::function<std::string(const std::vector<std::string>& args)>;
  /// Adds a command; false when the name is empty, holds a blank or is taken, or the command is empty. Engine::Reset clears them all.
  static bool Register(const std::string& name, std::string help, Command command);
  static bool Unregister(const std::string& name);
  /// Runs "name arg arg ..." (words split at blanks); nothing for an empty line or an unknown name.
  /// A command that throws prints "error: <what>".
  static std::optional<std::string> Run(const std::string& line);
  /// Registered names, sorted, each with its help text as "name - help".
  static std::vector<std::string> Help();
};

}  // namespace services
#endif
