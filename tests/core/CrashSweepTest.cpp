#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "city/CityDefinesData.h"
#include "city/CitySaveData.h"
#include "core/TimeUtils.h"
#include "core/LocalData.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/FaultInjection.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "live/ChallengeController.h"
#include "live/ChallengeSave.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyRewardController.h"
#include "live/DailyRewardSave.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/LeaderboardManager.h"
#include "live/LeaderboardProfileData.h"
#include "live/RacingProgressData.h"
#include "shop/Gachapon.h"
#include "shop/ShopController.h"
#include "shop/ShopSave.h"
#include "shop/UnBoxPanelController.h"
#include "support/CrashSweep.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using engine::PlayerPrefs;
using namespace Vexlo;
using testsupport::Readback;
using testsupport::SaveJob;

struct SweepRecord {
  int32_t coins = 0;
  int32_t level = 1;
  std::string skin = "default";
  std::vector<int32_t> stars;
  bool operator==(const SweepRecord&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SweepRecord, coins, level, skin, stars)
};

// One preference changed over two saved ones: each Set rewrites the whole file.
SaveJob PrefsJob() {
  SaveJob job;
  job.name = "PlayerPrefs";
  job.ids = {std::string(PlayerPrefs::kFileId)};
  job.saveOld = [] {
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetString("skin", "red");
  };
  job.saveNew = [] { PlayerPrefs::SetString("skin", "blue"); };
  job.load = [] {
    bool levelKept = PlayerPrefs::GetInt("level", -1) == 7;
    std::string skin = PlayerPrefs::GetString("skin", "<none>");
    if (levelKept && skin == "red") return std::vector<Readback>{Readback::Old};
    if (levelKept && skin == "blue") return std::vector<Readback>{Readback::New};
    return std::vector<Readback>{Readback::Lost};
  };
  return job;
}

// One record class of the store: edit(step) sets content that differs at every step from the defaults.
struct StoreRecord {
  std::string id;
  std::function<void(int)> edit;
  std::function<std::string()> text;
};

template <class T>
StoreRecord Stored(std::function<void(T&, int)> edit) {
  return {std::string(TypeName<T>::Short()), [edit](int step) { edit(*T::Ins(), step); },
          [] { return T::Ins()->ToJsonText(); }};
}

std::vector<StoreRecord> StoreRecords() {
  return {
      Stored<UserProfileData>([](auto& r, int n) { r.Coin = 100 * n; }),
      Stored<ShopSave>([](auto& r, int n) { r.unlockedCarIds = {0, n}; }),
      Stored<CitySaveData>([](auto& r, int n) { r.TimeToRefreshDecor = 1767607200.5 + n; }),
      Stored<MultiCitiesSaveData>([](auto&, int) {}),  // holds no field: old and new are both "{}"
      Stored<DailyWeeklyTaskSave>([](auto& r, int n) { r.CurDailyTaskBoxId = "DailyBox" + std::to_string(n); }),
      Stored<DailyRewardSave>([](auto& r, int n) { r.DayCount = n; }),
      Stored<ComplimentTask::ComplimentTaskSave>([](auto& r, int n) {
        r.ListTaskSlotInfors.resize(3);
        r.ListTaskSlotInfors[0].CurrentProgressPoint = 10 * n;
      }),
      Stored<LeaderboardProfileData>([](auto& r, int n) { r.PlayerRankPoint = 30 + n; }),
      Stored<RacingProgressData>([](auto& r, int n) { r.TimeEndConfig = 120 * n; }),
      Stored<ChallengeSave>([](auto& r, int n) { r.DataNormalChallenge[3].NumOfWins = n; }),
  };
}

// The store's save makes about 140 crash points: a seeded sample of damaged variants per point keeps
// the sweep to seconds.
constexpr int kStoreDamagedVariants = 25;

