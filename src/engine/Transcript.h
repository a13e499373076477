#pragma once
// The run's transcript: one line per observable happening, "[<unscaled s, 3 decimals>] <kind> <details>".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transcript {
 public:
  using Sink = std::function<void(const std::string& line)>;
  /// Writes one line stamped with the unscaled engine time.
  static void Write(std::string_view kind, std::string_view details = {});
  /// Replaces where lines go (nullptr: nowhere). The headless executable points it at stdout.
  static void SetSink(Sink sink);
  /// Starts keeping every line in memory (tests read them with Lines()).
  static void Capture(bool on);
  static const std::vector<std::string>& Lines();
  static void Clear();
  /// Formats a line without writing it.
  static std::string Format(double seconds, std::string_view kind, std::string_view details);
};

}  // namespace engine
