#pragma once
// The base of every dialog: one show and hide life cycle for all. A subclass builds seqShow (or
// seqHide) and then calls the base Show (or Hide); the base plays the sequence and then runs
// OnShowAction (or OnHideAction: switched off, the on-hide list, the one-shot action, the next
// queued pop-up). The shown mark is set when the show starts and cleared when the hide ends.
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/EventDispatch.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Sequence.h"
#include "engine/UiEvent.h"
#include "engine/UiWidgets.h"

namespace engine {
class Button;
}

namespace Vexlo {

class UIDialogBase : public engine::Component {
 public:
  /// Where a dialog is in its life cycle (a created dialog starts Hidden).
  enum class Stage { Hidden, Showing, Shown, Hiding };

  engine::Ref<engine::Text> coinAmountTxt;
  engine::Ref<engine::Image> coinImg;
  engine::Ref<engine::Text> ticketAmountTxt;
  engine::Ref<engine::Image> ticketImg;
  engine::Ref<engine::GameObject> _dialog;
  engine::Ref<engine::RectTransform> rectTransform;
  /// Interactable only between the end of the show and the start of the hide.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Sequence seqShow, seqHide;
  /// Run after every completed show; kept.
  engine::UiEvent<> actionOnShow;
  /// Run after the next completed hide, then cleared.
  std::function<void()> actionOnHideOne;
  /// Set by the pop-up queue: run after the next completed hide, then cleared.
  std::function<void()> actionShowNextDialog;
  /// Optional argument of ShowDialog; cleared on hide.
  std::any Parameter;

  static const EventListenTable<UIDialogBase>& EventListeners();

  /// The run-time class name ("MessageDialog"): the dialog's type and its template's name.
  const std::string& DialogType() const;
  bool IsShowed() const { return _isShowed; }
  Stage stage() const { return stage_; }
  /// The canvas above (or on) the dialog, looked up on first use.
  engine::Canvas* canvas();

  /// Caches the rect transform, the canvas group and the own object.
  void Awake() override;
  /// Registers the dialog's bus listeners.
  void OnEnable() override { RegisterListeners(); }
  /// Unregisters them.
  void OnDisable() override { EventDispatch::UnRegister(this); }

  /// Front-most, non-interactable, Setup, switched on, marked shown.
  void Init();
  /// Writes the coin and ticket counters, raises "CoinChange", caches the own object. Subclasses call it first.
  virtual void Setup();
  /// Nothing when shown; otherwise Init, then seqShow (when active) and OnShowAction.
  virtual void Show();
  /// Nothing when not shown; otherwise non-interactable, seqHide (when active) and OnHideAction; Parameter cleared.
  virtual void Hide();
  /// Interactable, then actionOnShow.
  virtual void OnShowAction();
  /// Race-end check, switched off, the queued race dialog, then the after-hide actions.
  virtual void OnHideAction();
  /// The control that closes the dialog without taking its offer (close, later, cancel); null
  /// when it has none.
  virtual engine::Button* DismissControl() const { return nullptr; }

  void SetVisible(bool visible) { gameObject()->SetActive(visible); }
  /// Destroys the dialog's object.
  void Destroy();
  /// The number in the coin counter, in the short number format; nothing without a counter.
  void SetCurrency(int32_t coin);
  void SetTicket(int32_t ticket);
  /// Stores obj as Parameter when it holds a value.
  void SetParameter(const std::any& obj) {
    if (obj.has_value()) Parameter = obj;
  }
  /// Appends to the on-hide list; returns the entry's token.
  int ListActionOnHide_Add(std::function<void()> action);
  /// Removes the entry of the token (nothing for an unknown token).
  void ListActionOnHide_Remove(int token);
  /// The on-hide list in order (entries added meanwhile run too), then actionOnHideOne, then actionShowNextDialog.
  void ListActionOnHide_Invoke();
  /// "CoinChange": no payload shows the balance; an int payload (the old balance) counts up from it in 0.5 s.
  void CoinChange(const std::any& data);
  /// The same for the ticket counter; called directly with the previous ticket count.
  void TicketChange(const std::any& data);

 protected:
  /// Ends a showing without the usual hide: switched off, marked hidden, the on-hide list and the
  /// one-shot action run; the pop-up queue does not go on from here.
  void CloseWithoutQueue();
  /// Subclasses with listeners of their own register them here too.
  virtual void RegisterListeners() { EventDispatch::Register(this); }

 private:
  void CountUp(engine::Text* label, engine::Tween& effect, const std::any& data, int32_t current, bool coin);
  bool _isShowed = false;
  Stage stage_ = Stage::Hidden;
  engine::Ref<engine::Canvas> _canvas;
  std::vector<std::pair<int, std::function<void()>>> _listActionOnHide;
  int nextToken_ = 1;
  engine::Tween _coinEffect, _ticketEffect;
  mutable std::string type_;
};

}  // namespace Vexlo
