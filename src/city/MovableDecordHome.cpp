#include "city/MovableDecordHome.h"

#include "engine/Transform.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"

namespace Vexlo {

void MovableDecordHome::UpdateMovableSkin() {
  const int32_t selected = ShopSave::Ins()->CarSkinSelected;
  const bool changed = selected != _currentCarIdx;
  _currentCarIdx = selected;
  const CarItemData* car = ShopDatabase::Ins() != nullptr ? ShopDatabase::Ins()->GetItemDataCar(selected) : nullptr;
  if (car == nullptr) return;
  for (size_t slot = 0; slot < _objectDecor.size(); ++slot) {
    engine::GameObject* holder = _objectDecor[slot].Get();
    if (holder == nullptr) continue;
    engine::Transform* t = holder->transform();
    if (!changed && t->childCount() > 0) continue;
    while (t->childCount() > 0) engine::DestroyImmediate(t->GetChild(0)->gameObject());
    const size_t index = slot == 0 ? 1 : 0;
    if (index < car->carSceneObjects.size()) engine::Instantiate(car->carSceneObjects[index], t);
  }
}

void MovableDecordHome::UpdateGrassDecor() {
  const ShopDatabase* db = ShopDatabase::Ins();
  const VornEnvironmentItemData* environment = db ? db->GetCurEnvironmentUsing() : nullptr;
  if (environment != nullptr && _grass) _grass->sprite.name = environment->EnvironmentSprite;
}

void MovableDecordHome::UpdateTreeDecor() {
  const ShopDatabase* db = ShopDatabase::Ins();
  const VornEnvironmentItemData* environment = db ? db->GetCurEnvironmentUsing() : nullptr;
  const std::string material = environment ? environment->GetTreeDecorHomeMaterial() : std::string();
  if (material.empty()) return;
  for (const engine::Ref<engine::MeshRenderer>& tree : _trees)
    if (tree) tree->SetSharedMaterial(std::make_shared<engine::Material>(material));
}

}  // namespace Vexlo
