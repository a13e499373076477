/*
 * Brings the ads facade up either with every ad kind on the dummy handler or from the loaded
 * AdsData. Both ways initialise the manager, start its modules, let frames pass and only then
 * request a rewarded video. The probe hook and WatchToEnd are static, so they outlast a test until
 * StopTestAds puts them back.
 */
#include "support/TestAds.h"

#include "app/AdsManager.h"
#include "app/DummyHandler.h"
#include "app/Initialiser.h"
#include "app/InternetConnectionWatcher.h"
#include "engine/GameObject.h"
#include "engine/Driver.h"

namespace testsupport {

void StartTestAds(bool watchToEnd) {
  Dravolin::DummyHandler::WatchToEnd = watchToEnd;
  Dravolin::AdsData data;
  data.bannerType = data.interstitialType = data.rewardedVideoType = Dravolin::AdvertisingModules::Dummy;
  Dravolin::AdsManagerInitModule module;
  module.settings = data;
  Dravolin::AdsManager::Init(module, true);
  Dravolin::AdsManager::InitModules();
  engine::Driver::Frames(2);
  Dravolin::AdsManager::RequestRewardBasedVideo();
  engine::Driver::Frames(2);
  Vexlo::InternetConnectionWatcher::Instance()->URL_TO_PING = "http://probe.test/";
  // Answers within the call itself, so a connection probe succeeds without touching the network.
  Vexlo::InternetConnectionWatcher::SendRequest = [](const services::HttpRequest&, services::HttpClient::Callback done) {
    services::HttpResponse ok;
    ok.result = services::HttpResult::Success;
    done(ok);
  };
}

bool StartShippedAds() {
  if (!Vexlo::Initialiser::InitialiserSceneObject) Vexlo::Initialiser::InitialiserSceneObject = engine::GameObject::Create("Bootstrap");
  Dravolin::AdsManagerInitModule module;
  module.settings = Dravolin::AdsData::Load();
  if (!module.settings) return false;
  Dravolin::AdsManager::Init(module, true);
  Dravolin::AdsManager::InitModules();
  engine::Driver::Seconds(2.0);  // the simulated network's start-up
  Dravolin::AdsManager::RequestRewardBasedVideo();
  // Stops at the first loaded video or after 60 * 30 = 1800 frames, which is why the state is
  // asked once more for the result.
  for (int frame = 0; frame < 60 * 30 && !Dravolin::AdsManager::IsRewardBasedVideoLoaded(); ++frame)
    engine::Driver::Frames(1);
  return Dravolin::AdsManager::IsRewardBasedVideoLoaded();
}

void StopTestAds() {
  Vexlo::InternetConnectionWatcher::SendRequest = nullptr;
  Dravolin::DummyHandler::WatchToEnd = true;
}

}  // namespace testsupport