// The store's save of every cached record on a focus change: each record's first use writes its
// defaults, the first focus change its old content (so a fall-back to the previous copy reads as
// lost); in the child every record is loaded and edited, then the focus change under test saves.
SaveJob LocalDataJob() {
  struct Expected {
    std::vector<std::string> old, next;
  };
  auto records = StoreRecords();
  auto expected = std::make_shared<Expected>();
  SaveJob job;
  job.name = "LocalData focus change";
  job.damagedVariants = kStoreDamagedVariants;
  for (const auto& r : records) job.ids.push_back(r.id);
  job.saveOld = [records, expected] {
    expected->old.clear();
    expected->next.clear();
    for (const auto& r : records) {
      r.edit(1);
      expected->old.push_back(r.text());
    }
    engine::Engine::SetFocus(false);
    for (const auto& r : records) {
      r.edit(2);
      expected->next.push_back(r.text());
    }
  };
  job.prepare = [records] {
    for (const auto& r : records) r.edit(2);
  };
  job.saveNew = [] { engine::Engine::SetFocus(false); };
  job.load = [records, expected] {
    std::vector<Readback> out;
    for (size_t i = 0; i < records.size(); ++i) {
      testsupport::LogCapture log(engine::LogLevel::Error);
      std::string text = records[i].text();
      if (log.Has(engine::LogLevel::Error, "[LocalData] " + records[i].id + " could not be read"))
        out.push_back(Readback::Unreadable);
      else if (text == expected->old[i]) out.push_back(Readback::Old);
      else if (text == expected->next[i]) out.push_back(Readback::New);
      else out.push_back(Readback::Lost);
    }
    return out;
  };
  return job;
}

// Runs its work in the next frame's Update.
class InFrame : public engine::Component {
 public:
  std::function<void()> work;
  void Update() override {
    if (auto w = std::exchange(work, nullptr)) w();
  }
};

// A record saved twice during a frame: written once as the frame ends (the text between is never on
// disk, so it would read as lost), and on disk when Engine::Frame returns.
SaveJob FrameJob() {
  SweepRecord old{120, 4, "red", {3, 2, 3}}, between{150, 4, "red", {3, 2, 3}}, next{180, 5, "blue", {3, 2, 3, 1}};
  SaveJob job = testsupport::RecordJob<SweepRecord>("FrameProgress", {5, 1, "default", {}}, old, next);
  job.name = "record saved in a frame";
  job.saveNew = [between, next] {
    auto* saver = engine::GameObject::Create("saver")->AddComponent<InFrame>();
    saver->work = [between, next] {
      engine::SaveFile::WriteRecord("FrameProgress", between);
      engine::SaveFile::WriteRecord("FrameProgress", next);
    };
    engine::Engine::Frame(1.0f / 60.0f);
  };
  return job;
}

// A skin grant: the car owned, counted and selected in the shop record's one write.
SaveJob ShopGrantJob() {
  SaveJob job;
  job.name = "shop grant";
  job.ids = {"ShopSave"};
  job.saveOld = [] {
    ShopSave* shop = ShopSave::Ins();
    shop->UnlockCar(1, "Shop", true);
  };
  job.prepare = [] { ShopSave::Ins(); };
  job.saveNew = [] { ShopController::UnlockItem(ShopItemType::Car, 2, true, "car_gacha"); };
  job.load = [] {
    std::optional<ShopSave> shop = engine::SaveFile::LoadRecord<ShopSave>("ShopSave");
    if (!shop) return std::vector<Readback>{Readback::Unreadable};
    if (shop->unlockedCarIds == std::vector<int32_t>{0, 1} && shop->CarSkinSelected == 1 && shop->NumOfCarSkinUnlocked == 2)
      return std::vector<Readback>{Readback::Old};
    if (shop->unlockedCarIds == std::vector<int32_t>{0, 1, 2} && shop->CarSkinSelected == 2 && shop->NumOfCarSkinUnlocked == 3)
      return std::vector<Readback>{Readback::New};
    return std::vector<Readback>{Readback::Lost};
  };
  return job;
}

