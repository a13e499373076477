#pragma once
// A widget's listener list (a button's click, a toggle's or slider's value change). Listeners are
// removed by the token AddListener returns. An invoke goes over the listeners present when it
// starts; one removed meanwhile is skipped, one added meanwhile waits for the next invoke. A
// listener's exception is logged and the others still run.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener at the end; returns its token (never 0).
  int AddListener(Listener fn) {
    listeners_.emplace_back(next_, std::move(fn));
    return next_++;
  }
  /// Replaces every listener by this one; returns its token.
  int SetListener(Listener fn) {
    listeners_.clear();
    return AddListener(std::move(fn));
  }
  /// False when no listener has this token.
  bool RemoveListener(int token) {
    return std::erase_if(listeners_, [token](const auto& l) { return l.first == token; }) != 0;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    auto snapshot = listeners_;
    for (auto& [token, fn] : snapshot) {
      if (!Has(token)) continue;
      try {
        fn(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("A UI listener failed: ") + e.what());
      }
    }
  }

 private:
  bool Has(int token) const {
    for (auto& l : listeners_)
      if (l.first == token) return true;
    return false;
  }
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 1;
};

}  // namespace engine
