// The HUD template: a 1080 x 1920 reference canvas with every group, label and button of the
// in-game HUD, each object named as the field that holds it.
#include <algorithm>

#include "busout/TutorialContentBusOut.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Layout.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/VariantPanels.h"
#include "ui/GameUIController.h"
#include "ui/UITouchHandler.h"

namespace Vexlo {
namespace {

// Components are red, green, blue and alpha. White is also passed for sprites that should keep
// their own colours, and the panel colour's 0.78 alpha lets the board show through.
constexpr engine::Color kLabelColour{1, 1, 1, 1};
constexpr engine::Color kPanelColour{0.09f, 0.12f, 0.22f, 0.78f};
constexpr engine::Color kButtonColour{0.16f, 0.42f, 0.85f, 1};

// Places a new UI object relative to one point of its parent. Both anchors are that same point, so
// the rectangle does not stretch with the parent and the size delta is its full size. The position
// is the offset from the point, x to the right and y upwards: anchor {0.5, 1} with position {0,
// -150} lies 150 below the middle of the parent's top edge.
engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos,
                         engine::Vector2 size) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  engine::RectTransform* rect = engine::RectOf(object);
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(pos);
  return object;
}

// Always anchored to the parent's centre, so the position is an offset from the middle. The text
// starts unset; callers with fixed words set them on the returned component.
engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                    int fontSize, engine::Color colour = kLabelColour) {
  auto* text = Rect(name, parent, {0.5f, 0.5f}, pos, size)->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetColor(colour);
  // Labels take no presses, so a caption does not get in the way of the button or input box
  // beneath it.
  text->SetRaycastTarget(false);
  return text;
}

// Unlike Label it leaves the raycast setting alone. A picture that must let presses through has to
// say so itself, as the fade images in BuildHud do.
engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos,
                       engine::Vector2 size, const std::string& sprite, engine::Color colour) {
  auto* image = Rect(name, parent, anchor, pos, size)->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(colour);
  return image;
}

/// A button with its own canvas group (the HUD fades it) and a caption.
engine::Button* HudButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos,
                          engine::Vector2 size, const std::string& caption) {
  engine::Image* image = Picture(name, parent, anchor, pos, size, "HudButton", kButtonColour);
  image->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // The caption shrinks to keep on one line of its button, with a margin each side. A short word's
  // letters are drawn wider than the engine's estimate of an average character.
  constexpr float kCaptionAdvance = 0.65f, kCaptionWidth = 0.9f;
  // "Challenge" on a 100-wide button gives 100 * 0.9 / (0.65 * 9) = 15, while "Home" on 140 gives
  // 48 and is clamped to 36. An empty caption counts as one character, which avoids a division by
  // zero.
  const int fits = static_cast<int>(size.x * kCaptionWidth / (kCaptionAdvance * std::max<size_t>(caption.size(), 1)));
  Label("Text", image->transform(), {0, 0}, size, std::clamp(fits, 12, 36));
  // Find goes by the object name given to Label on the line before, so the two strings must stay
  // the same.
  image->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->SetText(caption);
  return button;
}

// Builds the frame that the variant panels share. Panel has to be a component with the text and
// clock fields of GameplayUI, which Setup and SetTimerText write to later. The concrete type comes
// back, so the caller can go on to fill the fields that only its variant has.
template <class Panel>
Panel* VariantPanel(const std::string& name, engine::Transform* parent) {
  engine::GameObject* root = Rect(name, parent, {0.5f, 1}, {0, -150}, {900, 220});
  root->AddComponent<engine::Image>()->SetColor(kPanelColour);
  auto* panel = root->AddComponent<Panel>();
  panel->txtLevel = Label("txtLevel", root->transform(), {0, 60}, {800, 80}, 60);
  panel->txtTimeLeft = Label("txtTimeLeft", root->transform(), {120, -50}, {300, 70}, 52);
  panel->txtMoveLeft = Label("txtMoveLeft", root->transform(), {-220, -50}, {360, 70}, 48);
  panel->imgClock = Picture("imgClock", root->transform(), {0.5f, 0.5f}, {-40, -50}, {64, 64}, "Clock", kLabelColour);
  // Starts hidden because it takes up the same 900 x 220 place as the classic, boss and challenge
  // groups; two of them shown together would lie on top of each other.
  root->SetActive(false);
  return panel;
}

