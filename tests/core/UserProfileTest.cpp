// The player profile: coins with their events, transcript and task points; gift bar, moves text,
// speed-up time, switches and language; the level counters of every mode.
#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <optional>
#include <vector>

#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/GameDefinesData.h"
#include "core/GameUtils.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/WallClock.h"
#include "game/GameController.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyTaskController.h"
#include "support/EngineTest.h"

namespace coretest {

using namespace Vexlo;
// The tests need both limits of the coin type, 2147483647 and -2147483648, to push sums past
// either end.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Records every CoinChange event next to the profile, so a test can check the balance, the events
// and the task progress of one call together.
class UserProfileTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    profile = UserProfileData::Ins();
    EventDispatch::AddEvent(this, [this](const std::any& p) {
      // An event without a payload is kept as nullopt, apart from a payload of 0. The cast accepts
      // int only and throws on another type.
      payloads.push_back(p.has_value() ? std::optional<int>(std::any_cast<int>(p)) : std::nullopt);
    }, Defines::Events::CoinChange);
  }
  void TearDown() override {
    // The language event is static and outlives the test, while a listener may refer to a test's
    // local variables, so the listeners go before the next test runs.
    UserProfileData::OnChangeLanguage.RemoveAllListeners();
    EngineTest::TearDown();
  }
  // A task controller and a compliment slot counting "get_coin" (its goal is 200 in the defines asset).
  ComplimentTask::ComplimentTaskSlotInfo& CoinSlot() {
    // The compliment slot alone is not enough for the setup: the controller object is created
    // first, then the slot is filled.
    engine::GameObject::Create("Tasks")->AddComponent<DailyTaskController>();
    auto* save = ComplimentTask::ComplimentTaskSave::Ins();
    // The caller gets a reference into this list, which stays valid only while the list is not
    // resized again.
    save->ListTaskSlotInfors.resize(1);
    save->ListTaskSlotInfors[0].TaskId = "CT_GetCoin";
    save->ListTaskSlotInfors[0].TaskMessage = "get_coin";
    return save->ListTaskSlotInfors[0];
  }
  // Reads the same clock that WallClock::Advance moves, so end times built from it agree with the
  // time the tests skip.
  DateTime Now() const { return DateTime::FromLocal(engine::WallClock::LocalNow()); }
  UserProfileData* profile = nullptr;
  std::vector<std::optional<int>> payloads;
};

// 5 + 2147483647 does not fit the type, so the balance stops at the maximum. The slot stops at its
// goal of 200, and the event carries the balance before the gain, 5.
TEST_F(UserProfileTest, AGainPastTheMaximumSaturatesAndStillCountsForTheTask) {
  auto& slot = CoinSlot();
  profile->Coin = 5;
  profile->AddCoins(kMax);
  EXPECT_EQ(profile->Coin, kMax);
  EXPECT_EQ(slot.CurrentProgressPoint, 200);
  EXPECT_EQ(payloads, (std::vector<std::optional<int>>{5}));
  auto lines = TranscriptKinds();
  // The transcript names 2147483647, although only 2147483642 coins fitted on top of the 5.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "coins 2147483647"), lines.end());
}

TEST_F(UserProfileTest, BalancesAreComputedWideAndClampedToTheIntRange) {
  struct Case {
    int32_t start, amount, expected;
  };
  // The first row ends at 2147483637, well inside the range. The second would fall 5 below the
  // minimum and stops there, and the last is already full.
  const Case cases[] = {
      {-10, kMax, kMax - 10},  // a naive "max - old" test would overflow here
      {kMin + 5, -10, kMin},
      {100, -30, 70},
      {kMax, 1, kMax},
  };
  for (const Case& c : cases) {
    // Set directly, so each row starts from its own balance and not from the result of the row
    // before.
    profile->Coin = c.start;
    profile->AddCoins(c.amount);
    EXPECT_EQ(profile->Coin, c.expected) << c.start << " + " << c.amount;
  }
}

TEST_F(UserProfileTest, SpendingRaisesTheOldBalanceButAddsNoTaskPoint) {
  auto& slot = CoinSlot();
  profile->Coin = 100;
  profile->AddCoins(-30);
  EXPECT_EQ(profile->Coin, 70);
  EXPECT_EQ(slot.CurrentProgressPoint, 0);
  // The payload is the balance before spending, 100, not the new 70.
  EXPECT_EQ(payloads, (std::vector<std::optional<int>>{100}));
}

// This path changes the balance and the task progress but raises no CoinChange, so anything that
// waits for the event is not told.
TEST_F(UserProfileTest, CoinsOnlyCountsForTheTaskWithoutACoinChange) {
  auto& slot = CoinSlot();
  profile->AddCoinsOnly(50);
  EXPECT_EQ(profile->Coin, 50);
  EXPECT_EQ(slot.CurrentProgressPoint, 50);
  EXPECT_TRUE(payloads.empty());
}

