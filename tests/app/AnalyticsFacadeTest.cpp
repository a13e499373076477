// The analytics facade: the queue before the platform is ready, the lines it leaves in
// analytics.jsonl and crash.log, the level, coin and ad-revenue events with their parameters, the
// second service's value text, and the consent rule for the public address.
#include <gtest/gtest.h>

#include "app/AdsManager.h"
#include "app/FirebaseAnalytics.h"
#include "app/IPDetector.h"
#include "core/GameLog.h"
#include "core/UserProfileData.h"
#include "engine/PlayerPrefs.h"
#include "game/GameController.h"
#include "AppTest.h"

namespace apptest {
namespace {

using namespace Vexlo;
using nlohmann::ordered_json;
using Quorvix::Analytics::FirebaseAnalytics;

// Adds nothing to the base. The platform is deliberately not started here, so each test decides
// what happens before it is ready.
class AnalyticsFacadeTest : public AppTest {};

TEST_F(AnalyticsFacadeTest, EventsBeforeReadyWaitAndGoOutInOrderAheadOfTheFirstLaterEvent) {
  FirebaseAnalyticsController::LogEvent("one");
  // Covers an integer, a fraction and a text, because the exact line checked below also fixes how
  // each type is written: 2 without decimals, 0.5, and "x" in quotes.
  FirebaseAnalyticsController::LogEventParams("two", {{"n", int64_t{2}}, {"f", 0.5}, {"s", std::string("x")}});
  FirebaseAnalyticsController::LogEvent("three");
  EXPECT_EQ(FirebaseAnalyticsController::ListTrackingEventInQueue.size(), 3u);
  StartPlatform();
  // Readiness alone sends nothing: the queue waits for the next event.
  EXPECT_TRUE(EventNames("analytics").empty());

  FirebaseAnalyticsController::LogEvent("four");
  // Sending "four" first empties the queue in its original order, so the file keeps the order of
  // the calls.
  EXPECT_EQ(EventNames("analytics"), (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_TRUE(FirebaseAnalyticsController::ListTrackingEventInQueue.empty());
  FirebaseAnalyticsController::LogEventParams("five", {});
  EXPECT_EQ(EventNames("analytics").size(), 5u);

  std::vector<std::string> lines = FileLines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  // One object per line: stamp with three decimals, service, event, parameters in their order.
  EXPECT_EQ(lines[1].substr(lines[1].find(", \"service\"")),
            R"(, "service": "analytics", "event": "two", "params": {"n": 2, "f": 0.5, "s": "x"}})");
  EXPECT_EQ(lines[1].rfind("{\"t\": ", 0), 0u);
  // The first comma ends the time stamp. With three decimals, as in 1.234, the point stands four
  // characters before that comma.
  EXPECT_EQ(lines[1][lines[1].find(',') - 4], '.');
  // An event logged without parameters still carries an empty object, so a reader can rely on the
  // key being there.
  EXPECT_EQ(ordered_json::parse(lines[0])["params"], ordered_json::object());
}

TEST_F(AnalyticsFacadeTest, CrashLinesAreDroppedBeforeReadyAndWrittenAfter) {
  // Unlike events, crash lines have no queue: this one is lost, and only the two later ones reach
  // the file.
  GameLog::LogE("too early");
  StartPlatform();
  // The line break becomes a space, which keeps one record on one line of the file.
  GameLog::LogE("late\nline");
  FirebaseAnalyticsController::LogCrashEvent("direct");
  GameLog::LogIFormat("ignored {0}", 1);
  std::vector<std::string> lines = FileLines("crash.log");
  ASSERT_EQ(lines.size(), 2u);
  // Each line begins with a prefix that ends in "] ", and the + 2 skips those two characters to
  // reach the message.
  EXPECT_EQ(lines[0].substr(lines[0].find("] ") + 2), "late line");
  EXPECT_EQ(lines[1].substr(lines[1].find("] ") + 2), "direct");
}

// The platform is ready before each of these tests, so events reach the file at once and can be
// read back right after the call.
class LevelEventsTest : public AnalyticsFacadeTest {
 protected:
  UserProfileData* profile = nullptr;
  void SetUp() override {
    AnalyticsFacadeTest::SetUp();
    StartPlatform();
    profile = UserProfileData::Ins();
    // Four different numbers, so a level or coin value taken from the wrong counter shows up in
    // the expected text.
    profile->Coin = 25;
    profile->CurrentlevelClassic = 12;
    profile->CurrentLevelNormal = 4;
    profile->CurrentLevelChallenge = 7;
  }
  // Later matches overwrite earlier ones, so this gives the parameters of the newest event with
  // that name, or a null value if there was none.
  ordered_json Last(const std::string& name) const {
    ordered_json found;
    for (auto& e : Events("analytics"))
      if (e["event"] == name) found = e["params"];
    return found;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& e : Events("analytics")) n += e["event"] == name;
    return n;
  }
};

TEST_F(LevelEventsTest, ClassicStartSendsTheModeStartOnceThenTheStandardEvent) {
  GameController::SetGameMode(EGameMode::Classic);
  FirebaseAnalyticsController::LogEventLevelStart();
  FirebaseAnalyticsController::LogEventLevelStart();
  EXPECT_EQ(Count("start_Classic"), 1);
  // The level is 5, from CurrentLevelNormal 4 plus 1, and not from the classic counter 12. It is
  // sent as text, while param_coin stays a number.
  EXPECT_EQ(Last("start_Classic"), (ordered_json{{"level", "5"}}));
  EXPECT_EQ(Last("level_start"), (ordered_json{{"level", "5"}, {"level_mode", "Normal"}, {"param_coin", 25}}));

  // Explicit arguments replace the computed level and the mode text.
  FirebaseAnalyticsController::LogEventLevelStart(9, "Custom text");
  EXPECT_EQ(Last("level_start")["level"], "9");
  EXPECT_EQ(Last("level_start")["level_mode"], "Custom text");

  FirebaseAnalyticsController::LogEventLevelReplay();
  EXPECT_EQ(Last("level_replay"), (ordered_json{{"level", "5"}, {"level_mode", "Normal"}, {"param_coin", 25}}));

  FirebaseAnalyticsController::LogEventLevelEnd(false, "home");
  EXPECT_EQ(Last("level_end"), (ordered_json{{"level", "5"},
                                             {"level_mode", "Normal"},
                                             {"success", "False"},
                                             {"param_coin", 25},
                                             {"param_placement", "home"}}));
  // A win reports the counter as it stands, 4, while the loss above reported the counter plus 1,
  // 5.
  FirebaseAnalyticsController::LogEventLevelEnd(true);
  EXPECT_EQ(Last("level_end")["level"], "4");
  EXPECT_EQ(Last("level_end")["success"], "True");
  // Without a placement argument the key is left out altogether, not sent empty.
  EXPECT_FALSE(Last("level_end").contains("param_placement"));
  EXPECT_EQ(Last("end_Classic"), (ordered_json{{"level", "4"}}));
}

TEST_F(LevelEventsTest, ChallengeEndsReportTheNextLevelEitherWayUnderTheDifficultyName) {
  GameController::SetGameMode(EGameMode::Escapse);
  GameController::SetChallenge(ChallengeDifficulty::Hard);
  FirebaseAnalyticsController::LogEventLevelStart();
  EXPECT_EQ(Last("level_start")["level_mode"], "ChallengeHard");
  FirebaseAnalyticsController::LogEventLevelEnd(false);
  // The challenge counter 7 plus 1, the same for the loss here as for the win below.
  EXPECT_EQ(Last("level_end")["level"], "8");
  EXPECT_EQ(Last("level_end")["level_mode"], "ChallengeHard");
  GameController::SetChallenge(ChallengeDifficulty::Normal);
  FirebaseAnalyticsController::LogEventLevelEnd(true);
  EXPECT_EQ(Last("level_end")["level"], "8");
  EXPECT_EQ(Last("level_end")["level_mode"], "ChallengeNormal");
  // Two level ends were logged, a loss and then a win, but only one mode end event went out.
  EXPECT_EQ(Count("end_Escapse"), 1);
}

TEST_F(LevelEventsTest, BusOutEndsAreNamedByTheLevelCounterAndOnlyAWinRearmsTheStartEvent) {
  GameController::SetGameMode(EGameMode::BusOut);
  struct Case {
    int32_t counter;
    bool success;
    const char* level;
    const char* mode;
  };
  // A win reports the counter plus 1 and a loss the counter itself, so 4 won and 5 lost both give
  // level 5. The mode text follows that reported level: 5 is Hard here, 4 and 6 are Normal.
  for (const Case& c : {Case{3, true, "4", "BusOutNormal"}, Case{4, true, "5", "BusOutHard"},
                        Case{5, false, "5", "BusOutHard"}, Case{6, false, "6", "BusOutNormal"}}) {
    profile->CurrentBusOutLevel = c.counter;
    FirebaseAnalyticsController::LogEventLevelEnd(c.success);
    EXPECT_EQ(Last("level_end")["level"], c.level) << c.counter;
    EXPECT_EQ(Last("level_end")["level_mode"], c.mode) << c.counter;
  }

  FirebaseAnalyticsController::LogEventLevelStart();
  // The start event uses the plain mode name, and the difficulty ending appears only on the end
  // events.
  EXPECT_EQ(Last("level_start")["level_mode"], "BusOut");
  // A loss does not rearm the one-time start event, so the count stays at 1. After the win below,
  // the next start raises it to 2.
  FirebaseAnalyticsController::LogEventLevelEnd(false);
  FirebaseAnalyticsController::LogEventLevelStart();
  EXPECT_EQ(Count("start_BusOut"), 1);
  FirebaseAnalyticsController::LogEventLevelEnd(true);
  FirebaseAnalyticsController::LogEventLevelStart();
  EXPECT_EQ(Count("start_BusOut"), 2);
}

TEST_F(LevelEventsTest, CoinFlowsReachBothServices) {
  GameController::SetGameMode(EGameMode::Classic);
  // StartPlatform does not start this service. It is initialised on its own and given a frame to
  // become ready, or it would miss the two events.
  FirebaseAnalyticsController::Service(services::AnalyticsService::kAnalytics2).Initialize();
  RunFrames(1);
  FirebaseAnalyticsController::LogEventCoinSink(30, "shop");
  FirebaseAnalyticsController::LogEventCoinSource(40, "win");
  // A sink reports the classic counter, 12, as its level, unlike the source event on the next
  // line.
  EXPECT_EQ(Last("coin_sinks"), (ordered_json{{"value", 30}, {"placement", "shop"}, {"level", 12}, {"mode", "Normal"}}));
  EXPECT_EQ(Last("coin_sources")["level"], 4);  // the current level, not the classic counter
  std::vector<ordered_json> second = Events("analytics2");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0]["event"], "coin_sinks");
  // The second service gets one text instead of separate parameters, in its own order: value,
  // level, placement, mode. This text has no semicolon at the end, unlike the output of
  // ParseEventValues.
  EXPECT_EQ(second[0]["params"], (ordered_json{{"values", "value=30;level=12;placement=shop;mode=Normal"}}));
  // Here the source event has level 12, although the same event carries 4 in the first service.
  EXPECT_EQ(second[1]["params"]["values"], "value=40;level=12;placement=win;mode=Normal");
}

TEST_F(LevelEventsTest, AdRevenueAddsUpAndNamesThePlacementOnlyForFullScreenAds) {
  GameController::SetGameMode(EGameMode::Classic);
  FirebaseAnalyticsController::Service(services::AnalyticsService::kAttribution).Initialize();
  RunFrames(1);
  // The revenue event takes its placement from this shared value, not from the ad info passed in.
  Dravolin::AdsManager::LastLocationShowAds = "iv_nextlevel_classic";
  services::AdInfo inter{"unit-i", "INTER", "Net", "np", "pl", 0.25, "exact"};
  FirebaseAnalyticsController::LogEventAdRevenueSDK("unit-i", &inter, "US");
  // A call without ad info must add neither an event nor revenue, hence two events and not three
  // below.
  FirebaseAnalyticsController::LogEventAdRevenueSDK("unit-i", nullptr, "US");
  services::AdInfo banner{"unit-b", "BANNER", "Net", "np", "pl", 0.5, "exact"};
  FirebaseAnalyticsController::LogEventAdRevenueSDK("unit-b", &banner, "US");

  // 0.25 from the interstitial plus 0.5 from the banner.
  EXPECT_FLOAT_EQ(FirebaseAnalyticsController::GetLifeTimeRevenue(), 0.75f);
  std::vector<ordered_json> revenue;
  for (auto& e : Events("analytics"))
    if (e["event"] == "ad_revenue_sdk") revenue.push_back(e["params"]);
  ASSERT_EQ(revenue.size(), 2u);
  std::vector<std::string> keys;
  for (auto& [key, value] : revenue[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"mediation_type", "ad_unit", "ad_network", "instance_id", "precision",
                                            "AdUnitIdentifier", "Placement", "valuemicros", "value", "currency",
                                            "level", "level_mode", "param_coin", "lifetime_revenue",
                                            "param_placement"}));
  // Revenue in millionths: 0.25 * 1,000,000 = 250000.
  EXPECT_EQ(revenue[0]["valuemicros"], 250000.0);
  EXPECT_EQ(revenue[0]["level"], "13");  // the mode's counter + 1
  EXPECT_EQ(revenue[0]["param_placement"], "iv_nextlevel_classic");
  // The shared placement is still set when the banner reports, so the ad format must be what keeps
  // it out.
  EXPECT_FALSE(revenue[1].contains("param_placement"));
  EXPECT_FLOAT_EQ(revenue[1]["lifetime_revenue"].get<float>(), 0.75f);

