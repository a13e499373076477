#include "roadgrid/MapTemplates.h"

#include <string>

#include "engine/Collider.h"
#include "engine/Effects.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "game/Layers.h"
#include "engine/Animator.h"
#include "engine/Rigidbody.h"
#include "roadgrid/BoulderObstacle.h"
#include "roadgrid/DecorationPooler.h"
#include "roadgrid/EffectEmojiCarRelease.h"
#include "roadgrid/HumanControllerQZ.h"
#include "roadgrid/MapSkins.h"
#include "roadgrid/RuleTile3D.h"
#include "roadgrid/TileItem.h"
#include "roadgrid/TrafficLightObstacle.h"
#include "shop/ShopDatabase.h"

namespace Quazzle {
namespace {

/// Pooled decoration copies made on the pool's first frame.
constexpr int32_t kDecorationPoolSize = 10;
/// The crossing's box, flat over the tile: pedestrians touch it as they step on.
constexpr engine::Vector3 kCrossRoadBox{1.0f, 0.2f, 0.6f};

engine::SpriteRenderer* AddSprite(engine::GameObject* object, const std::string& sprite) {
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite.name = sprite;
  return renderer;
}

template <class T>
T* AddTileComponent(TileItem* tile, const std::string& name, eTileItemComponentType type, const std::string& sprite) {
  engine::GameObject* child = engine::GameObject::Create(name, tile->transform());
  child->SetActive(false);  // tile components start hidden; made so, they cost nothing to hide
  AddSprite(child, sprite);
  auto* component = child->AddComponent<T>();
  component->_tileItem = tile;
  component->_componentType = type;
  tile->_lsTileItemComponent.push_back(component);
  return component;
}

engine::GameObject* BuildRoadTile(engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(kRoadTileTemplate, parent);
  object->SetTag("Rule Tile");
  auto* tile = object->AddComponent<RoadTile>();
  tile->_typeType = Tile::Type::Road;
  auto* rule = object->AddComponent<RuleTile3D>();
  rule->_tileItem = tile;  // no editor placeholder: it would only be discarded on creation
  tile->_ruleTile3D = rule;
  auto* line = AddTileComponent<LineCenter>(tile, "LineCenter", eTileItemComponentType::LineCenter, "RoadLineCenter");
  line->_lineTrans = line->transform();
  auto* cross = AddTileComponent<CrossRoad>(tile, "CrossRoad", eTileItemComponentType::CrossRoad, "RoadCrossing");
  cross->gameObject()->SetLayer(Vexlo::Layers::kObstacle);
  auto* box = cross->gameObject()->AddComponent<engine::BoxCollider>();
  box->SetSize(kCrossRoadBox);
  box->isTrigger = true;
  cross->ColliderDetectsPedestrian = box;
  return object;
}

engine::GameObject* BuildBlockTile(engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(kBlockTileTemplate, parent);
  auto* tile = object->AddComponent<BlockTile>();
  tile->_typeType = Tile::Type::Block;
  auto* rule = object->AddComponent<RuleTile3D>();
  rule->_tileItem = tile;
  tile->_ruleTile3D = rule;
  return object;
}

/// A road model on one object (a map holds thousands): its mesh, the road surface sprite with its
/// skin, and the road-side mesh as a second renderer.
engine::GameObject* BuildRoadModel(const RoadModelData& model, engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(model.name, parent);
  object->AddComponent<engine::MeshRenderer>()->mesh = model.name;
  auto* skin = object->AddComponent<RoadSkin>();
  skin->RoadImg = AddSprite(object, "RoadSurface");
  auto* sideMesh = object->AddComponent<engine::MeshRenderer>();
  sideMesh->mesh = model.name + "_Side";
  skin->_lsRoadSkin.push_back(sideMesh);
  auto* tileSkin = object->AddComponent<TileItemSkin>();
  tileSkin->id = static_cast<TileItemSkin::eId>(model.skin);
  tileSkin->_render = skin->RoadImg;
  return object;
}

engine::GameObject* BuildEmoji(engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create("EffectEmojiCarRelease", parent);
  auto* effect = object->AddComponent<EffectEmojiCarRelease>();
  effect->_renderer = AddSprite(engine::GameObject::Create("Emoji", object->transform()), "");
  return object;
}

engine::GameObject* BuildMesh(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->AddComponent<engine::MeshRenderer>()->mesh = name;
  object->AddComponent<DecorationObject>();
  return object;
}

/// A collider on the obstacle layer, where cars meet it.
template <class C = engine::BoxCollider>
C* AddObstacleCollider(engine::GameObject* object, engine::Vector3 size, bool trigger) {
  auto* box = object->AddComponent<C>();
  box->SetSize(size);
  box->isTrigger = trigger;
  return box;
}

engine::GameObject* BuildPedestrian(engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create("Pedestrian", parent);
  object->SetLayer(Vexlo::Layers::kObstacle);
  auto* body = object->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->constraints = engine::RigidbodyConstraints::FreezeAll;
  AddObstacleCollider(object, {0.5f, 1.0f, 0.5f}, false);  // the body cars hit; it also touches crossings
  auto* human = object->AddComponent<HumanControllerQZ>();
  // The whole pedestrian walks, so the body cars hit and the crossing contact go where it is drawn.
  human->movablePart = object;
  engine::GameObject* collidable = engine::GameObject::Create("Collidable", object->transform());
  human->collidablePart = collidable;
  human->_skinContain = engine::GameObject::Create("Skin", collidable->transform());
  engine::GameObject* blocking = engine::GameObject::Create("Blocking", object->transform());
  blocking->SetLayer(Vexlo::Layers::kObstacle);
  human->blockingCollider = AddObstacleCollider(blocking, {0.6f, 1.0f, 0.6f}, true);
  return object;
}

engine::GameObject* BuildPedestrianSkin(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = BuildMesh(name, parent);
  auto* linker = object->AddComponent<HumanSkinLinkerQZ>();
  linker->SkinAnimator = object->AddComponent<engine::Animator>();
  return object;
}

engine::GameObject* BuildBoulder(engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create("Boulder", parent);
  object->SetLayer(Vexlo::Layers::kObstacle);
  auto* boulder = object->AddComponent<BoulderObstacle>();
  boulder->_boulderObject = BuildMesh("Rock", object->transform());
  boulder->_collision = AddObstacleCollider(object, {0.8f, 0.8f, 0.8f}, false);
  auto* dust = engine::GameObject::Create("Dust", object->transform())->AddComponent<engine::ParticleSystem>();
  dust->playOnAwake = false;  // only a bump raises dust
  boulder->_hitParticle = dust;
  return object;
}

engine::GameObject* BuildEndRoadCheckPoint(engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create("EndRoadCheckPoint", parent);
  object->SetLayer(Vexlo::Layers::kObstacle);
  object->AddComponent<EndRoadCheckPoinObstacle>();
  AddObstacleCollider(object, {1.0f, 1.0f, 1.0f}, true);
  return object;
}

engine::GameObject* BuildTrafficLight(engine::Transform* parent) {
  engine::GameObject* object = BuildMesh("TrafficLight", parent);
  object->SetLayer(Vexlo::Layers::kObstacle);
  object->AddComponent<TrafficLightObstacle>();
  AddObstacleCollider(object, {0.4f, 1.5f, 0.4f}, false);
  return object;
}

}  // namespace

void RegisterMapTemplates(const RuleTileScriptableObject* rules) {
  engine::RegisterTemplate(kRoadTileTemplate, BuildRoadTile);
  engine::RegisterTemplate(kBlockTileTemplate, BuildBlockTile);
  if (rules)
    for (const RoadModelData& model : rules->models)
      engine::RegisterTemplate(model.name, [model](engine::Transform* parent) { return BuildRoadModel(model, parent); });
  engine::RegisterTemplate("EffectEmojiCarRelease", BuildEmoji);
  engine::RegisterTemplate("EmojiParticle", [](engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create("EmojiParticle", parent);
    object->AddComponent<engine::ParticleSystem>();
    return object;
  });
  engine::RegisterTemplate("DecorationObject", [](engine::Transform* parent) { return BuildMesh("DecorationObject", parent); });
  engine::RegisterTemplate(kDecorationPoolerTemplate, [](engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(kDecorationPoolerTemplate, parent);
    auto* pool = object->AddComponent<DecorationPooler>();
    pool->objectToPool = "DecorationObject";
    pool->amountToPool = kDecorationPoolSize;
    return object;
  });
  engine::RegisterTemplate("Pedestrian", BuildPedestrian);
  engine::RegisterTemplate("Boulder", BuildBoulder);
  engine::RegisterTemplate("EndRoadCheckPoint", BuildEndRoadCheckPoint);
  engine::RegisterTemplate("TrafficLight", BuildTrafficLight);
  for (const char* skin : {"PedGranny", "PedGrandpa", "PedRobot"})
    engine::RegisterTemplate(skin, [name = std::string(skin)](engine::Transform* parent) {
      return BuildPedestrianSkin(name, parent);
    });
  if (const Vexlo::ShopDatabase* shop = Vexlo::ShopDatabase::Ins())
    for (const auto& env : shop->DataEnvironment)
      for (const std::string& decor : env.LsDecorObjectOnMap)
        engine::RegisterTemplate(decor, [decor](engine::Transform* parent) { return BuildMesh(decor, parent); });
}

}  // namespace Quazzle
