#include "swipeboard/SwipeBoardTemplates.h"

#include <vector>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/Effects.h"
#include "engine/Physics.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/UiWidgets.h"
#include "game/Layers.h"
#include "game/ObstacleController.h"
#include "roadgrid/CarTemplates.h"
#include "roadgrid/CarTrail.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/EmojiUI.h"
#include "swipeboard/HumanController.h"
#include "swipeboard/MovableController.h"

namespace Vexlo {
namespace {

using engine::PrimitiveType;
using engine::Vector3;

constexpr int kIgnoreRaycastLayer = 2;
/// Footprints by the car template's index in its catalogue list.
constexpr Vector2Int kCarSizes[] = {{2, 3}, {2, 4}, {2, 5}};
constexpr int kBinIndex = 5;
/// The bubble's canvas: a small square above the car, in world units.
constexpr float kBubbleSize = 100.0f, kBubbleScale = 0.012f, kBubbleHeight = 1.8f;

engine::GameObject* Node(const std::string& name, engine::Transform* parent, Vector3 at = {}) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(at);
  return object;
}

engine::MeshRenderer* Look(const std::string& name, engine::Transform* parent, PrimitiveType shape, Vector3 at,
                           Vector3 size, const std::string& material) {
  engine::GameObject* look = Node(name, parent, at);
  look->transform()->SetLocalScale(size);
  auto* renderer = look->AddComponent<engine::MeshRenderer>();
  renderer->primitive = shape;
  renderer->SetSharedMaterial(Quazzle::CatalogueMaterial(material));
  return renderer;
}

/// The bubble on a world-space canvas, hidden until a hit.
EmojiUI* BuildBubble(engine::Transform* parent) {
  engine::GameObject* holder = Node("EmojiUI", parent);
  auto* bubble = holder->AddComponent<EmojiUI>();
  engine::GameObject* canvasObject = engine::CreateUi("EmojiCanvas", holder->transform());
  canvasObject->GetComponent<engine::RectTransform>()->SetSizeDelta({kBubbleSize, kBubbleSize});
  canvasObject->transform()->SetLocalPosition({0.0f, kBubbleHeight, 0.0f});
  canvasObject->transform()->SetLocalScale({kBubbleScale, kBubbleScale, kBubbleScale});
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
  engine::GameObject* backdrop = engine::CreateUi("Bubble", canvasObject->transform());
  backdrop->GetComponent<engine::RectTransform>()->SetSizeDelta({kBubbleSize, kBubbleSize});
  backdrop->AddComponent<engine::Image>()->SetSprite("EmojiBubble");
  engine::GameObject* picture = engine::CreateUi("Emoji", backdrop->transform());
  picture->GetComponent<engine::RectTransform>()->SetSizeDelta({kBubbleSize * 0.7f, kBubbleSize * 0.7f});
  bubble->emojiImage = picture->AddComponent<engine::Image>();
  bubble->canvasWorlSpace = canvas;
  bubble->emoji = Emoji::Shipped();
  bubble->emojiDuration = bubble->emoji.emojiDuration;
  return bubble;
}

engine::GameObject* BuildCar(const std::string& name, Vector2Int size, const std::string& colour) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->SetActive(false);  // fields first, so the car's Awake finds them
  root->SetLayer(Layers::kCar);
  const float w = static_cast<float>(size.x), l = static_cast<float>(size.y);
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize({w, 1.0f, l});
  box->SetCenter({0.0f, 0.5f, 0.0f});
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  body->constraints = engine::RigidbodyConstraints::FreezeAll;
  auto* car = root->AddComponent<MovableController>();
  // The body lies along x and is turned a quarter onto the car's length.
  engine::GameObject* part = Node("Body", root->transform());
  Look("Shell", part->transform(), PrimitiveType::Cube, {0.0f, 0.3f, 0.0f}, {l * 0.9f, 0.5f, w * 0.8f}, colour);
  Look("Cabin", part->transform(), PrimitiveType::Cube, {-0.1f * l, 0.7f, 0.0f}, {l * 0.4f, 0.35f, w * 0.7f}, "Glass");
  car->collidablePart = part->transform();
  engine::GameObject* ahead = Node("RayCastDirection", root->transform(), {0.0f, 0.5f, l / 2 + 0.25f});
  ahead->SetLayer(kIgnoreRaycastLayer);
  auto* aheadBox = ahead->AddComponent<engine::BoxCollider>();
  aheadBox->SetSize({w * 0.8f, 0.5f, 0.5f});
  car->rayCastDirection = aheadBox;
  engine::GameObject* hit = Node("HitParticle", root->transform(), {0.0f, 0.4f, l / 2});
  auto* particle = hit->AddComponent<engine::ParticleSystem>();
  particle->playOnAwake = false;
  car->hitParticle = particle;
  car->armAnimator = Node("Arm", root->transform(), {0.3f, 0.8f, 0.0f})->AddComponent<engine::Animator>();
  car->emojiUI = BuildBubble(root->transform());
  for (float side : {-0.3f, 0.3f}) Node("TrailPosition", root->transform(), {side, 0.2f, -l / 2})->SetTag(Quazzle::kTrailPositionTag);
  root->AddComponent<Quazzle::TrailController>();
  return root;
}

