// The tracking pre-prompt's version rule and accept button, the push bridge, and the splash-ad resume.
#include <gtest/gtest.h>

#include "AppTest.h"
#include "app/PermissionPrompts.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "services/Push.h"

namespace apptest {
namespace {

using namespace Vexlo;

class PermissionPromptsTest : public AppTest {};

TEST_F(PermissionPromptsTest, TrackingPrePromptNeedsVersion14Point5OrLater) {
  // Text after a space is ignored, as in "16.0 beta", but a letter inside a part, a trailing dot
  // or an empty part makes the whole version unusable.
  const std::pair<const char*, bool> cases[] = {{"14.5", true},  {"14.4.2", false}, {"15", true},
                                                {"14.a", false}, {"", false},       {"16.0 beta", true},
                                                {"15.", false},  {"15..1", false}};
  ATTController* att = engine::GameObject::Create("ATT")->AddComponent<ATTController>();
  for (auto [version, expected] : cases) {
    ATTController::OsVersionText = version;
    EXPECT_EQ(att->ConditionToShowAskingATT(), expected) << version;
  }
  // The value fits weights of 1000, 100 and 10: 14000 + 400 + 20 = 14420, which lies below the
  // 14500 that 14.5 would give.
  EXPECT_EQ(ATTController::VersionScore("14.4.2"), 14420);
}

TEST_F(PermissionPromptsTest, AcceptHidesThePopupStoresTheAnswerAndFreesTheBackgroundLater) {
  engine::GameObject* root = engine::GameObject::Create("ATT");
  auto* att = root->AddComponent<ATTController>();
  att->PopupAskingShowNative = engine::CreateUi("Popup", root->transform());
  att->Background = engine::CreateUi("Background", root->transform())->AddComponent<engine::Button>();
  // Starts blocked so that the later release can be seen.
  att->Background->SetInteractable(false);
  EXPECT_FALSE(ATTController::UsedToShowATTNative());
  att->OnAllowclicked();
  EXPECT_FALSE(att->PopupAskingShowNative->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowATT", 0), 1);
  EXPECT_TRUE(ATTController::UsedToShowATTNative());
  // The two waits bracket the delay: still blocked after 12 frames, free after 24, so the release
  // falls between about 0.2 and 0.4 seconds.
  RunFrames(12);  // 0.2 s
  EXPECT_FALSE(att->Background->interactable());
  RunFrames(12);
  EXPECT_TRUE(att->Background->interactable());
}

TEST_F(PermissionPromptsTest, PushTokensAreStoredWithOrWithoutAListener) {
  auto* bridge = engine::GameObject::Create("Messaging")->AddComponent<FirebaseMessaging>();
  EXPECT_EQ(FirebaseMessaging::I(), bridge);
  bridge->Init();
  // No listener is set yet, so this token shows that storing does not depend on one.
  services::Push::DeliverToken("token-1");
  RunFrames(1);
  EXPECT_EQ(FirebaseMessaging::FirebaseMessagingToken, "token-1");

  std::vector<std::string> heard;
  FirebaseMessaging::EventOnTokenReceived = [&](const std::string& t) { heard.push_back(t); };
  std::string body;
  FirebaseMessaging::EventOnMessageReceived = [&](const services::PushMessage& m) { body = m.body; };
  services::Push::DeliverToken("token-2");
  services::Push::DeliverMessage({"server", "Hi", "Come back", {}});
  // One frame is enough to hand over both the token and the message delivered before it.
  RunFrames(1);
  EXPECT_EQ(FirebaseMessaging::FirebaseMessagingToken, "token-2");
  // The earlier token is not repeated to a listener that was set after it arrived.
  EXPECT_EQ(heard, std::vector<std::string>{"token-2"});
  EXPECT_EQ(body, "Come back");
}

TEST_F(PermissionPromptsTest, ResumingFromASplashAdRestoresTheFrameRate) {
  auto* splash = engine::GameObject::Create("Splash")->AddComponent<SplashAdCallback>();
  engine::Engine::targetFrameRate = 30;
  // Both values differ from those expected after the resume, so the changes can be seen.
  engine::Engine::vSyncCount = 1;
  splash->ApplicationPause(true);
  // Pausing alone leaves the frame rate untouched; only the resume sets it and turns vertical sync
  // off.
  EXPECT_EQ(engine::Engine::targetFrameRate, 30);
  splash->ApplicationPause(false);
  EXPECT_EQ(engine::Engine::targetFrameRate, 61);
  EXPECT_EQ(engine::Engine::vSyncCount, 0);
}

}  // namespace
}  // namespace apptest
