/*
 * Runs one showing of the level-failed dialog, from the loss to a replay or a revive.
 * ShowWithParams opens the showing, and Setup turns the reasons into texts, a displayed coin price
 * and two composed actions, OnClickRevive and OnClickReplay, which the button paths run later.
 * Mode differences come from ModeRules, read afresh at each use. A replay may pass through an
 * interstitial, a revive through a rewarded video, and both end in Hide, whose on-hide actions
 * restart the clock where the mode asks for it. The fields isShown, reviveRequested_ and showing_
 * together drop repeated clicks and late answers.
 */
#include "ui/FailDialog.h"

#include <algorithm>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "busout/GameBusOutManager.h"
#include "core/GameConfig.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Localization.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "game/ModeRules.h"
#include "live/RaceProgress.h"
#include "live/RacingProgressData.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/ObstacleManager.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/GameControllerFindCar.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "ui/GameUIController.h"
#include "ui/HintHandTouchPool.h"
#include "ui/ResultDialogParts.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

constexpr float kHudFadeTime = 0.25f, kShowFade = 0.5f, kButtonPop = 0.6f, kHideFade = 0.25f;

EGameMode Mode() { return GameController::Session().GameMode; }
const ModeRules& Rules() { return ModeRules::Current(); }
UserProfileData& Profile() { return *UserProfileData::Ins(); }
bool IsTimedMode() { return Rules().timed; }

// A separate rule from IsTimedMode: this one governs the restart queued at showing and after a
// time-out revive, while the timed flag governs the out-of-moves revive and the stop before
// reviving.
bool RestartsCountdownOnHide() { return Rules().failRestartsCountdown; }

bool Has(const std::vector<LoseReason>& list, LoseReason r) { return std::find(list.begin(), list.end(), r) != list.end(); }

// Starting the clock from the hide actions, not at once, keeps time from running while the dialog
// still covers the board.
void QueueCountdownStart(UIDialogBase& dialog) {
  dialog.ListActionOnHide_Add([] {
    if (GameController* game = GameController::Instance()) game->StartCountDown();
  });
}

// The level as analytics counts it: the classic index in Classic, the boss index otherwise, from 1.
int64_t ReportedLevel() {
  return (Rules().reportsClassicLevel ? Profile().CurrentlevelClassic : Profile().CurrentLevelBoss) + 1;
}

void SetHintsVisible(bool visible) {
  GameUIController* hud = GameUIController::Ins();
  if (HintHandTouchPool* pool = hud ? hud->HintPool() : nullptr) pool->SetVisibleAllHintUsing(visible);
}

// Growing overshoots the target and settles back, shrinking swells briefly before it collapses.
// The sign of the target picks the curve, so 0 means a button on its way out.
engine::Tween Pop(engine::Button* button, float to) {
  return engine::Tweens::Scale(button->transform(), to, kButtonPop)
      .SetEase(to > 0 ? engine::EaseType::OutBack : engine::EaseType::InBack);
}

}  // namespace

// Both the time added and the "+N Secs" line read this value, so the text cannot promise a
// different amount from the one given.
int32_t FailDialog::TimeGetWhenRevive() { return Rules().reviveSeconds; }

void FailDialog::Awake() {
  UIDialogBase::Awake();
  for (auto& title : _txtTitleReplay)
    if (title) {
      title->SetText("");
      title->gameObject()->SetActive(false);
    }
  // The listeners capture a Ref and test it, because they can be called after the dialog is gone.
  engine::Ref<FailDialog> self(this);
  if (replayButton) replayButton->onClick.AddListener([self] {
    if (self) self->OnClick_BtnReplay();
  });
  if (reviveButton) reviveButton->onClick.AddListener([self] {
    if (self) self->OnClick_BtnRevive();
  });
  actionOnShow.AddListener([self] {
    if (self) ResultDialogParts::ShowRaceStrip(self->_raceProgressCanvas.Get(), false);
  });
}

