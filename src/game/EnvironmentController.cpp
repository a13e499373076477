/*
 * Builds the scenery around a puzzle board, refits it when the board changes, tells which exit
 * road follows which, and counts the coins of a win. BuildEnvironment makes the object tree from
 * the settings, and ComputeSurroundingsLayout turns a board size into places and sizes for its
 * parts. Apply writes such a layout at once and TweenTo eases toward it; both go through
 * ForEachPart, so they cover the same parts, while PlaceExitTriggers jumps the trigger boxes in
 * either case. BoardSize and gameMode steer the layout and the exit chain. For a win, ShowWinPanel
 * must come before CollectCoin, because it resets the count and sets the total.
 */
#include "game/EnvironmentController.h"

#include <sstream>

#include "city/MovableDecordHome.h"
#include "core/UserProfileData.h"
#include "core/VectorUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "swipeboard/BarrierController.h"
#include "swipeboard/EnvironmentProp.h"
#include "swipeboard/ExitRoads.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"
#include "ui/WinDialog.h"

namespace Vexlo {

namespace {
using engine::Vector3;

// The way home has a fixed length, while a level's transition takes its length from the board
// width through TransitionDuration.
constexpr float kHomeTransitionSeconds = 0.5f;
constexpr float kParkingLotFadeSeconds = 0.5f;
// The template is laid out for this size, and the fixed looks agree with it: the lawn is centred
// on (4, 4), half of 8 by 8.
constexpr Vector2Int kHomeBoard{8, 8};

// In this mode the top road is the last one, which changes the layout, GetNextRoad and
// IsFinishRoad.
bool IsEscape(EGameMode mode) { return mode == EGameMode::Escapse; }

// One ease for all layout tweens, so parts that start together with the same duration stay in step
// while they move.
engine::Tween Eased(engine::Tween tween) {
  tween.SetEase(engine::EaseType::InOutSine);
  return tween;
}

// Fades a lot through its material's colour. The object is switched on before a fade in but
// switched off only when a fade out has finished, so it stays visible while it fades. A lot
// without a material is left as it is.
void FadeLot(engine::SpriteRenderer* lot, bool show) {
  if (lot == nullptr || !lot->material()) return;
  // The callbacks run after this function has returned, so they hold the material pointer
  // themselves and reach the object through a Ref that is tested before use.
  engine::MaterialPtr material = lot->material();
  engine::Ref<engine::GameObject> object = lot->gameObject();
  if (show) lot->gameObject()->SetActive(true);
  // A fade still running from the previous board would otherwise hide a sprite this board shows.
  engine::Scheduler::KillByTarget(lot);
  // A fade in ends at opaque white, which shows the sprite in its own colours.
  engine::Color to = engine::Color::white();
  if (!show) {  // a fade out changes the alpha only
    to = material->color;
    to.a = 0.0f;
  }
  // The getter reads the live colour, so a fade that replaces a half-done one goes on from there:
  // cut off at alpha 0.4, a new fade in runs from 0.4 to 1 without a jump.
  engine::Tween fade = engine::Tweens::To<engine::Color>([material] { return material->color; },
                                                         [material](engine::Color c) { material->color = c; }, to,
                                                         kParkingLotFadeSeconds);
  // The target is what lets KillByTarget above find this fade on the next call; without it two
  // fades would write the same colour.
  fade.SetTarget(lot);
  if (!show)
    fade.OnComplete([material, object] {
      // Leaves transparent white behind, so the next fade in changes the alpha only, whatever
      // colour the fade out started from.
      material->color = engine::Color(1, 1, 1, 0);
      if (object) object->SetActive(false);
    });
}

// The position is relative to the parent, so a point made under a road travels with it. Names
// repeat (each road has a StartPoint), so parts are reached through the stored references and not
// by name.
engine::Transform* MakePart(const std::string& name, engine::Transform* parent, Vector3 local = {}) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(local);
  return object->transform();
}

// A look of a part: a primitive of a colour, placed and sized in the part's own space.
void AddLook(engine::Transform* part, const std::string& name, engine::PrimitiveType shape, Vector3 at, Vector3 size,
             engine::Color color) {
  engine::GameObject* look = engine::GameObject::Create(name, part);
  look->transform()->SetLocalPosition(at);
  look->transform()->SetLocalScale(size);
  auto* renderer = look->AddComponent<engine::MeshRenderer>();
  renderer->primitive = shape;
  // Each look has a material of its own: the two houses of a block share a name but not a colour.
  auto material = std::make_shared<engine::Material>(name);
  material->color = color;
  renderer->SetSharedMaterial(material);
}

// The surroundings' looks on the home board's layout: a lawn under everything, a town block with
// houses and trees on each side, low kerbs along the borders, asphalt roads around the board and parking ground.
void AddSurroundingsLooks(EnvironmentController& env, engine::Transform* root) {
  using P = engine::PrimitiveType;
  constexpr engine::Color kLawn{0.42f, 0.68f, 0.36f}, kBlock{0.55f, 0.76f, 0.45f}, kKerb{0.86f, 0.86f, 0.82f};
  constexpr engine::Color kRoad{0.3f, 0.31f, 0.35f}, kParking{0.56f, 0.57f, 0.62f}, kMiddle{0.6f, 0.61f, 0.66f};
  constexpr engine::Color kHouses[] = {{0.93f, 0.84f, 0.66f}, {0.89f, 0.52f, 0.45f}, {0.62f, 0.74f, 0.9f}};
  constexpr engine::Color kTrunk{0.45f, 0.32f, 0.2f}, kCrown{0.25f, 0.55f, 0.27f};
  // A plane is 10 units wide at scale 1, so this one covers 120 by 120 units. The flat looks lie
  // at staggered heights, from -0.05 here up to -0.01 for the asphalt, because planes at one
  // height would flicker where they overlap.
  AddLook(root, "Lawn", P::Plane, {4, -0.05f, 4}, {12, 1, 12}, kLawn);
  // Runs on across the blocks so that neighbours differ: left gets colours 0 and 1, top 2 and 0,
  // right 1 and 2, bottom 0 and 1.
  int house = 0;
  for (const auto& block : {env.leftEnvironment, env.topEnvironment, env.rightEnvironment, env.bottomEnvironment}) {
    AddLook(block.Get(), "Block", P::Plane, {0, -0.02f, 0}, {0.8f, 1, 0.8f}, kBlock);
    AddLook(block.Get(), "House", P::Cube, {-1.5f, 0.75f, -1.5f}, {2, 1.5f, 2}, kHouses[house++ % 3]);
    AddLook(block.Get(), "House", P::Cube, {1.8f, 0.5f, 1.6f}, {1.6f, 1, 2.4f}, kHouses[house++ % 3]);
    // Each point is the foot of a tree; trunk and crown are raised from it.
    for (Vector3 tree : {Vector3{1.8f, 0, -2}, Vector3{-2, 0, 2}, Vector3{0, 0, 0}}) {
      AddLook(block.Get(), "Trunk", P::Cylinder, tree + Vector3{0, 0.3f, 0}, {0.2f, 0.3f, 0.2f}, kTrunk);
      AddLook(block.Get(), "Crown", P::Sphere, tree + Vector3{0, 0.9f, 0}, {1, 1, 1}, kCrown);
    }
  }
  // A border stretches its local x with the board; its kerb follows.
  for (const auto& border : {env.leftBorder, env.rightBorder, env.topBorder, env.bottomBorder})
    AddLook(border.Get(), "Kerb", P::Cube, {0, 0.1f, 0}, {1, 0.2f, 0.2f}, kKerb);
  // The offset is half the length, so the slab begins at the road's origin: scale 0.85 is 8.5
  // units, from 0 to 8.5 along +x. The right road runs along -z, the bottom one along -x and the
  // left one along -z. The layout only moves the roads and never scales them, so these lengths
  // stay fixed.
  AddLook(env.topRoad.Get(), "Asphalt", P::Plane, {4.25f, -0.01f, 0}, {0.85f, 1, 0.05f}, kRoad);
  AddLook(env.rightRoad.Get(), "Asphalt", P::Plane, {0, -0.01f, -4.25f}, {0.05f, 1, 0.85f}, kRoad);
  AddLook(env.bottomRoad.Get(), "Asphalt", P::Plane, {-4.25f, -0.01f, 0}, {0.85f, 1, 0.05f}, kRoad);
  AddLook(env.leftRoad.Get(), "Asphalt", P::Plane, {0, -0.01f, -4}, {0.05f, 1, 0.8f}, kRoad);
  // The parking parts are sized by the layout (a unit there is one world unit); bottom grows
  // toward -x and -z from its corner, the others toward +x and +z.
  AddLook(env.bottomParking.Get(), "Ground", P::Plane, {-0.5f, -0.03f, -0.5f}, {0.1f, 1, 0.1f}, kParking);
  AddLook(env.topParking.Get(), "Ground", P::Plane, {0.5f, -0.03f, 0.5f}, {0.1f, 1, 0.1f}, kParking);
  AddLook(env.middleParking.Get(), "Ground", P::Plane, {0.5f, -0.02f, 0.5f}, {0.1f, 1, 0.1f}, kMiddle);
}

// The trigger hangs under the root and not under its road, because PlaceExitTriggers puts it at
// its final place at once; as a child it would be dragged along while the road is still being
// tweened. The box gets its size there too.
RoadController* MakeRoadTrigger(const char* side, engine::Transform* road, engine::Transform* root) {
  engine::GameObject* object = engine::GameObject::Create(std::string(side) + "RoadTrigger", root);
  object->SetTag(RoadController::kTag);
  object->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* controller = object->AddComponent<RoadController>();
  controller->road = road;
  controller->side = side;
  return controller;
}

// The gate before the scanner on the left road: a boom hinged at the lane's left kerb. The object
// sits at its trigger's centre, half a unit up, so its looks stand half a unit lower.
BarrierController* MakeGate(engine::Transform* root, RoadController* beside) {
  engine::GameObject* object = engine::GameObject::Create("BarrierGate", root);
  object->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* gate = object->AddComponent<BarrierController>();
  // The arm is 2.5 long and centred 1.25 from the hinge, so one end sits on the hinge and turning
  // the hinge swings the whole boom. In the gate's space it reaches from x -1.3 to 1.2.
  engine::Transform* hinge = MakePart("Boom", object->transform(), {-1.3f, 0.3f, 0});
  AddLook(hinge, "Arm", engine::PrimitiveType::Cube, {1.25f, 0, 0}, {2.5f, 0.12f, 0.12f}, {0.92f, 0.2f, 0.18f});
  // The post is 0.8 high around -0.1, so it spans -0.5 to 0.3, and its foot touches the ground
  // when the gate is half a unit up.
  AddLook(object->transform(), "Post", engine::PrimitiveType::Cube, {-1.3f, -0.1f, 0}, {0.2f, 0.8f, 0.2f}, {0.85f, 0.85f, 0.85f});
  gate->_barrier = hinge;
  gate->duration = 1.0f;
  gate->topRoadController = beside;
  return gate;
}

// Like the gate, the scanner has no place or box size yet; the Apply call at the end of
// BuildEnvironment supplies both.
CarScanner* MakeScanner(engine::Transform* root) {
  engine::GameObject* object = engine::GameObject::Create("CarScanner", root);
  object->AddComponent<engine::BoxCollider>()->isTrigger = true;
  AddLook(object->transform(), "Frame", engine::PrimitiveType::Cube, {0, 1.1f, 0}, {2.6f, 0.15f, 0.3f}, {0.2f, 0.6f, 0.9f});
  return object->AddComponent<CarScanner>();
}

// The tappable props, one on each of three blocks, on the prop layer with a box to tap.
template <class Prop>
Prop* MakeProp(const char* name, engine::Transform* block, engine::Vector3 at, engine::Vector3 size, engine::Color colour) {
  // A missing block yields no prop, so a caller that uses the result has to test it, as AddProps
  // does for the traffic light.
  if (block == nullptr) return nullptr;
  engine::GameObject* object = engine::GameObject::Create(name, block);
  object->SetActive(false);  // the animator first, so the prop's Awake finds it
  object->SetLayer(Layers::kProp);
  object->transform()->SetLocalPosition(at);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  // The origin is the prop's foot, so box and look are both centred half the height up: a prop 1.6
  // high fills y from 0 to 1.6. Keep the two equal, or taps stop matching what is seen.
  box->SetCenter({0, size.y / 2, 0});
  object->AddComponent<engine::Animator>();
  AddLook(object->transform(), "Look", engine::PrimitiveType::Cube, {0, size.y / 2, 0}, size, colour);
  auto* prop = object->AddComponent<Prop>();
  // By now box, animator and look are in place. The lamp references of the traffic light are
  // filled in by AddProps only after this, so an Awake there must not count on them.
  object->SetActive(true);
  return prop;
}

// A lamp of the light: its lit look and its grey look in the same place, the grey one hidden.
void AddLamp(TrafficLight& light, float height, engine::Color lit, engine::Ref<engine::GameObject>& colored,
             engine::Ref<engine::GameObject>& gray) {
  for (bool on : {true, false}) {
    // The light's body is 0.3 deep, so its face is at z 0.15. A glass 0.05 deep centred on 0.16
    // sticks out of that face and is not buried in the body.
    engine::Transform* lamp = MakePart(on ? "LampLit" : "LampGray", light.transform(), {0, height, 0.16f});
    AddLook(lamp, "Glass", engine::PrimitiveType::Sphere, {}, {0.18f, 0.18f, 0.05f}, on ? lit : engine::Color{0.4f, 0.4f, 0.4f});
    (on ? colored : gray) = lamp->gameObject();
    // The light starts with its lit looks showing; each grey twin waits, inactive, in the same
    // spot.
    lamp->gameObject()->SetActive(on);
  }
}

void AddProps(EnvironmentController& env) {
  MakeProp<ArrowSign>("ArrowSign", env.rightEnvironment.Get(), {-2.6f, 0, 0}, {0.4f, 1.6f, 0.8f}, {0.95f, 0.8f, 0.2f});
  // The second house of a block is 1 high and centred on (1.8, 0.5, 1.6), so this place puts the
  // sign on its roof. Moving that house means moving the sign.
  MakeProp<BuildingSign>("BuildingSign", env.topEnvironment.Get(), {1.8f, 1.0f, 1.6f}, {1.2f, 0.5f, 0.1f}, {0.9f, 0.3f, 0.5f});
  if (auto* light = MakeProp<TrafficLight>("TrafficLight", env.bottomEnvironment.Get(), {-2.6f, 0, 2.6f},
                                          {0.3f, 1.8f, 0.3f}, {0.25f, 0.25f, 0.28f})) {
    // Lamps are 0.25 apart and 0.18 wide, so they do not touch, and the highest stays below the
    // top of the 1.8 body.
    AddLamp(*light, 1.6f, {0.95f, 0.2f, 0.2f}, light->topColoredLight, light->topGrayLight);
    AddLamp(*light, 1.35f, {0.95f, 0.8f, 0.2f}, light->middleColoredLight, light->middleGrayLight);
    AddLamp(*light, 1.1f, {0.3f, 0.85f, 0.35f}, light->bottomColoredLight, light->bottomGrayLight);
  }
}

engine::SpriteRenderer* MakeLot(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  // Tiled drawing repeats the sprite as its size grows with the board, where a scale would stretch
  // it.
  sprite->drawMode = engine::SpriteDrawMode::Tiled;
  // Each lot needs its own material, since DisplayParkingLot may fade the bottom one in while it
  // fades the top one out.
  sprite->SetSharedMaterial(std::make_shared<engine::Material>("ParkingLot"));
  return sprite;
}

// Makes the parts, then the triggers, then the looks, and last applies the home layout. Parts
// created here without a position get one from that layout. The settings supply what it leaves
// out: the left block, the left road and one coordinate of each border.
engine::GameObject* BuildEnvironment(engine::Transform* parent) {
  auto loaded = engine::Resources::Load<EnvironmentControllerSettings>("GameAssets/EnvironmentControllerSettings");
  // The asset is taken whole or not at all: one that fails IsValid is replaced by the defaults
  // entirely, not field by field.
  EnvironmentControllerSettings s = loaded && loaded->IsValid() ? *loaded : EnvironmentControllerSettings{};
  if (!loaded || !loaded->IsValid()) engine::Log::Error("[Environment] unusable settings: using the built-in layout");
  engine::GameObject* root = engine::GameObject::Create(EnvironmentController::kTemplateName, parent);
  // Level with the world whatever it is built under (the camera rig, pitched): the layout below
  // places the parts in world space, and their looks stand on the ground.
  root->transform()->SetPosition({0, 0, 0});
  root->transform()->SetRotation(engine::Quaternion::identity());
  auto* env = root->AddComponent<EnvironmentController>();
  engine::Transform* r = root->transform();
  env->gameMode = static_cast<EGameMode>(s.gameMode);
  env->_cornerOffsetScale = s.cornerOffsetScale;

  engine::GameObject* marker = engine::GameObject::Create("MarkerCameraStart", r);
  marker->transform()->SetPosition(ToVector(s.homeCamera.position));
  marker->transform()->SetEulerAngles(ToVector(s.homeCamera.eulerAngles));
  auto* camera = marker->AddComponent<engine::Camera>();
  camera->fieldOfView = s.homeCamera.fieldOfView;
  camera->farClipPlane = s.homeCamera.farClipPlane;
  camera->SetEnabled(false);  // a pose, never a view
  env->markerCameraStart = camera;

  env->leftEnvironment = MakePart("LeftEnvironment", r, ToVector(s.leftEnvironment));
  env->topEnvironment = MakePart("TopEnvironment", r);
  env->rightEnvironment = MakePart("RightEnvironment", r);
  env->bottomEnvironment = MakePart("BottomEnvironment", r);
  // Side borders turn a quarter so that their local x (the stretched axis) runs along the board's z.
  env->leftBorder = MakePart("LeftBorder", r, {s.leftBorderX, 0, 0});
  env->leftBorder->SetLocalEulerAngles({0, 90, 0});
  env->rightBorder = MakePart("RightBorder", r, {s.rightBorderX, 0, 0});
  env->rightBorder->SetLocalEulerAngles({0, 90, 0});
  env->topBorder = MakePart("TopBorder", r, {0, 0, s.topBorderZ});
  // The bottom border is fixed in x and gets its z from the layout, the reverse of the top border,
  // which is fixed in z and moved in x.
  env->bottomBorder = MakePart("BottomBorder", r, {s.bottomBorderX, 0, 0});
  env->topRoad = MakePart("TopRoad", r);
  env->rightRoad = MakePart("RightRoad", r);
  env->bottomRoad = MakePart("BottomRoad", r);
  env->leftRoad = MakePart("LeftRoad", r, ToVector(s.leftRoad));
  // Start and end points are children of their roads, so they follow when the layout moves the
  // road and the corners computed from them stay right.
  env->topRoadStartPoint = MakePart("StartPoint", env->topRoad.Get(), ToVector(s.topRoadStartPoint));
  env->topRoadEndPoint = MakePart("EndPoint", env->topRoad.Get(), ToVector(s.topRoadEndPoint));
  env->rightRoadStartPoint = MakePart("StartPoint", env->rightRoad.Get(), ToVector(s.rightRoadStartPoint));
  env->rightRoadEndPoint = MakePart("EndPoint", env->rightRoad.Get(), ToVector(s.rightRoadEndPoint));
  env->bottomRoadStartPoint = MakePart("StartPoint", env->bottomRoad.Get(), ToVector(s.bottomRoadStartPoint));
  env->bottomRoadEndPoint = MakePart("EndPoint", env->bottomRoad.Get(), ToVector(s.bottomRoadEndPoint));
  env->leftOutRoadStartPoint = MakePart("StartPoint", env->leftRoad.Get(), ToVector(s.leftOutRoadStartPoint));
  env->leftOutRoadMidPoint = MakePart("MidPoint", env->leftRoad.Get(), ToVector(s.leftOutRoadMidPoint));
  env->leftOutRoadEndPoint = MakePart("EndPoint", env->leftRoad.Get(), ToVector(s.leftOutRoadEndPoint));
  env->bottomParking = MakePart("BottomParking", r);
  env->middleParking = MakePart("MiddleParking", r);
  env->topParking = MakePart("TopParking", r);
  env->bottomParkingLot = MakeLot("BottomParkingLot", r);
  env->topParkingLot = MakeLot("TopParkingLot", r);
  env->parkingPatternMaterial = std::make_shared<engine::Material>("ParkingPattern");
  engine::GameObject* win = engine::GameObject::Create("WinParticle", r);
  env->winParticle.push_back(win->AddComponent<engine::ParticleSystem>());
  engine::GameObject* gather = engine::GameObject::Create("CoinsGatherTrigger", r);
  auto* trigger = gather->AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  env->coinsGatherTrigger = trigger;
  // The triggers store their road's transform, so the roads must exist first; the gate in turn
  // takes the top trigger.
  env->topRoadController = MakeRoadTrigger("Top", env->topRoad.Get(), r);
  env->rightRoadController = MakeRoadTrigger("Right", env->rightRoad.Get(), r);
  env->bottomRoadController = MakeRoadTrigger("Bottom", env->bottomRoad.Get(), r);
  env->leftRoadController = MakeRoadTrigger("Left", env->leftRoad.Get(), r);
  env->barrier = MakeGate(r, env->topRoadController.Get());
  env->carScanner = MakeScanner(r);
  // Looks and props are hung on the parts and use these references without a test, so every block,
  // border, road and parking area has to be assigned before this point.
  AddSurroundingsLooks(*env, r);
  AddProps(*env);
  env->Apply(ComputeSurroundingsLayout(kHomeBoard, env->_cornerOffsetScale, false, LayoutKind::AtOnce));
  // Apply does not touch the tiling, so it is set separately. It is optional in a layout and is
  // read here from a Transition layout, as in the two transition methods; the rest of this layout
  // is dropped.
  env->SetTiling(*ComputeSurroundingsLayout(kHomeBoard, 0, false, LayoutKind::Transition).tiling);
  return root;
}
}  // namespace

