/*
 * Builds the game's analytics events and routes them to four named services. Most level, coin and
 * revenue events go through FirebaseAnalytics::Track into LogEventParams, which first flushes the
 * waiting queue and then sends the event, or queues it while the platform is not ready. Events for
 * the second service go through SendCustomEvent and those for attribution straight to LogEvent,
 * both without that queue. The services are created on first use, and an engine reset drops them
 * together with the queue.
 */
#include "app/FirebaseAnalyticsController.h"

#include "core/EventDispatch.h"
#include "core/ProfileEvents.h"

#include <array>
#include <charconv>
#include <memory>

#include "app/AdsManager.h"
#include "app/FirebaseAnalytics.h"
#include "app/FirebaseManager.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Engine.h"
#include "engine/JsonFields.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/GameController.h"
#include "game/ModeRules.h"

namespace Vexlo {
namespace {

using services::AnalyticsService;
using Quorvix::Analytics::FirebaseAnalytics;

// The standard event and parameter names of the analytics service.
constexpr const char* kEventLevelStart = "level_start";
constexpr const char* kEventLevelEnd = "level_end";
constexpr const char* kParamLevel = "level";
constexpr const char* kParamSuccess = "success";
constexpr const char* kParamValue = "value";
constexpr const char* kParamCurrency = "currency";
constexpr const char* kParamCoin = "param_coin";
constexpr const char* kParamMode = "level_mode";
constexpr const char* kParamPlacement = "param_placement";

/// The mediation service's short name (a setting; not a secret).
struct AnalyticsSettings {
  std::string mediationType = FirebaseAnalyticsController::kDefaultMediationType;
  VEXLO_JSON_READ_FIELDS(AnalyticsSettings, mediationType)
};

// The array size must match the number of names listed in the constructor. kAnalytics has to stay
// first, since Service falls back to slot 0.
struct Services {
  std::array<std::unique_ptr<AnalyticsService>, 4> all;
  Services() {
    size_t i = 0;
    for (std::string_view name : {AnalyticsService::kAnalytics, AnalyticsService::kAnalytics2,
                                  AnalyticsService::kCrash, AnalyticsService::kAttribution})
      all[i++] = std::make_unique<AnalyticsService>(std::string(name));
  }
};

// Kept apart from TheServices so the reset hook can empty the holder without creating services
// just to destroy them.
std::unique_ptr<Services>& Storage() {
  static std::unique_ptr<Services> services;
  return services;
}

// The services and the queue belong to the run: a fresh engine starts them again. Hooked by the
// first of the two to be used: events queued before the platform was ever asked for are dropped too.
void HookReset() {
  static const bool hooked = [] {
    engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
      Storage().reset();
      FirebaseAnalyticsController::ListTrackingEventInQueue.clear();
    });
    return true;
  }();
  (void)hooked;
}

std::unique_ptr<Services>& TheServices() {
  HookReset();
  std::unique_ptr<Services>& services = Storage();
  // After an engine reset the holder is empty and a new set is built here. A reference obtained
  // from Service therefore must not be kept across a reset.
  if (!services) services = std::make_unique<Services>();
  return services;
}

void Enqueue(TrackingEvent event) {
  // Needed here as well: while FirebaseManager is not initialised, IsPlatformReady returns before
  // touching the services, so an early event can be queued without TheServices ever having run.
  HookReset();
  FirebaseAnalyticsController::ListTrackingEventInQueue.push_back(std::move(event));
}

// Distinct from Vexlo::ModeName, which takes the mode as an argument and supplies the suffix of
// the "start_" and "end_" events; hence the qualified calls there.
std::string ModeName() { return Utils::ToStringCustom(GameController::Session().GameMode); }

int32_t Coins() {
  UserProfileData* profile = UserProfileData::Ins();
  return profile ? profile->Coin : 0;
}

/// Sets the profile's first-start flag of the current mode; returns its previous value (true without a profile).
bool SwapNewGameFlag(bool to) {
  UserProfileData* profile = UserProfileData::Ins();
  size_t index = static_cast<size_t>(GameController::Session().GameMode);
  // A mode beyond the flag array is treated like a missing profile. The true makes
  // LogEventLevelStart skip its "start_" event.
  if (profile == nullptr || index >= profile->IsNewGame.size()) return true;
  bool before = profile->IsNewGame[index];
  profile->IsNewGame[index] = to;
  return before;
}

