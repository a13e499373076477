// vexlo-tools city play: a scripted player of the city in the real game loop. From the home screen
// of a profile that has just reached the city it takes the unlock offer, plays the first-visit
// tutorial, goes home to win bus-out levels for coins, comes back to build and decorate with them,
// is away for a while and collects the income. --revisit comes back to a city built before and
// collects what it earned. Each action is also written as a line of a `vexlo --script`.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "BusOutLevels.h"
#include "CityHands.h"
#include "Commands.h"
#include "GameRunner.h"
#include "app/AdsManager.h"
#include "app/SceneGameManager.h"
#include "city/BuildCityManager.h"
#include "city/CityDialogs.h"
#include "city/CityPanels.h"
#include "city/CitySaveData.h"
#include "city/UIMainCity.h"
#include "core/UserProfileData.h"
#include "engine/Button.h"
#include "engine/Driver.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/Script.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "ui/DialogMainMenu.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace tools {
namespace {

using Vexlo::BuildCityManager;
using Vexlo::CitySaveData;
using Vexlo::HouseContainer;
using Flow = Vexlo::TutorialCityManager::TutorialFlow;

const char* kHelp =
    "usage: vexlo-tools city play [--data-dir D] [--assets A] [--clock T] [--remote-config F]\n"
    "                             [--levels K] [--away S] [--revisit] [--script-out FILE]\n"
    "  Runs the game headless, boot included, as a player of the city. On the home screen it closes\n"
    "  the pop-ups without their rewards; it takes the city's unlock offer (Go) when one shows, else\n"
    "  presses the city button. On a first visit it plays the tutorial (the plot, the build button,\n"
    "  the ring, the wait, the house, the one cell) and goes home; it wins K bus-out levels (default\n"
    "  6) from the Play button, claiming x1; back in the city, until nothing more is affordable, it\n"
    "  collects every ready ring, buys the cheapest plot it can pay for and, on each bought house\n"
    "  with offers, buys the cheapest offer it can pay for, else takes the ad decor by video, else\n"
    "  cancels. Then it is away S seconds (default 3700: 'focus lost S'), prints 'expect collect-all\n"
    "  <n>', collects all, goes home and quits, printing the transcript, 'city houses <n> decor <n>\n"
    "  coins <c>' and 'ledger opening <o> sources <s> sinks <k> free <f> unlogged <u> balance <c>'\n"
    "  (the balance once booted; the coin sources and sinks analytics.jsonl gained since, the\n"
    "  tutorial's free purchases reported at full price, the coins credited without a source event:\n"
    "  single-house collections and compliments).\n"
    "  Exit 1 when o + s - k + f + u is not the balance, a plot or a decor bought with coins had no\n"
    "  build or decor sink above 0 reported, a collection differs from its expectation, a step\n"
    "  waits more than 10 s (a video runs its own length) or an error is logged.\n"
    "  --revisit: enters the city of a played folder, prints its 'dump ui' and 'dump scene' lines and\n"
    "  'expect collect-all <n>', collects all, goes home and quits; exit 1 on a tutorial, an unlock\n"
    "  offer or a collection off its expectation. --script-out writes the actions as a script that\n"
    "  `vexlo --headless --script` replays on a copy of the same folder.\n";

/// Game seconds a step may wait before the run fails.
constexpr double kStepSeconds = 10.0;
/// Bus-out levels played by default: with the tutorial's income they buy a second house and a decor.
constexpr int32_t kDefaultLevels = 6;
/// Seconds away by default: past one income period.
constexpr int64_t kDefaultAway = 3700;
/// Rounds of building before the run gives up on a city that never runs out of purchases.
constexpr int kMaxRounds = 200;

Vexlo::UIDialogController* Dialogs() { return Vexlo::UIDialogController::Instance(); }
Vexlo::UserProfileData& Profile() { return *Vexlo::UserProfileData::Ins(); }
CitySaveData& City() { return *CitySaveData::Ins(); }

template <class T>
bool Shown() {
  return Dialogs() && Dialogs()->IsShowed<T>();
}

/// The price of a decor of the house, or -1.
int32_t DecorPrice(const Vexlo::HouseData& house, int32_t decor) {
  const Vexlo::HouseDataSO* definition = house.Definition();
  const Vexlo::DecorData* data = definition ? definition->GetDecorData(decor) : nullptr;
  return data ? data->itemPrice : -1;
}

/// The whole numbers of the transcript lines so far that match `pattern` (one group), summed.
int64_t SumLines(const std::regex& pattern) {
  int64_t sum = 0;
  std::smatch m;
  for (const std::string& line : engine::Transcript::Lines())
    if (std::regex_search(line, m, pattern)) sum += std::stoll(m[1].str());
  return sum;
}

/// An error was logged so far.
bool ErrorLogged() {
  const auto& lines = engine::Transcript::Lines();
  return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("] log error ") != std::string::npos; });
}

