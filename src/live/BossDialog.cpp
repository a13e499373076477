/*
 * Offers the boss level and turns one button press into play, later or skip. RegisterTemplate
 * builds the layout and fills the dialog's references, Awake connects the buttons, and Show
 * refreshes the trail reward and starts the opening animation. The handlers share IsPressed: Show
 * clears it and Press sets it, so one choice counts per showing. Play requests boss gameplay and
 * then hides, while Later and Skip go through ReturnHome, which queues the main menu fade before
 * hiding. Progress is read from UserProfileData, and Skip also writes to it.
 */
#include "live/BossDialog.h"

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Ease.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "game/CameraController.h"
#include "game/GameAudioController.h"
#include "engine/Transcript.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

std::vector<AnalyticsParameter> LevelParameter() {
  // The boss level is reported one higher than it is stored, so a stored 0 is sent as 1.
  return {{"level", static_cast<int64_t>(UserProfileData::Ins()->CurrentLevelBoss + 1)}};
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos, const std::string& caption) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  engine::RectOf(object)->SetSizeDelta({420, 150});
  engine::RectOf(object)->SetAnchoredPosition(pos);
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite("DialogButton");
  image->SetColor({0.98f, 0.62f, 0.18f, 1});
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = image;
  engine::GameObject* label = engine::CreateUi("Text", object->transform());
  engine::RectOf(label)->SetSizeDelta({400, 130});
  auto* text = label->AddComponent<engine::Text>();
  text->SetText(caption);
  text->SetFontSize(56);
  // The label takes no raycasts, so a tap on the caption lands on the button's own image.
  text->SetRaycastTarget(false);
  return button;
}

}  // namespace

void BossDialog::Awake() {
  UIDialogBase::Awake();
  // Starts fully transparent; the fade to 1 in Show makes the dialog visible.
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  engine::Ref<BossDialog> self(this);
  // Each listener holds a reference to the dialog and tests it at click time, so a click that
  // arrives after the dialog is gone does nothing.
  auto wire = [self](engine::Button* button, void (BossDialog::*action)()) {
    if (button) button->onClick.AddListener([self, action] {
      if (self) (self.Get()->*action)();
    });
  };
  wire(playButtonOnly.Get(), &BossDialog::OnClickPlay);
  // Both Play buttons share one handler, so it does not matter which of them a layout shows.
  wire(playButton.Get(), &BossDialog::OnClickPlay);
  wire(btnLater.Get(), &BossDialog::OnClickLater);
  wire(skipButton.Get(), &BossDialog::OnClickSkip);
}

// Finds the win thresholds around the current unlock step, or nothing when the step is outside the
// list. With thresholds {5, 12}, screen 0 gives 0 to 5, screen 1 gives 5 to 12, and screen 2 gives
// nothing because all steps are done.
std::optional<BossDialog::TrailStep> BossDialog::TrailProgress(int32_t screen, const std::vector<int32_t>& thresholds) {
  if (screen < 0 || screen >= static_cast<int32_t>(thresholds.size())) return std::nullopt;
  // A new record starts at step 1; a damaged 0 has no previous threshold.
  const int32_t previous = screen > 0 ? thresholds[static_cast<size_t>(screen - 1)] : 0;
  return TrailStep{previous, thresholds[static_cast<size_t>(screen)]};
}

void BossDialog::CheckShowTrailUnlock() {
  const ShopSave* shop = ShopSave::Ins();
  const ShopDatabase* db = ShopDatabase::Ins();
  const std::optional<TrailStep> step =
      shop && db ? TrailProgress(shop->TrailUnlockScreen, db->TrailUnlockLevel) : std::nullopt;
  // Exactly one of the two icons is on: the trail icon while a step remains, otherwise the plain
  // boss icon.
  if (iconBossLevel) iconBossLevel->SetActive(!step);
  if (iconTrailUnlock) iconTrailUnlock->SetActive(step.has_value());
  if (!step) return;
  // A step exists only when both shop and db were found, so they are used below without another
  // null test.
  const TrailStep trail = *step;
  const int32_t wins = UserProfileData::Ins()->BossWins;
  if (imgEnvUnlockMask) imgEnvUnlockMask->SetSprite(db->GetTrailIconOnScreen(shop->TrailUnlockScreen));
  if (txtGiftProcess) txtGiftProcess->SetText(std::to_string(wins) + " / " + std::to_string(trail.next));
  // The text shows total wins but the bar counts from the previous threshold. With 8 wins between
  // 5 and 12, the text reads "8 / 12" and the bar gets 3 of 7.
  if (giftProcessAnim) giftProcessAnim->SetValue(wins - trail.previous, trail.next - trail.previous);
}

