#pragma once
// The race dialog's three panels: the invitation (join free once a day, else by a rewarded video,
// or decline), the standings with one row per racer, and the result that pays the prize once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Effects.h"
#include "engine/Layout.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"
#include "ui/TextChangeTimeZell.h"

namespace Vexlo {

class ButtonInternetStatus;
class RaceDialogManager;
class RacingContainer;

/// The invitation panel (race state Start).
class UIStartRace : public engine::Component {
 public:
  static constexpr float kGoDelay = 1.0f, kGoScaleSeconds = 0.25f, kNoThanksDelay = 1.75f, kNoThanksFade = 2.0f;

  engine::Ref<engine::Text> _txtNotice, _txtDuration;
  engine::Ref<engine::Button> _btnGo, _btnNoThanks;
  engine::Ref<engine::Text> _txtNoThanks;
  engine::Ref<engine::ParticleSystem> _particle;
  /// The video icon on Go.
  engine::Ref<engine::Image> _imgAds;
  engine::Ref<ButtonInternetStatus> _btnGoInternet;
  /// Joining needs a rewarded video: an invitation was already stamped today.
  bool _isUseAds = false;

  /// Go and No-thanks wired; listens to "ShowRace".
  void Awake() override;
  /// The entrance, the particles, then the invitation stamped: levelStartRacing, state Start, the
  /// window frozen from now, LastTimeShowStartRacing and the record written; "race invite ...".
  void OnEnable() override;
  void OnDestroy() override;
  /// Go scales in after 1 s, No-thanks fades in 1.75 s later; then SetupUIStartRace.
  void ShowUIStartRace();
  /// The notice and the duration from the rule's unfrozen values; UpdateButtonsLayout.
  void SetupUIStartRace();
  /// T and the goal frozen from the rule; timeEndRacing = now + T minutes.
  static void AddTimeEndRacing();
  /// Go: with _isUseAds a rewarded video "rv_tournament_join" first (its answer clears the city's
  /// waiting flag; only a watched one joins), else "tournament_join" and the join.
  void OnClickGo();
  /// The join: the window from now, new opponents ("AddListRace"), the race update, state Progress,
  /// the standings ("ShowDialogRaceProgressAfterJoinRace"), the stamp; the record written.
  static void SetupBtnGo();
  /// The decline: state Start, the dialog hidden ("HideRace"), the window from now and the stamp.
  static void SetupBtnNoThanks();
  /// "hh" + "h " + "mm" + "m" in whole hours; minutes "00" with seconds left read "01".
  static std::string ConvertToTextHour(int64_t seconds);
  /// _isUseAds from HasStartRaceOnDay; the video icon; Go's internet indicator on or off.
  void UpdateButtonsLayout(bool indicatorOn);

 private:
  void ListenShowRace(const std::any&) { ShowUIStartRace(); }
  int showRaceToken_ = 0;
};

/// One standing row.
class RacingManager : public engine::Component {
 public:
  static constexpr engine::Color kPlayerColor{0, 1, 0, 1}, kOpponentColor{1, 1, 1, 1};

  engine::Ref<engine::Image> _imgArrow;
  engine::Ref<engine::Text> _txtName;
  engine::Ref<engine::Slider> _racingProgress;
  engine::Ref<engine::Text> _txtLevel;

  /// key "you": the player (marker, "You" in green); a number k: opponent k (white).
  void SetupParkingTournament(const std::string& key, int32_t goal);
};

/// The standings panel (race state Progress).
class UIShowLevelRace : public engine::Component {
 public:
  engine::Ref<engine::Text> _txtNotice;
  engine::Ref<TextChangeTimeZell> _txtTimeLeft;
  /// One row per racer, top place first.
  std::vector<engine::Ref<RacingManager>> _listRacing;
  engine::Ref<RacingContainer> _racingContainer;
  engine::Ref<engine::Button> _btnContinue;

  /// Continue wired: the race bars re-rank, then the result (an ended race) or the dialog hidden.
  void Awake() override;
  /// The HUD fades out; SetupUILevelRace.
  void OnEnable() override;
  /// The race update, the notice, the countdown, every racer in the row of its place.
  void SetupUILevelRace();
  void OnClickContinue();
};

/// The result panel (race state End): the prize of the place is paid the frame it opens.
class UIEndRace : public engine::Component {
 public:
  static constexpr float kContinueDelay = 1.0f;

  engine::Ref<engine::Text> _txtPrize, _txtNoPrize;
  engine::Ref<engine::Button> _btnAwesome, _btnTaptoContinue;
  /// Child 0: the reward text; child 1: the trophy.
  engine::Ref<engine::HorizontalLayoutGroup> _groupTrophy;
  engine::Ref<RacingContainer> _racingContainer;
  engine::Ref<engine::RectTransform> _rectCoinStart, _rectCoinEnd;

  void Awake() override;
  /// ShowDialogEndRace (the prize paid once), the reward's entrance for a prize; the race leaves End.
  void OnEnable() override;
  /// Buttons on, SetupUIEndRace, "tournament_complete".
  void ShowDialogEndRace();
  /// The texts of the place; the prize paid through the race's claim (RacingProgressData::CompleteRace).
  void SetupUIEndRace();
  /// The trophy and "+<prize>" slide apart, then Awesome fades in.
  void AnimationShowReward();
  /// Once: the coins fly to the counter, which counts the prize up; then the continue.
  void OnClick_BtnAwesome();
  /// Next race's opponents, the dialog hidden, "UpdateRace"; the HUD laid out for its mode.
  void OnClick_BtnContinue();
  void EnableButtons(bool on);
  /// The button that ends the result shown (Awesome with a prize, else tap-to-continue).
  engine::Button* ContinueControl() const;

 private:
  int32_t place_ = 3, prize_ = 0;
};

}  // namespace Vexlo
