/*
 * Runs the find-car rules and the dialog that offers them. Setup counts the spawned cars by colour
 * into ColorsAll and the level's requests into ColorsRemain, then has the goal bar built. Cars
 * leaving through OnRoadEntry lower the remaining counts and their cards together; the car that
 * meets the goal becomes LastCar, and ScannerFinishes ends the level when that car is taken off or
 * the board is empty. After a pedestrian hit, OnRevive_HitGranny settles which cars stay gone and
 * which return. FindCarDialog picks the next level and enters the mode.
 */
#include "swipeboard/GameControllerFindCar.h"

#include <algorithm>

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "swipeboard/FindCarGoalBar.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/MovableController.h"
#include "swipeboard/VariantPanels.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"
#include "ui/WinDialog.h"

namespace Vexlo {

namespace {

bool IsFindCarMode() { return GameController::Session().GameMode == EGameMode::FindCar; }

}  // namespace

// ---- counts ----

int32_t* CarColorCounts::Find(ECarColor color) {
  for (Entry& e : entries_)
    if (e.color == color) return &e.count;
  // Null means the colour is not listed, which differs from a listed colour with count 0; Get
  // returns 0 for both, so callers that care use Find.
  return nullptr;
}

int32_t CarColorCounts::Get(ECarColor color) const {
  const int32_t* count = Find(color);
  return count != nullptr ? *count : 0;
}

void CarColorCounts::Set(ECarColor color, int32_t count) {
  // An existing colour keeps its position and a new one goes to the end, so the cards appear in
  // the order in which the requests were first set.
  if (int32_t* existing = Find(color)) *existing = count;
  else entries_.push_back({color, count});
}

// ---- rules ----

ECarColor GameControllerFindCar::IndexToColor(int32_t colorIndex) {
  // The position in this table is the index, so reordering it changes what each number means: 0 is
  // Red, 8 is LightPurple, and -1 or 9 gives UNKNOWN.
  static constexpr ECarColor kByIndex[] = {ECarColor::Red,   ECarColor::Yellow, ECarColor::Pink,
                                           ECarColor::Orange, ECarColor::Green,  ECarColor::Teal,
                                           ECarColor::Blue,  ECarColor::DarkPurple, ECarColor::LightPurple};
  if (colorIndex < 0 || colorIndex >= static_cast<int32_t>(std::size(kByIndex))) return ECarColor::UNKNOWN;
  return kByIndex[colorIndex];
}

bool GameControllerFindCar::AreAllCarsReleased(const CarColorCounts& colorsRemain) {
  const auto& e = colorsRemain.Entries();
  // An empty list counts as released, so a level without requests has its goal met from the start.
  return std::all_of(e.begin(), e.end(), [](const auto& entry) { return entry.count < 1; });
}

bool GameControllerFindCar::IsWin() { return IsFindCarMode() && !WillHitGranny && AreAllCarsReleased(ColorsRemain); }

bool GameControllerFindCar::IsColorInGoal(const CarColorCounts& colorsRemaining, ECarColor color) {
  return colorsRemaining.Get(color) > 0;
}

bool GameControllerFindCar::CheckWinIfRemoveColor(ECarColor color) {
  // A goal already met, or a colour that is not requested, cannot be completed by this car.
  if (AreAllCarsReleased(ColorsRemain) || ColorsRemain.Find(color) == nullptr) return false;
  // Tried on a copy, so asking changes nothing. With Red 1 and Blue 0 left, removing Red answers
  // true; with Red 2 it answers false.
  CarColorCounts copy = ColorsRemain;
  copy.Set(color, copy.Get(color) - 1);
  return AreAllCarsReleased(copy);
}

FindCarRequestUi* GameControllerFindCar::GoalBar() {
  GameUIController* hud = GameUIController::Ins();
  return hud != nullptr && hud->FindCarUI ? hud->FindCarUI->GetFindRequestUI() : nullptr;
}

bool GameControllerFindCar::RemoveCarColorAndUpdateUI(ECarColor color) {
  int32_t* count = ColorsRemain.Find(color);
  // A count never goes below 0 here. The false result tells OnCarOut that the car did not help the
  // goal.
  if (count == nullptr || *count <= 0) return false;
  *count -= 1;
  if (FindCarRequestUi* bar = GoalBar()) bar->UpdateCardNumberRequestOnDisplay(color, *count);
  return true;
}

bool GameControllerFindCar::AddCarColorAndUpdateUI(ECarColor color) {
  int32_t* count = ColorsRemain.Find(color);
  if (count == nullptr) return false;
  const int32_t onBoard = ColorsAll.Get(color);
  // The request may not grow beyond the number of cars counted at set-up. With 2 on the board, a
  // count of 1 becomes 2 and its card is updated, while a count of 2 stays and the answer is
  // false.
  if (*count + 1 > onBoard) {
    *count = onBoard;
    return false;
  }
  *count += 1;
  if (FindCarRequestUi* bar = GoalBar()) bar->UpdateCardNumberRequestOnDisplay(color, *count);
  return true;
}

// ---- the attempt ----

void GameControllerFindCar::Setup() {
  if (!IsFindCarMode()) return;
  ResetVariables();
  ColorsAll.Clear();
  // Colours in kAllCarColors are listed even at 0; the loop below then counts the spawned cars, so
  // the spawner has to be done before Setup runs.
  for (ECarColor color : kAllCarColors) ColorsAll.Set(color, 0);
  for (const auto& ref : LevelObjectsSpawner::movables)
    if (ref) ColorsAll.Set(ref->ColorFindCar, ColorsAll.Get(ref->ColorFindCar) + 1);
  ColorsRemain.Clear();
  // For a level of another type the cast gives null and the requests stay empty. If a colour is
  // listed twice, the later count replaces the earlier one.
  if (auto* level = dynamic_cast<const Dravolin::FindCarLevel*>(LevelController::CurrentLevel.get()))
    for (const auto& want : level->Cars) ColorsRemain.Set(want.color, want.count);
  // A request never exceeds what the board offers.
  for (auto& entry : ColorsRemain.Entries()) entry.count = std::min(entry.count, ColorsAll.Get(entry.color));
  FindCarRequestUi* bar = GoalBar();
  if (bar == nullptr) return;
  // Old cards must go first, as IEInit adds to whatever the bar already holds.
  bar->Clear();
  // The HUD's panel may still be hidden while the board is built: the scene's controller runs the build.
  engine::Component* runner = Ins() != nullptr ? static_cast<engine::Component*>(Ins()) : bar;
  runner->StartRoutine(bar->IEInit(ColorsRemain));
}

void GameControllerFindCar::SetupPlay() {
  GameController* game = GameController::Instance();
  if (game == nullptr) return;
  game->StopCountDown();
  game->moveLeft = LevelController::CurrentLevel ? std::max(0, LevelController::CurrentLevel->moves) : 0;
  // The move rule is on even with a budget of 0, and a negative value in the level is raised to 0.
  game->isUseMovesLevel = true;
  GameUIController* hud = GameUIController::Ins();
  if (hud == nullptr) return;
  if (UserProfileData* profile = UserProfileData::Ins()) hud->SetupFindCarGroup(profile->CurrentLevelFindCar, game->moveLeft);
  // Cards stay transparent until ShowGoalBar plays the deal, whose start makes them visible again.
  if (FindCarRequestUi* bar = GoalBar()) bar->HideGoalCarItem();
}

void GameControllerFindCar::ShowGoalBar() {
  if (FindCarRequestUi* bar = GoalBar()) bar->ShowGoalBar();
}

void GameControllerFindCar::OnSwipe(bool /*blocked*/, bool pedestrianAhead) {
  // The flag is only raised here, so a later swipe without a hit does not undo an earlier one.
  if (pedestrianAhead) WillHitGranny = true;
}

void GameControllerFindCar::OnCarOut(MovableController& car) {
  const ECarColor color = car.ColorFindCar;
  // Sound and vibration belong to cars that lower a request. A surplus car of a requested colour
  // still makes its card bounce below, and a colour without a card does nothing there.
  if (RemoveCarColorAndUpdateUI(color)) {
    GameAudioController::PlayFindModeGoalCarOutAudio();
    GameAudioController::VibrateShort();
  }
  // Read after the removal, so the flag is true for the car that brings its colour to 0.
  if (FindCarRequestUi* bar = GoalBar()) bar->BounceGoalCarItem(color, ColorsRemain.Get(color) <= 0);
}

bool GameControllerFindCar::OnRoadEntry(MovableController& car) {
  // A level that asks for nothing is met from the start: its first car out is the last one.
  const bool metAlready = AreAllCarsReleased(ColorsRemain);
  // Once the level is won, further cars no longer touch the counts or the cards.
  if (!IsWin()) OnCarOut(car);
  // With Red 1 left, a red car out makes the goal met and becomes LastCar; cars after it find the
  // goal already met and LastCar set, so they do not replace it. It is recorded after a pedestrian
  // hit too, for the revive.
  if (AreAllCarsReleased(ColorsRemain) && (!metAlready || !LastCar)) LastCar = &car;
  return IsWin();
}

bool GameControllerFindCar::ScannerFinishes(const MovableController& car) {
  // An empty board finishes the level whether or not it was won, since no car is left to wait for.
  // Otherwise the finish waits for the scanner to report LastCar itself.
  const bool finishes = LevelObjectsSpawner::IsMovablesEmpty() || (LastCar.Get() == &car && IsWin());
  if (!finishes) return false;
  if (GameController* game = GameController::Instance()) game->StopCheckingLose();
  if (LevelController* level = LevelController::instance()) level->StartRoutine(LevelObjectsSpawner::HideBounceCars(false));
  return true;
}

void GameControllerFindCar::ResetVariables() {
  LastCar = nullptr;
  WillHitGranny = false;
}

void GameControllerFindCar::OnRevive_HitGranny() {
  // A scratch copy shows what the goal would be if the hit cars counted. ColorsRemain itself is
  // lowered just for cars that stay gone, so the two differ once a completing car has been put
  // back.
  CarColorCounts working = ColorsRemain;
  HitRevive revive(CollisionPairs);
  for (const auto& [car, humans] : CollisionPairs.Cars()) {
    MovableController* hit = HitRevive::LiveCar(car);
    if (hit == nullptr) continue;
    // The colour is read while the car is still in place, before it is removed or respawned.
    const ECarColor color = hit->ColorFindCar;
    if (!IsColorInGoal(working, color)) {
      LevelObjectsSpawner::RemoveCar(hit, false);  // the car and its pedestrians stay off
      continue;
    }
    // With Red 2 left and two red cars hit, the first makes it 1, so it is removed and counted.
    // The second makes it 0, so it returns and the request stays at 1 for the player to meet. A
    // third would find 0 and stay off.
    working.Set(color, working.Get(color) - 1);
    if (AreAllCarsReleased(working)) {
      // This car would complete the goal: it comes back, so the player must drive it out again.
      HitRevive::Respawn(hit);
      revive.BringBack(humans);
      continue;
    }
    LevelObjectsSpawner::RemoveCar(hit, false);
    // The car is credited although it hit a pedestrian, because it leaves the board for good and
    // can no longer be driven out.
    RemoveCarColorAndUpdateUI(color);
  }
  if (MovableController* last = LastCar.Get(); last != nullptr && !CollisionPairs.Cars().Contains(last)) {
    const ECarColor color = last->ColorFindCar;
    HitRevive::Respawn(last);
    // The car's exit had been counted, so putting it back has to raise the request again;
    // otherwise the goal would already be met with the car on the board.
    AddCarColorAndUpdateUI(color);
  }
  revive.Finish(*this, CollisionPairs);
  WillHitGranny = false;
}

// ---- the offer ----

void FindCarDialog::Awake() {
  TitledDialog::Awake();
  // Like the callbacks in BuildShowSequence, the listeners check this Ref, so they do nothing once
  // the dialog is gone.
  engine::Ref<FindCarDialog> self(this);
  if (_btnPlay) _btnPlay->onClick.AddListener([self] { if (self) self->OnClickPlay(); });
  if (_btnNoThanks) _btnNoThanks->onClick.AddListener([self] { if (self) self->OnClickNoThanks(); });
}

void FindCarDialog::Show() {
  FirebaseAnalyticsController::LogEvent("FindShow");
  FirebaseAnalyticsController::LogEventByteBrew("FindShow", nullptr);
  GameControllerFindCar::IsUsingLevelTest = false;
  // Built before the base Show is called. This class leaves seqShow and seqHide paused and does
  // not start them itself.
  BuildShowSequence();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, 0.25f);
  TitledDialog::Show();
  // The offer picks the next find level once per classic level; the win leaves the counter alone.
  UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr) return;
  // Showing the offer again while the flag is set leaves the counter alone, so a refusal or a
  // reopening cannot skip a level.
  if (!profile->IsPlayedCurrentBonusLevel) profile->CurrentLevelFindCar += 1;
  profile->IsPlayedCurrentBonusLevel = true;
  profile->Save();
  // The counter starts at zero and the label at one: a counter raised from 4 to 5 reads "Find
  // Level 6".
  if (_txtLevel) _txtLevel->SetText("Find Level " + std::to_string(profile->CurrentLevelFindCar + 1));
}