/// The emergency panel's icon, slider handle, gradient and first-time title; sprites from the catalogue.
void FreeTheBusUiParts(FreeTheBusUI& panel) {
  engine::Transform* t = panel.transform();
  const ShopDatabase* shop = ShopDatabase::Ins();
  // Without a catalogue a default-constructed set of looks takes its place, so the panel is still
  // built with all its objects.
  const FreeTheBusLooks looks = shop != nullptr ? shop->_freeTheBusLooks : FreeTheBusLooks{};
  panel._spriteBus = looks.spriteBus;
  panel._spriteFiretruck = looks.spriteFiretruck;
  panel._listEmo = looks.handleSprites;
  panel._imgMainCar = Picture("_imgMainCar", t, {0.5f, 0.5f}, {-380, 60}, {110, 110}, looks.spriteBus, kLabelColour);
  // The handle sits at the height of the slider fill, 12 above the panel's lower edge. That fill
  // is 800 wide and ends 400 right of the middle, so x = 380 puts the handle 20 inside its right
  // end. The sprite list may be empty, and front() on an empty list is undefined, hence the check.
  panel._imgHandle = Picture("_imgHandle", t, {0.5f, 0}, {380, 12}, {56, 56},
                             looks.handleSprites.empty() ? "" : looks.handleSprites.front(), kLabelColour);
  engine::GameObject* gradient = Rect("topPanelGradient", t, {0.5f, 1}, {0, 60}, {1080, 120});
  gradient->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.35f});
  gradient->SetActive(false);
  panel.topPanelGradient = gradient;
  engine::GameObject* title = Rect("_tutorialUiFETC", t, {0.5f, 0}, {0, -140}, {900, 160});
  auto* tutorial = title->AddComponent<TutorialUiFETC>();
  // The group is on the title object itself, so one alpha value covers the text below it too.
  tutorial->_tileCanvasGroup = title->AddComponent<engine::CanvasGroup>();
  tutorial->_titleTutorial = Label("_titleTutorial", title->transform(), {0, 0}, {880, 150}, 52);
  // Hidden through alpha and not through SetActive: the object stays active and raising the alpha
  // is enough to show it.
  tutorial->_tileCanvasGroup->SetAlpha(0.0f);
  panel._tutorialUiFETC = tutorial;
}

// Returns the canvas group and not the object, since the group is what fades a banner; callers
// reach the object through it.
engine::CanvasGroup* Banner(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  engine::GameObject* root = Rect(name, parent, {0.5f, 0.5f}, pos, {900, 200});
  return root->AddComponent<engine::CanvasGroup>();
}

// The first bus-out level fades the HUD out and shows its banner and hand over the board: they
// keep their own looks, and presses go through them to the cars.
void OverFadedHud(engine::CanvasGroup& group) {
  group.SetIgnoreParentGroups(true);
  group.SetBlocksRaycasts(false);
}

