#include "engine/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

struct RoutineState {
  Routine::Handle handle = nullptr;
  Ref<Component> owner;
  bool hasOwner = false;
  bool running = false;   // inside resume()
  bool finished = false;
  bool stopped = false;
  std::shared_ptr<RoutineState> child;
  std::shared_ptr<RoutineState> waitingOn;  // WaitFor(RoutineHandle)
  bool Done() const { return finished || stopped; }
  void Began() const { Routines::CountLive(owner.Get(), +1); }
  // Called once, when it ends.
  void Ended() const { Routines::CountLive(hasOwner ? owner.Get() : nullptr, -1); }
};

namespace {
RoutineWait Wait(RoutineWait::Kind kind) {
  RoutineWait w;
  w.kind = kind;
  return w;
}

struct RoutineList {
  std::vector<std::shared_ptr<RoutineState>> items;
  // Routines started and stopped with no frame between (a board built again and again before a
  // frame) would pile up until the next frame's sweep, and every stop scans them: ended ones are
  // swept out when the list reaches this size, which then becomes twice what stayed, so starting
  // stays amortised O(1). Never while a walk over the list is under way (`walking`): a routine
  // started from another's step or from a frame destroyed by a stop must not move what it walks.
  size_t sweepAt = kMinSweep;
  int walking = 0;
  static constexpr size_t kMinSweep = 64;
};
RoutineList& L() {
  static RoutineList l;
  return l;
}

// Marks a walk over the list by index or iterator for as long as it lives.
struct Walk {
  Walk() { ++L().walking; }
  ~Walk() { --L().walking; }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;
};

bool Ended(const std::shared_ptr<RoutineState>& s) { return s->Done() && !s->running; }

void SweepEndedIfGrown() {
  RoutineList& l = L();
  if (l.walking > 0 || l.items.size() < l.sweepAt) return;
  std::erase_if(l.items, Ended);
  l.sweepAt = std::max(RoutineList::kMinSweep, 2 * l.items.size());
}

void DestroyFrame(RoutineState& s) {
  // A routine that stops itself is still executing in this frame, so the frame is left alone here
  // and Step destroys it once resume() returns.
  if (s.handle && !s.running) {
    s.handle.destroy();
    s.handle = nullptr;
  }
}

void StopState(const std::shared_ptr<RoutineState>& s) {
  if (!s || s->Done()) return;
  s->stopped = true;
  s->Ended();
  if (s->child) StopState(s->child);
  DestroyFrame(*s);
}

// Resumes once; marks the routine finished or failed when it ends.
void Step(const std::shared_ptr<RoutineState>& s) {
  if (s->Done() || !s->handle) return;
  s->running = true;
  s->handle.resume();
  s->running = false;
  const bool stoppedInside = s->Done();  // it stopped itself or its owner's routines
  auto& promise = s->handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
      Log::Error("Routine failed");
    }
    promise.error = nullptr;
    s->stopped = true;
  } else if (s->handle.done()) {
    s->finished = true;
  }
  if (s->Done()) {
    if (!stoppedInside) s->Ended();
    s->handle.destroy();
    s->handle = nullptr;
  }
}

bool Ready(RoutineState& s, Routines::Point point) {
  const RoutineWait& w = s.handle.promise().wait;
  using K = RoutineWait::Kind;
  switch (point) {
    case Routines::Point::FixedStep: return w.kind == K::FixedStep;
    case Routines::Point::EndOfFrame: return w.kind == K::EndOfFrame;
    case Routines::Point::AfterUpdate: break;
  }
  switch (w.kind) {
    case K::NextFrame: return Time::frameCount > w.frame;
    case K::Frames: return Time::frameCount >= w.frame + w.frames;
    // Seconds(0.5f) called at time 2.0 sets until to 2.5. The 1e-9 absorbs rounding in the clock,
    // and the frame test makes even Seconds(0) wait for a later frame.
    case K::Seconds: return Time::frameCount > w.frame && Time::time >= w.until - 1e-9;
    case K::RealSeconds: return Time::frameCount > w.frame && Time::unscaledTime >= w.until - 1e-9;
    case K::Until: return Time::frameCount > w.frame && w.predicate && w.predicate();
    // A stopped or failed child releases its parent too. The parent stands before the child it
    // awaited in the list, so a child that ends during an AfterUpdate pass is noticed in the next
    // one.
    case K::Child: return !w.child || w.child->Done();
    default: return false;
  }
}

std::shared_ptr<RoutineState> Launch(Component* owner, Routine::Handle h) {
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  s->owner = owner;
  s->hasOwner = owner != nullptr;
  s->Began();
  SweepEndedIfGrown();
  L().items.push_back(s);
  Step(s);
  return s;
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{Release(), nullptr}; }

bool Routine::Awaiter::await_ready() { return child == nullptr; }