void FailDialog::ShowWithParams(const std::vector<LoseReason>& loseReasons) {
  // A second call while shown only queues another countdown restart: the first reasons stay.
  if (RestartsCountdownOnHide()) QueueCountdownStart(*this);
  if (isShown) return;
  isShown = true;
  // A new number per showing makes any video answer still pending from an earlier one fail the
  // comparison in OnReviveVideo.
  ++showing_;
  reviveRequested_ = false;
  if (canvasGroup) canvasGroup->SetAlpha(0);
  // Only the first reason chooses the sound; an empty list or a mode without loseSound falls back
  // to the general one.
  if (Rules().loseSound && !loseReasons.empty()) GameAudioController::PlayLoseSound(loseReasons.front());
  else GameAudioController::PlayHitGrandmaLoseAudio();
  // Must come before the show sequence runs, since it scales both buttons to zero and the sequence
  // pops them up from there.
  Setup(loseReasons);
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kHudFadeTime);
  if (GameUIController* hud = GameUIController::Ins()) hud->ForceHideIdleBooster();
  engine::Ref<FailDialog> self(this);
  engine::Sequence seq = engine::Sequence::Create();
  seq.SetAutoKill(false);
  if (canvasGroup) seq.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, kShowFade));
  // With a canvas group the fade takes 0.5 s, then the idle emoji and the revive button start; the
  // replay button follows 0.5 s later, at 1.0 s. The pops are tweens of their own, so the sequence
  // does not wait for their 0.6 s.
  seq.AppendCallback([self] {
    if (!self) return;
    if (self->emoji) self->emoji->SetEmojiState("Idle");
    if (self->reviveButton) Pop(self->reviveButton.Get(), 1.0f);
  });
  seq.AppendInterval(0.5f).AppendCallback([self] {
    if (self && self->replayButton) Pop(self->replayButton.Get(), 1.0f);
  });
  seq.AppendInterval(0.3f);
  // Left paused and stored in seqShow before Show, so the base class finds the sequence complete.
  seq.Pause();
  seqShow = seq;
  Show();
}

void FailDialog::Setup(const std::vector<LoseReason>& loseReasons) {
  // The token from the previous showing is dropped before a new one is taken, so repeated showings
  // do not pile up HUD fades. OnReplayCallBack uses the same token to cancel the fade.
  ListActionOnHide_Remove(fadeInToken_);
  fadeInToken_ = ListActionOnHide_Add(FadeInGameplayUI);
  if (reviveButton) reviveButton->SetInteractable(true);
  // Duplicates must go, because each reason adds its own revive step: two OutOfMove entries would
  // call AddMove twice and give 10 moves instead of 5.
  reasons.clear();
  for (LoseReason r : loseReasons)
    if (!Has(reasons, r)) reasons.push_back(r);
  for (auto& title : _txtTitleReplay)
    if (title) {
      title->SetText("");
      title->gameObject()->SetActive(false);
    }
  if (warningText) warningText->SetText("");
  // ComposeRevive appends to these, so steps left from the last loss would run again if they were
  // not cleared.
  OnClickRevive = nullptr;
  OnClickReplay = nullptr;
  const bool bothLimits = Has(reasons, LoseReason::TimeOut) && Has(reasons, LoseReason::OutOfMove);
  for (LoseReason r : reasons) ComposeRevive(r, bothLimits);
  std::vector<LoseReason> textReasons = reasons;
  // Hitting a human is left out of the texts when another reason can be named, but it stays in
  // reasons, so its revive step and its coin price still apply.
  if (textReasons.size() > 1 && Has(textReasons, LoseReason::HitHuman)) std::erase(textReasons, LoseReason::HitHuman);
  WriteTexts(textReasons, bothLimits);
  GameController* game = GameController::Instance();
  coinRevive = kCoinRevive;
  // The price grows with the smaller of the two collider counts: 3 humans and 2 movables show 30 *
  // 2 = 60. Without a game controller it shows 0.
  if (Has(reasons, LoseReason::HitHuman))
    coinRevive = game ? kCoinRevive * static_cast<int32_t>(std::min(game->humanColliders.size(), game->movableColliders.size())) : 0;
  EventDispatch::RaiseEvent("CoinChange");
  if (reviveCostText) reviveCostText->SetText(std::to_string(coinRevive));
  // Hide shrinks only the revive button, so the replay button would otherwise still be at full
  // size when the next showing begins.
  for (engine::Button* b : {replayButton.Get(), reviveButton.Get()})
    if (b) b->transform()->SetLocalScale({0, 0, 0});
  // The bus-out revive is the bus-out manager's, so the button shows there as everywhere else.
  if (reviveButton) reviveButton->gameObject()->SetActive(true);
  if (replayButton) replayButton->gameObject()->SetActive(true);
}

