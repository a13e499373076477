/*
 * Stores the latest device token and passes tokens and messages to two separate listener lists.
 * Deliveries are posted to the main thread, so state and listeners are touched there rather than
 * on the delivering thread. Messages are not stored: one that arrives with no listener is gone.
 */
#include "services/Push.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/MainThread.h"

namespace services {
namespace {
struct PushState {
  std::string token;
  // Both lists draw from this counter, so a number belongs to one listener only. RemoveListener
  // can thus search both lists without removing the wrong one.
  int nextToken = 1;
  std::vector<std::pair<int, Push::TokenListener>> tokenListeners;
  std::vector<std::pair<int, Push::MessageListener>> messageListeners;
};

PushState& P() {
  static PushState state;
  static bool hooked = (engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { state = {}; }), true);
  (void)hooked;
  return state;
}

template <class L>
void Erase(std::vector<std::pair<int, L>>& list, int token) {
  std::erase_if(list, [token](auto& e) { return e.first == token; });
}
}  // namespace

int Push::AddTokenListener(TokenListener listener) {
  int token = P().nextToken++;
  P().tokenListeners.emplace_back(token, std::move(listener));
  return token;
}

int Push::AddMessageListener(MessageListener listener) {
  int token = P().nextToken++;
  P().messageListeners.emplace_back(token, std::move(listener));
  return token;
}

void Push::RemoveListener(int token) {
  Erase(P().tokenListeners, token);
  Erase(P().messageListeners, token);
}

std::string Push::Token() { return P().token; }

void Push::DeliverToken(std::string token) {
  engine::MainThread::Post([token = std::move(token)] {
    // Stored before the listeners run, so Token() called inside one returns the new value.
    P().token = token;
    auto listeners = P().tokenListeners;  // a listener may remove itself
    for (auto& [id, listener] : listeners) listener(token);
  });
}

void Push::DeliverMessage(PushMessage message) {
  engine::MainThread::Post([message = std::move(message)] {
    // Iterating over a copy keeps the loop valid when a listener changes the list; one removed
    // midway still gets this message.
    auto listeners = P().messageListeners;
    for (auto& [id, listener] : listeners) listener(message);
  });
}

}  // namespace services