  std::vector<ordered_json> attribution = Events("attribution");
  ASSERT_EQ(attribution.size(), 2u);
  EXPECT_EQ(attribution[0]["params"]["placement"], "iv_nextlevel_classic");
  EXPECT_EQ(attribution[0]["params"]["country"], "US");
  EXPECT_FALSE(attribution[1]["params"].contains("placement"));
}

TEST_F(AnalyticsFacadeTest, SecondServiceValueTextEndsEveryPairWithASemicolon) {
  EXPECT_EQ(FirebaseAnalyticsController::ParseEventValues({{"a", int32_t{1}}, {"b", std::string("x")}}), "a=1;b=x;");
  // Booleans are written with a capital letter, as in the success parameter of the level events.
  EXPECT_EQ(FirebaseAnalyticsController::ParseEventValues({{"f", 0.25f}, {"ok", true}}), "f=0.25;ok=True;");
  EXPECT_EQ(FirebaseAnalyticsController::ParseEventValues({}), "");

  AnalyticsValues values{{"a", int32_t{1}}};
  FirebaseAnalyticsController::LogEventByteBrew("dropped", &values);  // not started: custom events are never queued
  FirebaseAnalyticsController::Service(services::AnalyticsService::kAnalytics2).Initialize();
  RunFrames(1);
  FirebaseAnalyticsController::LogEventByteBrew("with", &values);
  // An empty list gives an empty parameter object and not a "values" entry with empty text.
  AnalyticsValues none;
  FirebaseAnalyticsController::LogEventByteBrew("empty", &none);
  std::vector<ordered_json> events = Events("analytics2");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["params"], (ordered_json{{"values", "a=1;"}}));
  EXPECT_EQ(events[1]["params"], ordered_json::object());
}