// Builds the headings of all modes, one over the other, in a strip along the top edge. Everything
// hangs on safeAreaPanel, so moving that one rectangle moves all headings and the three top
// buttons. The classic, boss, challenge and bus-out groups are left active here, while the variant
// panels start hidden.
void BuildTopPanel(GameUIController& hud, engine::Transform* canvas) {
  engine::GameObject* top = engine::CreateUi("safeAreaPanel", canvas);
  engine::RectTransform* topRect = engine::RectOf(top);
  // Rect is not used because these anchors differ: they span the canvas from its left to its right
  // edge. Over such a span a width delta of 0 means the full canvas width, and the pivot on the
  // top edge makes the 420 of height hang downwards.
  topRect->SetAnchorMin({0, 1});
  topRect->SetAnchorMax({1, 1});
  topRect->SetPivot({0.5f, 1});
  topRect->SetSizeDelta({0, 420});
  hud.safeAreaPanel = topRect;
  engine::Transform* t = top->transform();

  engine::GameObject* classic = Rect("classicGroup", t, {0.5f, 1}, {0, -150}, {900, 220});
  hud.classicGroup = classic;
  engine::GameObject* levelPanel = Rect("_levelMovesGO", classic->transform(), {0.5f, 0.5f}, {0, 0}, {900, 220});
  levelPanel->AddComponent<engine::Image>()->SetColor(kPanelColour);
  // Background, level and moves share this canvas group, so they fade as one, apart from the group
  // object that holds them.
  hud._levelMovesGO = levelPanel->AddComponent<engine::CanvasGroup>();
  hud.levelWithMovesText = Label("levelWithMovesText", levelPanel->transform(), {0, 50}, {800, 90}, 64);
  hud.classicMovesText = Label("classicMovesText", levelPanel->transform(), {0, -55}, {800, 70}, 46);

  engine::GameObject* boss = Rect("bossGroup", t, {0.5f, 1}, {0, -150}, {900, 220});
  boss->AddComponent<engine::Image>()->SetColor(kPanelColour);
  hud.bossGroup = boss;
  hud.bossLevelText = Label("bossLevelText", boss->transform(), {0, 60}, {800, 80}, 60, {1.0f, 0.42f, 0.36f, 1});
  hud.bossMoveLeftText = Label("bossMoveLeftText", boss->transform(), {-220, -50}, {380, 70}, 46);
  hud.clockIcon = Picture("clockIcon", boss->transform(), {0.5f, 0.5f}, {60, -50}, {64, 64}, "Clock", kLabelColour);
  hud.bossTimeLeftText = Label("bossTimeLeftText", boss->transform(), {200, -50}, {220, 70}, 52);
  // Hangs below the boss panel's lower edge, with a canvas group of its own so that the warning
  // can fade while the panel stays. Its words are fixed here, and only the group is kept in a
  // field.
  engine::GameObject* alert = Rect("_alertCanvasGroup", boss->transform(), {0.5f, 0}, {0, -60}, {800, 70});
  hud._alertCanvasGroup = alert->AddComponent<engine::CanvasGroup>();
  Label("Text", alert->transform(), {0, 0}, {800, 70}, 36, {1.0f, 0.85f, 0.3f, 1})->SetText("Don't hit the cars!");

  engine::GameObject* challenge = Rect("challengeGroup", t, {0.5f, 1}, {0, -150}, {900, 220});
  challenge->AddComponent<engine::Image>()->SetColor(kPanelColour);
  hud.challengeGroup = challenge;
  // The timer row comes first: the very first challenge plays without one.
  engine::GameObject* timer = Rect("ChallengeTimer", challenge->transform(), {0.5f, 0.5f}, {0, -50}, {500, 80});
  // This clock is not stored in a field; it appears and disappears with the timer row it belongs
  // to.
  Picture("Clock", timer->transform(), {0.5f, 0.5f}, {-110, 0}, {64, 64}, "Clock", kLabelColour);
  hud.challengeTimeLeftText = Label("challengeTimeLeftText", timer->transform(), {60, 0}, {240, 70}, 52);
  hud._levelChallengeText = Label("_levelChallengeText", challenge->transform(), {0, 60}, {800, 80}, 60);

  // Holds a level label and nothing else, hence the smaller frame.
  engine::GameObject* busOut = Rect("busOutGroup", t, {0.5f, 1}, {0, -120}, {600, 140});
  busOut->AddComponent<engine::Image>()->SetColor(kPanelColour);
  hud.busOutGroup = busOut;
  hud._txtBusOutLevel = Label("_txtBusOutLevel", busOut->transform(), {0, 0}, {560, 100}, 64);

  // The shared frame comes first, because the parts added below need the panel's transform as
  // their parent.
  hud._freeTheBusUi = VariantPanel<FreeTheBusUI>("_freeTheBusUi", t);
  // The emergency panel adds the main cars left and the move slider under the moves.
  engine::Transform* ftec = hud._freeTheBusUi->transform();
  hud._freeTheBusUi->_textCurrentAmountMainCar = Label("_textCurrentAmountMainCar", ftec, {300, -50}, {200, 70}, 48);
  // 800 wide in a 900 frame leaves 50 free on each side. The position of the handle in
  // FreeTheBusUiParts is worked out from this width, so change them together.
  hud._freeTheBusUi->_sliderFill = Picture("_sliderFill", ftec, {0.5f, 0}, {0, 12}, {800, 24}, "", kButtonColour);
  FreeTheBusUiParts(*hud._freeTheBusUi);
  hud.FindCarUI = VariantPanel<Vexlo::FindCarUI>("FindCarUI", t);
  // The goal bar hangs under the find-car panel; its cards are laid out in a row, then dealt.
  engine::GameObject* goal = Rect("_findCarRequestUI", hud.FindCarUI->transform(), {0.5f, 0}, {0, -110}, {900, 180});
  auto* bar = goal->AddComponent<Vexlo::FindCarRequestUi>();
  engine::GameObject* cards = Rect("_cardContain", goal->transform(), {0.5f, 0.5f}, {0, 0}, {900, 180});
  // The rectangle, the layout group and the size fitter all sit on this one object, and the bar
  // holds a reference to each.
  bar->_cardContain = engine::RectOf(cards);
  bar->_layoutGroup = cards->AddComponent<engine::HorizontalLayoutGroup>();
  bar->_contentSizeFitter = cards->AddComponent<engine::ContentSizeFitter>();
  hud.FindCarUI->_findCarRequestUI = bar;
  hud.MslUI = VariantPanel<Vexlo::MslUI>("MslUI", t);
  // The stage label is the one field that this variant adds to the shared frame.
  hud.MslUI->_txtStage = Label("_txtStage", hud.MslUI->transform(), {300, -50}, {300, 70}, 48);

  // These hang on the strip and not on a mode's group, so they stay when a group is hidden. Replay
  // reaches from -60 down to -200 and pause starts at -240, which leaves 40 between the two.
  hud._btnClose = HudButton("_btnClose", t, {0, 1}, {100, -130}, {140, 140}, "Home");
  hud._btnReplay = HudButton("_btnReplay", t, {1, 1}, {-100, -130}, {140, 140}, "Replay");
  hud._btnPause = HudButton("_btnPause", t, {1, 1}, {-100, -300}, {120, 120}, "II");
}

