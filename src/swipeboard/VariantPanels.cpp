/*
 * Fills the HUD panels of the free-the-emergency and multi-stage variants and builds a row of
 * stage markers. The first panel keeps no numbers of its own: events and Setup make it read
 * GameController, GameControllerFTEC and CountDownBus afresh. Its main cars' bars are updated
 * before the slider, which takes its colour from them. The multi-stage panel writes its arguments
 * and GameControllerMSL's stage counters, and the marker row is rebuilt at each enabling.
 */
#include "swipeboard/VariantPanels.h"

#include <cmath>
#include <string>

#include "core/EventDispatch.h"
#include "core/UserProfileData.h"
#include "game/GameController.h"
#include "swipeboard/CountDownBus.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/MovableController.h"
#include "swipeboard/GameControllerMSL.h"
#include "ui/GameplayUI.h"

namespace Vexlo {

namespace {
// Without a controller the label reads 0 moves.
int32_t MovesLeft() {
  const GameController* game = GameController::Instance();
  return game != nullptr ? game->moveLeft : 0;
}
// Maps bytes to the 0 to 1 range: 255 becomes 1.0 and 51 becomes 0.2.
engine::Color Float(engine::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
}  // namespace

void FreeTheBusUI::Awake() {
  if (topPanelGradient) topPanelGradient->SetActive(false);
}

void FreeTheBusUI::OnEnable() {
  // Events are matched by their text, so these names must keep exactly the spelling used where
  // they are raised.
  EventDispatch::AddEvent(this, [this](const std::any&) { UpdateTextMainCarCountDown(); }, "ReleaseMainCarDETC",
                          "ConpleteGenerateCar");
  EventDispatch::AddEvent(this, [this](const std::any&) {
    UpdateTextMoveLeft(std::to_string(MovesLeft()));
    UpdateProgressBarFreeTheBus();
  }, "ReleaseCarInDETC");
  UpdateLevelTxt();
  if (topPanelGradient) topPanelGradient->SetActive(true);
}

void FreeTheBusUI::OnDisable() {
  if (topPanelGradient) topPanelGradient->SetActive(false);
  EventDispatch::UnRegister(this);
}

void FreeTheBusUI::OnDestroy() { EventDispatch::UnRegister(this); }

void FreeTheBusUI::Setup(int, float, int moveLeft) {
  // The first main car alone picks the icon: the fire truck mesh gives the fire truck, another
  // mesh the bus. With no controller or no main cars the icon stays as it was.
  const GameControllerFTEC* ftec = GameControllerFTEC::Ins();
  if (ftec != nullptr && !ftec->MainCars.empty() && _imgMainCar)
    if (const MovableController* first = ftec->MainCars.front().Get())
      _imgMainCar->SetSprite(first->GetMeshName() == "fire_truck_mesh" ? _spriteFiretruck : _spriteBus);
  // The bus keeps one entry per listener, so a second Setup adds no second subscription.
  EventDispatch::Listen<GameController::EventBeginMoveCarInLevel>(this, [this](const auto&) {
    // A swipe while the title is still being typed leaves it running; it is hidden once typed out.
    if (TutorialUiFETC::HasTextShowedCompletely && _tutorialUiFETC) _tutorialUiFETC->Hide();
  });
  ResetTimerUI();
  UpdateProgressBarFreeTheBus();
  UpdateTextMoveLeft(std::to_string(moveLeft));
  const UserProfileData* profile = UserProfileData::Ins();
  // HasPlayedFtecBefore is set when the title's sequence ends, so a Setup before that starts the
  // title over.
  if (profile != nullptr && !profile->HasPlayedFtecBefore && _tutorialUiFETC) _tutorialUiFETC->Show();
  UpdateTextMainCarCountDown();
}

void FreeTheBusUI::UpdateLevelTxt() {
  const UserProfileData* profile = UserProfileData::Ins();
  // The stored level counts from 0: a stored 4 reads "Level 5".
  if (txtLevel && profile != nullptr) SetHudText(txtLevel.Get(), "Level " + std::to_string(profile->CurrentlevelClassic + 1));
}

void FreeTheBusUI::UpdateTextMainCarCountDown() {
  const GameControllerFTEC* ftec = GameControllerFTEC::Ins();
  if (ftec == nullptr || !_textCurrentAmountMainCar) return;
  SetHudText(_textCurrentAmountMainCar.Get(),
             std::to_string(ftec->MainCars.size()) + "/" + std::to_string(ftec->MainCarAmount));
}

void FreeTheBusUI::UpdateTextMoveLeft(const std::string& status) {
  if (txtMoveLeft) SetHudText(txtMoveLeft.Get(), status + " Moves");
}

void FreeTheBusUI::UpdateProgressBarFreeTheBus() {
  // Must stay ahead of the reads below: the update refreshes the colour and band that the fill and
  // the handle take from CountDownBus.
  if (GameControllerFTEC* ftec = GameControllerFTEC::Ins()) ftec->UpdateMainCarCountdown();
  if (!_sliderFill) return;
  _sliderFill->SetFillAmount(CountDownBus::Progress());
  _sliderFill->SetColor(Float(CountDownBus::CurrentColor32));
  // The band doubles as the index into _listEmo, so the list must keep the band order. A band past
  // its end, or a negative one made huge by the cast, leaves the old face.
  const auto band = static_cast<size_t>(CountDownBus::CurrentProgressColor);
  if (_imgHandle && band < _listEmo.size()) _imgHandle->SetSprite(_listEmo[band]);
}

}  // namespace Vexlo

namespace Vexlo {

void MslUI::Setup(int level, float timeLeft, int /*moveLeft*/) {
  // Rounding up keeps a started second on the label: 0.2 shows 1 and 59.01 shows 60.
  if (txtTimeLeft) SetHudText(txtTimeLeft.Get(), std::to_string(static_cast<int>(std::ceil(timeLeft))));
  SetHudText(txtLevel.Get(), "Level " + std::to_string(level + 1));
  ResetTimerUI();
  SetStage(GameControllerMSL::StageCurrent, GameControllerMSL::StageTotal());
}

void MslUI::SetStage(int32_t stageCurrent, int32_t stageMax) {
  SetHudText(_txtStage.Get(), "Stages: " + std::to_string(stageCurrent) + "/" + std::to_string(stageMax));
}

void UIMultiStageLevel::OnEnable() { CreateStageBar(); }

// Relies on DestroyImmediate: the loop ends only if childCount falls while it runs.
void UIMultiStageLevel::CreateStageBar() {
  // Markers of an earlier enabling go first, so the row never piles up.
  while (transform()->childCount() > 0) engine::DestroyImmediate(transform()->GetChild(0)->gameObject());
  // With _nbStage 3 the types are 0, 0, 1; with 1 the single marker gets the last look; with 0 the
  // row stays empty.
  for (int32_t k = 0; k < _nbStage; ++k) CreateOtherStage(k + 1 == _nbStage ? 1 : 0);
}

void UIMultiStageLevel::CreateOtherStage(int32_t type) { Create(_otherStages, type); }
void UIMultiStageLevel::CreateCurrentStage(int32_t type) { Create(_currentStages, type); }
void UIMultiStageLevel::CreateDoneStage(int32_t type) { Create(_doneStages, type); }

// A type outside the list builds nothing, so a list with one template simply yields no last
// marker.
void UIMultiStageLevel::Create(const std::vector<std::string>& templates, int32_t type) {
  if (type < 0 || type >= static_cast<int32_t>(templates.size())) return;
  engine::Instantiate(templates[static_cast<size_t>(type)], transform());
}

}  // namespace Vexlo
