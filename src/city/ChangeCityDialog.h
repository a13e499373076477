#pragma once
// The city chooser behind the home screen's "City" tab, and the city entries it lists.
#include <string>

#include "engine/Json.h"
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

class ChangeCityDialog : public TitledDialog {
 public:
  /// The HUD marked as changing scene, the city's scene entered, the banner shown.
  static void ChangeCity(const CityInfoSO& cityData);
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
};

}  // namespace Vexlo