TEST_F(UserProfileTest, TheCoinAnimationReplaysAGainWithoutChangingTheBalance) {
  auto& slot = CoinSlot();
  profile->Coin = 500;
  profile->PlayAnimCoin(100);
  EXPECT_EQ(profile->Coin, 500);
  // Two events come in this order: one without a payload, then the balance as it was before the
  // gain, 500 - 100 = 400.
  EXPECT_EQ(payloads, (std::vector<std::optional<int>>{std::nullopt, 400}));
  // The replayed gain must not count for the task a second time.
  EXPECT_EQ(slot.CurrentProgressPoint, 0);
}

// 9 + 3 would be 12, but the bar ends at 10; the value before the step stays readable as
// LastGiftProgress.
TEST_F(UserProfileTest, TheGiftBarStopsAtItsLengthAndIsSaved) {
  profile->giftProgress = 9;
  profile->AddGiftProgress(3);
  EXPECT_EQ(profile->LastGiftProgress, 9);
  EXPECT_EQ(profile->giftProgress, 10);
  // Writing the profile to text and reading it back shows that the capped 10 is stored, not the
  // 12.
  EXPECT_EQ(engine::FromJsonText<UserProfileData>(profile->ToJsonText()).value.giftProgress, 10);
}

// The text holds the level and the moves together, as in "Level12_7", and the moves count only
// while the stored level equals the current one.
TEST_F(UserProfileTest, MovesTextBelongsToTheCurrentLevelAndMalformedTextIsZero) {
  profile->CurrentlevelClassic = 12;
  profile->SetCurrentLevelClassicMove(7);
  EXPECT_EQ(profile->NunMoveOfCurrentLevel, "Level12_7");
  EXPECT_EQ(profile->GetNumMoveOfCurrentLevelClassic(), 7);
  profile->CurrentlevelClassic = 13;
  EXPECT_EQ(profile->GetNumMoveOfCurrentLevelClassic(), 0);
  // Back on level 12, so the zeros below come from the bad text and not from a level that differs.
  profile->CurrentlevelClassic = 12;
  // Covers a missing separator, a wrong prefix, missing or non-numeric parts, a part too many, and
  // numbers too large for 32 bits on either side.
  for (const char* bad : {"", "Level", "Lev_7", "Level12_x", "Level12_7_1", "LevelXY_7", "Level12_", "_7",
                          "Level99999999999_7", "Level12_99999999999"}) {
    profile->NunMoveOfCurrentLevel = bad;
    EXPECT_EQ(profile->GetNumMoveOfCurrentLevelClassic(), 0) << bad;
  }
}

TEST_F(UserProfileTest, SpeedUpTimeCountsDownToTheStoredEnd) {
  profile->SetSpeedUpDateTime(Now() + TimeSpan::FromSeconds(3600), "Free");
  EXPECT_EQ(profile->SpeedBoosterUsedInSession, 1);
  EXPECT_EQ(profile->GetSpeedUpTime(), 3600);
  engine::WallClock::Advance(10.5);
  // 3589.5 seconds are left and the half is cut off.
  EXPECT_EQ(profile->GetSpeedUpTime(), 3589);
  engine::WallClock::Advance(4000);
  // 4010.5 seconds have now passed of 3600; the result stops at 0 instead of going negative.
  EXPECT_EQ(profile->GetSpeedUpTime(), 0);
  // A text without a time, or with a month or an hour out of range, gives 0 like an empty one.
  for (const char* bad : {"", "2026-01-05", "not a date at all", "2026-13-45 99:00:00"}) {
    profile->SpeedUpDateTimeSave = bad;
    EXPECT_EQ(profile->GetSpeedUpTime(), 0) << bad;
  }
}

TEST_F(UserProfileTest, TheDebugOffsetMovesTheGamesWallClock) {
  DateTime before = GameUtils::CurrentTime();
  profile->CheatTime = TimeSpan::FromSeconds(86400);
  // The exact comparison works because no frame runs and nothing advances the clock between the
  // two readings.
  EXPECT_EQ((GameUtils::CurrentTime() - before).TotalSeconds(), 86400.0);
}

TEST_F(UserProfileTest, SwitchesSaveAndNotifyTheirScope) {
  struct Watcher : IObserver {
    std::vector<std::string> scopes;
    void OnNotify(IObservable*, const std::vector<std::string>& s) override { scopes.insert(scopes.end(), s.begin(), s.end()); }
  } watcher;
  profile->Subcribe(&watcher, {"UpdateSound"});
  // Drops whatever arrived while subscribing, so the list below holds the switches' notifications
  // alone.
  watcher.scopes.clear();
  profile->SwitchSound();
  profile->SwitchMusic();
  // The music switch was flipped too, but a watcher of "UpdateSound" hears nothing of it.
  EXPECT_EQ(watcher.scopes, (std::vector<std::string>{"UpdateSound"}));
  // Read back from the saved text: both switches start on, so one flip each leaves them off.
  auto saved = engine::FromJsonText<UserProfileData>(profile->ToJsonText()).value;
  EXPECT_FALSE(saved.soundOn);
  EXPECT_FALSE(saved.musicOn);
}

