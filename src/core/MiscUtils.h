#pragma once
// Miscellaneous shared operations: hierarchical ids and their names, canvas refresh, the
// pointer-over-UI test, map add-or-update, inclusive range tests, random numbers from the shared
// generator, a three-way shake and single-coordinate replacement.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Vexlo {

/// A component of a 3D vector.
enum class Coordinate { X = 0, Y = 1, Z = 2 };

struct MiscUtils {
  /// A hierarchical id: each level takes 8 bits, the parent in the higher bits.
  struct ID {
    uint32_t mID = 0;
    /// The id 0.
    static const ID none;
    constexpr ID() = default;
    constexpr explicit ID(uint32_t value) : mID(value) {}
    /// The int conversion: throws std::invalid_argument "top level id cannot be 0" for 0.
    static ID FromInt(int32_t value);
    /// The child id (mID << 8) | childID.
    ID operator[](uint32_t childID) const { return ID((mID << 8) | childID); }
    /// The parent id mID >> 8.
    ID super() const { return ID(mID >> 8); }
    /// True when some ancestor (parent, grandparent, ...) is `super`; never for none, never for itself.
    bool isa(ID super) const;
    constexpr bool operator==(const ID&) const = default;
    /// The hash is the id itself.
    size_t Hash() const { return mID; }
  };

  /// The named ids of a type, as the name lookup sees them: its public ids (inherited ones
  /// included) in declaration order, then its public nested types.
  struct IdType {
    /// The type's full name; '+' marks a nested type and reads as '.' in the result.
    std::string fullName;
    std::vector<std::pair<std::string, ID>> fields;
    std::vector<const IdType*> nested;
  };

  /// "<type full name>.<field name>" of the first field equal to id, searching the nested types
  /// depth first after the type's own fields; nullopt when none matches.
  static std::optional<std::string> ToString(ID id, const IdType& type);
  /// ToString(id, T::IdTable()).
  template <class T>
  static std::optional<std::string> ToString(ID id) {
    return ToString(id, T::IdTable());
  }

  /// Updates every canvas now, then re-enables the parent's vertical and then horizontal layout group.
  static void UpdateCanvas(engine::GameObject* object);
  /// The primary pointer's position is over a UI raycast target.
  static bool IsPointerOverUI();
  /// Replaces the value under key, or adds the pair.
  template <class Map, class K, class V>
  static void AddOrUpdate(Map& map, const K& key, V&& value) {
    map.insert_or_assign(key, std::forward<V>(value));
  }
  /// n lies between a and b, both included, in either order.
  static bool IsBetween(int32_t n, int32_t a, int32_t b);
  static bool IsBetween(float n, float a, float b);
  /// A float in [from, to], both ends included.
  static float RandomFloat(float from, float to);
  /// An integer in [from, to], both ends included.
  static int32_t RandomInt(int32_t from, int32_t to);
  /// Position, rotation and scale shakes together, each of a strength drawn within
  /// strength x (1 +- fluctuatePercent). The three switches are not consulted: every shake runs.
  static void ShakeObject(engine::Transform* transform, float strength, float duration, float fluctuatePercent,
                          bool shakePos, bool shakeRotate, bool shakeScale);
  /// origin with the named component replaced; any other coordinate value leaves it unchanged.
  static engine::Vector3 CustomValue(engine::Vector3 origin, Coordinate coordinate, float newValue);
};

inline constexpr MiscUtils::ID MiscUtils::ID::none{};

}  // namespace Vexlo

template <>
struct std::hash<Vexlo::MiscUtils::ID> {
  size_t operator()(const Vexlo::MiscUtils::ID& id) const noexcept { return id.Hash(); }
};
