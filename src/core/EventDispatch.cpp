/*
 * Keeps one list of shared entries per event name and purges the entries of destroyed owners
 * whenever a list is fetched. Dispatch writes the transcript and hands each name to Deliver, which
 * typed events enter directly; Deliver walks a copy of the list, and Call keeps a listener's
 * exception from ending the walk. The removed flag is set when an entry leaves its list, so a copy
 * still being walked can skip it.
 */
#include "core/EventDispatch.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace Vexlo {

std::string EventOwner::Describe() const {
  if (engine::Object* o = life_.Get()) {
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->name() + " (" + typeName_ + ")";
    if (auto* g = dynamic_cast<engine::GameObject*>(o)) return g->name() + " (" + typeName_ + ")";
  }
  return typeName_;
}

EventDispatch::List& EventDispatch::GetEventDatasByScope(const std::string& name) {
  List& list = dispatchMaps_[name];
  std::erase_if(list, [](const std::shared_ptr<IEventData>& e) {
    if (!e->Owner.IsGone()) return false;
    e->removed = true;
    return true;
  });
  return list;
}

void EventDispatch::Add(const EventOwner& owner, EventCallback call, std::string method, EventNames names) {
  if (names.empty()) names.emplace_back();
  for (const std::string& name : names) {
    List& list = GetEventDatasByScope(name);
    // The first subscription wins: if a listener table names one event twice, the second method is
    // dropped.
    bool has = std::any_of(list.begin(), list.end(), [&](auto& e) { return e->Owner.Is(owner); });
    if (!has) list.push_back(std::make_shared<IEventData>(IEventData{owner, call, method}));
  }
}

void EventDispatch::Remove(const EventOwner& owner) {
  for (auto& [name, unused] : dispatchMaps_) {
    // The name is already a key, so this lookup inserts nothing and the loop's iterators stay
    // valid.
    List& list = GetEventDatasByScope(name);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& e) { return e->Owner.Is(owner); });
    if (it == list.end()) continue;
    (*it)->removed = true;
    list.erase(it);
  }
}

void EventDispatch::Dispatch(const std::any& payload, EventNames names) {
  if (names.empty()) names.emplace_back();
  for (const std::string& name : names) {
    if (std::find(kUntracedEvents.begin(), kUntracedEvents.end(), name) == kUntracedEvents.end())
      engine::Transcript::Write("event", name);
    Deliver(payload, name);
  }
}

void EventDispatch::Deliver(const std::any& payload, const std::string& name) {
  // Uses find rather than operator[], so raising an unheard name creates no list.
  auto found = dispatchMaps_.find(name);
  if (found == dispatchMaps_.end() || found->second.empty()) return;
  // The copied shared pointers keep an entry alive even when its own callback unregisters it.
  List snapshot = GetEventDatasByScope(name);
  for (const std::shared_ptr<IEventData>& entry : snapshot) {
    // Removed by an earlier listener of this raise, or its owner was destroyed by one.
    if (entry->removed || entry->Owner.IsGone()) continue;
    Call(*entry, payload);
  }
}

void EventDispatch::Call(const IEventData& entry, const std::any& payload) {
  try {
    entry.ActionCallBack(payload);
  } catch (...) {
    std::string method = entry.MethodName.empty() ? "callback" : entry.MethodName;
    engine::Log::Error("Method invocation on object '" + entry.Owner.Describe() + "' @ '" + method +
                       "()' failed. Please make sure nothing is null, specially Payload.");
  }
}

size_t EventDispatch::ListenerCount(const std::string& name) { return GetEventDatasByScope(name).size(); }

}  // namespace Vexlo