void BuildSideButtons(GameUIController& hud, engine::Transform* canvas) {
  // Low on the left, between the banner strip and the board: a column over the board would hide
  // the cars of its left edge from the finger. Its foot clears the home screen's tab bar.
  engine::GameObject* side = Rect("SideButtons", canvas, {0, 0}, {90, 530}, {120, 580});
  engine::Transform* t = side->transform();
  // The buttons are 100 high and their centres 112 apart, so the gaps are 12. Five of them take 4
  // * 112 + 100 = 548 of the column's 580; a sixth needs a taller column and new offsets for all.
  const engine::Vector2 size{100, 100};
  hud._btnShop = HudButton("_btnShop", t, {0.5f, 0.5f}, {0, 224}, size, "Shop");
  hud._btnChallenge = HudButton("_btnChallenge", t, {0.5f, 0.5f}, {0, 112}, size, "Challenge");
  hud._btnBuildHouse = HudButton("_btnBuildHouse", t, {0.5f, 0.5f}, {0, 0}, size, "City");
  hud._btnDailyTask = HudButton("_btnDailyTask", t, {0.5f, 0.5f}, {0, -112}, size, "Tasks");
  hud._btnGacha = HudButton("_btnGacha", t, {0.5f, 0.5f}, {0, -224}, size, "Gacha");
}

