/*
 * Keeps an edited string, its label and its placeholder in step. Text changes go through Set,
 * which cuts to the limit, stops if nothing changed, refreshes the label and then notifies. Focus
 * is a flag that a click can set and DeactivateInputField clears, reporting the text.
 */
#include "engine/InputField.h"

#include "engine/UiWidgets.h"

namespace engine {
namespace {
// The longest prefix of s holding at most `limit` code points (limit <= 0: all of it).
std::string CutToCodePoints(std::string s, int limit) {
  if (limit <= 0) return s;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "aéb" is four
    // bytes, and limit 2 cuts it at index 3.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (count++ == limit) {
      s.resize(i);
      break;
    }
  }
  return s;
}
}  // namespace

void InputField::SetText(std::string t) { Set(std::move(t), true); }
void InputField::SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  Set(text_, true);
}

void InputField::Set(std::string t, bool notify) {
  t = CutToCodePoints(std::move(t), characterLimit_);
  if (t == text_) return;
  text_ = std::move(t);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.Get()) label->SetText(text_);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable() || readOnly) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // Runs before the base class, so onEndEdit fires ahead of the base's own disabling.
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine
