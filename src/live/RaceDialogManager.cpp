/*
 * Moves the race forward as plain data and decides when its dialog appears. UpdateRacingRank is
 * the centre: it works out the player's progress, advances the opponents by elapsed time, sorts
 * everyone into places and turns a decided race from Progress into End. The results stay in the
 * RacingProgressData record, where the panels read them. An opponent's position in the list sets
 * its pace while its rank field holds its current place, so the list must not be reordered during
 * a race. The dialog half picks one of three panels from the record's state.
 */
#include "live/RaceDialogManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "core/Defines.h"
#include "core/GameUtils.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transcript.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "live/LiveRandom.h"
#include "live/RacePanels.h"
#include "live/RaceProgress.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

// CreateListRacing makes this many opponents and AdvanceOpponents ignores entries beyond it, so
// kProfiles needs one row for each.
constexpr size_t kOpponents = 4;

// How each list position runs: the fast pair finish at a third and two thirds of the window, the
// third at its end, the last never gets past half the goal.
struct OpponentProfile {
  // A drawn factor over divisor is the share of the goal reached at the end of the window. With
  // 2.4 to 3.0 over 1, the uncapped pace meets the goal between 1/3 and about 0.42 of the window.
  float minFactor, maxFactor, divisor, forcedAt;  // forcedAt: fraction of the window, < 0 never
  // Written to checkNbWinner as a total, not added, when this opponent is forced to the goal.
  int32_t winners;
  // truncate rounds toward zero instead of to the nearest level; capped holds the opponent at goal
  // - 1 until its forced time.
  bool truncate, capped;
};
constexpr OpponentProfile kProfiles[kOpponents] = {{2.4f, 3.0f, 1, 1.0f / 3, 1, true, true},
                                                   {2.4f, 3.0f, 2, 2.0f / 3, 2, true, true},
                                                   {0.8f, 1.0f, 1, 1.0f, 3, false, true},
                                                   {0.8f, 1.0f, 2, -1.0f, 0, false, false}};

// Minutes of the window gone by the live clock, in single precision as the opponents' pace reads it.
float ElapsedMinutes(const RacingProgressData& race, float window) {
  // Negative once the end has passed, which makes the elapsed time larger than the window. With a
  // window of 60 and 45 minutes left, 15 have gone.
  const double remaining = (race.timeEndRacing - GameUtils::CurrentTime()).TotalSeconds() / 60.0;
  return window - static_cast<float>(remaining);
}

}  // namespace

// ---- settings ----

void RaceSO::OverrideDefaultNameList() {
  // A text without a usable line leaves the list empty, and CreateListRacing then falls back to
  // numbered racers.
  if (!csvData.empty()) listNamePlayer = RacingContainer::NamesFromText(csvData);
}

std::string RaceSO::ForPlace(const std::vector<std::string>& list, int32_t place) {
  return place >= 0 && static_cast<size_t>(place) < list.size() ? list[static_cast<size_t>(place)] : std::string();
}

const RaceSO& RaceSO::Shipped() {
  // The names are settled inside the one-time initialiser, so callers share a finished, constant
  // object.
  static const RaceSO so = [] {
    auto loaded = engine::Resources::Load<RaceSO>("GameAssets/RaceSO");
    RaceSO value = loaded ? *loaded : RaceSO{};
    value.OverrideDefaultNameList();
    return value;
  }();
  return so;
}

// ---- engine ----

std::vector<std::string> RacingContainer::NamesFromText(const std::string& text) {
  std::vector<std::string> names;
  size_t start = 0;
  // The <= lets a last line without a newline through. After it, start is size + 1 and the loop
  // ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find("Number,Name") != std::string::npos) continue;
    const size_t comma = line.find(',');
    if (comma == std::string::npos) continue;  // fewer than two fields: the trailing empty line among them
    // For "3,Mia,x" the commas are at 1 and 5, so three characters are taken: "Mia". Without a
    // second comma find returns npos, the count stays huge and substr runs to the end of the line.
    names.push_back(line.substr(comma + 1, line.find(',', comma + 1) - comma - 1));
  }
  return names;
}

