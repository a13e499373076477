/*
 * Builds the home screen's scenery from its settings and dresses it again each time it is shown.
 * Build creates the paths, slots, lawn and trees under one root, stores references to them in the
 * component's lists and leaves everything hidden. From then on SetVisibilityAllMovable is the
 * switch, and showing runs UpdateMovableSkin before it activates the objects. The skin update
 * reads the selection from ShopSave and the item from ShopDatabase, then hands models to the
 * containers below the paths or puts them straight under the slots. UpdateEnvDecor is not part of
 * showing, so a changed environment needs its own call.
 */
#include "city/MovableDecordHome.h"

#include "city/CityAmbient.h"
#include "engine/Collider.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/CarSkins.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"

namespace Vexlo {
namespace {

// Missing coordinates become 0 and extra ones are ignored: {5} gives (5, 0, 0), so a short list in
// the settings is never read past its end.
engine::Vector3 V3(const std::vector<float>& v) {
  return {v.size() > 0 ? v[0] : 0.0f, v.size() > 1 ? v[1] : 0.0f, v.size() > 2 ? v[2] : 0.0f};
}

// A display model: still, without its collider, in a random colour of its skin.
void DressDisplayCar(engine::GameObject* model, engine::Rng& rng) {
  // Accepts a null model or one without a CarObject and then does nothing, so callers can pass the
  // result of a clone or an instantiate directly.
  auto* car = model ? model->GetComponent<Quazzle::CarObject>() : nullptr;
  if (car == nullptr) return;
  if (car->boxCollider) car->boxCollider->SetEnabled(false);
  if (Quazzle::CarSkinColorRender* colours = car->GetCarSkinColorRender()) colours->RandomlySetCarColorAtHome(rng);
}

template <class Container>
Container* ContainerOf(const engine::Ref<engine::GameObject>& path) {
  // Paths are dressed while still inactive, so the search passes true to reach inactive children
  // as well.
  return path ? path->GetComponentInChildren<Container>(true) : nullptr;
}

// Nests path, "Follower" and "Container" in that order: the follower moves along the path and
// carries the container with it. ContainerOf depends on the container staying somewhere below the
// returned object.
engine::GameObject* BuildPath(const std::string& name, engine::Transform* parent, const MovableDecordHomeSettings::Path& path,
                              bool human) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  auto* creator = object->AddComponent<PathCreator>();
  std::vector<engine::Vector3> points;
  for (const auto& p : path.points) points.push_back(V3(p));
  creator->SetPoints(points);
  engine::GameObject* follower = engine::GameObject::Create("Follower", object->transform());
  // The start point is taken from the path, so the control points must be set before this line.
  follower->transform()->SetPosition(creator->path.PointAtDistance(0.0f));
  auto* mover = follower->AddComponent<FollowPathCreator>();
  mover->_pathCreator = creator;
  mover->_speed = path.speed;
  engine::GameObject* holder = engine::GameObject::Create("Container", follower->transform());
  if (human) holder->AddComponent<HumanDecorContainer>()->_followPathCreator = mover;
  else holder->AddComponent<CarDecorContainer>();
  return object;
}

}  // namespace

MovableDecordHomeSettings MovableDecordHomeSettings::Load() {
  return engine::Resources::Load<MovableDecordHomeSettings>("GameAssets/MovableDecordHomeSettings").value_or(MovableDecordHomeSettings{});
}

void MovableDecordHome::UpdateMovableSkin() {
  const ShopSave* shop = ShopSave::Ins();
  ShopDatabase* db = ShopDatabase::Ins();
  if (shop == nullptr || db == nullptr) return;
  // Walkers are dressed on every call, with no test for a changed selection; an unknown pedestrian
  // leaves them as they are.
  if (const GrannyItemData* granny = db->GetItemDataGranny(shop->GrannySkinIdSelected))
    for (const auto& path : _lsMan)
      if (auto* container = ContainerOf<HumanDecorContainer>(path)) container->AddSkin_ForHome(granny->TemplateGranny);
  const int32_t selected = shop->CarSkinSelected;
  // On the first call the stored index is -1, so a selected skin 0 already counts as changed.
  // Without car paths this is true on every call, and the display models are replaced each time.
  const bool changed = selected != _currentCarIdx || _lsCar.empty();
  if (changed) _currentCarIdx = selected;
  const CarItemData* car = db->GetItemDataCar(_currentCarIdx);
  if (car == nullptr) return;
  for (const auto& path : _lsCar)
    if (auto* container = ContainerOf<CarDecorContainer>(path)) {
      container->AddSkin_ForHome(car->GetCarObject(0));
      // Must follow AddSkin_ForHome, which supplies the clone. Path cars draw a colour on each
      // call, even when the skin is the same.
      DressDisplayCar(container->skinClone.Get(), _colourRng);
    }
  for (size_t slot = 0; slot < _objectDecor.size(); ++slot) {
    engine::GameObject* holder = _objectDecor[slot].Get();
    if (holder == nullptr) continue;
    engine::Transform* t = holder->transform();
    // With an unchanged skin a filled slot keeps its model and its colour. Otherwise the slot is
    // emptied first; the loop ends only because DestroyImmediate lowers the child count at once,
    // which a deferred destroy would not do.
    if (!changed && t->childCount() > 0) continue;
    while (t->childCount() > 0) engine::DestroyImmediate(t->GetChild(0)->gameObject());
    // Slot 0 asks for car object 1, slots 1, 2 and so on for 0. An empty name leaves the slot
    // empty, so the next call tries it again even if the skin has not changed.
    const std::string model = car->GetCarObject(slot == 0 ? 1 : 0);
    if (!model.empty()) DressDisplayCar(engine::Instantiate(model, t), _colourRng);
  }
}