// The ordered object keeps the parameters in the order given. If a name occurs twice, the later
// value replaces the earlier one in its place.
nlohmann::ordered_json ToJson(const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters)
    std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
  return out;
}

// Gives the shortest text that reads back to the same number, independent of locale. It is a
// template so that a float stays a float: 0.1f gives "0.1", whereas widened to double it would
// give "0.10000000149011612". Large round values may take exponent form: 1000000.0 gives "1e+06".
// A failed conversion gives an empty text.
template <class Number>
std::string ShortestText(Number value) {
  std::array<char, 64> text{};
  auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? std::string(text.data(), end) : std::string();
}

}  // namespace

std::vector<TrackingEvent> FirebaseAnalyticsController::ListTrackingEventInQueue;

std::string AnalyticsValueText(const AnalyticsValue& value) {
  struct Text {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return ShortestText(f); }
    std::string operator()(double d) const { return ShortestText(d); }
  };
  return std::visit(Text{}, value);
}

// Never fails: an unknown name gets the first service, so a misspelt name sends its events to
// kAnalytics without any sign of it.
services::AnalyticsService& FirebaseAnalyticsController::Service(std::string_view name) {
  auto& all = TheServices()->all;
  for (auto& service : all)
    if (service->Service() == name) return *service;
  return *all[0];
}

bool FirebaseAnalyticsController::IsPlatformReady() {
  return FirebaseManager::IsInitialised() && Service(AnalyticsService::kAnalytics).IsReady();
}

void FirebaseAnalyticsController::EnableCollection(std::function<void()> onReady) {
  Service(AnalyticsService::kCrash).Initialize();
  AnalyticsService& analytics = Service(AnalyticsService::kAnalytics);
  // When analytics is already up, onReady runs inside this call; otherwise it is handed to
  // Initialize. Callers must cope with both timings.
  if (analytics.IsReady()) {
    if (onReady) onReady();
    return;
  }
  // Registered after the crash log's readiness, so both collect when onReady runs.
  analytics.Initialize(0.0f, std::move(onReady));
}

// Does not check readiness itself; its callers do so first. An event without parameters is sent
// with an empty object, not null.
void FirebaseAnalyticsController::Send(const TrackingEvent& event) {
  nlohmann::ordered_json params =
      event.FireBaseParameters ? ToJson(*event.FireBaseParameters) : nlohmann::ordered_json::object();
  Service(AnalyticsService::kAnalytics).LogEvent(event.EventName, params);
}

// Each logging call runs this first, which keeps events in order: with A and B waiting and the
// platform now ready, logging C sends A, B, C. While the platform is not ready the queue is left
// as it is.
void FirebaseAnalyticsController::FlushQueue() {
  if (!IsPlatformReady() || ListTrackingEventInQueue.empty()) return;
  // Taken out first: a send never adds to the queue, but the list must be empty afterwards whatever happens.
  std::vector<TrackingEvent> queued = std::move(ListTrackingEventInQueue);
  ListTrackingEventInQueue.clear();
  for (const TrackingEvent& event : queued) Send(event);
}

void FirebaseAnalyticsController::LogEvent(const std::string& eventName) {
  FlushQueue();
  TrackingEvent event{eventName, std::nullopt};
  if (IsPlatformReady()) Send(event);
  else Enqueue(std::move(event));
}

void FirebaseAnalyticsController::LogEventParams(const std::string& eventName,
                                                 const std::vector<AnalyticsParameter>& parameters) {
  FlushQueue();
  TrackingEvent event{eventName, parameters};
  if (IsPlatformReady()) Send(event);
  else Enqueue(std::move(event));
}

void FirebaseAnalyticsController::SendCustomEvent(const std::string& eventName, const std::string& valueText) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // An empty text leaves "values" out altogether, so an event without values carries an empty
  // object.
  if (!valueText.empty()) params["values"] = valueText;
  Service(AnalyticsService::kAnalytics2).LogEvent(eventName, params);
}

