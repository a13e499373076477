#pragma once
// The customer-support SDK: installed once with the app's support identifiers, then FAQ and
// conversation screens. Headless a screen is a log notice and a record. The identifiers are
// settings and never logged. Main thread only.
#include <map>
#include <string>
#include <vector>

namespace services {

enum class SupportScreen { Faq, Conversation };

class CustomerSupport {
 public:
  using Options = std::map<std::string, std::string>;
  /// Installs the SDK; false (and nothing changes) when already installed or an identifier is empty.
  static bool Install(const std::string& platformId, const std::string& domain, const Options& config = {});
  static bool IsInstalled();
  /// Opens a screen; false when not installed. Headless it is recorded and noted in the log.
  static bool Show(SupportScreen screen, const Options& options = {});
  /// Every screen opened, in order; Engine::Reset clears it and the installation.
  static const std::vector<SupportScreen>& Shown();
};

}  // namespace services
