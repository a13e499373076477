/*
 * Lays out, fills and fades the HUD shown during a level. SetupGameMode is the centre: it switches
 * the mode's parts off, turns on those that ModeRules names, and starts a routine that keeps touch
 * blocked while cars spawn. The Setup methods fill the labels, and PlayAnimShowUI reveals the
 * controls. Awake has to come first, as it caches the canvas groups that the fades use. Tweens,
 * delayed calls and routines may outlast the HUD, so they hold references and test them before
 * use.
 */
#include "ui/GameUIController.h"

#include <cmath>

#include "app/FirebaseManager.h"
#include "core/RemoteDefines.h"
#include "app/SceneGameManager.h"
#include "busout/GameBusOutManager.h"
#include "busout/TutorialContentBusOut.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/TweenShake.h"
#include "game/GameController.h"
#include "game/ModeRules.h"
#include "game/LevelController.h"
#include "live/ChallengeSave.h"
#include "live/DailyTaskController.h"
#include "roadgrid/GameQZManager.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/VariantPanels.h"
#include "ui/UIController.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

UserProfileData& Profile() { return *UserProfileData::Ins(); }

// Challenge levels are stored from zero, so 0 in Normal difficulty is the very first one. The HUD
// then offers close but no replay.
bool IsFirstChallenge() {
  return ModeRules::Current().hudGroup == HudGroup::Challenge &&
         GameController::Session().ChallengeDifficulty == ChallengeDifficulty::Normal && Profile().CurrentLevelChallenge == 0;
}

// A classic variant's extra panel stands in for the level panel.
bool HasExtraPanel() { return ModeRules::Current().hudExtra != HudExtra::None; }
bool HasFreeTheBusPanel() { return ModeRules::Current().hudExtra == HudExtra::FreeTheBus; }

// Ignores null, so a scene may leave out parts of the HUD.
void SetActive(engine::GameObject* object, bool on) {
  if (object != nullptr) object->SetActive(on);
}

// Switches the game object that carries the component. References to game objects are passed as
// .Get() to reach the overload above.
template <class T>
void SetActive(const engine::Ref<T>& component, bool on) {
  if (component) component->gameObject()->SetActive(on);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

// Null when the button is missing or has no canvas group; FadeButton then switches the button
// without a fade.
engine::CanvasGroup* GroupOf(const engine::Ref<engine::Button>& button) {
  return button ? button->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
}

// A visible banner fades out and is hidden; a hidden one is left alone.
void FadeOutBanner(engine::GameObject* banner) {
  if (!banner->activeSelf()) return;
  engine::CanvasGroup* group = banner->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) {
    banner->SetActive(false);
    return;
  }
  engine::Ref<engine::GameObject> ref(banner);
  UiTween::Fade(group, 0.0f, GameUIController::kBannerFadeOut).SetEase(engine::EaseType::OutSine).OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

bool InRoadGridScene() { return GameQZManager::Ins() != nullptr; }
bool InBusOutScene() { return GameBusOutManager::Ins() != nullptr; }

}  // namespace

std::shared_ptr<engine::Material> GameUIController::DefaultGrayscaleMaterial() {
  // Built on the first call and shared by later ones, so the callers hold one material between
  // them.
  static const auto material = std::make_shared<engine::Material>("UIGrayscale");
  return material;
}

// ---- creation ----

