/*
 * Runs the desktop window: opens it with an OpenGL context and sound, turns SDL events into engine
 * input, and draws the engine's state. Open builds everything or returns null with a reason; after
 * that, PumpEvents feeds input and Present rebuilds the draw lists, replays them and swaps. All of
 * them work on one Impl, which owns the SDL objects and releases them on destruction. The engine's
 * Screen size is shared state: it sets the window's first size, follows later resizes, and is the
 * space pointer positions are converted to.
 */
#include "main/desktop/FrontEnd.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "main/desktop/AudioMixer.h"
#include "main/desktop/DrawList.h"
#include "main/desktop/GlRenderer.h"
#include "main/desktop/Png.h"

namespace desktop {
namespace {
// The mouse's own pointer, apart from the one the script's taps use.
constexpr int kMousePointer = 1;
// The window takes at most this share of the display when it fits the default screen to it.
constexpr float kDisplayShare = 0.9f;

// A variable that is set but empty counts as unset. Open asks this before it touches SDL.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v != nullptr && *v != '\0') return true;
  return false;
}

// The default (headless) screen scaled to fit the display's usable area at the same aspect.
void FitDefaultScreen() {
  SDL_Rect usable{0, 0, engine::Screen::width, engine::Screen::height};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  // The tighter side decides, and the 1 stops a small screen from being enlarged. A 1000 by 2000
  // screen on a 1920 by 1080 area gets min(1, 1.728, 0.486), so about 486 by 972.
  const float scale = std::min({1.0f, kDisplayShare * usable.w / engine::Screen::width,
                                kDisplayShare * usable.h / engine::Screen::height});
  engine::Screen::SetResolution(std::max(1, static_cast<int>(engine::Screen::width * scale)),
                                std::max(1, static_cast<int>(engine::Screen::height * scale)));
}

// Keys outside this table give nullopt, which PumpEvents drops.
std::optional<engine::KeyCode> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return engine::KeyCode::Escape;
    case SDLK_RETURN: return engine::KeyCode::Return;
    case SDLK_SPACE: return engine::KeyCode::Space;
    case SDLK_BACKSPACE: return engine::KeyCode::Backspace;
    case SDLK_v: return engine::KeyCode::V;
    case SDLK_s: return engine::KeyCode::S;
    case SDLK_d: return engine::KeyCode::D;
#ifdef VEXLO_DEV_TOOLS
    case SDLK_BACKQUOTE: return engine::KeyCode::BackQuote;
#endif
    case SDLK_u: return engine::KeyCode::U;
    default: return std::nullopt;
  }
}
}  // namespace

struct FrontEnd::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GlRenderer renderer;
  std::unique_ptr<AudioMixer> mixer;
  SceneList scene;
  UiList ui;
  bool mouseDown = false;
  // Matches neither 0 nor 1, so the first Present always sets the interval.
  int swapInterval = -1;

  // Also runs when Open gives up halfway, hence the null checks. The screenshot callback goes
  // first because it holds a pointer to the FrontEnd, and the context goes before its window. An
  // Impl is created only after the video subsystem has started, so the quit here is balanced.
  ~Impl() {
    engine::Driver::SetScreenshot({});
    mixer.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Window pixels (origin top-left) to the engine's screen pixels (origin bottom-left).
  engine::Vector2 ToScreen(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    // The half aims at the pixel's centre, and y is flipped. With window and screen both 200 high,
    // y = 0 gives 199.5 and y = 199 gives 0.5.
    return {(static_cast<float>(x) + 0.5f) * engine::Screen::width / std::max(w, 1),
            (static_cast<float>(h - y) - 0.5f) * engine::Screen::height / std::max(h, 1)};
  }

  void Resized(int w, int h) {
    // Empty sizes are ignored, and an unchanged size skips the canvas refresh.
    if (w <= 0 || h <= 0 || (w == engine::Screen::width && h == engine::Screen::height)) return;
    engine::Screen::SetResolution(w, h);
    engine::Canvas::RefreshAll();
  }
};

std::unique_ptr<FrontEnd> FrontEnd::Open(bool explicitSize, std::string& reason) {
  if (!HasDisplay()) {
    reason = "no display";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::Log::Warn(std::string("desktop: ") + SDL_GetError());
    reason = "video failed";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // Must precede the window's creation, which takes its size from Screen.
  if (!explicitSize) FitDefaultScreen();
  // SDL reads these attributes when it creates the window and context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  impl->window = SDL_CreateWindow("Vexlo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, engine::Screen::width,
                                  engine::Screen::height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  impl->context = impl->window ? SDL_GL_CreateContext(impl->window) : nullptr;
  std::string failure;
  if (impl->context == nullptr) failure = SDL_GetError();
  else if (!impl->renderer.Init(failure)) failure = "OpenGL 3.3: " + failure;
  if (!failure.empty()) {
    engine::Log::Warn("desktop: " + failure);
    reason = "video failed";
    return nullptr;
  }
  // The window may not get the size it asked for, so the engine takes the actual one.
  int w = 0, h = 0;
  SDL_GetWindowSize(impl->window, &w, &h);
  impl->Resized(w, h);
  impl->mixer = std::make_unique<AudioMixer>();
  std::unique_ptr<FrontEnd> front(new FrontEnd(std::move(impl)));
  FrontEnd* self = front.get();
  // The raw pointer stays valid when the unique_ptr is moved, and Impl's destructor removes the
  // callback.
  engine::Driver::SetScreenshot([self](const std::string& file) { return self->Screenshot(file); });
  return front;
}

FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs that to delete it.
FrontEnd::~FrontEnd() = default;

int FrontEnd::width() const {
  int w = 0;
  SDL_GetWindowSize(impl_->window, &w, nullptr);
  return w;
}

int FrontEnd::height() const {
  int h = 0;
  SDL_GetWindowSize(impl_->window, nullptr, &h);
  return h;
}

bool FrontEnd::PumpEvents() {
  using K = engine::PointerEvent::Kind;
  // A press and the release after it go to separate frames, as a finger's would; moves join the batch they follow.
  std::vector<std::vector<engine::PointerEvent>> batches;
  // Press, move, move, release becomes two batches: the press with both moves, then the release
  // alone. A move that comes first in a pump, during a drag begun earlier, starts its own batch.
  auto add = [&](K kind, engine::Vector2 at) {
    if (batches.empty() || kind != K::Move) batches.emplace_back();
    batches.back().push_back({kind, kMousePointer, at});
  };
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // Only noted, so the events still waiting are handled before the result is returned.
      case SDL_QUIT: open = false; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT || impl_->mouseDown) break;
        impl_->mouseDown = true;
        add(K::Press, impl_->ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        // Moves count only while the left button is held; hovering sends nothing.
        if (impl_->mouseDown) add(K::Move, impl_->ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || !impl_->mouseDown) break;
        impl_->mouseDown = false;
        add(K::Release, impl_->ToScreen(e.button.x, e.button.y));
        break;
      case SDL_KEYUP:
        // Keys are queued on release, so holding one down does not repeat it.
        if (auto key = KeyOf(e.key.keysym.sym)) engine::Input::QueueKeyUp(*key);
        break;
      case SDL_TEXTINPUT:
        // The backquote opens and closes the developer console; it is never typed into it.
        if (std::string typed = e.text.text; typed != "`") engine::Input::QueueText(typed);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine::Engine::SetFocus(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine::Engine::SetFocus(false);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) impl_->Resized(e.window.data1, e.window.data2);
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        break;
      default: break;
    }
  }
  // Queued after the loop, since until then a later move could still join the last batch.
  for (auto& batch : batches) engine::Input::QueueFrame(std::move(batch));
  return open;
}

void FrontEnd::Present() {
  Impl& s = *impl_;
  const int interval = engine::Engine::vSyncCount > 0 ? 1 : 0;
  if (interval != s.swapInterval) {
    SDL_GL_SetSwapInterval(interval);
    s.swapInterval = interval;
  }
  // The scene list points at live mesh batches, so it is rebuilt and drawn within the same call.
  BuildSceneList(s.scene);
  BuildUiList(s.ui);
  int dw = 0, dh = 0;
  // The drawable can have more pixels than the window's nominal size on high-density displays, so
  // both it and the screen size go to the renderer.
  SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  s.renderer.Draw(s.scene, s.ui, engine::Screen::width, engine::Screen::height, dw, dh);
  SDL_GL_SwapWindow(s.window);
  s.mixer->Update();
}

// Returns an empty string on success, otherwise the same message it logs. If no frame can be read,
// no write is attempted.
std::string FrontEnd::Screenshot(const std::string& file) {
  Pixels frame;
  std::string error;
  if (!impl_->renderer.ReadFrame(frame)) error = "no frame drawn yet, no file written";
  else if (!WritePng(file, frame, error)) error = "cannot write: " + error;
  if (error.empty()) return {};
  engine::Log::Error("screenshot " + file + ": " + error);
  return "screenshot " + file + ": " + error;
}

}  // namespace desktop