// The offer fades in, the reward and Play pop up, and only then may the player answer.
void FindCarDialog::BuildShowSequence() {
  engine::Ref<FindCarDialog> self(this);
  seqShow = engine::Sequence::Create();
  seqShow.SetAutoKill(false);
  // The starting state is set inside the sequence, so it is applied when the sequence runs and not
  // while it is being built.
  seqShow.AppendCallback([self] {
    if (!self) return;
    if (self->canvasGroup) self->canvasGroup->SetAlpha(0);
    if (self->_coinRect) self->_coinRect->SetLocalScale(engine::Vector3::zero());
    if (self->_btnPlay) self->_btnPlay->transform()->SetLocalScale(engine::Vector3::zero());
    if (self->_btnNoThanks) self->_btnNoThanks->gameObject()->SetActive(false);
    self->EnableButtons(false);
  });
  seqShow.AppendInterval(0.3f);
  if (canvasGroup) seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, 0.5f));
  seqShow.AppendInterval(0.3f);
  if (_coinRect) seqShow.Append(engine::Tweens::Scale(_coinRect.Get(), 1.0f, 0.25f).SetEase(engine::EaseType::OutBack));
  if (_btnPlay)
    seqShow.Append(engine::Tweens::Scale(_btnPlay->transform(), 1.0f, 0.25f).SetEase(engine::EaseType::OutBack));
  seqShow.AppendInterval(0.5f);
  // With all parts present this comes 2.1 s after the start: 0.3 wait, 0.5 fade, 0.3 wait, two
  // pops of 0.25 and 0.5 wait. Until then both buttons are disabled and the refusal is hidden.
  seqShow.AppendCallback([self] {
    if (!self) return;
    if (self->_btnNoThanks) self->_btnNoThanks->gameObject()->SetActive(true);
    self->EnableButtons(true);
  });
  seqShow.Pause();
}