class CityPlay : public GameRunner {
 public:
  CityPlay() : GameRunner("city play") {}

  std::string Summary() const override { return summary_; }

 protected:
  size_t PlainArguments() const override { return 0; }
  std::vector<std::string> ToolOptions() const override { return {"--levels", "--away", "--script-out"}; }

  std::string TakeOptions(Args& args, size_t skip) override {
    const auto at = std::find(args.begin() + static_cast<std::ptrdiff_t>(skip), args.end(), std::string("--revisit"));
    if (at == args.end()) return {};
    revisit_ = true;
    args.erase(at);
    return {};
  }

  std::string SetToolOption(const std::string& flag, const std::string& value) override {
    if (flag == "--script-out") {
      scriptOut_ = value;
      return value.empty() ? "an empty --script-out" : std::string{};
    }
    const std::optional<int64_t> n = WholeNumber(value);
    if (flag == "--levels") {
      if (!n || *n > Vexlo::UserProfileData::kMaxLevel) return "bad --levels '" + value + "'";
      levels_ = static_cast<int32_t>(*n);
    } else {
      if (!n || *n > static_cast<int64_t>(engine::Script::kMaxSeconds)) return "bad --away '" + value + "'";
      away_ = *n;
    }
    return {};
  }

  std::string Prepare(const std::vector<std::string>&) override {
    // The run's own lines are its evidence: collections, compliments and errors are read from them.
    engine::Transcript::Clear();
    engine::Transcript::Capture(true);
    return {};
  }

  void SetLevelCounters(Vexlo::UserProfileData&) const override {}

  std::string Play() override {
    // A folder may hold coins and events from before: the ledger starts from here.
    opening_ = Profile().Coin;
    std::error_code ec;
    analyticsFrom_ = std::filesystem::file_size(AnalyticsFile(), ec);
    if (ec) analyticsFrom_ = 0;
    std::string failure = revisit_ ? Revisit() : MainRun();
    if (failure.empty() && ErrorLogged()) failure = "an error was logged";
    if (failure.empty() && !revisit_) failure = Ledger();
    if (!scriptOut_.empty()) {
      script_.Note("quit", engine::Time::frameCount);
      if (!WriteOutput("city play", scriptOut_, script_.Text()) && failure.empty()) failure = "cannot write the script";
    }
    engine::Transcript::Capture(false);
    return failure;
  }

 private:
  // ---- the runs ----

  std::string MainRun() {
    if (std::string failure = EnterCity(); !failure.empty()) return failure;
    if (std::string failure = PlayCityTutorial(Hands(), tutorialFree_); !failure.empty()) return failure;
    if (std::string failure = LeaveCity(Hands()); !failure.empty()) return failure;
    for (int32_t k = 0; k < levels_; ++k)
      if (std::string failure = PlayLevel(); !failure.empty()) return failure;
    if (std::string failure = EnterCity(); !failure.empty()) return failure;
    if (std::string failure = BuildAndDecorate(); !failure.empty()) return failure;
    if (std::string failure = Away(); !failure.empty()) return failure;
    return LeaveCity(Hands());
  }

  std::string Revisit() {
    if (std::string failure = EnterCity(); !failure.empty()) return failure;
    if (offerTaken_) return "the city's unlock offer showed again";
    if (BuildCityManager::Ins()->IsInTutorial()) return "the first-visit tutorial started again";
    RunLine("dump ui");
    RunLine("dump scene");
    if (std::string failure = CollectAll(); !failure.empty()) return failure;
    return LeaveCity(Hands());
  }

  // ---- home ----

  /// From home into the city: the pop-ups closed, the unlock offer taken when it shows, else the
  /// city button.
  std::string EnterCity() {
    if (!WaitUntil(HomeOutOfScenes)) return "the home screen never came up";
    const auto offer = [](const Vexlo::UIDialogBase& d) { return dynamic_cast<const Vexlo::UnlockCityDialog*>(&d) != nullptr; };
    if (std::string failure = ClosePopUps([this](const engine::Button& b) { TapButton(b); }, offer); !failure.empty())
      return failure;
    engine::Button* go = nullptr;
    if (Shown<Vexlo::UnlockCityDialog>()) {
      offerTaken_ = true;
      go = Dialogs()->GetDialog<Vexlo::UnlockCityDialog>(false)->_btnGoCity.Get();
    } else {
      go = Dialogs()->GetDialog<Vexlo::DialogMainMenu>(false)->_btnGoCity.Get();
    }
    if (std::string failure = Press(go, "the way into the city"); !failure.empty()) return failure;
    if (!WaitUntil(InCity)) return "the city never came up";
    return {};
  }

