/*
 * Brings the game from its boot scene into play in two routines joined by two static flags. Start
 * runs StartIE, which begins the first bar animation and waits for _isFinishEffect;
 * OnFirstFillComplete prepares the saved records and raises that flag last. LoadScenes then
 * continues on the scene switcher and, once the main scene is in, waits for _isFinishRemoteConfig
 * before it fills the bar, starts the game and removes the boot scene. A fetch result or a timer
 * may raise the second flag, whichever comes first.
 */
#include "app/BootLoader.h"

#include <functional>
#include <locale>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/FirebaseManager.h"
#include "app/GameScenes.h"
#include "app/HelpShiftController.h"
#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/GameLog.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "game/AudioSettings.h"
#include "game/CameraController.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "app/LevelClassicSystem.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/LiveRandom.h"
#include "shop/ShopDatabase.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {
// Both flags are static, so they outlive the component and an engine run. Without this reset a
// second run would find them already true and skip both waits, entering the game before its
// records are ready.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    BootLoader::_isFinishEffect = false;
    BootLoader::_isFinishRemoteConfig = false;
  });
  return true;
}();

services::AnalyticsService& SecondAnalytics() {
  return FirebaseAnalyticsController::Service(services::AnalyticsService::kAnalytics2);
}

void SetShown(engine::Image* image, bool shown) {
  if (image != nullptr) image->gameObject()->SetActive(shown);
}

// Sampling is only ever switched on here, not off. The stored 1 is what EmbraceManager::Awake
// reads at the next launch, so the switch is then on before any fetch. When the flag is already
// on, nothing is written.
void OnFetchSuccess() {
  BootLoader::_isFinishRemoteConfig = true;
  if (!GameLog::IsEnableEmbraceLog() && GameConfig::IsEnableEmbraceLog()) {
    GameLog::SetEnableEmbraceLog(true);
    engine::PlayerPrefs::SetInt(BootLoader::kEmbraceSampleKey, 1);
  }
}
}  // namespace

void BootLoader::Awake() { Dravolin::TimeUtils::InitTime(); }

void BootLoader::OnDisable() {
  // Cleared only while it still points here; if another instance has been enabled meanwhile, its
  // registration survives this one's disabling.
  if (ins_.Get() == this) ins_.Reset();
}

void BootLoader::Start() { StartRoutine(StartIE()); }

engine::Routine BootLoader::StartIE() {
  UserProfileData::Ins();
  // The ads must listen before the first fetch success, which follows the platform's start.
  Dravolin::AdsManager::ListenForRemoteSpacing();
  // The limit itself counts as tall: 1080 x 1920 gives exactly 0.5625 and takes HexagonGrid_21_9,
  // while 1536 x 2048 gives 0.75 and takes HexagonGrid.
  const bool tall = engine::Screen::aspect() <= kTallAspect;
  SetShown(HexagonGrid_21_9.Get(), tall);
  SetShown(HexagonGrid.Get(), !tall);
  engine::Engine::targetFrameRate = 61;
  engine::Engine::vSyncCount = 0;
  HelpShiftController::Ins()->Init();
  // The global locale also governs the C library's number formatting, so decimals are written with
  // a point whatever the device's region. Streams built before this call keep their old locale.
  std::locale::global(std::locale::classic());
  SecondAnalytics().Initialize();
  FillTo(engine::Ref<BootLoader>(this), kFirstFill, OnFirstFillComplete);
  FirebaseRemoteConfigManager::OnRemoteFetchSuccess.Add(OnFetchSuccess);
  // A failed fetch also ends the wait; otherwise a device without a connection would sit through
  // the whole fallback delay.
  FirebaseRemoteConfigManager::OnRemoteFetchFail.Add([] { _isFinishRemoteConfig = true; });
  co_await engine::Until([] { return _isFinishEffect; });
  // Started on the switcher and not on this component, because the routine goes on after the boot
  // scene, and this object with it, has been unloaded.
  if (SceneGameManager* scenes = SceneGameManager::Instance())
    scenes->StartRoutine(LoadScenes(engine::Ref<BootLoader>(this)));
  co_await engine::NextFrame();
}

void BootLoader::FillTo(engine::Ref<BootLoader> boot, float to, std::function<void()> onComplete) {
  // The tween holds a reference to the image, not a raw pointer. Once the image is gone the getter
  // yields 0 and the setter does nothing, so an animation that outlasts the boot scene does no
  // harm.
  engine::Ref<engine::Image> bar = boot ? boot->fill : engine::Ref<engine::Image>();
  engine::Tween tween = engine::Tweens::To<float>(
      [bar] { return bar ? bar->fillAmount() : 0.0f; }, [bar](float v) { if (bar) bar->SetFillAmount(v); }, to,
      kFillSeconds);
  if (onComplete) tween.OnComplete(std::move(onComplete));
}

