// vexlo-tools schedule: at which classic levels the boss levels, interstitials, challenge offers
// and environment gifts fall, by the shipped defaults or a remote-values file.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Commands.h"
#include "app/FirebaseManager.h"
#include "core/GameConfig.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"

namespace tools {

// Returns an empty string once the client holds the file's values, otherwise the reason it does
// not. No other loop is running, so it steps the engine itself until one of the two events sets
// done, for at most 600 frames of 1/60 s, ten seconds of game time.
std::string FetchRemote(const std::string& file) {
  auto* platform = engine::GameObject::Create("FirebaseManager")->AddComponent<Vexlo::FirebaseManager>();
  platform->Init(Vexlo::DataTable::LoadRemoteDefaults());
  Vexlo::FirebaseRemoteConfigManager* client = platform->GetFirebaseRemoteConfigManager();
  client->SetSource(file);
  bool done = false;
  Vexlo::FirebaseRemoteConfigManager::OnRemoteFetchSuccess.Add([&] { done = true; });
  Vexlo::FirebaseRemoteConfigManager::OnRemoteFetchFail.Add([&] { done = true; });
  for (int i = 0; i < 600 && !done; ++i) engine::Engine::Frame(1.0f / 60.0f);
  // Both events set done, so success is read from the client; a wait that ran out without an error
  // text becomes "no answer".
  if (client->IsFetchedNewData()) return {};
  const services::FetchResult& result = client->LastFetchResult();
  return result.error.empty() ? "no answer" : result.error;
}

namespace {

namespace fs = std::filesystem;

// Bounds how many lines are printed, not the level numbers: 900000-900010 passes, while 0-100000
// spans 100001 levels and is refused.
constexpr int32_t kMaxLevels = 100000;

constexpr const char* kHelp =
    "usage: vexlo-tools schedule --levels A-B [--remote FILE]\n"
    "  one line per classic level N from A to B: N, then 'boss' (a boss level on a fresh profile),\n"
    "  'interstitial' (an interstitial may follow), 'challenge' (a challenge is offered) and 'gift'\n"
    "  (an environment gift level), in that order; FILE holds remote values (one JSON object from key\n"
    "  to value) fetched through the game's remote-configuration client. Exits 2 on a usage error (an\n"
    "  unknown option, a missing or bad range) and 1 when FILE cannot be fetched.\n";

bool ParseRange(const std::string& text, int32_t& a, int32_t& b) {
  const size_t dash = text.find('-');
  // all_of holds for an empty string, so an empty side has to be refused here, before stoi, which
  // throws on one. 19 characters are two nine-digit numbers and the dash.
  if (dash == std::string::npos || dash == 0 || dash + 1 == text.size() || text.size() > 19) return false;
  auto digits = [](const std::string& s) { return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); };
  const std::string first = text.substr(0, dash), last = text.substr(dash + 1);
  // The split is at the first dash, so in 1-2-3 the second part is "2-3" and fails the digit test.
  // Nine digits reach 999999999 at most, which fits int32_t, so neither stoi nor b - a can
  // overflow.
  if (!digits(first) || !digits(last) || first.size() > 9 || last.size() > 9) return false;
  a = std::stoi(first);
  b = std::stoi(last);
  return a <= b && b - a < kMaxLevels;
}

void PrintSchedule(int32_t first, int32_t last) {
  const std::vector<int32_t> gifts = Vexlo::GameConfig::GetUnlockEnvLevelTarget();
  for (int64_t n = first; n <= last; ++n) {
    const int32_t level = static_cast<int32_t>(n);
    std::string line = std::to_string(level);
    if (Vexlo::GameConfig::IsShowBossMode(level)) line += " boss";
    if (Vexlo::GameConfig::IsCanShowInterstitial(level)) line += " interstitial";
    if (Vexlo::GameConfig::IsShowEscapeMode(level)) line += " challenge";
    if (std::find(gifts.begin(), gifts.end(), level) != gifts.end()) line += " gift";
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace

int RunSchedule(const Args& args) {
  if (PrintedHelp(args, kHelp)) return 0;
  if (std::string e = UsageError(args, 0, {"--levels", "--remote"}, 0); !e.empty()) return UsageFailure("schedule", e);
  bool ok = true;
  const std::string range = OptionValue(args, "--levels", ok), remote = OptionValue(args, "--remote", ok);
  int32_t first = 0, last = 0;
  if (!ParseRange(range, first, last))
    return UsageFailure("schedule", "--levels wants a range A-B (B - A below " + std::to_string(kMaxLevels) + "), got '" + range + "'");
  // A fresh profile in a folder of its own: the player's saved data is never read or written.
  const fs::path data = fs::temp_directory_path() / ("vexlo-schedule-" + std::to_string(::getpid()));
  // The process id in the folder name keeps two runs at the same time apart.
  engine::Paths::SetDataDir(data.string());
  engine::Engine::SetHeadless(true);
  int rc = 0;
  // Without --remote the shipped defaults stand. A failed fetch prints no schedule at all, so
  // defaults are not mistaken for the file's values.
  if (std::string failed = remote.empty() ? std::string() : FetchRemote(remote); !failed.empty()) {
    std::fprintf(stderr, "schedule: cannot fetch remote values from %s: %s\n", remote.c_str(), failed.c_str());
    rc = 1;
  } else {
    PrintSchedule(first, last);
  }
  // The engine is reset before its data folder goes. The error_code overload keeps a failed
  // cleanup from throwing, and rc stays as it was.
  engine::Engine::Reset();
  std::error_code ec;
  fs::remove_all(data, ec);
  return rc;
}

}  // namespace tools
