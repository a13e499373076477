/*
 * Keeps the last delivered link and a token-keyed listener list in one static state. Deliver posts
 * to the main thread, where the link is stored before the listeners run, so Latest called from a
 * listener already returns the new one.
 */
#include "services/DeepLinks.h"

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/Paths.h"

namespace services {
namespace {
struct LinkState {
  std::optional<std::string> delivered;
  int nextToken = 1;
  std::vector<std::pair<int, DeepLinks::Listener>> listeners;
};

LinkState& L() {
  static LinkState state;
  // The hook is added once, on the first call of L(); a reset then forgets the delivered link and
  // restarts tokens at 1.
  static bool hooked = (engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { state = {}; }), true);
  (void)hooked;
  return state;
}
}  // namespace

std::string DeepLinks::LaunchUrl() { return engine::LaunchOptions::Get("deeplink").value_or(""); }

std::string DeepLinks::Latest() { return L().delivered.value_or(LaunchUrl()); }

int DeepLinks::AddListener(Listener listener) {
  int token = L().nextToken++;
  L().listeners.emplace_back(token, std::move(listener));
  return token;
}

void DeepLinks::RemoveListener(int token) {
  std::erase_if(L().listeners, [token](auto& e) { return e.first == token; });
}

void DeepLinks::Deliver(std::string url) {
  engine::MainThread::Post([url = std::move(url)] {
    L().delivered = url;
    auto listeners = L().listeners;  // a listener may remove itself
    for (auto& [token, listener] : listeners) listener(url);
  });
}

}  // namespace services
