// The win dialog's template: the panel with the emoji, the gift layout of the road-grid modes (gift
// bars, compliment slots, the coin claim with its multiplier bar), the claim layout of the bus-out
// and challenge wins, the continue button and the coin counter the flight lands on. Laid out for a
// 1000 x 2000 canvas; fields are set while the root is inactive, so Awake finds them.
#include <type_traits>

#include "core/TypeName.h"
#include "ui/ResultDialogParts.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SkeletonGraphic.h"
#include "live/RaceProgress.h"
#include "ui/WinDialog.h"

namespace Vexlo {
namespace {

using namespace ResultDialogParts;

// Builds one bar of either type and fills the fields both share: the owning object, the fill and
// the skin percentage label. The caller keeps the returned component, and through its transform
// can hang more pictures on the bar.
template <class Bar>
Bar* GiftBar(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  engine::GameObject* object = engine::CreatePlacedUi(name, parent, pos, {700, 70});
  object->AddComponent<engine::Image>()->SetSprite("GiftBarBack");
  auto* bar = object->AddComponent<Bar>();
  bar->_parent = object;
  bar->_progressFill = Picture("_progressFill", object->transform(), {0, 0}, {690, 60}, "GiftBarFill");
  // The type is set on the fill alone; the back image keeps its default, so it stays whole behind
  // a partly filled bar.
  bar->_progressFill->SetType(engine::Image::Type::Filled);
  bar->_percentageTxtSkin = Label("_percentageTxtSkin", object->transform(), {0, 0}, {300, 60}, 40);
  // The branch is dropped at compile time for the other bar type, which therefore need not have
  // these two fields. A plain if would require them of both. The labels lie on the same spot as
  // the skin percentage with the same size, so showing two at once would overlap their texts.
  if constexpr (std::is_same_v<Bar, GìftProcessMultiState>) {
    bar->_percentageTxtCoin = Label("_percentageTxtCoin", object->transform(), {0, 0}, {300, 60}, 40);
    bar->_percentageTxtSkinAtFull = Label("_percentageTxtSkinAtFull", object->transform(), {0, 0}, {300, 60}, 40);
  }
  return bar;
}

// The pointer over its five multiplier points, resting 0.15 s on each.
CoinMultiMove* MultiplierBar(engine::Transform* parent) {
  // The pointer and the five marks are all children of this bar and share y 60, so moving the
  // pointer onto a mark changes only its x.
  engine::GameObject* bar = engine::CreatePlacedUi("MultiplierBar", parent, {0, -40}, {700, 90});
  bar->AddComponent<engine::Image>()->SetSprite("MultiplierBar");
  engine::GameObject* pointer = engine::CreatePlacedUi("coinMultiMove", bar->transform(), {-280, 60}, {60, 70});
  pointer->AddComponent<engine::Image>()->SetSprite("MultiplierPointer");
  auto* move = pointer->AddComponent<CoinMultiMove>();
  // The label text and the stored value both come from this array, so what the player reads and
  // what the point carries cannot drift apart. The loop bound of 5 must change together with the
  // number of entries.
  const int values[] = {2, 3, 5, 3, 2};
  for (int i = 0; i < 5; ++i) {
    // Gives -280, -140, 0, 140 and 280. The first equals the pointer's own starting x, so the
    // pointer begins on point 0, and the outer marks stay inside the 700 wide bar.
    const float x = -280.0f + 140.0f * static_cast<float>(i);
    engine::GameObject* mark =
        engine::CreatePlacedUi("Point" + std::to_string(i), bar->transform(), {x, 60}, {120, 80});
    // The label hangs 60 below its mark, and the mark sits 60 above the bar's origin, so the text
    // lands at the bar's own height while the pointer stays above it.
    Label("Text", mark->transform(), {0, -60}, {120, 60}, 44, "x" + std::to_string(values[i]));
    move->points.push_back({values[i], 0.15f, mark->transform(), i});
  }
  // Comes after the loop because the list has to hold all five points first.
  move->CheckPoints();
  return move;
}

// Makes one emoji that is displayed and three looks that only serve as sources for it. The
// displayed one gets its graphic here by hand; the looks go into emojiList, from which the dialog
// can choose.
void BuildEmoji(WinDialog& dialog, engine::Transform* panel) {
  engine::GameObject* object = engine::CreatePlacedUi("emoji", panel, {0, 560}, {420, 420});
  auto* graphic = object->AddComponent<engine::SkeletonGraphic>();
  dialog.emoji = object->AddComponent<EmojiController>();
  dialog.emoji->emojiSkeletonGraphic = graphic;
  engine::GameObject* looks = engine::CreatePlacedUi("emojiList", panel, {0, 0}, {0, 0});
  // Switched off before the looks are built beneath it, so they are never shown themselves.
  // Activating this holder would put all three on the panel.
  looks->SetActive(false);
  for (const EmojiLook& look : {EmojiLook{"EmojiHappy", "appear", "disappear", "idle", 0.6f, 0.4f, 1.2f},
                                EmojiLook{"EmojiCool", "appear", "disappear", "idle", 0.5f, 0.35f, 1.0f},
                                EmojiLook{"EmojiParty", "appear", "disappear", "idle", 0.7f, 0.45f, 1.4f}})
    dialog.emojiList.emplace_back(MakeEmojiTemplate(look, looks->transform()));
}

// Builds the task slots and, above them, the two gift displays: the gold text with its coin
// target, and the environment tile. Gold text and tile occupy the same area (y 300 and 330), so
// they are alternatives rather than neighbours.
void BuildCompliments(WinDialog& dialog, engine::Transform* gift) {
  engine::GameObject* group = engine::CreatePlacedUi("_complimentTaskGroup", gift, {0, -120}, {860, 600});
  dialog._complimentTaskGroup = group->AddComponent<engine::CanvasGroup>();
  dialog._complimentTaskController = group->AddComponent<ComplimentTaskController>();
  // The slots stand at y 180, 30 and -120 for i = 0, 1 and 2. The index given to each slot equals
  // its place in the controller's list, so keep both in the same order.
  for (int i = 0; i < 3; ++i)
    dialog._complimentTaskController->listSlotCompeteTask.emplace_back(
        ComplimentTaskSlot::Build(group->transform(), i, {0, 180.0f - 150.0f * i}));
  // A bare rectangle without an image, used only as a position. It lies to the right of the gold
  // text, whose box ends at x 200, so arriving coins do not cover the number.
  dialog._targetCollectCoint =
      engine::RectOf(engine::CreatePlacedUi("_targetCollectCoint", group->transform(), {330, 300}, {80, 80}));
  dialog._txtHolderGold = Label("_txtHolderGold", group->transform(), {0, 300}, {400, 90}, 64);
  engine::GameObject* envGift = engine::CreatePlacedUi("_complimentEnvGift", group->transform(), {0, 330}, {260, 260});
  auto* tile = envGift->AddComponent<ComplimentEnvGift>();
  tile->_imgFrame = Picture("_imgFrame", envGift->transform(), {0, 0}, {260, 260}, "FrameLocked");
  tile->_imageIcon = Picture("_imageIcon", envGift->transform(), {0, 0}, {220, 220}, "");
  tile->_txtUnlockInShop = Label("_txtUnlockInShop", envGift->transform(), {0, -160}, {300, 50}, 32, "Unlock in shop");
  dialog._complimentEnvGift = tile;
}

// Makes the two bars that accompany the compliment tasks and the one that stands alone.
// _envProcess and _coinProcess have the same position and size, and so do the two icons over the
// lone bar, so one of each pair has to be hidden while the other shows.
void BuildGiftBars(WinDialog& dialog, engine::Transform* gift) {
  engine::GameObject* env = engine::CreatePlacedUi("_envProcess", gift, {0, 300}, {760, 200});
  dialog._imgEnvMask = Picture("_imgEnvMask", env->transform(), {330, 0}, {120, 120}, "");
  dialog._envGiftProcessComplimentAnim = GiftBar<GiftProcessAnim>("_envGiftProcessComplimentAnim", env->transform(), {0, 0});
  engine::GameObject* coin = engine::CreatePlacedUi("_coinProcess", gift, {0, 300}, {760, 200});
  dialog._coinProcess = coin;
  Picture("CoinGift", coin->transform(), {330, 0}, {120, 120}, "IconCoinPile");
  dialog._coinGiftProcessComplimentAnim = GiftBar<GiftProcessAnim>("_coinGiftProcessComplimentAnim", coin->transform(), {0, 0});
  dialog._envProcess = env;
  auto* alone = GiftBar<GìftProcessMultiState>("_progressGiftOnlyAnim", gift, {0, 100});
  dialog._imgEnvOnly = Picture("_imgEnvOnly", alone->transform(), {0, 160}, {240, 240}, "");
  dialog._imgCoinOnly = Picture("_imgCoinOnly", alone->transform(), {0, 160}, {240, 240}, "IconCoinPile");
  dialog._progressGiftOnlyAnim = alone;
}

// The amount and multiplier labels are children of their buttons, so they move and hide with them.
// They are kept in separate fields because the multiplied amount changes as the pointer moves,
// while the plain claim does not depend on it.
void BuildCoinClaim(WinDialog& dialog, engine::Transform* gift) {
  engine::GameObject* earn = engine::CreatePlacedUi("earnGiftGroup", gift, {0, 0}, {860, 700});
  dialog.earnGiftGroup = earn->AddComponent<engine::CanvasGroup>();
  engine::Transform* t = earn->transform();
  dialog.earnGiftIcon = engine::RectOf(Picture("earnGiftIcon", t, {0, 220}, {220, 220}, "IconCoinPile")->gameObject());
  dialog._txtCoinInFrame = Label("_txtCoinInFrame", t, {0, 90}, {400, 90}, 72);
  dialog.coinMultiMove = MultiplierBar(t);
  dialog.btnClaimMulti = Press("btnClaimMulti", t, {0, -200}, {520, 150}, "ButtonGreen", "");
  dialog._txtCoinGetMulti = Label("_txtCoinGetMulti", dialog.btnClaimMulti->transform(), {60, 0}, {260, 110}, 60);
  dialog._txtValueMulti = Label("_txtValueMulti", dialog.btnClaimMulti->transform(), {-140, 0}, {240, 110}, 52);
  dialog.btnClaim = Press("btnClaim", t, {0, -360}, {360, 110}, "ButtonGray", "");
  dialog._txtCoinGet = Label("_txtCoinGet", dialog.btnClaim->transform(), {0, 0}, {320, 90}, 52);
}

// Sits at the same panel position as giftGroup, so the two layouts replace each other. The icon
// and amount share the _holderCoin parent and can be hidden together without touching the claim
// button.
void BuildBossLayout(WinDialog& dialog, engine::Transform* panel) {
  engine::GameObject* group = engine::CreatePlacedUi("bossModeGroup", panel, {0, -100}, {860, 700});
  dialog.bossModeGroup = group;
  engine::GameObject* holder = engine::CreatePlacedUi("_holderCoin", group->transform(), {0, 150}, {600, 240});
  dialog._holderCoin = holder;
  dialog.bossGiftIcon = engine::RectOf(Picture("bossGiftIcon", holder->transform(), {-120, 0}, {200, 200}, "IconCoinPile")->gameObject());
  dialog.coinTextBoss = Label("coinTextBoss", holder->transform(), {140, 0}, {300, 110}, 80);
  dialog.bossClaimButton = Press("bossClaimButton", group->transform(), {0, -200}, {440, 150}, "ButtonGreen", "Claim");
}

// Everything built here hangs below the panel's canvas group, so one alpha fades it all. Offsets
// add up through the parents: btnClaim at y -360 inside earnGiftGroup (0) inside giftGroup (-100)
// ends up at -460, clear of the continue button at -760.
void BuildPanel(WinDialog& dialog, engine::GameObject* root) {
  engine::GameObject* panel = engine::CreatePlacedUi("panel", root->transform(), {0, 0}, {1000, 2000});
  dialog.panel = panel->AddComponent<engine::CanvasGroup>();
  engine::Transform* t = panel->transform();
  Label("Title", t, {0, 820}, {800, 140}, 96, "Level Complete!");
  BuildEmoji(dialog, t);
  engine::GameObject* gift = engine::CreatePlacedUi("giftGroup", t, {0, -100}, {900, 900});
  dialog.giftGroup = gift;
  BuildGiftBars(dialog, gift->transform());
  BuildCompliments(dialog, gift->transform());
  BuildCoinClaim(dialog, gift->transform());
  BuildBossLayout(dialog, t);
  dialog.continueButton = Press("continueButton", t, {0, -760}, {440, 140}, "ButtonGreen", "Continue");
  engine::GameObject* x3 = engine::CreatePlacedUi("getX3Button", t, {0, -600}, {360, 120});
  x3->AddComponent<engine::Image>()->SetSprite("ButtonGreen");
  dialog.getX3ButtonText = Label("getX3ButtonText", x3->transform(), {0, 0}, {320, 100}, 52, "x3");
  // Starts hidden and has to be switched on by the dialog. It carries an image and a label here
  // but no button component.
  x3->SetActive(false);
  dialog.getX3Button = x3;
  dialog.coinImage = engine::RectOf(Picture("coinImage", t, {0, 420}, {120, 120}, "IconCoin")->gameObject());
  engine::GameObject* race = engine::CreatePlacedUi("_raceProgressCanvas", t, {0, 680}, {900, 140});
  dialog._raceProgressCanvas = race->AddComponent<engine::CanvasGroup>();
  // The race strip is hidden by alpha while its object stays active, unlike the particles below,
  // which are switched off. Showing it means raising the alpha, not activating it.
  dialog._raceProgressCanvas->SetAlpha(0);
  RaceProgress::Build(race->transform());
  dialog._particleWin = engine::CreatePlacedUi("_particleWin", t, {0, 600}, {900, 500});
  dialog._particleWin->SetActive(false);
  dialog._safeArea = engine::CreatePlacedUi("_safeArea", t, {0, 0}, {1000, 2000});
}

// Hangs on the root instead of the panel, so the counter stays visible while the panel's own group
// fades. coinAmountTxt is not declared by WinDialog but inherited, so the base class works with
// the same label.
void BuildCounter(WinDialog& dialog, engine::GameObject* root) {
  engine::GameObject* counter = engine::CreatePlacedUi("CoinCounter", root->transform(), {300, 900}, {320, 100});
  counter->AddComponent<engine::Image>()->SetSprite("CounterBack");
  dialog.coinRect = engine::RectOf(Picture("coinRect", counter->transform(), {-120, 0}, {90, 90}, "IconCoin")->gameObject());
  dialog.coinAmountTxt = Label("coinAmountTxt", counter->transform(), {40, 0}, {220, 90}, 56);
}

engine::GameObject* BuildWinDialog(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi("WinDialog", parent);
  root->SetActive(false);
  // This group covers the whole dialog, counter included, and is separate from the one stored in
  // the dialog's panel field.
  root->AddComponent<engine::CanvasGroup>();
  auto* dialog = root->AddComponent<WinDialog>();
  BuildPanel(*dialog, root);
  BuildCounter(*dialog, root);
  // Must stay after both builders: a field filled later would still be empty when the dialog wakes
  // and wires its buttons.
  root->SetActive(true);
  return root;
}

}  // namespace

// Hands over the builder function, not a finished dialog, so registering creates no objects. The
// key is derived from the type and follows a rename of the class, whereas the root object's name
// is a separate literal.
void RegisterWinDialogTemplate() {
  engine::RegisterTemplate(std::string(TypeName<WinDialog>::Short()), BuildWinDialog);
}

}  // namespace Vexlo
