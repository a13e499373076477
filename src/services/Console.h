#pragma once
// The developer console: a registry of named commands. It exists only in builds with the
// developer tools on; callers wrap their use in #ifdef VEXLO_DEV_TOOLS. Main thread only.
#ifdef VEXLO_DEV_TOOLS
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

class Console {
 public:
  /// The words after a command's name, with readers. A reader notes a word it cannot read as the
  /// type asked (the word reads 0); a reader past the last word ends the command with its usage.
  class Args {
   public:
    explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}
    size_t Count() const { return words_.size(); }
    /// The word as typed.
    const std::string& Text(size_t i) const;
    /// The word as a 32-bit whole number; a word that is not one reads 0 and is noted.
    int32_t Int(size_t i) const;
    /// The word as a float ("nan" and "inf" read as such); a word that is not a number reads 0 and is noted.
    float Float(size_t i) const;
    /// The readers' notes, in reading order ("'x' is not a whole number, read as 0").
    const std::vector<std::string>& Notes() const { return notes_; }

   private:
    const std::string& At(size_t i) const;
    std::vector<std::string> words_;
    mutable std::vector<std::string> notes_;
  };
  /// A command gets its words and returns its answer.
  using Command = std::function<std::string(const Args& args)>;
  /// What a command is registered with: a console line may give it minArgs to maxArgs words.
  struct CommandDef {
    std::string help;
    /// The words after the name in the usage line ("n", "Day|Second|Minute m"); "" for none.
    std::string usage;
    size_t minArgs = 0;
    size_t maxArgs = 0;
    Command command;
  };
  /// Adds a command; false when the name is empty, holds a blank or is taken, the command is empty or
  /// minArgs > maxArgs. Engine::Reset clears them all.
  static bool Register(const std::string& name, CommandDef def);
  static bool Unregister(const std::string& name);
  /// Runs "name arg arg ..." (words split at blanks); nothing for an empty line or an unknown name.
  /// A count outside the command's range answers "usage: <name> <usage>" without running it; a reader
  /// past the last word ends the command there with the same answer, so commands read their words
  /// before they change anything. Reader notes come before the answer, "; "-separated. A command that
  /// throws answers "error: <what>".
  static std::optional<std::string> Run(const std::string& line);
  /// Registered names, sorted, each with its help text as "name - help".
  static std::vector<std::string> Help();
  /// The usage line of a registered name ("usage: ClassicMode n"); nothing for an unknown name.
  static std::optional<std::string> Usage(const std::string& name);
};

}  // namespace services
#endif
