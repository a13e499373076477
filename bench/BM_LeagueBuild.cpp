// One build of the league table in a running season, three days in, right after the player scored:
// the draws, the gains of the drawn members ahead, the time gains, the bubble sort and the reward
// table, and the league record's save that a score brings. The members' saved points are put back
// before each build, so every build sorts the same standings. Goal: under 50 us for 100 members
// on one core; 1,000 members reported.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "DataFolder.h"
#include "FreshEngine.h"
#include "core/DateTime.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "live/LeaderboardManager.h"
#include "live/LiveRandom.h"

namespace {

void Clock(int day) {
  engine::WallClock::UseManual(engine::WallClock::TimePoint{Vexlo::DateTime::FromCivil(2027, 1, day, 10, 0).sinceEpoch}, 0);
}

Vexlo::LeaderBoardSO Table(int32_t members) {
  Vexlo::RankData tier;
  tier.NumberMember = members;
  tier.TopUpRank = 10;
  tier.RankPointsDefault = {{members / 2, 20}, {10, 40}, {1, 60}};
  tier.TargetRankRewardExtra = {{members, 1}, {members / 2, 2}, {10, 5}, {3, 10}, {1, 25}};
  tier.PointIncreaseByTime = 3;
  Vexlo::LeaderBoardSO table;
  table.Data.RanksData = {tier};
  return table;
}

void BM_LeagueBuild(benchmark::State& state) {
  const auto members = static_cast<int32_t>(state.range(0));
  engine::Log::SetEnabled(false);
  benchsupport::FreshEngine();
  if (benchsupport::DataFolder("league").empty()) {
    state.SkipWithError("no data folder");
    return;
  }
  Clock(4);
  Vexlo::UserProfileData::Ins()->CurrentlevelClassic = 21;
  Vexlo::LiveRandom::Seed(1);
  auto* league = engine::GameObject::Create("LeaderboardManager")->AddComponent<Vexlo::LeaderboardManager>();
  std::vector<std::string> names;
  for (int32_t i = 0; i < members; ++i) names.push_back("Member" + std::to_string(i));
  league->Setup(Table(members), names);
  Vexlo::LeaderboardManager::UpdateLeaderboardInfo();
  Vexlo::LeaderboardProfileData& record = *Vexlo::LeaderboardProfileData::Ins();
  if (static_cast<int32_t>(record.MemberRankFakeData.size()) != members - 1) {
    state.SkipWithError("no season of that many members");
    return;
  }
  // Standings spread over the table with the player in the middle, as three days into a season.
  for (size_t i = 0; i < record.MemberRankFakeData.size(); ++i)
    record.MemberRankFakeData[i].rankPoint = 3 * members - 5 * static_cast<int32_t>(i);
  record.PlayerRankPoint = record.LastCheckPlayerRankPoint = 3 * members - 5 * (members / 2);
  const std::vector<Vexlo::LeaderboardMemberData> saved = record.MemberRankFakeData;
  Clock(7);
  for (auto _ : state) {
    record.MemberRankFakeData = saved;
    record.PlayerRankPoint += 10;
    Vexlo::LeaderboardManager::UpdateLeaderboardInfo();
    benchmark::DoNotOptimize(league->GetCurrentPlayerRank());
  }
  benchsupport::FreshEngine();
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_LeagueBuild)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
