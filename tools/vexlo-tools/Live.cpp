// vexlo-tools live check: every check of the live features' assets, one line each, exit 1 naming
// the first broken one.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Commands.h"
#include "engine/Paths.h"
#include "live/LiveAssetCheck.h"

namespace tools {
namespace {

constexpr const char* kHelp =
    "usage: vexlo-tools live check [--assets DIR]\n"
    "  checks the live features' assets (assets/, or DIR): prints \"<check> ok\" or \"<check> broken: <reason>\"\n"
    "  per check, then \"valid\", or \"broken <first broken check>\" (exit 1).\n";

}  // namespace

int RunLive(const Args& args) {
  if (WantsHelp(args)) {
    std::printf("%s", kHelp);
    return 0;
  }
  if (args.empty() || args[0] != "check") return UsageFailure("live", "expected 'check'");
  if (std::string error = UsageError(args, 1, {"--assets"}, 0); !error.empty()) return UsageFailure("live", error);
  bool ok = true;
  const std::string assets = OptionValue(args, "--assets", ok);
  if (!assets.empty()) {
    if (!std::filesystem::is_directory(assets)) return UsageFailure("live", "no folder " + assets);
    engine::Paths::SetAssetRoot(assets);
  }
  std::string firstBroken;
  for (const Vexlo::LiveCheck& check : Vexlo::RunLiveChecks()) {
    if (check.problem.empty()) {
      std::printf("%s ok\n", check.name.c_str());
      continue;
    }
    std::printf("%s broken: %s\n", check.name.c_str(), check.problem.c_str());
    if (firstBroken.empty()) firstBroken = check.name;
  }
  if (firstBroken.empty()) {
    std::printf("valid\n");
    return 0;
  }
  std::printf("broken %s\n", firstBroken.c_str());
  return 1;
}

}  // namespace tools
