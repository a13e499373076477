#include "roadgrid/CarTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "game/Layers.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/CarSkins.h"
#include "shop/ShopDatabase.h"

namespace Quazzle {
namespace {

/// The tap collider is a little narrower and shorter than the car's cells, so a tap between two
/// cars picks the one whose body is under the finger.
constexpr float kColliderWidth = 0.8f, kColliderHeight = 1.0f, kColliderLengthInset = 0.2f;

engine::GameObject* BuildCar(const std::string& name, int32_t size, const std::vector<std::string>& colours,
                             engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  root->SetActive(false);  // fields first, so the car's Awake finds them
  root->SetLayer(Vexlo::Layers::kCar);
  auto* car = root->AddComponent<CarObject>();
  car->_size = size;
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize({kColliderWidth, kColliderHeight, static_cast<float>(size) - kColliderLengthInset});
  car->boxCollider = box;
  // Kinematic: the path tween moves it, and its contacts and zones still report.
  auto* rigidbody = root->AddComponent<engine::Rigidbody>();
  rigidbody->isKinematic = true;
  rigidbody->useGravity = false;
  root->AddComponent<CarObjectLinker>()->car = car;
  engine::GameObject* body = engine::GameObject::Create("Body", root->transform());
  auto* mesh = body->AddComponent<engine::MeshRenderer>();
  mesh->mesh = name;
  auto* skin = body->AddComponent<CarSkinColorRender>();
  skin->_meshRenderer = mesh;
  for (const std::string& colour : colours) skin->_materialsColor.push_back(std::make_shared<engine::Material>(colour));
  car->_carSkinColorRender = skin;
  car->_animation = body->AddComponent<engine::Animator>();
  root->SetActive(true);
  return root;
}

void RegisterSet(const std::vector<Vexlo::CarItemData>& cars) {
  for (const Vexlo::CarItemData& item : cars) {
    const std::vector<std::string> colours = item._chroma.empty() ? std::vector<std::string>{} : item._chroma.front()._materialsColor;
    for (size_t i = 0; i < item.carSceneObjects.size(); ++i) {
      const std::string name = item.carSceneObjects[i];
      const int32_t size = i == 0 ? 2 : 3;
      engine::RegisterTemplate(name, [name, size, colours](engine::Transform* parent) {
        return BuildCar(name, size, colours, parent);
      });
    }
  }
}

}  // namespace

void RegisterCarTemplates() {
  if (Vexlo::ShopDatabase* shop = Vexlo::ShopDatabase::Ins()) {
    RegisterSet(shop->DataCar);
    RegisterSet(shop->_carEscapeData);
  }
  engine::RegisterTemplate(kBulldozerTemplate, [](engine::Transform* parent) {
    return BuildCar(kBulldozerTemplate, 2, {}, parent);
  });
}

}  // namespace Quazzle