void GameUIController::Awake() {
  // A second HUD removes itself and leaves before it wires buttons or adds a listener, so the
  // first one stays in charge.
  if (GameUIController* other = ins_.Get(); other != nullptr && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  ins_ = this;
  UICanvasAbstract::Awake();
  if (_tutorialMove) _tutorialMove->gameObject()->SetActive(false);
  SetActive(_tutorialLevel1, false);
  SetActive(_tutorialLevelBusOut, false);
  // The minus sign moves the panel down: a top inset of 40 puts it at y -40, clear of the cut-out
  // area.
  if (safeAreaPanel) safeAreaPanel->SetAnchoredPosition({0, -UIController::SafeAreaTopOffset()});
  SetActive(_btnHint, false);
  SetActive(skipButton, false);
  CheckShowButtonDialyTask(Profile().CurrentlevelClassic);
  SetActive(_btnChallenge, true);
  // Looked up once here and kept, since the side-button fades run on every car move. A button
  // without a group leaves a null that the loops skip.
  _canvasGroupShop = GroupOf(_btnShop);
  _canvasGroupChallenge = GroupOf(_btnChallenge);
  _canvasGroupBuildCity = GroupOf(_btnBuildHouse);
  _canvasGroupDailyTask = GroupOf(_btnDailyTask);
  _canvasGroupGacha = GroupOf(_btnGacha);
  canvasGroupBtnClose = GroupOf(_btnClose);
  canvasGroupBtnReplay = GroupOf(_btnReplay);
  // The listener below reports later changes only, so the first set of texts has to be read by
  // hand.
  OnChangeLanguage();
  WireButtons();
  engine::Ref<GameUIController> self(this);
  // The token is kept so that OnDestroy can remove the listener; the event is static and would
  // otherwise go on holding it.
  _languageToken = UserProfileData::OnChangeLanguage.AddListener([self] {
    if (self) self->OnChangeLanguage();
  });
}

void GameUIController::OnDestroy() {
  if (_languageToken != 0) UserProfileData::OnChangeLanguage.RemoveListener(_languageToken);
  _languageToken = 0;
}

void GameUIController::Show() { SetupGameMode(GameController::Session().GameMode); }

void GameUIController::OnChangeLanguage() {
  txtLevel = engine::Localization::Get("TXT_LEVEL");
  txtMoves = engine::Localization::Get("TXT_MOVES");
  std::string boss = engine::Localization::Get("TXT_BOSS_LEVEL");
  // The last character of the term is cut off and a space put in its place. The test matters
  // because pop_back on an empty string is undefined.
  if (!boss.empty()) boss.pop_back();
  txtBossLvl = boss + " ";
}

// ---- layout per mode ----

void GameUIController::SetTopFade(engine::Image* fade) {
  if (fade == nullptr) return;
  const ShopDatabase* shop = ShopDatabase::Ins();
  // Without a shop or a chosen environment the image keeps the colour it has, but it is shown all
  // the same.
  if (const VornEnvironmentItemData* env = shop ? shop->GetCurEnvironmentUsing() : nullptr)
    fade->SetColor(env->ColorFadeTopEnv);
  fade->gameObject()->SetActive(true);
}

void GameUIController::SetupGameMode(EGameMode mode) {
  // Stored first, since the hint, skip and home code later asks for the rules of this mode.
  _curMode = mode;
  // Everything a mode can own goes off before the new mode's parts go on, so nothing is left from
  // the previous layout.
  SetActive(bossGroup.Get(), false);
  SetActive(classicGroup.Get(), false);
  SetActive(challengeGroup.Get(), false);
  SetActive(busOutGroup.Get(), false);
  // Also turns the common level panel on, which is why the Msl branch below has to switch it off
  // again.
  ShowFreeTheBusUI(false);
  SetActive(FindCarUI, false);
  SetActive(MslUI, false);
  SetActive(_tutorialLevel1, false);
  SetActive(_tutorialLevelBusOut, false);
  SetActive(_btnBlackHoleBooster, false);
  SetActive(_imgEnvFadeTopClassic, false);
  // Takes the game type as well as the mode, because variants of one mode can ask for different
  // panels.
  const ModeRules& rules = ModeRules::Of(mode, GameController::Session().GameType);
  if (rules.hudFade == HudFade::Classic) SetTopFade(_imgEnvFadeTopClassic.Get());
  ShowCounterGroup(rules.hudGroup);
  if (rules.hudFade == HudFade::Boss) SetTopFade(_imgEnvFadeTopBoss.Get());
  if (rules.hudExtra == HudExtra::Msl) {
    SetActive(MslUI, true);
    ShowLevelPanel(false);
  } else if (rules.hudExtra == HudExtra::FreeTheBus) {
    ShowFreeTheBusUI(true);
  }
  // In these modes the side buttons are faded back in while the top buttons start hidden;
  // PlayAnimShowUI brings the top ones in later.
  if (rules.homeButtons) {
    CheckVisibleBtnCity();
    SetVisibleNewUIBtn(false, false);
    OnCarMove_ReEnableUIClassic();
  }
  AskBannerArea(rules.banner);
  // The gate is put together now, from the profile and challenge state at setup, but it is polled
  // later by the routine.
  BlockTouchWhileSpawnCars(TouchGate());
  if (GameController* game = GameController::Instance()) game->ResetVariables();
  // An empty task name means the mode has no daily task to count. The first character is read
  // directly, so the pointer itself must not be null.
  if (*rules.startTask != '\0')
    if (DailyTaskController* tasks = DailyTaskController::Ins()) tasks->UpdateTaskPoint(rules.startTask, 1);
}

void GameUIController::ShowCounterGroup(HudGroup group) {
  switch (group) {
    case HudGroup::Classic:
    case HudGroup::Custom: SetActive(classicGroup.Get(), true); break;
    case HudGroup::Challenge:
      if (engine::GameObject* challenge = challengeGroup.Get()) {
        challenge->SetActive(true);
        // The group's first child is hidden in the first challenge. The count is tested because
        // GetChild(0) needs a child to return.
        if (challenge->transform()->childCount() > 0)
          challenge->transform()->GetChild(0)->gameObject()->SetActive(!IsFirstChallenge());
      }
      break;
    case HudGroup::Boss: SetActive(bossGroup.Get(), true); break;
    case HudGroup::FindCar: SetActive(FindCarUI, true); break;
    // Shown only where a bus-out manager exists, so the mode alone is not enough to bring the
    // group up.
    case HudGroup::BusOut: SetActive(busOutGroup.Get(), InBusOutScene()); break;
  }
}

// The late variants look at the scene when the delay ends, not when they are asked, so a manager
// created in the meantime still counts.
void GameUIController::AskBannerArea(HudBanner banner) {
  engine::Ref<GameUIController> self(this);
  switch (banner) {
    case HudBanner::None: break;
    case HudBanner::Now: CheckShowBannerArea(false); break;
    case HudBanner::NowInRoadGrid:
      if (InRoadGridScene()) CheckShowBannerArea(false);
      break;
    case HudBanner::LateInRoadGrid:
      engine::DelayedCall(kLateSetupSeconds, [self] {
        if (self && InRoadGridScene()) self->CheckShowBannerArea(false);
      });
      break;
    case HudBanner::LateInBusOut:
      engine::DelayedCall(kLateSetupSeconds, [self] {
        if (!self) return;
        if (InBusOutScene()) self->CheckShowBannerArea(false);
        // Outside the scene test on purpose of order: hint and skip are hidden once the delay is
        // over, whether or not a banner area was shown.
        self->SetVisibleHintSkip(false);
      });
      break;
  }
}

// Collects the conditions that must hold before touch returns. An empty function means there is
// nothing to wait for beyond the spawning.
std::function<bool()> GameUIController::TouchGate() const {
  std::vector<std::function<bool()>> gates;
  const ChallengeSave* challenges = ChallengeSave::Ins();
  if (challenges != nullptr && challenges->IsTutorialChallenge()) {
    engine::Ref<Vexlo::TutorialDialogChallenge> tutorial = _tutorialDialogChallenge;
    // A tutorial that has been destroyed counts as finished; otherwise touch would stay blocked
    // for good.
    gates.push_back([tutorial] { return !tutorial || !tutorial->IsInTutorial; });
  }
  // Applies until HideTutorialFtec has set the profile flag, so the wait for the tutorial text
  // belongs to the first play.
  if (HasFreeTheBusPanel() && !Profile().HasPlayedFtecBefore)
    gates.push_back([] { return TutorialUiFETC::HasTextShowedCompletely; });
  if (gates.empty()) return {};
  // The list is copied into the result, because the routine polls it long after this method has
  // returned. One closed gate is enough to hold touch back.
  return [gates] {
    for (const auto& gate : gates)
      if (!gate()) return false;
    return true;
  };
}

// ---- touch block ----

void GameUIController::BlockTouchWhileSpawnCars(std::function<bool()> unblockTrigger) {
  // On the persistent dialog manager, so that the block outlives whatever happens to the HUD's object.
  engine::Component* owner = UIDialogController::Instance();
  if (owner == nullptr) owner = this;
  engine::Routines::Start(owner, BlockTouchIE(engine::Ref<GameUIController>(this), std::move(unblockTrigger)));
}

engine::Routine GameUIController::BlockTouchIE(engine::Ref<GameUIController> hud, std::function<bool()> gate) {
  // The lock waits for the end of the frame, so it comes after whatever this frame's layout did to
  // the buttons.
  co_await engine::EndOfFrame();
  if (hud) hud->SetInteractableGenerateButton(false);
  UITouchHandler::Enabled = false;
  while (LevelObjectsSpawner::IsSpawningCar) co_await engine::NextFrame();
  // Polled once a frame, and only after spawning has ended. Without a gate this step falls away.
  if (gate)
    while (!gate()) co_await engine::NextFrame();
  // This switch is global, so it is restored even when the HUD has gone; the buttons are touched
  // only if it is still there.
  UITouchHandler::Enabled = true;
  if (hud) hud->SetInteractableGenerateButton(true);
}

void GameUIController::SetInteractableGenerateButton(bool active) {
  // Kept apart from the buttons' own state because ReplayRefusal asks for it.
  _isEnableTouch = active;
  for (auto* button : {&replayButton, &_btnClose, &_btnReplay, &_btnPause, &skipButton, &_btnChallenge,
                       &_replayChallengeButton, &_btnShop, &_btnDailyTask, &_btnBuildHouse, &_btnGacha})
    SetInteractable(*button, active);
  GameController* game = GameController::Instance();
  // While a hint is in use its button is left as it is, so lifting the general lock does not offer
  // a second hint.
  if (game == nullptr || !game->isUsingHint) SetInteractable(_btnHint, active);
}

void GameUIController::SetInteractGameCanvas(bool interactable) {
  // Acts on the whole canvas group and leaves the buttons' own flags alone, so this lock and the
  // one above do not overwrite each other.
  if (gameCanvas) gameCanvas->SetInteractable(interactable);
}

void GameUIController::SetInteractableChallenge(bool interactable) { SetInteractable(_btnChallenge, interactable); }

void GameUIController::SetEnableButtonHint(bool enabled) { SetInteractable(_btnHint, enabled); }

void GameUIController::SetVisibleCanvas(bool visible) {
  if (mainCanvas) mainCanvas->SetEnabled(visible);
}

void GameUIController::SetCameraCanvas(engine::Camera* camera) {
  if (mainCanvas) mainCanvas->worldCamera = camera;
}

// ---- reveal ----

void GameUIController::ShowLevelPanel(bool visible) {
  if (_levelMovesGO) _levelMovesGO->gameObject()->SetActive(visible);
}

void GameUIController::PlayAnimShowUI() {
  // The bubble is asked for before the choice below, so it appears in tutorials as well.
  if (HasFreeTheBusPanel())
    if (GameControllerFTEC* ftec = GameControllerFTEC::Ins()) ftec->ShowBubble(true);
  GameController* game = GameController::Instance();
  const bool inTutorial = game != nullptr && game->IsInTutorial();
  // Tutorials and modes with their own level panel skip the fade-in of close and replay.
  if (inTutorial || ModeRules::Current().tutorialLevelPanel) {
    // Stored levels 0 and 1 bring up the common panel. The next test comes second so that a
    // variant's extra panel still wins over it.
    if (Profile().CurrentlevelClassic <= 1) ShowLevelPanel(true);
    if (HasExtraPanel()) ShowLevelPanel(false);
  } else {
    SetVisibleNewUIBtn(true, true);
  }
  ShowBoosterForLevel();
}

void GameUIController::ShowBoosterForLevel() {
  const bool shown = BlackHoleBooster::CanShow() && ModeRules::Current().blackHole;
  // The bottom row is told in both cases, so it can also take the item away; the button itself is
  // switched off by SetupGameMode.
  if (_displayHintSkip) _displayHintSkip->SetActiveBlackHoleItem(shown);
  BlackHoleBooster* booster = _btnBlackHoleBooster.Get();
  if (!shown || booster == nullptr) return;
  // A booster that is neither unlocked nor in its tutorial stays hidden, although the row above
  // was told that it can show.
  if (BlackHoleBooster::isUnlocked()) {
    booster->gameObject()->SetActive(true);
    booster->InitBoosterState_Normal();
  } else if (BlackHoleBooster::IsTutorial()) {
    booster->gameObject()->SetActive(true);
    booster->InitBoosterState_Tutorial();
  }
}

void GameUIController::FadeButton(engine::Button* button, engine::CanvasGroup* group, bool show) {
  if (button == nullptr) return;
  engine::Ref<engine::Button> ref(button);
  // Input changes at once and not at the end of the fade, so a button that is fading out can no
  // longer be pressed.
  button->SetInteractable(show);
  if (show) button->gameObject()->SetActive(true);
  if (group == nullptr) {
    button->gameObject()->SetActive(show);
    return;
  }
  // Starts from fully clear even if the group was half faded, so a reveal looks the same each
  // time.
  if (show) group->SetAlpha(0.0f);
  engine::Tween fade = UiTween::Fade(group, show ? 1.0f : 0.0f, kButtonFadeSeconds).SetEase(engine::EaseType::OutSine);
  // When hiding, the object stays active until the fade has ended, as switching it off sooner
  // would cut the fade short.
  if (!show)
    fade.OnComplete([ref] {
      if (ref) ref->gameObject()->SetActive(false);
    });
}

void GameUIController::SetVisibleNewUIBtn(bool isVisible, bool fadeAlpha) {
  const bool firstChallenge = IsFirstChallenge();
  const bool alert = ModeRules::Current().CarHitLoses();
  engine::CanvasGroup* alertGroup = _alertCanvasGroup.Get();
  // In modes where a car hit does not lose the level, the warning goes off before either path
  // runs.
  if (!alert && alertGroup != nullptr) alertGroup->gameObject()->SetActive(false);
  if (!fadeAlpha) {
    if (_btnClose) {
      // In the first challenge close stays available even when hiding is asked for, so the player
      // can still leave; replay below is held back there.
      _btnClose->gameObject()->SetActive(isVisible || firstChallenge);
      _btnClose->SetInteractable(isVisible || firstChallenge);
    }
    // With a stored normal level of 0 or 1 the panel stays up even when hiding is asked for, and
    // the canvas is faded in with it.
    if (Profile().CurrentLevelNormal >= 2) {
      ShowLevelPanel(isVisible);
    } else {
      ShowLevelPanel(true);
      if (gameCanvas) UiTween::Fade(gameCanvas.Get(), 1.0f, kPanelFadeSeconds);
    }
    if (_btnReplay) {
      _btnReplay->gameObject()->SetActive(isVisible && !firstChallenge);
      _btnReplay->SetInteractable(isVisible && !firstChallenge);
    }
    return;
  }
  engine::CanvasGroup* panel = _levelMovesGO.Get();
  if (isVisible) {
    // In the first challenge close is passed over, because the unfaded path has already shown it
    // there.
    if (!firstChallenge) FadeButton(_btnClose.Get(), canvasGroupBtnClose.Get(), true);
    if (!HasExtraPanel() && panel != nullptr) {
      panel->gameObject()->SetActive(true);
      panel->SetAlpha(0.0f);
      UiTween::Fade(panel, 1.0f, kButtonFadeSeconds).SetEase(engine::EaseType::OutSine);
    }
    if (alert && alertGroup != nullptr) {
      alertGroup->gameObject()->SetActive(true);
      alertGroup->SetAlpha(0.0f);
      UiTween::Fade(alertGroup, 1.0f, kButtonFadeSeconds).SetEase(engine::EaseType::OutSine);
    }
    // A first challenge turns this into a fade-out, so the same call reveals or removes the replay
    // button.
    FadeButton(_btnReplay.Get(), canvasGroupBtnReplay.Get(), !firstChallenge);
    return;
  }
  FadeButton(_btnClose.Get(), canvasGroupBtnClose.Get(), false);
  // Only the alpha goes to zero and the panel's object stays active, unlike the warning below,
  // which is switched off at the end.
  if (panel != nullptr) UiTween::Fade(panel, 0.0f, kButtonFadeSeconds).SetEase(engine::EaseType::OutSine);
  if (alert && alertGroup != nullptr) {
    engine::Ref<engine::CanvasGroup> ref(alertGroup);
    UiTween::Fade(alertGroup, 0.0f, kButtonFadeSeconds).SetEase(engine::EaseType::OutSine).OnComplete([ref] {
      if (ref) ref->gameObject()->SetActive(false);
    });
  }
  FadeButton(_btnReplay.Get(), canvasGroupBtnReplay.Get(), false);
}

// ---- side buttons ----

void GameUIController::SetSideGroups(bool interactable, float alpha) {
  for (auto* g : {&_canvasGroupShop, &_canvasGroupChallenge, &_canvasGroupBuildCity, &_canvasGroupDailyTask,
                  &_canvasGroupGacha}) {
    if (!*g) continue;
    (*g)->SetInteractable(interactable);
    // A negative alpha means leave it alone, which lets the fades change input at once while the
    // tween takes care of the alpha.
    if (alpha >= 0.0f) (*g)->SetAlpha(alpha);
  }
}

void GameUIController::OnCarMove_ChangeUIClassic() {
  bool anyOn = false;
  for (auto* g : {&_canvasGroupShop, &_canvasGroupChallenge, &_canvasGroupBuildCity, &_canvasGroupGacha})
    anyOn = anyOn || (*g && (*g)->interactable());
  // A car move that finds the four groups already off, or the fade still running, does not start
  // it again.
  if (anyOn && !_seqHideUIClassic.IsPlaying()) {
    // Input goes off before the first frame of the fade, so a half-visible button cannot be
    // tapped.
    SetSideGroups(false, -1.0f);
    engine::Ref<GameUIController> self(this);
    _seqHideUIClassic = engine::Sequence::Create();
    for (auto* g : {&_canvasGroupShop, &_canvasGroupChallenge, &_canvasGroupBuildCity, &_canvasGroupDailyTask,
                    &_canvasGroupGacha})
      if (*g) _seqHideUIClassic.Join(UiTween::Fade(g->Get(), 0.0f, kSideFadeSeconds).SetEase(engine::EaseType::InOutSine));
    // Ended or killed, the buttons are left fully out unless the fade-in has taken over.
    _seqHideUIClassic.OnKill([self] {
      if (self && !self->_seqReEnableUIClassic.IsPlaying()) self->SetSideGroups(false, 0.0f);
    });
    _seqHideUIClassic.SetTarget(this);
  }
  // Outside the test, so the tutorial dialog is asked to fade even when the buttons are already
  // out.
  if (_tutorialDialogChallenge) _tutorialDialogChallenge->FadeOut();
}

// A missing group counts as on, so an absent button does not make the fade start again on each
// call.
void GameUIController::OnCarMove_ReEnableUIClassic() {
  bool allOn = true;
  for (auto* g : {&_canvasGroupShop, &_canvasGroupChallenge, &_canvasGroupBuildCity, &_canvasGroupDailyTask,
                  &_canvasGroupGacha})
    allOn = allOn && (!*g || (*g)->interactable());
  if (!allOn && !_seqReEnableUIClassic.IsPlaying()) {
    // Has to come before the groups are enabled. Killing a running fade-out fires its handler,
    // which sets input off and alpha to 0 because the fade-in is not playing yet; the next line
    // then puts input back and the new fade rises from there.
    _seqHideUIClassic.Kill();
    SetSideGroups(true, -1.0f);
    engine::Ref<GameUIController> self(this);
    _seqReEnableUIClassic = engine::Sequence::Create();
    for (auto* g : {&_canvasGroupShop, &_canvasGroupChallenge, &_canvasGroupBuildCity, &_canvasGroupDailyTask,
                    &_canvasGroupGacha})
      if (*g)
        _seqReEnableUIClassic.Join(UiTween::Fade(g->Get(), 1.0f, kSideFadeSeconds).SetEase(engine::EaseType::InOutSine));
    _seqReEnableUIClassic.OnKill([self] {
      // Ended or killed, the fade-in leaves the buttons fully visible and usable, so an
      // interruption cannot strand them half faded.
      if (self) self->SetSideGroups(true, 1.0f);
    });
    _seqReEnableUIClassic.SetTarget(this);
  }
  if (_tutorialDialogChallenge) _tutorialDialogChallenge->FadeIn();
}

void GameUIController::CheckVisibleBtnCity() {
  // A locked city hides just its own button; the challenge button keeps the state it has.
  if (Profile().isUnlockCity) {
    SetActive(_btnChallenge, true);
    SetActive(_btnBuildHouse, true);
  } else {
    SetActive(_btnBuildHouse, false);
  }
}

void GameUIController::CheckShowButtonDialyTask(int currentLevel) {
  // The unlock level counts from one and the stored level from zero: an unlock at 5 shows the
  // button from a stored 4.
  SetActive(_btnDailyTask, currentLevel >= GameConfig::GetLevelDailyTaskUnlock() - 1);
}

void GameUIController::ShowFreeTheBusUI(bool status) {
  SetActive(_freeTheBusUi, status);
  // The two panels exclude each other, so showing one hides the other.
  ShowLevelPanel(!status);
}

void GameUIController::SetBannerAreaVisibility(bool visible) {
  if (_bannerArea) _bannerArea->gameObject()->SetActive(visible);
}

void GameUIController::CheckShowBannerArea(bool forceHide) {
  if (!forceHide) SetBannerAreaVisibility(true);
}

// ---- labels ----

engine::Text* GameUIController::TxtLevel() const {
  // Picked from the current rules on each call, so a caller need not know the mode. The result is
  // null when the mode has no such label or its panel is missing.
  switch (ModeRules::Current().levelLabel) {
    case HudLabel::Classic: return levelWithMovesText.Get();
    case HudLabel::Msl: return MslUI ? MslUI->txtLevel.Get() : nullptr;
    case HudLabel::Challenge: return _levelChallengeText.Get();
    case HudLabel::Boss: return bossLevelText.Get();
    case HudLabel::FindCar: return FindCarUI ? FindCarUI->txtLevel.Get() : nullptr;
    case HudLabel::BusOut: return _txtBusOutLevel.Get();
    case HudLabel::None: break;
  }
  return nullptr;
}

engine::Text* GameUIController::TxtTimeLeft() const {
  switch (ModeRules::Current().timeLabel) {
    case HudLabel::Msl: return MslUI ? MslUI->txtTimeLeft.Get() : nullptr;
    case HudLabel::Challenge: return challengeTimeLeftText.Get();
    case HudLabel::Boss: return bossTimeLeftText.Get();
    case HudLabel::FindCar: return FindCarUI ? FindCarUI->txtTimeLeft.Get() : nullptr;
    // Modes that end up here show no clock, and the caller gets null.
    default: return nullptr;
  }
}

engine::Text* GameUIController::TxtMoveLeft() const {
  switch (ModeRules::Current().movesLabel) {
    case HudLabel::Classic: return classicMovesText.Get();
    case HudLabel::Boss: return bossMoveLeftText.Get();
    case HudLabel::FindCar: return FindCarUI ? FindCarUI->txtMoveLeft.Get() : nullptr;
    default: return nullptr;
  }
}

void GameUIController::SetTextMoveLeft(int moves) {
  engine::Text* label = TxtMoveLeft();
  if (label == nullptr) return;
  // A negative count stands for unlimited moves. Zero is still a real count and is shown as a
  // number.
  if (moves < 0) {
    SetHudText(label, kTextFreeMove);
    return;
  }
  std::string term = txtMoves;
  // Replaces the first placeholder, which is three characters long, and leaves a term without one
  // unchanged. With the term "Moves: {0}" and 12 moves the label reads "- Moves: 12 -".
  if (size_t at = term.find("{0}"); at != std::string::npos) term.replace(at, 3, std::to_string(moves));
  SetHudText(label, "- " + term + " -");
}

void GameUIController::SetClassicLevelText(int level) {
  // Takes a level counted from zero, so 4 is shown as 5.
  SetHudText(levelWithMovesText.Get(), txtLevel + std::to_string(level + 1));
}

void GameUIController::SetBossLevelText(int level) {
  SetHudText(bossLevelText.Get(), txtBossLvl + " " + std::to_string(level + 1));
}

// Takes a level that already counts from one, so 4 is shown as 4; passing the stored value here
// would show one too few.
void GameUIController::SetupBusOutLevelText(int level) { SetHudText(TxtLevel(), txtLevel + std::to_string(level)); }

void GameUIController::SetTxtLevel(int level) { SetHudText(TxtLevel(), std::to_string(level)); }

void GameUIController::SetTimerText(float seconds) {
  // Rounded down, so 59.9 shows as 59 and the last part of a second as 0.
  HudClock::Show(TxtTimeLeft(), clockIcon.Get(), _seqClock, isChangedTimeOutColor,
                 static_cast<int>(std::floor(seconds)), timeOutColor);
}

void GameUIController::SetCoinsAmount(int coinsAmount) {
  if (coinsAmountText) coinsAmountText->SetText(std::to_string(coinsAmount));
}

void GameUIController::SetupClassicGroup(int level, int moves) {
  _moves = moves;
  // Zero or fewer moves means the level has no limit, so the move budget is not switched on in the
  // game controller.
  IsFreeMove = moves <= 0;
  if (!IsFreeMove)
    if (GameController* game = GameController::Instance()) game->isUseMovesLevel = true;
  ShowLevelPanel(true);
  SetClassicLevelText(level);
  // Free levels pass -1 instead of their own count, because a 0 would be shown as no moves left.
  SetTextMoveLeft(IsFreeMove ? -1 : moves);
  UserProfileData& profile = Profile();
  // The banner is for limited levels up to a fixed stored level; players beyond it are left alone.
  if (IsFreeMove || profile.CurrentlevelClassic > kLastMovesBannerLevel) return;
  // A negative value means no limited level has been met yet. The first one is remembered, so if
  // it is 7 the banner returns when level 7 is replayed but not on level 8.
  if (profile.FirstLevelApplyMove < 0) {
    profile.FirstLevelApplyMove = profile.CurrentlevelClassic;
    SetTutorialMoveVisibility(true);
  } else if (profile.FirstLevelApplyMove == profile.CurrentlevelClassic) {
    SetTutorialMoveVisibility(true);
  }
}

void GameUIController::SetupBossGroup(int level, int moves, float seconds) {
  SetBossLevelText(level);
  SetTextMoveLeft(moves);
  if (GameController* game = GameController::Instance()) {
    // A boss level is limited by moves and by time, so both flags are raised here.
    game->isUseMovesLevel = true;
    game->isUseTimeLevel = true;
  }
  // The clock's sequence and colour flag are members that last from level to level, so they are
  // reset before the new time is written.
  HudClock::Reset(bossTimeLeftText.Get(), _seqClock, isChangedTimeOutColor, timeFreeColor);
  // Rounded up for the opening value, so 59.2 starts as 60, whereas SetTimerText rounds down once
  // the clock runs.
  SetHudText(bossTimeLeftText.Get(), FormatClock(static_cast<int>(std::ceil(seconds))));
}

void GameUIController::SetupChallengeGroup(int level, float timeLeft) {
  SetHudText(_levelChallengeText.Get(), txtLevel + std::to_string(level + 1));
  HudClock::Reset(challengeTimeLeftText.Get(), _seqClock, isChangedTimeOutColor, timeFreeColor);
  SetTimerText(timeLeft);
}

void GameUIController::SetupFindCarGroup(int level, int moveLeft) {
  // The middle argument is the time, and -1 is passed because this setup has none to give.
  if (FindCarUI) FindCarUI->Setup(level, -1, moveLeft);
}

void GameUIController::SetupMslGroup(int level, float timeLeft) {
  if (!MslUI) return;
  // Here the -1 stands in the place of the moves; the time is also written through SetTimerText
  // straight afterwards.
  MslUI->Setup(level, timeLeft, -1);
  MslUI->SetTimerText(timeLeft);
}

void GameUIController::SetupFreeTheBusGroup(int level, float timeLeft, int moveLeft) {
  if (_freeTheBusUi) _freeTheBusUi->Setup(level, timeLeft, moveLeft);
}

// ---- banners ----

void GameUIController::SetTutorialMoveVisibility(bool status) {
  // Stops a text that is still waiting for its delay, which could otherwise appear after the
  // banner has been hidden.
  _seqAnimTutorialMove.Kill();
  // The script stays hidden until the delay is over, so the banner comes first and its text
  // follows.
  SetActive(_tutorialScript, false);
  if (_tutorialMove) _tutorialMove->gameObject()->SetActive(status);
  _isShowTutorialMove = status;
  // The banner takes the place of close, replay and the bottom row while it shows.
  SetActive(_btnClose, !status);
  SetActive(_btnReplay, !status);
  SetActive(_displayHintSkip, !status);
  if (!status) return;
  engine::Ref<TutorialContent> script = _tutorialScript;
  _seqAnimTutorialMove = engine::Sequence::Create();
  _seqAnimTutorialMove.AppendInterval(kMovesBannerDelay).AppendCallback([script] {
    if (script) script->Show(kTextMovesBanner, kTypeSeconds);
  });
  _seqAnimTutorialMove.SetTarget(this);
}

void GameUIController::ShowBanner(TutorialContent* banner, const std::string& text) {
  if (banner == nullptr) return;
  // Activated before the fade and the typing start, since both work on an object that is in play.
  // A banner without a canvas group appears at once.
  banner->gameObject()->SetActive(true);
  if (engine::CanvasGroup* group = banner->gameObject()->GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(0.0f);
    UiTween::Fade(group, 1.0f, kBannerFadeIn).SetEase(engine::EaseType::OutSine);
  }
  banner->Show(text, kTypeSeconds);
}

void GameUIController::ShowTutorialLevel1() { ShowBanner(_tutorialLevel1.Get(), kTextTapToRelease); }

// Uses the same banner object as the first level with a different text, so HideTutorialLevel1
// removes this one too.
void GameUIController::ShowTutorialChallengeLevel1(const std::string& status) { ShowBanner(_tutorialLevel1.Get(), status); }

void GameUIController::HideTutorialLevel1() {
  if (_tutorialLevel1) FadeOutBanner(_tutorialLevel1->gameObject());
}

void GameUIController::FadeBusOutBannerIn(std::function<void()> then) {
  TutorialContentBusOut* banner = _tutorialLevelBusOut.Get();
  // Without a banner the follow-up step is not run either.
  if (banner == nullptr) return;
  SetActive(_tutorialLevel1, false);
  banner->gameObject()->SetActive(true);
  if (engine::CanvasGroup* group = banner->gameObject()->GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(0.0f);
    UiTween::Fade(group, 1.0f, kBannerFadeIn).SetEase(engine::EaseType::OutSine);
  }
  // Called right after the fade has started and not at its end. It must hold a function, as
  // calling an empty one throws.
  then();
}

void GameUIController::ShowTutorialBusOusLevel1(int step) {
  engine::Ref<TutorialContentBusOut> banner = _tutorialLevelBusOut;
  FadeBusOutBannerIn([banner, step] {
    // The stored level counts from zero, hence the add of one; it is read at the moment the step
    // is shown.
    if (banner) banner->ShowTutorial(Profile().CurrentBusOutLevel + 1, step);
  });
}

void GameUIController::HideTutorialBusOusLevel1(int step) {
  engine::Ref<TutorialContentBusOut> banner = _tutorialLevelBusOut;
  // Does not remove the banner: it is faded in again and HideTutorial is given the step.
  // HideTutorialBusOutLevel1 is the method that fades it out.
  FadeBusOutBannerIn([banner, step] {
    if (banner) banner->HideTutorial(Profile().CurrentBusOutLevel + 1, step);
  });
}

void GameUIController::HideTutorialBusOutLevel1() {
  if (_tutorialLevelBusOut) FadeOutBanner(_tutorialLevelBusOut->gameObject());
}

void GameUIController::HideTutorialFtec() {
  // Does nothing until the text has been shown in full, so an early tap elsewhere cannot mark the
  // tutorial as played.
  if (!TutorialUiFETC::HasTextShowedCompletely) return;
  EventDispatch::Raise(EventIteractiveUIWhenTutorialFTEC{});
  // Once this is set, TouchGate no longer adds the wait for the tutorial text.
  Profile().HasPlayedFtecBefore = true;
}

// ---- hint and skip ----

void GameUIController::SetVisibleHintSkip(bool isVisible) {
  // Modes that hide the pair end here, whatever the caller asked for.
  if (ModeRules::Of(_curMode).hintSkipHidden) {
    SetActive(_btnHint, false);
    SetActive(skipButton, false);
    return;
  }
  // An active button under an inactive parent is not drawn, so the parent is switched on first.
  if (_btnHint && _btnHint->transform()->parent()) _btnHint->transform()->parent()->gameObject()->SetActive(true);
  if (RemoteConfig::GetBool(RemoteDefines::SHOW_HINT)) {
    // The Free the Bus panel rules the hint out but not the skip, which follows the caller's wish.
    HintActive = isVisible && !HasFreeTheBusPanel();
    SetActive(_btnHint, HintActive);
  }
  if (_displayHintSkip) _displayHintSkip->SetActiveHintItem(HintActive);
  if (RemoteConfig::GetBool(RemoteDefines::SHOW_SKIP)) {
    SkipActive = isVisible;
    SetActive(skipButton, SkipActive);
  }
  if (_displayHintSkip) _displayHintSkip->SetActiveSkipItem(SkipActive);
}

void GameUIController::CheckVisibleHintSkip() {
  GameController* game = GameController::Instance();
  // Can reveal the pair but does not hide it when the game controller says no.
  if (game != nullptr && game->IsCanShowHintSkip()) SetVisibleHintSkip(true);
}

bool GameUIController::IsVisibleHintSkip() const {
  // The remote switch is asked again, because the stored flag keeps its last value while that
  // switch is off.
  return (RemoteConfig::GetBool(RemoteDefines::SHOW_HINT) && HintActive) ||
         (RemoteConfig::GetBool(RemoteDefines::SHOW_SKIP) && SkipActive);
}

void GameUIController::HandleStopUsingHint() {
  // Ends what CallBackHint began: the flag lets the next hint through, and the booster takes
  // touches again.
  if (GameController* game = GameController::Instance()) game->isUsingHint = false;
  if (_btnBlackHoleBooster) _btnBlackHoleBooster->SetTouchAbility(true);
}

// ---- booster and effects ----

void GameUIController::UIEffectActivity(bool status) {
  if (_btnBlackHoleBooster) _btnBlackHoleBooster->ParticleEffectActivity(status);
}

void GameUIController::ForceHideIdleBooster() {
  if (_btnBlackHoleBooster) _btnBlackHoleBooster->ForceHide();
}

void GameUIController::CheckVisibleBooster() {
  if (_btnBlackHoleBooster) _btnBlackHoleBooster->InitBoosterState();
}

void GameUIController::ApplyPenaltyUIAnimation(const engine::Curve& ease) {
  engine::Text* source = movePenaltyText.Get();
  if (source != nullptr && classicExtensionUI) {
    // A copy is animated and later destroyed, so the original label keeps its place and text for
    // the next penalty.
    engine::GameObject* copy = engine::CreateUi(source->gameObject()->name(), classicExtensionUI->transform());
    engine::RectTransform* rect = engine::RectOf(copy);
    rect->SetSizeDelta(engine::RectOf(source->gameObject())->sizeDelta());
    rect->SetAnchoredPosition(engine::RectOf(source->gameObject())->anchoredPosition());
    auto* text = copy->AddComponent<engine::Text>();
    text->SetText(source->text());
    text->SetFontSize(source->fontSize());
    engine::Color colour = source->color();
    // The copy begins clear and at zero size, then fades in, rises and grows together.
    colour.a = 0.0f;
    text->SetColor(colour);
    // The copy lies over the HUD and would otherwise catch taps meant for what is below it.
    text->SetRaycastTarget(false);
    copy->transform()->SetLocalScale(engine::Vector3::zero());
    UiTween::Fade(text, 1.0f, 0.25f);
    engine::Tweens::LocalMoveY(copy->transform(), 70.0f, 0.5f).SetEase(ease).SetTarget(copy->transform());
    engine::Ref<engine::GameObject> ref(copy);
    // The growth takes 0.5 s, as long as the rise, so removing the copy at its end does not cut
    // the movement off.
    engine::Tweens::Scale(copy->transform(), 1.0f, 0.5f).SetEase(ease).SetTarget(copy->transform()).OnComplete([ref] {
      if (ref) engine::Destroy(ref.Get());
    });
  }
  if (engine::Text* moves = classicMovesText.Get()) {
    engine::Tweens::PunchScale(moves->transform(), {0.9f, 0.9f, 0.9f}, 0.4f, 10, 1.0f).SetTarget(moves->transform());
    engine::Ref<engine::Text> ref(moves);
    // Red in 0.2 s and back to white in another 0.2 s fills the 0.4 s of the punch. The label ends
    // white whatever colour it had before.
    UiTween::Color(moves, engine::Color::red(), 0.2f).OnComplete([ref] {
      if (ref) UiTween::Color(ref.Get(), engine::Color::white(), 0.2f);
    });
  }
}

bool GameUIController::IsHomeRefused() {
  // Covers the global states that HomeRefusal also tests, without the ones that need a board. A
  // false result therefore does not promise that a home press will be accepted.
  return SceneGameManager::IsInSceneTransition || LevelController::isReplaying || LevelController::isExiting ||
         BlackHoleBooster::BlocksHomeButton();
}

// ---- accessors ----

engine::GameObject* GameUIController::freeBusGroup() const { return _freeTheBusUi ? _freeTheBusUi->gameObject() : nullptr; }
// Null when the panel is absent, so the caller has to test the result.
engine::GameObject* GameUIController::findCarGroup() const { return FindCarUI ? FindCarUI->gameObject() : nullptr; }
engine::GameObject* GameUIController::mslGroup() const { return MslUI ? MslUI->gameObject() : nullptr; }

}  // namespace Vexlo