void EnvironmentController::RegisterTemplate() { engine::RegisterTemplate(kTemplateName, BuildEnvironment); }

void EnvironmentController::Awake() {
  // The environment that woke last is the current instance and takes over from an earlier one.
  instance_ = this;
  if (auto* own = GetComponent<WinDialog>()) winDialog = own;
  // The home scenery's lawn and trees match the surroundings' environment.
  if (MovableDecordHome* scenery = MovableDecordHome::Existing()) scenery->UpdateEnvDecor();
}

// ---- layout ----

template <class Move, class MoveLocal, class Scale>
void EnvironmentController::ForEachPart(const SurroundingsLayout& l, Move move, MoveLocal moveLocal, Scale scale) {
  // Each part is tested on its own, so an environment that lacks some of them still has the others
  // laid out.
  auto at = [&](const engine::Ref<engine::Transform>& t, Vector3 p) { if (t) move(t.Get(), p); };
  auto sized = [&](const engine::Ref<engine::Transform>& t, Vector3 size) { if (t) scale(t.Get(), size); };
  // A border keeps the coordinate its layout leaves out and stretches along its own axis.
  auto border = [&](const engine::Ref<engine::Transform>& t, std::optional<float> x, std::optional<float> z,
                    float length) {
    if (!t) return;
    // The kept coordinate is read from the part itself, so it survives any number of layouts. The
    // left border, for example, keeps its x, takes leftBorderZ and gets the scale
    // (sideBorderLength, 1, 1).
    const Vector3 p = t->localPosition();
    moveLocal(t.Get(), Vector3{x.value_or(p.x), 0, z.value_or(p.z)});
    scale(t.Get(), Vector3{length, 1, 1});
  };
  at(topEnvironment, l.topEnvironment);
  at(rightEnvironment, l.rightEnvironment);
  at(bottomEnvironment, l.bottomEnvironment);
  border(leftBorder, std::nullopt, l.leftBorderZ, l.sideBorderLength);
  border(topBorder, l.topBorderX, std::nullopt, l.topBorderLength);
  border(rightBorder, std::nullopt, l.rightBorderZ, l.sideBorderLength);
  border(bottomBorder, std::nullopt, l.bottomBorderZ, l.bottomBorderLength);
  at(topRoad, l.topRoad);
  at(rightRoad, l.rightRoad);
  at(bottomRoad, l.bottomRoad);
  at(bottomParking, l.bottomParking);
  at(middleParking, l.middleParking);
  at(topParking, l.topParking);
  sized(bottomParking, l.bottomParkingScale);
  sized(middleParking, l.middleParkingScale);
  sized(topParking, l.topParkingScale);
  // Only the place of a lot is handled here. Its extent is the sprite's size and not a scale, so
  // Apply and TweenTo each set that themselves.
  if (bottomParkingLot) move(bottomParkingLot->transform(), l.bottomParkingLot);
  if (topParkingLot) move(topParkingLot->transform(), l.topParkingLot);
}

