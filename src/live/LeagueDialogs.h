#pragma once
// The trophy league's screens: the league tab's dialog (the lock notice, the introduction, the
// standings with the season countdown and a play button), the season-end dialog that pays the
// place's reward, the introduction panel, the one-time tutorial, and the standings row both lists
// use. Each dialog instance creates its rows once, from the reward table's length at that time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/ScrollRect.h"
#include "live/LeaderboardProfileData.h"
#include "ui/TextChangeTimeZell.h"
#include "ui/UIDialogBase.h"
#include "ui/UIComponentMultiState.h"

namespace Vexlo {

/// The terms the league's screens show; "TXT_LEAGUE_UNLOCK" takes the unlock level as "{0}".
std::vector<std::string> LeagueTerms();

/// One standings row: place, name, points and reward, over a "Player" / "RankUp" / "Normal" look.
class RankDisplayItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "RankDisplayItem";
  int32_t _id = 0;
  RankItemData _rankItemData;
  engine::Ref<engine::Text> txtRank, txtPlayerName, txtRewardAmount, txtRankPoint;
  engine::Ref<UIComponentMultiState> _bgMultiState;

  /// The row index from 0.
  int32_t ID() const { return _id; }
  /// Stores both and writes the place, name, points and reward.
  void Init(int32_t id, const RankItemData& data);
  void UpdateRankPoint(int32_t points);
  /// The name in the data and the text; the row object is "YOU" for the player, else "Rank<place>",
  /// so its path stays the same whoever holds the place.
  void UpdateRankName(const std::string& name);
  const std::string& GetPlayerName() const { return _rankItemData.PlayerName; }
  int32_t GetRankPoint() const { return _rankItemData.rankPoint; }
  /// Shows that background look.
  void UpdateState(const std::string& state);
  /// The row template.
  static void RegisterTemplate();
};

/// What both standings dialogs share: their rows, the promotion line, the tier look and the snap to
/// the player's row.
struct LeagueRows {
  engine::Ref<engine::Transform> _rankItemContain;
  engine::Ref<engine::GameObject> _uprankDisplay;
  /// Moved to be the container's last child.
  engine::Ref<engine::GameObject> _endItem;
  engine::Ref<engine::ScrollRect> _scrollRect;
  /// Ids "0" to "4": the tier.
  engine::Ref<UIComponentMultiState> _rankInfoState;
  std::vector<engine::Ref<RankDisplayItem>> _lsRankItem;
  engine::Ref<RankDisplayItem> playerItem;
  std::vector<std::string> _lsMemberName;

  /// One row per reward row, the promotion line after the first TopUpRank rows, the end item last;
  /// nothing when the league has no members.
  void Generate();
  /// Destroys the rows.
  void Clear();
  /// The tier look, then each row from the sorted table: name ("YOU" for the player), points and
  /// look; remembers the player's row (the last filled one when the player is not listed).
  void Fill();
  /// The content laid out, so rows have their places before a snap reads them.
  void Layout();
};

/// The league tab's dialog.
class LeaderBoardDialog : public UIDialogBase {
 public:
  LeagueRows rows;
  engine::Ref<engine::Button> _btnClose;
  engine::Button* DismissControl() const override { return _btnClose.Get(); }
  /// The tier, the countdown and the rows; hidden while the league is locked.
  engine::Ref<engine::GameObject> _standings;
  /// "Lock", "Introduce" (the introduction over the standings), "Progress" (the info button).
  engine::Ref<UIComponentMultiState> _leaderboardState;
  engine::Ref<engine::Button> _btnIntroduce;
  engine::Ref<engine::Text> _txtLevelUnlock;
  engine::Ref<TextChangeTimeZell> _txtTimeLeft;
  /// "Hard", "Classic".
  engine::Ref<UIComponentMultiState> _btnPlayState;
  engine::Ref<engine::Button> _btnGameplay;
  engine::Ref<engine::Text> _txtLevelClassic, _txtLevelBoss;
  engine::Ref<class TrophyLeagueInfoPopup> _infoPopup;
  bool IsUpdateLeaderboardDisplay = false;

