/*
 * Stores parameters, triggers and played states in maps by name or layer, and answers reads with a
 * default where nothing was stored.
 */
#include "engine/Animator.h"

namespace engine {
namespace {
// Uses find rather than operator[], so reading an unknown key adds no entry and works on a const
// map.
template <class Map, class V>
V Lookup(const Map& map, const typename Map::key_type& key, V fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

int32_t Animator::GetInteger(const std::string& name) const { return Lookup(ints_, name, int32_t{0}); }
float Animator::GetFloat(const std::string& name) const { return Lookup(floats_, name, 0.0f); }
bool Animator::GetBool(const std::string& name) const { return Lookup(bools_, name, false); }
bool Animator::IsTriggerSet(const std::string& name) const { return Lookup(triggers_, name, false); }

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  layers_[layer < 0 ? 0 : layer] = {stateName, normalizedTime};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  return Lookup(layers_, layer, AnimatorStateInfo{});
}

}  // namespace engine
