/*
 * Walks the cars, trails, grannies and environments of the shop database and registers a bare
 * template, one object whose mesh bears the template's own name, for each name that has none yet.
 * Without a database it does nothing.
 */
#include "shop/CatalogueLooks.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "shop/ShopDatabase.h"

namespace Vexlo {
namespace {

void RegisterPlainLook(const std::string& name) {
  // A look registered earlier wins, which is why the boards must come first; the same test lets
  // several items share one name.
  if (name.empty() || engine::HasTemplate(name)) return;
  // The name is captured by value because the factory can run after this call's argument is gone.
  engine::RegisterTemplate(name, [name](engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::MeshRenderer>()->mesh = name;
    return object;
  });
}

void RegisterPlainLooks(const std::vector<std::string>& names) {
  for (const std::string& name : names) RegisterPlainLook(name);
}

}  // namespace

void RegisterCatalogueLooks() {
  const ShopDatabase* db = ShopDatabase::Ins();
  if (db == nullptr) return;
  for (const CarItemData& car : db->DataCar) {
    RegisterPlainLooks(car.movableSceneObjects);
    RegisterPlainLooks(car.carSceneObjects);
  }
  for (const TrailItemData& trail : db->DataTrail) RegisterPlainLook(trail.TemplateTrail);
  for (const GrannyItemData& granny : db->DataGranny) RegisterPlainLook(granny.TemplateGranny);
  for (const VornEnvironmentItemData& environment : db->DataEnvironment) {
    RegisterPlainLooks(environment.obstacleTemplates);
    RegisterPlainLooks(environment.LsDecorObjectOnMap);
  }
}

}  // namespace Vexlo
