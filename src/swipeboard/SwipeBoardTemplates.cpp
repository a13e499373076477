/*
 * Builds the swipe board's pieces in code from primitives, colliders and UI widgets, and registers
 * the car and obstacle builders under the names in the shop's catalogue. Registration only stores
 * a builder per name; the object is made when that template is instantiated. A builder assembles
 * the piece while it is inactive, fills the component fields, and activates it last, because
 * components look for those fields when they wake. The main car extends the plain car with a
 * driver, a move bar and a hint before that activation. Pedestrians skip the registry and are
 * built directly from a skin template name.
 */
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
#include "game/GameController.h"
#include "swipeboard/CountDownBus.h"
#include "swipeboard/DriverFreeBus.h"
#include "swipeboard/EmojiUI.h"
#include "swipeboard/HumanController.h"
#include "swipeboard/MovableController.h"
#include "swipeboard/TutorialFETC.h"

namespace Vexlo {
namespace {

using engine::PrimitiveType;
using engine::Vector3;

// Layer of the box in front of a car, kept apart from the car layer so that the box is not taken
// for part of the car's body.
constexpr int kIgnoreRaycastLayer = 2;
/// Footprints by the car template's index in its catalogue list.
constexpr Vector2Int kCarSizes[] = {{2, 3}, {2, 4}, {2, 5}};
// Position in an environment's obstacle list whose piece covers 2 x 1 cells; the other positions
// cover a single cell.
constexpr int kBinIndex = 5;
/// The free-the-emergency main car's footprint.
constexpr Vector2Int kMainCarSize{2, 5};
/// The bubble's canvas: a small square above the car, in world units.
constexpr float kBubbleSize = 100.0f, kBubbleScale = 0.012f, kBubbleHeight = 1.8f;

// The position is local to the parent and defaults to its origin, so a piece's parts keep their
// layout wherever the root is placed.
engine::GameObject* Node(const std::string& name, engine::Transform* parent, Vector3 at = {}) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(at);
  return object;
}

// The size is applied as local scale to a primitive, and the material is looked up by catalogue
// name and set as shared.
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
  // Scaling the canvas turns UI units into world units: 100 x 0.012 gives a bubble 1.2 units wide.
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
  // The duration is read from the emoji set assigned just before, so these two lines must keep
  // their order.
  bubble->emojiDuration = bubble->emoji.emojiDuration;
  return bubble;
}

/// What a car's collider leaves free across its width, in cells.
constexpr float kCarSideGap = 0.02f;

// Returns the car inactive and without a parent; the caller adds any extras, sets the parent and
// then activates it. The footprint's x is the width and its y the length, which runs along the
// root's z axis.
engine::GameObject* BuildCar(const std::string& name, Vector2Int size, const std::string& colour) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->SetActive(false);  // fields first, so the car's Awake finds them
  root->SetLayer(Layers::kCar);
  const float w = static_cast<float>(size.x), l = static_cast<float>(size.y);
  auto* box = root->AddComponent<engine::BoxCollider>();
  // A hair narrower than its lanes: a turned neighbour resting side by side would otherwise overlap
  // it by a rounding error and stop every slide past it.
  box->SetSize({w - kCarSideGap, 1.0f, l});
  // Half the box's height of 1, so its underside rests on the root's ground level.
  box->SetCenter({0.0f, 0.5f, 0.0f});
  auto* body = root->AddComponent<engine::Rigidbody>();
  // Kinematic, weightless and frozen: the car starts out moved by its own code alone, and contacts
  // cannot push it off the grid.
  body->isKinematic = true;
  body->useGravity = false;
  body->constraints = engine::RigidbodyConstraints::FreezeAll;
  auto* car = root->AddComponent<MovableController>();
  // The body lies along x and is turned a quarter onto the car's length.
  engine::GameObject* part = Node("Body", root->transform());
  // Length goes on x because of the quarter turn: a 2 x 3 car gets a shell 2.7 long and 1.6 wide.
  // The shell must stay the first renderer added, since the main car's builder takes the first one
  // it finds to set the mesh.
  Look("Shell", part->transform(), PrimitiveType::Cube, {0.0f, 0.3f, 0.0f}, {l * 0.9f, 0.5f, w * 0.8f}, colour);
  Look("Cabin", part->transform(), PrimitiveType::Cube, {-0.1f * l, 0.7f, 0.0f}, {l * 0.4f, 0.35f, w * 0.7f}, "Glass");
  car->collidablePart = part->transform();
  // The box is 0.5 deep and centred 0.25 past the nose, so it starts where the car ends: for
  // length 3 it covers z from 1.5 to 2.0. Its width is 0.8 of the car's, which keeps it clear of
  // the neighbouring lanes.
  engine::GameObject* ahead = Node("RayCastDirection", root->transform(), {0.0f, 0.5f, l / 2 + 0.25f});
  ahead->SetLayer(kIgnoreRaycastLayer);
  auto* aheadBox = ahead->AddComponent<engine::BoxCollider>();
  aheadBox->SetSize({w * 0.8f, 0.5f, 0.5f});
  car->rayCastDirection = aheadBox;
  // Sits on the nose at z = l / 2. The car also mirrors this local position to get the point of a
  // knock, so moving it changes more than where the effect plays.
  engine::GameObject* hit = Node("HitParticle", root->transform(), {0.0f, 0.4f, l / 2});
  auto* particle = hit->AddComponent<engine::ParticleSystem>();
  particle->playOnAwake = false;
  car->hitParticle = particle;
  car->armAnimator = Node("Arm", root->transform(), {0.3f, 0.8f, 0.0f})->AddComponent<engine::Animator>();
  car->emojiUI = BuildBubble(root->transform());
  // Two tagged points at the rear, 0.3 to each side of the middle, created before the trail
  // component is added.
  for (float side : {-0.3f, 0.3f}) Node("TrailPosition", root->transform(), {side, 0.2f, -l / 2})->SetTag(Quazzle::kTrailPositionTag);
  root->AddComponent<Quazzle::TrailController>();
  return root;
}

