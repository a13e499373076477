#include "live/LeagueDialogs.h"

#include "core/TypeName.h"
#include "live/LeaderboardProfileData.h"
#include "ui/DialogMainMenu.h"

namespace Vexlo {

void TrophyLeagueTutorialDialog::Awake() {
  TitledDialog::Awake();
  // Confirm before the hide: the hide may end the pop-up queue, which reads the league flag.
  engine::Ref<TrophyLeagueTutorialDialog> self(this);
  if (_btnClose) {
    _btnClose->onClick.RemoveAllListeners();
    _btnClose->onClick.AddListener([self] {
      if (!self) return;
      self->OnConfirm();
      self->OnClickClose();
    });
  }
}

void TrophyLeagueTutorialDialog::OnConfirm() {
  DialogMainMenu::IsForceShowLEaderboard = true;
  if (LeaderboardProfileData* league = LeaderboardProfileData::Ins()) {
    league->IsShowTutorial = true;
    league->Save();
  }
}

void TrophyLeagueTutorialDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<TrophyLeagueTutorialDialog>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<TrophyLeagueTutorialDialog>("TrophyLeagueTutorialDialog", parent, "Trophy League");
  });
}

void LeaderboardCompletedDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<LeaderboardCompletedDialog>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<LeaderboardCompletedDialog>("LeaderboardCompletedDialog", parent, "Season Over");
  });
}

}  // namespace Vexlo