void BootLoader::OnFirstFillComplete() {
  if (UserProfileData* profile = UserProfileData::Ins()) {
    profile->SpeedBoosterUsedInSession = 0;
    // The device's language on a first launch only (the headless device reports the engine's
    // default); afterwards the player's own choice, as saved.
    if (engine::PlayerPrefs::GetInt(kFirstOpenKey, 0) == 0)
      profile->SetLanguage(std::string(engine::Localization::kDefaultLanguage));
    else
      profile->CheckLanguage();
    profile->UpdateLevelIndexAfterVersionFTEC();
  }
  if (ShopDatabase* shop = ShopDatabase::Ins()) shop->Init();
  if (LevelClassicSystem* sources = LevelClassicSystem::Ins()) sources->Init();
  LiveRandom::SeedFromClock();
  if (DailyWeeklyTaskSave* tasks = DailyWeeklyTaskSave::Ins()) tasks->Init();
  if (ComplimentTask::ComplimentTaskSave* compliments = ComplimentTask::ComplimentTaskSave::Ins()) compliments->Init();
  // Raised last: StartIE waits on it, and the hand-over must not begin before the profile, shop,
  // level sources and task records above are set up.
  _isFinishEffect = true;
}

void BootLoader::SendFirstOpen() {
  // OnFirstFillComplete reads the same key to recognise a first launch, so the 1 may be written
  // only after it has run. The wait for _isFinishEffect in StartIE guarantees that order.
  if (engine::PlayerPrefs::GetInt(kFirstOpenKey, 0) != 0) return;
  FirebaseAnalyticsController::LogEventByteBrew("first_open", nullptr);
  engine::PlayerPrefs::SetInt(kFirstOpenKey, 1);
}

engine::Routine BootLoader::LoadSceneGamePlayIE(engine::Ref<BootLoader> boot, std::string sceneName) {
  // The true asks for an additive load, which keeps the loading screen up meanwhile. The local
  // handle keeps the loop working even if boot no longer exists.
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName, true);
  if (boot) boot->operationLoadSceneGameplay = load;
  while (!load->isDone) {
    Utils::LogWithTime("[LoadScene] Gameplay loading");
    co_await engine::NextFrame();
  }
  Utils::LogWithTime("[LoadScene] Gameplay load completed!");
}

engine::Routine BootLoader::LoadScenes(engine::Ref<BootLoader> boot) {
  const std::string sceneGameplay = boot ? boot->_sceneGameplay : std::string("Game");
  SendFirstOpen();
  co_await engine::NextFrame();
  Dravolin::AdsManager::InitModules();
  co_await LoadSceneGamePlayIE(boot, sceneGameplay);
  // The countdown starts only after the main scene has loaded, so a slow load does not use it up.
  // A fetch that ended during the load skips it; one that ends 1.5 s after the load ends the wait
  // then, and with no answer the wait lasts 4 s.
  if (!_isFinishRemoteConfig)
    engine::DelayedCall(kRemoteWaitSeconds, [] { _isFinishRemoteConfig = true; }, /*unscaled=*/true);
  co_await engine::Until([] { return _isFinishRemoteConfig; });
  FillTo(boot, 1.0f);
  // The same length as the bar's tween, so the bar gets from 0.8 to 1 before the game is shown.
  co_await engine::Seconds(kFillSeconds);

  GameController::SetGameMode(EGameMode::BusOut);
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(sceneGameplay));
  if (SceneGameManager* scenes = SceneGameManager::Instance()) {
    scenes->ShowScene(SceneEnum::Gameplay);
    scenes->SetCameraForUIDialogManager(SceneEnum::Gameplay);
  }
  engine::Input::multiTouchEnabled = false;
  AudioSettings::Reload();

  // The main scene carries the camera; Ins finds it there.
  if (CameraController* camera = CameraController::Ins()) co_await camera->InitializeIE(0.0f);
  co_await GameController::Initialize();

  co_await engine::NextFrame();
  GameAudioController::PlayGameMusic();
  UserProfileData* profile = UserProfileData::Ins();
  if (profile != nullptr && profile->CurrentLevelNormal > 1)
    if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, 0.25f);
  // Not awaited: the timer runs on while the boot scene is unloaded, and it captures nothing from
  // that scene.
  engine::DelayedCall(kBannerDelaySeconds, [] { Dravolin::AdsManager::ShowBanner(); }, /*unscaled=*/true);

  // The loading screen stays until the first scene entry has ended, so no half-entered scene shows.
  co_await engine::Until([] { return !SceneGameManager::IsInSceneTransition; });
  std::shared_ptr<engine::AsyncOperation> unload = engine::SceneManager::UnloadSceneAsync(kBootScene);
  // A null handle counts as finished, so an unload that could not start does not hold the routine
  // for ever.
  auto unloaded = [unload] { return unload == nullptr || unload->isDone; };
  co_await engine::Until(unloaded);
  co_await engine::NextFrame();
}

}  // namespace Vexlo
