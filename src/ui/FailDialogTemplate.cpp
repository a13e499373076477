// The fail dialog's template: the title images and revive texts, the warning, the emoji with its
// looks, the revive and replay buttons and the race strip. Laid out for a 1000 x 2000 canvas;
// fields are set while the root is inactive, so Awake finds them.
#include "core/TypeName.h"
#include "ui/ResultDialogParts.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SkeletonGraphic.h"
#include "live/RaceProgress.h"
#include "ui/FailDialog.h"

namespace Vexlo {
namespace {

using namespace ResultDialogParts;

// Must run while the dialog's root is still inactive: AddComponent comes before the
// emojiSkeletonGraphic assignment, so on an active object the controller could wake without its
// graphic.
void BuildEmoji(FailDialog& dialog, engine::Transform* panel) {
  engine::GameObject* object = engine::CreatePlacedUi("emoji", panel, {0, 380}, {420, 420});
  auto* graphic = object->AddComponent<engine::SkeletonGraphic>();
  dialog.emoji = object->AddComponent<EmojiController>();
  dialog.emoji->emojiSkeletonGraphic = graphic;
  // A zero-size holder, switched off before anything is put in it, so the look templates beneath
  // stay undrawn and asleep while the dialog itself is active.
  engine::GameObject* looks = engine::CreatePlacedUi("EmojiLooks", panel, {0, 0}, {0, 0});
  looks->SetActive(false);
  // These go to hitHumanEmoji and the next pair to defaultEmoji; the two lists stay separate
  // although their templates share one holder.
  for (const EmojiLook& look : {EmojiLook{"EmojiScared", "appear", "disappear", "idle", 0.5f, 0.4f, 1.2f},
                                EmojiLook{"EmojiDizzy", "appear", "disappear", "idle", 0.6f, 0.4f, 1.0f}})
    dialog.hitHumanEmoji.emplace_back(MakeEmojiTemplate(look, looks->transform()));
  for (const EmojiLook& look : {EmojiLook{"EmojiSad", "appear", "disappear", "idle", 0.5f, 0.35f, 1.2f},
                                EmojiLook{"EmojiCry", "appear", "disappear", "idle", 0.6f, 0.4f, 1.4f}})
    dialog.defaultEmoji.emplace_back(MakeEmojiTemplate(look, looks->transform()));
}

// Builds the tree top down with the root switched off, fills the dialog's fields along the way,
// and switches the root on last.
engine::GameObject* BuildFailDialog(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi("FailDialog", parent);
  root->SetActive(false);
  root->AddComponent<engine::CanvasGroup>();
  auto* dialog = root->AddComponent<FailDialog>();
  engine::GameObject* panel = engine::CreatePlacedUi("Panel", root->transform(), {0, 0}, {900, 1500});
  panel->AddComponent<engine::Image>()->SetSprite("PanelFail");
  engine::Transform* t = panel->transform();
  // Both titles take the same rectangle, so they cover each other when shown together. List order
  // fixes the indices: 0 is LevelFail with sprite "TitleLevelFail", 1 is OutOfMoves.
  for (const char* name : {"LevelFail", "OutOfMoves"}) {
    engine::GameObject* image = engine::CreatePlacedUi(name, t, {0, 640}, {700, 160});
    image->AddComponent<engine::Image>()->SetSprite(std::string("Title") + name);
    dialog->_imgTitles.emplace_back(image);
  }
  // Four texts stacked on one spot; their order here is their index in _txtTitleReplay, so append
  // new ones rather than inserting.
  for (const char* name : {"Revive", "ReviveSecs", "ReviveMove", "ReviveSecsMove"})
    dialog->_txtTitleReplay.emplace_back(Label(std::string("_txtTitle") + name, t, {0, 120}, {760, 180}, 56));
  BuildEmoji(*dialog, t);
  dialog->warningText = Label("warningText", t, {0, -60}, {800, 160}, 48);
  dialog->timeOutString = {"Time's up!", "The clock beat you this time.", "Out of time, so close!",
                           "Faster next time!"};
  dialog->reviveButton = Press("reviveButton", t, {0, -300}, {520, 160}, "ButtonGreen", "Revive");
  // A child of the revive button, so {180, 0} is relative to it and the cost moves and hides with
  // the button.
  dialog->reviveCostText = Label("reviveCostText", dialog->reviveButton->transform(), {180, 0}, {140, 90}, 44);
  dialog->replayButton = Press("replayButton", t, {0, -500}, {400, 130}, "ButtonGray", "Replay");
  // Hangs from the root, not the panel, and so clears the panel's top edge: 860 - 70 = 790 against
  // 1500 / 2 = 750.
  engine::GameObject* race = engine::CreatePlacedUi("_raceProgressCanvas", root->transform(), {0, 860}, {900, 140});
  dialog->_raceProgressCanvas = race->AddComponent<engine::CanvasGroup>();
  // The strip starts transparent but active; showing it means raising this alpha.
  dialog->_raceProgressCanvas->SetAlpha(0);
  RaceProgress::Build(race->transform());
  // Has to stay after the last field assignment, since activation is what lets Awake run.
  root->SetActive(true);
  return root;
}

}  // namespace

void RegisterFailDialogTemplate() {
  // The key comes from the class name, so renaming FailDialog changes the name the template is
  // registered under.
  engine::RegisterTemplate(std::string(TypeName<FailDialog>::Short()), BuildFailDialog);
}

}  // namespace Vexlo
