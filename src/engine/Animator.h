#pragma once
// An animation state machine as the game drives it: parameters, triggers and the state each
// layer plays. Headless there are no clips, so a state stays at the normalised time it was given.
#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {

struct AnimatorStateInfo {
  /// Name of the state; empty before anything was played on the layer.
  std::string name;
  /// Progress through the state: 0 its start, 1 one full pass.
  float normalizedTime = 0.0f;
  bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
 public:
  /// Sets a parameter; any name is accepted, as there is no controller to check against.
  void SetInteger(const std::string& name, int32_t v) { ints_[name] = v; }
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  void SetBool(const std::string& name, bool v) { bools_[name] = v; }
  /// Parameter by name; 0 or false when it was never set.
  int32_t GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  /// A trigger stays set until reset (headless nothing consumes it).
  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  /// Clears a trigger.
  void ResetTrigger(const std::string& name) { triggers_[name] = false; }
  /// Whether a trigger is set.
  bool IsTriggerSet(const std::string& name) const;

  /// Plays a state from a normalised time; layer -1 means the base layer 0.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
  /// The state a layer plays.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

 private:
  std::map<std::string, int32_t> ints_;
  std::map<std::string, float> floats_;
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::map<int, AnimatorStateInfo> layers_;
};

}  // namespace engine
