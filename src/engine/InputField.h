#pragma once
// A text entry box. A tap on an interactable field focuses it; the text is set by the game (or a
// test standing in for the keyboard) and mirrored into its text label; the placeholder shows
// while the text is empty. Ending the edit (DeactivateInputField, or disabling the field while
// focused) reports the text to onEndEdit.
#include <string>

#include "engine/Button.h"

namespace engine {

class Text;

class InputField : public Selectable, public PointerClickHandler {
 public:
  /// Shows the text.
  Ref<Text> textComponent;
  /// Shown while the text is empty.
  Ref<Graphic> placeholder;
  bool readOnly = false;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Sets the text cut to the character limit; listeners hear a change.
  void SetText(std::string t);
  void SetTextWithoutNotify(std::string t);
  /// Most characters (UTF-8 code points) the text may hold; 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  /// A tap focuses an interactable, writable field.
  void OnPointerClick(PointerEventData& data) override;
  /// Shows the text or the placeholder.
  void OnEnable() override;
  /// Ends a running edit.
  void OnDisable() override;

 private:
  void Set(std::string t, bool notify);
  void UpdateLabel();
  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace engine
