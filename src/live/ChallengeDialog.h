#pragma once
// The challenge chooser the HUD's challenge button opens: a row of level items per difficulty
// (normal, hard). Tapping an item hides the chooser and switches the HUD to that challenge.
#include <cstdint>
#include <vector>

#include "game/GameController.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

/// One level item of the chooser.
struct ChallengeItem {
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _txtLevel;
  ChallengeDifficulty difficulty = ChallengeDifficulty::Normal;
  /// The challenge number from 0.
  int32_t level = 0;
};

class ChallengeDialog : public TitledDialog {
 public:
  /// Items per difficulty row.
  static constexpr int32_t kItemsPerRow = 5;

  std::vector<ChallengeItem> _items;
  /// The pointer of the challenge tutorial at the first item.
  engine::Ref<engine::GameObject> _unlockPointer;

  /// The items wired to OnClickLevel; the level count of each difficulty read once.
  void Awake() override;
  /// Labels and visibility of the items from the level lists and the results, then the base.
  void Show() override;
  /// From transparent, fading in over 0.35 s (OutSine), then the base show.
  void ShowWithFade();
  /// True shows the tutorial pointer and holds the items; false hides it, frees them and, when it was
  /// showing, gives the home screen its buttons back.
  void TutorialUnlockVisibility(bool status);
  /// A running tutorial pointer ends with the chooser, then the base hide.
  void Hide() override;
  /// The button sound, the chooser hidden and the HUD's switch to that challenge started.
  void OnClickLevel(ChallengeDifficulty difficulty, int32_t level);
  /// The dialog template.
  static void RegisterTemplate();

 private:
  void RefreshItem(const ChallengeItem& item) const;
  int32_t levelCount_[2] = {0, 0};
};

}  // namespace Vexlo
