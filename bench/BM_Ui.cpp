// One pointer hit test over a UI tree of 2,000 widgets: two canvases, 20 panels of 99 images,
// a text label on every third image, a canvas group per panel. The point lands on a widget
// of the bottom canvas, so the whole tree is walked.
#include <benchmark/benchmark.h>

#include "FreshEngine.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/UiWidgets.h"

namespace {
using namespace engine;

RectTransform* Widget(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  RectTransform* rt = RectOf(CreateUi(name, parent));
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

void BuildTree() {
  int widgets = 0;
  for (int c = 0; c < 2; ++c) {
    GameObject* root = CreateUi(c == 0 ? "Hud" : "Dialogs");
    root->AddComponent<Canvas>()->sortingOrder = c;
    for (int p = 0; p < 10; ++p) {
      RectTransform* panel = Widget("Panel" + std::to_string(p), root->transform(), {0, 0}, {1000, 200});
      panel->gameObject()->AddComponent<Image>();
      panel->gameObject()->AddComponent<CanvasGroup>();
      if (c == 1) panel->SetAnchoredPosition({0, -900 + p * 10.0f});  // the dialogs sit low, away from the point
      ++widgets;
      for (int i = 0; i < 99; ++i, ++widgets) {
        RectTransform* item = Widget("Item" + std::to_string(i), panel, {(i % 10) * 90.0f - 450, (i / 10) * 18.0f - 90}, {80, 16});
        if (i % 3 == 0) item->gameObject()->AddComponent<Text>()->SetText("label");
        else item->gameObject()->AddComponent<Image>()->SetSprite("icon");
      }
    }
  }
  benchmark::DoNotOptimize(widgets);
}

// The object blocks and child lists the hit test reads, in its order.
void CollectWalked(const GameObject* g, std::vector<const void*>& out) {
  out.push_back(g);
  const auto& children = g->children();
  if (children.size() > 0) out.push_back(&children[0]);
  for (size_t i = 0; i < children.size(); ++i) CollectWalked(children[i].get(), out);
}

void BM_UiHitTest2k(benchmark::State& state) {
  Log::SetEnabled(false);
  benchsupport::FreshEngine();
  Screen::SetResolution(1080, 2400);
  BuildTree();
  Engine::Frame(1.0f / 60.0f);
  GameObject* hit = nullptr;
  for (auto _ : state) {
    hit = EventSystem::RaycastTop({545, 1205});
    benchmark::DoNotOptimize(hit);
  }
  if (hit == nullptr) state.SkipWithError("the point hit nothing");
  std::vector<const void*> walked;
  for (Canvas* c : Canvas::RootCanvasesBottomFirst()) CollectWalked(c->gameObject(), walked);
  benchsupport::ReportLayout(state, walked);
  Engine::Reset();
}
BENCHMARK(BM_UiHitTest2k)->Unit(benchmark::kMicrosecond);
}  // namespace
