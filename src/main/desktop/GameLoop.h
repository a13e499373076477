#pragma once
// The executable's loop around the script runner: headless as fast as the machine goes, or paced
// in real time at the game's target frame rate; a paced window runs the fixed steps the wall clock
// owes (a few at most) before each drawn frame, an unpaced one draws after every step.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Script.h"
#include "main/desktop/FrontEnd.h"

namespace desktop {

/// Frame times of a run, in milliseconds: the work of a frame (input, game frame, drawing), not the wait after it.
class FrameStats {
 public:
  void Add(double ms) { samples_.push_back(ms); }
  /// "mean <x> p99 <y>" (milliseconds, two decimals), the details of the "frame-ms" line; zeros without frames.
  std::string Line() const;

 private:
  std::vector<double> samples_;
};

/// Runs until the script quits, the frame budget is spent, the window closes or `interrupted` is set.
void RunGameLoop(engine::ScriptRunner& runner, FrontEnd* window, bool paced, const std::atomic<bool>& interrupted,
                 FrameStats& stats);

}  // namespace desktop
