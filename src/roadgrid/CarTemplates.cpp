#include "roadgrid/CarTemplates.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Effects.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "game/Layers.h"
#include "roadgrid/BulldozerCarObject.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/CarSkins.h"
#include "shop/ShopDatabase.h"

namespace Quazzle {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

/// The tap collider is a little narrower and shorter than the car's cells, so a tap between two
/// cars picks the one whose body is under the finger.
constexpr float kColliderWidth = 0.8f, kColliderHeight = 1.0f, kColliderLengthInset = 0.2f;
/// The body box inside the collider, and the arrow's height above it.
constexpr float kBodyWidth = 0.7f, kBodyHeight = 0.5f, kArrowHeight = 1.1f;
/// Skid marks sit at the rear wheels; a mark lasts this many seconds of game time.
constexpr float kWheelSide = 0.3f, kWheelBack = 0.6f, kSkidMarkSeconds = 3.0f;
constexpr Color kBodyDefault{0.85f, 0.85f, 0.88f}, kArrow{1.0f, 1.0f, 1.0f}, kSkid{0.12f, 0.12f, 0.12f};
constexpr Color kBlade{0.95f, 0.75f, 0.1f}, kRock{0.55f, 0.5f, 0.45f};
constexpr Color kFlame{1.0f, 0.55f, 0.1f}, kRocket{0.5f, 0.52f, 0.58f}, kSpark{1.0f, 0.9f, 0.5f}, kSmoke{0.45f, 0.45f, 0.45f};

/// The colour a catalogue colour material stands for, by its name's last word ("CarSedan_Red").
Color ColourOf(const std::string& material) {
  static const std::map<std::string, Color> kColours{
      {"Red", {0.9f, 0.2f, 0.2f}},   {"Orange", {0.95f, 0.55f, 0.15f}}, {"Yellow", {0.97f, 0.85f, 0.2f}},
      {"Green", {0.3f, 0.75f, 0.3f}}, {"Teal", {0.15f, 0.7f, 0.7f}},    {"Blue", {0.2f, 0.45f, 0.9f}},
      {"Purple", {0.6f, 0.35f, 0.85f}}, {"Pink", {0.95f, 0.5f, 0.7f}}};
  const size_t cut = material.rfind('_');
  const auto found = kColours.find(cut == std::string::npos ? material : material.substr(cut + 1));
  return found != kColours.end() ? found->second : kBodyDefault;
}

engine::MaterialPtr MakeMaterial(const std::string& name, Color color) {
  auto material = std::make_shared<engine::Material>(name);
  material->color = color;
  return material;
}

engine::GameObject* MakeNode(const std::string& name, engine::Transform* parent, Vector3 local = {}) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(local);
  return object;
}

/// A look: a primitive of one colour, placed and sized in its parent's space.
engine::MeshRenderer* AddLook(const std::string& name, engine::Transform* parent, PrimitiveType shape, Vector3 at,
                              Vector3 size, Color color) {
  engine::GameObject* look = MakeNode(name, parent, at);
  look->transform()->SetLocalScale(size);
  auto* renderer = look->AddComponent<engine::MeshRenderer>();
  renderer->primitive = shape;
  renderer->SetSharedMaterial(MakeMaterial(name, color));
  return renderer;
}

/// A particle effect that waits to be played, with its look.
engine::ParticleSystem* AddParticle(const std::string& name, engine::Transform* parent, Vector3 at, Vector3 size,
                                    Color color) {
  engine::GameObject* object = MakeNode(name, parent, at);
  auto* particle = object->AddComponent<engine::ParticleSystem>();
  particle->playOnAwake = false;
  AddLook("Puff", object->transform(), PrimitiveType::Sphere, {}, size, color);
  return particle;
}

/// The five arrows, one per turn route, flat above the car.
void BuildArrows(CarObject* car, engine::Transform* root) {
  engine::GameObject* holder = MakeNode("CarDirectionUI", root, {0.0f, kArrowHeight, 0.0f});
  auto* arrows = holder->AddComponent<CarDirectionUI>();
  struct Arrow {
    const char* name;
    float yaw;
    Vector3 tip;
  };
  const Arrow kArrows[CarDirectionUI::kDirectionCount] = {{"Straight", 0.0f, {0, 0, 0.3f}},
                                                          {"Left", -90.0f, {-0.3f, 0, 0}},
                                                          {"Right", 90.0f, {0.3f, 0, 0}},
                                                          {"ULeft", 180.0f, {-0.2f, 0, -0.3f}},
                                                          {"URight", 180.0f, {0.2f, 0, -0.3f}}};
  for (int32_t i = 0; i < CarDirectionUI::kDirectionCount; ++i) {
    const Arrow& a = kArrows[i];
    engine::GameObject* arrow = MakeNode(a.name, holder->transform());
    AddLook("Shaft", arrow->transform(), PrimitiveType::Cube, {}, {0.12f, 0.02f, 0.5f}, kArrow);
    engine::MeshRenderer* head = AddLook("Head", arrow->transform(), PrimitiveType::Cube, a.tip, {0.3f, 0.02f, 0.15f}, kArrow);
    head->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, a.yaw, 0.0f));
    arrows->_directions[static_cast<size_t>(i)] = arrow;
  }
  car->_carDirectionUI = arrows;
}

/// The rear trail anchors, then the trail controller that finds them.
void BuildTrail(CarObject* car, engine::GameObject* root, float halfLength) {
  for (float side : {-kWheelSide, kWheelSide}) MakeNode("TrailPosition", root->transform(), {side, 0.2f, -halfLength})->SetTag(kTrailPositionTag);
  car->Trail = root->AddComponent<TrailController>();
}

/// The flames behind the car and the two rockets on its sides.
void BuildSpeedUp(CarObject* car, engine::Transform* root, float halfLength) {
  engine::GameObject* holder = MakeNode("SpeedUpEffect", root, {0.0f, 0.3f, -halfLength});
  auto* effect = holder->AddComponent<SpeedUpEffect>();
  effect->_particleSystem = AddParticle("Flames", holder->transform(), {0, 0, -0.2f}, {0.3f, 0.3f, 0.5f}, kFlame);
  for (float side : {-1.0f, 1.0f}) {
    engine::MeshRenderer* rocket =
        AddLook("Rocket", holder->transform(), PrimitiveType::Cylinder, {side * kBodyWidth / 2, 0, 0.3f}, {0.15f, 0.3f, 0.15f}, kRocket);
    rocket->transform()->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    effect->_rocketDecords.emplace_back(rocket->gameObject());
  }
  car->_speedUpEffect = effect;
}

/// The tumbling node with the body under it: its box, colour materials and idle bob.
void BuildBody(CarObject* car, engine::GameObject* root, const std::string& name, int32_t size,
               const std::vector<std::string>& colours) {
  engine::GameObject* physic = MakeNode("Physic", root->transform());
  // Frozen and weightless until a knock: it follows the car as the path moves it.
  auto* tumble = physic->AddComponent<engine::Rigidbody>();
  tumble->useGravity = false;
  tumble->constraints = engine::RigidbodyConstraints::FreezeAll;
  auto* carPhysic = physic->AddComponent<CarPhysic>();
  carPhysic->_rigidbody = tumble;
  carPhysic->_boxCollider = car->boxCollider;
  car->_carPhysic = carPhysic;
  // The pivot a bump hangs the body on; the bumps place it at the body's front or back end.
  car->transHitParent = MakeNode("HitParent", physic->transform())->transform();

  // The body node keeps scale 1 (the farewell scales it); its shell carries the shape.
  const Vector3 shape{kBodyWidth, kBodyHeight, static_cast<float>(size) - kColliderLengthInset - 0.1f};
  engine::GameObject* body = MakeNode("Body", physic->transform());
  engine::MeshRenderer* mesh = AddLook("Shell", body->transform(), PrimitiveType::Cube, {0.0f, kBodyHeight / 2, 0.0f}, shape, kBodyDefault);
  mesh->mesh = name;
  auto* skin = body->AddComponent<CarSkinColorRender>();
  skin->_meshRenderer = mesh;
  for (const std::string& colour : colours) skin->_materialsColor.push_back(MakeMaterial(colour, ColourOf(colour)));
  car->_carSkinColorRender = skin;
  auto* skinBox = body->AddComponent<engine::BoxCollider>();
  skinBox->SetSize(shape);
  skinBox->SetCenter({0.0f, kBodyHeight / 2, 0.0f});
  car->_CarSkinBox = skinBox;
  car->_animation = body->AddComponent<engine::Animator>();
  AddLook("Cabin", body->transform(), PrimitiveType::Cube, {0.0f, kBodyHeight + 0.15f, -0.1f}, {kBodyWidth * 0.9f, 0.3f, shape.z * 0.45f}, kRocket);
}

template <class Car = CarObject>
Car* BuildCar(const std::string& name, int32_t size, const std::vector<std::string>& colours,
              engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  root->SetActive(false);  // fields first, so the car's Awake finds them
  root->SetLayer(Vexlo::Layers::kCar);
  auto* car = root->AddComponent<Car>();
  car->_size = size;
  const float halfLength = static_cast<float>(size) / 2;
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize({kColliderWidth, kColliderHeight, static_cast<float>(size) - kColliderLengthInset});
  car->boxCollider = box;
  // Kinematic: the path tween moves it, and its contacts and zones still report.
  auto* rigidbody = root->AddComponent<engine::Rigidbody>();
  rigidbody->isKinematic = true;
  rigidbody->useGravity = false;
  root->AddComponent<CarObjectLinker>()->car = car;
  BuildBody(car, root, name, size, colours);
  BuildArrows(car, root->transform());
  BuildTrail(car, root, halfLength);
  BuildSpeedUp(car, root->transform(), halfLength);
  car->SkidmarkTrailObject = kSkidmarkTemplate;
  car->hitParticle = AddParticle("HitParticle", root->transform(), {0.0f, 0.4f, halfLength}, {0.3f, 0.3f, 0.3f}, kSpark);
  car->smokeParticle = AddParticle("SmokeParticle", root->transform(), {0.0f, 0.6f, halfLength - 0.2f}, {0.5f, 0.5f, 0.5f}, kSmoke);
  car->armAnimator = MakeNode("Arm", root->transform(), {0.0f, 0.6f, 0.0f})->AddComponent<engine::Animator>();
  return car;
}

