#pragma once
// Deep links that open or resume the game: the --deeplink launch option, and links arriving
// while running (a notification; tests use Deliver). The latest link wins. Listeners run on the main thread.
#include <functional>
#include <string>

namespace services {

class DeepLinks {
 public:
  using Listener = std::function<void(const std::string& url)>;
  /// The address the game was launched through ("" when none): the --deeplink option.
  static std::string LaunchUrl();
  /// The latest link: the last delivered one, else the launch address.
  static std::string Latest();
  /// Listeners of links arriving while running; the token removes one. Engine::Reset clears them.
  static int AddListener(Listener listener);
  static void RemoveListener(int token);
  /// Thread-safe: a link arrives; it becomes the latest and reaches the listeners at the next drain.
  static void Deliver(std::string url);
};

}  // namespace services