void FindCarDialog::Hide() {
  // Disabled before the fade, so a button cannot be pressed while the dialog is leaving.
  EnableButtons(false);
  seqHide = engine::Sequence::Create();
  seqHide.SetAutoKill(false);
  if (canvasGroup) seqHide.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, 0.5f).SetEase(engine::EaseType::InSine));
  seqHide.Pause();
  TitledDialog::Hide();
}

void FindCarDialog::EnableButtons(bool enabled) {
  if (_btnPlay) _btnPlay->SetInteractable(enabled);
  if (_btnNoThanks) _btnNoThanks->SetInteractable(enabled);
}

void FindCarDialog::OnClickPlay() {
  // Switched off first, so a second tap cannot enter the level twice.
  EnableButtons(false);
  GameAudioController::PlayButtonAudio();
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToGameplay(EGameMode::FindCar, true);
  FirebaseAnalyticsController::LogEvent("FindPlay");
  FirebaseAnalyticsController::LogEventByteBrew("FindPlay", nullptr);
  DialogMainMenu::RemoveEndStackAction();
  Hide();  // the find level is entered: the offer leaves with the home screen
}

void FindCarDialog::OnClickNoThanks() {
  EnableButtons(false);
  GameAudioController::PlayButtonAudio();
  // Added before Hide, so the action is in the list when hiding begins. It captures nothing and
  // looks the controller up when it runs, so it does not depend on the dialog.
  ListActionOnHide_Add([] {
    if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeShowMainMenuUI(0.25f);
  });
  Hide();
}

void FindCarDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<FindCarDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = TitledDialog::BuildTemplate<FindCarDialog>("FindCarDialog", parent, "Find the Car");
    auto* dialog = root->GetComponent<FindCarDialog>();
    // Without a content panel the parts are placed directly under the root.
    engine::Transform* panel = dialog->_pnlContent ? dialog->_pnlContent->transform() : root->transform();
    engine::GameObject* level = engine::CreateUi("_txtLevel", panel);
    engine::RectOf(level)->SetSizeDelta({700, 90});
    engine::RectOf(level)->SetAnchoredPosition({0, 120});
    dialog->_txtLevel = level->AddComponent<engine::Text>();
    engine::GameObject* coins = engine::CreateUi("_coinRect", panel);
    engine::RectOf(coins)->SetSizeDelta({300, 90});
    coins->AddComponent<engine::Image>()->SetSprite("Coin");
    engine::GameObject* amount = engine::CreateUi("_txtReward", coins->transform());
    engine::RectOf(amount)->SetSizeDelta({200, 80});
    // The amount comes from the win dialog's own constant, so the offer follows any change made
    // there.
    amount->AddComponent<engine::Text>()->SetText(std::to_string(WinDialog::kBossAndFindCarReward));
    dialog->_coinRect = engine::RectOf(coins);
    dialog->_btnPlay = TitledDialog::AddButton(panel, "_btnPlay", {0, -120}, "Play");
    dialog->_btnNoThanks = TitledDialog::AddButton(panel, "_btnNoThanks", {0, -250}, "No thanks");
    return root;
  });
}

}  // namespace Vexlo
