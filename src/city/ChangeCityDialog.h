#pragma once
// The city chooser behind the home screen's "City" tab: the home city scroller at its top, which
// pages through the city icons (the first city enterable, the others "Coming Soon"), and a list
// with one entry per further city.
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/ScrollRect.h"
#include "engine/UiWidgets.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

/// One city: its name, icon, id and the scene that holds it.
struct CityInfoSO {
  std::string CityName = "City 1";
  std::string CityIcon;
  int32_t CityID = 0;
  std::string SceneCityName = "BuildCity 1";
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CityInfoSO, CityName, CityIcon, CityID, SceneCityName)
};

/// One page of the scroller: a name and the icons shown open and locked.
struct IconCityData {
  std::string _cityName;
  std::string _iconCity, _iconCityLock;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(IconCityData, _cityName, _iconCity, _iconCityLock)
};

/// The chooser's data: every city (the first is the home screen's own city) and the scroller's pages.
struct ChangeCityDialogSettings {
  std::vector<CityInfoSO> _listCityInfoSO;
  std::vector<IconCityData> _listCityDatas;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ChangeCityDialogSettings, _listCityInfoSO, _listCityDatas)
  /// The shipped settings; empty lists when they cannot be read.
  static ChangeCityDialogSettings Load();
  /// The first city, or the defaults without one.
  CityInfoSO FirstCity() const { return _listCityInfoSO.empty() ? CityInfoSO{} : _listCityInfoSO.front(); }
};

/// One entry of the chooser's list.
class CityInfo : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "CityInfo";
  engine::Ref<engine::Image> _imgCity, _imgNotification;
  engine::Ref<engine::Text> _txtCityName;
  CityInfoSO cityData;
  engine::Ref<engine::Button> btnGoToCity;
  bool accessible = true;
  /// The badge hidden; the icon and the name from the city.
  void Setup();
  static void RegisterTemplate();
};

/// The home city scroller: left and right page through the cities, go enters the first one.
class ScrollCity : public engine::Component {
 public:
  engine::Ref<engine::Button> _btnGoToCity, _btnGoToCityIcon, _btnLeft, _btnRight;
  engine::Ref<engine::Image> _imgIconCity;
  engine::Ref<engine::Text> _txtGoToCity, _txtNameCity;
  std::vector<IconCityData> _listCityDatas;
  int32_t _indexCity = 0;
  /// Supplied by the owner: go at page 0; and the page shown.
  std::function<void()> OnGoToCity;
  std::function<void(int32_t)> OnSetup;
  /// Left and right are ignored while false.
  bool IsEnable = true;

  /// The buttons wired; the icon enters the city unless the home city tutorial runs.
  void Start() override;
  /// Back to page 0.
  void OnEnable() override;
  /// The page shown: its icon (open at 0, locked elsewhere), name, go label and arrows.
  void SetupIconCity();
  void OnClickBtnLeft();
  void OnClickBtnRight();
  void OnClickBtnGoToCity();
  /// Go is interactable and not greyed only at page 0.
  void CheckInteractableBtnCity();
  void DisableAllButtons() { SetButtons(false, true); }
  void EnableAllButtons() { SetButtons(true, true); }
  void DisableButtonLeftRight() { SetButtons(false, false); }
  void EnableButtonLeftRight() { SetButtons(true, false); }

 private:
  void Step(int32_t delta);
  void SetButtons(bool on, bool all);
  bool _wired = false;
};

class ChangeCityDialog : public TitledDialog {
 public:
  /// A fully scrolled list reads below this vertical position.
  static constexpr float kEndOfList = 0.01f;
  /// An entry's height and the gap between entries, in UI units.
  static constexpr float kEntryHeight = 160.0f, kEntrySpacing = 16.0f;
  std::string _objCityItem = CityInfo::kTemplateName;
  std::vector<CityInfoSO> _listCityInfoSO;
  engine::Ref<engine::Transform> _transformContent;
  engine::Ref<engine::GameObject> _upperFade, _bottomFade;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<ScrollCity> _scrollCity;
  std::vector<engine::Ref<CityInfo>> _listCityInfo;

  /// The HUD marked as changing scene, the city's scene entered, the banner shown.
  static void ChangeCity(const CityInfoSO& cityData);
  /// One entry per city from index 1 on (the first is the scroller's), replacing any made before; the
  /// scroller's go wired to the first city; listens to "SetCityAccessible". Run by the template.
  void Bind();
  /// Each entry's button interactable exactly when the entry is accessible.
  void OnEnable() override;
  void OnDestroy() override;
  /// The entry of the scene just entered inaccessible, every other accessible.
  void SetCityAccessible(const std::string& citySceneName);
  /// The base hide, the HUD's buttons back, the city camera's UI mark cleared.
  void Hide() override;
  /// The lower fade shown; the upper one only at the end of the list.
  void ShowingBGFade();
  /// The dialog template: the scroller, the list and the close button.
  static void RegisterTemplate();

 private:
  void AddEntry(const CityInfoSO& city);
  void FitContent();
};

}  // namespace Vexlo