// Every way the game saves belongs in this list.
std::vector<SaveJob> SweptSaves() {
  return {
      testsupport::RecordJob<SweepRecord>("Progress", {5, 1, "default", {}}, {120, 4, "red", {3, 2, 3}},
                                          {180, 5, "blue", {3, 2, 3, 1}}),
      PrefsJob(),
      LocalDataJob(),
      FrameJob(),
      ShopGrantJob(),
  };
}

std::pair<int32_t, int32_t> Holdings() { return {UserProfileData::Ins()->Coin, ShopSave::Ins()->GachaTickets}; }

// One claim: how it is paid, and the player's holdings it moves, read after a load (by default
// coins and tickets, from the profile and the shop record).
struct Claim {
  std::string name;
  std::function<void()> pay;
  std::pair<int32_t, int32_t> before, after;
  std::vector<std::string> ids = {"UserProfileData", "ShopSave"};
  std::function<std::pair<int32_t, int32_t>()> holdings = Holdings;
  /// Saves the old holdings besides the profile's coins; by default the tickets.
  std::function<void(int32_t)> saveOther = [](int32_t tickets) {
    ShopSave::Ins()->GachaTickets = tickets;
    ShopSave::Ins()->Save();
  };
};

// The claim in a child that ends at a file call; after the load, the holdings are the old or the
// paid ones, and paying again (the feature retrying its unmarked item) ends at the paid ones.
SaveJob ClaimJob(const Claim& claim) {
  SaveJob job;
  job.name = "claim " + claim.name;
  job.ids = claim.ids;
  job.damagedVariants = 10;
  job.saveOld = [claim] {
    UserProfileData::Ins()->Coin = claim.before.first;
    UserProfileData::Ins()->Save();
    claim.saveOther(claim.before.second);
  };
  job.prepare = [claim] { claim.holdings(); };
  job.saveNew = claim.pay;
  job.load = [claim] {
    const auto loaded = claim.holdings();
    claim.pay();
    if (claim.holdings() != claim.after) return std::vector<Readback>{Readback::Lost};
    if (loaded == claim.before) return std::vector<Readback>{Readback::Old};
    return std::vector<Readback>{loaded == claim.after ? Readback::New : Readback::Lost};
  };
  return job;
}

// A task box of 100 coins, 2 tickets and an environment, paid through both ledgers; the task
// record's part (marking the box collected) comes last, here a test record of its own.
void PayBox() {
  const RewardData box{TaskType::Daily,
                       "RD_Sweep",
                       {{eRewardType::Coin, 100, "", "RewardCoin", ""},
                        {eRewardType::TicketGacha, 2, "", "RewardTicket", ""},
                        {eRewardType::Environment, 6, "", "RewardEnvironment_6", ""}}};
  UnBoxPanelController::Grant(UnBoxPanelController::ClaimId(TaskType::Daily, 1767571200, 1), box);
  engine::SaveFile::WriteRecord("TaskBoxMarks", SweepRecord{0, 1, "box1", {1}});
}

// The daily box at 60 stars as the tasks dialog collects it: paid through both ledgers under its
// claim id, then marked in the task record; a restart first marks a box whose claim was paid.
void PayTaskBox() {
  DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
  save->Init();
  if (!save->IsCanCollect(1, TaskType::Daily)) return;
  const UITaskSetup& setup = DailyWeeklyTaskSave::Setup();
  auto content = std::find_if(setup._listRewardData.begin(), setup._listRewardData.end(),
                              [](const RewardData& d) { return d.RewardDataID == "RD_Daily_1"; });
  UnBoxPanelController::Grant(save->BoxClaimId(TaskType::Daily, 1), *content);
  save->MarkBoxCollected(TaskType::Daily, 1);
}

