/*
 * Steps the engine from code: runs frames, fakes a loss of focus, lists the scene tree and feeds
 * in pointer input. Taps, drags at screen points and UI dumps go through callbacks that
 * SetPointerInput must install first, and screenshots through a writer set the same way. Swipe
 * needs neither: it finds the object's screen point through a camera and queues events straight
 * into Input, so the caller has to run frames afterwards for them to take effect.
 */
#include "engine/Driver.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"

namespace engine {
namespace {
Driver::PointerInput& Pointer() {
  static Driver::PointerInput p;
  return p;
}

std::function<std::string(const std::string&)>& ScreenshotWriter() {
  static std::function<std::string(const std::string&)> w;
  return w;
}

// Lists a parent before its children and skips destroyed children with all below them. The active
// flag is the hierarchy's, so an object under an inactive parent prints 0.
void DumpTree(GameObject* g, const std::string& prefix, std::vector<std::string>& out) {
  std::string path = prefix.empty() ? g->name() : prefix + "/" + g->name();
  out.push_back("scene " + path + " active=" + (g->activeInHierarchy() ? "1" : "0") +
                " layer=" + std::to_string(g->layer()));
  for (auto& child : g->children())
    if (!child->IsDestroyed()) DumpTree(child.get(), path, out);
}
}  // namespace

void Driver::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) Engine::Frame(dt);
}

void Driver::Seconds(double seconds, float dt) {
  if (dt <= 0.0f) return;
  // Rounding matters because dt is a float: 0.5 s at 1/60 divides to just under 30, which
  // truncation would turn into 29 frames.
  Frames(static_cast<int>(std::llround(seconds / dt)), dt);
}

void Driver::LoseFocus(double seconds) {
  Engine::SetFocus(false);
  // The clock moves while focus is lost and no frame runs, so only code that reads the wall clock
  // notices the time away.
  WallClock::Advance(seconds);
  Engine::SetFocus(true);
}

void Driver::Quit() { Engine::Quit(); }

std::vector<std::string> Driver::DumpScene() {
  std::vector<std::string> out;
  std::vector<Scene*> scenes = SceneManager::LoadedScenes();
  // Added last, so persistent objects close the listing.
  scenes.push_back(SceneManager::PersistentScene());
  for (Scene* s : scenes)
    for (GameObject* root : s->GetRootGameObjects()) DumpTree(root, "", out);
  return out;
}

void Driver::SetPointerInput(PointerInput input) { Pointer() = std::move(input); }

bool Driver::Tap(const std::string& path) {
  if (!Pointer().tapPath) {
    Log::Warn("tap " + path + ": no pointer input installed");
    return false;
  }
  return Pointer().tapPath(path);
}

void Driver::TapAt(Vector2 screen) {
  // Without a receiver this does nothing, and unlike Tap it logs no warning.
  if (Pointer().tapAt) Pointer().tapAt(screen);
}

void Driver::Drag(Vector2 from, Vector2 to) {
  if (Pointer().drag) Pointer().drag(from, to);
}

std::optional<Vector2> Driver::ScreenPointOf(const GameObject& object) {
  Vector3 centre = object.transform()->position();
  if (const auto* collider = object.GetComponentInChildren<Collider>()) centre = collider->bounds().center;
  // The first camera that passes wins. A layer is a bit of the mask: mask 9 (binary 1001) shows
  // layers 0 and 3. Only depth is tested below, so the point returned may lie off screen.
  for (Camera* camera : Camera::allCameras())
    if (camera->isActiveAndEnabled() && ((static_cast<uint32_t>(camera->cullingMask) >> object.layer()) & 1u)) {
      const Vector3 p = camera->WorldToScreenPoint(centre);
      if (p.z <= 0.0f) continue;  // behind this camera
      return Vector2{p.x, p.y};
    }
  return std::nullopt;
}

bool Driver::Swipe(const std::string& path, Vector2 direction) {
  GameObject* object = GameObject::Find(path);
  if (object == nullptr) {
    Log::Warn("swipe " + path + ": no active object there");
    return false;
  }
  const std::optional<Vector2> from = ScreenPointOf(*object);
  if (!from) {
    Log::Warn("swipe " + path + ": no camera sees it");
    return false;
  }
  constexpr int kPointer = 0;
  Input::QueueFrame({{PointerEvent::Kind::Press, kPointer, *from}});
  // Offsets are measured from the press point, 20 px further each time: 20, 40, up to 120. The
  // direction is not normalised, so a vector of length 2 would drag 240 px.
  for (int i = 1; i <= kSwipeFrames; ++i)
    Input::QueueFrame({{PointerEvent::Kind::Move, kPointer, *from + direction * (kSwipePixels * static_cast<float>(i) / kSwipeFrames)}});
  // Releases where the last move ended, so the release itself adds no motion. With the press and
  // six moves this makes eight queued batches.
  Input::QueueFrame({{PointerEvent::Kind::Release, kPointer, *from + direction * kSwipePixels}});
  return true;
}

std::vector<std::string> Driver::DumpUi() { return Pointer().dumpUi ? Pointer().dumpUi() : std::vector<std::string>{}; }

void Driver::SetScreenshot(std::function<std::string(const std::string& file)> writer) {
  ScreenshotWriter() = std::move(writer);
}

std::string Driver::Screenshot(const std::string& file) {
  if (!ScreenshotWriter()) {
    Log::Warn("screenshot " + file + ": nothing is drawn without a window, no file written");
    return {};
  }
  return ScreenshotWriter()(file);
}

}  // namespace engine
