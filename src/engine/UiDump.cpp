/*
 * Writes the interface as text by walking the scenes' root objects. FindCanvases goes down to the
 * first canvas of a branch and hands over to DumpUiObject, which prints that canvas and its UI
 * descendants through Line. Lines runs the scenes first, the persistent one last, and then the
 * registered extra sources.
 */
#include "engine/UiDump.h"

#include <cstdio>
#include <utility>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/UiWidgets.h"

namespace engine {
namespace {
// Created on first use, so a source can be added during static initialisation. The reference lets
// adding and removing work on the one shared list.
std::vector<std::pair<int, UiDump::ExtraLines>>& Extras() {
  static std::vector<std::pair<int, UiDump::ExtraLines>> extras;
  return extras;
}

// A text is printed even when empty, a sprite only when it has a name.
std::string Line(const GameObject* g) {
  char alpha[16];
  std::snprintf(alpha, sizeof alpha, "%.2f", CanvasGroup::EffectiveAlpha(g));
  bool interactable = CanvasGroup::GroupsAllowInteraction(g);
  if (auto* s = g->GetComponent<Selectable>()) interactable = interactable && s->interactable();
  std::string line = "ui " + g->Path() + " active=" + (g->activeInHierarchy() ? "1" : "0") + " alpha=" + alpha +
                     " interactable=" + (interactable ? "1" : "0");
  if (auto* t = g->GetComponent<Text>()) line += " text=" + UiDump::Quote(t->text());
  if (auto* i = g->GetComponent<Image>(); i && !i->sprite().empty()) line += " sprite=" + i->sprite();
  return line;
}

// The line goes out before the tests, so an inactive object or disabled canvas still shows up
// itself. A child without a RectTransform is skipped with everything below it.
void DumpUiObject(const GameObject* g, std::vector<std::string>& out) {
  out.push_back(Line(g));
  if (!g->activeInHierarchy()) return;
  if (auto* c = g->GetComponent<Canvas>(); c && !c->enabled()) return;
  for (auto& child : g->children())
    if (!child->IsDestroyed() && RectOf(child.get())) DumpUiObject(child.get(), out);
}

// Down through plain objects to the first canvas of each branch.
void FindCanvases(const GameObject* g, std::vector<std::string>& out) {
  // Tested before activity so that an inactive canvas still gets its line. Returning here leaves
  // nested canvases to DumpUiObject, which would otherwise print them twice.
  if (g->GetComponent<Canvas>() && RectOf(g)) {
    DumpUiObject(g, out);
    return;
  }
  if (!g->activeInHierarchy()) return;
  for (auto& child : g->children())
    if (!child->IsDestroyed()) FindCanvases(child.get(), out);
}
}  // namespace

std::vector<std::string> UiDump::Lines() {
  std::vector<std::string> out;
  std::vector<Scene*> scenes = SceneManager::LoadedScenes();
  scenes.push_back(SceneManager::PersistentScene());
  for (Scene* s : scenes)
    for (GameObject* root : s->GetRootGameObjects()) FindCanvases(root, out);
  // Iterates over a copy, so a source that adds or removes sources while running doesn't upset the
  // loop.
  auto extras = Extras();
  for (auto& [token, fn] : extras)
    for (auto& l : fn()) out.push_back(std::move(l));
  return out;
}

// Tokens count up from 1 and aren't reused after a removal.
int UiDump::AddExtraLines(ExtraLines fn) {
  static int next = 1;
  Extras().emplace_back(next, std::move(fn));
  return next++;
}

void UiDump::RemoveExtraLines(int token) {
  std::erase_if(Extras(), [token](const auto& e) { return e.first == token; });
}

std::string UiDump::Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      // Other bytes pass through unchanged, which keeps UTF-8 text intact.
      default: out += c;
    }
  }
  return out + "\"";
}

}  // namespace engine
