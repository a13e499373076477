#pragma once
// The platform's consent, tracking-permission and notification-permission prompts. Locally the
// player's answers are settings; every prompt shown is recorded. Main thread only.
#include <functional>
#include <vector>

#include "engine/Json.h"

namespace services {

enum class PromptKind { Consent, TrackingPermission, NotificationPermission };
/// A permission's state as the platform reports it.
enum class PromptStatus { NotDetermined, Granted, Denied };

/// The player's answers; the game fills them from its settings asset, tests script them.
struct PromptSettings {
  bool consentGiven = true;
  bool trackingAllowed = false;
  bool notificationsAllowed = true;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PromptSettings, consentGiven, trackingAllowed, notificationsAllowed)
};

struct PromptRecord {
  PromptKind kind;
  bool granted;
  /// Unscaled engine seconds when it was answered.
  double time;
};

class Prompts {
 public:
  /// Replaces the answers; they stay until Engine::Reset (which restores the defaults and clears the record).
  static void Configure(const PromptSettings& settings);
  /// Shows a prompt: answered from the settings on the main thread at the next drain, recorded
  /// then, and the status set. A prompt already answered is not shown again: its answer repeats.
  static void Ask(PromptKind kind, std::function<void(bool granted)> answer = {});
  static PromptStatus Status(PromptKind kind);
  /// Every prompt shown (and so answered), in order.
  static const std::vector<PromptRecord>& Records();
};

}  // namespace services
