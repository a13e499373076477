#pragma once
// The avatar dialog: the player picks an avatar picture and a frame theme from the catalogue's
// avatar lists; the choice is stored in the profile (saved with its next save) and announced
// through the dialog manager's ActionRequestChangeAvatar. An id the catalogue lacks changes nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/UiWidgets.h"
#include "shop/ShopDatabase.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

/// One option: an entry of an avatar list, applied by a tap.
class CustomAvatarOptionItem : public engine::Component {
 public:
  using Type = AvatarCustomItemData::eAvatarCustomType;
  static constexpr const char* kTemplateName = "CustomAvatarOptionItem";

  std::string _id;
  Type _type = Type::Icon;
  std::function<void(Type, const std::string&)> EventOnclickOption;
  engine::Ref<engine::Button> _btnApply;
  /// The avatar picture, and the frame drawn around it (themes only).
  engine::Ref<engine::Image> _imgIcon, _imgTheme;

  const std::string& Id() const { return _id; }
  Type AvatarCustomType() const { return _type; }
  /// Wires the button to OnClickApply.
  void Awake() override;
  void Init(const std::string& id, Type type);
  /// Shows the avatar picture.
  void SetIcon(const std::string& picture);
  /// Shows the frame theme around it.
  void SetTheme(const std::string& picture);
  /// Tells the owner the option's kind and id.
  void OnClickApply();
  static void RegisterTemplate();
};

class CustomAvatarDialog : public UIDialogBase {
 public:
  using Type = AvatarCustomItemData::eAvatarCustomType;

  engine::Ref<engine::Button> _btnClose, _btnCustomIcon, _btnCustomTheme;
  engine::Button* DismissControl() const override { return _btnClose.Get(); }
  engine::Ref<engine::Transform> _iconContain, _themeContain;
  std::vector<engine::Ref<CustomAvatarOptionItem>> _lsAvatarOption, _lsThemeOption;

  /// The first activation: the buttons wired and one option per catalogue entry.
  void Start() override;
  /// Shows, then the picture list.
  void Show() override;
  /// The picture list or the theme list (each theme around the current picture).
  void SwitchDisplay(Type type);
  /// Stores a known id in the profile (not saved here) and announces both ids.
  void OnClickOption(Type type, const std::string& id);
  static void RegisterTemplate();

 private:
  CustomAvatarOptionItem* AddOption(engine::Transform* holder, const AvatarCustomItemData& entry, size_t index);
  bool started_ = false;
};

}  // namespace Vexlo
