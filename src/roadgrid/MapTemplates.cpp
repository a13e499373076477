#include "roadgrid/MapTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/Collider.h"
#include "engine/Effects.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"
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
/// A light head's zone per cell of its stretch, narrower than the lane so a car beside it stays out.
constexpr engine::Vector3 kLightZoneBox{0.8f, 1.0f, 1.0f};
/// Where a head's lamps sit: height, sideways offset and the face lamps' offset toward the camera.
constexpr float kLightHeadHeight = 1.5f, kLampSide = 0.15f, kLampFace = 0.2f;
constexpr int32_t kCountdownFontSize = 24;
/// Road markings (a centre line, a crossing) sit this far over the ground, above the road's surface.
constexpr float kMarkingHeight = 0.03f;
constexpr float kCountdownOutline = 0.2f;
constexpr const char* kLightPenaltyTemplate = "TrafficLightPenalty";

// Names every road tile uses, made once: a map builds thousands of tiles.
struct RoadTileNames {
  std::string tile = kRoadTileTemplate, tag = "Rule Tile", marking = "Marking";
  std::string lineCenter = "LineCenter", lineSprite = "RoadLineCenter";
  std::string crossRoad = "CrossRoad", crossSprite = "RoadCrossing";
  std::string surface = "RoadSurface";
};
const RoadTileNames& Names() {
  static const RoadTileNames names;
  return names;
}

engine::SpriteRenderer* AddSprite(engine::GameObject* object, const std::string& sprite) {
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite.name = sprite;
  return renderer;
}

template <class T>
T* AddTileComponent(TileItem* tile, const std::string& name, eTileItemComponentType type, const std::string& sprite) {
  engine::GameObject* child = engine::GameObject::Create(name, tile->transform());
  child->SetActive(false);  // tile components start hidden; made so, they cost nothing to hide
  // The marking lies flat on the road, just above it; the component turns only about the vertical.
  engine::GameObject* marking = engine::GameObject::Create(Names().marking, child->transform());
  marking->transform()->SetLocalPosition({0.0f, kMarkingHeight, 0.0f});
  marking->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  AddSprite(marking, sprite);
  auto* component = child->AddComponent<T>();
  component->_tileItem = tile;
  component->_componentType = type;
  tile->_lsTileItemComponent.push_back(component);
  return component;
}

engine::GameObject* BuildRoadTile(engine::Transform* parent) {
  const RoadTileNames& names = Names();
  engine::GameObject* object = engine::GameObject::Create(names.tile, parent);
  object->SetTag(names.tag);
  auto* tile = object->AddComponent<RoadTile>();
  tile->_typeType = Tile::Type::Road;
  auto* rule = object->AddComponent<RuleTile3D>();
  rule->_tileItem = tile;  // no editor placeholder: it would only be discarded on creation
  tile->_ruleTile3D = rule;
  auto* line = AddTileComponent<LineCenter>(tile, names.lineCenter, eTileItemComponentType::LineCenter, names.lineSprite);
  line->_lineTrans = line->transform();
  auto* cross = AddTileComponent<CrossRoad>(tile, names.crossRoad, eTileItemComponentType::CrossRoad, names.crossSprite);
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
/// skin, and the road-side mesh (its name made once, at registration) as a second renderer.
engine::GameObject* BuildRoadModel(const RoadModelData& model, const std::string& sideMeshName,
                                   engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(model.name, parent);
  object->AddComponent<engine::MeshRenderer>()->mesh = model.name;
  auto* skin = object->AddComponent<RoadSkin>();
  skin->RoadImg = AddSprite(object, Names().surface);
  auto* sideMesh = object->AddComponent<engine::MeshRenderer>();
  sideMesh->mesh = sideMeshName;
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

/// A lamp of a light head: a small mesh, shown only in its phase.
engine::Ref<engine::GameObject> AddLamp(const std::string& name, const std::string& mesh, engine::Vector3 at,
                                        engine::Transform* parent) {
  engine::GameObject* lamp = engine::GameObject::Create(name, parent);
  lamp->AddComponent<engine::MeshRenderer>()->mesh = mesh;
  lamp->transform()->SetLocalPosition(at);
  return lamp;
}

engine::MaterialPtr OutlineMaterial(const std::string& name, engine::Color outline) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor("_OutlineColor", outline);
  material->SetFloat("_OutlineWidth", kCountdownOutline);
  return material;
}

/// One head of a light, turned toward the stretch it guards: its zone, lamps, countdown and notice spot.
TrafficLightDirection* BuildLightHead(TrafficLightObstacle* light, TrafficLightObstacle::eLightDirection direction,
                                      float yaw, const engine::MaterialPtr& green, const engine::MaterialPtr& red) {
  using D = TrafficLightObstacle::eLightDirection;
  static constexpr const char* kNames[] = {"HeadUp", "HeadDown", "HeadLeft", "HeadRight"};
  engine::GameObject* object = engine::GameObject::Create(kNames[static_cast<int>(direction)], light->transform());
  object->transform()->SetLocalEulerAngles({0.0f, yaw, 0.0f});
  auto* head = object->AddComponent<TrafficLightDirection>();
  head->_direction = direction;
  head->_mainObstacle = light;

  engine::GameObject* zone = engine::GameObject::Create("Zone", object->transform());
  zone->SetLayer(Vexlo::Layers::kObstacle);  // cars only react to zones on the obstacle layer
  AddObstacleCollider(zone, kLightZoneBox, true);
  zone->AddComponent<TrafficLightDirectionLinker>()->root = head;
  head->_lightColider = zone;

  engine::GameObject* toast = engine::GameObject::Create("Toast", object->transform());
  toast->transform()->SetLocalPosition({0.0f, kLightHeadHeight, 0.0f});
  head->_toastContainer = toast;

  // Two lamps per phase: one on each side of the head, so it reads from either way along the road.
  for (float side : {-kLampSide, kLampSide}) {
    head->_lightGroupGo.push_back(AddLamp("LampGo", "LampGreen", {side, kLightHeadHeight, 0.0f}, object->transform()));
    head->_lightGroupStop.push_back(AddLamp("LampStop", "LampRed", {side, kLightHeadHeight, 0.0f}, object->transform()));
  }
  if (direction == D::Down) {  // the face toward the camera
    head->_facingLightGo = AddLamp("FaceGo", "LampGreen", {0.0f, kLightHeadHeight, kLampFace}, object->transform());
    head->_facingLightStop = AddLamp("FaceStop", "LampRed", {0.0f, kLightHeadHeight, kLampFace}, object->transform());
  }

  auto* timer = engine::CreateUi("Countdown", object->transform())->AddComponent<engine::Text>();
  timer->SetRaycastTarget(false);
  timer->SetFontSize(kCountdownFontSize);
  timer->SetMaterial(green);
  head->_timerText = timer;
  head->_matGreenOutlineText = green;
  head->_matRedOutlineText = red;
  return head;
}

engine::GameObject* BuildTrafficLight(engine::Transform* parent) {
  using D = TrafficLightObstacle::eLightDirection;
  engine::GameObject* object = BuildMesh("TrafficLight", parent);
  object->SetLayer(Vexlo::Layers::kObstacle);
  auto* light = object->AddComponent<TrafficLightObstacle>();
  AddObstacleCollider(object, {0.4f, 1.5f, 0.4f}, false);
  const engine::MaterialPtr green = OutlineMaterial("CountdownOutlineGreen", {0.1f, 0.45f, 0.1f, 1.0f});
  const engine::MaterialPtr red = OutlineMaterial("CountdownOutlineRed", {0.55f, 0.05f, 0.05f, 1.0f});
  // Yaw 0 faces the top of the screen, the level's up.
  for (auto [direction, yaw] : {std::pair{D::Up, 0.0f}, {D::Down, 180.0f}, {D::Left, 270.0f}, {D::Right, 90.0f}})
    light->_lightDirectionObjects.push_back(BuildLightHead(light, direction, yaw, green, red));
  light->_facingLight = light->GetLightDirection(D::Down);
  light->_penaltyPref = kLightPenaltyTemplate;
  // Grows past full size and settles: the notice pops rather than swells.
  light->_penaltyEase = engine::Curve({{0.0f, 0.0f, 0.0f, 2.5f}, {0.7f, 1.15f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  return object;
}

/// The red-light notice: starts clear and at no size; the light grows it and fades it in.
engine::GameObject* BuildLightPenalty(engine::Transform* parent) {
  engine::GameObject* object = engine::CreateUi(kLightPenaltyTemplate, parent);
  auto* text = object->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  text->SetText("-2 Moves");
  text->SetFontSize(kCountdownFontSize);
  text->SetColor({1.0f, 0.25f, 0.2f, 0.0f});
  object->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
  return object;
}

}  // namespace

void RegisterMapTemplates(const RuleTileScriptableObject* rules) {
  engine::RegisterTemplate(kRoadTileTemplate, BuildRoadTile);
  engine::RegisterTemplate(kBlockTileTemplate, BuildBlockTile);
  if (rules)
    for (const RoadModelData& model : rules->models)
      engine::RegisterTemplate(model.name, [model, side = model.name + "_Side"](engine::Transform* parent) {
        return BuildRoadModel(model, side, parent);
      });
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
  engine::RegisterTemplate(kLightPenaltyTemplate, BuildLightPenalty);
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
