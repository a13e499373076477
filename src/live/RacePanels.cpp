/*
 * Fills the dialog's three panels and carries the race record from one state to the next. Opening
 * the invitation prepares a record in state Start; joining, directly or after a rewarded video,
 * draws opponents, restarts the clock and moves the record to Progress. The standings run a race
 * update and give each racer the row of its place. The result remembers place and prize, completes
 * the race as it opens, and its buttons lead back to Start with new opponents. The panels share
 * RacingProgressData and signal the dialog through events, so on a join the record must be ready
 * before the event is raised.
 */
#include "live/RacePanels.h"

#include <algorithm>
#include <cstdio>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "city/UIMainCity.h"
#include "core/Defines.h"
#include "core/GameConfig.h"
#include "core/GameUtils.h"
#include "core/UserProfileData.h"
#include "engine/Ease.h"
#include "engine/Localization.h"
#include "engine/Scheduler.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "live/LiveRandom.h"
#include "live/RaceDialogManager.h"
#include "live/RaceProgress.h"
#include "live/RacingProgressData.h"
#include "shop/CurrencyCloudController.h"
#include "ui/ButtonInternetStatus.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

constexpr float kHudFade = 0.25f;
constexpr float kRewardFade = 0.05f, kTrophyIn = 0.5f, kRewardSlide = 0.5f, kRewardTextIn = 0.2f, kAwesomeIn = 0.5f;
// Final x positions of the trophy and the prize text, left and right of the middle, after both
// have been placed at x 0.
constexpr float kTrophyX = -180.0f, kRewardX = 187.0f;

// A term with "{0}" replaced by value and "{1}" by second (a language may leave either out).
std::string TermWith(const char* key, const std::string& value, const std::string& second = {}) {
  // Only the first occurrence of each marker is replaced.
  std::string text = engine::Localization::Get(key);
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  if (size_t at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, second);
  return text;
}

// Pads to two digits but never cuts: 5 gives "05" and 120 gives "120". The buffer has room for any
// 64-bit value.
std::string TwoDigits(int64_t value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(value));
  return buf;
}

RacingProgressData* Race() { return RacingProgressData::Ins(); }

void RaiseJoinAnalytics() {
  FirebaseAnalyticsController::LogEvent("tournament_join");
  FirebaseAnalyticsController::LogEventByteBrew("tournament_join", nullptr);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetVisible(engine::Component* c, bool visible) {
  if (c != nullptr) c->gameObject()->SetActive(visible);
}

// New opponents on the record now, then everyone who shows them takes the list.
void DrawOpponents() {
  if (RacingProgressData* race = Race()) RacingContainer::CreateListRacing(*race, RaceSO::Shipped(), LiveRandom::Get());
  EventDispatch::RaiseEvent(Defines::Events::AddListRace);
}

}  // namespace

// ---- invitation ----

void UIStartRace::Awake() {
  engine::Ref<UIStartRace> self(this);
  if (_btnGo) _btnGo->onClick.AddListener([self] {
    if (self) self->OnClickGo();
  });
  // Captures nothing, because declining works on the shared record and events and not on this
  // panel.
  if (_btnNoThanks) _btnNoThanks->onClick.AddListener([] {
    GameAudioController::PlayButtonAudio();
    SetupBtnNoThanks();
  });
  EventDispatch::AddEvent(this, [self](const std::any& data) {
    if (self) self->ListenShowRace(data);
  }, Defines::Events::ShowRace);
}

// Drops the ShowRace listener that Awake registered under this object.
void UIStartRace::OnDestroy() { EventDispatch::UnRegister(this); }

void UIStartRace::OnEnable() {
  // Runs first because it also decides _isUseAds, which the transcript entry at the end reports.
  ShowUIStartRace();
  if (_particle) _particle->Play();
  RacingProgressData* race = Race();
  if (race == nullptr) return;
  // UpdateRacingRank measures the player's progress from this value, so it has to be set anew for
  // each invitation.
  race->levelStartRacing = UserProfileData::Ins()->CurrentlevelClassic + 1;
  race->CheckRacingType = RacingType::Start;
  AddTimeEndRacing();
  race->LastTimeShowStartRacing = GameUtils::CurrentTime();
  race->Save();
  engine::Transcript::Write("race", "invite goal " + std::to_string(GameConfig::GetNumberLevelToWinNotSaved()) +
                                        " minutes " + std::to_string(GameConfig::GetTimeEndNotSaved()) + " video " +
                                        (_isUseAds ? "1" : "0"));
}