void FirebaseAnalyticsController::LogEventByteBrew(const std::string& eventName, const AnalyticsValues* customValues) {
  SendCustomEvent(eventName, customValues ? ParseEventValues(*customValues) : std::string());
}

void FirebaseAnalyticsController::ListenToRecords() {
  // Only the address matters: it identifies this listener to the dispatcher, and being static it
  // is the same on every call and stays valid.
  static const int listener = 0;
  EventDispatch::Listen<SpeedUpStarted>(&listener, [](const SpeedUpStarted& use) {
    LogEventParams("use_speed_boost", {{"time_use_per_session", int64_t{use.UsesInSession}}, {"cost", use.Source}});
  });
}

void FirebaseAnalyticsController::LogCrashEvent(const std::string& text) {
  // A text that comes before the crash service is ready is dropped, since the event queue does not
  // cover crash texts.
  if (FirebaseManager::IsInitialised() && Service(AnalyticsService::kCrash).IsReady()) services::CrashLog::Write(text);
}

void FirebaseAnalyticsController::LogEventLevelStart(int32_t level, const std::string& gameMode) {
  // -1 stands for the current level, whose id counts from 0: id 4 is reported as level 5. A level
  // passed in is reported unchanged.
  int32_t L = level == -1 ? GameController::GetCurrentLevelIdActual() + 1 : level;
  const std::string M = gameMode.empty() ? ModeRules::Current().LevelStartMode() : gameMode;
  // The flag is false after a win, so the first start that follows sends "start_" and sets it to
  // true. Restarting the same level then finds true and sends only level_start.
  if (!SwapNewGameFlag(true))
    LogEventParams(std::string("start_") + Vexlo::ModeName(GameController::Session().GameMode), {{"level", std::to_string(L)}});
  FirebaseAnalytics::Track(kEventLevelStart, {{kParamLevel, std::to_string(L)}, {kParamMode, M}, {kParamCoin, Coins()}});
}

void FirebaseAnalyticsController::LogEventLevelReplay() {
  FirebaseAnalytics::Track("level_replay", {{kParamLevel, std::to_string(GameController::GetCurrentLevelIdActual() + 1)},
                                            {kParamMode, ModeRules::Current().LevelMode()},
                                            {kParamCoin, Coins()}});
}

void FirebaseAnalyticsController::LogEventLevelEnd(bool success, const std::string& placement) {
  const auto [L, M] = ModeRules::Current().LevelEnd(success);
  if (success) {
    // Cleared on a win only. After a loss the flag stays as it was, so the retry does not count as
    // a new "start_".
    SwapNewGameFlag(false);
    LogEventParams(std::string("end_") + Vexlo::ModeName(GameController::Session().GameMode), {{"level", std::to_string(L)}});
  }
  AnalyticsValues params{{kParamLevel, std::to_string(L)},
                         {kParamMode, M},
                         {kParamSuccess, AnalyticsValueText(success)},
                         {kParamCoin, Coins()}};
  // The parameter is omitted when there is no placement, not sent as an empty text.
  if (!placement.empty()) params.emplace_back(kParamPlacement, placement);
  FirebaseAnalytics::Track(kEventLevelEnd, std::move(params));
}

// Reports one coin movement to two services, which may get different levels: the first gets
// analyticsLevel, the second the profile's classic level. With coin 50, placement "shop" and
// classic level 7, the second service's text begins "value=50;level=7;placement=shop;mode=".
void FirebaseAnalyticsController::LogCoinFlow(const char* eventName, int32_t coin, const std::string& placement,
                                              int32_t analyticsLevel) {
  UserProfileData* profile = UserProfileData::Ins();
  int32_t classic = profile ? profile->CurrentlevelClassic : 0;
  std::string mode = ModeName();
  FirebaseAnalytics::Track(eventName,
                           {{kParamValue, coin}, {"placement", placement}, {"level", analyticsLevel}, {"mode", mode}});
  SendCustomEvent(eventName, "value=" + std::to_string(coin) + ";level=" + std::to_string(classic) +
                                 ";placement=" + placement + ";mode=" + mode);
}

void FirebaseAnalyticsController::LogEventCoinSink(int32_t coin, const std::string& placement) {
  UserProfileData* profile = UserProfileData::Ins();
  LogCoinFlow("coin_sinks", coin, placement, profile ? profile->CurrentlevelClassic : 0);
}