// Adds the steps for one reason to the actions of this showing. Nothing runs here; the steps wait
// until a video was watched or a replay goes ahead, and therefore look up the managers again when
// they run.
void FailDialog::ComposeRevive(LoseReason reason, bool bothLimits) {
  (void)bothLimits;
  auto add = [](std::function<void()>& list, std::function<void()> step) {
    if (!list) {
      list = std::move(step);
      return;
    }
    // The old list moves into the new closure before the assignment, so steps run in the order of
    // the reasons: TimeOut followed by OutOfMove first adds the time, then the moves.
    list = [first = std::move(list), step = std::move(step)] {
      first();
      step();
    };
  };
  engine::Ref<FailDialog> self(this);
  switch (reason) {
    case LoseReason::HitHuman:
      if (const auto revive = Rules().reviveHitHuman) add(OnClickRevive, revive);
      break;
    case LoseReason::TimeOut:
      // A mode with its own time-out revive replaces the default entirely; the break also skips
      // the replay step below.
      if (const auto revive = Rules().reviveTimeOut) {
        add(OnClickRevive, revive);
        break;
      }
      add(OnClickRevive, [self] {
        GameController* game = GameController::Instance();
        if (game == nullptr) return;
        game->AddTime(static_cast<float>(TimeGetWhenRevive()));
        if (GameUIController* hud = GameUIController::Ins()) hud->SetTimerText(game->TimeLeft);
        if (self && RestartsCountdownOnHide()) QueueCountdownStart(*self);
      });
      if (RestartsCountdownOnHide())
        add(OnClickReplay, [] {
          if (GameController* game = GameController::Instance()) game->StartRoutine(game->IERestartCountDown());
        });
      break;
    case LoseReason::OutOfMove:
      add(OnClickRevive, [self] {
        GameQZManager* roadGrid = GameQZManager::Ins();
        // Exactly 5 moves under the move rule, whatever was left.
        if (roadGrid != nullptr) roadGrid->RuleGame().SetMove(kReviveMoves);
        // The road-grid rule and the game controller keep separate move counts: the first is set
        // to 5, the second has 5 added to it. RefreshHudAfterRevive later chooses which one to
        // display.
        if (GameController* game = GameController::Instance()) game->AddMove(kReviveMoves);
        if (GameControllerFTEC* ftec = GameControllerFTEC::Ins()) ftec->UpdateMainCarCountdown();
        if (roadGrid != nullptr) roadGrid->SetGameState(GameQZManager::GameState::Playing);
        if (self && IsTimedMode()) QueueCountdownStart(*self);
      });
      break;
    case LoseReason::HitCar:
      add(OnClickRevive, [] {
        if (GameQZManager* roadGrid = GameQZManager::Ins()) roadGrid->ReviveHitCar();
      });
      break;
    case LoseReason::ParkingSpaceFull:
      add(OnClickRevive, [] {
        if (GameBusOutManager* busOut = GameBusOutManager::Ins()) busOut->Revive();
      });
      break;
  }
}

// Returns null when the template supplied fewer titles than the enum has; WriteTexts and
// AppendLine accept that.
engine::Text* FailDialog::TitleText(TextRevive which) const {
  const size_t i = static_cast<size_t>(which);
  return i < _txtTitleReplay.size() ? _txtTitleReplay[i].Get() : nullptr;
}

// The first line goes in without a line break, later ones below it, so two limits with 15 revive
// seconds read "+15 Secs" and then the moves line.
void FailDialog::AppendLine(engine::Text* text, const std::string& line) {
  if (text == nullptr) return;
  text->SetText(text->text().empty() ? line : text->text() + "\n" + line);
}