// The shipped content of that box: 100 coins and a ticket.
Claim TaskBoxClaim() {
  Claim claim{"task-box", PayTaskBox, {100, 1}, {200, 2}};
  claim.ids = {"UserProfileData", "ShopSave", "DailyWeeklyTaskSave"};
  claim.saveOther = [](int32_t tickets) {
    ShopSave::Ins()->GachaTickets = tickets;
    ShopSave::Ins()->Save();
    DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
    save->Init();
    save->LastTimeOnline = DateTime::FromCivil(2026, 1, 5, 9);
    save->CurrentDailyBoxStarPoint = 60;
    save->ListTaskBoxDailyStatus.assign(3, false);
    save->Save();
  };
  return claim;
}

// A ticket spin's prize, paid again after a restart as the machine would pay spin 0.
void PayTicketSpin() {
  engine::Rng rng(7);
  Gachapon::PaySpin(0, false, 0, rng);
}

int32_t GachaCoins() {
  engine::Rng rng(7);
  return rng.Range(Gachapon::kCoinsMin, Gachapon::kCoinsEnd);
}

// A ticket spin with every car owned: coins, the claim "gacha:0".
Claim GachaCoinsClaim() {
  Claim claim{"gacha-coins", PayTicketSpin, {100, 1}, {100 + GachaCoins(), 0}};
  claim.saveOther = [](int32_t tickets) {
    ShopSave* shop = ShopSave::Ins();
    shop->unlockedCarIds.clear();
    for (int32_t id = 0; id < ShopDatabase::Ins()->NumOnOffer(ShopItemType::Car); ++id) shop->unlockedCarIds.push_back(id);
    shop->GachaTickets = tickets;
    shop->Save();
  };
  return claim;
}

// A city collection: the profile's coins and whether house 0's income is due agree after a crash
// (due and unpaid, or paid and counting down). The game clock stands still across the runs.
Claim CityCollect() {
  constexpr double kNow = 1767607200.0;
  const int32_t base = CityDefinesData::Ins()->ListHouseData[0].BaseCoinToCollect;
  Claim claim{"city-collect", [] {
                Dravolin::TimeUtils::TotalSecondsUnixTime = kNow;
                if (HouseData* house = CitySaveData::Ins()->FindHouse("0")) house->CollectCoin();
              },
              {100, 1}, {100 + base, 0}};
  claim.ids = {"UserProfileData", "CitySaveData"};
  claim.holdings = [] {
    Dravolin::TimeUtils::TotalSecondsUnixTime = kNow;
    const int32_t coins = UserProfileData::Ins()->Coin;
    const HouseData* house = CitySaveData::Ins()->FindHouse("0");
    return std::pair<int32_t, int32_t>{coins, house != nullptr && house->IsCanCollect() ? 1 : 0};
  };
  claim.saveOther = [](int32_t) {
    Dravolin::TimeUtils::TotalSecondsUnixTime = kNow;
    CitySaveData::Ins()->UnlockHouse("0");
  };
  return claim;
}

// Buying normal challenge 1 for 100 coins: the cost leaves the profile with the claim, then the
// challenge record stores the purchase; a load first moves on a purchase whose claim is held.
Claim ChallengeUnlock() {
  using Game::Challenge::State;
  auto bought = [] {
    ChallengeSave* save = ChallengeSave::Ins();
    save->RecoverClaims();
    const ChallengeSaveData* entry = save->GetChallengeSaveData(ChallengeDifficulty::Normal, 1);
    return entry != nullptr && entry->state == State::UnlockedNotPlay;
  };
  Claim claim{"challenge-unlock", [bought] {
                if (!bought()) ChallengeController::UnlockChallengeByCoin(ChallengeDifficulty::Normal, 1);
              },
              {500, 0}, {400, 1}};
  claim.ids = {"UserProfileData", "ChallengeSave"};
  claim.holdings = [bought] { return std::pair<int32_t, int32_t>{UserProfileData::Ins()->Coin, bought() ? 1 : 0}; };
  claim.saveOther = [](int32_t) {
    ChallengeSave* save = ChallengeSave::Ins();
    save->GetOrCreateChallengeSaveData(ChallengeDifficulty::Normal, 1).state = State::LockedByCoin;
    save->Save();
  };
  return claim;
}

