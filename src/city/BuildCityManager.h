#pragma once
// The scene side of a city: the manager that loads the houses, routes their taps to the build and
// upgrade flows and performs the purchases; each house with its state, its decor and its waiting
// bubble; and the full-screen receiver that turns a press and release over the city into a tap on
// a house. The rules they apply live in CitySaveData.
#include <functional>
#include <string>
#include <vector>

#include "city/CityAmbient.h"
#include "city/CitySaveData.h"
#include "city/TutorialCityManager.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"

namespace Vexlo {

class SceneGame;
class HouseContainer;
class HouseDecorContainer;
class RadialProgressBar;
class UIShowHintBuyHouse;
class DialogNotEnoughCoin;
class TextChangeTimeZell;

/// The two states of a house.
enum class HouseState { Empty = 0, Bought = 1 };

/// A tap that selects a house (the upgrade flow).
struct HouseSelectEvent {
  HouseContainer* houseContainer;
  HouseState houseState;
};
/// A tap that builds on a house (the build flow).
struct HouseBuildEvent {
  HouseContainer* houseContainer;
  HouseState houseState;
};

class HouseDecorContainer : public engine::Component {
 public:
  engine::Ref<HouseContainer> houseContainer;
  /// The decor objects: the direct children in order; a decor id is the index.
  std::vector<engine::Ref<engine::GameObject>> _listDecor;
  /// Decor ids not yet bought, rebuilt at load.
  std::vector<int32_t> ListDecorLocked;

  void Awake() override { Init(); }
  /// Once: lists the children and switches them all off.
  void Init();
  /// Keeps the house and rebuilds the locked list.
  void LoadHouse(HouseContainer* house);
  void UpdateListDecorLocked();
  bool IsUnlockedAll() const { return ListDecorLocked.empty(); }
  /// At load: the bought decor shown at once.
  void SetUnlockDecorId(int32_t id);
  /// At purchase: the decor shown, its parts popping in.
  void UnlockDecorId(int32_t id);
  /// The pop-in of one object: to 0, then over 1.6, 0.9, 1.1, 0.98, 1.02, 0.99 back to its scale.
  static engine::Sequence PopIn(engine::Transform* object, float firstStep);

 private:
  bool _inited = false;
};

class HouseContainer : public engine::Component {
 public:
  /// 0: the empty plot; 1: the built house; the last of 3 or more: the ground plane.
  std::vector<engine::Ref<engine::GameObject>> _houseStateRender;
  engine::Ref<HouseDecorContainer> _houseDecorContainer;
  engine::Ref<HousePathCreatorManager> _housePathCreatorManager;
  /// The house model whose children pop in when it is built.
  engine::Ref<engine::GameObject> _mainHouse;
  /// Fade-in, fade-out and display seconds of the waiting bubble.
  float _timeAnimShowDialog = 0.3f, _timeAnimHideDialog = 0.3f, _timeShowDilog = 1.5f;
  float _currentTimeShowDialog = 0.0f;
  bool _canBeCountdownTimeShowDialog = true, _isCountdownTime = false;
  engine::Ref<engine::GameObject> _planeHouse, _emptyHouse;
  engine::Ref<UIShowHintBuyHouse> _uiShowHintBuyHouse;
  /// The ring's world-space canvas (tag "CountDownGold").
  engine::Ref<engine::Canvas> _canvasCountDownCoin;
  engine::Ref<RadialProgressBar> _radialProgressBar;
  /// The first-visit tutorial's hands: on the plot (build) and on the bought house (select).
  engine::Ref<engine::GameObject> _tutorialBuildHand, _tutorialSelectHand;
  std::string HouseId;
  /// Told the seconds left when a tap finds the income not ready.
  std::function<void(const std::string&)> EventNotYetToCollectCoin;
  std::function<void(const HouseSelectEvent&)> OnSelectHouse;
  std::function<void(const HouseBuildEvent&)> OnBuildHouse;
  HouseState _houseState = HouseState::Empty;

  /// The saved house; nullptr while not bought.
  HouseData* HouseDataInSave() const;
  /// The definition of this house's id; nullptr when none.
  const HouseDataSO* Definition() const;
  HouseState GetCurrentHouseState() const { return _houseState; }
  RadialProgressBar* GetRadialProgressBar();
  UIShowHintBuyHouse* uiShowHintBuyHouseBuyHouse();
  engine::Canvas* CanvasCountDownCoin();
  TextChangeTimeZell* GetTextChangeTimeZell();
  HouseDecorContainer* GetHouseDecorContainer() const { return _houseDecorContainer.Get(); }

