#pragma once
// The city's screen-space panels: the build panel of an empty plot, the upgrade panel of a bought
// house with its decor offer cells, and the short notice bubble they and the city show.
#include <any>
#include <array>
#include <functional>
#include <string>

#include "city/CitySaveData.h"
#include "city/UIBuildCityManager.h"
#include "core/EventDispatch.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class HouseContainer;
class TextChangeTimeZell;

class DialogNotEnoughCoin : public engine::Component {
 public:
  /// The status texts the notice knows.
  static constexpr const char* kNotEnoughCoins = "Not enough coins";
  static constexpr const char* kCheckInternet = "Please check your internet connection";
  static constexpr const char* kFullyUpgraded = "This area has been fully upgraded";

  float _timeAnimShowDialog = 0.3f, _timeAnimHideDialog = 0.3f, _timeShowDilog = 1.5f;
  engine::Ref<engine::GameObject> _dialogTrans;
  engine::Ref<engine::CanvasGroup> _dialogCavasGroup;
  engine::Ref<engine::Text> _txtDialog;
  float _currentTimeShowDialog = 0.0f;
  bool _canBeCountdownTimeShowDialog = true, _isCountdownTime = false;
  engine::Ref<engine::Button> _btnCancel;
  std::string _status;

  static const EventListenTable<DialogNotEnoughCoin>& EventListeners();
  void Awake() override;
  void OnDestroy() override { EventDispatch::UnRegister(this); }
  void Update() override;
  /// Shows the status for the display time; "notice "<text>"" to the transcript.
  void ShowDialog(const std::string& status);
  void HideDialog(float fadeTime);
  /// At once, countdown blocked.
  void HideDialogFully();
  void SetChillDialogCompActive(bool active);

 private:
  engine::Tween _fade;
};

class UIBuildHouse : public UIView {
 public:
  std::function<void()> OnBuildHouse;
  engine::Ref<engine::Button> _btnBuildHouse, _btnBack;
  engine::Ref<engine::Image> _imgHouse, _imgBG;
  engine::Ref<engine::Text> _txtNameHouse, _txtCoin, _txtBaseCoin;
  engine::Ref<DialogNotEnoughCoin> _dialogNotEnoughCoin;
  engine::Color _blackColor = engine::Color::black(), _whiteColor = engine::Color::white();
  /// Normal and tutorial content; normal and tutorial button pictures.
  std::array<engine::Ref<engine::GameObject>, 2> _contentBuy;
  std::array<std::string, 2> _spriteBtnBuy{"BtnBuild", "BtnBuildTutorial"};
  engine::Ref<engine::RectTransform> positionForTutorialBubble;
  /// The saved house, nullptr for an empty plot.
  HouseData* houseData = nullptr;
  engine::Sequence _seqImg;

  static const EventListenTable<UIBuildHouse>& EventListeners();
  void Awake() override;
  void OnEnable() override { EventDispatch::Register(this); }
  void OnDisable() override;
  void OnShow() override;
  void OnHide() override;
  void SetContentTutorial(bool tutorial);
  void SetupUIBuildHouse(const HouseDataSO& definition, HouseData* house);
  /// The built house pops in: its ground plane grows, every part of the model pops.
  static void SetupHouseAnimation(HouseContainer* container);
  void ShowDialogNotEnoughCoin();
  void HideDialogBuildHouse();
  void BuildHouse();
  void OnClickBack();
  void ShowHouseAnim();
};

class DecorItem : public engine::Component {
 public:
  engine::Ref<engine::Image> _imgItem, _imgBG;
  engine::Ref<engine::Text> _txtItemName, _txtIncreaseCoin, _txtBtnPrice, _txtDialog;
  engine::Ref<engine::Button> _btnBuyItem, _btnWatchAds;
  engine::Ref<DialogNotEnoughCoin> _dialogNotEnoughCoin;
  std::array<engine::Ref<engine::GameObject>, 2> _tutorialStatus;
  std::array<std::string, 2> _spriteBtnBuyDecor{"BtnBuyDecor", "BtnBuyDecorTutorial"};
  const HouseDataSO* _houseDataSo = nullptr;
  int32_t _itemId = -1;
  /// The player could pay when the cell was filled (its look; the buy checks again).
  bool _isEnoughCoin = false;
  std::function<void(int32_t)> OnUpgradeDecor;
  std::function<void(const std::string&)> NotEnoughCoin;
  engine::Sequence _seq;

  static const EventListenTable<DecorItem>& EventListeners();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { EventDispatch::UnRegister(this); }
  /// Back from another app: an enabled video button is switched off and on, resetting its look.
  void OnApplicationFocus(bool hasFocus) override;
  void SetupItem(int32_t id, const HouseDataSO& definition, const HouseData& house);
  void CheckEnoughCoin();
  void SetInTutorial(bool tutorial);
  void CheckAds();
  void SetWatchAdsAvail(bool available);
  void OnClickBuy();
  void OnClickWatchAds();
  void ShowDecorAnim();

 private:
  int internetToken_ = 0;
};

class UIUpgradeHouse : public UIView {
 public:
  engine::Ref<engine::Button> _btnCancel, _btnRefreshAll;
  /// The cell template's name and the cells' parent.
  std::string decorItemTemplate = "DecorItem";
  engine::Ref<engine::Transform> _listDecor;
  engine::Ref<TextChangeTimeZell> _textChangeTime;
  engine::Ref<engine::GameObject> _dialogUpgrade;
  engine::Ref<engine::RectTransform> positionForTutorialBubble;
  std::function<void(int32_t)> OnUpgradeHouse;
  HouseData* _houseData = nullptr;
  const HouseDataSO* _houseDataSO = nullptr;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnShow() override;
  /// Back from another app: an enabled refresh button is switched off and on, resetting its look.
  void OnApplicationFocus(bool hasFocus) override;
  void SetHouseId(const std::string& houseId);
  void Refresh();
  /// Seconds left on the countdown to the next offer draw.
  float GetTimeLeft() const;
  void SetUpTime();
  void CheckInternetToUpdateButtonsLayout();
  void UpdateButtonsLayout(bool hasInternet);
  void OnClickCancel();
  void OnClickRefresh();
  /// The cells now shown.
  std::vector<DecorItem*> Cells() const;
#ifdef VEXLO_DEV_TOOLS
  /// Developer tool: reports the first decor not yet bought.
  void CheatUnlockDecor();
#endif

 private:
  void SetUpList(const std::vector<int32_t>& offers);
  int internetToken_ = 0;
};

/// The internet is there as far as the buttons know: the Wi-Fi is on and the last check succeeded.
bool CityHasInternet();
/// A button's look greyed (its grayscale component) or not.
void GreyButton(engine::Button* button, bool grey);
/// An active, enabled button switched off and on again, which resets its look.
void ResetButtonLook(engine::Button* button);

}  // namespace Vexlo
