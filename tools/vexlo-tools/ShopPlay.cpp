// vexlo-tools shop play|state. play: a scripted player of the shop in the real game loop. It wins
// a bus-out level and claims it, takes an environment in the shop for a video, watches a video for
// coins, spins the gacha for its ticket and for a video, and puts on the car it won, pressing the
// buttons a player would once they can be pressed. state: the shop and the coins as the game's save
// store loads them, a damaged record's previous copy and the claims' reconciliation included.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BusOutLevels.h"
#include "Commands.h"
#include "GameRunner.h"
#include "app/AdsManager.h"
#include "app/SceneGameManager.h"
#include "busout/GameBusOutManager.h"
#include "core/UserProfileData.h"
#include "engine/Button.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SaveFile.h"
#include "engine/Time.h"
#include "shop/ComplimentGetNewSkinDialog.h"
#include "shop/GachaDialog.h"
#include "shop/ShopController.h"
#include "shop/ShopDialog.h"
#include "shop/ShopPanel.h"
#include "shop/ShopSave.h"
#include "shop/TabGroup.h"
#include "ui/DialogMainMenu.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"
#include "ui/UITabSystem.h"
#include "ui/WatchAdDialogs.h"

namespace tools {
namespace {

using Vexlo::GameBusOutManager;
using Vexlo::ShopItemType;
using Vexlo::ShopSave;
using Vexlo::UserProfileData;

const char* kPlayHelp =
    "usage: vexlo-tools shop play [--data-dir D] [--assets A] [--clock T] [--remote-config F] [--script-out FILE]\n"
    "  --variant ftec|msl|findcar (repeatable) switches a developer variant on, as vexlo --variant does.\n"
    "  Runs the game headless, boot included, as a returning player of the shop: it closes the home\n"
    "  screen's pop-ups, wins the next bus-out level in the checker's order and claims it; on the\n"
    "  Skin tab it takes environment 1 for a video and watches a video for coins; it spins the gacha\n"
    "  for its ticket and for a video; then it chooses car 0 and the car it won. Each step is\n"
    "  announced as 'play step <name>'. It prints the transcript, the state line of 'shop state' and\n"
    "  'played <n> took <n> spins <n>', and exits 1 naming the step it could not do. --script-out\n"
    "  writes its actions as a script that `vexlo --headless --script` replays.\n";

const char* kStateHelp =
    "usage: vexlo-tools shop state --data-dir D [--assets A]\n"
    "  Loads the profile and the shop record as the game does (a damaged file set aside and its\n"
    "  previous copy used, the claims reconciled) and prints\n"
    "    shop state owned Car <ids> Trail <ids> Granny <ids> Environment <ids>\n"
    "      selected Car <id> Trail <id> Granny <id> Environment <id> tickets <n> coins <n>\n"
    "  then 'restored <Record>' for each record read from its previous copy. Exits 1 when a record\n"
    "  had to start fresh, and without a line when the folder holds no such record at all.\n";

constexpr ShopItemType kKinds[] = {ShopItemType::Car, ShopItemType::Trail, ShopItemType::Granny, ShopItemType::Environment};

std::string KindName(ShopItemType type) {
  switch (type) {
    case ShopItemType::Car: return "Car";
    case ShopItemType::Trail: return "Trail";
    case ShopItemType::Granny: return "Granny";
    case ShopItemType::Environment: return "Environment";
    case ShopItemType::Coin: break;
  }
  return "Coin";
}

/// The owned ids of the kind, ascending.
std::vector<int32_t> Owned(const ShopSave& shop, ShopItemType type) {
  const std::vector<int32_t>* ids = &shop.unlockedCarIds;
  if (type == ShopItemType::Trail) ids = &shop.unlockedTrailIds;
  if (type == ShopItemType::Granny) ids = &shop.unlockedGrannyIds;
  if (type == ShopItemType::Environment) ids = &shop.unlockedEnvironmentIds;
  std::vector<int32_t> sorted = *ids;
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

int32_t Selected(const ShopSave& shop, ShopItemType type) {
  switch (type) {
    case ShopItemType::Car: return shop.CarSkinSelected;
    case ShopItemType::Trail: return shop.TrailSkinIdSelected;
    case ShopItemType::Granny: return shop.GrannySkinIdSelected;
    default: return shop.EnvironmentSkinIdSelected;
  }
}

/// "shop state owned Car <ids> ... selected Car <id> ... tickets <n> coins <n>".
std::string StateLine(const ShopSave& shop, const UserProfileData& profile) {
  std::string line = "shop state owned";
  for (ShopItemType type : kKinds) {
    line += " " + KindName(type);
    for (int32_t id : Owned(shop, type)) line += " " + std::to_string(id);
  }
  line += " selected";
  for (ShopItemType type : kKinds) line += " " + KindName(type) + " " + std::to_string(Selected(shop, type));
  return line + " tickets " + std::to_string(shop.GachaTickets) + " coins " + std::to_string(profile.Coin);
}

Vexlo::UIDialogController* Dialogs() { return Vexlo::UIDialogController::Instance(); }

template <class T>
bool Shown() {
  Vexlo::UIDialogController* dialogs = Dialogs();
  return dialogs && dialogs->IsShowed<T>();
}

template <class T>
T* Dialog() {
  Vexlo::UIDialogController* dialogs = Dialogs();
  return dialogs ? dialogs->GetDialog<T>(false) : nullptr;
}

/// The home screen, with no level scene left and no scene change under way.
bool AtHome() {
  return Shown<Vexlo::DialogMainMenu>() && !Vexlo::SceneGameManager::IsInSceneTransition && !GameBusOutManager::Ins();
}

class ShopPlay : public GameRunner {
 public:
  /// Presses of a video button that find no video before the run gives up.
  static constexpr int kVideoAttempts = 5;

  ShopPlay() : GameRunner("shop play") {}

  /// The state line, then "played <n> took <n> spins <n>".
  std::string Summary() const override {
    const std::string counts = CountsLine({{"played", played_}, {"took", took_}, {"spins", spins_}});
    return state_.empty() ? counts : state_ + "\n" + counts;
  }

 protected:
  size_t PlainArguments() const override { return 0; }
  std::vector<std::string> ToolOptions() const override { return {"--script-out"}; }

  std::string SetToolOption(const std::string&, const std::string& value) override {
    scriptOut_ = value;
    return value.empty() ? "an empty --script-out" : std::string{};
  }

  std::string Prepare(const std::vector<std::string>&) override {
    if (!scriptOut_.empty() && !CanWriteOutput("shop play", scriptOut_)) return "nothing was played";
    return {};
  }

  /// A returning player keeps the counters it has.
  void SetLevelCounters(UserProfileData&) const override {}

  std::string Play() override {
    std::string failure;
    for (const auto& [name, step] : Steps()) {
      Print("play step " + name);
      if (std::string why = (this->*step)(); !why.empty()) {
        failure = "step " + name + ": " + why;
        break;
      }
    }
    if (!scriptOut_.empty()) {
      script_.Note("quit", engine::Time::frameCount);
      if (!WriteOutput("shop play", scriptOut_, script_.Text()) && failure.empty()) failure = "cannot write the script";
    }
    if (const ShopSave* shop = ShopSave::Ins())
      if (const UserProfileData* profile = UserProfileData::Ins()) state_ = StateLine(*shop, *profile);
    return failure;
  }

 private:
  using Step = std::string (ShopPlay::*)();
  static std::vector<std::pair<std::string, Step>> Steps() {
    return {{"level", &ShopPlay::Level}, {"take", &ShopPlay::Take},   {"coins", &ShopPlay::Coins},
            {"gacha", &ShopPlay::Gacha}, {"equip", &ShopPlay::Equip}, {"quit", &ShopPlay::Quit}};
  }

  // ---- the steps ----

  /// Play from home, the level won in the checker's order, the claim, home again.
  std::string Level() {
    if (std::string failure = Home(); !failure.empty()) return failure;
    const Vexlo::DialogMainMenu* home = Dialog<Vexlo::DialogMainMenu>();
    if (std::string failure = Press(home ? home->_btnGameplay.Get() : nullptr, "Play"); !failure.empty()) return failure;
    const BusOutHands hands{[this](const std::function<bool()>& done) { return WaitUntil(done); },
                            [this](engine::Vector2 point) { script_.TapAt(point, engine::Time::frameCount); },
                            [] { Frames(1); }, [this](const engine::Button& button) { Tap(button); }};
    if (!AwaitBusOutBuild(hands)) return "Play brought no bus-out level";
    ++played_;
    if (std::string failure = WinAndClaimBusOutLevel(hands); !failure.empty()) return failure;
    if (!WaitUntil(AtHome)) return "the claim did not bring the home screen";
    return {};
  }

  /// The Skin tab, the environment tab, cell 1 taken for a video and the reward dialog closed.
  std::string Take() {
    if (std::string failure = OpenShop(); !failure.empty()) return failure;
    Vexlo::ShopPanel* panel = Vexlo::ShopPanel::Ins();
    if (std::string failure = ShopTab(panel->tabGroupShop->_tabEnvironment.Get(), "Environment"); !failure.empty())
      return failure;
    auto* cell = dynamic_cast<Vexlo::ShopItemEnvironment*>(panel->FindItem(ShopItemType::Environment, 1));
    if (cell == nullptr || cell->State != Vexlo::ShopStateTrail::LockedByAds)
      return "environment 1 is not offered for a video";
    if (std::string failure = PressForVideo(cell->_btnItem.Get(), "environment 1"); !failure.empty()) return failure;
    // The video plays out on the game clock before the reward shows.
    if (std::string failure = Continue(); !failure.empty()) return failure;
    if (!ShopSave::Ins()->IsEnvironmentUnlocked(1)) return "environment 1 was not given";
    ++took_;
    return {};
  }

  /// The video for coins from the shop, then back home once its dialog has hidden.
  std::string Coins() {
    Vexlo::ShopPanel* panel = Vexlo::ShopPanel::Ins();
    if (std::string failure = Press(panel->_btnWatchAdsGetCoin.Get(), "the video for coins"); !failure.empty())
      return failure;
    if (!WaitUntil(Shown<Vexlo::RewardAdsDialog>)) return "the video for coins brought no dialog";
    if (std::string failure = PressForVideo(Dialog<Vexlo::RewardAdsDialog>()->watchAdsButton.Get(), "Watch");
        !failure.empty())
      return failure;
    if (!WaitUntil([] { return !Shown<Vexlo::RewardAdsDialog>(); })) return "the video's dialog stayed up";
    return CloseShop();
  }

  /// The gacha from home: a ticket spin and a video spin, each prize's dialog closed, then back
  /// once the coins have landed.
  std::string Gacha() {
    if (std::string failure = Home(); !failure.empty()) return failure;
    const Vexlo::DialogMainMenu* home = Dialog<Vexlo::DialogMainMenu>();
    if (std::string failure = Press(home->_btnGacha.Get(), "the gacha"); !failure.empty()) return failure;
    if (!WaitUntil(Shown<Vexlo::GachaDialog>)) return "the gacha button opened no gacha";
    Vexlo::GachaDialog* gacha = Dialog<Vexlo::GachaDialog>();
    const std::vector<int32_t> carsBefore = ShopSave::Ins()->unlockedCarIds;
    if (std::string failure = Press(gacha->_btnGacha.Get(), "the ticket spin"); !failure.empty()) return failure;
    if (std::string failure = Continue(); !failure.empty()) return failure;
    ++spins_;
    if (std::string failure = PressForVideo(gacha->_btnWatchAdsToGacha.Get(), "the video spin"); !failure.empty())
      return failure;
    if (std::string failure = Continue(); !failure.empty()) return failure;
    ++spins_;
    for (int32_t id : ShopSave::Ins()->unlockedCarIds)
      if (std::find(carsBefore.begin(), carsBefore.end(), id) == carsBefore.end()) wonCar_ = id;
    if (wonCar_ < 0) return "the gacha gave no car";
    if (!WaitUntil([gacha] { return !gacha->IsAnimCoinPlaying && Pressable(gacha->_btnBack.Get()); }))
      return "the gacha's coins never landed";
    if (std::string failure = Press(gacha->_btnBack.Get(), "the gacha's back"); !failure.empty()) return failure;
    if (!WaitUntil(AtHome)) return "the gacha's back did not bring the home screen";
    return {};
  }

  /// The Skin tab, the car tab, car 0 chosen, then the car the gacha gave.
  std::string Equip() {
    if (std::string failure = OpenShop(); !failure.empty()) return failure;
    Vexlo::ShopPanel* panel = Vexlo::ShopPanel::Ins();
    if (std::string failure = ShopTab(panel->tabGroupShop->_tabCar.Get(), "Car"); !failure.empty()) return failure;
    for (int32_t id : {0, wonCar_}) {
      const Vexlo::ShopItem* cell = panel->FindItem(ShopItemType::Car, id);
      if (cell == nullptr) return "no cell for car " + std::to_string(id);
      if (std::string failure = Press(cell->_btnItem.Get(), "car " + std::to_string(id)); !failure.empty())
        return failure;
      if (!WaitUntil([id] { return ShopSave::Ins()->CarSkinSelected == id; }))
        return "car " + std::to_string(id) + " was not put on";
    }
    return {};
  }

  /// The script's end; the game quits after it.
  std::string Quit() { return {}; }

  // ---- the screens ----

  /// Home, once no interstitial covers it, with its pop-ups closed.
  std::string Home() {
    if (!WaitUntil([] { return AtHome() && !Dravolin::AdsManager::IsFullScreenAdShowing(); }))
      return "the home screen never came";
    return ClosePopUps([this](const engine::Button& close) { Tap(close); });
  }

  /// The home screen's Skin tab, until the shop shows.
  std::string OpenShop() {
    if (std::string failure = Home(); !failure.empty()) return failure;
    const Vexlo::DialogMainMenu* home = Dialog<Vexlo::DialogMainMenu>();
    engine::Button* skin = nullptr;
    for (const auto& tab : home->_tabSystem->_listTab)
      if (tab && tab->TabName() == Vexlo::DialogMainMenu::TAB_SKIN) skin = tab->Button();
    if (std::string failure = Press(skin, "the Skin tab"); !failure.empty()) return failure;
    if (!WaitUntil([] { return Shown<Vexlo::ShopDialog>() && Vexlo::ShopPanel::Ins(); })) return "the Skin tab opened no shop";
    return {};
  }

  /// A tab of the shop, until its cells are there.
  std::string ShopTab(const Vexlo::TabButton* tab, const std::string& name) {
    if (std::string failure = Press(tab ? tab->_button.Get() : nullptr, "the " + name + " tab"); !failure.empty())
      return failure;
    const Vexlo::TabGroupShop* group = Vexlo::ShopPanel::Ins()->tabGroupShop.Get();
    if (!WaitUntil([group, name] { return group->SelectedTabName() == name; })) return "the " + name + " tab did not open";
    return {};
  }

  /// The shop's back button, until home.
  std::string CloseShop() {
    if (std::string failure = Press(Dialog<Vexlo::ShopDialog>()->_btnBack.Get(), "the shop's back"); !failure.empty())
      return failure;
    if (!WaitUntil([] { return !Shown<Vexlo::ShopDialog>(); })) return "the shop stayed up";
    return {};
  }

  /// The reward dialog's continue once it can be pressed, until the dialog has hidden.
  std::string Continue() {
    if (!WaitUntil(Shown<Vexlo::ComplimentGetNewSkinDialog>)) return "no reward was shown";
    const Vexlo::ComplimentGetNewSkinDialog* reward = Dialog<Vexlo::ComplimentGetNewSkinDialog>();
    if (std::string failure = Press(reward->_btnTapToContinue.Get(), "the reward's continue"); !failure.empty())
      return failure;
    if (!WaitUntil([] { return !Shown<Vexlo::ComplimentGetNewSkinDialog>(); })) return "the reward stayed up";
    return {};
  }

  // ---- every action goes through the driver and into the script ----

  /// Taps the button by its path once a player could press it: shown on top, and no full-screen ad
  /// over the game.
  std::string Press(const engine::Button* button, const std::string& what) {
    if (!WaitUntil([button] { return !Dravolin::AdsManager::IsFullScreenAdShowing() && Pressable(button); }))
      return what + " could not be pressed";
    Tap(*button);
    Frames(1);
    return {};
  }

  /// Presses a button that plays a rewarded video until one plays: a player told that no video is
  /// there yet presses again once the notice has gone.
  std::string PressForVideo(const engine::Button* button, const std::string& what) {
    for (int attempt = 0; attempt < kVideoAttempts; ++attempt) {
      if (std::string failure = Press(button, what); !failure.empty()) return failure;
      if (!WaitUntil([] { return Dravolin::AdsManager::IsFullScreenAdShowing() || Shown<Vexlo::MessageDialog>(); }))
        return what + " played no video and said nothing";
      if (Dravolin::AdsManager::IsFullScreenAdShowing()) return {};
      if (!WaitUntil([] { return !Shown<Vexlo::MessageDialog>(); })) return "the notice after " + what + " stayed up";
    }
    return what + " found no video " + std::to_string(kVideoAttempts) + " times";
  }

  void Tap(const engine::Button& button) { script_.TapPath(button.gameObject()->Path(), engine::Time::frameCount); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      GameRunner::Frames(1);
      BusOutBuildWatch::Watch();
    }
  }

  /// Frames until done holds; false after the runner's bound.
  static bool WaitUntil(const std::function<bool()>& done) {
    const int64_t bound = static_cast<int64_t>(kWaitBound / engine::Driver::kFrameTime);
    for (int64_t frame = 0; frame < bound; ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  std::string scriptOut_;
  ScriptRecorder script_;
  std::string state_;
  int32_t wonCar_ = -1;
  int32_t played_ = 0, took_ = 0, spins_ = 0;
};

/// The records through the save store, with what its log says of each: restored or started fresh.
int State(const Args& args) {
  if (std::string error = UsageError(args, 1, {"--data-dir", "--assets"}, 0); !error.empty())
    return UsageFailure("shop state", error);
  bool ok = true;
  const std::string data = OptionValue(args, "--data-dir", ok), assets = OptionValue(args, "--assets", ok);
  if (data.empty()) return UsageFailure("shop state", "give the --data-dir to read");
  engine::Paths::SetDataDir(data);
  if (!assets.empty()) engine::Paths::SetAssetRoot(assets);
  const std::string profileId = "UserProfileData", shopId = "ShopSave";
  // The store would start a missing record fresh and write it: a reader leaves the folder alone.
  for (const std::string& id : {profileId, shopId})
    if (!engine::SaveFile::Exists(id) && !std::filesystem::exists(engine::SaveFile::PathOf(id) + ".prev")) {
      std::fprintf(stderr, "shop state: no %s in %s\n", id.c_str(), data.c_str());
      return 1;
    }
  engine::Engine::SetHeadless(true);
  bool fresh = false;
  std::vector<std::string> restored;
  const int sink = engine::Log::AddSink(
      [&](engine::LogLevel, const std::string& text) {
        for (const std::string& id : {profileId, shopId}) {
          if (text == "Save file " + id + " restored from its previous copy") restored.push_back(id);
          if (text.rfind("[LocalData] " + id + " could not be read", 0) == 0) fresh = true;
        }
      },
      engine::LogLevel::Warning);
  const UserProfileData* profile = UserProfileData::Ins();
  const ShopSave* shop = ShopSave::Ins();
  engine::Log::RemoveSink(sink);
  std::printf("%s\n", StateLine(*shop, *profile).c_str());
  for (const std::string& id : restored) std::printf("restored %s\n", id.c_str());
  engine::Engine::Reset();
  return fresh ? 1 : 0;
}

}  // namespace

int RunShopPlay(const Args& args) {
  if (!args.empty() && args[0] == "state") {
    if (PrintedHelp(args, kStateHelp)) return 0;
    return State(args);
  }
  return RunTool<ShopPlay>(args, kPlayHelp);
}

}  // namespace tools
