#pragma once
// Small persistent components beside the platform's permission and messaging services: the
// tracking-permission pre-prompt, the bridge to the push-messaging service, the frame-rate restore
// after a full-screen splash ad, and the notification start-up routine. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "services/Push.h"

namespace Vexlo {

class ATTController : public SingletonMono<ATTController> {
 public:
  static constexpr const char* ClickedATTSettingKey = "ClickedATTSettingKey";
  static constexpr const char* ShowAskingATTDailyKey = "ShowAskingATTDailyKey";
  /// Preference set to 1 once the player accepted the pre-prompt.
  static constexpr const char* kShowATTKey = "ShowATT";
  /// The operating-system version text the device reports ("14.5", "15.1 beta"). Engine::Reset clears it.
  static inline std::string OsVersionText;
  /// The scene the pre-prompt's other buttons go on to. Engine::Reset puts back "Game".
  static inline std::string NextSceneName = "Game";

  engine::Ref<engine::GameObject> AskingShowNativePart, NotAskingShowNativePart, PopupAskingShowNative;
  engine::Ref<engine::Button> Background;

  static ATTController* I() { return Ins(); }
  /// Kept across scene loads.
  void Awake() override;
  /// The version is 14.5 or later (weights 1000, 100, then 10 for every later part); false for no
  /// text or a part that is not a whole number.
  bool ConditionToShowAskingATT() const;
  /// The weighted sum of a version text; nothing when a part is not a whole number or there is no text.
  static std::optional<long long> VersionScore(const std::string& version);
  static void SaveShowNativeATT();
  static bool UsedToShowATTNative();
  /// Hides the pre-prompt, remembers the answer, and makes the background pressable 0.3 s later.
  void OnAllowclicked();
  void OnBackgroundClicked();
  void OnAskAppNotToTrackClicked();
  void OnNotNowClicked();
  /// After a visit to the settings: clears the mark and reads the tracking-authorisation status.
  static void CheckAndTrackEventReaskATT();
  void AskATT() {}
  void OnGoToSettingClicked() {}
};

class FirebaseMessaging : public engine::Component {
 public:
  /// Preference key: the player was asked about notifications.
  static constexpr const char* DidAskedForNotiKey = "DidAskedForNoti";
  static FirebaseMessaging* I() { return instance_.Get(); }
  /// The last push token ("" before any), stored whether or not anyone listens.
  static inline std::string FirebaseMessagingToken;
  static inline std::function<void(const std::string& token)> EventOnTokenReceived;
  static inline std::function<void(const services::PushMessage& message)> EventOnMessageReceived;
  /// Seconds the editor gives the service before asking.
  float timeWait = 0.0f;

  /// Becomes I, kept across scene loads.
  void Awake() override;
  /// Stops listening.
  void OnDestroy() override;
  /// Listens to the push service's tokens and messages.
  void Init();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const services::PushMessage& message);
  static bool DidShowAskedForNoti();

 private:
  static inline engine::Ref<FirebaseMessaging> instance_;
  int tokenListener_ = 0, messageListener_ = 0;
};

class SplashAdCallback : public engine::Component {
 public:
  /// Kept across scene loads.
  void Awake() override;
  /// The app resumes from a splash ad: frame-rate target 61, vertical sync off.
  void ApplicationPause(bool pauseStatus);
  void DidEnterBackground() {}
};

class NotificationManager : public engine::Component {
 public:
  /// The first time it is enabled: a routine that waits 1 s and ends.
  void OnEnable() override;

 private:
  bool started_ = false;
};

}  // namespace Vexlo
