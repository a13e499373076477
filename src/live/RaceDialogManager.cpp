#include "live/RaceDialogManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameConfig.h"
#include "core/TimeUtils.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Random.h"
#include "live/RaceProgress.h"
#include "live/RacingProgressData.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

// How each list position runs: the fast pair finish at a third and two thirds of the window, the
// third at its end, the last never gets past half the goal.
struct OpponentProfile {
  float minFactor, maxFactor, divisor, forcedAt;  // forcedAt: fraction of the window, < 0 never
  int32_t winners;
  bool truncate, capped;
};
constexpr OpponentProfile kProfiles[4] = {{2.4f, 3.0f, 1, 1.0f / 3, 1, true, true},
                                          {2.4f, 3.0f, 2, 2.0f / 3, 2, true, true},
                                          {0.8f, 1.0f, 1, 1.0f, 3, false, true},
                                          {0.8f, 1.0f, 2, -1.0f, 0, false, false}};

void AdvanceOpponents(RacingProgressData& race, int32_t goal) {
  const float window = static_cast<float>(RacingProgressData::GetTimeEnd());
  const float remaining = static_cast<float>((race.timeEndRacing - Dravolin::TimeUtils::GetCurTime()).TotalSeconds() / 60.0);
  const float elapsed = window - remaining;
  for (size_t i = 0; i < race.ListRacingData.size() && i < 4; ++i) {
    RacingData& opponent = race.ListRacingData[i];
    const OpponentProfile& p = kProfiles[i];
    if (opponent.racingLevel > goal) continue;
    if (p.forcedAt >= 0 && elapsed >= p.forcedAt * window) {
      opponent.racingLevel = goal;
      race.checkNbWinner = p.winners;
      continue;
    }
    const float r = engine::Random::Range(p.minFactor, p.maxFactor);
    const float candidate = window > 0 ? elapsed * (r * static_cast<float>(goal)) / (p.divisor * window) : 0.0f;
    const float best = std::max(candidate, static_cast<float>(opponent.racingLevel));
    int32_t level = static_cast<int32_t>(p.truncate ? std::trunc(best) : std::nearbyint(best));
    if (p.capped) level = std::min(level, goal - 1);
    opponent.racingLevel = level;
  }
}

// Progress descending; an opponent level with the player ranks above them.
void SortListLayer(RacingProgressData& race) {
  const bool allZero = race.racingLevel == 0 && std::all_of(race.ListRacingData.begin(), race.ListRacingData.end(),
                                                            [](const RacingData& d) { return d.racingLevel == 0; });
  if (allZero) return;
  std::vector<int32_t> order;  // opponent indices, then -1 for the player
  for (size_t i = 0; i < race.ListRacingData.size(); ++i) order.push_back(static_cast<int32_t>(i));
  order.push_back(-1);
  auto level = [&race](int32_t idx) { return idx < 0 ? race.racingLevel : race.ListRacingData[static_cast<size_t>(idx)].racingLevel; };
  std::stable_sort(order.begin(), order.end(), [&level](int32_t a, int32_t b) { return level(a) > level(b); });
  for (size_t place = 0; place < order.size(); ++place) {
    if (order[place] < 0) race.rank = static_cast<int32_t>(place);
    else race.ListRacingData[static_cast<size_t>(order[place])].rank = static_cast<int32_t>(place);
  }
}

}  // namespace

void RaceDialogManager::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<RaceDialogManager>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<RaceDialogManager>("RaceDialogManager", parent, "Race");
  });
}

int32_t RaceDialogManager::GetTimeLeftInSecond() {
  const RacingProgressData* race = RacingProgressData::Ins();
  if (race == nullptr) return 0;
  const double seconds = (race->timeEndRacing - Dravolin::TimeUtils::GetCurTime()).TotalSeconds();
  return static_cast<int32_t>(std::clamp(seconds, -2.0e9, 2.0e9));
}

void RacingContainer::UpdateRacingRank() {
  RacingProgressData* race = RacingProgressData::Ins();
  if (race == nullptr) return;
  const int32_t goal = RacingProgressData::GetNumberLevelToWin();
  race->racingLevel = RaceProgress::RacedLevels(UserProfileData::Ins()->CurrentlevelClassic, race->levelStartRacing);
  AdvanceOpponents(*race, goal);
  SortListLayer(*race);
  if ((race->checkNbWinner > 2 || race->racingLevel >= goal) && race->CheckRacingType == RacingType::Progress) {
    race->CheckRacingType = RacingType::End;
    UIDialogController* dialogs = UIDialogController::Instance();
    if (dialogs != nullptr && !dialogs->IsShowed<RaceDialogManager>()) dialogs->AddToStack<RaceDialogManager>();
  }
}

}  // namespace Vexlo
