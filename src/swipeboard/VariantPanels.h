#pragma once
// The HUD panels of the switched-off variants: free-the-emergency (level, time and moves of the
// emergency run), multi-stage (level and stage time) and find-car (level, moves and the goal bar).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "swipeboard/TutorialFETC.h"
#include "swipeboard/FindCarGoalBar.h"
#include "ui/GameplayUI.h"

namespace Vexlo {

/// The free-the-emergency panel.
class FreeTheBusUI : public GameplayUI {
 public:
  /// Main cars still on the board over the level's main cars.
  engine::Ref<engine::Text> _textCurrentAmountMainCar;
  /// The move slider's fill: the share of moves left, in the last move bar's colour.
  engine::Ref<engine::Image> _sliderFill;
  /// The slider's handle, its face by the colour band (_listEmo: Green, Yellow, Red).
  engine::Ref<engine::Image> _imgHandle;
  std::vector<std::string> _listEmo;
  /// The icon of the level's main-car kind.
  engine::Ref<engine::Image> _imgMainCar;
  std::string _spriteBus, _spriteFiretruck;
  /// Shown only while the panel is enabled.
  engine::Ref<engine::GameObject> topPanelGradient;
  /// The first-time title.
  engine::Ref<TutorialUiFETC> _tutorialUiFETC;

  /// The gradient starts hidden.
  void Awake() override;
  /// The main-car count follows releases and the board's build; the moves follow every swipe;
  /// the level text is written and the gradient shown.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// The main-car icon, the title hidden at the attempt's first swipe (one subscription however
  /// often it runs), the moves left with " Moves", the slider, the first-time title and the
  /// main-car count for a level (level and time unused).
  void Setup(int level, float timeLeft, int moveLeft) override;
  /// "Level " and the classic level from 1.
  void UpdateLevelTxt();
  /// "<main cars left>/<main cars>" from the variant's controller.
  void UpdateTextMainCarCountDown();
  /// The moves label: the text and " Moves".
  void UpdateTextMoveLeft(const std::string& status);
  /// Every main car's bar, then the slider by the share of moves left in the bars' colour.
  void UpdateProgressBarFreeTheBus();
};

/// The multi-stage panel: the level, the clock of the whole level and the stage.
class MslUI : public GameplayUI {
 public:
  engine::Ref<engine::Text> _txtStage;
  engine::Ref<engine::GameObject> _topPanelGradient;
  engine::Ref<engine::Button> _btnCheatTimer;
  /// The time rounded up, "Level <level + 1>", the timer reset and the current stage.
  void Setup(int level, float timeLeft, int moveLeft) override;
  /// "Stages: <stageCurrent>/<stageMax>".
  void SetStage(int32_t stageCurrent, int32_t stageMax);
};

/// A row of stage markers: one per stage, the last one with its own look.
class UIMultiStageLevel : public engine::Component {
 public:
  /// Templates for a stage to come, a stage done and the current stage: [0] ordinary, [1] the last.
  std::vector<std::string> _otherStages, _doneStages, _currentStages;
  int32_t _nbStage = 0;
  int32_t _nbLevelComplete = 0;
  /// A fresh row of markers each time it is enabled: the old row is cleared first.
  void OnEnable() override;
  void CreateStageBar();
  void CreateOtherStage(int32_t type);
  void CreateCurrentStage(int32_t type);
  void CreateDoneStage(int32_t type);

 private:
  void Create(const std::vector<std::string>& templates, int32_t type);
};

/// The find-car panel with its goal bar.
class FindCarUI : public GameplayUI {
 public:
  engine::Ref<FindCarRequestUi> _findCarRequestUI;
  FindCarRequestUi* GetFindRequestUI() const { return _findCarRequestUI.Get(); }
};

}  // namespace Vexlo