// Sets the collider's size and not the object's scale, so the looks of gate and scanner keep their
// proportions on every board.
void EnvironmentController::PlaceExitTriggers(const SurroundingsLayout& l) {
  auto place = [](engine::Component* part, const TriggerBox& box) {
    if (part == nullptr) return;
    part->transform()->SetPosition(box.center);
    if (auto* collider = part->GetComponent<engine::BoxCollider>()) collider->SetSize(box.size);
  };
  place(topRoadController.Get(), l.topRoadTrigger);
  place(rightRoadController.Get(), l.rightRoadTrigger);
  place(bottomRoadController.Get(), l.bottomRoadTrigger);
  place(leftRoadController.Get(), l.leftRoadTrigger);
  place(barrier.Get(), l.gate);
  place(carScanner.Get(), l.scanner);
  // These two are local to the left road, unlike the world positions above. The start point is not
  // part of the layout and keeps its place from the settings.
  if (leftOutRoadMidPoint) leftOutRoadMidPoint->SetLocalPosition(l.leftOutRoadMidPoint);
  if (leftOutRoadEndPoint) leftOutRoadEndPoint->SetLocalPosition(l.leftOutRoadEndPoint);
}

void EnvironmentController::Apply(const SurroundingsLayout& l) {
  PlaceExitTriggers(l);
  ForEachPart(
      l, [](engine::Transform* t, Vector3 p) { t->SetPosition(p); },
      [](engine::Transform* t, Vector3 p) { t->SetLocalPosition(p); },
      [](engine::Transform* t, Vector3 size) { t->SetLocalScale(size); });
  SetParkingLotSize(l.parkingLotSize);
}

