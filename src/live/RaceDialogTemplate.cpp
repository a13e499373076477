// The race dialog's template: a dark shade with the coin counter, and the three panels, each a
// 900 x 1300 card laid out for the 1000 x 2000 canvas.
#include "core/TypeName.h"
#include "engine/Effects.h"
#include "engine/Layout.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "live/RaceDialogManager.h"
#include "live/RacePanels.h"
#include "ui/ButtonInternetStatus.h"
#include "ui/ResultDialogParts.h"
#include "ui/TextChangeTimeZell.h"

namespace Vexlo {
namespace {

using ResultDialogParts::Label;
using ResultDialogParts::Picture;
using ResultDialogParts::Press;

constexpr engine::Vector2 kCard{900, 1300};
constexpr int kRows = 5;  // one standing row per racer

std::string Term(const char* key) { return engine::Localization::Get(key); }

// Returns the card switched off, and it stays off when the root is switched on at the end of the
// build; SetupUIRaceDialog later activates the one of the race state. The panels act as soon as
// they are enabled, the invitation stamping its record and the result paying its prize, so a card
// left on here would do that in the wrong state.
engine::GameObject* Card(const std::string& name, engine::Transform* parent) {
  engine::GameObject* card = engine::CreatePlacedUi(name, parent, {0, 0}, kCard);
  card->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.3f, 1});
  Label("Title", card->transform(), {0, 560}, {700, 110}, 72, Term("TXT_RACE_TITLE"));
  card->SetActive(false);
  return card;
}

void BuildStart(RaceDialogManager& dialog, engine::Transform* root) {
  engine::GameObject* card = Card("UIStartRace", root);
  engine::Transform* t = card->transform();
  auto* panel = card->AddComponent<UIStartRace>();
  panel->_particle =
      engine::CreatePlacedUi("Particles", t, {0, 420}, {600, 200})->AddComponent<engine::ParticleSystem>();
  panel->_txtNotice = Label("_txtNotice", t, {0, 320}, {820, 200}, 44);
  Picture("Clock", t, {-180, 130}, {90, 90}, "IconClock");
  panel->_txtDuration = Label("_txtDuration", t, {40, 130}, {320, 90}, 56);
  panel->_btnGo = Press("_btnGo", t, {0, -220}, {420, 150}, "DialogButton", Term("TXT_RACE_GO"));
  // Placed under Go rather than under the card, so the video icon follows the button when Go
  // scales in.
  panel->_imgAds = Picture("_imgAds", panel->_btnGo->transform(), {160, 45}, {70, 70}, "IconVideo");
  panel->_btnGoInternet = panel->_btnGo->gameObject()->AddComponent<ButtonInternetStatus>();
  panel->_btnNoThanks = Press("_btnNoThanks", t, {0, -430}, {360, 100}, "ButtonClear", "");
  panel->_txtNoThanks = Label("_txtNoThanks", panel->_btnNoThanks->transform(), {0, 0}, {340, 90}, 40, Term("TXT_RACE_NO_THANKS"));
  dialog._uiStartRace = panel;
}