// A name's place in its item's list selects the footprint: first 2 x 3, second 2 x 4, third 2 x 5.
// Names beyond the third get no template from this function.
void RegisterCars(const std::vector<CarItemData>& set) {
  for (const CarItemData& item : set) {
    // The first material of the first colour set wins; without one the item's first object name
    // serves as the material name, and an item with neither gets an empty string.
    const std::string colour = item._chroma.empty() || item._chroma.front()._materialsColor.empty()
                                   ? item.movableSceneObjects.empty() ? "" : item.movableSceneObjects.front()
                                   : item._chroma.front()._materialsColor.front();
    // Bounded by both lists, so a long catalogue entry cannot read past the footprint table.
    for (size_t i = 0; i < item.movableSceneObjects.size() && i < std::size(kCarSizes); ++i) {
      const std::string name = item.movableSceneObjects[i];
      // The first registration of a name stays in force, which makes repeated calls harmless. A
      // skipped name still uses up its index, so the names after it keep their footprints.
      if (name.empty() || engine::HasTemplate(name)) continue;
      const Vector2Int size = kCarSizes[i];
      // Captured by value because the builder runs long after this loop's variables are gone.
      engine::RegisterTemplate(name, [name, size, colour](engine::Transform* parent) {
        engine::GameObject* car = BuildCar(name, size, colour);
        // The parent is set before activation, so the car wakes in its final place in the
        // hierarchy.
        car->transform()->SetParent(parent);
        car->SetActive(true);
        return car;
      });
    }
  }
}

/// A world-space canvas of size (UI units) at a height over the car, scaled into world units.
engine::GameObject* WorldCanvas(const std::string& name, engine::Transform* parent, engine::Vector2 size, float height) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  object->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
  object->transform()->SetLocalPosition({0.0f, height, 0.0f});
  // A 220 x 40 canvas, for example, becomes 2.64 x 0.48 world units.
  object->transform()->SetLocalScale({kBubbleScale, kBubbleScale, kBubbleScale});
  object->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
  return object;
}

// The position is an offset from the widget's anchor in the canvas's UI units; left out, the
// widget sits on the anchor.
engine::GameObject* Widget(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at = {}) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  auto* rect = object->GetComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return object;
}

// Captions ignore raycasts, so text lying over something touchable does not swallow the touch.
engine::Text* Caption(const std::string& name, engine::Transform* parent, engine::Vector2 size, int fontSize) {
  auto* text = Widget(name, parent, size)->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetRaycastTarget(false);
  return text;
}

