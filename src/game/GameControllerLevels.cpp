// The game controller's choice of the swipe-board level for a mode and level index.
#include <exception>
#include <string>

#include "app/LevelClassicSystem.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/GameController.h"
#include "game/GameControllerSettings.h"
#include "game/LevelGeneration.h"
#include "game/ModeRules.h"
#include "levels/LevelGenerator.h"
#include "live/ChallengeLevels.h"

namespace Vexlo {
namespace {

/// A copy the caller may repaint and measure; a boss level stays a boss level.
std::shared_ptr<Dravolin::Level> Copy(const Dravolin::Level* level) {
  // Database levels are shared, and GetAndSetupLevel later writes sizes and colours into the level
  // it returns, so lookups hand out a copy. The derived types are tested first because copying
  // through the base type would slice off their extra fields and lose the level's kind. A null
  // level stays null, which lets callers pass a failed lookup straight through.
  if (level == nullptr) return nullptr;
  if (auto* boss = dynamic_cast<const Dravolin::BossLevel*>(level)) return std::make_shared<Dravolin::BossLevel>(*boss);
  if (auto* find = dynamic_cast<const Dravolin::FindCarLevel*>(level)) return std::make_shared<Dravolin::FindCarLevel>(*find);
  return std::make_shared<Dravolin::Level>(*level);
}

const GameControllerContent* Content() {
  GameController* game = GameController::Instance();
  return game ? &game->content : nullptr;
}

/// Element [1] of a boss database array, the only one played.
const Dravolin::LevelDatabase* SecondOf(const std::vector<std::shared_ptr<Dravolin::LevelDatabase>>& list) {
  // A list with fewer than two entries gives nullptr rather than an out-of-range read. The list
  // keeps ownership of what is returned.
  return list.size() >= 2 ? list[1].get() : nullptr;
}

int32_t BossCounter() {
  UserProfileData* p = UserProfileData::Ins();
  return p ? p->CurrentLevelBoss : -1;
}

/// The level at levelIdx of db, or past its end the looped boss index; nothing when missing.
std::shared_ptr<Dravolin::Level> BossLookup(const Dravolin::LevelDatabase* db, int32_t levelIdx) {
  if (db == nullptr) return nullptr;
  // The direct lookup does not loop, so the fallback runs only when it finds nothing. With 10
  // levels, index 12 misses, loops to 2 + (2 % 8) = 4, and level 4 is copied.
  if (const Dravolin::Level* level = db->GetLevel(levelIdx, false)) return Copy(level);
  const int32_t looped = GameController::LoopedBossIndex(levelIdx, db->LevelsCount());
  return looped < 0 ? nullptr : Copy(db->GetLevel(looped, false));
}

/// The level made from the driver's model (moves 0); nullptr without a driver or a generated board.
std::shared_ptr<Dravolin::Level> GeneratedLevel(const PGameLogic* logic) {
  // A driver can exist without a board, since EnsureGameLogic only constructs it and generation is
  // a separate step that may throw. The width check keeps such an empty map from being converted
  // into a level.
  if (logic == nullptr || logic->Map().Width() <= 0) return nullptr;
  return std::make_shared<Dravolin::Level>(ConvertRandomizedLevel(*logic));
}

/// The current mode's database (see GameController::LevelDatabase); nullptr without one.
std::shared_ptr<Dravolin::LevelDatabase> ModeDatabase() {
  const GameControllerContent* c = Content();
  // A mode's rules may carry no database accessor, so it is checked before it is called.
  const auto database = ModeRules::Current().database;
  return c != nullptr && database != nullptr ? database(*c) : nullptr;
}

/// Makes the driver over the current mode's database when none exists; false when it cannot be made.
bool EnsureGameLogic() {
  // An existing driver is kept whatever the mode is now, and it stays bound to the database it was
  // made over. Session().gameLogic must therefore be reset before a driver over another mode's
  // database can be made.
  if (GameController::Session().gameLogic) return true;
  const GameControllerContent* content = Content();
  std::shared_ptr<Dravolin::LevelDatabase> db = ModeDatabase();
  if (content == nullptr || db == nullptr || !content->randomizeConfigurations) return false;
  GameController::Session().gameLogic = std::make_shared<PGameLogic>(std::move(db), content->randomizeConfigurations);
  return true;
}

}  // namespace

GameControllerContent GameControllerContent::Load() {
  const GameControllerSettings settings = GameControllerSettings::Load();
  GameControllerContent c;
  c.findCarDatabase = LoadLevelDatabase(settings.findCarDatabase);
  c.freeTheBusDatabase = LoadLevelDatabase(settings.freeTheBusDatabase);
  c.multiStageLevelDatabase = LoadMultiStageLevelDatabase(settings.multiStageLevelDatabase);
  c.levelDatabase = LoadLevelDatabase(settings.levelDatabase);
  c.escapselevelDatabase = LoadLevelDatabase(settings.escapselevelDatabase);
  c.bosslevelDatabase = LoadLevelDatabaseArray(settings.bosslevelDatabase).value_or(c.bosslevelDatabase);
  c.bossTutorialLevelDatabase =
      LoadLevelDatabaseArray(settings.bossTutorialLevelDatabase).value_or(c.bossTutorialLevelDatabase);
  c.gameConfigurations =
      engine::Resources::Load<Vexlo::GameConfigurations>(settings.gameConfigurations).value_or(c.gameConfigurations);
  // When the tuning cannot be loaded the pointer stays empty, and EnsureGameLogic then refuses to
  // make a driver. Other failed loads here fall back to the default value through value_or.
  if (auto tuning = PRandomizeConfigurations::Load(settings.randomizeConfigurations))
    c.randomizeConfigurations = std::make_shared<const PRandomizeConfigurations>(std::move(*tuning));
  c.carSkinColorClassic = LoadCarSkinColor(settings.carSkinColorClassic).value_or(c.carSkinColorClassic);
  c.carSkinColorChallenge = LoadCarSkinColor(settings.carSkinColorChallenge).value_or(c.carSkinColorChallenge);
  return c;
}

// The temporary shared_ptr ends with this statement, so the raw pointer is good only while another
// owner, such as the controller's content, holds the database.
const Dravolin::LevelDatabase* GameController::LevelDatabase() { return ModeDatabase().get(); }

int32_t GameController::LoopedBossIndex(int32_t levelIdx, int32_t count) {
  // Levels 0 and 1 introduce the mode and never repeat; with 2 or fewer there is nothing to loop over.
  if (levelIdx < 0 || count <= 2) return -1;
  // The remainder is taken over the levels after the first two. In C++ it is negative for a
  // negative left side, hence the added span and second remainder. With 10 levels the span is 8:
  // index 10 gives 2, 17 gives 9, 18 gives 2 again, and index 0 gives -10 % 8 = -2, then 6, so 8.
  const int32_t span = count - 2;
  return 2 + (((levelIdx - count) % span) + span) % span;
}

std::shared_ptr<Dravolin::Level> GameController::GetLevel(EGameMode gameMode, int32_t levelId) {
  UserProfileData* p = UserProfileData::Ins();
  // Challenge and boss levels are picked by the profile's counters and ignore levelId. The sources
  // that break out of the switch use levelId, but GetAndSetupLevel reads the session's mode rather
  // than gameMode, so the session must already be in that mode.
  switch (ModeRules::Of(gameMode, Session().GameType).levelSource) {
    case LevelSource::Challenge:
      return p ? Copy(ChallengeLevel(Session().ChallengeDifficulty, p->CurrentLevelChallenge)) : nullptr;
    case LevelSource::OwnScene:
      // The bus-out scene builds its own levels; nothing here needs the challenge records.
      return nullptr;
    case LevelSource::Boss: {
      // For a boss source this only makes sure the driver exists, because SetGameLogic returns
      // before generating.
      SetGameLogic(BossCounter(), gameMode);
      const Dravolin::LevelDatabase* db = LevelDatabase();
      std::shared_ptr<Dravolin::Level> level = db ? Copy(db->GetLevel(GetCurrentLevelId(), false)) : nullptr;
      if (!level && Instance() != nullptr) level = Instance()->GetGameLevelBossFromData(GetCurrentLevelId(), true);
      return level;
    }
    case LevelSource::Collection:
    case LevelSource::Database:
    case LevelSource::DesignedOrGenerated: break;
  }
  return GetAndSetupLevel(levelId);
}

std::shared_ptr<Dravolin::Level> GameController::GetAndSetupLevel(int32_t levelId) {
  const Dravolin::LevelDatabase* db = LevelDatabase();
  std::shared_ptr<Dravolin::Level> level;
  const ModeRules& rules = ModeRules::Current();
  // A level found here skips the designed-level count below. The database source loops past its
  // end, while a collection level may be missing and then falls through to the branches below.
  if (rules.levelSource == LevelSource::Database) level = db ? Copy(db->GetLevel(levelId, true)) : nullptr;
  else if (rules.levelSource == LevelSource::Collection) level = GetLevelClassicFromCollection(levelId);
  const GameControllerContent* c = Content();
  if (level) {
    // The designed count is an exclusive bound: with 20 designed levels, 19 is read from the
    // database without looping and 20 is generated.
    UpdateGameLogic(*level);
  } else if (c != nullptr && levelId < c->gameConfigurations.NumberOfDesignedLevel(Session().GameMode)) {
    level = db ? Copy(db->GetLevel(levelId, false)) : nullptr;
    if (!level && rules.generatesMissingLevels) {
      // A designed level that is missing is generated rather than left out.
      if (!Session().gameLogic) CheckGameLogic(GetCurrentLevelId());
      level = GeneratedLevel(Session().gameLogic.get());
    }
    // Instance() needs no null check here, since c is non-null only when a controller exists.
    if (!level && rules.levelSource == LevelSource::Boss) level = Instance()->GetGameLevelBossFromData(GetCurrentLevelId(), true);
    if (level) UpdateGameLogic(*level);
  } else {
    // CheckGameLogic returns no result and logs generation errors, so a driver that could not be
    // made shows up only as the null level from GeneratedLevel.
    CheckGameLogic(GetCurrentLevelId());
    level = GeneratedLevel(Session().gameLogic.get());
  }
  if (!level) return nullptr;
  // Find-car colours are the requests' subject, so that board takes the mode's colour sets too.
  if (rules.board != ModeBoard::SwipeBoard || rules.mode == EGameMode::FindCar) {
    UpdateLevelStats(*level);
    FillCarColorForCurrentMode(*level);
  }
  // The session holds the same object the caller receives, not another copy, and
  // SetMovesClassicMode later takes the move budget from it.
  if (rules.budget == LevelBudget::ClassicMoves) Session()._curLevelClassic = level;
  return level;
}

std::shared_ptr<Dravolin::Level> GameController::GetLevelClassicFromCollection(int32_t levelId) {
  if (ModeRules::Current().budget != LevelBudget::ClassicMoves) return nullptr;
  LevelClassicSystem* collection = LevelClassicSystem::Ins();
  return collection ? Copy(collection->GetLevel(levelId)) : nullptr;
}

std::shared_ptr<Dravolin::Level> GameController::GetGameLevelBossFromData(int32_t levelIdx, bool repeatIfNull) const {
  const Dravolin::LevelDatabase* db = LevelDatabase();
  if (db == nullptr) return nullptr;
  if (!repeatIfNull) return Copy(db->GetLevel(levelIdx, false));
  return BossLookup(db, levelIdx);
}

std::shared_ptr<Dravolin::Level> GameController::GetGameLevelBossFromDataStatic(int32_t levelIdx) {
  const GameControllerContent* c = Content();
  if (c == nullptr) return nullptr;
  // Indices 0 and 1 stay with the tutorial database. If it has only two levels and one is missing,
  // LoopedBossIndex gives -1 and the result is nullptr.
  return BossLookup(SecondOf(levelIdx == 0 || levelIdx == 1 ? c->bossTutorialLevelDatabase : c->bosslevelDatabase),
                    levelIdx);
}

std::shared_ptr<Dravolin::Level> GameController::GetGameLevelFindCarFromDataStatic(int32_t levelIdx) {
  const GameControllerContent* c = Content();
  return c && c->findCarDatabase ? Copy(c->findCarDatabase->GetLevel(levelIdx, true)) : nullptr;
}

void GameController::UpdateGameLogic(const Dravolin::Level& level) {
  // The driver is made even for a mode that does not drive the puzzle model; only loading the
  // board is skipped.
  if (!EnsureGameLogic()) return;
  if (!ModeRules::Current().drivesPuzzleModel) return;
  Session().gameLogic->InitGame(PMap(level.size.x, level.size.y), level);
}

void GameController::SetGameLogic(int32_t curLevelId, EGameMode mode) {
  // The driver is ensured before the boss test, so boss modes still get one although nothing is
  // generated for them.
  if (!EnsureGameLogic() || ModeRules::Of(mode, Session().GameType).levelSource == LevelSource::Boss) return;
  GameController* game = Instance();
  const int32_t colors = game ? game->carSkinColorsRef().Count() : 0;
  // An exception from generation is logged with its level number and stops here, so callers must
  // judge success by the board in the driver.
  try {
    GenerateLevel(*Session().gameLogic, PMap(), curLevelId, mode, colors);
  } catch (const std::exception& e) {
    engine::Log::Error("[GameController] Level " + std::to_string(curLevelId) + " cannot be generated: " + e.what());
  }
}

void GameController::UpdateLevelStats(Dravolin::Level& level) {
  if (!level.movableObjects) return;
  for (Dravolin::MovableObjectData& car : *level.movableObjects) {
    const Vector2Int size = car.element.Size();
    // A quarter turn swaps the footprint: an element of 1 x 3 at 90 gets Width 3 and Height 1,
    // while at 0 or 180 it keeps 1 x 3. Angles are compared exactly, so an equivalent such as 450
    // would not swap.
    const bool turned = car.angle == 90 || car.angle == 270 || car.angle == -90;
    car.Width = turned ? size.y : size.x;
    car.Height = turned ? size.x : size.y;
    car.CarSize = car.element.CarSize();
  }
}

}  // namespace Vexlo