void BuildStandings(RaceDialogManager& dialog, engine::Transform* root) {
  engine::GameObject* card = Card("UIShowLevelRace", root);
  engine::Transform* t = card->transform();
  auto* panel = card->AddComponent<UIShowLevelRace>();
  panel->_txtNotice = Label("_txtNotice", t, {0, 450}, {820, 160}, 40);
  engine::Text* timeText = Label("_txtTimeLeft", t, {0, 350}, {400, 80}, 48);
  // The countdown component sits on the text's own object and is handed that same text to write
  // to; the panel keeps the component, not the text.
  panel->_txtTimeLeft = timeText->gameObject()->AddComponent<TextChangeTimeZell>();
  panel->_txtTimeLeft->_txtTimeRemain = timeText;
  // Row centres step down by 140 from 220: 220, 80, -60, -200 and -340. At 120 high, that leaves a
  // gap of 20 between rows.
  for (int i = 0; i < kRows; ++i) {
    engine::GameObject* row = engine::CreatePlacedUi("Racer" + std::to_string(i), t,
                                                     {0, 220.0f - 140.0f * static_cast<float>(i)}, {820, 120});
    row->AddComponent<engine::Image>()->SetColor({0.2f, 0.24f, 0.45f, 1});
    auto* racer = row->AddComponent<RacingManager>();
    racer->_imgArrow = Picture("_imgArrow", row->transform(), {-370, 0}, {50, 50}, "RaceArrow");
    racer->_txtName = Label("_txtName", row->transform(), {-200, 0}, {260, 80}, 40);
    engine::GameObject* bar = engine::CreatePlacedUi("_racingProgress", row->transform(), {120, 0}, {300, 30});
    bar->AddComponent<engine::Image>()->SetSprite("RaceBarBack");
    engine::GameObject* fill = engine::CreateStretchedUi("Fill", bar->transform());
    fill->AddComponent<engine::Image>()->SetSprite("RaceBarFill");
    racer->_racingProgress = bar->AddComponent<engine::Slider>();
    // The slider needs its fill rectangle to show a value. It is output only, so input is turned
    // off and the player can't drag a racer's bar.
    racer->_racingProgress->fillRect = engine::RectOf(fill);
    racer->_racingProgress->SetInteractable(false);
    racer->_txtLevel = Label("_txtLevel", row->transform(), {340, 0}, {100, 80}, 40);
    // Rows are added from the top down, because the standings pick a racer's row by its place:
    // entry 0 has to be the highest row.
    panel->_listRacing.emplace_back(racer);
  }
  panel->_racingContainer =
      engine::CreatePlacedUi("RacingContainer", t, {0, 0}, {0, 0})->AddComponent<RacingContainer>();
  panel->_btnContinue = Press("_btnContinue", t, {0, -520}, {420, 150}, "DialogButton", Term("TXT_RACE_CONTINUE"));
  dialog._uiShowLevel = panel;
}

// coinTarget lies outside the card: it is the icon of the dialog's coin counter, and the prize
// coins fly to it. It must live as long as the panel, which holds because both hang under the same
// root.
void BuildResult(RaceDialogManager& dialog, engine::Transform* root, engine::RectTransform* coinTarget) {
  engine::GameObject* card = Card("UIEndRace", root);
  engine::Transform* t = card->transform();
  auto* panel = card->AddComponent<UIEndRace>();
  // Both texts take the same spot, so just one of them should be visible for a given place.
  panel->_txtPrize = Label("_txtPrize", t, {0, 380}, {820, 200}, 48);
  panel->_txtNoPrize = Label("_txtNoPrize", t, {0, 380}, {820, 200}, 44);
  engine::GameObject* group = engine::CreatePlacedUi("_groupTrophy", t, {0, 80}, {600, 240});
  panel->_groupTrophy = group->AddComponent<engine::HorizontalLayoutGroup>();
  // The panel finds these two by child index, so the creation order matters: the reward text must
  // be child 0 and the trophy child 1.
  Label("Reward", group->transform(), {0, 0}, {200, 120}, 72);
  Picture("Trophy", group->transform(), {0, 0}, {220, 220}, "");
  panel->_rectCoinStart = engine::RectOf(engine::CreatePlacedUi("_rectCoinStart", t, {0, 80}, {10, 10}));
  panel->_rectCoinEnd = coinTarget;
  panel->_btnAwesome = Press("_btnAwesome", t, {0, -300}, {420, 150}, "DialogButton", Term("TXT_RACE_AWESOME"));
  panel->_btnTaptoContinue = Press("_btnTaptoContinue", t, {0, -480}, {600, 100}, "ButtonClear", "");
  Label("Text", panel->_btnTaptoContinue->transform(), {0, 0}, {580, 90}, 40, Term("TXT_RACE_TAP_CONTINUE"));
  dialog._uiEndRace = panel;
}

}  // namespace

void RaceDialogManager::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<RaceDialogManager>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi("RaceDialogManager", parent);
    // The tree is off while it is put together, so the dialog and its parts wake with their
    // references already set.
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
    auto* dialog = root->AddComponent<RaceDialogManager>();
    // The counter belongs to the root, not to a card, so it stays with whichever panel is open. It
    // is built ahead of the result panel, which needs its coin icon as the target.
    engine::GameObject* counter = engine::CreatePlacedUi("CoinCounter", root->transform(), {330, 900}, {260, 90});
    engine::Image* coin = Picture("coinImg", counter->transform(), {-90, 0}, {70, 70}, "Coin");
    dialog->coinImg = coin;
    dialog->coinAmountTxt = Label("coinAmountTxt", counter->transform(), {40, 0}, {170, 80}, 44);
    BuildStart(*dialog, root->transform());
    BuildStandings(*dialog, root->transform());
    BuildResult(*dialog, root->transform(), engine::RectOf(coin->gameObject()));
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
