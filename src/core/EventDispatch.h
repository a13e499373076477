#pragma once
// The process-wide event bus: an event is a plain name; a listener is an owner with a callback
// taking the payload, or one of the owner's methods listed in its class's listener table.
// Raising calls the names in the order given and each name's listeners in subscription order,
// synchronously, on the main thread. An owner holds at most one entry per name.
//
// Dispatch walks a snapshot of a name's list: an entry removed meanwhile is skipped when not yet
// called, an entry added meanwhile hears the next raise. A listener that throws is logged and the
// dispatch goes on. An owner that is an engine object is held by engine::Ref: once it is destroyed
// its entries are dropped and never called.
//
// A typed event is a record struct raised with Raise and heard with Listen; it shares the lists and
// their rules but is left out of the transcript: a record that raises one writes its own line where
// the game writes one ("coins <n>"). Without a bus, or with nobody listening, a raise does nothing.
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/Singleton.h"
#include "core/TypeName.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace Vexlo {

/// A payload: any value, or empty for none.
using EventCallback = std::function<void(const std::any& payload)>;
using EventNames = std::vector<std::string>;

/// Names left out of the transcript because they tick continuously: "CoinMultiChange" is raised at
/// every step of the win screen's multiplier pointer for as long as the win dialog shows; the city
/// raises "CoinToCollect" every frame while an offer redraw is due and "HideDialogFully" every
/// frame of a camera drag.
inline constexpr std::array<std::string_view, 3> kUntracedEvents = {"CoinMultiChange", "CoinToCollect", "HideDialogFully"};

/// Who listens. Matched by identity (the most-derived address); engine objects are also watched
/// for destruction.
class EventOwner {
 public:
  template <class T>
  EventOwner(const T* owner) : typeName_(TypeName<T>::Full()) {
    if constexpr (std::is_polymorphic_v<T>) id_ = dynamic_cast<const void*>(owner);
    else id_ = owner;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      life_ = const_cast<engine::Object*>(static_cast<const engine::Object*>(owner));
      tracked_ = true;
    }
  }
  bool Is(const EventOwner& other) const { return id_ == other.id_; }
  /// True once a watched owner has been destroyed.
  bool IsGone() const { return tracked_ && !life_; }
  /// "<object name> (<type>)" for scene objects and components, the type name otherwise.
  std::string Describe() const;

 private:
  const void* id_ = nullptr;
  engine::Ref<engine::Object> life_;
  bool tracked_ = false;
  std::string typeName_;
};

/// One method of T marked to listen to Event; Method is its name for the error text.
template <class T>
struct EventListen {
  using Call = std::variant<void (T::*)(), void (T::*)(const std::any&), void (*)(), void (*)(const std::any&)>;
  std::string Event;
  std::string Method;
  Call Invoke;
  /// Stored, never read: listeners are never ordered by it.
  int Priority = 0;
};
/// A class's listener table (its own entries first, then those of its bases it wants heard).
/// A class T provides it as `static const EventListenTable<T>& EventListeners();`.
template <class T>
using EventListenTable = std::vector<EventListen<T>>;

/// One entry in a name's list.
struct IEventData {
  EventOwner Owner;
  EventCallback ActionCallBack;
  /// The listening method's name; empty for the callback form.
  std::string MethodName;
  bool removed = false;
};

class EventDispatch : public SingletonMono<EventDispatch> {
 public:
  /// Subscribes owner's callback to each name (none: the name ""); a name the owner already has is skipped.
  template <class O, class... N>
  static void AddEvent(const O* owner, EventCallback callback, const N&... names) {
    if (EventDispatch* bus = Ins()) bus->Add(EventOwner(owner), std::move(callback), {}, {std::string(names)...});
  }
  /// Subscribes every entry of T's listener table.
  template <class T>
  static void Register(T* owner) {
    EventDispatch* bus = Ins();
    if (bus == nullptr) return;
    for (const EventListen<T>& m : T::EventListeners()) bus->Add(EventOwner(owner), Bind(owner, m.Invoke), m.Method, {m.Event});
  }
  /// Removes the owner's entry from every name. Never brings a bus up: without one there is nothing
  /// to remove, and a listener leaving while the scenes are torn down must not create objects.
  template <class O>
  static void UnRegister(const O* owner) {
    if (EventDispatch* bus = Existing()) bus->Remove(EventOwner(owner));
  }
  /// UnRegister for owners that subscribed with their scene object.
  static void RemoveEvent(const engine::GameObject* owner) { UnRegister(owner); }
  /// Dispatches the names (none: "") with no payload.
  template <class... N>
  static void RaiseEvent(const N&... names) {
    if (EventDispatch* bus = Ins()) bus->Dispatch(std::any{}, {std::string(names)...});
  }
  /// Dispatches the names (none: "") with the payload.
  template <class... N>
  static void RaiseEventWithData(const std::any& payload, const N&... names) {
    if (EventDispatch* bus = Ins()) bus->Dispatch(payload, {std::string(names)...});
  }
  /// Subscribes owner's callback to the typed event E (one entry per owner, as for names).
  template <class E, class O>
  static void Listen(const O* owner, std::function<void(const E&)> callback) {
    AddEvent(owner, [callback = std::move(callback)](const std::any& p) { callback(std::any_cast<const E&>(p)); },
             TypedName<E>());
  }
  /// Hands event to E's listeners, in subscription order; never brings a bus up.
  template <class E>
  static void Raise(const E& event) {
    if (EventDispatch* bus = Existing()) bus->Deliver(std::any(event), TypedName<E>());
  }
  /// The dispatch itself: writes "event <name>" to the transcript (except kUntracedEvents) and calls the listeners.
  void Dispatch(const std::any& payload, EventNames names);
  /// Live entries of a name (tests and tools).
  size_t ListenerCount(const std::string& name);

 private:
  using List = std::vector<std::shared_ptr<IEventData>>;
  void Add(const EventOwner& owner, EventCallback call, std::string method, EventNames names);
  void Remove(const EventOwner& owner);
  /// The name's list, created empty when missing; drops entries of destroyed owners.
  List& GetEventDatasByScope(const std::string& name);
  void Call(const IEventData& entry, const std::any& payload);
  /// Calls the name's live listeners with the payload (no transcript line).
  void Deliver(const std::any& payload, const std::string& name);
  /// The list name of a typed event: not a name a raise by name can spell.
  template <class E>
  static const std::string& TypedName() {
    static const std::string name = "<" + TypeName<E>::Full() + ">";
    return name;
  }

  template <class T>
  static EventCallback Bind(T* owner, const typename EventListen<T>::Call& invoke) {
    return std::visit(
        [owner](auto fn) -> EventCallback {
          using F = decltype(fn);
          if constexpr (std::is_same_v<F, void (T::*)()>) return [owner, fn](const std::any&) { (owner->*fn)(); };
          else if constexpr (std::is_same_v<F, void (T::*)(const std::any&)>)
            return [owner, fn](const std::any& p) { (owner->*fn)(p); };
          else if constexpr (std::is_same_v<F, void (*)()>) return [fn](const std::any&) { fn(); };
          else return [fn](const std::any& p) { fn(p); };
        },
        invoke);
  }

  std::unordered_map<std::string, List> dispatchMaps_;
};

/// A plain description of one event.
struct EventModel {
  /// Stands for the "fresh empty object" a model carries when given no payload.
  struct Empty {};
  std::string EventName;
  const void* Sender = nullptr;
  float Delay = 0.0f;
  bool IsHandled = false;
  std::any Payload = Empty{};
  /// The text form: the event's name.
  const std::string& ToString() const { return EventName; }
};

}  // namespace Vexlo