void RacingContainer::CreateListRacing(RacingProgressData& race, const RaceSO& so, engine::Rng& rng) {
  std::vector<std::string> left;
  // Repeated names are dropped first, so that drawing without replacement gives distinct ones.
  for (const std::string& name : so.listNamePlayer)
    if (std::find(left.begin(), left.end(), name) == left.end()) left.push_back(name);
  race.ListRacingData.clear();
  race.checkNbWinner = 0;
  bool shortLogged = false;
  for (size_t i = 0; i < kOpponents; ++i) {
    RacingData opponent;
    opponent.rank = static_cast<int32_t>(i + 1);
    if (!left.empty()) {
      // The pick indexes left directly, so the draw has to stay below left.size().
      const auto pick = static_cast<size_t>(rng.Range(0, static_cast<int32_t>(left.size())));
      opponent.racingName = std::move(left[pick]);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    } else {
      // A short list would never finish a draw of distinct names: numbered racers fill in.
      opponent.racingName = "Racer " + std::to_string(i + 1);
      if (!std::exchange(shortLogged, true)) engine::Log::Warn("[Race] fewer than four distinct opponent names");
    }
    race.ListRacingData.push_back(std::move(opponent));
  }
  // With the opponents at 1 to 4, the player's 0 completes five distinct places. The standings can
  // therefore fill every row before anyone has progress, when SortListLayer leaves the places
  // alone.
  race.rank = 0;
  // Positions are mixed after the ranks are given, so the starting rank says nothing about an
  // opponent's pace.
  rng.Shuffle(race.ListRacingData);
}

// With goal 10, window 60, elapsed 15, r 2.4 and divisor 1 this gives 15 x 24 / 60 = 6. A window
// of zero or less gives 0 instead of a division by zero.
float RacingContainer::UpdateNPCRacingProcess(float r, float divisor, int32_t goal, float window, float elapsed) {
  return window > 0 ? elapsed * (r * static_cast<float>(goal)) / (divisor * window) : 0.0f;
}

// Can be called as often as needed: the factor is drawn anew each time, but a low draw never takes
// back progress already made.
void RacingContainer::AdvanceOpponents(RacingProgressData& race, int32_t goal, float window, float elapsed,
                                       const FactorDraw& draw) {
  for (size_t i = 0; i < race.ListRacingData.size() && i < kOpponents; ++i) {
    RacingData& opponent = race.ListRacingData[i];
    const OpponentProfile& p = kProfiles[i];
    // An opponent exactly at the goal is not skipped, so a forced one passes through the next
    // branch again and sets the same winners.
    if (opponent.racingLevel > goal) continue;
    if (p.forcedAt >= 0 && elapsed >= p.forcedAt * window) {
      opponent.racingLevel = goal;
      // Positions run in ascending order and the last assignment stands: once the whole window has
      // gone, 1, 2 and 3 are written in turn and 3 remains.
      race.checkNbWinner = p.winners;
      continue;
    }
    const float candidate = UpdateNPCRacingProcess(draw(p.minFactor, p.maxFactor), p.divisor, goal, window, elapsed);
    const float best = std::max(candidate, static_cast<float>(opponent.racingLevel));
    int32_t level = static_cast<int32_t>(p.truncate ? std::trunc(best) : std::nearbyint(best));
    if (p.capped) level = std::min(level, goal - 1);
    // This comes after the cap so that an opponent already at the goal stays there even if the
    // clock reads earlier than before.
    opponent.racingLevel = std::max(level, opponent.racingLevel);
  }
}

