/*
 * Runs the main loop and the engine-wide switches for focus, pause, quit and headless mode. Frame
 * sets the clocks, then drives the world, routines, scheduler and registered hooks in a fixed
 * order, with FixedSteps turning variable frame time into equal steps. What must outlast a frame
 * here sits in one LoopState, while the rest of the engine reads the frame's timing from the Time
 * statics.
 */
#include "engine/Engine.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/SaveFile.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TweenPool.h"
#include "engine/WallClock.h"
#include "engine/World.h"

namespace engine {
namespace {
// The hook lists are indexed by the integer value of Engine::Hook, so the array size must match
// its four enumerators.
struct LoopState {
  double accumulator = 0.0;
  bool focused = true;
  bool paused = false;
  bool quitting = false;
  bool headless = false;
  std::vector<std::function<void()>> hooks[4];
};
LoopState& L() {
  static LoopState s;
  return s;
}

void RunHooks(Engine::Hook h) {
  // A hook may make another module register its own hook: index and copy, never iterate the live list.
  auto& list = L().hooks[static_cast<int>(h)];
  // The size is read again each turn, so a hook added to this same list during the pass also runs
  // in it.
  for (size_t i = 0; i < list.size(); ++i) {
    auto fn = list[i];
    fn();
  }
}

// Hooks may create or destroy components: call over a snapshot of live references.
template <class F>
void ForEachLive(F&& f) {
  std::vector<Ref<Component>> live;
  for (Component* c : World::All())
    if (c && !c->IsDestroyed()) live.emplace_back(c);
  // Get comes back null for a component destroyed by an earlier call; components created during
  // the pass are not called.
  for (auto& ref : live)
    if (Component* c = ref.Get()) f(c);
}

// Leftover time carries over: at 1/60 s steps, 0.04 s of scaled time runs two steps and leaves
// about 0.0067 s for the next frame.
void FixedSteps() {
  const double step = Time::fixedDeltaTime;
  L().accumulator += Time::deltaTime;
  int steps = 0;
  float frameDelta = Time::deltaTime;
  // A small tolerance absorbs rounding, so 1/60 s frames give exactly one step each.
  while (L().accumulator >= step - 1e-7) {
    // At the cap the backlog is dropped, so fixedTime falls behind Time::time instead of long
    // frames piling up more steps.
    if (steps == Time::maximumFixedStepsPerFrame) {
      L().accumulator = 0.0;
      break;
    }
    L().accumulator -= step;
    ++steps;
    Time::inFixedTimeStep = true;
    // Code run inside a step reads the step length as deltaTime; the frame's own value is put back
    // after the loop, before Update.
    Time::deltaTime = Time::fixedDeltaTime;
    Time::fixedTime += step;
    World::RunPendingStarts();
    World::RunPhase(kPhaseFixedUpdate);
    Routines::Resume(Routines::Point::FixedStep);
    Scheduler::Advance(UpdateKind::Fixed, Time::fixedDeltaTime, Time::fixedDeltaTime);
    RunHooks(Engine::Hook::PhysicsStep);
    Time::inFixedTimeStep = false;
  }
  // The tolerance can start a step up to 1e-7 s early, which leaves a tiny negative remainder.
  if (L().accumulator < 0.0) L().accumulator = 0.0;
  Time::deltaTime = frameDelta;
}
}  // namespace

void Engine::Frame(float dt) {
  // Saves asked for during the frame are written once each as it ends, even when it ends by a throw.
  struct FrameSaves {
    FrameSaves() { SaveFile::HoldWrites(); }
    ~FrameSaves() { SaveFile::FlushPending(); }
  } saves;
  if (dt < 0.0f) dt = 0.0f;
  ++Time::frameCount;
  Time::unscaledDeltaTime = dt;
  // At a timeScale of 0 the accumulator gains nothing, yet Update and LateUpdate still run.
  Time::deltaTime = dt * Time::timeScale;
  Time::unscaledTime += dt;
  Time::time += Time::deltaTime;
  Time::realtimeSinceStartup += dt;
  if (L().headless) WallClock::Advance(dt);

  RunHooks(Hook::Input);
  FixedSteps();

  MainThread::Drain();
  // Needed again here: the frame may have had no fixed step, and drained work may have added
  // components.
  World::RunPendingStarts();
  World::RunPhase(kPhaseUpdate);
  Routines::Resume(Routines::Point::AfterUpdate);
  Scheduler::Advance(UpdateKind::Frame, Time::deltaTime, Time::unscaledDeltaTime);

  World::RunPhase(kPhaseLateUpdate);
  RunHooks(Hook::LateFrame);
  Routines::Resume(Routines::Point::EndOfFrame);
  World::FlushDestroys();
  SceneManager::Tick();

  if (L().headless) InFlight::WaitAll();
}

void Engine::Reset() {
  SaveFile::Reset();
  Routines::Reset();
  Scheduler::Reset();
  SceneManager::Reset();
  World::Reset();
  MainThread::Reset();
  Time::Reset();
  Screen::Reset();
  // The hooks and the headless flag are left as they are.
  LoopState& s = L();
  s.accumulator = 0.0;
  s.focused = true;
  s.paused = false;
  s.quitting = false;
  targetFrameRate = -1;
  vSyncCount = 1;
  RunHooks(Hook::Reset);
  DrainTweenPools();
  objectmemory::Settle();
}

void Engine::SetFocus(bool hasFocus) {
  if (L().focused == hasFocus) return;
  // Stored before the callbacks, so HasFocus already gives them the new value and a nested call
  // with the same value returns at once.
  L().focused = hasFocus;
  ForEachLive([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

bool Engine::HasFocus() { return L().focused; }

void Engine::SetPause(bool paused) {
  if (L().paused == paused) return;
  L().paused = paused;
  ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::Quit() {
  if (L().quitting) return;
  L().quitting = true;
  ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

bool Engine::IsQuitting() { return L().quitting; }

// Hooks run in the order they were added, and adding one twice runs it twice.
void Engine::AddHook(Hook hook, std::function<void()> fn) { L().hooks[static_cast<int>(hook)].push_back(std::move(fn)); }

void Engine::SetHeadless(bool on) { L().headless = on; }
bool Engine::IsHeadless() { return L().headless; }

}  // namespace engine