void UIStartRace::ShowUIStartRace() {
  if (_btnGo) {
    // Stops a scale animation left from an earlier opening, which would otherwise work against the
    // reset to zero.
    engine::Scheduler::KillByTarget(_btnGo->transform());
    _btnGo->transform()->SetLocalScale(engine::Vector3::zero());
  }
  if (_btnNoThanks) _btnNoThanks->gameObject()->SetActive(false);
  if (_txtNoThanks) {
    // This fade is started from a callback and is not part of the entrance sequence, so it needs
    // stopping separately.
    engine::Scheduler::KillByTarget(_txtNoThanks.Get());
    engine::Color c = _txtNoThanks->color();
    c.a = 0.0f;
    _txtNoThanks->SetColor(c);
  }
  engine::Sequence entrance = engine::Sequence::Create();
  // The steps run in turn: a pause, the go button growing, a second pause, then the decline
  // button. Declining is therefore possible only after the first three have passed.
  entrance.AppendInterval(kGoDelay);
  if (_btnGo)
    entrance.Append(engine::Tweens::Scale(_btnGo->transform(), 1.0f, kGoScaleSeconds).SetEase(engine::EaseType::OutBack));
  entrance.AppendInterval(kNoThanksDelay);
  engine::Ref<UIStartRace> self(this);
  entrance.AppendCallback([self] {
    if (!self) return;
    if (self->_btnNoThanks) self->_btnNoThanks->gameObject()->SetActive(true);
    if (self->_txtNoThanks) UiTween::Fade(self->_txtNoThanks.Get(), 1.0f, kNoThanksFade);
  });
  entrance.SetTarget(this);
  entrance.Play();
  SetupUIStartRace();
}

void UIStartRace::SetupUIStartRace() {
  SetText(_txtNotice, TermWith("TXT_RACE_NOTICE", std::to_string(GameConfig::GetNumberLevelToWinNotSaved())));
  // The braces widen the minutes to 64 bits before the multiplication into seconds.
  SetText(_txtDuration, ConvertToTextHour(int64_t{GameConfig::GetTimeEndNotSaved()} * 60));
  UpdateButtonsLayout(GameConfig::GetRaceRewardAds());
}

// Seconds are dropped, except that a zero minute part with seconds left shows as one: 5400 gives
// "01h 30m", 45 gives "00h 01m" and 3605 gives "01h 01m". Negative input counts as 0.
std::string UIStartRace::ConvertToTextHour(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  const int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
  const int64_t shownMinutes = minutes == 0 && rest != 0 ? 1 : minutes;
  return TwoDigits(hours) + "h " + TwoDigits(shownMinutes) + "m";
}

void UIStartRace::UpdateButtonsLayout(bool indicatorOn) {
  // Decided once per opening and used by both the icon and OnClickGo, so the button does what its
  // icon shows.
  _isUseAds = RacingProgressData::HasStartRaceOnDay();
  SetVisible(_imgAds.Get(), _isUseAds);
  if (_btnGoInternet) _btnGoInternet->SetEnabled(indicatorOn);
}

// Stores the goal and the window together with the end time computed from that same window, so the
// three always match. A window of 60 minutes ends 3600 seconds from now.
void UIStartRace::AddTimeEndRacing() {
  RacingProgressData* race = Race();
  if (race == nullptr) return;
  race->TimeEndConfig = GameConfig::GetTimeEndNotSaved();
  race->NumLevelToWinConfig = GameConfig::GetNumberLevelToWinNotSaved();
  race->timeEndRacing = GameUtils::CurrentTime() + TimeSpan::FromSeconds(60.0 * race->TimeEndConfig);
}

void UIStartRace::OnClickGo() {
  GameAudioController::PlayButtonAudio();
  if (!_isUseAds) {
    RaiseJoinAnalytics();
    SetupBtnGo();
    return;
  }
  Dravolin::AdsManager::ShowRewardBasedVideo([](bool watched) {
    // Cleared whether or not the video was watched, so that an abandoned video does not leave the
    // flag set. Only a watched one joins the race.
    UIMainCity::IsWaitingForWatchingRW = false;
    if (watched) SetupBtnGo();
  }, "rv_tournament_join", true, "None");
}

void UIStartRace::SetupBtnGo() {
  RacingProgressData* race = Race();
  if (race == nullptr) return;
  engine::Transcript::Write("race", "join");
  // The end time was already set when the invitation opened; setting it again gives the player the
  // full window from the moment of joining.
  AddTimeEndRacing();
  // The opponents must be on the record before the places are updated.
  DrawOpponents();
  RaceProgress::UpdateRacingRank();
  // Has to precede the event below, since SetupUIRaceDialog chooses the standings by this state.
  race->CheckRacingType = RacingType::Progress;
  race->LastTimeShowStartRacing = GameUtils::CurrentTime();
  race->Save();
  EventDispatch::RaiseEvent(Defines::Events::ShowDialogRaceProgressAfterJoinRace);
}

