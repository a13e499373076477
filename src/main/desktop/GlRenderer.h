#pragma once
// Draws a frame's draw lists with OpenGL 3.3 core in the current SDL context: the scene's camera
// passes, then the interface, into an offscreen target of the engine's screen size that is then
// shown in the window and read back for screenshots. Text renders through SDL2_ttf in DejaVu Sans.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "main/desktop/DrawList.h"
#include "main/desktop/GeneratedArt.h"

namespace desktop {

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Loads the entry points through SDL_GL_GetProcAddress and builds shaders and meshes; false with a reason.
  bool Init(std::string& reason);
  /// Draws the lists into a width x height target and shows it scaled to the drawable's size.
  void Draw(const SceneList& scene, const UiList& ui, int width, int height, int drawableWidth, int drawableHeight);
  /// The last drawn frame, RGBA rows from the bottom; false when nothing was drawn yet.
  bool ReadFrame(Pixels& out) const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace desktop