  /// Wires its buttons and the countdown's end, copies the member names, follows the developer
  /// keys' point changes while shown; the countdown starts paused.
  void Awake() override;
  /// The countdown pauses with the dialog.
  void OnDisable() override;
  /// Unlocked: rows once, the table rebuilt, the standings, "Progress" (or "Introduce" the first
  /// time); locked: the unlock text and "Lock", no season. Then the play button, the snap to the
  /// player's row and analytics "leaderboard_open".
  void Show() override;
  void GenRankSlotDisplay() { rows.Generate(); }
  /// The standings and the countdown; skipped while already running.
  void UpdateLeaderBoardDisplay();
  /// Puts the row in the middle of the view.
  void SnapTo(const RankDisplayItem& row);
  /// The countdown reads "END".
  void HandleRankEnd();
  void ClearRankItem() { rows.Clear(); }
  void OnClickCloseInfo();
  void OnClickIntroduce();
  /// The countdown ran out here: the season-end dialog at once.
  void ListenTimeLeftEnd();
  /// The play button held; once hidden, the home screen plays the next level.
  void OnClickPlay();
  /// The button sound, then the hide.
  void OnClickClose();
  /// The shown state's id.
  std::string LeaderboardState() const;
  static void RegisterTemplate();

 private:
  void ShowState(const std::string& id);
  void SetupPlayButton();
};

/// The season-end dialog: final standings, the place's reward and its collect.
class LeaderboardCompletedDialog : public UIDialogBase {
 public:
  LeagueRows rows;
  engine::Ref<engine::Text> _txtReward;
  engine::Ref<engine::Button> _btnCollect;
  bool IsUpdateLeaderboardDisplay = false;
  /// Collecting is the only way out.
  engine::Button* DismissControl() const override { return _btnCollect.Get(); }

  /// Copies the member names and wires the collect.
  void Awake() override;
  /// Rows (kept once made), standings, the reward, collect on, the banner area checked, the snap.
  void Show() override;
  /// The banner area hidden, then the base hide.
  void Hide() override;
  void GenRankSlotDisplay();
  void UpdateLeaderBoardDisplay();
  void SnapTo(const RankDisplayItem& row);
  void ClearRankItem() { rows.Clear(); }
  /// Once per showing: the reward paid once, the tier raised when promoted, the next season started;
  /// the coin counters show the new balance once the dialog is hidden.
  void OnClickCollect();
  static void RegisterTemplate();
};

/// The introduction shown inside the league dialog's "Introduce" look; confirming shows the standings.
class TrophyLeagueInfoPopup : public UIDialogBase {
 public:
  static constexpr const char* kTemplate = "TrophyLeagueInfoPopup";
  engine::Ref<engine::Button> _btnConfirm;
  /// The league dialog's "Lock" / "Introduce" / "Progress" widget.
  engine::Ref<UIComponentMultiState> _stateController;
  engine::Button* DismissControl() const override { return _btnConfirm.Get(); }

  void Awake() override;
  /// Fades in to 0.96 while the confirm pops up (held until then); the HUD fades out.
  void Show() override;
  /// The button sound, then "Progress".
  void Hide() override;
  static void RegisterTemplate();
};

/// The league's one-time explanation; its confirm sends the home screen to the league tab once the
/// pop-ups are done.
class TrophyLeagueTutorialDialog : public UIDialogBase {
 public:
  engine::Ref<engine::Button> _btnConfirm;
  bool _onClickConfirm = false;
  engine::Button* DismissControl() const override { return _btnConfirm.Get(); }

  /// Its hide hides the banner area; the confirm is wired.
  void Awake() override;
  void Start() override;
  /// The tutorial counts as shown (saved); the same fade-in as the introduction; no dimming.
  void Show() override;
  /// Once per showing: the home screen asked to open the league (before the hide, which may end
  /// the pop-up queue that reads it), the dimming hidden, then the hide.
  void OnClickConfirm();
  static void RegisterTemplate();
};

}  // namespace Vexlo
