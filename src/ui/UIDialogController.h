#pragma once
// The dialog manager: a persistent singleton whose object carries the canvas of every dialog. It
// keeps one live instance per dialog type, made from the template registered under the type's
// name; shows dialogs at once or through a last-in-first-out pop-up queue whose end runs a one-time
// action; dims the screen behind dialogs; fades the in-game HUD; and relays the app's focus
// changes to the game clock.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/TypeName.h"
#include "engine/Canvas.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/UiEvent.h"
#include "engine/UiWidgets.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class UIDialogController : public SingletonMonoPersistent<UIDialogController> {
 public:
  /// The id of the HUD fade tween.
  static constexpr int kFadeGameplayId = 1227;
  /// The dimming image's alpha when shown.
  static constexpr float kFadeBGAlpha = 0.92f;

  /// Parent of the dialog instances; the manager's own object when unset.
  engine::Ref<engine::Transform> _dialogContainer;
  /// The HUD's canvas group; the HUD's own when unset.
  engine::Ref<engine::CanvasGroup> canvasGame;
  /// The full-screen dimming image behind dialogs.
  engine::Ref<engine::Image> _imgFadeBG;
  /// The pop-up queue; the last pushed is shown first.
  std::vector<engine::Ref<UIDialogBase>> StackDialog;
  /// Raised while a dialog's hide handles the end of a race.
  bool IsShowingEndRace = false;
  /// Run once when the queue runs empty, then cleared.
  engine::UiEvent<> ActionOnEndStackDialog;
  /// Raised by the avatar dialog with the chosen icon id and theme id.
  engine::UiEvent<const std::string&, const std::string&> ActionRequestChangeAvatar;

  /// Makes the manager's object: a screen canvas with the dimming image and the dialog container.
  static UIDialogController* CreateManagerObject();

  /// Registers the instance (later copies destroy themselves) and switches the dimming image off.
  void Awake() override;
  /// Focus lost: the clock notes the time; focus regained: the clock adds the time away.
  void OnApplicationFocus(bool hasFocus) override;

  /// The live instance of the type; with create, made first from its template (switched off, cached).
  /// nullptr when there is none and no template (or a template without a dialog of that type).
  UIDialogBase* GetDialog(const std::string& type, bool create = true);
  template <class T>
  T* GetDialog(bool create = true) {
    return dynamic_cast<T*>(GetDialog(std::string(TypeName<T>::Short()), create));
  }
  /// The instance receives the parameter and Show; nullptr without a template.
  UIDialogBase* ShowDialog(const std::string& type, const std::any& parameter = {});
  template <class T>
  T* ShowDialog(const std::any& parameter = {}) {
    return dynamic_cast<T*>(ShowDialog(std::string(TypeName<T>::Short()), parameter));
  }
  /// Hides the cached instance and forgets it, so the next request makes a new one; the forgotten one
  /// is destroyed once hidden (unless queued). nullptr when none.
  UIDialogBase* HideDialog(const std::string& type);
  template <class T>
  T* HideDialog() {
    return dynamic_cast<T*>(HideDialog(std::string(TypeName<T>::Short())));
  }
  /// The cached instance's shown mark; false when none is cached.
  bool IsShowed(const std::string& type);
  template <class T>
  bool IsShowed() {
    return IsShowed(std::string(TypeName<T>::Short()));
  }
  /// Queues the dialog switched off; a dialog already shown or queued is refused (returned, not queued).
  UIDialogBase* AddToStack(const std::string& type);
  template <class T>
  T* AddToStack() {
    return dynamic_cast<T*>(AddToStack(std::string(TypeName<T>::Short())));
  }
  /// A queued dialog is exactly of this type.
  bool IsDialogContainInStack(const std::string& type) const;
  template <class T>
  bool IsDialogContainInStack() const {
    return IsDialogContainInStack(std::string(TypeName<T>::Short()));
  }
  /// Shows the last pushed dialog (skipping any already shown); on an empty queue runs and clears the end action.
  void ShowDialogsInStack();
  bool IsEmptyStack() const { return StackDialog.empty(); }
  bool HasDialogInStack() const { return !StackDialog.empty(); }
  /// Cached instances active in the scene, the home screen not counted.
  int GetActiveDialogCount();
  /// A cached notice is active in the scene.
  bool IsContainsMessageDialog();
  /// Locks the HUD and fades it to `value` over `duration` (id 1227); an empty tween when refused.
  engine::Tween FadeGameplayUI(float value, float duration);
  /// Shows or hides the dimming image, animated 0 -> 0.92 in 0.2 s or 0.92 -> 0 in 0.5 s.
  void SetVisibilityFadeBG(bool status, bool withAnim);
  bool IsFadeBGShow() const { return _isFadeBGShow; }
  /// The home screen's fade-in.
  engine::Sequence FadeShowMainMenuUI(float duration);
  /// The home screen's fade-out.
  engine::Sequence FadeHideMainMenuUI(bool isIncludeBottom, float duration);
  /// Waits until the condition holds, then the delay (unless nearly zero), then ShowDialog.
  engine::Routine IEShowDialog(std::string type, std::function<bool()> condition, float delay);
  /// "dialog <Type> stage=showing|shown|hiding|hidden queued=<position from 1, next first, or ->".
  std::vector<std::string> DumpLines() const;

 private:
  engine::CanvasGroup* HudGroup();
  UIDialogBase* Cached(const std::string& type);
  /// Destroys a forgotten instance at the end of the frame its hide finishes in.
  void ReleaseWhenHidden(UIDialogBase* dialog);
  void PruneStack();
  std::map<std::string, engine::Ref<UIDialogBase>> _activedDialogs;
  bool _isFadeBGShow = false;
  engine::Sequence _seqAnimFadeBG;
};

}  // namespace Vexlo