// Each button is a sibling of its item and not a child of it, so the two repeat the same offset
// (-120 for hint, 120 for skip) and have to be moved together. The items are made first and so lie
// beneath the buttons; 200 against 180 wide leaves a border of 10 on either side.
void BuildBottomBar(GameUIController& hud, engine::Transform* canvas) {
  engine::GameObject* bar = Rect("_displayHintSkip", canvas, {0.5f, 0}, {0, 330}, {700, 180});
  auto* row = bar->AddComponent<DisplayBotButtonHomeScreen>();
  row->_horizontalLayoutGroup = bar->AddComponent<engine::HorizontalLayoutGroup>();
  // These repeat the width of the reference canvas and of the items below; a change to one of
  // those has to be made here as well.
  row->_widthScreenSize = 1080;
  row->_widthItemSize = 200;
  engine::GameObject* hintItem = Rect("HintItem", bar->transform(), {0.5f, 0.5f}, {-120, 0}, {200, 180});
  engine::GameObject* skipItem = Rect("SkipItem", bar->transform(), {0.5f, 0.5f}, {120, 0}, {200, 180});
  row->_hintItem = hintItem;
  row->_skipItem = skipItem;
  // Continues the 240 step of the other two items (-120, 120, 360). It is a bare rectangle: it
  // gets neither a background nor a button here.
  row->_blackHolderItem = Rect("BlackHoleItem", bar->transform(), {0.5f, 0.5f}, {360, 0}, {200, 180});
  hud._displayHintSkip = row;
  hintItem->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.25f});
  skipItem->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.25f});
  hud._btnHint = HudButton("_btnHint", bar->transform(), {0.5f, 0.5f}, {-120, 0}, {180, 160}, "Hint");
  hud.skipButton = HudButton("skipButton", bar->transform(), {0.5f, 0.5f}, {120, 0}, {180, 160}, "Skip");
  // Wired to a replay that has no effect; kept off screen.
  hud.replayButton = HudButton("replayButton", bar->transform(), {0.5f, 0.5f}, {0, -400}, {10, 10}, "");
  // The bar stands 330 above the bottom edge, so an offset of -400 ends up 70 below the screen.
  // Both buttons are also switched off, yet their fields are filled.
  hud._replayChallengeButton = HudButton("_replayChallengeButton", bar->transform(), {0.5f, 0.5f}, {0, -400}, {10, 10}, "");
  hud.replayButton->gameObject()->SetActive(false);
  hud._replayChallengeButton->gameObject()->SetActive(false);
}