// The size is passed as the upper bound, so this relies on Range never returning it.
void FailDialog::PickEmoji(const std::vector<engine::Ref<EmojiController>>& looks) {
  if (!emoji || looks.empty()) return;
  const auto& look = looks[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(looks.size())))];
  if (look) emoji->CopyLook(*look);
}

// Exactly one title text is switched on, chosen by the limits that were hit, and every reason then
// adds its line to it. The out-of-moves image appears only when moves alone ran out; with both
// limits the general fail image stays.
void FailDialog::WriteTexts(const std::vector<LoseReason>& textReasons, bool bothLimits) {
  const bool timeOut = Has(textReasons, LoseReason::TimeOut), outOfMove = Has(textReasons, LoseReason::OutOfMove);
  auto image = [this](TitleFail which, bool on) {
    const size_t i = static_cast<size_t>(which);
    if (i < _imgTitles.size() && _imgTitles[i]) _imgTitles[i]->SetActive(on);
  };
  image(TitleFail::LevelFail, true);
  image(TitleFail::OutOfMoves, false);
  TextRevive which = TextRevive::Revive;
  if (timeOut && outOfMove) which = TextRevive::ReviveSecsMove;
  else if (timeOut) which = TextRevive::ReviveSecs;
  else if (outOfMove) {
    which = TextRevive::ReviveMove;
    image(TitleFail::LevelFail, false);
    image(TitleFail::OutOfMoves, true);
  }
  engine::Text* title = TitleText(which);
  if (title) {
    title->SetText("");
    title->gameObject()->SetActive(true);
  }
  // When both limits were hit, each of their cases asks for the shared warning; the flag lets just
  // the first one write it.
  warningCombinedWritten_ = false;
  auto combinedOnce = [this] {
    if (warningCombinedWritten_) return;
    AppendLine(warningText.Get(), engine::Localization::Get("TXT_FAIL_EVERYTHING"));
    warningCombinedWritten_ = true;
  };
  const std::string modeName = ModeName(Mode());
  // The emoji is picked again for each reason, so the last one decides it. Limits append to the
  // warning, whereas the other reasons overwrite it.
  for (LoseReason r : textReasons) {
    switch (r) {
      case LoseReason::HitHuman: {
        PickEmoji(hitHumanEmoji);
        const ShopDatabase* db = ShopDatabase::Ins();
        const bool robot = db != nullptr && db->GetCurrentHumanType() == HumanType::Robot;
        if (warningText) warningText->SetText(engine::Localization::Get(robot ? "TXT_FAIL_BOT" : "TXT_FAIL_HITGRANDMA"));
        AppendLine(title, engine::Localization::Get("TXT_FAIL_REVIVE"));
        break;
      }
      case LoseReason::TimeOut:
        FirebaseAnalyticsController::LogEventParams("TimeUp", {{"level", int64_t{Profile().CurrentLevelBoss}}});
        PickEmoji(defaultEmoji);
        if (bothLimits) combinedOnce();
        else if (!timeOutString.empty())
          AppendLine(warningText.Get(), timeOutString[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(timeOutString.size())))]);
        AppendLine(title, "+" + std::to_string(TimeGetWhenRevive()) + " Secs");
        break;
      case LoseReason::OutOfMove: {
        FirebaseAnalyticsController::LogEventParams("OutOfMove", {{"level", ReportedLevel()}, {"mode", modeName}});
        PickEmoji(defaultEmoji);
        if (bothLimits) combinedOnce();
        else AppendLine(warningText.Get(), engine::Localization::Get("TXT_FAIL_ALMOST"));
        std::string moves = engine::Localization::Get("TXT_MOVES");
        // A translation such as "{0} Moves" becomes "+5 Moves"; one without the placeholder is
        // shown unchanged. The 5 is written out here, so it has to change together with
        // kReviveMoves.
        if (size_t at = moves.find("{0}"); at != std::string::npos) moves.replace(at, 3, "+5");
        AppendLine(title, moves);
        break;
      }
      case LoseReason::HitCar:
        PickEmoji(hitHumanEmoji);
        if (warningText) warningText->SetText(engine::Localization::Get("TXT_FAIL_HIT_CAR"));
        AppendLine(title, engine::Localization::Get("TXT_FAIL_REVIVE"));
        break;
      case LoseReason::ParkingSpaceFull:
        PickEmoji(defaultEmoji);
        if (warningText) warningText->SetText("Out Of Space");
        AppendLine(title, engine::Localization::Get("TXT_FAIL_REVIVE"));
        break;
    }
  }
}

