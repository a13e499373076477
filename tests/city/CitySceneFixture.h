#pragma once
// The shipped city scene loaded on its own over a fresh engine: the dialog manager for the coin
// flights and the compliment, the player past the city tutorial (unless a suite asks for the first
// visit) with 500 coins, the scene entered
// and shown at the city size. Presses, releases and drags go through the engine's input queue.
#include <string>

#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "city/BuildCityManager.h"
#include "city/CameraTouchMovement.h"
#include "city/CityPanels.h"
#include "city/UIMainCity.h"
#include "city/CityFixture.h"
#include "engine/Driver.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "city/CityDialogs.h"
#include "ui/TextChangeTimeZell.h"
#include "ui/UIDialogController.h"

namespace citytest {

class CitySceneTest : public CityFixture {
 protected:
  void SetUp() override {
    CityFixture::SetUp();
    Vexlo::RegisterGameScenes();
    Vexlo::UIDialogController::CreateManagerObject();
    Profile().IsPlayedTutorialCity = !FirstVisit();
    Profile().Coin = 500;
    Vexlo::UIMainCity::IsLockBackToGame = Vexlo::UIMainCity::IsWaitingForWatchingRW = false;
    engine::SceneManager::LoadSceneAsync("BuildCity 1", true);
    engine::Driver::Frames(3);
    ASSERT_NE(Manager(), nullptr);
    BeforeEnter();
    Manager()->OnEnterCityScene();
    Cam().Camera()->orthographicSize = 13.0f;
    Manager()->OnGoCity();
    engine::Driver::Frames(1);
  }
  /// The player has not played the city tutorial yet.
  virtual bool FirstVisit() const { return false; }
  /// Runs with the scene loaded, before it is entered.
  virtual void BeforeEnter() {}
  static Vexlo::BuildCityManager* Manager() { return Vexlo::BuildCityManager::Ins(); }
  static Vexlo::CameraTouchMovement& Cam() { return *Vexlo::CameraTouchMovement::Ins(); }
  static Vexlo::UIBuildCityManager& Ui() { return *Vexlo::UIBuildCityManager::Ins(); }
  static Vexlo::UIBuildHouse& BuildPanel() { return *Ui().buildHouseUI; }
  static Vexlo::UIUpgradeHouse& UpgradePanel() { return *Ui().upgradeHouseUI; }
  static Vexlo::UIMainCity& Hud() { return *Ui().Get<Vexlo::UIMainCity>(Vexlo::UIBuildCityManager::UICity::UIMainCity); }
  static Vexlo::HouseContainer& House(int id) { return *Manager()->GetHouseContainer(std::to_string(id)); }
  /// Where the city camera shows a house now.
  static engine::Vector2 ScreenOf(int id) {
    return engine::Driver::ScreenPointOf(*House(id).gameObject()).value_or(engine::Vector2{-1, -1});
  }
  /// A press on one house and a release on another, a frame apart, then a frame.
  static void PressRelease(int pressed, int released) {
    engine::Input::QueueFrame({{engine::PointerEvent::Kind::Press, 1, ScreenOf(pressed)}});
    engine::Input::QueueFrame({{engine::PointerEvent::Kind::Release, 1, ScreenOf(released)}});
    engine::Driver::Frames(3);
  }
  /// Camera and panels back at rest, as after a closed panel has zoomed out.
  static void Settle() {
    if (BuildPanel().IsShowing()) BuildPanel().Hide();
    if (UpgradePanel().IsShowing()) UpgradePanel().Hide();
    Vexlo::CameraTouchMovement& cam = Cam();
    cam.zoomingToObject = cam.zoomingOut = cam._zooming = cam.showingUI = cam.movingCamera = false;
    cam.dragOffset = {};
    engine::Driver::Frames(2);
  }
  /// A house bought in the record and shown bought.
  static void Own(int id) {
    City().UnlockHouse(std::to_string(id));
    House(id).LoadHouse(std::to_string(id));
  }
  /// Presses the button (through its click listeners) when it is active and interactable.
  static bool Press(engine::Button* button) {
    if (button == nullptr || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
  }
};

}  // namespace citytest
