#include "engine/Scheduler.h"

#include <atomic>

#include "engine/Log.h"

namespace engine {
namespace {
struct SchedulerState {
  std::vector<std::shared_ptr<Scheduled>> lists[2];
  uint64_t nextSerial = 1;
};
SchedulerState& S() {
  static SchedulerState s;
  return s;
}

class DelayedCallItem : public Scheduled {
 public:
  float remaining = 0.0f;
  std::function<void()> fn;
  bool Advance(float dt) override {
    remaining -= dt;
    if (remaining > 0.0f) return true;
    CompleteNow();
    return false;
  }
  void CompleteNow() override {
    auto f = std::move(fn);
    fn = nullptr;
    if (f) f();
  }
};
}  // namespace

void Handle::Kill(bool complete) const {
  if (!IsActive()) return;
  if (complete) item_->CompleteNow();
  if (!item_->killed && !item_->finished) {
    item_->killed = true;
    if (!complete) item_->OnKilled();
  }
  item_->killed = true;
}

Handle Scheduler::Add(std::shared_ptr<Scheduled> item) {
  item->serial = S().nextSerial++;
  S().lists[item->update == UpdateKind::Fixed ? 1 : 0].push_back(item);
  return Handle(std::move(item));
}

void Scheduler::Advance(UpdateKind kind, float scaledDt, float unscaledDt) {
  auto& list = S().lists[kind == UpdateKind::Fixed ? 1 : 0];
  // Items added during the advance wait for the next one.
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    std::shared_ptr<Scheduled> item = list[i];
    if (item->killed) continue;
    if (item->hasTarget && item->target.Get() == nullptr) {
      // Its target was destroyed: the item dies with it.
      item->killed = true;
      item->OnKilled();
      continue;
    }
    if (item->paused || item->finished) continue;
    bool more;
    try {
      more = item->Advance(item->unscaled ? unscaledDt : scaledDt);
    } catch (const std::exception& e) {
      Log::Error(std::string("A scheduled callback failed: ") + e.what());
      more = false;
    }
    if (!more && !item->killed) item->finished = true;
  }
  std::erase_if(list, [](const std::shared_ptr<Scheduled>& it) { return it->killed || (it->finished && !it->keepAfterFinish); });
}

int Scheduler::KillById(const std::string& id, bool complete) {
  int count = 0;
  for (auto& h : FindById(id)) {
    h.Kill(complete);
    ++count;
  }
  return count;
}

int Scheduler::KillByTarget(const Object* target, bool complete) {
  int count = 0;
  for (auto& list : S().lists) {
    auto copy = list;
    for (auto& item : copy) {
      if (!item->hasTarget || item->target.Get() != target) continue;
      Handle h(item);
      if (!h.IsActive()) continue;
      h.Kill(complete);
      ++count;
    }
  }
  return count;
}

std::vector<Handle> Scheduler::FindById(const std::string& id) {
  std::vector<Handle> out;
  for (auto& list : S().lists)
    for (auto& item : list)
      if (item->id == id && !item->killed && !item->finished) out.emplace_back(item);
  return out;
}

int Scheduler::ActiveCount() {
  int n = 0;
  for (auto& list : S().lists)
    for (auto& item : list)
      if (!item->killed && !item->finished) ++n;
  return n;
}

void Scheduler::Reset() {
  for (auto& list : S().lists) list.clear();
}

Handle DelayedCall(float seconds, std::function<void()> fn, bool unscaled, std::string id) {
  auto item = std::make_shared<DelayedCallItem>();
  item->remaining = seconds;
  item->fn = std::move(fn);
  item->unscaled = unscaled;
  item->id = std::move(id);
  return Scheduler::Add(item);
}

}  // namespace engine
