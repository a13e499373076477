#pragma once
// Drives the engine for tests and the headless executable: frames, time, focus, input, quit, dumps.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Driver {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;
  /// Runs n frames of dt seconds each.
  static void Frames(int n, float dt = kFrameTime);
  /// Runs round(seconds / dt) frames.
  static void Seconds(double seconds, float dt = kFrameTime);
  /// Loses focus, moves the wall clock `seconds` ahead without frames, regains focus.
  static void LoseFocus(double seconds);
  /// Delivers OnApplicationQuit to every live component.
  static void Quit();
  /// "scene <path> active=0|1 layer=<n>" for every object of every loaded scene, depth first.
  static std::vector<std::string> DumpScene();

  // Pointer input, delivered in the next frame's input phase. The UI toolkit installs the receiver.
  struct PointerInput {
    std::function<bool(const std::string& path)> tapPath;  // false when no active object has the path
    std::function<void(Vector2)> tapAt;
    std::function<void(Vector2, Vector2)> drag;
    std::function<std::vector<std::string>()> dumpUi;
  };
  static void SetPointerInput(PointerInput input);
  /// A press and a release on the object at PATH; false when none is active there.
  static bool Tap(const std::string& path);
  static void TapAt(Vector2 screen);
  static void Drag(Vector2 from, Vector2 to);
  /// "ui <path> ..." lines of the active UI tree (empty without a UI toolkit).
  static std::vector<std::string> DumpUi();

  /// Installs what writes the last drawn frame to a file (a window's front-end) and returns why it
  /// could not (empty when written); empty removes it.
  static void SetScreenshot(std::function<std::string(const std::string& file)> writer);
  /// Writes the last drawn frame as a PNG and returns why it could not (empty when written);
  /// without a front-end writes nothing and warns, which is no failure.
  static std::string Screenshot(const std::string& file);
};

}  // namespace engine
