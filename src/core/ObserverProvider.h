#pragma once
// The small observer mechanism every saved record carries: observers listen under scope names,
// and the scope "" hears every notification.
#include <string>
#include <unordered_map>
#include <vector>

namespace Vexlo {

/// A marker for what can notify observers (every saved record is one).
class IObservable {
 public:
  virtual ~IObservable() = default;
};

class IObserver {
 public:
  virtual ~IObserver() = default;
  /// notifier: who changed; scopes: the scopes exactly as the notifier gave them.
  virtual void OnNotify(IObservable* notifier, const std::vector<std::string>& scopes) = 0;
};

class ObserverProvider {
 public:
  /// Adds the observer to each scope (none: ""), unless it is already there.
  void Subcribe(IObserver* observer, std::vector<std::string> scopes);
  /// Removes the observer from every scope.
  void Unsubcribe(IObserver* observer);
  /// Notifies the observers of each scope in order, then those of "" (once, where "" is not given).
  void Notify(IObservable* notifier, const std::vector<std::string>& scopes);

 private:
  std::vector<IObserver*>& GetByScope(const std::string& scope) { return observerMaps_[scope]; }
  std::unordered_map<std::string, std::vector<IObserver*>> observerMaps_;
};

}  // namespace Vexlo
