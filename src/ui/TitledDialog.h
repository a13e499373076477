#pragma once
// A dialog with a title and a close button: the base of the dialogs whose screens are still small.
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class TitledDialog : public UIDialogBase {
 public:
  engine::Ref<engine::Text> _txtTitle;
  engine::Ref<engine::Button> _btnClose;
  engine::Button* DismissControl() const override { return _btnClose.Get(); }
  /// The panel that holds the title, the close button and a subclass's content.
  engine::Ref<engine::GameObject> _pnlContent;

  /// The close button wired to Hide.
  void Awake() override;
  /// The button sound, then Hide.
  virtual void OnClickClose();
  /// A captioned button on the panel, at pos (UI units) from its centre.
  static engine::Button* AddButton(engine::Transform* panel, const std::string& name, engine::Vector2 pos,
                                   const std::string& caption);

  /// The template of a dialog of type T: a dark shade, a panel, the title and the close button. Fields
  /// are set while the root is inactive, so Awake finds them.
  template <class T>
  static engine::GameObject* BuildTemplate(const std::string& name, engine::Transform* parent, const std::string& title) {
    engine::GameObject* root = MakeRoot(name, parent);
    root->SetActive(false);
    Fill(*root->AddComponent<T>(), root, title);
    root->SetActive(true);
    return root;
  }

 private:
  static engine::GameObject* MakeRoot(const std::string& name, engine::Transform* parent);
  static void Fill(TitledDialog& dialog, engine::GameObject* root, const std::string& title);
};

}  // namespace Vexlo