// Creation order is drawing order, so the tap hand and the hint markers, made last, lie above the
// banners. Both tutorial banners share one place, 420 above the centre.
void BuildBanners(GameUIController& hud, engine::Transform* canvas) {
  engine::CanvasGroup* level1 = Banner("_tutorialLevel1", canvas, {0, 420});
  hud._tutorialLevel1 = TutorialContent::Build(level1->gameObject());

  engine::CanvasGroup* busOut = Banner("_tutorialLevelBusOut", canvas, {0, 420});
  OverFadedHud(*busOut);
  auto* busOutBanner = busOut->gameObject()->AddComponent<TutorialContentBusOut>();
  // The container fills the banner and each state fills the container, so all states cover the
  // same area and are meant to be shown one at a time.
  engine::GameObject* states = engine::CreateStretchedUi("States", busOut->transform());
  for (int step = 0; step < 5; ++step) {
    engine::GameObject* state = engine::CreateStretchedUi(TutorialContentBusOut::StateId(1, step), states->transform());
    // The id serves as object name and as state id, both taken from StateId, so the two cannot
    // drift apart. Steps run from 0 to 4; a further step needs a higher loop bound and a text
    // under its TermKey.
    state->AddComponent<UIComponentState>()->_id = TutorialContentBusOut::StateId(1, step);
    state->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.95f});
    Label("Text", state->transform(), {0, 0}, {860, 160}, 44, {0.16f, 0.18f, 0.27f, 1})
        ->SetText(engine::Localization::Get(TutorialContentBusOut::TermKey(1, step)));
  }
  // Added after the loop, when all five states are already in place under the same object.
  busOutBanner->_tutorialMultiState = states->AddComponent<UIComponentMultiState>();
  // The field wants a rectangle and not an image, hence the way through the game object. The arrow
  // sits 60 below the banner's lower edge.
  busOutBanner->_markerTutorialBusOut =
      engine::RectOf(Picture("_markerTutorialBusOut", busOut->transform(), {0.5f, 0}, {0, -60}, {80, 80}, "TutorialArrow",
                             {1.0f, 0.93f, 0.45f, 1})->gameObject());
  hud._tutorialLevelBusOut = busOutBanner;

  engine::CanvasGroup* moves = Banner("_tutorialMove", canvas, {0, 200});
  moves->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
  hud._tutorialMove = moves;
  // 860 inside the 900-wide banner keeps the script 20 away from the edge of the dark background
  // on both sides.
  engine::GameObject* script = Rect("_tutorialScript", moves->transform(), {0.5f, 0.5f}, {0, 0}, {860, 180});
  hud._tutorialScript = TutorialContent::Build(script);

  hud._tutorialDialogChallenge = TutorialDialogChallenge::Build(canvas);

  engine::GameObject* tapHand = Rect("_tutorialHandTouch", canvas, {0.5f, 0.5f}, {0, 0}, {160, 160});
  auto* touch = tapHand->AddComponent<TutorialHandTouch>();
  // The same dressing as in the registered hand and hint-marker templates, so a change in Dress
  // reaches all of them.
  TutorialHandTouch::Dress(tapHand, *touch);
  touch->Tag = 2;
  OverFadedHud(*tapHand->AddComponent<engine::CanvasGroup>());
  // Switched off last, once the hand is dressed and has its canvas group; it stays hidden until
  // something activates it.
  tapHand->SetActive(false);
  hud._tutorialHandTouch = touch;

  // Starts without markers: the pool creates them as its own children when a hint asks for one.
  // Its rectangle stretches over the whole canvas.
  engine::GameObject* pool = engine::CreateStretchedUi("_hintPool", canvas);
  hud._hintPool = pool->AddComponent<HintHandTouchPool>();
}

void BuildEffects(GameUIController& hud, engine::Transform* canvas) {
  engine::GameObject* extension = Rect("classicExtensionUI", canvas, {0.5f, 1}, {0, -330}, {400, 120});
  hud.classicExtensionUI = extension->AddComponent<engine::CanvasGroup>();
  hud.movePenaltyText = Label("movePenaltyText", extension->transform(), {0, 0}, {300, 80}, 52, {1.0f, 0.3f, 0.3f, 1});
  // The text is set once here and the label is hidden, so showing a penalty only takes activating
  // it.
  hud.movePenaltyText->SetText("-1");
  hud.movePenaltyText->gameObject()->SetActive(false);
  // Measured from the canvas centre like every Label: on the 1080 x 1920 reference the centre of
  // the text is 540 - 380 = 160 from the right edge and 960 - 860 = 100 from the top.
  hud.coinsAmountText = Label("coinsAmountText", canvas, {380, 860}, {260, 70}, 44);

  // 160 high and centred 80 above the bottom edge, so the strip stands exactly on that edge.
  engine::GameObject* strip = Rect("_bannerArea", canvas, {0.5f, 0}, {0, 80}, {1080, 160});
  auto* bannerArea = strip->AddComponent<BannerArea>();
  engine::GameObject* fill = engine::CreateStretchedUi("Strip", strip->transform());
  fill->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.35f});
  // The visible fill is a child of its own, so hiding it leaves the object that carries the
  // BannerArea component active.
  bannerArea->ObjBannerArea = fill;
  hud._bannerArea = bannerArea;
}