// Eases the visible parts to the layout over t seconds.
void EnvironmentController::TweenTo(const SurroundingsLayout& l, float t) {
  PlaceExitTriggers(l);  // invisible: they take their place at once
  ForEachPart(
      l, [t](engine::Transform* tr, Vector3 p) { Eased(engine::Tweens::Move(tr, p, t)); },
      [t](engine::Transform* tr, Vector3 p) { Eased(engine::Tweens::LocalMove(tr, p, t)); },
      [t](engine::Transform* tr, Vector3 size) { Eased(engine::Tweens::Scale(tr, size, t)); });
  // The size tween outlives this call and the environment may be destroyed before it ends, so the
  // callbacks hold a Ref and test it instead of capturing this.
  engine::Ref<EnvironmentController> self = this;
  // The bottom lot's size is the start value for both lots; SetParkingLotSize writes them
  // together, so they do not drift apart.
  Eased(engine::Tweens::To<engine::Vector2>(
      [self] { return self && self->bottomParkingLot ? self->bottomParkingLot->size : engine::Vector2{}; },
      [self](engine::Vector2 v) { if (self) self->SetParkingLotSize(v); }, l.parkingLotSize, t));
}

void EnvironmentController::SetParkingLotSize(engine::Vector2 size) {
  if (bottomParkingLot) bottomParkingLot->size = size;
  if (topParkingLot) topParkingLot->size = size;
}