// The profile keeps the name it was given while the displayed texts fall back to English, and the
// change event stays silent for a name that is not known.
TEST_F(UserProfileTest, AnUnknownLanguageShowsEnglishButIsKept) {
  int changed = 0;
  UserProfileData::OnChangeLanguage.AddListener([&] { ++changed; });
  profile->SetLanguage("Klingon");
  EXPECT_EQ(profile->Language, "Klingon");
  EXPECT_EQ(engine::Localization::Language(), "English");
  EXPECT_EQ(changed, 0);
  profile->SetLanguage("English");
  // The event is raised even though English was already the language on display.
  EXPECT_EQ(changed, 1);
}

TEST_F(UserProfileTest, TheModeChoosesTheLevelCounter) {
  // The counters get different values, so reading the wrong one shows up as a wrong number.
  profile->CurrentlevelClassic = 10;
  profile->CurrentLevelNormal = 9;
  profile->CurrentLevelChallenge = 4;
  profile->CurrentLevelBoss = 2;
  profile->CurrentLevelFindCar = 6;
  profile->CurrentBusOutLevel = 3;
  struct Case {
    EGameMode mode;
    EGameType type;
    int32_t id, actual;
    // Points to the profile field that SetCurrentLevelId should change, so one loop can check a
    // different field in each row.
    int32_t UserProfileData::*written;  // nullptr: writing changes nothing
  };
  // Classic with the normal type has two counters, 10 as the id and 9 as the actual level. BusOut
  // can be read but not written here, and Custom has no counter and answers -1.
  const Case cases[] = {
      {EGameMode::Classic, EGameType::Normal, 10, 9, &UserProfileData::CurrentlevelClassic},
      {EGameMode::Classic, EGameType::FTEC, 0, 0, &UserProfileData::CurrentLevelFreeTheBus},
      {EGameMode::Classic, EGameType::MSL, 0, 0, nullptr},
      {EGameMode::Escapse, EGameType::Normal, 4, 4, &UserProfileData::CurrentLevelChallenge},
      {EGameMode::Boss, EGameType::Normal, 2, 2, &UserProfileData::CurrentLevelBoss},
      {EGameMode::FindCar, EGameType::Normal, 6, 6, &UserProfileData::CurrentLevelFindCar},
      {EGameMode::BusOut, EGameType::Normal, 3, 3, nullptr},
      {EGameMode::Custom, EGameType::Normal, -1, -1, nullptr},
  };
  for (const Case& c : cases) {
    GameController::SetGameMode(c.mode, c.type);
    EXPECT_EQ(GameController::GetCurrentLevelId(), c.id) << static_cast<int>(c.mode);
    EXPECT_EQ(GameController::GetCurrentLevelIdActual(), c.actual) << static_cast<int>(c.mode);
    // Taken after the mode is set, because setting the mode writes to the profile as well. The
    // copy is the reference for "nothing changed" and restores the profile for the next row.
    UserProfileData before = *profile;
    // Adding 100 gives a number none of the counters holds yet, such as 110 for Classic.
    GameController::SetCurrentLevelId(c.id + 100);
    if (c.written) EXPECT_EQ(profile->*c.written, c.id + 100);
    else EXPECT_EQ(profile->ToJsonText(), before.ToJsonText());
    *profile = before;
  }
  GameController::SetGameMode(EGameMode::Classic, EGameType::Normal);
  // The actual level is written to CurrentLevelNormal and leaves the id counter at 10.
  GameController::SetCurrentLevelIdActual(20);
  EXPECT_EQ(profile->CurrentLevelNormal, 20);
  EXPECT_EQ(profile->CurrentlevelClassic, 10);
}

// The two similar names differ in meaning: the session's LastGameMode is the mode before the
// current one, Boss, while the profile's lastGameMode is the mode just set, Classic.
TEST_F(UserProfileTest, SettingTheModeKeepsThePreviousOneAndWritesTheProfile) {
  GameController::SetGameMode(EGameMode::Boss);
  GameController::SetGameMode(EGameMode::Classic);
  EXPECT_EQ(GameController::Session().LastGameMode, EGameMode::Boss);
  // Leaving out the type selects Normal.
  EXPECT_EQ(GameController::Session().GameType, EGameType::Normal);
  EXPECT_TRUE(GameController::IsClassicNormal());
  EXPECT_EQ(profile->lastGameMode, EGameMode::Classic);
}

}  // namespace coretest
