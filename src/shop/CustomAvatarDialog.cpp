/*
 * Fills the avatar dialog with one tappable option per catalogue entry and writes the tapped id
 * into the player's profile. The templates build the object trees, and Start then fills the
 * picture holder and the theme holder. A tap runs from the option's button through
 * EventOnclickOption to OnClickOption, which checks the id, stores it and announces both ids.
 * Theme options are drawn around the current picture, so SwitchDisplay hands them the profile's
 * picture again whenever the theme list opens.
 */
#include "shop/CustomAvatarDialog.h"

#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "game/GameAudioController.h"
#include "shop/ShopWidgets.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

using ShopWidgets::Label;
using ShopWidgets::Picture;

// The options' grid: four columns 200 apart, rows 200 apart from the holder's top row.
engine::Vector2 OptionPos(size_t index) {
  // The integer division picks the row before the cast to float. Index 0 lands at (-300, 260);
  // index 5 is column 1 of row 1, at (-100, 60).
  return {-300.0f + 200.0f * static_cast<float>(index % 4), 260.0f - 200.0f * static_cast<float>(index / 4)};
}

// Wording for the log line; a value other than Theme reads as "Icon".
const char* TypeText(AvatarCustomItemData::eAvatarCustomType type) {
  return type == AvatarCustomItemData::eAvatarCustomType::Theme ? "Theme" : "Icon";
}

}  // namespace

// ---- an option ----

void CustomAvatarOptionItem::Awake() {
  // The listener keeps a Ref and tests it at the tap, so nothing is called on an option that has
  // gone by then.
  engine::Ref<CustomAvatarOptionItem> self(this);
  if (_btnApply) _btnApply->onClick.AddListener([self] { if (self) self->OnClickApply(); });
}

// Sets the identity only. The pictures come separately, because a picture option gets an icon and
// a theme option gets both an icon and a frame.
void CustomAvatarOptionItem::Init(const std::string& id, Type type) {
  _id = id;
  _type = type;
}

void CustomAvatarOptionItem::SetIcon(const std::string& picture) {
  if (_imgIcon) _imgIcon->SetSprite(picture);
}

// The template leaves the frame inactive and only this call turns it on, so picture options, which
// never get it, show no frame.
void CustomAvatarOptionItem::SetTheme(const std::string& picture) {
  if (!_imgTheme) return;
  _imgTheme->gameObject()->SetActive(true);
  _imgTheme->SetSprite(picture);
}

// The handler is set after the option is instantiated; calling an empty std::function would throw,
// hence the test.
void CustomAvatarOptionItem::OnClickApply() {
  if (EventOnclickOption) EventOnclickOption(_type, _id);
}

void CustomAvatarOptionItem::RegisterTemplate() {
  engine::RegisterTemplate(kTemplateName, [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreatePlacedUi(kTemplateName, parent, {0, 0}, {170, 170});
    // The root stays inactive until its fields are filled: Awake reads _btnApply and would wire
    // nothing if it ran before the button existed.
    root->SetActive(false);
    auto* item = root->AddComponent<CustomAvatarOptionItem>();
    auto* face = root->AddComponent<engine::Image>();
    face->SetSprite("SlotAvatar");
    face->SetColor({0.82f, 0.86f, 0.95f, 1});
    item->_btnApply = root->AddComponent<engine::Button>();
    item->_btnApply->targetGraphic = face;
    item->_imgIcon = Picture("_imgIcon", root->transform(), {0, 0}, {130, 130}, "");
    item->_imgTheme = Picture("_imgTheme", root->transform(), {0, 0}, {160, 160}, "");
    item->_imgTheme->gameObject()->SetActive(false);
    root->SetActive(true);
    return root;
  });
}

// ---- the dialog ----

CustomAvatarOptionItem* CustomAvatarDialog::AddOption(engine::Transform* holder, const AvatarCustomItemData& entry,
                                                      size_t index) {
  // A null object or a missing component yields null and Start skips the entry. Start passes the
  // list's current size as the index, so a skipped entry leaves no gap in the grid.
  engine::GameObject* object = engine::Instantiate(CustomAvatarOptionItem::kTemplateName, holder);
  auto* option = object ? object->GetComponent<CustomAvatarOptionItem>() : nullptr;
  if (option == nullptr) return nullptr;
  object->SetName(entry.ID);
  engine::RectOf(object)->SetAnchoredPosition(OptionPos(index));
  option->Init(entry.ID, entry.Type);
  engine::Ref<CustomAvatarDialog> self(this);
  // One handler serves both lists, since the option hands back its own kind along with its id.
  option->EventOnclickOption = [self](Type type, const std::string& id) { if (self) self->OnClickOption(type, id); };
  return option;
}

