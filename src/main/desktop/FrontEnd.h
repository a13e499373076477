#pragma once
// The desktop front-end: a window that draws the engine's scene and interface, turns the mouse
// into the engine's pointer events and keys into its key releases, follows focus and size
// changes, plays the sources' sounds and writes screenshots. It only reads the engine's state and
// feeds its input queue, so a script plays the same game in a window as headless.
#include <memory>
#include <string>

namespace desktop {

class FrontEnd {
 public:
  /// Opens the window: nullptr and the reason ("no display", "video failed", "not built") when it cannot.
  /// With explicitSize the window takes the engine's screen size; otherwise the default screen
  /// scaled to fit the display, and the engine's screen becomes the window's size.
  static std::unique_ptr<FrontEnd> Open(bool explicitSize, std::string& reason);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  /// Hands the window's events to the engine; false once the window was closed.
  bool PumpEvents();
  /// Draws the engine's current state, shows it and starts the sounds played since the last call.
  void Present();
  /// Writes the last drawn frame as a PNG; returns why it could not (also logged), empty when written.
  std::string Screenshot(const std::string& file);
  /// Window size in pixels.
  int width() const;
  int height() const;

  /// What the window holds; defined by the build (the real front-end, or the one of a build without it).
  struct Impl;

 private:
  explicit FrontEnd(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