// A league season closed in first place: 310 coins and the tier raised, under the claim
// "league:01/04/2027 10:00:00"; the start of the game settles a held claim the league record lacks.
LeaderboardManager* League() {
  engine::WallClock::UseManual(engine::WallClock::TimePoint{DateTime::FromCivil(2027, 1, 11, 10, 5).sinceEpoch}, 0);
  UserProfileData::Ins()->CurrentlevelClassic = 21;
  LeaderboardManager* league = LeaderboardManager::Ins();
  if (league == nullptr) league = engine::GameObject::Create("LeaderboardManager")->AddComponent<LeaderboardManager>();
  league->Setup(engine::Resources::Load<LeaderBoardSO>("GameAssets/LeaderBoardSO"), {"A", "B", "C"});
  return league;
}

Claim LeagueClose() {
  Claim claim{"league-close", [] {
                LeaderboardManager* league = League();
                LeaderboardManager::UpdateLeaderboardInfo();
                if (LeaderboardManager::IsLeaderboardStarted() && !LeaderboardManager::IsInRankProgress())
                  league->CollectRankReward();
              },
              {100, 0}, {410, 1}};
  claim.ids = {"UserProfileData", "LeaderboardProfileData"};
  claim.holdings = [] {
    League();
    return std::pair<int32_t, int32_t>{UserProfileData::Ins()->Coin, LeaderboardProfileData::Ins()->CurrentPlayerRank};
  };
  claim.saveOther = [](int32_t tier) {
    LeaderboardProfileData* record = LeaderboardProfileData::Ins();
    record->Clear();
    record->CurrentPlayerRank = tier;
    record->PlayerRankPoint = record->LastCheckPlayerRankPoint = 5000;
    record->TimeStartRank = "01/04/2027 10:00:00";
    record->TimeEndRank = "01/11/2027 10:00:00";
    for (int32_t slot = 0; slot < 29; ++slot) record->MemberRankFakeData.push_back({slot % 3, 0, slot});
    record->Save();
  };
  return claim;
}

// A race won in first place: 250 coins under the claim "race:2027-01-04 11:00:00", then the race
// record leaves End; a load first moves on an ended race whose claim the profile holds.
Claim RacePrize() {
  Claim claim{"race-prize", [] {
                RacingProgressData* race = RacingProgressData::Ins();
                if (race->CheckRacingType == RacingType::End) race->CompleteRace();
              },
              {100, 1}, {350, 0}};
  claim.ids = {"UserProfileData", "RacingProgressData"};
  claim.holdings = [] {
    const bool ended = RacingProgressData::Ins()->CheckRacingType == RacingType::End;
    return std::pair<int32_t, int32_t>{UserProfileData::Ins()->Coin, ended ? 1 : 0};
  };
  claim.saveOther = [](int32_t ended) {
    RacingProgressData* race = RacingProgressData::Ins();
    race->CheckRacingType = ended ? RacingType::End : RacingType::Start;
    race->timeEndRacing = DateTime::FromCivil(2027, 1, 4, 11);
    race->racingLevel = 10;
    race->rank = 0;
    race->Save();
  };
  return claim;
}

// Days 1 and 2 of the login calendar claimed together: 50 coins and 2 tickets under the claim
// "login:2027-01-04:1,2"; a load first marks days whose claim the profile holds.
Claim LoginClaim() {
  auto rows = [] {
    std::vector<DailyGiftReward>& list = DailyRewardDatabase::Ins()->Rewards;
    list[0] = {"Day 1", 1, {DailyGiftType::CoinConst}, {}, 50};
    list[1] = {"Day 2", 2, {DailyGiftType::Ticket}, {}, 2};
  };
  Claim claim{"login", [rows] {
                rows();
                engine::Rng rng(7);
                DailyRewardController::Claim(rng);
              },
              {100, 1}, {150, 3}};
  claim.ids = {"UserProfileData", "ShopSave", "DailyRewardSave"};
  claim.saveOther = [](int32_t tickets) {
    ShopSave::Ins()->GachaTickets = tickets;
    ShopSave::Ins()->Save();
    DailyRewardSave* save = DailyRewardSave::Ins();
    save->DayCount = 2;
    save->RewardStates.assign(7, DailyGiftState::Locked);
    save->RewardStates[0] = save->RewardStates[1] = DailyGiftState::Unlocked;
    save->LastDayOnline = DateTime::FromCivil(2027, 1, 4, 10);
    save->Save();
  };
  return claim;
}

