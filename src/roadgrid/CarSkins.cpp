/*
 * Picks car colours, skid corners and special car templates. The painting methods choose a
 * material and hand it to PaintAllSlots, except that bus-out meshes are set directly. SetCarColor
 * walks through the colours by a counter shared between cars, so the order of calls decides who
 * gets which.
 */
#include "roadgrid/CarSkins.h"

#include <algorithm>

#include "engine/Random.h"

namespace Quazzle {

void CarSkinColorRender::SetCarColor() {
  if (_ignoreCarSkin || _materialsColor.empty()) return;
  const auto count = static_cast<int32_t>(_materialsColor.size());
  // The second modulo keeps the index in range for a negative counter: with 3 colours, 7 gives 1
  // and -1 gives 2.
  engine::MaterialPtr material = _materialsColor[static_cast<size_t>(((CarSkinIndex % count) + count) % count)];
  ++CarSkinIndex;
  PaintAllSlots(material);
}

void CarSkinColorRender::RandomlySetCarColorAtHome(engine::Rng& rng) {
  if (_materialsColor.size() < 2) return;
  const auto pick = rng.Range(0, static_cast<int32_t>(_materialsColor.size()));
  PaintAllSlots(_materialsColor[static_cast<size_t>(pick)]);
}

void CarSkinColorRender::SetColorBusOutCar(const engine::MaterialPtr& material) {
  if (!material) return;
  // Cars built without the bus-out body parts are painted whole.
  if (_meshBodyBO.empty() && _meshHoodBO.empty()) return PaintAllSlots(material);
  for (const auto* list : {&_meshBodyBO, &_meshHoodBO})
    for (const engine::Ref<engine::MeshRenderer>& mesh : *list)
      if (mesh) mesh->SetSharedMaterials({material});
}

void CarSkinColorRender::PaintAllSlots(const engine::MaterialPtr& material) {
  if (!_meshRenderer) return;
  // A renderer with no materials yet still gets one slot.
  const size_t slots = std::max<size_t>(1, _meshRenderer->sharedMaterials().size());
  _meshRenderer->SetSharedMaterials(std::vector<engine::MaterialPtr>(slots, material));
}

namespace {

constexpr size_t kSkidMinPoints = 8;
constexpr size_t kSkidFirstPoint = 5;
constexpr float kSkidMinAngleDeg = 35.0f;

}  // namespace

std::vector<size_t> SkidCornerIndices(const std::vector<engine::Vector3>& path) {
  std::vector<size_t> corners;
  if (path.size() < kSkidMinPoints) return corners;
  // Each corner needs a point on both sides, so the last point is left out: 8 points test indices
  // 5 and 6.
  for (size_t i = kSkidFirstPoint; i + 1 < path.size(); ++i) {
    const engine::Vector3 in = (path[i] - path[i - 1]).Normalized();
    const engine::Vector3 out = (path[i + 1] - path[i]).Normalized();
    // A step too short to have a direction makes no corner.
    if (in.SqrMagnitude() == 0.0f || out.SqrMagnitude() == 0.0f) continue;
    if (engine::Vector3::Angle(in, out) > kSkidMinAngleDeg) corners.push_back(i);
  }
  return corners;
}

std::string ListCarSkin::GetBySize(int32_t size) const {
  for (const Entry& entry : _listCarSkins)
    if (entry.size == size) return entry.templateName;
  return {};
}

std::string CarSkinCollection::GetBoulderCarSkin() const {
  // Only the first model is asked; if it has no size-2 entry the result is empty, whatever later
  // models hold.
  return _listBoulderCarSkins.empty() ? std::string() : _listBoulderCarSkins.front().GetBySize(2);
}

}  // namespace Quazzle