void CustomAvatarDialog::Start() {
  // A second run would add every option again and give each button a second listener.
  if (started_) return;
  started_ = true;
  engine::Ref<CustomAvatarDialog> self(this);
  if (_btnClose) _btnClose->onClick.AddListener([self] {
    GameAudioController::PlayButtonAudio();
    if (self) self->Hide();
  });
  const ShopDatabase* db = ShopDatabase::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  // Without a catalogue both lists stay empty, yet the buttons below are still wired, so the
  // dialog can be closed.
  if (db != nullptr) {
    for (const AvatarCustomItemData& entry : db->AvatarIconData)
      if (CustomAvatarOptionItem* option = AddOption(_iconContain.Get(), entry, _lsAvatarOption.size())) {
        option->SetIcon(entry.Image);
        _lsAvatarOption.emplace_back(option);
      }
    // Looked up once for all theme options. Without a profile it is empty; SwitchDisplay looks it
    // up afresh later.
    const std::string current = profile ? db->GetSpriteAvatarCustomById(Type::Icon, profile->AvatarIconId) : "";
    for (const AvatarCustomItemData& entry : db->AvatarThemeCustom)
      if (CustomAvatarOptionItem* option = AddOption(_themeContain.Get(), entry, _lsThemeOption.size())) {
        option->SetTheme(entry.Image);
        option->SetIcon(current);
        _lsThemeOption.emplace_back(option);
      }
  }
  if (_btnCustomIcon) _btnCustomIcon->onClick.AddListener([self] { if (self) self->SwitchDisplay(Type::Icon); });
  if (_btnCustomTheme) _btnCustomTheme->onClick.AddListener([self] { if (self) self->SwitchDisplay(Type::Theme); });
}

// Each opening starts on the picture list, whichever list was open when the dialog was last
// closed.
void CustomAvatarDialog::Show() {
  UIDialogBase::Show();
  SwitchDisplay(Type::Icon);
}

// Exactly one holder is active afterwards, which lets the two share the same place in the panel.
void CustomAvatarDialog::SwitchDisplay(Type type) {
  if (_iconContain) _iconContain->gameObject()->SetActive(type == Type::Icon);
  if (_themeContain) _themeContain->gameObject()->SetActive(type == Type::Theme);
  // Picture options keep the image given in Start. Only the theme options depend on the profile,
  // whose picture may have changed since they were built.
  if (type != Type::Theme) return;
  const ShopDatabase* db = ShopDatabase::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  const std::string picture = db && profile ? db->GetSpriteAvatarCustomById(Type::Icon, profile->AvatarIconId) : "";
  for (const engine::Ref<CustomAvatarOptionItem>& option : _lsThemeOption)
    if (option) option->SetIcon(picture);
}

void CustomAvatarDialog::OnClickOption(Type type, const std::string& id) {
  engine::Log::Info(std::string("[CustomAvatarDialog] ") + TypeText(type) + " " + id);
  const ShopDatabase* db = ShopDatabase::Ins();
  UserProfileData* profile = UserProfileData::Ins();
  // An empty lookup means the catalogue has no such id of this kind. Returning here leaves the
  // profile untouched and sends no announcement. Looking up by kind also keeps an id found only
  // among the pictures from being stored as a theme.
  if (db == nullptr || profile == nullptr || db->GetSpriteAvatarCustomById(type, id).empty()) return;
  (type == Type::Icon ? profile->AvatarIconId : profile->AvatarThemeId) = id;
  // Both ids go out although only one was just set, so a listener can redraw picture and frame
  // together. Without a dialog manager the choice is still stored.
  if (UIDialogController* dialogs = UIDialogController::Instance())
    dialogs->ActionRequestChangeAvatar.Invoke(profile->AvatarIconId, profile->AvatarThemeId);
}

void CustomAvatarDialog::RegisterTemplate() {
  // AddOption instantiates the options by template name, so their template is registered along
  // with the dialog's.
  CustomAvatarOptionItem::RegisterTemplate();
  engine::RegisterTemplate(std::string(TypeName<CustomAvatarDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi("CustomAvatarDialog", parent);
    root->SetActive(false);
    auto* dialog = root->AddComponent<CustomAvatarDialog>();
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
    engine::GameObject* panel = engine::CreatePlacedUi("_pnlContent", root->transform(), {0, 0}, {900, 1300});
    panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.3f, 1});
    engine::Transform* t = panel->transform();
    engine::GameObject* close = engine::CreatePlacedUi("_btnClose", t, {380, 570}, {110, 110});
    auto* closeImage = close->AddComponent<engine::Image>();
    closeImage->SetSprite("ButtonClose");
    closeImage->SetColor({0.9f, 0.3f, 0.3f, 1});
    dialog->_btnClose = close->AddComponent<engine::Button>();
    dialog->_btnClose->targetGraphic = closeImage;
    dialog->_btnCustomIcon = ShopWidgets::CaptionButton("_btnCustomIcon", t, {-190, 420}, {340, 120},
                                                        engine::Localization::Get("TXT_AVATAR_PICTURES"), 48);
    dialog->_btnCustomTheme = ShopWidgets::CaptionButton("_btnCustomTheme", t, {190, 420}, {340, 120},
                                                         engine::Localization::Get("TXT_AVATAR_THEMES"), 48);
    dialog->_iconContain = engine::CreatePlacedUi("_iconContain", t, {0, -100}, {860, 800})->transform();
    dialog->_themeContain = engine::CreatePlacedUi("_themeContain", t, {0, -100}, {860, 800})->transform();
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