void RegisterCars(const std::vector<CarItemData>& set) {
  for (const CarItemData& item : set) {
    const std::string colour = item._chroma.empty() || item._chroma.front()._materialsColor.empty()
                                   ? item.movableSceneObjects.empty() ? "" : item.movableSceneObjects.front()
                                   : item._chroma.front()._materialsColor.front();
    for (size_t i = 0; i < item.movableSceneObjects.size() && i < std::size(kCarSizes); ++i) {
      const std::string name = item.movableSceneObjects[i];
      if (name.empty() || engine::HasTemplate(name)) continue;
      const Vector2Int size = kCarSizes[i];
      engine::RegisterTemplate(name, [name, size, colour](engine::Transform* parent) {
        engine::GameObject* car = BuildCar(name, size, colour);
        car->transform()->SetParent(parent);
        car->SetActive(true);
        return car;
      });
    }
  }
}

engine::GameObject* BuildObstacle(const std::string& name, Vector2Int size, engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  root->SetActive(false);
  root->SetLayer(Layers::kObstacle);
  const float w = static_cast<float>(size.x), d = static_cast<float>(size.y);
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize({w, 1.0f, d});
  box->SetCenter({0.0f, 0.5f, 0.0f});
  auto* obstacle = root->AddComponent<ObstacleController>();
  engine::GameObject* part = Node("Body", root->transform());
  engine::MeshRenderer* look = Look("Shell", part->transform(), PrimitiveType::Cube, {0.0f, 0.4f, 0.0f}, {w * 0.7f, 0.8f, d * 0.7f}, name);
  look->mesh = name;
  obstacle->collidablePart = part;
  obstacle->blockingCollider = box;
  return root;
}

void RegisterObstacles(const std::vector<VornEnvironmentItemData>& environments) {
  for (const VornEnvironmentItemData& env : environments)
    for (size_t i = 0; i < env.obstacleTemplates.size(); ++i) {
      const std::string name = env.obstacleTemplates[i];
      if (name.empty() || engine::HasTemplate(name)) continue;
      const Vector2Int size = static_cast<int>(i) == kBinIndex ? Vector2Int{2, 1} : Vector2Int{1, 1};
      engine::RegisterTemplate(name, [name, size](engine::Transform* parent) {
        engine::GameObject* obstacle = BuildObstacle(name, size, parent);
        obstacle->SetActive(true);
        return obstacle;
      });
    }
}

}  // namespace

void RegisterSwipeBoardTemplates() {
  const ShopDatabase* shop = ShopDatabase::Ins();
  if (shop == nullptr) return;
  RegisterCars(shop->DataCar);
  RegisterCars(shop->_carEscapeData);
  RegisterObstacles(shop->DataEnvironment);
}

engine::GameObject* BuildSwipePedestrian(const std::string& skinTemplate) {
  engine::GameObject* root = engine::GameObject::Create("Human");
  root->SetActive(false);  // fields first, so the pedestrian's Awake finds them
  root->SetLayer(Layers::kObstacle);
  auto* human = root->AddComponent<HumanController>();
  // The walking body carries the blocking box from cell to cell; the body inside it tilts at a hit.
  engine::GameObject* walker = Node("Walker", root->transform());
  walker->SetLayer(Layers::kObstacle);
  auto* box = walker->AddComponent<engine::BoxCollider>();
  box->SetCenter({0.0f, HumanController::kBlockingHeight / 2, 0.0f});
  engine::GameObject* body = Node("Body", walker->transform());
  body->SetLayer(Layers::kObstacle);
  engine::Animator* animator = nullptr;
  if (engine::GameObject* skin = engine::Instantiate(skinTemplate, body->transform())) {
    skin->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
    animator = skin->GetComponentInChildren<engine::Animator>(true);
  }
  if (animator == nullptr) animator = body->AddComponent<engine::Animator>();
  animator->SetBool(HumanController::kMoveParameter, false);
  human->animator = animator;
  human->movablePart = walker;
  human->collidablePart = body;
  human->blockingCollider = box;
  root->SetActive(true);
  return root;
}

}  // namespace Vexlo