void BossDialog::Show() {
  CheckShowTrailUnlock();
  // Makes the buttons usable again, since the press that closed the last showing left this set.
  IsPressed = false;
  FirebaseAnalyticsController::LogEventParams("HardLevelShow", LevelParameter());
  FirebaseAnalyticsController::LogEventByteBrew("HardLevelShow", nullptr);
  UserProfileData::Ins()->Save();
  seqShow = engine::Sequence::Create();
  // The icon must start at zero scale here, because its growth comes last in the sequence, after
  // both pauses and the fade.
  if (engine::GameObject* icon = bossIconGroup.Get()) icon->transform()->SetLocalScale(engine::Vector3::zero());
  seqShow.AppendInterval(kShowPause);
  if (canvasGroup) seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, kFadeSeconds));
  seqShow.AppendInterval(kShowPause);
  if (engine::GameObject* icon = bossIconGroup.Get())
    seqShow.Append(engine::Tweens::Scale(icon->transform(), kIconScale, kIconSeconds).SetEase(engine::EaseType::OutBack));
  seqShow.SetTarget(this);
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, 0.25f);
  UIDialogBase::Show();
}

void BossDialog::Hide() {
  // Hiding a dialog that is not shown does nothing, so no second closing animation starts.
  if (!IsShowed()) return;
  seqHide = engine::Sequence::Create();
  if (engine::GameObject* icon = bossIconGroup.Get())
    seqHide.Append(engine::Tweens::Scale(icon->transform(), 0.0f, kFadeSeconds).SetEase(engine::EaseType::InBack));
  // Join runs the fade together with the icon's shrinking, whereas Show plays its steps one after
  // another.
  if (canvasGroup) seqHide.Join(UiTween::Fade(canvasGroup.Get(), 0.0f, kFadeSeconds).SetEase(engine::EaseType::InSine));
  seqHide.SetTarget(this);
  if (GameUIController* hud = GameUIController::Ins()) hud->SetBannerAreaVisibility(false);
  UIDialogBase::Hide();
}

// The gate that every button handler passes first. The first press returns true, with a sound and
// a transcript line; later presses return false until the next Show, so a double tap or a tap on a
// second button cannot act twice.
bool BossDialog::Press(const char* action) {
  if (IsPressed) return false;
  IsPressed = true;
  GameAudioController::PlayButtonAudio();
  // The transcript records the classic level number, while the analytics events carry the boss
  // level.
  engine::Transcript::Write("boss", std::string(action) + " " + std::to_string(UserProfileData::Ins()->CurrentlevelClassic));
  return true;
}

void BossDialog::OnClickPlay() {
  if (!Press("play")) return;
  FirebaseAnalyticsController::LogEventParams("HardLevelPlay", LevelParameter());
  FirebaseAnalyticsController::LogEventByteBrew("HardLevelPlay", nullptr);
  if (CameraController* camera = CameraController::Existing()) camera->ZoomInCamToParking();
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToGameplay(EGameMode::Boss, true);
  DialogMainMenu::RemoveEndStackAction();
  Hide();
}

void BossDialog::OnClickLater() {
  if (!Press("later")) return;
  ReturnHome();
}

void BossDialog::OnClickSkip() {
  if (!Press("skip")) return;
  UserProfileData& profile = *UserProfileData::Ins();
  // Marks the boss offer at the current classic level as dealt with. Later leaves this value
  // alone, which is the only difference between the two choices apart from the logged word.
  profile.LastLevelClassicCompletedBossMode = profile.CurrentlevelClassic;
  ReturnHome();
}

void BossDialog::ReturnHome() {
  // Added before Hide so that the action is already in the list when hiding begins. It captures
  // nothing and looks the controller up when it runs, so it does not depend on this dialog.
  ListActionOnHide_Add([] {
    if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeShowMainMenuUI(0.25f);
  });
  Hide();
}

void BossDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<BossDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi("BossDialog", parent);
    // The root stays inactive until the layout is complete, because Awake connects only the
    // buttons whose references are already set.
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
    engine::GameObject* panel = engine::CreatePlacedUi("Panel", root->transform(), {0, 0}, {900, 1300});
    panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.3f, 1});
    auto* dialog = root->AddComponent<BossDialog>();
    engine::GameObject* title = engine::CreatePlacedUi("Title", panel->transform(), {0, 560}, {820, 120});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->SetText(engine::Localization::Get("TXT_BOSS_TITLE"));
    titleText->SetFontSize(80);
    titleText->SetColor({1.0f, 0.42f, 0.36f, 1});
    // The group pops to scale 30: its children are drawn at 1/30 of their final size.
    engine::GameObject* icons = engine::CreatePlacedUi("bossIconGroup", panel->transform(), {0, 300}, {12, 12});
    dialog->bossIconGroup = icons;
    engine::GameObject* plain = engine::CreatePlacedUi("iconBossLevel", icons->transform(), {0, 0}, {12, 12});
    plain->AddComponent<engine::Image>()->SetSprite("BossIcon");
    dialog->iconBossLevel = plain;
    // Lies exactly over the plain icon, as only one of them is shown at a time. At scale 30 the
    // 12-unit frame becomes 360 units wide and the 9-unit picture inside it 270.
    engine::GameObject* trail = engine::CreatePlacedUi("iconTrailUnlock", icons->transform(), {0, 0}, {12, 12});
    trail->AddComponent<engine::Image>()->SetSprite("TrailUnlockFrame");
    dialog->imgEnvUnlockMask =
        engine::CreatePlacedUi("imgEnvUnlockMask", trail->transform(), {0, 0}, {9, 9})->AddComponent<engine::Image>();
    dialog->iconTrailUnlock = trail;
    engine::GameObject* progress = engine::CreatePlacedUi("TrailProgress", panel->transform(), {0, 20}, {820, 200});
    auto* caption = engine::CreatePlacedUi("txtTrailProgress", progress->transform(), {0, 60}, {800, 60})
                        ->AddComponent<engine::Text>();
    caption->SetText(engine::Localization::Get("TXT_BOSS_TRAIL_PROGRESS"));
    caption->SetFontSize(34);
    caption->SetColor({1, 1, 1, 1});
    engine::GameObject* bar = engine::CreatePlacedUi("giftProcessAnim", progress->transform(), {0, -20}, {700, 60});
    bar->AddComponent<engine::Image>()->SetSprite("GiftBarBack");
    auto* anim = bar->AddComponent<GiftProcessAnim>();
    anim->_parent = bar;
    anim->_progressFill =
        engine::CreatePlacedUi("_progressFill", bar->transform(), {0, 0}, {690, 50})->AddComponent<engine::Image>();
    anim->_progressFill->SetSprite("GiftBarFill");
    // The Filled type lets the bar show partial progress without resizing the image.
    anim->_progressFill->SetType(engine::Image::Type::Filled);
    anim->_percentageTxtSkin = engine::CreatePlacedUi("_percentageTxtSkin", bar->transform(), {250, 0}, {160, 50})
                                   ->AddComponent<engine::Text>();
    anim->_percentageTxtSkin->SetFontSize(34);
    dialog->giftProcessAnim = anim;
    // The centred count spans x -150 to 150 and the percentage 170 to 330, so the two texts do not
    // overlap on the bar.
    dialog->txtGiftProcess =
        engine::CreatePlacedUi("txtGiftProcess", bar->transform(), {0, 0}, {300, 50})->AddComponent<engine::Text>();
    dialog->txtGiftProcess->SetFontSize(38);
    dialog->playButtonOnly = MakeButton("playButtonOnly", panel->transform(), {0, -200}, engine::Localization::Get("TXT_BOSS_PLAY"));
    // The Play button of the layout with a reward row; this layout shows the lone one.
    dialog->playButton = MakeButton("playButton", panel->transform(), {0, -200}, engine::Localization::Get("TXT_BOSS_PLAY"));
    dialog->playButton->gameObject()->SetActive(false);
    dialog->btnLater = MakeButton("btnLater", panel->transform(), {-220, -420}, engine::Localization::Get("TXT_BOSS_LATER"));
    dialog->skipButton = MakeButton("skipButton", panel->transform(), {220, -420}, engine::Localization::Get("TXT_BOSS_SKIP"));
    // Narrowed from 420 to 380: with centres 440 apart this leaves a gap of 60 between the buttons
    // and 40 to each panel edge.
    for (engine::Button* b : {dialog->btnLater.Get(), dialog->skipButton.Get()}) engine::RectOf(b->gameObject())->SetSizeDelta({380, 150});
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
