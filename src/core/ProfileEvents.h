#pragma once
// The changes the player profile announces. The profile raises them on the event bus; the features
// that follow a counter (tasks, the red-dot hub, the city, analytics) listen from their own start-up.
#include <cstdint>
#include <string>

namespace Vexlo {

/// How AddCoins was asked: animated, counted for the tasks, announced as "CoinChange".
struct CoinChangeSource {
  bool Animated = true;
  bool CountsForTasks = true;
  bool Announced = true;
};

/// Raised as soon as the balance has changed, before "CoinChange" is announced. Amount is the one
/// asked for (a gain that saturates at the maximum still counts whole for the tasks).
struct CoinsChanged {
  int32_t Old = 0;
  int32_t New = 0;
  int32_t Amount = 0;
  CoinChangeSource Source;
};

/// Raised at the end of AddCoins, once the interface has been told: the badges and the city's hints
/// follow the balance the player sees.
struct CoinsAnnounced {
  int32_t Old = 0;
  int32_t New = 0;
  CoinChangeSource Source;
};

/// Raised when a speed-up is recorded, before the profile is saved. Source is the way it was paid
/// ("Free", "Coin" or "RV"); UsesInSession counts this one.
struct SpeedUpStarted {
  std::string OldEnd;
  std::string NewEnd;
  std::string Source;
  int32_t UsesInSession = 0;
};

}  // namespace Vexlo