void UIStartRace::SetupBtnNoThanks() {
  RacingProgressData* race = Race();
  if (race == nullptr) return;
  engine::Transcript::Write("race", "decline");
  race->CheckRacingType = RacingType::Start;
  EventDispatch::RaiseEvent(Defines::Events::HideRace);
  if (GameUIController* hud = GameUIController::Ins()) hud->SetupRaceProgressGroup(false);
  AddTimeEndRacing();
  race->LastTimeShowStartRacing = GameUtils::CurrentTime();
  // Saved last, so that the renewed end time and the time of this showing are included.
  race->Save();
}

// ---- standings ----

void RacingManager::SetupParkingTournament(const std::string& key, int32_t goal) {
  const RacingProgressData* race = Race();
  if (race == nullptr) return;
  const bool player = key == "you";
  // Level and name start as the player's and are replaced for an opponent.
  int32_t level = race->racingLevel;
  std::string name = engine::Localization::Get("TXT_RACE_YOU");
  if (!player) {
    const auto index = static_cast<size_t>(std::stoi(key));
    if (index >= race->ListRacingData.size()) return;
    level = race->ListRacingData[index].racingLevel;
    name = race->ListRacingData[index].racingName;
  }
  SetVisible(_imgArrow.Get(), player);
  if (_txtName) {
    _txtName->SetText(name);
    _txtName->SetColor(player ? kPlayerColor : kOpponentColor);
  }
  if (_racingProgress) {
    // The range goes first, so that the new value is placed against the current goal.
    _racingProgress->SetRange(0.0f, static_cast<float>(goal));
    _racingProgress->SetValueWithoutNotify(static_cast<float>(level));
  }
  SetText(_txtLevel, std::to_string(level));
}

void UIShowLevelRace::Awake() {
  engine::Ref<UIShowLevelRace> self(this);
  if (_btnContinue) _btnContinue->onClick.AddListener([self] {
    if (self) self->OnClickContinue();
  });
}

void UIShowLevelRace::OnEnable() {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kHudFade);
  SetupUILevelRace();
}

void UIShowLevelRace::SetupUILevelRace() {
  // The places must be fresh before the rows are filled. If this update ends the race, the
  // standings still show, and OnClickContinue moves on to the result.
  RacingContainer::UpdateRacingRank();
  const RacingProgressData* race = Race();
  if (race == nullptr) return;
  const int32_t goal = RacingProgressData::GetNumberLevelToWin();
  SetText(_txtNotice, TermWith("TXT_RACE_NOTICE", std::to_string(goal)));
  if (_txtTimeLeft) _txtTimeLeft->SetupTime(std::max(0, RaceDialogManager::GetTimeLeftInSecond()), TextChangeTimeZell::HoursAndMinutes);
  const size_t opponents = race->ListRacingData.size();
  // One pass more than there are opponents: with four, i from 0 to 3 are the opponents and i = 4
  // is the player.
  for (size_t i = 0; i <= opponents; ++i) {
    const int32_t place = i < opponents ? race->ListRacingData[i].rank : race->rank;
    // A place without a row is skipped instead of being written out of bounds.
    if (place < 0 || static_cast<size_t>(place) >= _listRacing.size() || !_listRacing[static_cast<size_t>(place)]) continue;
    _listRacing[static_cast<size_t>(place)]->SetupParkingTournament(i < opponents ? std::to_string(i) : "you", goal);
  }
}

void UIShowLevelRace::OnClickContinue() {
  GameAudioController::PlayButtonAudio();
  // Time has gone by since the panel opened, so the race may have been decided in the meantime.
  RaceProgress::UpdateRacingRank();
  const RacingProgressData* race = Race();
  if (race == nullptr) return;
  RaceDialogManager* dialog = gameObject()->GetComponentInParent<RaceDialogManager>();
  if (dialog != nullptr) {
    // An ended race keeps the dialog open and switches it to the result; a running one closes it.
    if (race->CheckRacingType == RacingType::End) dialog->SetupUIRaceDialog();
    else dialog->Hide();
  }
  // The reverse of the end test in UpdateRacingRank: the HUD's race group returns only while the
  // race is undecided.
  if (race->checkNbWinner <= 2 && race->racingLevel < RacingProgressData::GetNumberLevelToWin())
    if (GameUIController* hud = GameUIController::Ins()) hud->SetupRaceProgressGroup(true);
}