void FirebaseAnalyticsController::LogEventCoinSource(int32_t coin, const std::string& placement) {
  // The first service gets the level being played here, while LogEventCoinSink gives it the
  // profile's classic level.
  LogCoinFlow("coin_sources", coin, placement, GameController::GetCurrentLevelIdActual());
}

float FirebaseAnalyticsController::GetLifeTimeRevenue() { return engine::PlayerPrefs::GetFloat(kLifetimeRevenueKey, 0.0f); }

void FirebaseAnalyticsController::IncreaseLifeTimeRevenue(float increaseAmount) {
  engine::PlayerPrefs::SetFloat(kLifetimeRevenueKey, GetLifeTimeRevenue() + increaseAmount);
}

// Every pair ends with a semicolon, the last one too: level 3 and win true give
// "level=3;win=True;". An empty map gives an empty text, for which SendCustomEvent leaves out
// "values".
std::string FirebaseAnalyticsController::ParseEventValues(const AnalyticsValues& values) {
  std::string text;
  for (const auto& [key, value] : values) text += key + "=" + AnalyticsValueText(value) + ";";
  return text;
}

void FirebaseAnalyticsController::LogEventAdRevenueSDK(const std::string& adUnitId,
                                                       const services::AdInfo* impressionData,
                                                       const std::string& countryCode) {
  // Without impression data nothing is sent and the lifetime total stays unchanged.
  if (impressionData == nullptr) return;
  const services::AdInfo& ad = *impressionData;
  // Read from the settings once, at the first revenue event, and kept for the life of the process,
  // engine resets included. The default stands in when the asset cannot be loaded.
  static const std::string mediationType = [] {
    auto settings = engine::Resources::Load<AnalyticsSettings>("GameAssets/ServiceSettings");
    return settings ? settings->mediationType : std::string(kDefaultMediationType);
  }();
  // Must come before the parameters are built, so that the total sent includes this ad: a stored
  // 1.25 and a revenue of 0.25 report 1.5.
  IncreaseLifeTimeRevenue(static_cast<float>(ad.revenue));
  const std::string& last = Dravolin::AdsManager::LastLocationShowAds;
  // Only full-screen formats carry the show location; a banner's revenue would otherwise be
  // credited to whatever location was stored last.
  bool withPlacement = !last.empty() && (ad.adFormat == "INTER" || ad.adFormat == "REWARDED");
  // Revenue is sent twice in different units: 0.0125 goes out as value 0.0125 and as valuemicros
  // 12500. Here "ad_unit" holds the format, and the unit's id is under "AdUnitIdentifier".
  AnalyticsValues params{{"mediation_type", mediationType},
                         {"ad_unit", ad.adFormat},
                         {"ad_network", ad.networkName},
                         {"instance_id", ad.networkPlacement},
                         {"precision", ad.revenuePrecision},
                         {"AdUnitIdentifier", ad.adUnitId},
                         {"Placement", ad.placement},
                         {"valuemicros", ad.revenue * 1000000.0},
                         {kParamValue, ad.revenue},
                         {kParamCurrency, std::string("USD")},
                         {kParamLevel, std::to_string(GameController::GetCurrentLevelId() + 1)},
                         {kParamMode, ModeRules::Current().LevelMode()},
                         {kParamCoin, Coins()},
                         {kLifetimeRevenueKey, GetLifeTimeRevenue()}};
  if (withPlacement) params.emplace_back(kParamPlacement, last);
  FirebaseAnalytics::Track("ad_revenue_sdk", std::move(params));

  // In this record "ad_unit" is the id passed by the caller and the format moves to "ad_type", the
  // reverse of the event above. It does not pass through Track, so no "ip" is added.
  nlohmann::ordered_json attribution = {{"network", ad.networkName}, {"mediation", mediationType},
                                        {"revenue", ad.revenue},     {"currency", "USD"},
                                        {"country", countryCode},    {"ad_unit", adUnitId},
                                        {"ad_type", ad.adFormat}};
  if (withPlacement) attribution["placement"] = last;
  Service(AnalyticsService::kAttribution).LogEvent("ad_revenue", attribution);
}

}  // namespace Vexlo
