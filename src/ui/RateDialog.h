#pragma once
// Asks for a 1-to-5-star rating and sends satisfied players to the store page.
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/UiWidgets.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class RateDialog : public UIDialogBase {
 public:
  /// The remote switch: true sends only 4 and 5 stars to the store page.
  static constexpr const char* kRatingKey = "Rating";
  /// Opens a link with the platform's opener; tests replace it. Engine::Reset puts back the logging one.
  static inline std::function<void(const std::string& url)> OpenUrl;

  engine::Ref<engine::Button> submitButton, laterButton;
  engine::Button* DismissControl() const override { return laterButton.Get(); }
  /// Five buttons named "1" to "5".
  std::vector<engine::Ref<engine::Button>> starButton;
  /// The five lit stars, in star order.
  std::vector<engine::Ref<engine::GameObject>> starShine;
  engine::Ref<engine::GameObject> ratePanel;
  engine::Ref<engine::Image> darkPanel;
  /// Chosen stars, 0..5.
  int numStar = 0;

  /// Wires submit, later and every star button.
  void Awake() override;
  /// Five stars; panel and later button at scale 0.
  void Setup() override;
  void Show() override;
  void Hide() override;
  /// Submit pressable above 0; numStar = n limited to 0..5; the first n stars lit.
  void SetStar(int n);
  /// SetStar with the number the button's object is named.
  void SetupStar(engine::Button* button);
  /// Opens the store page link of the game's defines.
  static void OpenStoreRating();
  /// Marks the profile rated; opens the store page unless "Rating" holds and fewer than 4 stars; hides.
  void Submit();
  void Later();
};

}  // namespace Vexlo
