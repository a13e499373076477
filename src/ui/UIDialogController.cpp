/*
 * Keeps dialogs in a map by type name: a request first looks there, and otherwise builds the
 * dialog from the template of that name. Showing and hiding are handed to the dialog itself, and
 * this class learns that a hide has ended through the callbacks it leaves on the dialog. The
 * pop-up queue advances the same way, as the hide of one dialog calls ShowDialogsInStack for the
 * next. The two fades, of the HUD and of the dimming image, each stop their previous run before
 * they start a new one.
 */
#include "ui/UIDialogController.h"

#include <cmath>

#include "core/TimeUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/UiDump.h"
#include "shop/CurrencyCloudController.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/MessageDialog.h"
#include "ui/UICanvasAbstract.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

constexpr float kFadeBGShowTime = 0.2f;
constexpr float kFadeBGHideTime = 0.5f;

const char* StageName(UIDialogBase::Stage s) {
  switch (s) {
    case UIDialogBase::Stage::Showing: return "showing";
    case UIDialogBase::Stage::Shown: return "shown";
    case UIDialogBase::Stage::Hiding: return "hiding";
    case UIDialogBase::Stage::Hidden: break;
  }
  return "hidden";
}

// Anchors on the parent's corners with no extra size or offset make the rectangle equal to its
// parent's and keep it so when the parent changes size.
void Stretch(engine::RectTransform* rt) {
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}

}  // namespace

UIDialogController* UIDialogController::CreateManagerObject() {
  UIDialogController* made = nullptr;
  engine::BuildTogether([&made] {
    engine::GameObject* root = engine::CreateUi("UIDialogController");
    root->AddComponent<engine::Canvas>();
    // Dialogs are laid out at the design resolution: scaled with the screen, as the HUD is.
    AddScreenScaler(root);
    engine::GameObject* fade = engine::CreateUi("FadeBG", root->transform());
    Stretch(engine::RectOf(fade));
    auto* image = fade->AddComponent<engine::Image>();
    image->SetColor({0, 0, 0, kFadeBGAlpha});
    engine::GameObject* container = engine::CreateUi("Dialogs", root->transform());
    Stretch(engine::RectOf(container));
    // Dialogs keep clear of notches and rounded corners; the fade behind them covers the whole screen.
    container->AddComponent<SafeAreaPanel>();
    // The coin flight of every dialog flies over this canvas.
    root->AddComponent<CurrencyCloudController>();
    made = root->AddComponent<UIDialogController>();
    // Filled in within the same build that adds the component, because Awake switches the dimming
    // image off only if it finds this link.
    made->_imgFadeBG = image;
    made->_dialogContainer = container->transform();
  });
  return made;
}

void UIDialogController::Awake() {
  SingletonMonoPersistent<UIDialogController>::Awake();
  // A copy that lost to the first instance stops here and leaves the shared setup alone.
  if (Instance() != this) return;
  if (_imgFadeBG) _imgFadeBG->gameObject()->SetActive(false);
  // The static makes the registration happen once per run, even if a later manager awakes. The
  // callback looks the instance up on each call instead of holding this one, so it yields no lines
  // when there is no manager.
  static const int dumpToken = engine::UiDump::AddExtraLines([] {
    UIDialogController* manager = Instance();
    return manager ? manager->DumpLines() : std::vector<std::string>{};
  });
  (void)dumpToken;
}

void UIDialogController::OnApplicationFocus(bool hasFocus) {
  // A copy that lost to the first instance must not relay the same change twice.
  if (Instance() != this) return;
  engine::Log::Info("Interrupt game");
  if (hasFocus) Dravolin::TimeUtils::UpdateTimeAfterInterrupt();
  else Dravolin::TimeUtils::OnInterrupted();
}

UIDialogBase* UIDialogController::Cached(const std::string& type) {
  auto it = _activedDialogs.find(type);
  if (it == _activedDialogs.end()) return nullptr;
  // The map holds references that turn empty when their object is destroyed. Such an entry is
  // dropped here, so the next request builds a new dialog.
  if (UIDialogBase* live = it->second.Get()) return live;
  _activedDialogs.erase(it);
  return nullptr;
}

UIDialogBase* UIDialogController::GetDialog(const std::string& type, bool create) {
  if (UIDialogBase* live = Cached(type)) return live;
  if (!create) return nullptr;
  if (!engine::HasTemplate(type)) {
    engine::Log::Warn("No dialog template for " + type);
    return nullptr;
  }
  engine::Transform* parent = _dialogContainer ? _dialogContainer.Get() : transform();
  engine::GameObject* made = engine::Instantiate(type, parent);
  UIDialogBase* dialog = made ? made->GetComponent<UIDialogBase>() : nullptr;
  // The map key must match the dialog's own type name, since the queue search compares
  // DialogType() with the requested name. A mismatched object is destroyed before it can be
  // cached.
  if (dialog == nullptr || dialog->DialogType() != type) {
    engine::Log::Error("The template " + type + " does not carry a dialog of that type");
    if (made) engine::DestroyImmediate(made);
    return nullptr;
  }
  made->SetActive(false);
  _activedDialogs[type] = dialog;
  return dialog;
}

