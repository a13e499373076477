#include "engine/Scheduler.h"

#include <exception>

#include "engine/Log.h"

namespace engine {
namespace {
struct SchedulerState {
  // One list in creation order; each advance picks the items of its kind.
  std::vector<std::shared_ptr<Scheduled>> items;
  uint64_t nextSerial = 1;
};
SchedulerState& S() {
  static SchedulerState s;
  return s;
}

void Retire(Scheduled& item) {
  if (item.killed) return;
  item.killed = true;
  item.OnKilled();
}

template <class F>
int ForEachMatching(F&& matches, void (*op)(const Handle&)) {
  auto copy = S().items;
  int count = 0;
  for (auto& item : copy) {
    if (item->killed || item->nested || !matches(*item)) continue;
    op(Handle(item));
    ++count;
  }
  return count;
}
}  // namespace

void Handle::Kill(bool complete) const {
  if (!IsActive()) return;
  if (complete && !item_->finished) item_->CompleteNow();
  Retire(*item_);
}

void Handle::Complete() const {
  if (!IsActive()) return;
  if (!item_->finished) item_->CompleteNow();
  if (item_->finished && !item_->keepAfterFinish) Retire(*item_);
}

void Handle::Pause() const {
  if (IsActive()) item_->paused = true;
}

void Handle::Play() const {
  if (IsActive()) item_->paused = false;
}

void Handle::PlayForward() const {
  if (!IsActive()) return;
  item_->SetBackwards(false);
  item_->paused = false;
}

void Handle::PlayBackwards() const {
  if (!IsActive()) return;
  item_->SetBackwards(true);
  item_->paused = false;
}

void Handle::Rewind() const {
  if (IsActive()) item_->RewindNow();
}

void Handle::Restart() const {
  if (IsActive()) item_->RestartNow();
}

void Handle::SetTimeScale(float scale) const {
  if (item_) item_->timeScale = scale > 0.0f ? scale : 0.0f;
}

Handle Scheduler::Add(std::shared_ptr<Scheduled> item) {
  item->serial = S().nextSerial++;
  S().items.push_back(item);
  return Handle(std::move(item));
}

void Scheduler::Advance(UpdateKind kind, float scaledDt, float unscaledDt) {
  auto& list = S().items;
  // Items added during the advance wait for the next one.
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Scheduled* raw = list[i].get();
    if (raw->killed || raw->nested || raw->update != kind) continue;
    std::shared_ptr<Scheduled> item = list[i];
    if (item->hasTarget && item->target.Get() == nullptr) {
      // Its target was destroyed: the item dies with it.
      Retire(*item);
      continue;
    }
    if (item->paused || item->finished) continue;
    float dt = (item->unscaled ? unscaledDt : scaledDt) * item->timeScale;
    try {
      if (!item->Advance(dt) && !item->killed) item->finished = true;
    } catch (const std::exception& e) {
      Log::Error(std::string("A scheduled callback failed: ") + e.what());
      Retire(*item);
    }
    if (item->finished && !item->keepAfterFinish) Retire(*item);
  }
  std::erase_if(list, [](const std::shared_ptr<Scheduled>& it) { return it->killed || it->nested; });
}

int Scheduler::KillById(const std::string& id, bool complete) {
  auto op = complete ? +[](const Handle& h) { h.Kill(true); } : +[](const Handle& h) { h.Kill(false); };
  return ForEachMatching([&id](const Scheduled& s) { return s.id == id; }, op);
}

int Scheduler::KillById(int id, bool complete) { return KillById(std::to_string(id), complete); }

int Scheduler::KillByTarget(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  auto op = complete ? +[](const Handle& h) { h.Kill(true); } : +[](const Handle& h) { h.Kill(false); };
  return ForEachMatching([target](const Scheduled& s) { return s.hasTarget && s.target.Get() == target; }, op);
}

int Scheduler::CompleteById(const std::string& id) {
  return ForEachMatching([&id](const Scheduled& s) { return s.id == id; }, +[](const Handle& h) { h.Complete(); });
}

int Scheduler::CompleteByTarget(const Object* target) {
  if (target == nullptr) return 0;
  return ForEachMatching([target](const Scheduled& s) { return s.hasTarget && s.target.Get() == target; },
                         +[](const Handle& h) { h.Complete(); });
}

std::vector<Handle> Scheduler::FindById(const std::string& id) {
  std::vector<Handle> out;
  for (auto& item : S().items)
    if (item->id == id && !item->killed && !item->nested) out.emplace_back(item);
  return out;
}

int Scheduler::ActiveCount() {
  int n = 0;
  for (auto& item : S().items)
    if (!item->killed && !item->nested) ++n;
  return n;
}

void Scheduler::Reset() {
  for (auto& item : S().items) item->killed = true;
  S().items.clear();
}

}  // namespace engine
