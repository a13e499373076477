#pragma once
// What the player sees over the city besides the panels: the city HUD (collect all, collect doubled
// for a video, back), the income ring over each bought house with its decor bubble, and the buy
// bubble over each empty plot.
#include <optional>
#include <vector>

#include "city/CitySaveData.h"
#include "city/UIBuildCityManager.h"
#include "core/EventDispatch.h"
#include "core/Executer.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class HouseContainer;
class TextChangeTimeZell;

class UIMainCity : public UIView {
 public:
  /// Seconds after a doubled collection's answer before the buttons come back.
  static constexpr float kVideoAnswerDelay = 0.25f;
  /// A city rewarded video is on screen: the back button is ignored.
  static inline bool IsLockBackToGame = false;
  /// A city rewarded video awaits its answer: further requests are ignored.
  static inline bool IsWaitingForWatchingRW = false;

  engine::Ref<engine::Button> _collectAllCoin, _collectAllX2Coin, _btnBack;
  engine::Ref<engine::Text> _txtAllCoin, _txtAllCoinX2;
#ifdef VEXLO_DEV_TOOLS
  /// Developer button without effect.
  engine::Ref<engine::Button> _btnCheatCoin;
#endif
  std::vector<std::optional<LateExe::InvokeId>> _delayNotifyCollectCoin;

  static const EventListenTable<UIMainCity>& EventListeners();
  void Awake() override;
  void Start() override { UpdateCoinStatus(); }
  void OnEnable() override;
  void OnDisable() override;
  void UpdateCoinStatus();
  /// One "CoinToCollect" per house still counting down, when its income becomes due.
  void CheckDelayCallNotifyCollect();
  void SetVisibleCollectAll(bool visible);
  /// The back button enabled or not.
  void SetEnableTouchForTutorial(bool enabled);
  void DisableBtn(engine::Button* button);
  void EnableBtn();
  void CoinToCollect() { UpdateCoinStatus(); }
  void CollectCoin() { CheckDelayCallNotifyCollect(); }
  void OnClickCollectAll();
  void OnClickCollectX2();
  void OnClickBack();

 private:
  /// Made in Awake: while the HUD is being built it has no life yet for the executer to bind to.
  std::optional<LateExe::Executer> executer_;
};

class RadialProgressBar : public engine::Component {
 public:
  engine::Ref<engine::Image> _radialProgessBar;
  engine::Ref<engine::Text> _txtCollectCoin;
  engine::Ref<HouseContainer> _houseContainer;
  engine::Ref<engine::Button> _btnCollect, _btnPopupHint;
  engine::Ref<engine::Image> _imgDecor;
  engine::Ref<engine::GameObject> _popupHintDecor;
  engine::Ref<engine::Image> _bgPopupHint;
  engine::Ref<engine::RectTransform> ImgCoinUI;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<TextChangeTimeZell> textChangeTimeZell;
  engine::Ref<engine::Image> imgDialogBackground;
  engine::Ref<engine::CanvasGroup> dialogCanvasGroup;
  /// The first-visit tutorial's hand on the collect button.
  engine::Ref<engine::GameObject> _tutorialCollectHand;
  int32_t _indexDecor = -1;
  int32_t coinToCollect = -1;
  engine::Sequence _seq, seqCDGold;
  engine::Quaternion localRotation;

  static const EventListenTable<RadialProgressBar>& EventListeners();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void SetupRadialProgessBar();
  void SetupHintCanBuyDecor(int32_t index);
  void SetVisibleHintDecor(bool visible);
  void HideHintBuyDecor() { SetVisibleHintDecor(false); }
  /// The bubble after a flow found a takeable offer (nullptr: none).
  void ShowHintBuyDecor(const DecorData* decor);
  /// With the house's takeable offer, when there is one.
  void ShowHintBuyDecor();
  void ShowHintDecorFollowHouseContainer(const HouseContainer* container, int32_t index);
  void CountDownGoldAnimation();
  void StopAnimation();
  void OnClickCollect();
  void OnClickPopupHint();
  void ResetProgressBar();
  void HideHint() { SetVisibleHintDecor(false); }
  void EnableHintBuyHouse();
  void DisableBtnCollect();
  void EnableBtnCollect();

 private:
  HouseData* House() const;
  bool CanShowBubble() const;
};

class UIShowHintBuyHouse : public engine::Component {
 public:
  engine::Ref<HouseContainer> _houseContainer;
  engine::Ref<engine::Image> _imgDecor, _bgDecor;
  engine::Ref<engine::Button> btnBgDecor, btnBuildHouse;
  engine::Sequence _seq;
  engine::Quaternion localRotation;

  static const EventListenTable<UIShowHintBuyHouse>& EventListeners();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { EventDispatch::UnRegister(this); }
  void Start() override;
  void OnDestroy() override;
  void SetupHintBuyHouse();
  void SetVisibleHintBuy(bool visible);
  void EnableHintBuyHouse();
  void DisableHintBuyHouse();
  void ShowBtnBuild();

 private:
  bool CanAfford() const;
};

/// The looping sway of a bubble background: 15 degrees and 0.93 over 0.8 s, back over 0.8 s.
engine::Sequence SwayBubble(engine::Transform* background);

}  // namespace Vexlo
