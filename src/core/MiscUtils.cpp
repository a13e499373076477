/*
 * Stateless helpers shared across the game. The id functions work on the 8-bit levels packed into
 * an ID and on its name tables; the rest are thin layers over the engine's canvas, input, random
 * and tween calls.
 */
#include "core/MiscUtils.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Random.h"
#include "engine/TweenShake.h"

namespace Vexlo {
namespace {
// Switches the object's layout group off and on again; an object without such a component is left
// alone.
template <class Group>
void Reenable(engine::GameObject* object) {
  if (auto* group = object->GetComponent<Group>()) {
    group->SetEnabled(false);
    group->SetEnabled(true);
  }
}
}  // namespace

MiscUtils::ID MiscUtils::ID::FromInt(int32_t value) {
  if (value == 0) throw std::invalid_argument("top level id cannot be 0");
  return ID(static_cast<uint32_t>(value));
}

bool MiscUtils::ID::isa(ID super) const {
  // Each step drops the lowest 8 bits, so the walk ends after at most four. For 0x010203 the
  // ancestors compared are 0x0102, 0x01 and 0, which makes isa(none) true for every id but none
  // itself.
  for (ID id = *this; id != none; id = id.super())
    if (id.super() == super) return true;
  return false;
}

std::optional<std::string> MiscUtils::ToString(ID id, const IdType& type) {
  for (const auto& [name, value] : type.fields) {
    if (value != id) continue;
    std::string typeName = type.fullName;
    // A field A of the type "Outer+Inner" is reported as "Outer.Inner.A".
    std::replace(typeName.begin(), typeName.end(), '+', '.');
    return typeName + "." + name;
  }
  for (const IdType* nested : type.nested)
    if (auto found = ToString(id, *nested)) return found;
  return std::nullopt;
}

void MiscUtils::UpdateCanvas(engine::GameObject* object) {
  engine::Canvas::RefreshAll();
  engine::LayoutRebuilder::EndOfFramePass();
  engine::GameObject* parent = object->parentObject();
  // An object without a parent still gets the canvas refresh above.
  if (parent == nullptr) return;
  Reenable<engine::VerticalLayoutGroup>(parent);
  Reenable<engine::HorizontalLayoutGroup>(parent);
}

bool MiscUtils::IsPointerOverUI() { return engine::EventSystem::RaycastTop(engine::Input::mousePosition()) != nullptr; }

bool MiscUtils::IsBetween(int32_t n, int32_t a, int32_t b) {
  // The two differences have opposite signs, or one is zero, exactly when n is in the range: 5
  // between 8 and 3 gives -3 * 2 = -6.
  return (static_cast<int64_t>(n) - a) * (static_cast<int64_t>(n) - b) <= 0;
}
bool MiscUtils::IsBetween(float n, float a, float b) { return (n - a) * (n - b) <= 0.0f; }

float MiscUtils::RandomFloat(float from, float to) { return engine::Random::Range(from, to); }

// The integer Range leaves out its upper end, so 1 is added to include to.
int32_t MiscUtils::RandomInt(int32_t from, int32_t to) { return engine::Random::Range(from, to + 1); }

void MiscUtils::ShakeObject(engine::Transform* transform, float strength, float duration, float fluctuatePercent,
                            bool /*shakePos*/, bool /*shakeRotate*/, bool /*shakeScale*/) {
  // A strength of 10 with a fluctuatePercent of 0.2 gives bounds of 8 and 12; each shake below
  // draws its own value between them.
  const float lo = (1.0f - fluctuatePercent) * strength;
  const float hi = (1.0f + fluctuatePercent) * strength;
  engine::Tweens::ShakePosition(transform, duration, engine::Random::Range(lo, hi), 10, 90.0f, true);
  engine::Tweens::ShakeRotation(transform, duration, engine::Random::Range(lo, hi), 10, 90.0f, true);
  engine::Tweens::ShakeScale(transform, duration, engine::Random::Range(lo, hi), 10, 90.0f, true);
}

engine::Vector3 MiscUtils::CustomValue(engine::Vector3 origin, Coordinate coordinate, float newValue) {
  switch (coordinate) {
    case Coordinate::X: origin.x = newValue; break;
    case Coordinate::Y: origin.y = newValue; break;
    case Coordinate::Z: origin.z = newValue; break;
  }
  return origin;
}

}  // namespace Vexlo