// ---- result ----

void UIEndRace::Awake() {
  engine::Ref<UIEndRace> self(this);
  if (_btnAwesome) _btnAwesome->onClick.AddListener([self] {
    if (self) self->OnClick_BtnAwesome();
  });
  if (_btnTaptoContinue) _btnTaptoContinue->onClick.AddListener([self] {
    // The flag is shared with the other button, so whichever is pressed first wins and later
    // presses do nothing.
    if (!self || RaceDialogManager::IsOnHiding) return;
    RaceDialogManager::IsOnHiding = true;
    self->EnableButtons(false);
    self->OnClick_BtnContinue();
  });
}

void UIEndRace::OnEnable() {
  const RacingProgressData* race = Race();
  // Place and prize are kept in members because completing the race and drawing new opponents
  // change the record while this panel still needs them. Without a record the place is 3, the
  // fourth.
  place_ = race != nullptr ? race->rank : 3;
  prize_ = RacingProgressData::PrizeForPlace(place_);
  ShowDialogEndRace();
  if (prize_ > 0) AnimationShowReward();
}

void UIEndRace::ShowDialogEndRace() {
  RaceDialogManager::IsOnHiding = false;
  EnableButtons(true);
  SetupUIEndRace();
  FirebaseAnalyticsController::LogEventParams("tournament_complete", {{"ranking", static_cast<int64_t>(place_)}});
  FirebaseAnalyticsController::LogEventByteBrewText("tournament_complete", "ranking=" + std::to_string(place_) + ";");
}

void UIEndRace::SetupUIEndRace() {
  static constexpr const char* kSuffixes[] = {"st", "nd", "rd"};
  RacingProgressData* race = Race();
  const RaceSO& so = RaceSO::Shipped();
  if (prize_ > 0) {
    // Places count from 0, so place 0 reads as "1" with "st". The suffix array has three entries,
    // so a prize may only go with places 0 to 2.
    SetText(_txtPrize, TermWith("TXT_RACE_PRIZE", std::to_string(place_ + 1), kSuffixes[place_]));
    SetVisible(_txtPrize.Get(), true);
    SetVisible(_txtNoPrize.Get(), false);
    SetVisible(_btnTaptoContinue.Get(), false);
  } else {
    SetVisible(_btnAwesome.Get(), false);
    SetVisible(_txtPrize.Get(), false);
    SetVisible(_txtNoPrize.Get(), true);
    SetText(_txtNoPrize, engine::Localization::Get("TXT_RACE_NO_PRIZE"));
    if (_groupTrophy) {
      // The prize animation switches the layout off while it moves the children, so it is turned
      // on again for the plain view.
      _groupTrophy->SetEnabled(true);
      engine::Transform* group = _groupTrophy->transform();
      if (group->childCount() > 1) {
        // Without a prize there is no amount to show; the trophy for the place remains, with an
        // empty sprite name if the list has none.
        group->GetChild(0)->gameObject()->SetActive(false);
        group->GetChild(1)->gameObject()->SetActive(true);
        if (auto* trophy = group->GetChild(1)->gameObject()->GetComponent<engine::Image>())
          trophy->SetSprite(RaceSO::ForPlace(so.listTrophy, place_));
      }
    }
    SetVisible(_btnTaptoContinue.Get(), true);
  }
  // The prize goes into the profile under the race's claim in this frame; the race leaves End.
  if (race != nullptr) race->CompleteRace();
}

