#include "live/BossDialog.h"

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Ease.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "game/CameraController.h"
#include "game/GameAudioController.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

std::vector<AnalyticsParameter> LevelParameter() {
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
  text->SetRaycastTarget(false);
  return button;
}

}  // namespace

void BossDialog::Awake() {
  UIDialogBase::Awake();
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  engine::Ref<BossDialog> self(this);
  if (playButton) playButton->onClick.AddListener([self] {
    if (self) self->OnClickPlay();
  });
  if (btnLater) btnLater->onClick.AddListener([self] {
    if (self) self->OnClickLater();
  });
}

void BossDialog::Show() {
  IsPressed = false;
  FirebaseAnalyticsController::LogEventParams("HardLevelShow", LevelParameter());
  FirebaseAnalyticsController::LogEventByteBrew("HardLevelShow", nullptr);
  UserProfileData::Ins()->Save();
  seqShow = engine::Sequence::Create();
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
  if (!IsShowed()) return;
  seqHide = engine::Sequence::Create();
  if (engine::GameObject* icon = bossIconGroup.Get())
    seqHide.Append(engine::Tweens::Scale(icon->transform(), 0.0f, kFadeSeconds).SetEase(engine::EaseType::InBack));
  if (canvasGroup) seqHide.Join(UiTween::Fade(canvasGroup.Get(), 0.0f, kFadeSeconds).SetEase(engine::EaseType::InSine));
  seqHide.SetTarget(this);
  if (GameUIController* hud = GameUIController::Ins()) hud->SetBannerAreaVisibility(false);
  UIDialogBase::Hide();
}

void BossDialog::OnClickPlay() {
  if (IsPressed) return;
  IsPressed = true;
  GameAudioController::PlayButtonAudio();
  FirebaseAnalyticsController::LogEventParams("HardLevelPlay", LevelParameter());
  FirebaseAnalyticsController::LogEventByteBrew("HardLevelPlay", nullptr);
  if (CameraController* camera = CameraController::Existing()) camera->ZoomInCamToParking();
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToGameplay(EGameMode::Boss, true);
  Hide();
}

void BossDialog::OnClickLater() {
  if (IsPressed) return;
  IsPressed = true;
  GameAudioController::PlayButtonAudio();
  ListActionOnHide_Add([] {
    if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeShowMainMenuUI(0.25f);
  });
  Hide();
}

void BossDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<BossDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi("BossDialog", parent);
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
    engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
    engine::RectOf(panel)->SetSizeDelta({900, 1100});
    panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.3f, 1});
    engine::GameObject* icon = engine::CreateUi("bossIconGroup", panel->transform());
    engine::RectOf(icon)->SetSizeDelta({12, 12});
    engine::RectOf(icon)->SetAnchoredPosition({0, 220});
    icon->AddComponent<engine::Image>()->SetSprite("BossIcon");
    engine::GameObject* title = engine::CreateUi("Title", panel->transform());
    engine::RectOf(title)->SetSizeDelta({820, 120});
    engine::RectOf(title)->SetAnchoredPosition({0, 450});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->SetText("Hard Level!");
    titleText->SetFontSize(80);
    titleText->SetColor({1.0f, 0.42f, 0.36f, 1});
    auto* dialog = root->AddComponent<BossDialog>();
    dialog->bossIconGroup = icon;
    dialog->playButton = MakeButton("playButton", panel->transform(), {0, -220}, "Play");
    dialog->btnLater = MakeButton("btnLater", panel->transform(), {0, -400}, "Later");
    return root;
  });
}

}  // namespace Vexlo