void EnvironmentController::SetTiling(engine::Vector4 tiling) {
  if (parkingPatternMaterial) parkingPatternMaterial->SetVector(kTilingProperty, tiling);
}

// Fits the surroundings to a level with no movement. The clear flag matters only without a level:
// BoardSize is then emptied, while with one it is overwritten anyway. The pattern's tiling is left
// as it was.
void EnvironmentController::Init(const Dravolin::Level* level, bool clear) {
  if (clear) BoardSize.reset();
  if (level == nullptr) return;
  BoardSize = level->Size();
  Apply(ComputeSurroundingsLayout(*BoardSize, _cornerOffsetScale, IsEscape(gameMode), LayoutKind::AtOnce));
  DisplayParkingLot(level);
}

// Takes over the pose of another environment, so that this one can stand in the same place without
// computing the layout of the visible parts.
void EnvironmentController::Init(const EnvironmentController& ref) {
  auto copyLocal = [](const engine::Ref<engine::Transform>& to, const engine::Ref<engine::Transform>& from) {
    if (!to || !from) return;
    to->SetLocalPosition(from->localPosition());
    to->SetLocalScale(from->localScale());
  };
  // Copies world positions, so the parts coincide even if the two environments hang under
  // different parents. Roads and blocks are copied without scale because no layout scales them.
  auto copyPlace = [](const engine::Ref<engine::Transform>& to, const engine::Ref<engine::Transform>& from,
                      bool withScale) {
    if (!to || !from) return;
    to->SetPosition(from->position());
    if (withScale) to->SetLocalScale(from->localScale());
  };
  // The field: borders, parking areas and the pattern.
  copyLocal(leftBorder, ref.leftBorder);
  copyLocal(topBorder, ref.topBorder);
  copyLocal(rightBorder, ref.rightBorder);
  copyLocal(bottomBorder, ref.bottomBorder);
  copyPlace(bottomParking, ref.bottomParking, true);
  copyPlace(middleParking, ref.middleParking, true);
  copyPlace(topParking, ref.topParking, true);
  if (parkingPatternMaterial && ref.parkingPatternMaterial)
    SetTiling(ref.parkingPatternMaterial->GetVector(kTilingProperty));
  // The roads and blocks.
  copyPlace(topEnvironment, ref.topEnvironment, false);
  copyPlace(rightEnvironment, ref.rightEnvironment, false);
  copyPlace(bottomEnvironment, ref.bottomEnvironment, false);
  copyPlace(leftEnvironment, ref.leftEnvironment, false);
  copyPlace(topRoad, ref.topRoad, false);
  copyPlace(rightRoad, ref.rightRoad, false);
  copyPlace(bottomRoad, ref.bottomRoad, false);
  BoardSize = ref.BoardSize;
  // The triggers are not copied but worked out again from the size, with this object's own corner
  // scale and mode. Without a known board size they stay where they are.
  if (BoardSize) PlaceExitTriggers(ComputeSurroundingsLayout(*BoardSize, _cornerOffsetScale, IsEscape(gameMode), LayoutKind::AtOnce));
}