void FailDialog::Show() {
  if (IsShowed()) return;
  SetButtonsInteractable(true);
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(true, true);
  SetHintsVisible(false);
  // The strip starts invisible; the actionOnShow listener from Awake hands it to ShowRaceStrip.
  if (_raceProgressCanvas) _raceProgressCanvas->SetAlpha(0);
  ResultDialogParts::HideBannerForResult(true);
  UIDialogBase::Show();
}

void FailDialog::Hide() {
  if (!IsShowed()) return;
  // Cleared at the start of hiding, not at its end, so clicks and video answers that arrive during
  // the animation are ignored.
  isShown = false;
  engine::Ref<FailDialog> self(this);
  engine::Sequence seq = engine::Sequence::Create();
  seq.SetAutoKill(false);
  seq.AppendCallback([self] {
    if (self && self->emoji) self->emoji->Hide();
  });
  if (reviveButton) seq.Append(Pop(reviveButton.Get(), 0.0f));
  if (canvasGroup) seq.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, kHideFade));
  // Runs after the 0.6 s shrink and the 0.25 s fade, about 0.85 s in, so the dimming and the hint
  // hands change only once the dialog has faded.
  seq.AppendCallback([] {
    if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(false, true);
    SetHintsVisible(true);
    if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowBannerArea(false);
  });
  seq.Pause();
  seqHide = seq;
  UIDialogBase::Hide();
}

void FailDialog::SetButtonsInteractable(bool on) {
  for (engine::Button* b : {replayButton.Get(), reviveButton.Get()})
    if (b) b->SetInteractable(on);
}

void FailDialog::OnClick_BtnReplay() {
  if (!isShown) return;
  SetButtonsInteractable(false);
  if (GameUIController* hud = GameUIController::Ins()) hud->SetInteractGameCanvas(false);
  GameAudioController::PlayButtonAudio();
  engine::Ref<FailDialog> self(this);
  if (!GameConfig::IsCanShowInterstitial(Profile().CurrentlevelClassic) && Profile().CurrentBusOutLevel + 1 < 3) {
    OnReplayCallBack();
    return;
  }
  // The result of the ad is ignored: the replay goes ahead whether or not one was shown.
  Dravolin::AdsManager::ShowInterstitial([self](bool) {
    if (self) self->OnReplayCallBack();
  }, "iv_replayfail", Utils::ToStringCustom(Mode()));
}

void FailDialog::OnReplayCallBack() {
  // The rebuilt level fades the HUD in itself.
  ListActionOnHide_Remove(fadeInToken_);
  // The mode's reset comes before the level is rebuilt and the composed replay action after it, so
  // a countdown restart acts on the rebuilt level. OnClickReplay stays empty for most reasons,
  // hence the test.
  if (const auto reset = Rules().resetOnFailReplay) reset();
  GameController::ReplayLevel();
  if (OnClickReplay) OnClickReplay();
  Hide();
}

void FailDialog::OnClick_BtnRevive() {
  if (!isShown || reviveRequested_) return;
  GameAudioController::PlayButtonAudio();
  // Locked until the video answers, so a second tap cannot ask again meanwhile.
  SetButtonsInteractable(false);
  reviveRequested_ = true;
  engine::Ref<FailDialog> self(this);
  // Copied now, because showing_ may have moved on by the time the video answers.
  const int32_t showing = showing_;
  Dravolin::AdsManager::ShowRewardBasedVideo([self, showing](bool watched) {
    if (self) self->OnReviveVideo(watched, showing);
  }, "rv_revive", true, Utils::ToStringCustom(Mode()));
}