// Compliment slot 0 finished with 25 coins: paid under "compliment:0:CT_FinishLevel:<set time>",
// then the slot moves on; a load moves on a slot whose claim the profile holds.
Claim ComplimentClaim() {
  Claim claim{"compliment", [] { ComplimentTask::ComplimentTaskSave::Ins()->FinishTask(0, false); }, {100, 0}, {125, 1}};
  claim.ids = {"UserProfileData", "ComplimentTaskSave"};
  claim.holdings = [] {
    const auto& slots = ComplimentTask::ComplimentTaskSave::Ins()->ListTaskSlotInfors;
    return std::pair<int32_t, int32_t>{UserProfileData::Ins()->Coin, slots[0].TaskId == "CT_FinishLevel" ? 0 : 1};
  };
  claim.saveOther = [](int32_t) {
    auto slot = [](const char* id, const char* message, int32_t points) {
      ComplimentTask::ComplimentTaskSlotInfo info;
      info.TaskId = id;
      info.TaskMessage = message;
      info.CurrentProgressPoint = points;
      info.AmountCoinReward = 25;
      info.TimeSetTask = DateTime::FromCivil(2026, 1, 5, 9);
      return info;
    };
    ComplimentTask::ComplimentTaskSave* save = ComplimentTask::ComplimentTaskSave::Ins();
    save->ListTaskSlotInfors = {slot("CT_FinishLevel", "finish_level", 3), slot("CT_ReleaseCar", "release_car", 0),
                                slot("CT_GetCoin", "get_coin", 0)};
    save->Save();
  };
  return claim;
}

// Every claim of the game belongs in this table.
std::vector<Claim> Claims() {
  return {
      {"ledger-two-records", [] { ShopSave::PayCoinsAndTickets("ledger:1", 50, 1); }, {100, 1}, {150, 2}},
      {"box-grant", PayBox, {100, 1}, {200, 3}},
      TaskBoxClaim(),
      // The first spin pays a car: the ticket goes in the car's write.
      {"gacha-car", PayTicketSpin, {100, 1}, {100, 0}},
      GachaCoinsClaim(),
      CityCollect(),
      ChallengeUnlock(),
      LeagueClose(),
      RacePrize(),
      LoginClaim(),
      ComplimentClaim(),
  };
}

class CrashSweepTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    if (!engine::FaultInjection::kAvailable) GTEST_SKIP() << "built without VEXLO_FAULT_INJECTION";
    EngineTest::SetUp();
  }
};

// A crash after any file call of a save, with its temporary files damaged or not, leaves every
// record readable as exactly its old or its new content.
TEST_F(CrashSweepTest, EveryRecordReadsOldOrNewAfterACrashAtAnyCall) {
  testsupport::SweepResult result = testsupport::RunCrashSweep(SweptSaves());
  std::cout << result.Summary() << std::endl;
  testsupport::ExpectOldOrNewEverywhere(result);
  EXPECT_GE(result.points, 10);
  EXPECT_GT(result.variants, result.points * (kStoreDamagedVariants + 1));
}

// A claim crashed at any file call is paid exactly once or not at all, and a retry pays it once.
TEST_F(CrashSweepTest, EveryClaimIsPaidOnceOrNotAtAll) {
  for (const Claim& claim : Claims()) {
    testsupport::SweepResult result = testsupport::RunCrashSweep({ClaimJob(claim)});
    std::cout << "crash sweep claim " << claim.name << " points " << result.points << std::endl;
    testsupport::ExpectOldOrNewEverywhere(result, claim.name);
  }
}

}  // namespace
