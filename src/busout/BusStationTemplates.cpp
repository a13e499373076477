/*
 * Builds the bus station's scene objects in code and hands them to the controllers as plain
 * fields. CompleteBusStation works on a station that already exists: it hangs the road, sign and
 * queue under it and links station and queue to each other. RegisterPassengerTemplate stores a
 * builder function under a name, and the queue is given only that name, not a passenger object.
 */
#include "busout/BusStationTemplates.h"

#include <memory>

#include "busout/BusPassengerController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/UiWidgets.h"

namespace Vexlo {
namespace {

engine::Vector3 V(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

/// A passenger is a small capsule, grey until the queue colours it.
constexpr engine::Vector3 kPassengerScale{0.35f, 0.35f, 0.35f};
constexpr engine::Color kUncoloured{0.8f, 0.8f, 0.8f, 1.0f};
/// The road is a dark strip under the slot row's approach.
constexpr engine::Color kRoadColour{0.25f, 0.26f, 0.3f, 1.0f};

// A bare child object that serves as a position marker. The position is set after parenting and in
// world space, so the settings' coordinates are not offset by the parent.
engine::Transform* Point(const char* name, engine::Transform* parent, engine::Vector3 world) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform()->SetPosition(world);
  return object->transform();
}

}  // namespace

void CompleteBusStation(BusStationController* station, const BusStationSettings& values, bool releaseKey) {
  engine::Transform* root = station->transform();
  // The root moves before any child exists; moving it afterwards would carry along the markers,
  // whose world positions are already set.
  root->SetPosition(V(values.station));
  station->_settings = values;
  station->_releaseKeyEnabled = releaseKey;
  station->_highestWaitTarget = Point("HighestWaitTarget", root, V(values._highestWaitTarget));

  engine::GameObject* road = engine::GameObject::Create("BusStationRoad", root);
  road->transform()->SetPosition({values.station[0], values.roadHeight, values.roadDepth});
  auto* strip = road->AddComponent<engine::MeshRenderer>();
  strip->primitive = engine::PrimitiveType::Cube;
  // The length is one spacing per slot plus four more: at a spacing of 1.5 the extra is 6 units.
  road->transform()->SetLocalScale({values._slotsSpace * static_cast<float>(BusStationController::kSlotCount + 4), 0.05f, 1.0f});
  auto roadMaterial = std::make_shared<engine::Material>("BusStationRoad");
  roadMaterial->color = kRoadColour;
  strip->SetSharedMaterial(roadMaterial);
  station->_busStationRoad = road->AddComponent<BusStationRoad>();

  engine::GameObject* sign = engine::CreateUi("CountSign", root);
  auto* text = sign->AddComponent<engine::Text>();
  text->SetText("000");
  auto* count = sign->AddComponent<CountSign>();
  count->_txtPassengerLeft = text;

  engine::GameObject* queueObject = engine::GameObject::Create("BusPassengerController", root);
  auto* queue = queueObject->AddComponent<BusPassengerController>();
  queue->_endSlotTrans = Point("EndSlot", queueObject->transform(), V(values._endSlotTrans));
  queue->_targetGenPassenger = Point("PassengerPool", queueObject->transform(), V(values._targetGenPassenger));
  queue->_passengerTemplate = kPassengerTemplate;
  queue->_countingSign = count;
  queue->_station = station;
  station->_passengerController = queue;
}

void RegisterPassengerTemplate() {
  engine::RegisterTemplate(kPassengerTemplate, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(kPassengerTemplate, parent);
    root->SetActive(false);  // fields first, so the passenger's hooks find them
    auto* passenger = root->AddComponent<Passenger>();
    engine::GameObject* body = engine::GameObject::Create("Body", root->transform());
    body->transform()->SetLocalScale(kPassengerScale);
    auto* mesh = body->AddComponent<engine::MeshRenderer>();
    mesh->primitive = engine::PrimitiveType::Capsule;
    // A new material for each passenger built, so colouring one leaves the others as they are.
    auto material = std::make_shared<engine::Material>("BusPassenger");
    material->color = kUncoloured;
    mesh->SetSharedMaterial(material);
    passenger->_renderer = mesh;
    auto* animator = body->AddComponent<engine::Animator>();
    // The animator starts switched off and plays nothing until other code enables it.
    animator->SetEnabled(false);
    passenger->_animator = animator;
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
