#pragma once
// The push-messaging service: the device token and the messages that arrive. Locally they are
// delivered through the controls below (the game's settings or tests); listeners run on the main thread.
#include <functional>
#include <map>
#include <string>

namespace services {

struct PushMessage {
  std::string from;
  std::string title;
  std::string body;
  std::map<std::string, std::string> data;
};

class Push {
 public:
  using TokenListener = std::function<void(const std::string& token)>;
  using MessageListener = std::function<void(const PushMessage&)>;
  /// Listeners run on the main thread; the tokens remove them. Engine::Reset clears everything.
  static int AddTokenListener(TokenListener listener);
  static int AddMessageListener(MessageListener listener);
  static void RemoveListener(int token);
  /// The last token delivered ("" before any), kept whether or not anyone listened.
  static std::string Token();
  /// Thread-safe: a new token arrives; stored and handed to the token listeners at the next drain.
  static void DeliverToken(std::string token);
  /// Thread-safe: a message arrives; handed to the message listeners at the next drain.
  static void DeliverMessage(PushMessage message);
};

}  // namespace services