UIDialogBase* UIDialogController::ShowDialog(const std::string& type, const std::any& parameter) {
  UIDialogBase* dialog = GetDialog(type);
  if (dialog == nullptr) return nullptr;
  // Stored before Show so that the dialog can read it while it sets itself up. An empty parameter
  // is ignored by SetParameter and leaves an earlier one in place.
  dialog->SetParameter(parameter);
  dialog->Show();
  return dialog;
}

UIDialogBase* UIDialogController::HideDialog(const std::string& type) {
  UIDialogBase* dialog = Cached(type);
  if (dialog == nullptr) return nullptr;
  // Forgotten before Hide runs, so a callback of the hide that asks for this type gets a new
  // instance and not the one going away.
  _activedDialogs.erase(type);
  dialog->Hide();
  ReleaseWhenHidden(dialog);
  return dialog;
}

// Nothing reaches a forgotten instance again once it has hidden, except the pop-up queue holding it.
void UIDialogController::ReleaseWhenHidden(UIDialogBase* dialog) {
  // A queued dialog is still due to be shown, so it has to stay alive.
  for (auto& queued : StackDialog)
    if (queued.Get() == dialog) return;
  // Covers a dialog that was never shown and one whose hide ended within the call; no later hide
  // would run the on-hide list for it.
  if (!dialog->IsShowed()) {
    engine::Destroy(dialog->gameObject());
    return;
  }
  engine::Ref<UIDialogBase> forgotten(dialog);
  dialog->ListActionOnHide_Add([forgotten] {
    if (forgotten) engine::Destroy(forgotten->gameObject());
  });
}

bool UIDialogController::IsShowed(const std::string& type) {
  UIDialogBase* dialog = Cached(type);
  return dialog != nullptr && dialog->IsShowed();
}

UIDialogBase* UIDialogController::AddToStack(const std::string& type) {
  UIDialogBase* dialog = GetDialog(type);
  if (dialog == nullptr) return nullptr;
  // Hiding a shown dialog's object here would leave it marked shown and stall the queue at it.
  if (dialog->IsShowed() || IsDialogContainInStack(type)) {
    engine::Log::Warn("Not queued, already " + std::string(dialog->IsShowed() ? "shown: " : "queued: ") + type);
    return dialog;
  }
  dialog->SetVisible(false);
  StackDialog.emplace_back(dialog);
  return dialog;
}

bool UIDialogController::IsDialogContainInStack(const std::string& type) const {
  for (auto& d : StackDialog)
    if (d && d->DialogType() == type) return true;
  return false;
}

// ShowDialogsInStack uses queue entries without a null check, so entries whose dialog was
// destroyed must go first.
void UIDialogController::PruneStack() {
  std::erase_if(StackDialog, [](const engine::Ref<UIDialogBase>& d) { return !d; });
}

// Shows one dialog per call and leaves the rest to that dialog's hide. With A queued and then B, B
// shows first, its hide calls back here and shows A, and the hide of A finds the queue empty and
// runs the end action.
void UIDialogController::ShowDialogsInStack() {
  PruneStack();
  while (!StackDialog.empty()) {
    UIDialogBase* dialog = StackDialog.back().Get();
    StackDialog.pop_back();
    if (dialog->IsShowed()) {
      engine::Log::Warn("Queued dialog already shown, skipped: " + dialog->DialogType());
      continue;
    }
    engine::Ref<UIDialogController> self(this);
    dialog->actionShowNextDialog = [self] { if (self) self->ShowDialogsInStack(); };
    dialog->Show();
    return;
  }
  // The end action stays registered during the end of a race, so a later call on the empty queue
  // can still run it.
  if (IsShowingEndRace) return;
  // Copied and cleared before it runs, so a listener that registers a new end action while running
  // does not lose it.
  engine::UiEvent<> endAction = ActionOnEndStackDialog;
  ActionOnEndStackDialog.RemoveAllListeners();
  endAction.Invoke();
}

int UIDialogController::GetActiveDialogCount() {
  int count = 0;
  for (auto& [type, ref] : _activedDialogs)
    if (ref && ref->gameObject()->activeInHierarchy() && dynamic_cast<DialogMainMenu*>(ref.Get()) == nullptr) ++count;
  return count;
}

bool UIDialogController::IsContainsMessageDialog() {
  UIDialogBase* notice = Cached(std::string(TypeName<MessageDialog>::Short()));
  return notice != nullptr && notice->gameObject()->activeInHierarchy();
}

