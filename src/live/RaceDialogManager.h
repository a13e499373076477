#pragma once
// The race against four simulated opponents: its settings asset, the engine that moves the
// opponents by the time gone and ranks them with the player, and the dialog that shows one of
// three panels by the race state (invitation, standings, result).
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/EventDispatch.h"
#include "engine/Button.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "live/RacingProgressData.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class UIStartRace;
class UIShowLevelRace;
class UIEndRace;

/// The race's settings asset ("GameAssets/RaceSO").
struct RaceSO {
  /// Not read: the rule "TournamentRule" decides both.
  int32_t numberLevelToWin = 10;
  int32_t timeEnd = 60;
  /// The medal and the trophy of each place, from 0.
  std::vector<std::string> listMedal, listTrophy;
  /// Not read.
  std::vector<std::string> listCoin;
  /// Optional names text, lines of "Number,Name" under that header; empty: listNamePlayer as set.
  std::string csvData;
  /// The opponents' display names.
  std::vector<std::string> listNamePlayer{"Mia", "Noah", "Ava", "Liam", "Zoe", "Ethan", "Lily"};

  /// listNamePlayer replaced by the names of csvData when it is set.
  void OverrideDefaultNameList();
  /// The sprite of a place in a list; "" past its end.
  static std::string ForPlace(const std::vector<std::string>& list, int32_t place);
  /// The shipped asset, read once (its defaults when it cannot be read).
  static const RaceSO& Shipped();

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RaceSO, numberLevelToWin, timeEnd, listMedal, listTrophy, listCoin,
                                              csvData, listNamePlayer)
};

/// The race engine (static) and the component that shows every standing on a press of its button.
class RacingContainer : public engine::Component {
 public:
  /// A factor r in [min, max], both ends included.
  using FactorDraw = std::function<float(float min, float max)>;

  engine::Ref<engine::Button> _btnShowAllProgress;
  /// The saved opponents, taken when enabled and on every "AddListRace".
  std::vector<RacingData> _listRacingDatas;

  static const EventListenTable<RacingContainer>& EventListeners();
  /// The show-all button wired; listens to "AddListRace" from now on, enabled or not.
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { EventDispatch::UnRegister(this); }
  /// "AddListRace": takes the saved list again.
  void AddListRace(const std::any&);
  /// In the main gameplay scene and classic mode: the race update, then the race dialog queued
  /// (unless queued or shown) and the queue shown.
  void OnClickShowAllProgress();

  /// The race update: the player's race levels from the classic counter, the opponents advanced by
  /// the time gone (factors from LiveRandom), the places, and the end test (a race in Progress with
  /// three winners or the player at the goal becomes End and its dialog is queued unless shown or
  /// queued). Writes "race update ..." and, on the end, "race end place <p>".
  static void UpdateRacingRank();
  /// New opponents: four distinct names drawn from the asset's names (short of names, "Racer <n>"
  /// fills in, logged once), progress 0, ranks 1 to 4 in draw order, the player's rank 0 and no
  /// winners; the list is then shuffled. The list position decides each opponent's pace.
  static void CreateListRacing(RacingProgressData& race, const RaceSO& so, engine::Rng& rng);
  /// The names of a "Number,Name" text: the second field of every line with two fields or more,
  /// untrimmed, header lines skipped.
  static std::vector<std::string> NamesFromText(const std::string& text);
  /// One opponent's candidate progress at `elapsed` of `window` minutes: elapsed x (r x goal) / (divisor x window).
  static float UpdateNPCRacingProcess(float r, float divisor, int32_t goal, float window, float elapsed);
  /// Every opponent advanced to minute `elapsed` of `window`: positions 0 to 2 forced to the goal at
  /// a third, two thirds and all of the window (setting the winners), else the larger of the
  /// candidate and the current progress, rounded by position, capped at goal - 1 (not position 3).
  static void AdvanceOpponents(RacingProgressData& race, int32_t goal, float window, float elapsed,
                               const FactorDraw& draw);
  /// Places by progress, descending; ties keep list order with the player last. All at 0: unchanged.
  static void SortListLayer(RacingProgressData& race);
};

class RaceDialogManager : public UIDialogBase {
 public:
  static constexpr float kShowSeconds = 0.25f, kHideSeconds = 0.05f;

  engine::Ref<UIStartRace> _uiStartRace;
  engine::Ref<UIEndRace> _uiEndRace;
  engine::Ref<UIShowLevelRace> _uiShowLevel;
  /// Set by the first press of a result button; cleared when the next result opens.
  static inline bool IsOnHiding = false;

  /// The dialog template: the three panels and the five standing rows.
  static void RegisterTemplate();
  /// Whole seconds from now (the live clock) to the race end; negative after it.
  static int32_t GetTimeLeftInSecond();
  /// Queues the race dialog unless it is shown or queued already.
  static void QueueUnlessShown();

  static const EventListenTable<RaceDialogManager>& EventListeners();
  /// Fades in over 0.25 s; the panel of the state; "tournament_show" in state Start; the base show.
  void Show() override;
  /// Fades out over 0.05 s, then the base hide.
  void Hide() override;
  /// The base action, then the HUD's banner area hidden.
  void OnHideAction() override;
  /// The declining or continuing control of the panel shown.
  engine::Button* DismissControl() const override;
  /// Only the panel of the race state active; the HUD re-checks its banner area.
  void SetupUIRaceDialog();
  /// "ShowDialogRaceProgressAfterJoinRace": the panel again (the standings after a join).
  void ShowDialogRaceProgressAfterJoinRace(const std::any&) { SetupUIRaceDialog(); }
  /// "HideRace".
  void HideRace(const std::any&) { Hide(); }

 protected:
  void RegisterListeners() override;
};

}  // namespace Vexlo