  /// One bus-out level from the Play button to its claim and home again.
  std::string PlayLevel() {
    if (!WaitUntil(HomeOutOfScenes)) return "the home screen never came up";
    if (std::string failure = ClosePopUps([this](const engine::Button& b) { TapButton(b); }); !failure.empty()) return failure;
    engine::Button* play = Dialogs()->GetDialog<Vexlo::DialogMainMenu>(false)->_btnGameplay.Get();
    if (std::string failure = Press(play, "the home screen's Play button"); !failure.empty()) return failure;
    const BusOutHands hands = Hands();
    if (!AwaitBusOutBuild(hands)) return "Play on the home screen brought no bus-out level";
    if (std::string failure = WinAndClaimBusOutLevel(hands); !failure.empty()) return failure;
    if (!WaitUntil(HomeOutOfScenes)) return "the claim did not bring the home screen";
    return {};
  }

  // ---- the first visit ----

  // ---- building ----

  /// Round after round until a round finds nothing to collect or buy.
  std::string BuildAndDecorate() {
    for (int round = 0; round < kMaxRounds; ++round) {
      bool acted = false;
      if (std::string failure = CollectRings(acted); !failure.empty()) return failure;
      if (std::string failure = BuyPlot(acted); !failure.empty()) return failure;
      if (std::string failure = Decorate(acted); !failure.empty()) return failure;
      if (!acted) return {};
    }
    return "the city still offered purchases after " + std::to_string(kMaxRounds) + " rounds";
  }

  /// Every ready ring tapped, each paying what its house showed.
  std::string CollectRings(bool& acted) {
    for (const auto& ref : BuildCityManager::Ins()->ListHouseContainer) {
      HouseContainer* house = ref.Get();
      const Vexlo::HouseData* saved = house ? house->HouseDataInSave() : nullptr;
      if (!saved || !saved->IsCanCollect()) continue;
      const int32_t expected = saved->CoinToCollect;
      const size_t before = engine::Transcript::Lines().size();
      if (std::string failure = PressRing(*house); !failure.empty()) return failure;
      if (!WaitUntil([saved] { return !saved->IsCanCollect(); })) return "the ring of house " + house->HouseId + " collected nothing";
      const std::string want = "] city collect " + house->HouseId + " " + std::to_string(expected);
      if (!LineSince(before, want)) return "the ring of house " + house->HouseId + " did not pay its " + std::to_string(expected);
      acted = true;
    }
    return {};
  }

  /// The cheapest plot the balance pays for, from its plot and the build panel.
  std::string BuyPlot(bool& acted) {
    std::string id;
    int32_t price = 0;
    for (const Vexlo::HouseDataSO& plot : City().GetHouseNotUnlock())
      if (plot.PriceToUnlock <= Profile().Coin && (id.empty() || plot.PriceToUnlock < price)) {
        id = plot.HouseId;
        price = plot.PriceToUnlock;
      }
    if (id.empty()) return {};
    HouseContainer* house = BuildCityManager::Ins()->GetHouseContainer(id);
    if (!house) return "plot " + id + " is not in the city";
    if (std::string failure = TapHouse(*house, "plot " + id); !failure.empty()) return failure;
    if (!WaitUntil([] { return CityBuildPanel()->IsShowing(); })) return "plot " + id + " opened no build panel";
    if (std::string failure = Press(CityBuildPanel()->_btnBuildHouse.Get(), "the build button of plot " + id); !failure.empty())
      return failure;
    if (!WaitUntil([id] { return City().IsHouseUnlocked(id) && NoCityPanel(); })) return "plot " + id + " was not bought";
    acted = true;
    ++paidPlots_;
    return {};
  }

