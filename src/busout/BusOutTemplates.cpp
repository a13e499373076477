/*
 * Builds the bus-out cars and slots in code and loads the settings for their colours and the top
 * edge. RegisterBusOutTemplates ties each template name to a function that assembles the object
 * under a given parent. Both builders keep the root inactive until its components and fields are
 * in place, then activate it as the last step. The colour settings are rejected as a whole on any
 * fault, while a short top-edge list is filled up and used.
 */
#include "busout/BusOutTemplates.h"

#include <memory>

#include "busout/BOCarObject.h"
#include "busout/BusOutLevelRules.h"
#include "busout/BusSlot.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"
#include "game/Layers.h"

namespace Vexlo {
namespace {

/// The tap collider leaves a little room between neighbouring cars, as the road-grid car's does.
constexpr float kColliderWidth = 0.8f, kColliderHeight = 1.0f, kColliderLengthInset = 0.2f;
/// The body is a low box under a roof box a little narrower; seats sit in two rows on the roof.
constexpr float kBodyHeight = 0.5f, kRoofHeight = 0.35f, kRoofWidth = 0.6f, kSeatRowOffset = 0.15f;
/// A grey body until the level paints it.
constexpr engine::Color kUnpainted{0.6f, 0.6f, 0.6f, 1.0f};
/// The hint light: a pale yellow glow under the car.
constexpr engine::Color kHintGlow{1.0f, 0.95f, 0.55f, 0.8f};
/// Slot looks: gold VIP, grey locked, green available.
constexpr engine::Color kLookColours[3] = {{0.95f, 0.75f, 0.2f, 1.0f}, {0.4f, 0.4f, 0.45f, 1.0f}, {0.35f, 0.8f, 0.45f, 1.0f}};
// The slot's collider size; its x and z also size the three looks, so the collider and the visible
// plate share one footprint.
constexpr engine::Vector3 kSlotBox{1.2f, 0.2f, 2.6f};

// Each call makes a new material, so recolouring one box leaves the others alone. The scale is set
// on the object itself and would stretch anything parented to it.
engine::MeshRenderer* AddBox(engine::GameObject* object, engine::Vector3 scale, engine::Color colour) {
  object->transform()->SetLocalScale(scale);
  auto* mesh = object->AddComponent<engine::MeshRenderer>();
  mesh->primitive = engine::PrimitiveType::Cube;
  auto material = std::make_shared<engine::Material>(object->name());
  material->color = colour;
  mesh->SetSharedMaterial(material);
  return mesh;
}

/// A roof model with seats anchors in two rows along the car.
engine::GameObject* AddModel(BOCarObject* car, const std::string& name, int32_t seats, float length,
                             std::vector<engine::Ref<engine::Transform>>& anchors) {
  // The model stays unscaled and carries both roof and seats as siblings, so the seat positions
  // are not multiplied by the roof's scale.
  engine::GameObject* model = engine::GameObject::Create(name, car->transform());
  model->transform()->SetLocalPosition({0.0f, kBodyHeight, 0.0f});
  // BuildCar finds this object again by the name "Roof" to paint it, so the two strings must stay
  // the same.
  engine::GameObject* roof = engine::GameObject::Create("Roof", model->transform());
  AddBox(roof, {kRoofWidth, kRoofHeight, length * 0.7f}, {0.9f, 0.9f, 0.92f, 1.0f});
  car->_carUpperParts.emplace_back(roof);  // lifted off while parked, so the seats show
  // The seat count must be even and at least 2: perRow is a divisor below, and an odd count would
  // place the last seat on top of another.
  const int32_t perRow = seats / 2;
  for (int32_t i = 0; i < seats; ++i) {
    engine::GameObject* seat = engine::GameObject::Create("Seat" + std::to_string(i), model->transform());
    // Centres the seats of a row around the middle of the car. With 4 seats on a car of length
    // 1.8, perRow is 2, along is -0.25 and 0.25, and the seats stand at z -0.315 and 0.315. The
    // first half of the indices fills the negative x row, the second half the positive one.
    const float along = (static_cast<float>(i % perRow) + 0.5f) / static_cast<float>(perRow) - 0.5f;
    seat->transform()->SetLocalPosition({i < perRow ? -kSeatRowOffset : kSeatRowOffset, kRoofHeight, along * length * 0.7f});
    anchors.emplace_back(seat->transform());
  }
  return model;
}

engine::GameObject* BuildCar(const std::string& name, int32_t size, engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  root->SetActive(false);  // fields first, so the car's Awake finds them
  root->SetLayer(Layers::kCar);
  auto* car = root->AddComponent<BOCarObject>();
  car->_size = size;
  car->trailSought = true;  // a bus-out car leaves no trail
  // Size 2 gives a length of 1.8 and size 3 gives 2.8; collider, body, roof, seats and hint all
  // derive from it.
  const float length = static_cast<float>(size) - kColliderLengthInset;
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize({kColliderWidth, kColliderHeight, length});
  car->boxCollider = box;
  auto* rigidbody = root->AddComponent<engine::Rigidbody>();
  // A kinematic body is not pushed by forces or collisions, so the car's movement is left to code.
  rigidbody->isKinematic = true;
  rigidbody->useGravity = false;
  root->AddComponent<Quazzle::CarObjectLinker>()->car = car;
  engine::GameObject* body = engine::GameObject::Create("Body", root->transform());
  auto* skin = body->AddComponent<Quazzle::CarSkinColorRender>();
  skin->_meshRenderer = AddBox(body, {kColliderWidth, kBodyHeight, length}, kUnpainted);
  skin->_meshBodyBO.emplace_back(skin->_meshRenderer.Get());
  skin->_ignoreCarSkin = true;  // the level paints it by colour index
  car->_carSkinColorRender = skin;
  car->_animation = body->AddComponent<engine::Animator>();
  car->_activeCarModel = AddModel(car, "Model", BOCarObject::kStandardSeats, length, car->_activeSeatsList);
  car->_mediumCarModel = AddModel(car, "MediumModel", BOCarObject::kMediumSeats, length, car->_mediumSeatsList);
  // Both roofs take the car's colour, so the model that shows is painted whichever it is.
  for (engine::GameObject* model : {car->_activeCarModel.Get(), car->_mediumCarModel.Get()})
    skin->_meshHoodBO.emplace_back(model->transform()->Find("Roof")->gameObject()->GetComponent<engine::MeshRenderer>());
  // Called only after both models and their seat lists are assigned, since it chooses between
  // them.
  car->SwitchCarModel();
  engine::GameObject* hint = engine::GameObject::Create("HintLight", root->transform());
  hint->transform()->SetLocalPosition({0.0f, 0.02f, 0.0f});
  hint->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
  // The quarter turn about x lays the quad flat, so its y scale runs along the car. For size 2 it
  // measures 1.12 by 2.16 against a body of 0.8 by 1.8, which leaves a rim of glow visible around
  // the car.
  AddBox(hint, {kColliderWidth * 1.4f, length * 1.2f, 1.0f}, kHintGlow)->primitive = engine::PrimitiveType::Quad;
  hint->SetActive(false);
  car->_hintLight = hint;
  root->SetActive(true);
  return root;
}

engine::GameObject* BuildSlot(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(kBusSlotTemplate, parent);
  root->SetActive(false);
  root->SetLayer(Layers::kBusSlot);
  root->AddComponent<engine::BoxCollider>()->SetSize(kSlotBox);
  auto* slot = root->AddComponent<BusSlot>();
  // The order is shared by index with kLookColours and _displayStates, so all three have to change
  // together.
  const char* names[3] = {"VIP", "Locked", "Available"};
  for (size_t i = 0; i < 3; ++i) {
    engine::GameObject* look = engine::GameObject::Create(names[i], root->transform());
    AddBox(look, {kSlotBox.x, 0.05f, kSlotBox.z}, kLookColours[i]);
    slot->_displayStates[i] = look;
  }
  root->SetActive(true);
  return root;
}

}  // namespace

// Callers get a default-constructed object, not an error, when the asset is unreadable or faulty;
// the log is the only report of the reason.
BusOutLevelControllerSettings BusOutLevelControllerSettings::Load() {
  auto loaded = engine::Resources::Load<BusOutLevelControllerSettings>("GameAssets/BusOutLevelControllerSettings");
  if (!loaded) {
    engine::Log::Error("[BusOut] BusOutLevelControllerSettings unreadable: no colours, no level");
    return {};
  }
  if (const std::string fault = loaded->Fault(); !fault.empty()) {
    engine::Log::Error("[BusOut] BusOutLevelControllerSettings: " + fault + "; no colours, no level");
    return {};
  }
  return *loaded;
}

// Returns the first problem found as text for the log, or an empty string when the palettes can be
// used. One unparsable colour in either list is enough for Load to discard both.
std::string BusOutLevelControllerSettings::Fault() const {
  if (_carSkins.empty()) return "no car colours";
  if (_carSkins.size() != _passengerSkins.size()) return "the car and passenger palettes differ in length";
  for (const auto* list : {&_carSkins, &_passengerSkins})
    for (const std::string& text : *list)
      if (engine::Color c; !engine::Color::TryParseHtml(text, c)) return "'" + text + "' is not a colour";
  return {};
}

// Material i comes from colour i, so a colour index into the palette also picks its material. The
// name is a prefix: "Car" with two colours gives Car0 and Car1.
std::vector<engine::MaterialPtr> BusOutLevelControllerSettings::Materials(const std::vector<std::string>& colours,
                                                                          const std::string& name) {
  std::vector<engine::MaterialPtr> materials;
  for (size_t i = 0; i < colours.size(); ++i) {
    auto material = std::make_shared<engine::Material>(name + std::to_string(i));
    engine::Color::TryParseHtml(colours[i], material->color);
    materials.push_back(material);
  }
  return materials;
}

// A failed load falls back to the default values, which then go through the same length check.
BusOutMapHandlerSettings BusOutMapHandlerSettings::Load() {
  BusOutMapHandlerSettings values =
      engine::Resources::Load<BusOutMapHandlerSettings>("GameAssets/BusOutMapHandlerSettings").value_or(BusOutMapHandlerSettings{});
  if (values.tiles.size() < static_cast<size_t>(kBusOutTopEdgeTiles)) {
    engine::Log::Warn("[BusOut] fewer top-edge tiles than map columns: topped up");
    const std::string fill = values.tiles.empty() ? "BusOutTopEdge" : values.tiles.front();
    // Existing names keep their places and only the missing tail is filled, with copies of the
    // first name; a list that is already long enough stays as it is.
    values.tiles.resize(static_cast<size_t>(kBusOutTopEdgeTiles), fill);
  }
  return values;
}

std::vector<Quazzle::ListCarSkin::Entry> BusOutCarTemplates() { return {{"BOCar_Grid2", 2}, {"BOCar_Grid3", 3}}; }

void RegisterBusOutTemplates() {
  for (const Quazzle::ListCarSkin::Entry& entry : BusOutCarTemplates()) {
    const std::string name = entry.templateName;
    const int32_t size = entry.size;
    // Name and size are captured by value because the function runs after this loop's variables
    // are gone.
    engine::RegisterTemplate(name, [name, size](engine::Transform* parent) { return BuildCar(name, size, parent); });
  }
  engine::RegisterTemplate(kBusSlotTemplate, [](engine::Transform* parent) { return BuildSlot(parent); });
}

}  // namespace Vexlo