/// The move bar over the main car: its fill, fade and the moves left.
void BuildMoveBar(engine::Transform* car) {
  engine::GameObject* canvas = WorldCanvas("CountDownBus", car, {220, 40}, 2.6f);
  auto* bar = canvas->AddComponent<CountDownBus>();
  bar->_canvasGroup = canvas->AddComponent<engine::CanvasGroup>();
  // Siblings draw in the order they are created: backdrop first, then the fill, then the number on
  // top. The fill's 210 x 30 leaves a rim of 5 units on each side of the backdrop.
  Widget("Back", canvas->transform(), {220, 40})->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
  auto* fill = Widget("_imgProgress", canvas->transform(), {210, 30})->AddComponent<engine::Image>();
  fill->SetColor({0.35f, 1.0f, 0.51f, 1.0f});
  bar->_imgProgress = fill;
  bar->_txtProgressMoveLeft = Caption("_txtProgressMoveLeft", canvas->transform(), {200, 36}, 28);
}

/// The driver's speech bubble with its two tails.
PopupDriverFreeBus* BuildDriverBubble(engine::Transform* driver) {
  engine::GameObject* canvas = WorldCanvas("PopupDriverFreeBus", driver, {160, 90}, 1.6f);
  auto* bubble = canvas->AddComponent<PopupDriverFreeBus>();
  bubble->_canvasGroup = canvas->AddComponent<engine::CanvasGroup>();
  engine::GameObject* popup = Widget("_popupTrans", canvas->transform(), {160, 90});
  popup->AddComponent<engine::Image>()->SetSprite("DriverBubble");
  bubble->_popupTrans = popup;
  bubble->_textDriver = Caption("_textDriver", popup->transform(), {150, 80}, 24);
  for (bool right : {false, true}) {
    // The tails are children of the popup and so move and scale with it. Their centres lie 50
    // below its middle while its lower edge is at 45, so they stick out underneath.
    engine::GameObject* tail = Widget(right ? "_bubbleRight" : "_bubbleLeft", popup->transform(), {40, 40},
                                      {right ? 70.0f : -70.0f, -50.0f});
    tail->AddComponent<engine::Image>()->SetSprite("DriverBubbleTail");
    auto* pulse = tail->AddComponent<LoopScale>();
    pulse->_duration = 0.4f;
    pulse->_endScaleValue = 1.15f;
    (right ? bubble->_bubbleRight : bubble->_bubbleLeft) = tail;
    (right ? bubble->_bubbleRightLoopScale : bubble->_bubbleLeftLoopScale) = pulse;
  }
  return bubble;
}

/// The moves-left popup over the main car.
PopupCarMoveLeftFETC* BuildMovesPopup(engine::Transform* car) {
  // At height 3.2 with a world height of 0.72 the popup's lower edge is at 2.84, exactly the top
  // edge of the move bar (2.6 + 0.24). Changing either height or size makes them overlap or part.
  engine::GameObject* canvas = WorldCanvas("PopupCarMoveLeftFETC", car, {120, 60}, 3.2f);
  auto* popup = canvas->AddComponent<PopupCarMoveLeftFETC>();
  engine::GameObject* face = Widget("_popupTrans", canvas->transform(), {120, 60});
  popup->_popupTrans = face;
  // The group is on the face rather than on the canvas, so its alpha applies to the popup face and
  // the caption under it.
  popup->_popupCanvasGroup = face->AddComponent<engine::CanvasGroup>();
  popup->_textMoveLeft = Caption("_textMoveLeft", face->transform(), {110, 50}, 28);
  return popup;
}