void EnvironmentController::NewLevelTransition(const Dravolin::Level* level) {
  if (level == nullptr) return;
  BoardSize = level->Size();
  SurroundingsLayout layout =
      ComputeSurroundingsLayout(*BoardSize, _cornerOffsetScale, IsEscape(gameMode), LayoutKind::Transition);
  // Only the width of the board decides how long the move takes.
  TweenTo(layout, TransitionDuration(BoardSize->x));
  // The home scenery is not part of a level; the home screen shows it again.
  if (MovableDecordHome* scenery = MovableDecordHome::Existing()) scenery->SetVisibilityAllMovable(false);
  DisplayParkingLot(level);
  // The pattern switches at once while the parts are still moving. The dereference relies on a
  // Transition layout carrying a tiling.
  SetTiling(*layout.tiling);
}

// Eases back to the home board. BoardSize and the fades of the parking lots are not touched, so
// BoardSize still holds the size of the last level.
void EnvironmentController::HomeLevelTransition() {
  SurroundingsLayout layout = ComputeSurroundingsLayout(kHomeBoard, _cornerOffsetScale, false, LayoutKind::Transition);
  TweenTo(layout, kHomeTransitionSeconds);
  SetTiling(*layout.tiling);
}

void EnvironmentController::DisplayParkingLot(const Dravolin::Level* level) {
  // The mode asked here is the session's, not this object's gameMode, which the layout uses. In
  // escape mode the lots are neither shown nor hidden.
  if (level == nullptr || GameController::Session().GameMode == EGameMode::Escapse) return;
  // The number of rows picks the case: None hides both lots, Both shows both, and anything else
  // shows the bottom one alone.
  ParkingLotShow show = ParkingLotsFor(level->Size().y);
  FadeLot(bottomParkingLot.Get(), show != ParkingLotShow::None);
  FadeLot(topParkingLot.Get(), show == ParkingLotShow::Both);
}

