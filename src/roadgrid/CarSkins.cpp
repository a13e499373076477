#include "roadgrid/CarSkins.h"

namespace Quazzle {

void CarSkinColorRender::SetCarColor() {
  if (_ignoreCarSkin || _materialsColor.empty()) return;
  const auto count = static_cast<int32_t>(_materialsColor.size());
  engine::MaterialPtr material = _materialsColor[static_cast<size_t>(((CarSkinIndex % count) + count) % count)];
  ++CarSkinIndex;
  if (!_meshRenderer) return;
  const size_t slots = std::max<size_t>(1, _meshRenderer->sharedMaterials().size());
  _meshRenderer->SetSharedMaterials(std::vector<engine::MaterialPtr>(slots, material));
}

std::string ListCarSkin::GetBySize(int32_t size) const {
  for (const Entry& entry : _listCarSkins)
    if (entry.size == size) return entry.templateName;
  return {};
}

std::string CarSkinCollection::GetBoulderCarSkin() const {
  return _listBoulderCarSkins.empty() ? std::string() : _listBoulderCarSkins.front().GetBySize(2);
}

}  // namespace Quazzle