void FailDialog::OnReviveVideo(bool watched, int32_t showing) {
  // An answer for an earlier showing (the player replayed meanwhile) revives nothing.
  if (showing != showing_ || !isShown) return;
  reviveRequested_ = false;
  if (!watched) {
    SetButtonsInteractable(true);
    return;
  }
  FirebaseAnalyticsController::LogEventParams("Continue", {{"level", ReportedLevel()}, {"mode", std::string(ModeName(Mode()))}});
  OnReviveCallBack();
}

// The order matters: input and board come back first, the old countdown stops, then the composed
// steps add time or moves. The HUD is refreshed after them so that it reads the new values, and
// Hide comes last because its on-hide actions may start the clock.
void FailDialog::OnReviveCallBack() {
  if (Rules().CarHitLoses())
    if (GameQZManager* roadGrid = GameQZManager::Ins())
      if (Quazzle::CameraQZController* camera = roadGrid->CameraControl()) camera->ResetCameraDefaultPosOnMap();
  if (reviveButton) reviveButton->SetInteractable(false);
  UITouchHandler::Enabled = true;
  LevelObjectsSpawner::ResetInteractables();
  if (Quazzle::ObstacleManager* obstacles = Quazzle::ObstacleManager::Ins()) obstacles->StartMoveAllHumans();
  if (GameUIController* hud = GameUIController::Ins()) hud->SetVisibleNewUIBtn(true, true);
  GameController* game = GameController::Instance();
  if (game != nullptr) {
    if (IsTimedMode()) game->StopCountDown();
    if (GameController::Session().numCarPlayAnimHit > 0) GameController::Session().numCarPlayAnimHit = 0;
  }
  if (OnClickRevive) OnClickRevive();
  LevelController::MarkLevelRevived();
  RefreshHudAfterRevive();
  Hide();
}

void FailDialog::RefreshHudAfterRevive() {
  GameController* game = GameController::Instance();
  GameUIController* hud = GameUIController::Ins();
  if (game == nullptr || hud == nullptr) return;
  UserProfileData& p = Profile();
  GameQZManager* roadGrid = GameQZManager::Ins();
  // The road-grid rule holds the count that applies when that manager exists; otherwise the game
  // controller's own count stands in.
  const int32_t ruleMoves = roadGrid ? roadGrid->RuleGame().MoveLeft : game->moveLeft;
  const ModeRules& rules = Rules();
  switch (rules.hudGroup) {
    case HudGroup::Classic:
      if (rules.hudExtra == HudExtra::Msl) {
        game->StopCountDown();
        hud->SetupMslGroup(p.CurrentlevelClassic, game->TimeLeft);
      } else if (rules.hudExtra == HudExtra::FreeTheBus) {
        hud->SetupFreeTheBusGroup(p.CurrentLevelFreeTheBus, game->TimeLeft, game->moveLeft);
      } else {
        // Stopped first, so the start does not come on top of a countdown that is already running.
        game->StopCountDown();
        game->StartCountDown();
        // The stored index counts from 0, hence the + 1: with a condition of 10, index 9 is the
        // first level to show its moves.
        if (p.CurrentlevelClassic + 1 >= GameConfig::GetClassicMoveCountCondition()) hud->SetTextMoveLeft(ruleMoves);
      }
      break;
    case HudGroup::Challenge: hud->SetupChallengeGroup(p.CurrentLevelChallenge, game->TimeLeft); break;
    case HudGroup::Boss:
      hud->SetupBossGroup(p.CurrentLevelBoss, game->moveLeft, game->TimeLeft);
      hud->SetTextMoveLeft(ruleMoves);
      break;
    case HudGroup::FindCar: hud->SetupFindCarGroup(p.CurrentLevelFindCar, game->moveLeft); break;
    // These groups get no HUD update from here.
    case HudGroup::Custom:
    case HudGroup::BusOut: break;
  }
}

// Static and free of dialog state, so it can be queued directly as an on-hide action.
void FailDialog::FadeInGameplayUI() {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, 0.5f);
}

}  // namespace Vexlo