/// The lid, the driver figure with its mouth, bubble and popup: the main car's driver.
void BuildDriver(engine::GameObject* root, float length, const std::vector<std::string>& skins) {
  // Adds to an inactive car root. Lid and figure share the same spot along the car, 0.15 of its
  // length ahead of the centre, which is 0.75 for length 5.
  auto* driver = root->AddComponent<DriverFreeBusBehavior>();
  engine::GameObject* lid = Node("CarLid", root->transform(), {0.0f, 0.95f, 0.15f * length});
  Look("Lid", lid->transform(), PrimitiveType::Cube, {}, {0.9f, 0.08f, 0.9f}, "FtecLid");
  driver->_carLid = lid;
  // Starts at height 0.4, equal to the hide height below and under the lid at 0.95; the show
  // height of 1.1 lifts the figure above it. Keep the start and hide heights equal, or the driver
  // begins out of place.
  engine::GameObject* figure = Node("DriverChar", root->transform(), {0.0f, 0.4f, 0.15f * length});
  driver->_driverChar = figure;
  driver->_driverHeightToShow = 1.1f;
  driver->_driverHeightToHide = 0.4f;
  engine::GameObject* body = Node("Body", figure->transform());
  driver->_animatorDriver = body->AddComponent<engine::Animator>();
  auto* skin = body->AddComponent<engine::SkinnedMeshRenderer>();
  skin->mesh = "driver_mesh";
  driver->_driverSkin = skin;
  driver->_materialsDriverSkin = skins;
  engine::GameObject* mouth = Node("Mouth", body->transform(), {0.0f, 0.5f, 0.2f});
  auto* face = mouth->AddComponent<engine::MeshRenderer>();
  face->primitive = PrimitiveType::Quad;
  // The sheet material is created anew for each car, so shifting its texture offset from frame to
  // frame does not move another driver's mouth.
  auto sheet = std::make_shared<engine::Material>("DriverMouthSheet");
  sheet->mainTexture = "DriverMouthSheet";
  sheet->mainTextureOffset = {0.0f, 0.5f};
  // The face is in the first material slot and the mouth sheet in the second.
  face->SetSharedMaterials({std::make_shared<engine::Material>("DriverFace"), sheet});
  // Three columns, two rows, the last cell empty: five mouth frames, one cycle a second.
  auto* flipBook = mouth->AddComponent<FrameByFrameAnimMaterial>();
  flipBook->_frameByFramName = "Mouth";
  flipBook->_meshRendererMounth = face;
  flipBook->_amountCollumUvSprite = 3;
  flipBook->_amountRawUvSprite = 2;
  flipBook->_isOddSprite = true;
  flipBook->_durationToChangeFrame = 0.2f;
  // The arguments repeat the column, row and odd-cell settings above and must change with them.
  // The sheet's offset is the table's starting cell, so it has to be set before this call.
  flipBook->_listFrameUvData = FrameByFrameAnimMaterial::FrameTable(3, 2, true, sheet->mainTextureOffset);
  driver->_mountAnimFrameByFrameAnim = flipBook;
  driver->_uiPopupDriver = BuildDriverBubble(figure->transform());
  auto* smoke = Node("CloseLidEffect", lid->transform())->AddComponent<engine::ParticleSystem>();
  smoke->playOnAwake = false;
  driver->_particleEffectCloseLid = smoke;
  driver->_popupCarMoveLeft = BuildMovesPopup(root->transform());
}

/// The first-time hint over the main car.
void BuildHint(engine::GameObject* root, float length) {
  auto* hint = root->AddComponent<TutorialMainCarFETC>();
  engine::GameObject* canvas = WorldCanvas("HintFtec", root->transform(), {140, 140}, 2.0f);
  hint->_hintContain = canvas;
  hint->_hintCanvasGroup = canvas->AddComponent<engine::CanvasGroup>();
  Widget("Pointer", canvas->transform(), {140, 140})->AddComponent<engine::Image>()->SetSprite("TutorialHand");
  // Matches the scale the canvas was built with, so the hint's resting size is the size it first
  // appears at; the highlight grows it by a fifth, to 0.0144.
  hint->_firstSizeHint = {kBubbleScale, kBubbleScale, kBubbleScale};
  hint->_maxSizeHighlightHint = hint->_firstSizeHint * 1.2f;
  // The two targets lie a quarter of the length ahead of and behind the centre: z = 1.25 and -1.25
  // for length 5.
  hint->_targetHintWithCarVertical = {0.0f, 2.0f, length * 0.25f};
  hint->_targetHintWithCarHirizontal = {0.0f, 2.0f, -length * 0.25f};
  hint->_hintTargetAnim = Node("HintTarget", root->transform(), {0.0f, 2.0f, length * 0.5f});
}

/// The free-the-emergency main cars: a long car drawing its set's mesh, with a driver, a move bar
/// and the first-time hint. Only the set's shop index 3 is the main car.
void RegisterMainCars(const std::vector<CarItemData>& sets, const FreeTheBusLooks& looks) {
  for (const CarItemData& item : sets) {
    // The name serves three purposes: template key, mesh name and, when the item has no colour
    // set, material name.
    const std::string name = item.GetMovableObject(GameController::kFtecBusKind);
    if (name.empty() || engine::HasTemplate(name)) continue;
    const std::string colour = item._chroma.empty() || item._chroma.front()._materialsColor.empty()
                                   ? name
                                   : item._chroma.front()._materialsColor.front();
    // A copy for the builder to own, so it does not depend on the looks passed in staying alive.
    const std::vector<std::string> skins = looks.driverSkins;
    engine::RegisterTemplate(name, [name, colour, skins](engine::Transform* parent) {
      engine::GameObject* car = BuildCar(name, kMainCarSize, colour);
      const float length = static_cast<float>(kMainCarSize.y);
      // Finds the shell, the first renderer the car builder added. The argument true includes
      // inactive objects, which is needed because the car is not active yet.
      if (auto* shell = car->GetComponentInChildren<engine::MeshRenderer>(true)) shell->mesh = name;
      // The extras go on while the car is still inactive, so they wake together with it and with
      // their fields filled.
      BuildMoveBar(car->transform());
      BuildDriver(car, length, skins);
      BuildHint(car, length);
      car->transform()->SetParent(parent);
      car->SetActive(true);
      return car;
    });
  }
}

