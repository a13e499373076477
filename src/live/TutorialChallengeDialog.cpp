#include "live/TutorialChallengeDialog.h"

#include "core/TypeName.h"

namespace Vexlo {

void TutorialChallengeDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<TutorialChallengeDialog>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<TutorialChallengeDialog>("TutorialChallengeDialog", parent, "How to play challenges");
  });
}

}  // namespace Vexlo
