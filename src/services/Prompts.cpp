/*
 * Answers each prompt once from the configured settings and remembers the result. Ask posts to the
 * main thread, where the first question of a kind sets its status and adds a record, and later
 * ones repeat the stored status.
 */
#include "services/Prompts.h"

#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Time.h"

namespace services {
namespace {
struct PromptState {
  PromptSettings settings;
  std::map<PromptKind, PromptStatus> status;
  std::vector<PromptRecord> records;
};

PromptState& P() {
  static PromptState state;
  static bool hooked = (engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { state = {}; }), true);
  (void)hooked;
  return state;
}

bool Answer(const PromptSettings& s, PromptKind kind) {
  switch (kind) {
    case PromptKind::Consent: return s.consentGiven;
    case PromptKind::TrackingPermission: return s.trackingAllowed;
    case PromptKind::NotificationPermission: return s.notificationsAllowed;
  }
  return false;
}

const char* Name(PromptKind kind) {
  switch (kind) {
    case PromptKind::Consent: return "consent";
    case PromptKind::TrackingPermission: return "tracking permission";
    case PromptKind::NotificationPermission: return "notification permission";
  }
  return "";
}
}  // namespace

void Prompts::Configure(const PromptSettings& settings) { P().settings = settings; }

void Prompts::Ask(PromptKind kind, std::function<void(bool granted)> answer) {
  P();  // the Reset hook exists before anything is posted
  // The settings are read when this runs, so a Configure call made after Ask but before the drain
  // still decides the answer. If a kind is asked twice before a drain, the first post settles it
  // and the second finds it answered, leaving one record.
  engine::MainThread::Post([kind, answer = std::move(answer)] {
    PromptState& s = P();
    PromptStatus current = Status(kind);
    bool granted = current == PromptStatus::NotDetermined ? Answer(s.settings, kind) : current == PromptStatus::Granted;
    if (current == PromptStatus::NotDetermined) {
      s.status[kind] = granted ? PromptStatus::Granted : PromptStatus::Denied;
      s.records.push_back({kind, granted, engine::Time::unscaledTime});
      engine::Log::Info(std::string("Prompt ") + Name(kind) + (granted ? ": granted" : ": denied"));
    }
    // Called last, so a callback that reads Status or Records already sees this answer.
    if (answer) answer(granted);
  });
}

// A kind without an entry counts as NotDetermined; looking it up adds nothing to the map.
PromptStatus Prompts::Status(PromptKind kind) {
  auto it = P().status.find(kind);
  return it == P().status.end() ? PromptStatus::NotDetermined : it->second;
}

const std::vector<PromptRecord>& Prompts::Records() { return P().records; }

}  // namespace services
