/*
 * Draws a text bar across the top of the screen, gathers typed text into it and passes the
 * finished line to CheatGame::Answer. Install builds the object once and hides the bar; Update
 * sits on the root, which stays active, so the backquote key is noticed while the bar is hidden.
 * Whether the console is open is not stored separately: it is the active state of the field's
 * object.
 */
#include "debug/ConsoleWindow.h"

#ifdef VEXLO_DEV_TOOLS
#include "debug/CheatGame.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Transcript.h"

namespace Vexlo {
namespace {

// Shared by two rows of 60 units each: the typed line at 0 and the answer at 60.
constexpr float kBarHeight = 120.0f;
constexpr int kFontSize = 36;

engine::RectTransform* TopBar(engine::GameObject* object, float top, float height) {
  engine::RectTransform* rect = engine::RectOf(object);
  rect->SetAnchorMin({0, 1});
  rect->SetAnchorMax({1, 1});
  // Anchors and pivot on the top edge make the width follow the parent. Upward is positive, hence
  // the minus below: top 60 is placed at -60.
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({0, height});
  rect->SetAnchoredPosition({0, -top});
  return rect;
}

engine::Text* AddText(const std::string& name, engine::Transform* parent, float top) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  TopBar(object, top, kBarHeight / 2);
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(kFontSize);
  text->SetColor({1, 1, 1, 1});
  text->SetAlignment(engine::Text::Anchor::MiddleLeft);
  return text;
}

/// Drops the last UTF-8 character.
void DropLastCharacter(std::string& text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    // UTF-8 continuation bytes have the form 10xxxxxx, so removal goes on until a lead byte is
    // gone. For C3 A9, A9 is dropped and the loop continues, then C3 is dropped and it stops.
    if ((byte & 0xC0) != 0x80) return;
  }
}

}  // namespace

ConsoleWindow* ConsoleWindow::Install() {
  if (engine::GameObject* existing = engine::GameObject::Find("DeveloperConsole"))
    return existing->GetComponent<ConsoleWindow>();
  engine::GameObject* root = engine::CreateUi("DeveloperConsole");
  engine::DontDestroyOnLoad(root);
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  auto* console = root->AddComponent<ConsoleWindow>();
  engine::GameObject* bar = engine::CreateUi("Field", root->transform());
  TopBar(bar, 0, kBarHeight);
  bar->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
  console->field = bar->AddComponent<engine::InputField>();
  console->field->textComponent = AddText("Line", bar->transform(), 0);
  console->answer = AddText("Answer", bar->transform(), kBarHeight / 2);
  // Has to follow the assignment of field, without which SetOpen does nothing.
  console->SetOpen(false);
  return console;
}

bool ConsoleWindow::IsOpen() const { return field && field->gameObject()->activeSelf(); }

void ConsoleWindow::SetOpen(bool open) {
  if (!field) return;
  field->gameObject()->SetActive(open);
  if (!open) return;
  field->SetText("");
  field->ActivateInputField();
}

void ConsoleWindow::Submit() {
  const std::string line = field->text();
  if (line.empty()) return;
  // Written before the command runs, so the line precedes its answer in the transcript.
  engine::Transcript::Write("input", "console " + line);
  const std::string text = CheatGame::Answer(line);
  engine::Transcript::Write("console", text);
  if (answer) answer->SetText(text);
  field->SetText("");
}

void ConsoleWindow::Update() {
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyUp(KeyCode::BackQuote)) {
    SetOpen(!IsOpen());
    // Leaves before the typed text is read, so nothing typed in the frame of the toggle enters the
    // field.
    return;
  }
  if (!IsOpen()) return;
  if (Input::GetKeyUp(KeyCode::Escape)) {
    SetOpen(false);
    return;
  }
  std::string text = field->text() + Input::inputString();
  if (Input::GetKeyUp(KeyCode::Backspace)) DropLastCharacter(text);
  if (text != field->text()) field->SetText(text);
  // Comes last, so characters typed in the same frame as Return are part of the line that runs.
  if (Input::GetKeyUp(KeyCode::Return)) Submit();
}

}  // namespace Vexlo
#endif
