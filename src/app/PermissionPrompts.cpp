/*
 * Keeps the permission, push-messaging and splash-ad components alive across scenes and links them
 * to stored preferences and the push service. The tracking pre-prompt decides by the system
 * version text, records acceptance in the preferences, and its other buttons lead to the next
 * scene. Push tokens and messages arrive through listeners registered in Init and are passed to
 * static callbacks, which outlive any one component and are therefore cleared by the engine's
 * reset hook.
 */
#include "app/PermissionPrompts.h"

#include <cctype>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "services/Prompts.h"

namespace Vexlo {
namespace {

// The constant exists to run AddHook during static initialisation, so no component has to be
// created before a reset restores these statics.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    ATTController::OsVersionText.clear();
    ATTController::NextSceneName = "Game";
    FirebaseMessaging::FirebaseMessagingToken.clear();
    FirebaseMessaging::EventOnTokenReceived = nullptr;
    FirebaseMessaging::EventOnMessageReceived = nullptr;
  });
  return true;
}();

std::optional<long long> WholeNumber(const std::string& text) {
  // Nine digits at most keep stoll from throwing and leave the weighted sum far from overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::stoll(text);
}

engine::Routine WaitOneSecond() { co_await engine::Seconds(1.0f); }

}  // namespace

void ATTController::Awake() { engine::DontDestroyOnLoad(gameObject()); }

std::optional<long long> ATTController::VersionScore(const std::string& version) {
  if (version.empty()) return std::nullopt;
  // Cuts off a suffix: "15.1 beta" is scored as "15.1", which gives 15 * 1000 + 1 * 100 = 15100.
  std::string head = version.substr(0, version.find(' '));
  long long sum = 0;
  size_t start = 0;
  // Every part between dots counts, an empty one too (it is not a number): "15." is no version.
  for (int index = 0;; ++index) {
    size_t dot = head.find('.', start);
    // For the last part dot is npos, and the huge count that results is clamped by substr to the
    // end of the text.
    std::optional<long long> n = WholeNumber(head.substr(start, dot - start));
    if (!n) return std::nullopt;
    sum += *n * (index == 0 ? 1000 : index == 1 ? 100 : 10);
    if (dot == std::string::npos) return sum;
    start = dot + 1;
  }
}

bool ATTController::ConditionToShowAskingATT() const {
  engine::Log::Warn("IOS version: " + OsVersionText);
  std::optional<long long> score = VersionScore(OsVersionText);
  if (!score) return false;
  engine::Log::Warn("total " + std::to_string(*score));
  // "14.5" scores 14500 and passes; "14.4.9" scores 14000 + 400 + 90 = 14490 and does not.
  return *score > 14499;
}

void ATTController::SaveShowNativeATT() { engine::PlayerPrefs::SetInt(kShowATTKey, 1); }
bool ATTController::UsedToShowATTNative() { return engine::PlayerPrefs::GetInt(kShowATTKey, 0) == 1; }

void ATTController::OnAllowclicked() {
  if (engine::GameObject* popup = PopupAskingShowNative.Get()) popup->SetActive(false);
  SaveShowNativeATT();
  // The delayed call holds this reference and not the controller, so it does nothing if the button
  // is gone by then.
  engine::Ref<engine::Button> background = Background;
  engine::DelayedCall(0.3f, [background] {
    if (engine::Button* b = background.Get()) b->SetInteractable(true);
  }, true);
}

// The scene name is read at the click, so it can be changed until then. The two handlers below
// share this path.
void ATTController::OnBackgroundClicked() { engine::SceneManager::LoadSceneAsync(NextSceneName, false); }
void ATTController::OnAskAppNotToTrackClicked() { OnBackgroundClicked(); }
void ATTController::OnNotNowClicked() { OnBackgroundClicked(); }

void ATTController::CheckAndTrackEventReaskATT() {
  if (engine::PlayerPrefs::GetInt(ClickedATTSettingKey, 0) != 1) return;
  // The mark is cleared before the status is read, so each mark leads to one read.
  engine::PlayerPrefs::SetInt(ClickedATTSettingKey, 0);
  (void)services::Prompts::Status(services::PromptKind::TrackingPermission);
}

void FirebaseMessaging::Awake() {
  // The latest component to awake becomes the instance, replacing an earlier one.
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
}

void FirebaseMessaging::OnDestroy() {
  services::Push::RemoveListener(tokenListener_);
  services::Push::RemoveListener(messageListener_);
}

void FirebaseMessaging::Init() {
  engine::Log::Info("FirebaseMessaging Init");
  // Dropping the old listeners first makes Init repeatable; otherwise a second call would deliver
  // each token and message twice.
  services::Push::RemoveListener(tokenListener_);
  services::Push::RemoveListener(messageListener_);
  engine::Ref<FirebaseMessaging> self = this;
  tokenListener_ = services::Push::AddTokenListener([self](const std::string& token) {
    if (FirebaseMessaging* m = self.Get()) m->OnTokenReceived(token);
  });
  messageListener_ = services::Push::AddMessageListener([self](const services::PushMessage& message) {
    if (FirebaseMessaging* m = self.Get()) m->OnMessageReceived(message);
  });
}

void FirebaseMessaging::OnTokenReceived(const std::string& token) {
  // Stored before the callback runs, so a listener that reads the static already sees the new
  // token.
  FirebaseMessagingToken = token;
  if (EventOnTokenReceived) EventOnTokenReceived(token);
}

void FirebaseMessaging::OnMessageReceived(const services::PushMessage& message) {
  if (EventOnMessageReceived) EventOnMessageReceived(message);
}

bool FirebaseMessaging::DidShowAskedForNoti() { return engine::PlayerPrefs::GetInt(DidAskedForNotiKey, 0) == 1; }

void SplashAdCallback::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void SplashAdCallback::ApplicationPause(bool pauseStatus) {
  if (pauseStatus) return;
  engine::Engine::targetFrameRate = 61;
  engine::Engine::vSyncCount = 0;
}

void NotificationManager::OnEnable() {
  // Enabling can happen repeatedly; the flag keeps it to one routine per component.
  if (started_) return;
  started_ = true;
  StartRoutine(WaitOneSecond());
}

}  // namespace Vexlo