/// The bulldozer: the car with a blade at its nose, the blade's rock, and the blade's own collider on
/// the obstacle layer, which pushes boulders but is no body another car hits.
engine::GameObject* BuildBulldozer(engine::Transform* parent) {
  auto* car = BuildCar<BulldozerCarObject>(kBulldozerTemplate, 2, {}, parent);
  engine::GameObject* root = car->gameObject();
  engine::GameObject* blade = MakeNode("Blade", root->transform(), {0.0f, 0.2f, 1.0f});
  AddLook("BladeShell", blade->transform(), PrimitiveType::Cube, {}, {kBodyWidth, 0.35f, 0.08f}, kBlade);
  blade->SetLayer(Vexlo::Layers::kObstacle);
  blade->AddComponent<engine::BoxCollider>()->SetSize({kBodyWidth, 0.35f, 0.08f});
  blade->AddComponent<CarObjectLinker>()->car = car;
  car->_bulldozerBlade = blade->transform();
  engine::GameObject* rock = MakeNode("BladeRock", blade->transform(), {0.0f, 0.25f, 0.1f});
  AddLook("RockShell", rock->transform(), PrimitiveType::Sphere, {}, {0.45f, 0.45f, 0.45f}, kRock);
  rock->SetActive(false);
  car->_boulderObject = rock;
  root->SetActive(true);
  return root;
}

/// One corner's pair of marks at the rear wheels.
engine::GameObject* BuildSkidmarks(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(kSkidmarkTemplate, parent);
  root->SetActive(false);
  auto* controller = root->AddComponent<SkidmarksController>();
  for (float side : {-kWheelSide, kWheelSide}) {
    engine::GameObject* wheel = MakeNode(side < 0 ? "LeftSkidmark" : "RightSkidmark", root->transform(), {side, 0.02f, -kWheelBack});
    auto* trail = wheel->AddComponent<engine::TrailRenderer>();
    trail->time = kSkidMarkSeconds;
    trail->SetSharedMaterial(MakeMaterial("Skidmark", kSkid));
    auto* mark = wheel->AddComponent<SkidMarks>();
    (side < 0 ? controller->_leftSkidmark : controller->_rightSkidmark) = mark;
  }
  root->SetActive(true);
  return root;
}

/// A trail skin: a ribbon of its colour and its sparkle, hidden until the car drives.
void RegisterTrail(const std::string& name, Color color) {
  engine::RegisterTemplate(name, [name, color](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* particle = root->AddComponent<engine::ParticleSystem>();
    particle->playOnAwake = false;
    auto* ribbon = root->AddComponent<engine::TrailRenderer>();
    ribbon->time = 0.5f;
    ribbon->SetSharedMaterial(MakeMaterial(name, color));
    AddLook("Sparkle", root->transform(), PrimitiveType::Sphere, {}, {0.15f, 0.15f, 0.15f}, color);
    return root;
  });
}

void RegisterSet(const std::vector<Vexlo::CarItemData>& cars) {
  for (const Vexlo::CarItemData& item : cars) {
    const std::vector<std::string> colours = item._chroma.empty() ? std::vector<std::string>{} : item._chroma.front()._materialsColor;
    for (size_t i = 0; i < item.carSceneObjects.size(); ++i) {
      const std::string name = item.carSceneObjects[i];
      const int32_t size = i == 0 ? 2 : 3;
      engine::RegisterTemplate(name, [name, size, colours](engine::Transform* parent) {
        CarObject* car = BuildCar(name, size, colours, parent);
        car->gameObject()->SetActive(true);
        return car->gameObject();
      });
    }
  }
}

}  // namespace

engine::MaterialPtr CatalogueMaterial(const std::string& name) {
  // Shared by every car that wears the colour, so a recolour makes no material copies.
  static std::map<std::string, engine::MaterialPtr> made;
  engine::MaterialPtr& material = made[name];
  if (!material) material = MakeMaterial(name, ColourOf(name));
  return material;
}

void RegisterCarTemplates() {
  if (Vexlo::ShopDatabase* shop = Vexlo::ShopDatabase::Ins()) {
    RegisterSet(shop->DataCar);
    RegisterSet(shop->_carEscapeData);
  }
  engine::RegisterTemplate(kBulldozerTemplate, BuildBulldozer);
  engine::RegisterTemplate(kSkidmarkTemplate, BuildSkidmarks);
  RegisterTrail("TrailClassic", {1.0f, 1.0f, 1.0f});
  RegisterTrail("TrailRainbow", {0.55f, 0.35f, 0.95f});
  RegisterTrail("TrailFlame", {1.0f, 0.45f, 0.1f});
}

}  // namespace Quazzle
