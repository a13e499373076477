// The save store: first run, loading, the writes at focus changes and quit, a round trip of every
// record class, and damaged files that must never cost the player's progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <vector>

#include "city/CitySaveData.h"
#include "core/BasicUserData.h"
#include "core/LocalData.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/WallClock.h"
#include "live/ChallengeSave.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyRewardSave.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/LeaderboardProfileData.h"
#include "live/RacingProgressData.h"
#include "shop/ShopSave.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace coretest {

namespace fs = std::filesystem;
using namespace Vexlo;

// Drives the save store through real files in the test's data folder. A record is fetched with
// Ins() or LocalData::Get, changed, written by Save() or an engine event, then checked in its file
// or fetched again after a restart. The fixture reads, replaces and counts files, and Journal
// counts the hooks the store calls. A restart resets the engine but leaves the folder alone, so
// later values can come only from disk. The typed suite at the end applies one round trip to a
// list of record classes, each altered by its own Change overload.
class Journal : public SavedRecord<Journal> {
 public:
  static inline int inits = 0, loads = 0;
  int entries = 0;
  void OnInit() override { ++inits; }
  void OnLoad() override { ++loads; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Journal, entries)
};

class SaveStoreTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The counters are static and outlive a test, so each test must start them from zero.
    Journal::inits = Journal::loads = 0;
  }
  // Returns the exact bytes, as binary mode translates no line ends. A missing file gives an empty
  // string, not a failure, so compare against known text to prove that a file exists.
  std::string Read(const std::string& name) const {
    std::ifstream in(DataDir() + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before the next line runs.
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(DataDir() + "/" + name, std::ios::binary) << text;
  }
  // Parses the file and not the live record, which lets a test tell what is in memory from what
  // has been written.
  int SavedCoins() const { return engine::FromJsonText<UserProfileData>(Read("UserProfileData")).value.Coin; }
  // A new run of the game over the same data folder.
  static void Restart() { engine::Engine::Reset(); }
  int CountFiles(const std::string& prefix) const {
    int n = 0;
    // rfind with position 0 matches only at the start of the name, and the comparison adds 1 or 0.
    // A prefix is needed because set-aside files carry a further suffix after "corrupt-".
    for (auto& e : fs::directory_iterator(DataDir())) n += e.path().filename().string().rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(SaveStoreTest, FirstRunCreatesWritesAndCachesTheRecord) {
  Journal* j = LocalData::Get<Journal>();
  ASSERT_NE(j, nullptr);
  // The file already exists after the first Get, with no call to Save().
  EXPECT_EQ(Read("Journal"), "{\"entries\":0}");
  EXPECT_EQ(Journal::inits, 1);
  EXPECT_EQ(Journal::loads, 1);
  // The second Get must return the same object without another load, so pointers held by callers
  // stay usable.
  EXPECT_EQ(LocalData::Get<Journal>(), j);
  EXPECT_EQ(Journal::loads, 1);
  EXPECT_EQ(LocalData::Ins()->gameObject()->name(), "(singleton) Vexlo.LocalData");
}

TEST_F(SaveStoreTest, AnExistingFileIsLoadedWithoutInit) {
  Put("Journal", "{\"entries\":5}");
  EXPECT_EQ(Journal::Ins()->entries, 5);
  // OnInit belongs to a new record only, while OnLoad runs both for a new record and for one read
  // from a file.
  EXPECT_EQ(Journal::inits, 0);
  EXPECT_EQ(Journal::loads, 1);
}

TEST_F(SaveStoreTest, UnsavedChangesReachTheFileAtFocusChangesAndQuitOnly) {
  // Assigning the field directly does not set the dirty flag, so the periodic check has no reason
  // to write this record.
  UserProfileData::Ins()->Coin = 77;
  engine::WallClock::Advance(6 * 60);
  engine::Engine::Frame(1.0f / 60.0f);  // the five-minute check: nothing is dirty
  EXPECT_EQ(SavedCoins(), 0);
  // A pause alone does not write the change; the loss of focus that follows does.
  engine::Engine::SetPause(true);
  EXPECT_EQ(SavedCoins(), 0);
  engine::Engine::SetFocus(false);
  EXPECT_EQ(SavedCoins(), 77);
  UserProfileData::Ins()->Coin = 88;
  // Gaining focus writes as well, so 88 reaches the file without a quit.
  engine::Engine::SetFocus(true);
  EXPECT_EQ(SavedCoins(), 88);
  UserProfileData::Ins()->Coin = 99;
  engine::Engine::Quit();
  EXPECT_EQ(SavedCoins(), 99);
}

TEST_F(SaveStoreTest, DirtyRecordsAreWrittenByThePeriodicCheck) {
  UserProfileData* p = UserProfileData::Ins();
  p->Coin = 5;
  p->dirty = true;
  // Four minutes are short of the five-minute check, so the frame writes nothing. Two more make
  // six, and the next frame writes the dirty record.
  engine::WallClock::Advance(4 * 60);
  engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_EQ(SavedCoins(), 0);
  engine::WallClock::Advance(2 * 60);
  engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_EQ(SavedCoins(), 5);
}

TEST_F(SaveStoreTest, ATruncatedProfileIsRecoveredFromItsPreviousCopy) {
  UserProfileData* p = UserProfileData::Ins();
  p->AddCoins(100);
  p->Save();
  // The second save leaves 150 coins in the file and 100 in the previous copy, so a recovery from
  // that copy shows as exactly 100.
  p->AddCoins(50);
  p->Save();
  std::string text = Read("UserProfileData");
  // Half of the text is an unclosed JSON object, as a write that was cut short would leave.
  Put("UserProfileData", text.substr(0, text.size() / 2));
  Restart();
  testsupport::LogCapture log(engine::LogLevel::Warning);
  EXPECT_EQ(UserProfileData::Ins()->Coin, 100);
  EXPECT_EQ(CountFiles("UserProfileData.corrupt-"), 1);
  // A recovery that succeeds is not reported as an error; the store logs one only when no copy can
  // be read.
  EXPECT_FALSE(log.Has(engine::LogLevel::Error, "[LocalData]"));
}

TEST_F(SaveStoreTest, AfterTheGameLeftTheScreenADamagedFileKeepsItsLastSave) {
  // Each way out: the quit, a pause, a focus loss.
  const std::vector<std::function<void()>> leave = {[] { engine::Engine::Quit(); },
                                                    [] { engine::Engine::SetPause(true); },
                                                    [] { engine::Engine::SetFocus(false); }};
  for (size_t way = 0; way < leave.size(); ++way) {
    SCOPED_TRACE(way);
    Restart();
    // Emptying the folder after the restart makes each way out begin as a first run, with no files
    // left from the previous pass.
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
    ShopSave* shop = ShopSave::Ins();
    UserProfileData* p = UserProfileData::Ins();
    p->AddCoins(100);
    p->Save();
    shop->GachaTickets = 3;
    // The shop is saved only once with 3 tickets, so its previous copy can hold 3 only if leaving
    // the screen refreshes it.
    shop->Save();
    p->AddCoins(50);
    p->Save();
    leave[way]();
    // Once the game has left, both copies are equal. Damage to the main file then costs nothing:
    // 150 coins come back, where the older copy alone would have given 100.
    EXPECT_EQ(Read("UserProfileData.prev"), Read("UserProfileData"));
    EXPECT_EQ(Read("ShopSave.prev"), Read("ShopSave"));
    Put("UserProfileData", Read("UserProfileData").substr(0, 40));
    Put("ShopSave", "{");
    Restart();
    EXPECT_EQ(UserProfileData::Ins()->Coin, 150);
    EXPECT_EQ(ShopSave::Ins()->GachaTickets, 3);
  }
}

TEST_F(SaveStoreTest, WhenNoCopyIsReadableTheBadFileIsSetAsideAndAFreshRecordMade) {
  // The JSON is well formed but Coin is text, and there is no previous copy to fall back on.
  Put("UserProfileData", "{\"Coin\": \"lots\"}");
  testsupport::LogCapture log(engine::LogLevel::Error);
  EXPECT_EQ(UserProfileData::Ins()->Coin, 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "[LocalData] UserProfileData could not be read"));
  ASSERT_EQ(CountFiles("UserProfileData.corrupt-"), 1);
  for (auto& e : fs::directory_iterator(DataDir())) {
    if (e.path().filename().string().rfind("UserProfileData.corrupt-", 0) == 0) {
      // The unreadable text must survive unchanged under its new name, so nothing in it is lost
      // when the fresh record is written.
      EXPECT_EQ(Read(e.path().filename().string()), "{\"Coin\": \"lots\"}");
    }
  }
  // The fresh record is written under the normal name at once, so the next run finds a readable
  // file.
  EXPECT_EQ(SavedCoins(), 0);
}

// Members of the wrong kind or out of play's reach make the file unreadable: it is set aside and
// the previous copy serves, which is kept; the player's real values are never overwritten.
TEST_F(SaveStoreTest, AMemberOfTheWrongKindOrOutOfRangeFallsBackToThePreviousCopy) {
  // Each entry is valid JSON with one bad member. Some have the wrong kind, such as a boolean for
  // a number. 1e308 and 2147483648 do not fit a 32-bit int. Others fit but are still refused:
  // 2147483647 is the largest int, so a check for overflow alone would let it through.
  const char* bad[] = {
      R"({"Coin": true})",
      R"({"soundOn": 1})",
      R"({"lastGameMode": 1e308})",
      R"({"lastGameMode": 2147483648})",
      R"({"lastGameMode": 9})",
      R"({"CurrentBusOutLevel": 2147483647})",
      R"({"CurrentlevelClassic": 1000001})",
      R"({"Coin": -5})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    Restart();
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
    UserProfileData* p = UserProfileData::Ins();
    p->AddCoins(100);
    p->Save();
    p->AddCoins(50);
    p->Save();
    Put("UserProfileData", text);
    Restart();
    EXPECT_EQ(UserProfileData::Ins()->Coin, 100);
    EXPECT_EQ(CountFiles("UserProfileData.corrupt-"), 1);
    // Saving right after a recovery must not move the bad file into the previous copy. Both files
    // hold 100 afterwards, so a second damaged file could still be recovered.
    UserProfileData::Ins()->Save();
    EXPECT_EQ(SavedCoins(), 100);
    EXPECT_EQ(engine::FromJsonText<UserProfileData>(Read("UserProfileData.prev")).value.Coin, 100);
  }
}

TEST_F(SaveStoreTest, ABooleanTicketCountFallsBackToThePreviousShopCopy) {
  ShopSave* shop = ShopSave::Ins();
  shop->GachaTickets = 4;
  shop->Save();
  shop->GachaTickets = 5;
  shop->Save();
  // A lenient reader could take true as 1 ticket. The store must refuse it and return the 4 from
  // the save before last.
  Put("ShopSave", R"({"GachaTickets": true})");
  Restart();
  EXPECT_EQ(ShopSave::Ins()->GachaTickets, 4);
  EXPECT_EQ(CountFiles("ShopSave.corrupt-"), 1);
}

TEST_F(SaveStoreTest, TheRecordOfSeveralCitiesHoldsAnEmptyObject) {
  // Fetching the record is enough to create its file, even when it has no members to write.
  MultiCitiesSaveData::Ins();
  ChallengeProfileData::Ins();
  EXPECT_EQ(Read("MultiCitiesSaveData"), "{}");
  EXPECT_EQ(Read("ChallengeProfileData"), "{}");
}

// ---- every record class loads back exactly what it saved, from a file named after the class

void Change(UserProfileData& r) {
  r.userId = "u-1";
  r.Coin = 1234;
  r.lastGameMode = EGameMode::BusOut;
  r.listDriverSkinIndex = {3, 1};
  // One day and a quarter second: the fraction must survive, and 0.25 is exact in binary.
  r.CheatTime = TimeSpan::FromSeconds(86400.25);
  r.LastTimeShowGacha = DateTime::FromCivil(2026, 2, 3, 4, 5, 6);
  r.IsNewGame[5] = true;
  r.Language = "Japanese";
  r.SpeedUpDateTimeSave = "2026-01-05 10:30:00";
}
void Change(ShopSave& r) {
  r.unlockedCarIds = {0, 3, 2};
  r.enviUnlockWaitlist = {6};
  r.LastDayOnline = DateTime::FromCivil(2026, 1, 4);
  r.IsFirstTimeGacha = false;
}
void Change(CitySaveData& r) {
  r.ListHouseData = {HouseData{"0", {1, 2}, {3}, 3, 1.5e9, 1.4e9, 45}};
  r.TimeToRefreshDecor = 1767607200.5;
}
void Change(DailyWeeklyTaskSave& r) {
  r.LastTimeOnline = DateTime::FromCivil(2026, 1, 5, 9);
  r.CurDailyTaskBoxId = "DailyBox2";
  r.ListTaskBoxDailyStatus = {true, false, false};
  r.ListDailyTaskItem = {{"D_GetCoin", 140}};
  r.ListFinishedWeeklyTaskId = {"W_PlayBoss"};
}
void Change(DailyRewardSave& r) {
  r.DayCount = 2;
  r.RewardStates[0] = DailyGiftState::Received;
  r.RewardStates[1] = DailyGiftState::Unlocked;
}
void Change(ComplimentTask::ComplimentTaskSave& r) {
  ComplimentTask::ComplimentTaskSlotInfo slot;
  slot.TaskId = "CT_GetCoin";
  slot.TaskMessage = "get_coin";
  slot.CurrentProgressPoint = 12;
  slot.TimeAtCompleteCountDownToShowNewTask = DateTime::FromCivil(2026, 1, 5, 11);
  r.ListTaskSlotInfors = {slot, slot, slot};
}
void Change(LeaderboardProfileData& r) {
  r.PlayerRankPoint = 30;
  r.MemberRankFakeData = {{4, 25, 0}, {-1, 30, 999}};
  r.TimeEndRank = "01/12/2026 10:00:00";
}
void Change(RacingProgressData& r) {
  r.CheckRacingType = RacingType::Progress;
  r.TimeEndConfig = 120;
  r.ListRacingData = {{"Ann", 2, 1}, {"Bo", 0, 2}, {"Cy", 1, 3}, {"Di", 0, 4}};
  // 0.125 is a power of two, so the value itself brings no rounding into the comparison.
  r.lastDeltaT = 0.125;
}
void Change(ChallengeSave& r) {
  r.DataNormalChallenge[3] = {Game::Challenge::State::Win, 3, ChallengeDifficulty::Normal, 1, true};
  r.DataHardChallenge[0] = {Game::Challenge::State::LockedByCoin, 0, ChallengeDifficulty::Hard, 0, false};
  r._ChallengeTutorial = ChallengeTutorial::Done;
}
void Change(BasicUserData& r) {
  r.userID = "b-7";
  r.musicOn = false;
}

// Adding a class to the list below also requires a Change overload for it, or the suite will not
// compile.
template <class T>
class RecordRoundTrip : public SaveStoreTest {};
using Records = ::testing::Types<UserProfileData, ShopSave, CitySaveData, DailyWeeklyTaskSave, DailyRewardSave,
                                 ComplimentTask::ComplimentTaskSave, LeaderboardProfileData, RacingProgressData,
                                 ChallengeSave, BasicUserData>;
TYPED_TEST_SUITE(RecordRoundTrip, Records);

TYPED_TEST(RecordRoundTrip, LoadsBackWhatItSaved) {
  TypeParam* record = TypeParam::Ins();
  ASSERT_NE(record, nullptr);
  const std::string fresh = record->ToJsonText();
  Change(*record);
  record->Save();
  const std::string changed = record->ToJsonText();
  // Without this check, a Change that altered nothing would let the round trip pass on default
  // values.
  ASSERT_NE(changed, fresh);
  // The fixture's base depends on the type parameter, so its members are found only through
  // this->.
  EXPECT_EQ(this->Read(std::string(TypeName<TypeParam>::Short())), changed);
  // The restart drops the cached record, so the text below comes from a record built from the
  // file. The old pointer is not used again.
  this->Restart();
  EXPECT_EQ(TypeParam::Ins()->ToJsonText(), changed);
}

}  // namespace coretest