  /// Each bought house with offers opened: the cheapest payable offer bought, else the ad decor
  /// taken by video, else the panel cancelled.
  std::string Decorate(bool& acted) {
    for (const auto& ref : BuildCityManager::Ins()->ListHouseContainer) {
      HouseContainer* house = ref.Get();
      const Vexlo::HouseData* saved = house ? house->HouseDataInSave() : nullptr;
      if (!saved || saved->DecorHouseAvailable.empty()) continue;
      const std::string what = "house " + house->HouseId;
      if (std::string failure = TapHouse(*house, what); !failure.empty()) return failure;
      const size_t offers = saved->DecorHouseAvailable.size();
      if (!WaitUntil([offers] { return CityUpgradePanel()->IsShowing() && CityUpgradePanel()->Cells().size() == offers; }))
        return what + " opened no upgrade panel with its " + std::to_string(offers) + " offers";
      Vexlo::DecorItem* buy = nullptr;
      Vexlo::DecorItem* video = nullptr;
      for (Vexlo::DecorItem* cell : CityUpgradePanel()->Cells()) {
        const int32_t price = DecorPrice(*saved, cell->_itemId);
        if (cell->_btnWatchAds->gameObject()->activeSelf()) video = cell;
        else if (price >= 0 && price <= Profile().Coin && (!buy || price < DecorPrice(*saved, buy->_itemId))) buy = cell;
      }
      if (buy || video) {
        const int32_t id = (buy ? buy : video)->_itemId;
        if (std::string failure = buy ? Press(buy->_btnBuyItem.Get(), what + "'s decor " + std::to_string(id))
                                      : TakeByVideo(*video, *saved, what);
            !failure.empty())
          return failure;
        acted = acted || saved->IsDecorUnlocked(id);
        if (buy && saved->IsDecorUnlocked(id)) ++paidDecor_;
      }
      if (std::string failure = ClosePanels(); !failure.empty()) return failure;
    }
    return {};
  }

  /// The ad decor's video: it plays out and the decor is given; a player told that no video is
  /// there closes the notice and leaves the decor.
  std::string TakeByVideo(const Vexlo::DecorItem& cell, const Vexlo::HouseData& house, const std::string& what) {
    const int32_t id = cell._itemId;
    const Vexlo::HouseData* saved = &house;
    if (std::string failure = Press(cell._btnWatchAds.Get(), what + "'s video decor"); !failure.empty()) return failure;
    if (!WaitUntil([] { return Dravolin::AdsManager::IsFullScreenAdShowing() || Shown<Vexlo::MessageDialog>(); }))
      return what + "'s video decor played no video and said nothing";
    if (Shown<Vexlo::MessageDialog>()) {
      if (!WaitUntil([] { return !Shown<Vexlo::MessageDialog>(); })) return "the notice after " + what + "'s video stayed up";
      return {};
    }
    // A video runs its own length, which may pass a step's bound.
    if (!WaitUntil([saved, id] { return !Dravolin::AdsManager::IsFullScreenAdShowing() && saved->IsDecorUnlocked(id); },
                   kWaitBound))
      return what + "'s video did not give decor " + std::to_string(id);
    return {};
  }

  /// An open panel closed by its own close control.
  std::string ClosePanels() {
    if (CityUpgradePanel()->IsShowing())
      if (std::string failure = Press(CityUpgradePanel()->_btnCancel.Get(), "the upgrade panel's cancel"); !failure.empty())
        return failure;
    if (CityBuildPanel()->IsShowing())
      if (std::string failure = Press(CityBuildPanel()->_btnBack.Get(), "the build panel's back"); !failure.empty()) return failure;
    if (!WaitUntil([] { return NoCityPanel() && CityCameraAtRest(); })) return "a city panel stayed up";
    return {};
  }

  // ---- away and back ----

  std::string Away() {
    RunLine("focus lost " + std::to_string(away_));
    return CollectAll();
  }

  /// The expectation by the record, then the collect-all button when it has something to pay.
  std::string CollectAll() {
    if (!WaitUntil([] { return InCity() && NoCityPanel(); })) return "the city was not there to collect";
    const int32_t expected = City().GetAllCoinToCollect();
    Print("expect collect-all " + std::to_string(expected));
    if (expected == 0) return {};
    const size_t before = engine::Transcript::Lines().size();
    if (std::string failure = Press(CityHud()->_collectAllCoin.Get(), "collect all"); !failure.empty()) return failure;
    const std::string want = "] city collect-all " + std::to_string(expected) + " x1";
    if (!WaitUntil([this, before, want] { return LineSince(before, "] city collect-all "); }))
      return "collect all paid nothing";
    if (!LineSince(before, want)) return "collect all did not pay the " + std::to_string(expected) + " expected";
    return {};
  }

  // ---- the end ----

  static std::string AnalyticsFile() { return engine::Paths::DataDir() + "/analytics.jsonl"; }