// ---- exit chain ----

engine::Transform* EnvironmentController::GetNextRoad(const engine::Transform* cur) const {
  // The chain is top, right, bottom, left, then nothing; in escape mode it ends after the top
  // road. Roads are matched by identity, so a transform from another environment has no successor.
  // The null test comes first because a missing road is also null and would match a null argument.
  if (cur == nullptr) return nullptr;
  if (cur == topRoad.Get()) return IsEscape(gameMode) ? nullptr : rightRoad.Get();
  if (cur == rightRoad.Get()) return bottomRoad.Get();
  if (cur == bottomRoad.Get()) return leftRoad.Get();
  return nullptr;
}

bool EnvironmentController::IsFinishRoad(const engine::Transform* road) const {
  if (IsEscape(gameMode)) return road != nullptr && road == topRoad.Get();
  // The finish is found by exclusion: the left road counts, and so does any other transform that
  // is none of these three.
  return road != topRoad.Get() && road != rightRoad.Get() && road != bottomRoad.Get();
}

// The end of a road is the corner where it meets the next road of GetNextRoad; for anything but
// the top, right and bottom roads it is the left road's mid point.
Vector3 EnvironmentController::GetFinishPosition(const engine::Transform* road) const {
  if (road != nullptr && road == bottomRoad.Get()) return GetBottomLeftPosition();
  if (road != nullptr && road == rightRoad.Get()) return GetBottomRightPosition();
  if (road != nullptr && road == topRoad.Get()) return GetTopRightPosition();
  return PointOf(leftOutRoadMidPoint);
}

// Corner at the end of the bottom road. That road runs toward -x, so adding 1.5 stops short of the
// crossing: a crossing at x -2 gives -0.5.
Vector3 EnvironmentController::GetBottomLeftPosition() const {
  Vector3 p = GetIntersectPointOn2Road(PointOf(leftOutRoadStartPoint), PointOf(leftOutRoadEndPoint),
                                       PointOf(bottomRoadStartPoint), PointOf(bottomRoadEndPoint));
  return {p.x + 1.5f, p.y, p.z};
}

// The right road runs toward -z, so stopping short of its crossing with the bottom road means
// adding to z.
Vector3 EnvironmentController::GetBottomRightPosition() const {
  Vector3 p = GetIntersectPointOn2Road(PointOf(rightRoadStartPoint), PointOf(rightRoadEndPoint),
                                       PointOf(bottomRoadStartPoint), PointOf(bottomRoadEndPoint));
  return {p.x, p.y, p.z + 1.5f};
}