void MovableDecordHome::UpdateEnvDecor() {
  UpdateGrassDecor();
  UpdateTreeDecor();
}

void MovableDecordHome::UpdateGrassDecor() {
  const ShopDatabase* db = ShopDatabase::Ins();
  const VornEnvironmentItemData* environment = db ? db->GetCurEnvironmentUsing() : nullptr;
  // Only the sprite's name changes; the size given in Build stays.
  if (environment != nullptr && !environment->EnvironmentSprite.empty() && _grass) _grass->sprite.name = environment->EnvironmentSprite;
}

void MovableDecordHome::UpdateTreeDecor() {
  const ShopDatabase* db = ShopDatabase::Ins();
  const VornEnvironmentItemData* environment = db ? db->GetCurEnvironmentUsing() : nullptr;
  // No database, no environment and no material all end as an empty string, so one test covers the
  // three cases.
  const std::string material = environment ? environment->GetTreeDecorHomeMaterial() : std::string();
  if (material.empty()) return;
  for (const engine::Ref<engine::MeshRenderer>& tree : _trees)
    if (tree) tree->SetSharedMaterial(std::make_shared<engine::Material>(material));
}

void MovableDecordHome::SetVisibilityAllMovable(bool state) {
  _isVisible = state;
  // Dressing comes before activation, so the objects appear already in the current skins; hiding
  // skips it.
  if (state) UpdateMovableSkin();
  for (const auto* list : {&_lsMan, &_lsCar, &_objectDecor})
    for (const auto& object : *list)
      if (object) object->SetActive(state);
  // The lawn and the trees belong to the same backdrop: a level's board must not show through them.
  if (_grass) _grass->gameObject()->SetActive(state);
  for (const auto& tree : _trees)
    if (tree) tree->gameObject()->SetActive(state);
}

MovableDecordHome* MovableDecordHome::Build(const MovableDecordHomeSettings& settings) {
  engine::GameObject* root = engine::GameObject::Create("MovableDecordHome");
  auto* home = root->AddComponent<MovableDecordHome>();
  for (size_t i = 0; i < settings.manPaths.size(); ++i)
    home->_lsMan.emplace_back(BuildPath("ManPath_" + std::to_string(i), root->transform(), settings.manPaths[i], true));
  for (size_t i = 0; i < settings.carPaths.size(); ++i)
    home->_lsCar.emplace_back(BuildPath("CarPath_" + std::to_string(i), root->transform(), settings.carPaths[i], false));
  // The order of the settings matters: the first slot becomes index 0, which UpdateMovableSkin
  // treats differently from the rest.
  for (size_t i = 0; i < settings.displaySlots.size(); ++i) {
    engine::GameObject* slot = engine::GameObject::Create("DisplaySlot_" + std::to_string(i), root->transform());
    slot->transform()->SetPosition(V3(settings.displaySlots[i].position));
    slot->transform()->SetEulerAngles({0.0f, settings.displaySlots[i].yaw, 0.0f});
    home->_objectDecor.emplace_back(slot);
  }
  engine::GameObject* lawn = engine::GameObject::Create("Lawn", root->transform());
  lawn->transform()->SetPosition(V3(settings.lawnPosition));
  // A sprite stands upright in its own x-y plane; the quarter turn about x lays it flat, so its
  // height runs along the ground's depth.
  lawn->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
  home->_grass = lawn->AddComponent<engine::SpriteRenderer>();
  // Each side falls back to 20 by itself: {30} gives a lawn of 30 by 20.
  home->_grass->sprite.size = {settings.lawnSize.size() > 0 ? settings.lawnSize[0] : 20.0f,
                               settings.lawnSize.size() > 1 ? settings.lawnSize[1] : 20.0f};
  for (size_t i = 0; i < settings.trees.size(); ++i) {
    engine::GameObject* tree = engine::GameObject::Create("Tree_" + std::to_string(i), root->transform());
    tree->transform()->SetPosition(V3(settings.trees[i]));
    tree->transform()->SetLocalScale({1.2f, 2.4f, 1.2f});
    auto* renderer = tree->AddComponent<engine::MeshRenderer>();
    renderer->primitive = engine::PrimitiveType::Cylinder;
    home->_trees.emplace_back(renderer);
  }
  // Needs the lawn and the trees in place, since it changes only renderers already stored in the
  // component.
  home->UpdateEnvDecor();
  // Hidden until the home screen first shows: a first session may go straight into a level.
  home->SetVisibilityAllMovable(false);
  // Registered at once: its callers only ever ask for the existing instance.
  return MovableDecordHome::Ins();
}

}  // namespace Vexlo