  /// The summary lines, and why the coins do not add up, if they do not.
  std::string Ledger() {
    int64_t sources = 0, sinks = 0, buildSinks = 0, decorSinks = 0;
    std::ifstream in(AnalyticsFile());
    in.seekg(static_cast<std::streamoff>(analyticsFrom_));
    for (std::string line; std::getline(in, line);) {
      const engine::Json event = engine::Json::parse(line, nullptr, false);
      if (!event.is_object() || event.value("service", "") != "analytics") continue;
      const std::string name = event.value("event", "");
      if (name != "coin_sources" && name != "coin_sinks") continue;
      const engine::Json params = event.value("params", engine::Json::object());
      const int64_t value = params.value("value", int64_t{0});
      const std::string placement = params.value("placement", "");
      (name == "coin_sources" ? sources : sinks) += value;
      if (placement == "building_build" && value > 0) ++buildSinks;
      if (placement == "building_upgrade" && value > 0) ++decorSinks;
    }
    const int64_t unlogged = SumLines(std::regex("\\] city collect [0-9]+ ([0-9]+)$")) +
                             SumLines(std::regex("\\] compliment \\S+ paid ([0-9]+)$"));
    const int64_t balance = Profile().Coin;
    size_t houses = City().ListHouseData.size(), decor = 0;
    for (const Vexlo::HouseData& house : City().ListHouseData) decor += house.DecorHouseUnlocked.size();
    summary_ = "city houses " + std::to_string(houses) + " decor " + std::to_string(decor) + " coins " + std::to_string(balance) +
               "\nledger opening " + std::to_string(opening_) + " sources " + std::to_string(sources) + " sinks " + std::to_string(sinks) + " free " +
               std::to_string(tutorialFree_) + " unlogged " + std::to_string(unlogged) + " balance " + std::to_string(balance);
    if (opening_ + sources - sinks + tutorialFree_ + unlogged != balance) return "the coins reported do not add up to the balance";
    if (paidPlots_ > 0 && buildSinks == 0) return "no house bought with coins was reported";
    if (paidDecor_ > 0 && decorSinks == 0) return "no decor bought with coins was reported";
    return {};
  }

  // ---- every action goes through the driver and into the script ----

  /// The player's hands: its step-bounded wait, taps at a point and on a button, a frame.
  BusOutHands Hands() {
    return {[](const std::function<bool()>& done) { return WaitUntil(done); }, [this](engine::Vector2 point) { TapAt(point); },
            [] { Frames(1); }, [this](const engine::Button& b) { TapButton(b); }};
  }
  std::string Press(const engine::Button* button, const std::string& what) { return PressCityButton(button, what, Hands()); }
  std::string PressRing(HouseContainer& house) { return PressCityRing(house, Hands()); }
  std::string TapHouse(const HouseContainer& house, const std::string& what) { return TapCityHouse(house, what, Hands()); }

  /// One script line run as `vexlo --script` runs it, and noted when it is an action.
  void RunLine(const std::string& text) {
    std::string error;
    auto lines = engine::Script::Parse(text, error);
    if (!lines) return;
    if (lines->front().kind == engine::ScriptLine::Kind::FocusLost) script_.Note(text, engine::Time::frameCount);
    engine::ScriptRunner runner(std::move(*lines), -1);
    while (runner.HasScript() && runner.Step()) {
    }
  }

  static bool LineSince(size_t from, const std::string& text) {
    const auto& lines = engine::Transcript::Lines();
    for (size_t i = from; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (text.back() == ' ' ? line.find(text) != std::string::npos
                             : line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
        return true;
    }
    return false;
  }

  void TapAt(engine::Vector2 point) { script_.TapAt(point, engine::Time::frameCount); }
  void TapButton(const engine::Button& button) { script_.TapButton(button, engine::Time::frameCount); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      GameRunner::Frames(1);
      BusOutBuildWatch::Watch();
    }
  }

  /// Frames until done holds; false once the step has waited `seconds`.
  static bool WaitUntil(const std::function<bool()>& done, double seconds = kStepSeconds) {
    const int64_t bound = static_cast<int64_t>(seconds / engine::Driver::kFrameTime);
    for (int64_t frame = 0; frame < bound; ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  bool revisit_ = false;
  int32_t levels_ = kDefaultLevels;
  int64_t away_ = kDefaultAway;
  std::string scriptOut_;
  bool offerTaken_ = false;
  int64_t tutorialFree_ = 0;
  /// Plots and decor the player paid for with coins, each of which must be reported as a sink.
  int32_t paidPlots_ = 0, paidDecor_ = 0;
  /// The balance and the analytics file's length once the game had booted.
  int64_t opening_ = 0;
  uintmax_t analyticsFrom_ = 0;
  std::string summary_;
  ScriptRecorder script_;
};

}  // namespace

int RunCityPlay(const Args& args) {
  return RunTool<CityPlay>(args, kHelp);
}

}  // namespace tools