// Takes its parent at once, unlike a car, but is likewise returned inactive for the caller to
// activate.
engine::GameObject* BuildObstacle(const std::string& name, Vector2Int size, engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  root->SetActive(false);
  root->SetLayer(Layers::kObstacle);
  const float w = static_cast<float>(size.x), d = static_cast<float>(size.y);
  auto* box = root->AddComponent<engine::BoxCollider>();
  // The collider fills the whole footprint while the visible shell takes 0.7 of it, so a slide
  // stops at the cell's edge, a little before the shape itself.
  box->SetSize({w, 1.0f, d});
  box->SetCenter({0.0f, 0.5f, 0.0f});
  auto* obstacle = root->AddComponent<ObstacleController>();
  engine::GameObject* part = Node("Body", root->transform());
  engine::MeshRenderer* look = Look("Shell", part->transform(), PrimitiveType::Cube, {0.0f, 0.4f, 0.0f}, {w * 0.7f, 0.8f, d * 0.7f}, name);
  // The template name is both the mesh and the material name here.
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
      // The index decides the footprint, so reordering an environment's obstacle list changes
      // which piece is two cells wide.
      const Vector2Int size = static_cast<int>(i) == kBinIndex ? Vector2Int{2, 1} : Vector2Int{1, 1};
      engine::RegisterTemplate(name, [name, size](engine::Transform* parent) {
        engine::GameObject* obstacle = BuildObstacle(name, size, parent);
        obstacle->SetActive(true);
        return obstacle;
      });
    }
}

}  // namespace

// Without a shop database nothing is registered, and a later call can still do the work. When
// lists share a name the earlier one wins, so the order of these calls matters: a main car's name
// already taken by a plain car would lose its driver and bar.
void RegisterSwipeBoardTemplates() {
  const ShopDatabase* shop = ShopDatabase::Ins();
  if (shop == nullptr) return;
  RegisterCars(shop->DataCar);
  RegisterCars(shop->_carEscapeData);
  RegisterMainCars(shop->_carFreeTheBusData, shop->_freeTheBusLooks);
  RegisterObstacles(shop->DataEnvironment);
}

// Returns an active pedestrian with no parent, so it has already woken when the caller places it.
engine::GameObject* BuildSwipePedestrian(const std::string& skinTemplate) {
  engine::GameObject* root = engine::GameObject::Create("Human");
  root->SetActive(false);  // fields first, so the pedestrian's Awake finds them
  root->SetLayer(Layers::kObstacle);
  auto* human = root->AddComponent<HumanController>();
  // The walking body carries the blocking box from cell to cell; the body inside it tilts at a hit.
  engine::GameObject* walker = Node("Walker", root->transform());
  walker->SetLayer(Layers::kObstacle);
  auto* box = walker->AddComponent<engine::BoxCollider>();
  // Only the centre is set here, at half the blocking height, which puts the underside on the
  // ground for a box of that height.
  box->SetCenter({0.0f, HumanController::kBlockingHeight / 2, 0.0f});
  engine::GameObject* body = Node("Body", walker->transform());
  body->SetLayer(Layers::kObstacle);
  engine::Animator* animator = nullptr;
  // A skin that cannot be instantiated leaves the pedestrian without a figure but still complete,
  // with its collider and an animator.
  if (engine::GameObject* skin = engine::Instantiate(skinTemplate, body->transform())) {
    skin->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
    animator = skin->GetComponentInChildren<engine::Animator>(true);
  }
  // Covers both a missing skin and a skin without an animator, so the pedestrian's animator field
  // is filled in either case.
  if (animator == nullptr) animator = body->AddComponent<engine::Animator>();
  // Set before activation so that the pedestrian starts out standing.
  animator->SetBool(HumanController::kMoveParameter, false);
  human->animator = animator;
  human->movablePart = walker;
  human->collidablePart = body;
  human->blockingCollider = box;
  root->SetActive(true);
  return root;
}

}  // namespace Vexlo