  /// Takes the id, the state from the record, the bought decor shown, the path shown.
  void LoadHouse(const std::string& id);
  void SetState(HouseState state);
  /// The build tap: nothing while the city is not interactable.
  void Build();
  void Select();
  /// A tap on the ring before the income is due: the waiting bubble with the seconds left.
  void NotYetToCollectCoin();
  void ShowDialog();
  void HideDialog();
  /// Hides a bubble that is on display and blocks its countdown.
  void SetHideDialog();
  /// A bought house shows or hides its ring, an empty one its buy bubble.
  void HideUI(bool show);
  /// One offer the player can take now, picked uniformly; -1 when none or not bought.
  int32_t RandomDecorCanShowHint() const;
  /// The bubble's display countdown, and the due offer redraw shown on the ring.
  void Update() override;

 private:
  engine::CanvasGroup* BubbleGroup();
  engine::Tween _bubbleFade;
};

class BuildCityManager : public SingletonScene<BuildCityManager> {
 public:
  /// Seconds before the fully-upgraded city shows its compliment.
  static constexpr float kComplimentDelay = 1.0f;
  /// Seconds after a decor purchase before the cells animate.
  static constexpr float kDecorAnimDelay = 0.05f;
  /// Taps on houses, bubbles and rings are accepted.
  bool IsInteractable = true;
  /// The camera may be dragged and zoomed.
  bool CanDrag = true;
  std::vector<engine::Ref<HouseContainer>> ListHouseContainer;
  engine::Ref<SceneGame> _cityScene;
  engine::Ref<HousePathCreatorManager> _housePathCreatorManager;
  /// The city's short notice.
  engine::Ref<DialogNotEnoughCoin> _uiDialog;
  engine::Ref<TutorialCityManager> _tutorialManager;
  /// 0 after a press on a house, +1 when it is bought, +1 when the release hits it; 2 opens its panel.
  int touchCondition = 0;

  /// Registers the city root as the home root when none is registered yet.
  void Awake() override;
  /// Loads and binds every house.
  void Start() override;

  /// The scene was entered: tutorial, analytics, the offer timer, the hints.
  void OnEnterCityScene();
  /// On the first visit the tutorial starts and the profile records it; a tutorial that could not
  /// finish here is skipped with a warning instead.
  void StartTutorialOnFirstVisit();
  /// The player is in the city: interactable, its UI and every ring or buy bubble shown.
  void OnGoCity();
  /// The player left: not interactable, the UI and the rings hidden.
  void OnExitCity();
  void OnClick_BuildHouse(HouseContainer* container, const HouseBuildEvent& event);
  void OnClick_SelectHouse(HouseContainer* container, const HouseSelectEvent& event);
  /// The build panel's purchase of the container's house.
  void PurchaseHouse(HouseContainer* container);
  /// The upgrade panel's report of a bought decor of the container's house (negative: nothing bought).
  void PurchaseDecor(HouseContainer* container, int32_t decorId);
  HouseContainer* GetHouseContainer(const std::string& id) const;
  void ShowAllHousesUI(bool show);
  void HideAllDialog();
  std::vector<HouseData*> GetAllHouseData() const;
  std::vector<const HouseDataSO*> GetAllHouseDataSO() const;
  /// The fewest seconds until a bought house can collect (negative once due); -1 without one.
  double GetTimeToNotifyCollect() const;
  bool IsInTutorial() const { return _tutorialManager && _tutorialManager->IsEnabled; }
  bool IsInTutorial(TutorialCityManager::TutorialFlow step) const {
    return _tutorialManager && _tutorialManager->IsInTutorial(step);
  }
  void CheckDoneTutorial(TutorialCityManager::TutorialFlow step);
  TutorialCityManager* GetTutorial() const { return _tutorialManager.Get(); }

 private:
  void ShowFullyUpgraded();
  void CompleteCity();
};

/// The full-screen receiver over the city: a press and a release on houses.
/// A drag is the camera's: the receiver takes no drag events.
class InteractableCity : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  engine::Ref<engine::Camera> _camera;
  int32_t _layerHouse = 0;
  bool isMouseDown = false;
  std::string houseDownObjectName;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 private:
  HouseContainer* HouseUnder(engine::Vector2 screen) const;
};

/// Escapes the separators of the second analytics service's "key=value;" texts in a name.
std::string EscapeAnalyticsValue(const std::string& text);
/// "build" to both analytics services with the placement.
void LogBuild(const std::string& placement);

}  // namespace Vexlo