bool Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  // Find the parent's state to inherit its owner.
  std::shared_ptr<RoutineState> parentState;
  for (auto& s : L().items)  // nothing starts or stops during this walk
    if (s->handle == Routine::Handle::from_address(parent.address())) parentState = s;
  Component* owner = parentState && parentState->hasOwner ? parentState->owner.Get() : nullptr;
  state = Launch(owner, child);
  child = nullptr;
  if (parentState) {
    parentState->child = state;
    if (parentState->hasOwner && !state->hasOwner) state->hasOwner = true;
  }
  if (state->Done()) return false;  // the child ended without waiting: go straight on
  RoutineWait w = Wait(RoutineWait::Kind::Child);
  w.frame = Time::frameCount;
  w.child = state;
  parent.promise().wait = std::move(w);
  return true;
}

bool RoutineHandle::IsRunning() const { return state_ && !state_->Done(); }
bool RoutineHandle::IsFinished() const { return state_ && state_->finished; }
bool RoutineHandle::IsStopped() const { return state_ && state_->stopped; }

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  // The frame is stamped at the co_await, whereas Seconds and RealSeconds fix their end time when
  // they are called.
  wait.frame = Time::frameCount;
  h.promise().wait = std::move(wait);
}

WaitAwaiter NextFrame() { return {Wait(RoutineWait::Kind::NextFrame)}; }
WaitAwaiter Frames(int n) {
  RoutineWait w = Wait(RoutineWait::Kind::Frames);
  // Frames(3) awaited in frame 10 resumes in frame 13; zero and negative counts become 1.
  w.frames = std::max(1, n);
  return {w};
}
WaitAwaiter Seconds(float t) {
  RoutineWait w = Wait(RoutineWait::Kind::Seconds);
  w.until = Time::time + t;
  return {w};
}
WaitAwaiter RealSeconds(float t) {
  RoutineWait w = Wait(RoutineWait::Kind::RealSeconds);
  w.until = Time::unscaledTime + t;
  return {w};
}
WaitAwaiter Until(std::function<bool()> pred) {
  RoutineWait w = Wait(RoutineWait::Kind::Until);
  w.predicate = std::move(pred);
  return {w};
}
WaitAwaiter EndOfFrame() { return {Wait(RoutineWait::Kind::EndOfFrame)}; }
WaitAwaiter FixedStep() { return {Wait(RoutineWait::Kind::FixedStep)}; }
WaitAwaiter WaitFor(Handle h) {
  // A tween kept after finishing stays active: its completion ends the wait too.
  return Until(std::function<bool()>([h] { return !h.IsActive() || h.IsComplete(); }));
}
WaitAwaiter WaitFor(RoutineHandle h) {
  RoutineWait w = Wait(RoutineWait::Kind::Child);
  w.child = h.state();
  return {w};
}

RoutineHandle Routines::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return RoutineHandle();
  if (owner && !owner->isActiveAndEnabled()) {
    Log::Warn("A routine cannot start on the inactive or disabled component of '" + owner->name() + "'");
    h.destroy();
    auto s = std::make_shared<RoutineState>();
    s->stopped = true;
    return RoutineHandle(s);
  }
  return RoutineHandle(Launch(owner, h));
}

void Routines::Stop(const RoutineHandle& handle) { StopState(handle.state()); }

void Routines::CountLive(Component* owner, int change) {
  if (owner != nullptr) owner->liveRoutines_ += change;
}

void Routines::StopAllOf(const Component* owner) {
  // Most components have no routine running; destroying a map of tiles then scans nothing, and
  // ended routines waiting for the next frame's sweep are not looked at for each owner.
  if (owner != nullptr && owner->liveRoutines_ == 0) return;
  Walk walk;
  for (auto& s : L().items) {
    if (s->hasOwner && !s->Done() && s->owner.Get() == owner) StopState(s);
    if (owner != nullptr && owner->liveRoutines_ == 0) return;
  }
}

void Routines::Resume(Point point) {
  auto& items = L().items;
  size_t n = items.size();
  Walk walk;
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> s = items[i];
    if (s->Done()) continue;
    if (s->hasOwner && s->owner.Get() == nullptr) {
      StopState(s);
      continue;
    }
    if (!Ready(*s, point)) continue;
    s->handle.promise().wait = Wait(RoutineWait::Kind::None);
    Step(s);
  }
  std::erase_if(items, Ended);
  L().sweepAt = RoutineList::kMinSweep;
}

std::size_t Routines::HeldCount() { return L().items.size(); }

int Routines::RunningCount() {
  int n = 0;
  for (auto& s : L().items)
    if (!s->Done()) ++n;
  return n;
}

void Routines::Reset() {
  // The list is emptied first, so destructors of coroutine locals that start routines cannot
  // append to the one being walked.
  auto items = std::move(L().items);
  L().items.clear();
  for (auto& s : items) StopState(s);
}

}  // namespace engine
