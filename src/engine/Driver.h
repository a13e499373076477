#pragma once
// Drives the engine for tests and the headless executable: frames, time, focus, input, quit, dumps.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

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
  /// Pixels and frames of a scripted swipe's drag.
  static constexpr float kSwipePixels = 120.0f;
  static constexpr int kSwipeFrames = 6;
  /// A swipe on the scene object at PATH: a press at its screen point, a 120 px drag in the
  /// direction (up, down, left, right) over 6 frames, a release. False when no active object is there
  /// or no camera sees it.
  static bool Swipe(const std::string& path, Vector2 direction);
  /// Where a scene object is seen: its collider bounds' centre (its position without a collider)
  /// through the first enabled camera whose culling mask holds its layer; nullopt when none does.
  static std::optional<Vector2> ScreenPointOf(const GameObject& object);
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
