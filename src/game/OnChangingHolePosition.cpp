/*
 * Builds the black hole template in code and, when an instance is enabled, cuts the hole's outline
 * into the ground outline, sizes the ground's mesh collider and starts an endless swirl. BuildHole
 * wires the references that the other methods read; each method that needs one tests it first. The
 * kill zone works apart from this, through its own trigger callback.
 */
#include "game/OnChangingHolePosition.h"

#include "engine/GameObject.h"
#include "game/Layers.h"

namespace Vexlo {

namespace {
/// The ground square around the hole and the hole's outline, in their objects' local x-y planes.
const std::vector<engine::Vector2> kGroundOutline = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
// One unit square, centred in the 6 x 6 ground square.
const std::vector<engine::Vector2> kHoleOutline = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

engine::GameObject* BuildHole(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(OnChangingHolePosition::kTemplateName, parent);
  // Switched off before any component is added, so OnEnable is left for activation, when the
  // references set further down are in place.
  root->SetActive(false);
  engine::GameObject* hole = engine::GameObject::Create("Hole", root->transform());
  engine::GameObject* swirl = engine::GameObject::Create("HoleEffect", hole->transform());
  // The outlines lie in the ground plane: their local x-y plane turned flat.
  engine::GameObject* ground = engine::GameObject::Create("Ground", hole->transform());
  // Ground and rim get the same turn, so their local planes coincide and the cut keeps its
  // coordinates: (-0.5, -0.5) stays (-0.5, -0.5).
  ground->transform()->SetLocalEulerAngles({90, 0, 0});
  auto* groundOutline = ground->AddComponent<engine::PolygonCollider2D>();
  groundOutline->SetPath(0, kGroundOutline);
  auto* mesh = ground->AddComponent<engine::MeshCollider>();
  engine::GameObject* rim = engine::GameObject::Create("HoleOutline", hole->transform());
  rim->transform()->SetLocalEulerAngles({90, 0, 0});
  auto* holeOutline = rim->AddComponent<engine::PolygonCollider2D>();
  holeOutline->SetPath(0, kHoleOutline);
  engine::GameObject* killZone = engine::GameObject::Create("KillZone", hole->transform());
  killZone->transform()->SetLocalPosition({0, -3, 0});
  auto* zone = killZone->AddComponent<engine::BoxCollider>();
  zone->isTrigger = true;
  // With the centre 3 below the hole, the box spans -3.5 to -2.5 in height and reaches 0.5 past
  // the hole on each side, catching objects that drift while falling.
  zone->SetSize({2, 1, 2});
  killZone->AddComponent<DestroyerCollider>();
  auto* changing = hole->AddComponent<OnChangingHolePosition>();
  changing->_holeCollider2D = holeOutline;
  changing->_groundCollider2D = groundOutline;
  changing->_generatedMeshCollider = mesh;
  changing->_holeEffect = swirl->transform();
  // One mask holding two layers; the list may carry more masks.
  changing->_layerMaskCollide = {Layers::MaskOf(Layers::kObstacle) | Layers::MaskOf(Layers::kProp)};
  return root;
}
}  // namespace

void OnChangingHolePosition::RegisterTemplate() { engine::RegisterTemplate(kTemplateName, BuildHole); }

void OnChangingHolePosition::OnEnable() {
  MakeHole2D();
  Make3DMeshCollider();
  if (!_holeEffect) return;
  // One turn of -360 every 3 seconds is 120 degrees a second. FastBeyond360 is needed because the
  // shortest way to a full turn is no turn at all.
  _swirl = engine::Tweens::LocalRotate(_holeEffect.Get(), {0, 0, -360}, kSwirlTurnSeconds,
                                       engine::RotateMode::FastBeyond360);
  // Relative, incremental loops carry on from the last angle, and linear easing keeps the speed
  // even across turns. The handle is kept because an endless tween stops only when OnDisable kills
  // it.
  _swirl.SetRelative().SetLoops(-1, engine::LoopType::Incremental).SetEase(engine::EaseType::Linear);
}

void OnChangingHolePosition::MakeHole2D() {
  if (!_holeCollider2D || !_groundCollider2D) return;
  std::vector<engine::Vector2> cut;
  engine::Transform* from = _holeCollider2D->transform();
  engine::Transform* to = _groundCollider2D->transform();
  for (engine::Vector2 p : _holeCollider2D->GetPath(0)) {
    // Into world space, then into the ground outline's plane.
    engine::Vector3 local = to->InverseTransformPoint(from->TransformPoint(p + _holeCollider2D->offset));
    cut.push_back({local.x, local.y});
  }
  // The count comes first so that path 1 exists. Path 0 stays the outer square, and a second run
  // overwrites the old cut instead of adding another.
  _groundCollider2D->SetPathCount(2);
  _groundCollider2D->SetPath(1, std::move(cut));
}

void OnChangingHolePosition::Make3DMeshCollider() {
  // Cleared before the checks, so an early return leaves no bounds from an earlier build.
  _generatedMesh.reset();
  if (!_groundCollider2D || !_generatedMeshCollider) return;
  // Only the outer path is read, so the cut does not change the result: the template's square
  // gives a flat box of 6 x 6 around the origin.
  std::vector<engine::Vector2> outline = _groundCollider2D->GetPath(0);
  if (outline.empty()) return;
  engine::Vector2 first = outline.front() + _groundCollider2D->offset;
  // Grown from the first point, because a box started at the origin would take in the origin even
  // for an outline that lies away from it.
  engine::Bounds bounds({first.x, first.y, 0}, {0, 0, 0});
  for (engine::Vector2 p : outline) bounds.Encapsulate(engine::Vector3(p + _groundCollider2D->offset));
  _generatedMesh = bounds;
  _generatedMeshCollider->SetMeshBounds(bounds);
}

bool OnChangingHolePosition::IsLayerMaskContains(int layer) const {
  const int bit = Layers::MaskOf(layer);
  // One shared bit is enough; an empty list contains no layer.
  for (int32_t mask : _layerMaskCollide)
    if ((mask & bit) != 0) return true;
  return false;
}

void DestroyerCollider::OnTriggerEnter(engine::Collider& other) {
  // Destroys the object that carries the collider, not a parent above it, and does not look at the
  // layer.
  if (other.gameObject() != nullptr) engine::Destroy(other.gameObject());
}

}  // namespace Vexlo
