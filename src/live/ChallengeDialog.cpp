#include "live/ChallengeDialog.h"

#include <string>

#include "core/TypeName.h"
#include "engine/RectTransform.h"
#include "game/GameAudioController.h"
#include "live/ChallengeDatabase.h"
#include "live/ChallengeSave.h"
#include "engine/Ease.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

constexpr ChallengeDifficulty kRows[] = {ChallengeDifficulty::Normal, ChallengeDifficulty::Hard};

const char* RowName(ChallengeDifficulty difficulty) {
  return difficulty == ChallengeDifficulty::Hard ? "_hardItems" : "_normalItems";
}

ChallengeItem MakeItem(engine::Transform* row, ChallengeDifficulty difficulty, int32_t level) {
  engine::GameObject* object = engine::CreateUi("Level" + std::to_string(level), row);
  engine::RectOf(object)->SetSizeDelta({150, 150});
  engine::RectOf(object)->SetAnchoredPosition({-340.0f + 170.0f * static_cast<float>(level), 0});
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite("ChallengeTile");
  image->SetColor(difficulty == ChallengeDifficulty::Hard ? engine::Color{0.86f, 0.3f, 0.3f, 1}
                                                          : engine::Color{0.3f, 0.62f, 0.9f, 1});
  ChallengeItem item;
  item._button = object->AddComponent<engine::Button>();
  item._button->targetGraphic = image;
  engine::GameObject* label = engine::CreateUi("_txtLevel", object->transform());
  engine::RectOf(label)->SetSizeDelta({140, 120});
  item._txtLevel = label->AddComponent<engine::Text>();
  item._txtLevel->SetFontSize(40);
  item._txtLevel->SetRaycastTarget(false);
  item.difficulty = difficulty;
  item.level = level;
  return item;
}

void BuildRows(ChallengeDialog& dialog) {
  float y = 200;
  for (ChallengeDifficulty difficulty : kRows) {
    engine::GameObject* caption = engine::CreateUi(std::string(RowName(difficulty)) + "Title", dialog._pnlContent->transform());
    engine::RectOf(caption)->SetSizeDelta({800, 90});
    engine::RectOf(caption)->SetAnchoredPosition({0, y + 130});
    auto* text = caption->AddComponent<engine::Text>();
    text->SetText(difficulty == ChallengeDifficulty::Hard ? "Hard" : "Normal");
    text->SetFontSize(56);
    text->SetRaycastTarget(false);
    engine::GameObject* row = engine::CreateUi(RowName(difficulty), dialog._pnlContent->transform());
    engine::RectOf(row)->SetSizeDelta({860, 160});
    engine::RectOf(row)->SetAnchoredPosition({0, y});
    for (int32_t level = 0; level < ChallengeDialog::kItemsPerRow; ++level)
      dialog._items.push_back(MakeItem(row->transform(), difficulty, level));
    y -= 400;
  }
}

}  // namespace

void ChallengeDialog::Awake() {
  TitledDialog::Awake();
  if (std::optional<ChallengeDatabase> database = ChallengeDatabase::Load()) {
    for (ChallengeDifficulty difficulty : kRows)
      if (const ChallengeGroupDatabase* group = database->Group(difficulty))
        levelCount_[static_cast<int>(difficulty)] = static_cast<int32_t>(group->challengeData.size());
  }
  engine::Ref<ChallengeDialog> self(this);
  for (const ChallengeItem& item : _items) {
    if (!item._button) continue;
    item._button->onClick.AddListener([self, difficulty = item.difficulty, level = item.level] {
      if (self) self->OnClickLevel(difficulty, level);
    });
  }
}

void ChallengeDialog::Show() {
  for (const ChallengeItem& item : _items) RefreshItem(item);
  TitledDialog::Show();
}

void ChallengeDialog::ShowWithFade() {
  if (IsShowed()) return;
  if (canvasGroup) {
    canvasGroup->SetAlpha(0.0f);
    seqShow = engine::Sequence::Create();
    seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, 0.35f).SetEase(engine::EaseType::OutSine));
  }
  Show();
}

void ChallengeDialog::TutorialUnlockVisibility(bool status) {
  const bool wasShowing = _unlockPointer && _unlockPointer->activeSelf();
  if (_unlockPointer) _unlockPointer->SetActive(status);
  for (const ChallengeItem& item : _items)
    if (item._button) item._button->SetInteractable(!status || item.level == 0);
  if (status || !wasShowing) return;
  if (UIDialogController* dialogs = UIDialogController::Instance())
    if (auto* home = dialogs->GetDialog<DialogMainMenu>(false)) home->ListenChallengeTutorialCompleted();
}

void ChallengeDialog::Hide() {
  if (_unlockPointer && _unlockPointer->activeSelf()) TutorialUnlockVisibility(false);
  TitledDialog::Hide();
}

void ChallengeDialog::RefreshItem(const ChallengeItem& item) const {
  if (!item._button) return;
  const bool exists = item.level < levelCount_[static_cast<int>(item.difficulty)];
  item._button->gameObject()->SetActive(exists);
  if (!exists || !item._txtLevel) return;
  const ChallengeSave* save = ChallengeSave::Ins();
  const ChallengeSaveData* result = save != nullptr ? save->GetChallengeSaveData(item.difficulty, item.level) : nullptr;
  const bool won = result != nullptr && result->state == Game::Challenge::State::Win;
  item._txtLevel->SetText(std::to_string(item.level + 1) + (won ? "\nWon" : ""));
}

void ChallengeDialog::OnClickLevel(ChallengeDifficulty difficulty, int32_t level) {
  if (!IsShowed()) return;
  GameAudioController::PlayButtonAudio();
  TutorialUnlockVisibility(false);
  Hide();
  if (GameUIController* hud = GameUIController::Ins()) hud->SwitchClassicAndChallengeMode(difficulty, level);
}

void ChallengeDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<ChallengeDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = TitledDialog::BuildTemplate<ChallengeDialog>("ChallengeDialog", parent, "Challenges");
    auto& dialog = *root->GetComponent<ChallengeDialog>();
    BuildRows(dialog);
    engine::GameObject* pointer = engine::CreateUi("_unlockPointer", dialog._pnlContent->transform());
    engine::RectOf(pointer)->SetSizeDelta({120, 120});
    engine::RectOf(pointer)->SetAnchoredPosition({-340, 120});
    pointer->AddComponent<engine::Image>()->SetSprite("TutorialHand");
    pointer->SetActive(false);
    dialog._unlockPointer = pointer;
    return root;
  });
}

}  // namespace Vexlo
