#pragma once
// The skin shop: a thin dialog around its panel (the tabs and cells, ShopPanel). Opening it switches
// the gameplay camera's HDR off and the panel shows the selected tab; closing it puts the HDR back
// when bloom is in use and re-checks every red dot.
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "shop/ShopPanel.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class ShopDialog : public UIDialogBase {
 public:
  engine::Ref<engine::Button> _btnBack;
  engine::Button* DismissControl() const override { return _btnBack.Get(); }
  engine::Ref<ShopPanel> _shopPanel;
  /// The dialog manager's canvas, taken when the dialog is created.
  engine::Ref<engine::Canvas> _uiDialogControllerCanvas;

  /// Takes the manager's canvas and wires the back button.
  void Awake() override;
  /// The panel enabled, the view and "ShopShow" logged, HDR off, the HUD faded out, shown at once.
  void Show() override;
  /// The view ended, HDR back after the hide when bloom is in use, the canvas back to the mode it
  /// had before the shop showed, so the screens behind the shop take presses again.
  void Hide() override;
  /// The base, then every red dot re-checked.
  void OnHideAction() override;
  /// The back button: the sound, the Shop red dot re-checked, Hide.
  void OnClickBack();

  /// The dialog's tree; withCheat adds the unlock-all button, which only developer builds have.
  static engine::GameObject* Build(engine::Transform* parent, bool withCheat);
  /// The dialog and the four cell templates.
  static void RegisterTemplate();

 private:
  /// The manager's canvas mode while the shop is not up.
  engine::Canvas::RenderMode managerRenderMode_ = engine::Canvas::RenderMode::ScreenSpaceOverlay;
};

}  // namespace Vexlo