void RacingContainer::SortListLayer(RacingProgressData& race) {
  const bool allZero = race.racingLevel == 0 && std::all_of(race.ListRacingData.begin(), race.ListRacingData.end(),
                                                            [](const RacingData& d) { return d.racingLevel == 0; });
  // Sorting a field of zeros would put the player last; returning keeps the places given by
  // CreateListRacing.
  if (allZero) return;
  std::vector<int32_t> order;  // opponent indices, then -1 for the player
  for (size_t i = 0; i < race.ListRacingData.size(); ++i) order.push_back(static_cast<int32_t>(i));
  // Being last before a stable sort puts the player behind equal opponents. With opponents at 7,
  // 5, 3 and 0 and the player at 5, the player gets place 2.
  order.push_back(-1);
  auto level = [&race](int32_t idx) {
    return idx < 0 ? race.racingLevel : race.ListRacingData[static_cast<size_t>(idx)].racingLevel;
  };
  std::stable_sort(order.begin(), order.end(), [&level](int32_t a, int32_t b) { return level(a) > level(b); });
  for (size_t place = 0; place < order.size(); ++place) {
    // Only the ranks are written. Moving the entries themselves would change which pace each
    // opponent runs at.
    if (order[place] < 0) race.rank = static_cast<int32_t>(place);
    else race.ListRacingData[static_cast<size_t>(order[place])].rank = static_cast<int32_t>(place);
  }
}

void RacingContainer::UpdateRacingRank() {
  RacingProgressData* race = RacingProgressData::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  if (race == nullptr || profile == nullptr) return;
  const int32_t goal = RacingProgressData::GetNumberLevelToWin();
  const float window = static_cast<float>(RacingProgressData::GetTimeEnd());
  race->racingLevel = std::max(0, RaceProgress::RacedLevels(profile->CurrentlevelClassic, race->levelStartRacing));
  // The player's level is set before this and the sort follows it, because the places compare
  // both; the end test below then reads the finished result.
  AdvanceOpponents(*race, goal, window, ElapsedMinutes(*race, window),
                   [](float min, float max) { return LiveRandom::Get().Range(min, max); });
  SortListLayer(*race);
  engine::Transcript::Write("race", "update you " + std::to_string(race->racingLevel) + "/" + std::to_string(goal) +
                                        " place " + std::to_string(race->rank) + " winners " +
                                        std::to_string(race->checkNbWinner));
  // Requiring Progress makes the end happen once: the state is End afterwards, so later updates
  // skip this block. More than two winners means the third opponent was forced to the goal at the
  // end of the window.
  if ((race->checkNbWinner > 2 || race->racingLevel >= goal) && race->CheckRacingType == RacingType::Progress) {
    race->CheckRacingType = RacingType::End;
    engine::Transcript::Write("race", "end place " + std::to_string(race->rank));
    RaceDialogManager::QueueUnlessShown();
  }
}

const EventListenTable<RacingContainer>& RacingContainer::EventListeners() {
  static const EventListenTable<RacingContainer> table = {
      {Defines::Events::AddListRace, "AddListRace", &RacingContainer::AddListRace}};
  return table;
}

void RacingContainer::Awake() {
  EventDispatch::Register(this);
  engine::Ref<RacingContainer> self(this);
  if (_btnShowAllProgress) _btnShowAllProgress->onClick.AddListener([self] {
    if (self) self->OnClickShowAllProgress();
  });
}

void RacingContainer::OnEnable() { AddListRace({}); }

void RacingContainer::AddListRace(const std::any&) {
  // Takes a copy, so later progress in the record shows up here only after the next event or
  // enable.
  if (const RacingProgressData* race = RacingProgressData::Ins()) _listRacingDatas = race->ListRacingData;
}

void RacingContainer::OnClickShowAllProgress() {
  const SceneGameManager* scenes = SceneGameManager::Instance();
  if (scenes == nullptr || scenes->CurrentSceneEnum != SceneEnum::Gameplay ||
      GameController::Session().GameMode != EGameMode::Classic)
    return;
  GameAudioController::PlayButtonAudio();
  // This update may end the race and queue the dialog itself; the call after it then finds it
  // queued and adds nothing.
  UpdateRacingRank();
  RaceDialogManager::QueueUnlessShown();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->ShowDialogsInStack();
}

// ---- dialog ----