// The top road runs toward +x, so here the 1.5 is subtracted: a crossing at x 10 gives 8.5.
Vector3 EnvironmentController::GetTopRightPosition() const {
  Vector3 p = GetIntersectPointOn2Road(PointOf(rightRoadStartPoint), PointOf(rightRoadEndPoint),
                                       PointOf(topRoadStartPoint), PointOf(topRoadEndPoint));
  return {p.x - 1.5f, p.y, p.z};
}

// The bare crossing, with no distance held back, unlike the other three corners.
Vector3 EnvironmentController::GetTopLeftPosition() const {
  return GetIntersectPointOn2Road(PointOf(leftOutRoadStartPoint), PointOf(leftOutRoadEndPoint),
                                  PointOf(topRoadStartPoint), PointOf(topRoadEndPoint));
}

Vector3 EnvironmentController::GetIntersectPointOn2Road(Vector3 r1Start, Vector3 r1End, Vector3 r2Start,
                                                        Vector3 r2End) {
  Vector3 point;
  // The helper wants a point and a direction for each line, so the ends become differences: from
  // (0, 0, 9) to (8, 0, 9) the direction is (8, 0, 0). When it finds no crossing the result is a
  // default vector, and the corner methods still add their offset to that.
  if (!VectorUtils::LineLineIntersection(point, r1Start, r1End - r1Start, r2Start, r2End - r2Start)) return {};
  return point;
}

// A visual aid: drops three objects at the corners, named with index and coordinates (0 top right,
// 1 bottom left, 2 bottom right). Each call adds three more.
void EnvironmentController::GetIntersectPointOn2Road() {
  const Vector3 points[] = {GetTopRightPosition(), GetBottomLeftPosition(), GetBottomRightPosition()};
  for (int i = 0; i < 3; ++i) {
    std::ostringstream name;
    name << "intersect_point " << i << " - (" << points[i].x << ", " << points[i].y << ", " << points[i].z << ")";
    engine::GameObject::Create(name.str())->transform()->SetPosition(points[i]);
  }
}

// ---- win ----

void EnvironmentController::PlayWinParticle() {
  for (const auto& particle : winParticle) {
    if (!particle) continue;
    // Clearing first makes the effect start from nothing even if particles of an earlier win are
    // still in the air.
    particle->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    particle->Play(true);
  }
}

void EnvironmentController::ShowWinPanel(const Dravolin::Level* level, int32_t amountOfCoins) {
  (void)level;
  // None of the win methods below turns touch back on, so whoever leaves the win panel has to.
  UITouchHandler::Enabled = false;
  // Count and total are set before the dialog opens, so a coin reported from then on is measured
  // against this win and not the last one.
  collectedAmount = 0;
  winAmountOfCoins = amountOfCoins;
  if (UIDialogController* dialogs = UIDialogController::Instance()) winDialog = dialogs->ShowDialog(kWinDialogType);
  // The gather point is an optional callback; without it the trigger keeps its place.
  if (coinsGatherTrigger && coinGatherPoint) coinsGatherTrigger->transform()->SetPosition(coinGatherPoint());
  // Nothing will arrive: the buttons must not wait for a coin.
  if (AllWinCoinsArrived(collectedAmount, winAmountOfCoins) && showWinButtons) showWinButtons();
}

void EnvironmentController::CollectCoin() {
  // The state before the count tells the last coin from later ones. With three coins the buttons
  // are called up when the third arrives, and a fourth does not call them again.
  const bool wasDone = AllWinCoinsArrived(collectedAmount, winAmountOfCoins);
  collectedAmount += 1;
  // The pitch is taken after counting, so the first coin passes 1 and not 0.
  GameAudioController::PlayFinalCoinCollect(WinCoinPitch(collectedAmount, winAmountOfCoins));
  if (!wasDone && AllWinCoinsArrived(collectedAmount, winAmountOfCoins) && showWinButtons) showWinButtons();
}

// Pays the whole prize whatever number of coins has arrived so far. Each call pays it again, so
// call it once per win.
void EnvironmentController::CollectCoins() { UserProfileData::Ins()->AddCoins(winAmountOfCoins, true, true, false); }

// ---- blocks ----

void EnvironmentController::DisableTop() {
  if (topEnvironment) topEnvironment->gameObject()->SetActive(false);
}
void EnvironmentController::EnableTop() {
  if (topEnvironment) topEnvironment->gameObject()->SetActive(true);
}
void EnvironmentController::DisableAll() {
  // Switching a block off also hides the houses, trees and props under it; roads, borders and
  // parking stay visible.
  for (auto* t : {&topEnvironment, &rightEnvironment, &bottomEnvironment, &leftEnvironment})
    if (*t) (*t)->gameObject()->SetActive(false);
}
// The top block is left as it is, so undoing DisableAll takes EnableTop as well.
void EnvironmentController::EnableBottomLeftAndRight() {
  for (auto* t : {&rightEnvironment, &bottomEnvironment, &leftEnvironment})
    if (*t) (*t)->gameObject()->SetActive(true);
}

}  // namespace Vexlo