#ifdef VEXLO_DEV_TOOLS
// The box is the part that takes presses, since both labels on it ignore them. Text and
// placeholder have the same rectangle, so the hint stands exactly where the typing will appear.
engine::InputField* CheatInput(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                               const std::string& hint) {
  engine::Image* box = Picture(name, parent, {0.5f, 0.5f}, pos, {420, 90}, "InputBox", engine::Color::white());
  auto* field = box->gameObject()->AddComponent<engine::InputField>();
  field->targetGraphic = box;
  field->textComponent = Label("Text", box->transform(), {0, 0}, {400, 80}, 40, {0.1f, 0.1f, 0.1f, 1});
  engine::Text* placeholder = Label("Placeholder", box->transform(), {0, 0}, {400, 80}, 40, {0.5f, 0.5f, 0.5f, 1});
  placeholder->SetText(hint);
  field->placeholder = placeholder;
  return field;
}

// Developer builds only: a small toggle under the top panel and the panel it opens.
void BuildCheatPanel(GameUIController& hud, engine::Transform* canvas) {
  // The toggle is a child of the canvas and not of the holder; inside the holder it would vanish
  // with the panel and could not open it again. At -470 it clears the 420-high top strip.
  hud._btnEnableCheat = HudButton("_btnEnableCheat", canvas, {0.5f, 1}, {0, -470}, {100, 70}, "Dev");
  engine::GameObject* holder = Rect("_holderCheat", canvas, {0.5f, 0.5f}, {0, 300}, {900, 420});
  holder->AddComponent<engine::Image>()->SetColor(kPanelColour);
  engine::Transform* t = holder->transform();
  // The three rows lie 130 apart, each an input on the left with its button on the right.
  // WireCheatPanel connects these buttons to their handlers through the fields set here.
  hud._inputFieldCheatLevelClassic = CheatInput("_inputFieldCheatLevelClassic", t, {-180, 130}, "level or command");
  hud._btnGoLevelClaasicCheat = HudButton("_btnGoLevelClaasicCheat", t, {0.5f, 0.5f}, {260, 130}, {260, 90}, "Go");
  hud._inputFieldCheatLevelBoss = CheatInput("_inputFieldCheatLevelBoss", t, {-180, 0}, "boss level");
  hud._btnGoLevelBossCheat = HudButton("_btnGoLevelBossCheat", t, {0.5f, 0.5f}, {260, 0}, {260, 90}, "Boss");
  hud._inputFieldDailyRewardCheat = CheatInput("_inputFieldDailyRewardCheat", t, {-180, -130}, "reward day");
  hud._btnDailyRewardCheat = HudButton("_btnDailyRewardCheat", t, {0.5f, 0.5f}, {260, -130}, {260, 90}, "Daily");
  hud._holderCheat = holder;
  // Closed at first; OnClickEnableCheat flips this active state.
  holder->SetActive(false);
}
#endif