engine::CanvasGroup* UIDialogController::HudGroup() {
  if (canvasGame) return canvasGame.Get();
  GameUIController* hud = GameUIController::Ins();
  return hud ? hud->gameCanvas.Get() : nullptr;
}

engine::Tween UIDialogController::FadeGameplayUI(float value, float duration) {
  engine::CanvasGroup* hud = HudGroup();
  if (hud == nullptr) return {};
  // The lock comes before the checks below, so a refused fade still leaves the HUD
  // non-interactable.
  hud->SetInteractable(false);
  // Fading in is refused while two or more dialogs are active, unless a notice is among them. The
  // queue blocks only a fade to exactly 1: with pop-ups waiting, a fade to 0.5 goes ahead and a
  // fade to 1 does not.
  bool dialogsCover = value > 0.0f && GetActiveDialogCount() >= 2 && !IsContainsMessageDialog();
  bool popupsWaiting = !IsEmptyStack() && value == 1.0f;
  if (dialogsCover || popupsWaiting) return {};
  engine::Scheduler::KillById(kFadeGameplayId);
  engine::Ref<engine::CanvasGroup> group(hud);
  // A HUD on its way back can be pressed again; one faded out must not swallow presses meant for the board.
  if (value > 0.0f) hud->SetBlocksRaycasts(true);
  engine::Tween fade = UiTween::Fade(hud, value, duration).SetId(kFadeGameplayId);
  fade.OnComplete([group, value] {
    if (group && value <= 0.0f) group->SetBlocksRaycasts(false);
    // A fade to a value below 1 (whole part 0) leaves the HUD locked.
    if (static_cast<int>(value) == 0 || !group) return;
    group->SetInteractable(true);
    if (GameUIController* hud = GameUIController::Ins()) hud->UIEffectActivity(value > 0.0f);
  });
  return fade;
}

void UIDialogController::SetVisibilityFadeBG(bool status, bool withAnim) {
  if (_isFadeBGShow == status) return;
  _isFadeBGShow = status;
  engine::Image* image = _imgFadeBG.Get();
  if (image == nullptr) return;
  if (!withAnim) {
    image->gameObject()->SetActive(status);
    return;
  }
  // A hide still running would switch the image off at its end, even after a new show had begun.
  _seqAnimFadeBG.Kill();
  engine::Color c = image->color();
  c.a = status ? 0.0f : kFadeBGAlpha;
  image->SetColor(c);
  image->gameObject()->SetActive(true);
  _seqAnimFadeBG = engine::Sequence::Create();
  _seqAnimFadeBG.Append(UiTween::Fade(image, status ? kFadeBGAlpha : 0.0f, status ? kFadeBGShowTime : kFadeBGHideTime));
  if (!status) {
    engine::Ref<engine::Image> img(image);
    // Switched off only after the fade, since an inactive image could not be seen fading.
    _seqAnimFadeBG.AppendCallback([img] { if (img) img->gameObject()->SetActive(false); });
  }
  _seqAnimFadeBG.SetTarget(this);
}

engine::Sequence UIDialogController::FadeShowMainMenuUI(float duration) {
  // This creates the home screen when none is cached; without a template the result is an empty
  // sequence.
  DialogMainMenu* home = GetDialog<DialogMainMenu>();
  return home ? home->DOFadeShowDialog(duration) : engine::Sequence();
}

engine::Sequence UIDialogController::FadeHideMainMenuUI(bool isIncludeBottom, float duration) {
  DialogMainMenu* home = GetDialog<DialogMainMenu>();
  return home ? home->DOFadeHideDialog(isIncludeBottom, duration) : engine::Sequence();
}

// The name and the condition are taken by value because the routine outlives the call that starts
// it. The manager is looked up again after the waits, as it may be gone by then.
engine::Routine UIDialogController::IEShowDialog(std::string type, std::function<bool()> condition, float delay) {
  if (condition) co_await engine::Until(condition);
  if (std::fabs(delay) > 1e-5f) co_await engine::Seconds(delay);
  if (UIDialogController* manager = Instance()) manager->ShowDialog(type);
}

std::vector<std::string> UIDialogController::DumpLines() const {
  std::vector<std::string> lines;
  for (auto& [type, ref] : _activedDialogs) {
    if (!ref) continue;
    std::string queued = "-";
    // Counts from the back of the vector, where the next dialog is taken. With A, B and C pushed
    // in that order, C gets 1 and A gets 3.
    for (size_t i = 0; i < StackDialog.size(); ++i)
      if (StackDialog[StackDialog.size() - 1 - i] == ref) queued = std::to_string(i + 1);
    lines.push_back("dialog " + type + " stage=" + StageName(ref->stage()) + " queued=" + queued);
  }
  return lines;
}

}  // namespace Vexlo