void UIEndRace::AnimationShowReward() {
  if (!_groupTrophy || _groupTrophy->transform()->childCount() < 2) return;
  engine::Transform* group = _groupTrophy->transform();
  engine::GameObject* reward = group->GetChild(0)->gameObject();
  engine::GameObject* trophy = group->GetChild(1)->gameObject();
  reward->SetActive(true);
  trophy->SetActive(true);
  // An active layout group would keep setting the children's positions and work against the slide.
  _groupTrophy->SetEnabled(false);
  auto* trophyImage = trophy->GetComponent<engine::Image>();
  auto* rewardText = reward->GetComponent<engine::Text>();
  if (trophyImage != nullptr) trophyImage->SetSprite(RaceSO::ForPlace(RaceSO::Shipped().listTrophy, place_));
  if (rewardText != nullptr) rewardText->SetText("+" + std::to_string(prize_));
  engine::Image* awesome = _btnAwesome ? _btnAwesome->gameObject()->GetComponent<engine::Image>() : nullptr;
  SetVisible(_btnAwesome.Get(), true);
  if (awesome != nullptr) {
    // The button is active from the start but transparent; the last fade of the sequence brings it
    // in.
    engine::Color c = awesome->color();
    c.a = 0.0f;
    awesome->SetColor(c);
  }
  // With every part present this takes 1.6 seconds: two quick fades out (0.05 each), the trophy in
  // (0.5), the slide (0.5) and the button (0.5). Joined steps run alongside the step before them
  // and add no time.
  engine::Sequence seq = engine::Sequence::Create();
  if (trophyImage != nullptr) seq.Append(UiTween::Fade(trophyImage, 0.0f, kRewardFade));
  if (rewardText != nullptr) seq.Append(UiTween::Fade(rewardText, 0.0f, kRewardFade));
  // Both are moved to x 0 while invisible, so the jump is not seen; y and z are kept.
  seq.AppendCallback([trophy = engine::Ref<engine::GameObject>(trophy), reward = engine::Ref<engine::GameObject>(reward)] {
    for (engine::GameObject* g : {trophy.Get(), reward.Get()})
      if (g != nullptr) {
        engine::Vector3 p = g->transform()->localPosition();
        g->transform()->SetLocalPosition({0.0f, p.y, p.z});
      }
  });
  if (trophyImage != nullptr) seq.Append(UiTween::Fade(trophyImage, 1.0f, kTrophyIn));
  seq.Append(engine::Tweens::LocalMoveX(trophy->transform(), kTrophyX, kRewardSlide));
  if (rewardText != nullptr) seq.Join(UiTween::Fade(rewardText, 1.0f, kRewardTextIn));
  seq.Join(engine::Tweens::LocalMoveX(reward->transform(), kRewardX, kRewardSlide));
  if (awesome != nullptr) seq.Append(UiTween::Fade(awesome, 1.0f, kAwesomeIn));
  engine::Ref<engine::HorizontalLayoutGroup> layout = _groupTrophy;
  // Hands the children's positions back to the layout once nothing moves any more.
  seq.AppendCallback([layout] {
    if (layout) layout->SetEnabled(true);
  });
  seq.SetTarget(this);
  seq.Play();
}

void UIEndRace::OnClick_BtnAwesome() {
  if (RaceDialogManager::IsOnHiding) return;
  RaceDialogManager::IsOnHiding = true;
  EnableButtons(false);
  // At least the third place's prize is used for the coin flight, the counter and the analytics
  // entry.
  const int32_t prize = std::max(prize_, RacingProgressData::PrizeForPlace(2));
  GameAudioController::PlayClaimCoinAudio();
  if (RacingProgressData* race = Race()) race->CheckRacingType = RacingType::Start;
  RaceDialogManager* dialog = gameObject()->GetComponentInParent<RaceDialogManager>();
  engine::Ref<UIEndRace> self(this);
  CurrencyCloudController::SpawnCurrencyWithUIComponent(
      CurrencyCloudController::Item::Coin, _rectCoinStart.Get(), prize / 2, "", dialog != nullptr ? dialog->canvas() : nullptr,
      _rectCoinEnd.Get(), [self, prize] {
        // Credited when the result opened: the counter only counts the gain up.
        UserProfileData::Ins()->PlayAnimCoin(prize);
        FirebaseAnalyticsController::LogEventCoinSource(prize, "race_claim");
        engine::DelayedCall(kContinueDelay, [self] {
          if (self) self->OnClick_BtnContinue();
        });
      });
}

void UIEndRace::OnClick_BtnContinue() {
  DrawOpponents();
  EventDispatch::RaiseEvent(Defines::Events::HideRace);
  EventDispatch::RaiseEvent(Defines::Events::UpdateRace);
  if (RacingProgressData* race = Race()) {
    race->CheckRacingType = RacingType::Start;
    // CreateListRacing resets places and winners but not the player's level, so it is cleared
    // here.
    race->racingLevel = 0;
  }
  if (GameUIController* hud = GameUIController::Ins()) hud->SetupGameMode(GameController::Session().GameMode);
}

void UIEndRace::EnableButtons(bool on) {
  for (engine::Button* b : {_btnAwesome.Get(), _btnTaptoContinue.Get()})
    if (b != nullptr) b->SetInteractable(on);
}

// Uses the same test as SetupUIEndRace, so the control returned is the one meant for the view on
// screen.
engine::Button* UIEndRace::ContinueControl() const { return prize_ > 0 ? _btnAwesome.Get() : _btnTaptoContinue.Get(); }

}  // namespace Vexlo