// Builds the whole HUD below one root object, and the order of the calls is the stacking order
// from bottom to top: press receiver, fade pictures, top strip, side buttons, bottom bar, banners,
// effects, the developer panel if wanted, and the black hole booster. The GameUIController is
// added before any child, because each builder writes its objects into the controller's fields.
// The caller receives the root.
engine::GameObject* BuildHud(engine::Transform* parent, bool withCheatPanel) {
  engine::GameObject* root = engine::CreateUi(GameUIController::kTemplateName, parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  auto* scaler = AddScreenScaler(root);
  // This group fades the whole HUD; children whose own group ignores its parents keep their look.
  auto* group = root->AddComponent<engine::CanvasGroup>();
  auto* hud = root->AddComponent<GameUIController>();
  hud->mainCanvas = canvas;
  hud->mainCanvasScaler = scaler;
  hud->mainPanel = engine::RectOf(root);
  hud->gameCanvas = group;
  engine::Transform* t = root->transform();
  // A press that reaches no control falls through to the board: the first, so the bottom-most,
  // child is a transparent full-screen receiver.
  engine::GameObject* touch = engine::CreateStretchedUi("TouchHandler", t);
  // An alpha of 0 makes the image invisible, but it has to be there, as presses are caught by
  // graphics.
  touch->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  touch->AddComponent<UITouchHandler>();
  // It takes presses even while the rest of the HUD is faded out and lets them through.
  touch->AddComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
  hud->_imgEnvFadeTopClassic = Picture("_imgEnvFadeTopClassic", t, {0.5f, 1}, {0, -300}, {1080, 600}, "FadeTop",
                                       engine::Color::white());
  hud->_imgEnvFadeTopBoss = Picture("_imgEnvFadeTopBoss", t, {0.5f, 1}, {0, -300}, {1080, 600}, "FadeTop",
                                    engine::Color::white());
  // The fade pictures lie above the press receiver and cover the top 600 of the screen. With
  // raycasts on they would swallow the presses meant for the board there.
  hud->_imgEnvFadeTopClassic->SetRaycastTarget(false);
  // Both fades occupy the same place, so just the classic one starts visible.
  hud->_imgEnvFadeTopBoss->gameObject()->SetActive(false);
  hud->_imgEnvFadeTopBoss->SetRaycastTarget(false);
  // The clock code reads its colours from the HUD when there is one, so they are given the same
  // defaults it uses without a HUD.
  hud->timeFreeColor = GameUIController::kDefaultTimeFreeColor;
  hud->timeOutColor = GameUIController::kDefaultTimeOutColor;
  BuildTopPanel(*hud, t);
  BuildSideButtons(*hud, t);
  BuildBottomBar(*hud, t);
  BuildBanners(*hud, t);
  BuildEffects(*hud, t);
#ifdef VEXLO_DEV_TOOLS
  // The parameter counts in developer builds alone; other builds leave the panel out whatever the
  // caller passes.
  if (withCheatPanel) BuildCheatPanel(*hud, t);
#else
  (void)withCheatPanel;
#endif
  // If the template cannot be instantiated the HUD is built without the booster and its field
  // stays unset.
  if (engine::GameObject* booster = engine::Instantiate(BlackHoleBooster::kTemplateName, t)) {
    booster->SetName("_btnBlackHoleBooster");
    engine::RectTransform* rect = engine::RectOf(booster);
    // The template's own placement is replaced: anchored to the lower right corner, 140 in from
    // the side and 560 up.
    rect->SetAnchorMin({1, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetSizeDelta({200, 200});
    rect->SetAnchoredPosition({-140, 560});
    // Stays hidden until it is activated from elsewhere.
    booster->SetActive(false);
    hud->_btnBlackHoleBooster = booster->GetComponent<BlackHoleBooster>();
  }
  return root;
}

}  // namespace

// Gives callers a HUD without going through the template registry and lets them choose the
// developer panel themselves.
engine::GameObject* GameUIController::Build(engine::Transform* parent, bool withCheatPanel) {
  return BuildHud(parent, withCheatPanel);
}

void GameUIController::RegisterTemplate() {
  // BuildHud instantiates this template, so it has to be known by the time the first HUD is made.
  BlackHoleBooster::RegisterTemplate();
#ifdef VEXLO_DEV_TOOLS
  // Being constexpr, the value can be used in the lambda below without a capture.
  constexpr bool kCheatPanel = true;
#else
  constexpr bool kCheatPanel = false;
#endif
  engine::RegisterTemplate(kTemplateName, [](engine::Transform* parent) { return BuildHud(parent, kCheatPanel); });
  // The hint pool instantiates its markers by this template's name.
  HintHandTouch::RegisterTemplate();
  TutorialHand::RegisterTemplate();
  engine::RegisterTemplate(TutorialHandTouch::kTemplateName, [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateUi(TutorialHandTouch::kTemplateName, parent);
    TutorialHandTouch::Dress(root, *root->AddComponent<Vexlo::TutorialHandTouch>());
    return root;
  });
  engine::RegisterTemplate(TutorialContent::kTemplateName, [](engine::Transform* parent) {
    // The same 900 x 200 as a Banner, so the content built on it gets the room it has inside the
    // HUD.
    engine::GameObject* root = Rect(TutorialContent::kTemplateName, parent, {0.5f, 0.5f}, {0, 0}, {900, 200});
    TutorialContent::Build(root);
    return root;
  });
}

}  // namespace Vexlo
