#include "live/LeagueDialogs.h"

#include "core/TypeName.h"
#include "live/LeaderboardProfileData.h"
#include "ui/DialogMainMenu.h"

namespace Vexlo {

void TrophyLeagueTutorialDialog::Awake() {
  TitledDialog::Awake();
  engine::Ref<TrophyLeagueTutorialDialog> self(this);
  if (_btnClose) _btnClose->onClick.AddListener([self] {
    if (self) self->OnConfirm();
  });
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
