/*
 * Keeps a list of observers per scope name and calls them back on Notify. The empty scope acts as
 * the catch-all, because every notification reaches it too.
 */
#include "core/ObserverProvider.h"

#include <algorithm>

namespace Vexlo {

void ObserverProvider::Subcribe(IObserver* observer, std::vector<std::string> scopes) {
  if (scopes.empty()) scopes.emplace_back();
  for (const std::string& scope : scopes) {
    std::vector<IObserver*>& list = GetByScope(scope);
    if (std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
  }
}

void ObserverProvider::Unsubcribe(IObserver* observer) {
  for (auto& [scope, list] : observerMaps_) std::erase(list, observer);
}

void ObserverProvider::Notify(IObservable* notifier, const std::vector<std::string>& scopes) {
  std::vector<std::string> all = scopes;
  if (std::find(all.begin(), all.end(), "") == all.end()) all.emplace_back();
  for (const std::string& scope : all) {
    // An observer may unsubscribe while it is notified.
    std::vector<IObserver*> observers = GetByScope(scope);
    // An observer listed under several of the notified scopes is called once for each, with the
    // caller's original scopes each time.
    for (IObserver* o : observers) o->OnNotify(notifier, scopes);
  }
}

}  // namespace Vexlo