TEST_F(AnalyticsFacadeTest, ThePublicAddressGoesOutOnlyWithStoredConsent) {
  StartPlatform();
  IPDetector::Instance().ipAddress = "203.0.113.7";
  // Sends one event and reads back the last line written, which is only its own because the
  // platform is already ready. A missing address is turned into a marker text so the cases compare
  // as plain strings.
  auto ipOfNext = [this](const char* name, AnalyticsValues values = {}) {
    FirebaseAnalytics::Track(name, std::move(values));
    ordered_json params = Events("analytics").back()["params"];
    return params.contains("ip") ? params["ip"].get<std::string>() : std::string("<none>");
  };
  // No stored answer counts the same as a refusal: the address goes out only once the stored state
  // is 1.
  EXPECT_EQ(ipOfNext("no_answer"), "<none>");
  engine::PlayerPrefs::SetInt(Dravolin::AdsManager::GDPR_STATE, 0);
  EXPECT_EQ(ipOfNext("refused"), "<none>");
  engine::PlayerPrefs::SetInt(Dravolin::AdsManager::GDPR_STATE, 1);
  EXPECT_EQ(ipOfNext("agreed"), "203.0.113.7");
  // With consent given, an "ip" value supplied by the caller is replaced by the detected one,
  // which is placed ahead of the other parameters.
  FirebaseAnalytics::Track("replaced", {{"ip", std::string("old")}, {"k", int32_t{1}}});
  ordered_json params = Events("analytics").back()["params"];
  EXPECT_EQ(params.begin().key(), "ip");
  EXPECT_EQ(params["ip"], "203.0.113.7");

  // Consent is still stored as 1 here, so it is the text failing the address check that keeps it
  // out of the event.
  IPDetector::Instance().ipAddress = "not an address";
  EXPECT_EQ(ipOfNext("invalid"), "<none>");
}

}  // namespace
}  // namespace apptest
