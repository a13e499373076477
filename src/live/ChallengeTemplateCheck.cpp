// The challenge templates as the live check sees them: each one made under a phone-sized screen,
// its named parts where the game looks them up, and every drawn part with a real size and font.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"
#include "live/ChallengeDialog.h"
#include "live/LiveAssetCheck.h"
#include "live/TutorialChallengeDialog.h"
#include "live/TutorialDialogChallenge.h"
#include "ui/TutorialPointers.h"

namespace Vexlo {
namespace {

// TileProblem reads these by position in the item's layouts, in the same order as the values of
// the challenge State.
constexpr const char* kLayoutNames[] = {"LockedByLevel", "LockedByCoin", "UnlockedNotPlay", "Lose", "Win"};
// Paths start at the tile, and the first part of each is the layout that holds the button. No
// button is looked for in LockedByLevel.
constexpr const char* kTileButtons[] = {"LockedByCoin/_btnUnlock", "UnlockedNotPlay/_btnPlay", "Win/_btnPlayAgain",
                                        "Lose/_btnPlayLoseAgain"};

// Climbs from the part to the root and puts each name in front of the path. The root's own name is
// left out, so the root itself gives an empty path.
std::string PathOf(const engine::Transform* t, const engine::Transform* root) {
  std::string path;
  for (; t != nullptr && t != root; t = t->parent()) path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path;
}

// Every picture and label has an area, every label a font size.
std::string SizedParts(engine::GameObject* root) {
  for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>(true)) {
    const engine::Rect r = engine::RectOf(g->gameObject())->rect();
    if (r.width <= 0 || r.height <= 0) return PathOf(g->transform(), root->transform()) + " has no size";
    // A Text is itself a Graphic, so labels have already passed the size test above and the cast
    // only adds the font test.
    if (auto* text = dynamic_cast<engine::Text*>(g); text != nullptr && text->fontSize() <= 0)
      return PathOf(g->transform(), root->transform()) + " has no font size";
  }
  return {};
}

// An empty answer means the path exists. Callers put their own words in front, which gives for
// instance "Tile3 has no Win/_btnPlayAgain".
std::string Need(engine::Transform* root, const std::string& path) {
  return root->Find(path) != nullptr ? std::string() : "no " + path;
}

std::string TileProblem(engine::Transform* content, int index) {
  const std::string name = "Tile" + std::to_string(index);
  engine::Transform* tile = content->Find(name);
  auto* item = tile != nullptr ? tile->gameObject()->GetComponent<ChallengeItem>() : nullptr;
  if (item == nullptr) return "no tile " + name;
  // The same index reads kLayoutNames, so that table needs a name for each layout the item has.
  for (size_t s = 0; s < item->_layouts.size(); ++s)
    if (!item->_layouts[s] || item->_layouts[s]->name() != kLayoutNames[s]) return name + " has no layout " + kLayoutNames[s];
  for (const char* button : kTileButtons)
    if (std::string why = Need(tile, button); !why.empty()) return name + " has " + why;
  // These are tested through the item's own fields, because a child with the right name does not
  // prove that the field was set to it.
  if (!item->_holderPriceUnlockFree || !item->_holderPriceUnlockNormally || !item->_txtLevelNeedToUnlock)
    return name + " lacks a price holder or its lock text";
  return {};
}

// The first problem found is returned, and each test guards the ones after it: the panel must
// exist before its tabs are read, and the pointer before its parts are searched.
std::string ChallengeDialogProblem(engine::GameObject* root) {
  auto* dialog = root->GetComponent<ChallengeDialog>();
  ChallengePanel* panel = dialog != nullptr ? dialog->_challengePanel.Get() : nullptr;
  if (panel == nullptr) return "no panel";
  // Both tabs pass the same tests. The tile lists are taken by address, so the pairs do not copy
  // them.
  for (auto [content, tiles] : {std::pair{panel->_contentItemsNormal.Get(), &panel->ChallengeItemNormalObject},
                                std::pair{panel->_contentItemsHard.Get(), &panel->ChallengeItemHardObject}}) {
    // The count must be exactly kPageSize, the same step by which ChallengeSave works out the
    // first challenge of a page.
    if (content == nullptr || tiles->size() != static_cast<size_t>(ChallengeSave::kPageSize)) return "a tab without nine tiles";
    for (int i = 0; i < ChallengeSave::kPageSize; ++i)
      if (std::string why = TileProblem(content, i); !why.empty()) return content->gameObject()->name() + "/" + why;
  }
  if (!panel->_btnNormal || !panel->_btnHard || !panel->_scrollRectNomal) return "a tab button or the scroll is missing";
  const ChallengePanelLock* lock = panel->_ChallengePanelLock.Get();
  if (lock == nullptr || !lock->_panelNormalLocked || !lock->_panelHardLocked || !lock->_txtLevelNormalX ||
      !lock->_txtUnlockNormalProgress || !lock->_txtUnlockHardProgress || !lock->_imgFillProgressNormal ||
      !lock->_imgFillProgressHard)
    return "a lock panel lacks a part";
  engine::GameObject* pointer = dialog->_markerTouchChallenge.Get();
  if (pointer == nullptr) return "no pointer";
  for (const char* part : {"TutorialMask", "Hand", "MessagePanel"})
    if (std::string why = Need(pointer->transform(), part); !why.empty()) return "the pointer has " + why;
  // Find needs no test of its own here, because the loop above has already returned if
  // MessagePanel is missing; this line must stay after it.
  if (pointer->transform()->Find("MessagePanel")->gameObject()->GetComponent<TutorialContent>() == nullptr)
    return "the pointer's bubble cannot type";
  return SizedParts(root);
}

std::string TutorialDialogProblem(engine::GameObject* root) {
  auto* dialog = root->GetComponent<TutorialChallengeDialog>();
  if (dialog == nullptr || !dialog->_textWarning || !dialog->_iconWarning || !dialog->_btnTapToPlay)
    return "a text, icon or button is missing";
  return SizedParts(root);
}

std::string OverlayProblem(engine::GameObject* screen) {
  // The overlay is built straight onto the test screen and not instantiated by name, so it goes
  // away when the screen is destroyed.
  TutorialDialogChallenge* overlay = TutorialDialogChallenge::Build(screen->transform());
  if (!overlay->_challengeTutorialMask || !overlay->_challengeTutorialPanel || !overlay->_challengeTutorialHand)
    return "the mask, panel or hand is missing";
  return SizedParts(overlay->gameObject());
}

// Made under a 1080 x 1920 screen and gone again before the answer.
std::string OnScreen(const std::function<std::string(engine::GameObject*)>& check) {
  engine::GameObject* screen = engine::CreateUi("LiveCheckScreen");
  // The size is set before the check runs, so the parts made under the screen can be laid out
  // against it.
  engine::RectOf(screen)->SetSizeDelta({1080, 1920});
  std::string problem = check(screen);
  // The answer is a string of its own by now, so nothing in it refers to the objects destroyed
  // here.
  engine::DestroyImmediate(screen);
  return problem;
}

std::string TemplateProblem(const std::string& name, const std::function<std::string(engine::GameObject*)>& check) {
  // The captures by reference hold because OnScreen runs the check before it returns.
  return OnScreen([&](engine::GameObject* screen) {
    engine::GameObject* root = engine::Instantiate(name, screen->transform());
    return root != nullptr ? check(root) : "no template " + name;
  });
}

}  // namespace

std::vector<LiveCheck> ChallengeTemplateChecks() {
  // Templates must be registered before they are instantiated by name below. Asking first avoids a
  // second registration when one is already in place.
  if (!engine::HasTemplate("ChallengeDialog")) ChallengeDialog::RegisterTemplate();
  if (!engine::HasTemplate("TutorialChallengeDialog")) TutorialChallengeDialog::RegisterTemplate();
  // The checks run while this list is built, so each entry already carries its outcome, with an
  // empty text when no problem was found.
  return {{"challenge dialog template", TemplateProblem("ChallengeDialog", ChallengeDialogProblem)},
          {"challenge tutorial dialog template", TemplateProblem("TutorialChallengeDialog", TutorialDialogProblem)},
          {"challenge overlay template", OnScreen(OverlayProblem)}};
}

}  // namespace Vexlo
