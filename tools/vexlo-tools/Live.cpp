// vexlo-tools live check (live play is LivePlay.cpp): every check of the live features' assets, one line each, then a league
// season simulated per tier with the shipped tables; exit 1 naming the first broken check.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Commands.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "live/LiveAssetCheck.h"

namespace tools {
namespace {

constexpr const char* kHelp =
    "usage: vexlo-tools live check [--assets DIR] | live play ... (live play --help)\n"
    "  checks the live features' assets (assets/, or DIR): prints \"<check> ok\" or \"<check> broken: <reason>\"\n"
    "  per check, then \"league sim tier <t> wins-per-day 12 place <p>\" per tier (a season played\n"
    "  with twelve wins a day), then \"valid\", or \"broken <first broken check>\" (exit 1).\n";

constexpr int32_t kSteadyWins = 12;

// One season per tier for a player winning twelve levels a day, in a data folder of its own: the
// player's saved data is never touched. A steady player is promoted from Bronze and Silver.
Vexlo::LiveCheck SimulateLeague() {
  namespace fs = std::filesystem;
  // Every win saves the league record; a memory-backed folder keeps those writes from waiting on a disk.
  const fs::path root = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path data = root / ("vexlo-league-sim-" + std::to_string(::getpid()));
  engine::Paths::SetDataDir(data.string());
  engine::Engine::SetHeadless(true);
  Vexlo::LiveCheck check{"league sim", {}};
  const auto table = engine::Resources::Load<Vexlo::LeaderBoardSO>("GameAssets/LeaderBoardSO");
  for (int32_t tier = 0; table && table->Problem().empty() && tier < Vexlo::LeaderboardManager::_numTrophy; ++tier) {
    const std::vector<int32_t> places = Vexlo::SimulateLeagueSeason(tier, kSteadyWins, 1);
    if (places.empty()) {
      check.problem = "the league cannot run a season";
      break;
    }
    std::printf("league sim tier %d wins-per-day %d place %d\n", tier, kSteadyWins, places.back());
    if (tier <= 1 && places.back() > table->GetRankData(tier).TopUpRank && check.problem.empty())
      check.problem = "a steady player is not promoted from tier " + std::to_string(tier);
  }
  if (!table || !table->Problem().empty()) check.problem = "no usable tier table";
  engine::Engine::Reset();
  std::error_code ec;
  fs::remove_all(data, ec);
  return check;
}

}  // namespace

int RunLive(const Args& args) {
  if (!args.empty() && args[0] == "play") return RunLivePlay(args);
  if (PrintedHelp(args, kHelp)) return 0;
  if (args.empty() || args[0] != "check") return UsageFailure("live", "expected 'check' or 'play'");
  if (std::string error = UsageError(args, 1, {"--assets"}, 0); !error.empty()) return UsageFailure("live", error);
  int failure = 0;
  if (!UseAssets("live", args, failure)) return failure;
  std::string firstBroken;
  std::vector<Vexlo::LiveCheck> checks = Vexlo::RunLiveChecks();
  checks.push_back(SimulateLeague());
  for (const Vexlo::LiveCheck& check : checks) {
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
