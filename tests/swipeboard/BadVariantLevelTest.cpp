// A find-car or multi-stage level that cannot be played is not built when play asks for it: the
// reason is logged and the player goes home, with the counters as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/LevelDatabaseMSL.h"
#include "support/LogCapture.h"
#include "swipeboard/GameControllerMSL.h"
#include "ui/DialogMainMenu.h"
#include "ui/ResultFixture.h"

namespace badvariantleveltest {

using namespace Vexlo;

// Only Cars is filled in; an empty list is allowed, since one of the cases needs a level that asks
// for nothing.
std::shared_ptr<Dravolin::Level> Find(std::vector<Dravolin::CarColorCount> cars) {
  auto level = std::make_shared<Dravolin::FindCarLevel>();
  level->Cars = std::move(cars);
  return level;
}

class BadVariantLevelTest : public resulttest::ResultFixture {
 protected:
  // The multi-stage state is static and outlives the fixture, so it is reset here before the base
  // takes the rest down.
  void TearDown() override {
    GameControllerMSL::Reset();
    ResultFixture::TearDown();
  }
  /// Play enters the current mode's level as the home screen's entry does; true once the player is
  /// home again, with the reason logged and no level started.
  ::testing::AssertionResult RefusedWith(const std::string& reason) {
    // Must exist before PlayGame, because the refusal may be logged during that call. A new
    // capture per attempt also keeps an earlier case's reason from satisfying this one.
    testsupport::LogCapture log(engine::LogLevel::Error);
    GameController::PlayGame(false);
    // Polls frame by frame; the null test covers the time before the home dialog exists.
    const bool home = RunUntil([this] {
      auto* screen = dialogs->GetDialog<DialogMainMenu>(false);
      return screen != nullptr && screen->IsShowed();
    });
    if (!home) return ::testing::AssertionFailure() << "the player did not go home";
    // Both are substring searches over the error lines, so a case needs to give only the telling
    // part of its message.
    if (!log.Has(engine::LogLevel::Error, " refused: ") || !log.Has(engine::LogLevel::Error, reason))
      return ::testing::AssertionFailure() << "no logged reason \"" << reason << "\"";
    // rfind with position 0 matches only at the start of the line, so any level start counts
    // whatever details follow it.
    for (const std::string& line : TranscriptKinds())
      if (line.rfind("level start", 0) == 0) return ::testing::AssertionFailure() << "a level started: " << line;
    if (LevelController::CurrentLevel) return ::testing::AssertionFailure() << "a board was built";
    return ::testing::AssertionSuccess();
  }
  /// Home is left again before the next attempt.
  void LeaveHome() {
    // Without this the home screen would still be showing, and the next RefusedWith would take it
    // for a fresh return home.
    dialogs->HideDialog<DialogMainMenu>();
    RunFrames(60);
  }
};

TEST_F(BadVariantLevelTest, AFindRecordThatCannotBePlayedSendsThePlayerHome) {
  struct Case {
    std::shared_ptr<Dravolin::Level> level;
    const char* reason;
  };
  // Each record breaks one rule: wrong type, empty list, a colour outside the enum, a negative
  // count, no record at all. The reasons print colours as numbers, so Blue appears as 6 and the
  // cast value as 9.
  const Case cases[] = {
      {std::make_shared<Dravolin::Level>(), "it is no find-car level"},
      {Find({}), "the level asks for no car"},
      {Find({{ECarColor::Red, 1}, {static_cast<ECarColor>(9), 1}}), "unknown colour 9"},
      {Find({{ECarColor::Blue, -1}}), "negative count -1 for colour 6"},
      {nullptr, "no find-car level to play"},
  };
  GameController::SetGameMode(EGameMode::FindCar);
  for (const Case& c : cases) {
    auto db = std::make_shared<Dravolin::LevelDatabase>();
    // The null case adds nothing, so play meets an empty database rather than a null record.
    if (c.level) db->levels.push_back(c.level);
    game->content.findCarDatabase = db;
    profile->CurrentLevelFindCar = 2;
    profile->IsPlayedCurrentBonusLevel = true;
    EXPECT_TRUE(RefusedWith(c.reason)) << c.reason;
    EXPECT_EQ(profile->CurrentLevelFindCar, 2) << c.reason;
    EXPECT_TRUE(profile->IsPlayedCurrentBonusLevel) << "the offer is not made again at this classic level";
    LeaveHome();
  }
}

TEST_F(BadVariantLevelTest, AMultiStageLevelWithoutStagesOrTimeSendsThePlayerHome) {
  auto stage = std::make_shared<Dravolin::Level>();
  struct Case {
    Dravolin::MslLevel level;
    const char* reason;
  };
  // Each level lacks just one thing: the first has a time of 90 but no stages, the second has a
  // stage but a time of 0.
  const Case cases[] = {{{90, {}}, "the level has no stages"}, {{0, {stage}}, "the level has no time"}};
  GameController::SetGameMode(EGameMode::Classic, EGameType::MSL);
  for (const Case& c : cases) {
    auto db = std::make_shared<GameLevelDatabaseMSL>();
    db->MslLevels = {c.level};
    game->content.multiStageLevelDatabase = db;
    profile->CurrentlevelClassic = 6;
    profile->CurrentLevelMSL = 0;
    // Starts away from 1, so the check below proves a reset and not merely an untouched value.
    GameControllerMSL::StageCurrent = 2;
    EXPECT_TRUE(RefusedWith(c.reason)) << c.reason;
    EXPECT_EQ(profile->CurrentlevelClassic, 6);
    EXPECT_EQ(profile->CurrentLevelMSL, 0);
    EXPECT_EQ(GameControllerMSL::StageCurrent, 1) << "home resets the stage";
    LeaveHome();
  }
}

}  // namespace badvariantleveltest