int32_t RaceDialogManager::GetTimeLeftInSecond() {
  const RacingProgressData* race = RacingProgressData::Ins();
  if (race == nullptr) return 0;
  const double seconds = (race->timeEndRacing - GameUtils::CurrentTime()).TotalSeconds();
  // Clamping before the cast keeps the value inside int32_t, since converting a double out of
  // range is undefined.
  return static_cast<int32_t>(std::clamp(std::trunc(seconds), -2.0e9, 2.0e9));
}

void RaceDialogManager::QueueUnlessShown() {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs == nullptr || dialogs->IsDialogContainInStack<RaceDialogManager>()) return;
  // Active counts as shown: a panel's race update runs while the dialog switches on, before its mark.
  const UIDialogBase* live = dialogs->GetDialog(std::string(TypeName<RaceDialogManager>::Short()), false);
  if (live != nullptr && (live->IsShowed() || live->gameObject()->activeSelf())) return;
  dialogs->AddToStack<RaceDialogManager>();
}

const EventListenTable<RaceDialogManager>& RaceDialogManager::EventListeners() {
  static const EventListenTable<RaceDialogManager> table = {
      {"CoinChange", "CoinChange", &UIDialogBase::CoinChange},
      {Defines::Events::ShowDialogRaceProgressAfterJoinRace, "ShowDialogRaceProgressAfterJoinRace",
       &RaceDialogManager::ShowDialogRaceProgressAfterJoinRace},
      {Defines::Events::HideRace, "HideRace", &RaceDialogManager::HideRace}};
  return table;
}

void RaceDialogManager::RegisterListeners() { EventDispatch::Register(this); }

void RaceDialogManager::SetupUIRaceDialog() {
  const RacingProgressData* race = RacingProgressData::Ins();
  // Read once before any panel is switched: enabling the standings runs a race update that can
  // change CheckRacingType, and all three lines must agree on one panel. Without a record the
  // invitation is chosen.
  const RacingType state = race != nullptr ? race->CheckRacingType : RacingType::Start;
  if (_uiStartRace) _uiStartRace->gameObject()->SetActive(state == RacingType::Start);
  if (_uiShowLevel) _uiShowLevel->gameObject()->SetActive(state == RacingType::Progress);
  if (_uiEndRace) _uiEndRace->gameObject()->SetActive(state == RacingType::End);
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowBannerArea(true);
}

void RaceDialogManager::Show() {
  if (IsShowed()) return;
  // Set before the panels are switched on, so the fade starts from fully transparent.
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  seqShow = engine::Sequence::Create();
  if (canvasGroup) seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, kShowSeconds));
  seqShow.SetTarget(this);
  SetupUIRaceDialog();
  const RacingProgressData* race = RacingProgressData::Ins();
  if (race != nullptr && race->CheckRacingType == RacingType::Start) {
    FirebaseAnalyticsController::LogEvent("tournament_show");
    FirebaseAnalyticsController::LogEventByteBrew("tournament_show", nullptr);
  }
  UIDialogBase::Show();
}

void RaceDialogManager::Hide() {
  if (!IsShowed()) return;
  seqHide = engine::Sequence::Create();
  if (canvasGroup) seqHide.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, kHideSeconds));
  seqHide.SetTarget(this);
  UIDialogBase::Hide();
}

void RaceDialogManager::OnHideAction() {
  UIDialogBase::OnHideAction();
  if (GameUIController* hud = GameUIController::Ins()) hud->SetBannerAreaVisibility(false);
}

// Goes by the active panel, not the race state, because the state can move on while a panel is
// still on screen. The result, for instance, completes the race as it opens.
engine::Button* RaceDialogManager::DismissControl() const {
  if (_uiStartRace && _uiStartRace->gameObject()->activeSelf()) return _uiStartRace->_btnNoThanks.Get();
  if (_uiShowLevel && _uiShowLevel->gameObject()->activeSelf()) return _uiShowLevel->_btnContinue.Get();
  if (_uiEndRace && _uiEndRace->gameObject()->activeSelf()) return _uiEndRace->ContinueControl();
  return nullptr;
}

}  // namespace Vexlo
