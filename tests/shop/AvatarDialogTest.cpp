// The avatar dialog: one option per catalogue entry, a picture or a theme stored and both ids
// announced, and an id the catalogue lacks changing nothing.
#include <gtest/gtest.h>

#include "core/UserProfileData.h"
#include "engine/UiCheck.h"
#include "shop/CustomAvatarDialog.h"
#include "ShopUiFixture.h"

namespace shoptest {

using namespace Vexlo;
using Type = AvatarCustomItemData::eAvatarCustomType;

// Opens the avatar dialog, picks options by tapping their paths or calling OnClickOption, and
// compares the ids kept in UserProfileData with those announced. SetUp adds its listener before
// the dialog is shown, so an announcement made while opening would be recorded too.
class AvatarDialogTest : public ShopUiFixture {
 protected:
  CustomAvatarDialog* dialog = nullptr;
  std::vector<std::pair<std::string, std::string>> announced;

  void SetUp() override {
    ShopUiFixture::SetUp();
    dialogs->ActionRequestChangeAvatar.AddListener(
        [this](const std::string& icon, const std::string& theme) { announced.emplace_back(icon, theme); });
    dialog = dialogs->ShowDialog<CustomAvatarDialog>();
    engine::Driver::Seconds(0.5);
  }
};

TEST_F(AvatarDialogTest, AnOptionStoresItsIdAndAnnouncesBoth) {
  // SetUp does not check the pointer, so the test stops here before dereferencing null.
  ASSERT_NE(dialog, nullptr);
  const ShopDatabase* db = ShopDatabase::Ins();
  EXPECT_EQ(dialog->_lsAvatarOption.size(), db->AvatarIconData.size());
  EXPECT_EQ(dialog->_lsThemeOption.size(), db->AvatarThemeCustom.size());
  EXPECT_TRUE(dialog->_iconContain->gameObject()->activeSelf());
  const auto findings = engine::UiCheck::Findings();
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(findings.empty()) << findings.front();
  ASSERT_TRUE(Tap("CustomAvatarDialog", "_pnlContent/_iconContain/AvatarIcon_2"));
  EXPECT_EQ(UserProfileData::Ins()->AvatarIconId, "AvatarIcon_2");
  ASSERT_TRUE(Tap("CustomAvatarDialog", "_pnlContent/_btnCustomTheme"));
  EXPECT_FALSE(dialog->_iconContain->gameObject()->activeSelf());
  // Theme options preview the picture just chosen, not the one stored when the dialog opened.
  EXPECT_EQ(dialog->_lsThemeOption[0]->_imgIcon->sprite(), db->GetSpriteAvatarCustomById(Type::Icon, "AvatarIcon_2"));
  ASSERT_TRUE(Tap("CustomAvatarDialog", "_pnlContent/_themeContain/AvatarTheme_2"));
  EXPECT_EQ(UserProfileData::Ins()->AvatarIconId, "AvatarIcon_2");
  EXPECT_EQ(UserProfileData::Ins()->AvatarThemeId, "AvatarTheme_2");
  // Exactly two entries: the picture goes out with the theme still at AvatarTheme_1, then the
  // theme with the new picture. Switching tabs announces nothing.
  EXPECT_EQ(announced, (std::vector<std::pair<std::string, std::string>>{{"AvatarIcon_2", "AvatarTheme_1"},
                                                                         {"AvatarIcon_2", "AvatarTheme_2"}}));
}

TEST_F(AvatarDialogTest, AnUnknownIdChangesNothing) {
  // Called directly, since no option on screen carries an id missing from the catalogue.
  for (Type type : {Type::Icon, Type::Theme}) dialog->OnClickOption(type, "AvatarIcon_404");
  dialog->OnClickOption(Type::Theme, "AvatarIcon_2");  // a picture's id is no theme
  EXPECT_EQ(UserProfileData::Ins()->AvatarIconId, "AvatarIcon_1");
  EXPECT_EQ(UserProfileData::Ins()->AvatarThemeId, "AvatarTheme_1");
  EXPECT_TRUE(announced.empty());
}

}  // namespace shoptest
