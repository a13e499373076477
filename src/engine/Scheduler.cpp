#include "engine/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

namespace engine {
namespace {
struct SchedulerState {
  // New items wait in `pending` until the next advance sorts them by kind, so a kind set right
  // after creation (SetUpdate) costs nothing; each kind's list keeps creation order.
  std::vector<std::shared_ptr<Scheduled>> pending;
  std::vector<std::shared_ptr<Scheduled>> lists[2];
  // Something left a list since its last sweep.
  bool dirty[2] = {false, false};
  // Items made and killed with no advance between (a dialog shown and hidden many times before a
  // frame) would pile up in `pending` and every kill scans it: its killed items are swept out when
  // it reaches this size, which then becomes twice what stayed, so adding stays amortised O(1).
  size_t pendingSweepAt = kMinPendingSweep;
  uint64_t nextSerial = 1;
  static constexpr size_t kMinPendingSweep = 64;
};
SchedulerState& S() {
  static SchedulerState s;
  return s;
}

int KindIndex(UpdateKind kind) { return kind == UpdateKind::Fixed ? 1 : 0; }

// The flag is set before OnKilled runs, so a Kill made inside that callback returns at once and
// OnKilled runs only once. The item keeps its place in the list until the sweep at the end of
// Advance.
void Retire(Scheduled& item) {
  if (item.killed) return;
  item.killed = true;
  S().dirty[KindIndex(item.update)] = true;
  item.OnKilled();
}

// Slots in the lists can be null after an item changed kind, until the sweep; pending has no such
// slots. f must not add items, since that could reallocate pending during the walk.
template <class F>
void ForEachItem(F&& f) {
  for (auto& list : S().lists)
    for (auto& item : list)
      if (item) f(item);
  for (auto& item : S().pending) f(item);
}

// Collects the matches first because op may run callbacks that add or kill items. The owning
// copies keep each hit alive meanwhile. The count is of matches: with three hits, 3 is returned
// even if the first one's callback kills the third.
template <class F>
int ForEachMatching(F&& matches, void (*op)(const Handle&)) {
  std::vector<std::shared_ptr<Scheduled>> hits;
  ForEachItem([&](const std::shared_ptr<Scheduled>& item) {
    if (!item->killed && !item->nested && matches(*item)) hits.push_back(item);
  });
  for (auto& item : hits) op(Handle(item));
  return static_cast<int>(hits.size());
}

bool Gone(const std::shared_ptr<Scheduled>& item) { return !item || item->killed || item->nested; }

void SweepPendingIfGrown() {
  auto& s = S();
  if (s.pending.size() < s.pendingSweepAt) return;
  std::erase_if(s.pending, [](const std::shared_ptr<Scheduled>& it) { return it->killed; });
  s.pendingSweepAt = std::max(SchedulerState::kMinPendingSweep, 2 * s.pending.size());
}

// Runs before an advance walks its list. The other kind's list is swept too when something left
// it: while no fixed step runs (time scale 0) the fixed list still takes new items every frame.
void SortPending(int advancing) {
  auto& s = S();
  const int other = 1 - advancing;
  if (s.dirty[other]) {
    s.dirty[other] = false;
    std::erase_if(s.lists[other], Gone);
  }
  for (auto& item : s.pending)
    if (!item->killed) s.lists[KindIndex(item->update)].push_back(std::move(item));
  s.pending.clear();
  s.pendingSweepAt = SchedulerState::kMinPendingSweep;
}
}  // namespace

void Handle::Kill(bool complete) const {
  if (!IsActive()) return;
  // Completion callbacks may kill this same item; the Retire below then does nothing.
  if (complete && !item_->finished) item_->CompleteNow();
  Retire(*item_);
}

void Handle::Complete() const {
  if (!IsActive()) return;
  if (!item_->finished) item_->CompleteNow();
  // finished is read again because a callback may have replayed the item, which must then live on.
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
  // The comparison is false for NaN too, so NaN also becomes 0.
  if (item_) item_->timeScale = scale > 0.0f ? scale : 0.0f;
}

Handle Scheduler::Add(std::shared_ptr<Scheduled> item) {
  item->serial = S().nextSerial++;
  SweepPendingIfGrown();
  S().pending.push_back(item);
  return Handle(std::move(item));
}

void Scheduler::Advance(UpdateKind kind, float scaledDt, float unscaledDt) {
  const int k = KindIndex(kind);
  SortPending(k);
  auto& list = S().lists[k];
  // Items added during the advance wait for the next one.
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Scheduled* raw = list[i].get();
    if (raw == nullptr) continue;
    if (raw->killed || raw->nested) {
      S().dirty[k] = true;
      continue;
    }
    if (raw->update != kind) {
      // Its kind changed after it was sorted: it moves to the other list.
      S().lists[1 - k].push_back(std::move(list[i]));
      S().dirty[k] = true;
      continue;
    }
    const bool targetGone = raw->hasTarget && raw->target.Get() == nullptr;
    // Most items wait paused or finished and kept: they are passed over without an owning copy.
    if (!targetGone && (raw->paused || raw->finished)) continue;
    std::shared_ptr<Scheduled> item = list[i];
    if (targetGone) {
      // Its target was destroyed: the item dies with it.
      Retire(*item);
      continue;
    }
    float dt = (item->unscaled ? unscaledDt : scaledDt) * item->timeScale;
    try {
      if (!item->Advance(dt) && !item->killed) item->finished = true;
    } catch (const std::exception& e) {
      Log::Error(std::string("A scheduled callback failed: ") + e.what());
      Retire(*item);
    }
    if (item->finished && !item->keepAfterFinish) Retire(*item);
  }
  if (!S().dirty[k]) return;
  S().dirty[k] = false;
  std::erase_if(list, Gone);
}

int Scheduler::KillById(const std::string& id, bool complete) {
  // The unary plus turns both lambdas into plain function pointers, giving the conditional a
  // single type.
  auto op = complete ? +[](const Handle& h) { h.Kill(true); } : +[](const Handle& h) { h.Kill(false); };
  return ForEachMatching([&id](const Scheduled& s) { return s.id == id; }, op);
}

int Scheduler::KillById(int id, bool complete) { return KillById(std::to_string(id), complete); }

int Scheduler::KillByTarget(const Object* target, bool complete) {
  // Without this test, null would match every item whose target has been destroyed.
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
  ForEachItem([&](const std::shared_ptr<Scheduled>& item) {
    if (item->id == id && !item->killed && !item->nested) out.emplace_back(item);
  });
  return out;
}

size_t Scheduler::HeldCount() { return S().pending.size() + S().lists[0].size() + S().lists[1].size(); }

int Scheduler::ActiveCount() {
  int n = 0;
  ForEachItem([&](const std::shared_ptr<Scheduled>& item) {
    if (!item->killed && !item->nested) ++n;
  });
  return n;
}

void Scheduler::Reset() {
  ForEachItem([](const std::shared_ptr<Scheduled>& item) { item->killed = true; });
  for (auto& list : S().lists) list.clear();
  S().pending.clear();
  S().pendingSweepAt = SchedulerState::kMinPendingSweep;
  S().dirty[0] = S().dirty[1] = false;
}

}  // namespace engine
