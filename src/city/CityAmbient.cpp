/*
 * Moves cars, walkers and animals around the city and dresses them with models the player owns. A
 * follower advances along its path each frame unless its animator's move flag is clear; that flag
 * is the shared state, flipped by the follower's own cycle for a walker and by the animal's timer
 * for an animal. Models enter through the containers, and a walker's container passes the new
 * model's animator on to its follower in the same call. Path groups are separate from the dressing
 * and are switched on house by house.
 */
#include "city/CityAmbient.h"

#include "city/BuildCityManager.h"
#include "core/Utils.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "roadgrid/HumanControllerQZ.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "swipeboard/MovableController.h"

namespace Vexlo {

// ---- paths and followers ----

void PathCreator::SetPoints(std::span<const engine::Vector3> points) {
  path.Assign(points, engine::PathType::CatmullRom, kResolution, true);
}

void FollowPathCreator::PlayAnimation() {
  if (_animator) SetLoopAnimation();
}

void FollowPathCreator::SetLoopAnimation() {
  engine::Animator* animator = _animator.Get();
  // An inactive object schedules nothing; OnEnable starts the cycle again.
  if (animator == nullptr || !gameObject()->activeInHierarchy()) return;
  // Read before the flip, so the delay below belongs to the new state: a walker found moving is
  // stopped and waits 0.2 s, one found standing is started and walks 1.15 s.
  const bool moving = animator->GetBool(kMoveFlag);
  if (!_checkAnimal) animator->SetBool(kMoveFlag, !moving);
  engine::Ref<FollowPathCreator> self(this);
  // Both OnEnable and a newly applied skin enter here, so the pending switch is dropped first;
  // otherwise two cycles would flip the same flag.
  _loopPlayAnim.Kill();
  _loopPlayAnim = engine::DelayedCall(moving ? kPauseSeconds : kWalkSeconds, [self] {
    if (self) self->PlayAnimation();
  }, true);
}

bool FollowPathCreator::IsMoving() const {
  const engine::Animator* animator = _animator.Get();
  // Without an animator there is no flag to hold the object back, so it travels without pauses.
  return animator == nullptr || animator->GetBool(kMoveFlag);
}

void FollowPathCreator::Update() { Advance(engine::Time::deltaTime); }

void FollowPathCreator::Advance(float seconds) {
  const PathCreator* creator = _pathCreator.Get();
  if (creator == nullptr || !IsMoving()) return;
  const engine::TweenPath& path = creator->path;
  // On a path of length 300, a follower at 295 with speed 50 reaches 305 after 0.2 s and continues
  // from 5.
  _distanceTravelled += _speed * seconds;
  // Kept within one lap, so a long session never loses float precision.
  if (path.Length() > 0.0f && _distanceTravelled >= path.Length()) _distanceTravelled -= path.Length();
  transform()->SetPosition(path.PointAtDistance(_distanceTravelled));
  transform()->SetRotation(path.RotationAtDistance(_distanceTravelled));
}

void AnimalController::OnEnable() {
  Event_AnimalStand();
  _timer = _walkSeconds;
}

void AnimalController::Tick(float seconds) {
  _timer -= seconds;
  if (_timer > 0.0f) return;
  // Without an animator this stays false, so the timer keeps running on the walk length.
  const bool awake = animator && animator->GetBool(FollowPathCreator::kMoveFlag);
  if (awake) Event_AnimalSleep();
  else Event_AnimalStand();
  // Added rather than assigned, so the overshoot carries over: a timer at -0.1 when sleep begins
  // is set to 2.9, not 3.0, and the schedule does not drift.
  _timer += awake ? _sleepSeconds : _walkSeconds;
}

void AnimalController::Event_AnimalSleep() {
  if (animator) animator->SetBool(FollowPathCreator::kMoveFlag, false);
}

void AnimalController::Event_AnimalStand() {
  if (animator) animator->SetBool(FollowPathCreator::kMoveFlag, true);
}

// ---- containers ----

void DecorMovableContainer::ClearChildren() {
  // Immediate destruction is needed because the loop tests childCount again; a deferred destroy
  // would leave the count unchanged and never end.
  engine::Transform* t = transform();
  while (t->childCount() > 0) engine::DestroyImmediate(t->GetChild(0)->gameObject());
  skinClone = nullptr;
}

void DecorMovableContainer::AddSkin(const std::string& skin) {
  ClearChildren();
  engine::GameObject* model = engine::Instantiate(skin, transform());
  if (model == nullptr) return;
  model->transform()->SetLocalPosition(engine::Vector3::zero());
  model->transform()->SetRotation(engine::Quaternion::identity());
  skinClone = model;
}

void DecorMovableContainer::AddSkin_ForbuildCity(const std::string& skin, engine::Vector3 objectSize, int layerindex,
                                                 const std::string& typeObj) {
  // The old model goes before the new one is made, so a skin that cannot be instantiated leaves
  // the container empty with skinClone null.
  ClearChildren();
  engine::GameObject* model = engine::Instantiate(skin, transform());
  if (model == nullptr) return;
  model->transform()->SetLocalPosition(engine::Vector3::zero());
  // Local, unlike in AddSkin, so the model keeps the heading of its container.
  model->transform()->SetLocalRotation(engine::Quaternion::identity());
  model->transform()->SetLocalScale(objectSize);
  model->SetActive(true);
  if (typeObj == kCar) {
    if (auto* car = model->GetComponent<MovableController>()) {
      car->SetLayer_ForCarMode(layerindex);
      car->SetActiveParticalEffect(false);
      car->SetEnabled(false);
    }
  } else if (typeObj == kHuman) {
    if (auto* box = model->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (model->transform()->childCount() > 0) {
      model->SetLayer(layerindex);
      Utils::SetLayerAllChildren(model->transform(), layerindex);
    }
    model->SetName("human_decor");
    // Destroyed at the end of the frame: the animator it links is still read this frame.
    if (auto* link = model->GetComponent<Quazzle::HumanSkinLinkerQZ>()) engine::Destroy(link);
  }
  // Applies to every kind, including a typeObj that matches neither branch.
  if (auto* body = model->GetComponent<engine::Rigidbody>()) engine::Destroy(body);
  skinClone = model;
}

engine::Animator* DecorMovableContainer::GetAnimation() const {
  const engine::GameObject* model = skinClone.Get();
  // For a model applied as a pedestrian the link is gone after that frame, so the animator has to
  // be fetched in the frame the skin is applied.
  const auto* link = model ? model->GetComponent<Quazzle::HumanSkinLinkerQZ>() : nullptr;
  return link ? link->SkinAnimator.Get() : nullptr;
}

void CarDecorContainer::AddSkin_ForHome(const std::string& skin) {
  AddSkin_ForbuildCity(skin, engine::Vector3::one(), 0, kCar);
}

void HumanDecorContainer::AddSkin_ForbuildCity(const std::string& skin, engine::Vector3 objectSize, int layerindex,
                                               const std::string& typeObj) {
  DecorMovableContainer::AddSkin_ForbuildCity(skin, objectSize, layerindex, typeObj);
  if (FollowPathCreator* mover = _followPathCreator.Get()) {
    // Follows the base call, which sets skinClone. The mover's OnEnable may have run without an
    // animator, so the cycle is started here; after a failed skin the animator becomes null and
    // the cycle stays off.
    mover->_animator = GetAnimation();
    mover->PlayAnimation();
  }
}

void HumanDecorContainer::AddSkin_ForHome(const std::string& skin) {
  AddSkin_ForbuildCity(skin, engine::Vector3::one(), 0, kHuman);
}

// ---- path groups ----

namespace {
bool IsBought(const HouseContainer* house) {
  return house != nullptr && house->GetCurrentHouseState() == HouseState::Bought;
}
}  // namespace

void HousePathCreatorManager::ShowAllPathCreator(const std::vector<engine::Ref<engine::GameObject>>& paths) {
  for (const auto& path : paths)
    if (path) path->SetActive(true);
}

// The given house is taken as bought and its own state is not checked. Groups are switched on here
// but never off, so repeated calls are harmless.
void HousePathCreatorManager::ShowHousePath(const HouseContainer* house) {
  if (house == nullptr) return;
  for (const HousePathCreatorData& data : _listHousePath) {
    const auto& houses = data.listHouseId;
    bool show = false;
    if (houses.size() == 1) {
      show = houses[0] && houses[0]->HouseId == house->HouseId;
    } else if (houses.size() >= 2) {
      // Only the first two count: a pair comes alive when its second house is bought.
      const HouseContainer* first = houses[0].Get();
      // For a pair A and B, buying A while B is unsold shows nothing; buying B later matches the
      // second test and shows the group.
      const HouseContainer* second = houses[1].Get();
      show = (first == house && IsBought(second)) || (second == house && IsBought(first));
    }
    if (!show) continue;
    if (data.group) data.group->SetActive(true);
    ShowAllPathCreator(data.carPath);
    ShowAllPathCreator(data.manPath);
  }
}

// ---- the city's movers ----

void MapDecorManager::Awake() {
  // 450.58 is one full turn plus 90.58 degrees.
  if (_water) _water->transform()->SetLocalEulerAngles({0.0f, 450.58f, 0.0f});
}

std::string MapDecorManager::TemplateFor(const std::vector<std::string>& templates, size_t k) {
  // With three templates, k = 4 gives index 1. The empty test also prevents a modulo by zero.
  return templates.empty() ? std::string() : templates[k % templates.size()];
}

void MapDecorManager::GenarateCarAndGrannyFollowPath() {
  // Collected afresh each call: a second call dresses the same models, never a longer list.
  _listCarUnlockObj.clear();
  _listGarannyUnlockObj.clear();
  ShopSave* shop = ShopSave::Ins();
  ShopDatabase* db = ShopDatabase::Ins();
  listCarUnlock_ID = shop ? shop->unlockedCarIds : std::vector<int32_t>{};
  listGrannyUnlock_ID = shop ? shop->unlockedGrannyIds : std::vector<int32_t>{};
  // One car can add several models, and ids the database does not know are skipped.
  for (int32_t id : listCarUnlock_ID)
    if (const CarItemData* car = db ? db->GetItemDataCar(id) : nullptr)
      for (const std::string& model : car->movableSceneObjects)
        if (!model.empty()) _listCarUnlockObj.push_back(model);
  for (int32_t id : listGrannyUnlock_ID)
    if (const GrannyItemData* granny = db ? db->GetItemDataGranny(id) : nullptr)
      if (!granny->TemplateGranny.empty()) _listGarannyUnlockObj.push_back(granny->TemplateGranny);
  const HousePathCreatorManager* paths = _housePathCreatorManager.Get();
  // The model lists are already filled at this point, even when there is nothing to dress.
  if (paths == nullptr) return;
  if (_listCarUnlockObj.empty() && !paths->_listCarDecorContainer.empty())
    engine::Log::Warn("[MapDecorManager] no owned car model: the city's cars stay empty");
  if (_listGarannyUnlockObj.empty() && !paths->_listGrannyDecorContainer.empty())
    engine::Log::Warn("[MapDecorManager] no owned pedestrian model: the city's walkers stay empty");
  // k advances only for containers that are dressed: with templates X and Y and the second of
  // three containers disabled, the first gets X and the third gets Y. Skipped containers keep
  // whatever model they had.
  size_t k = 0;
  for (const auto& container : paths->_listCarDecorContainer)
    if (container && container->enabled() && !_listCarUnlockObj.empty())
      container->AddSkin_ForbuildCity(TemplateFor(_listCarUnlockObj, k++), _carGenatateSize, kMoverLayer,
                                      DecorMovableContainer::kCar);
  k = 0;
  for (const auto& container : paths->_listGrannyDecorContainer)
    if (container && container->enabled() && !_listGarannyUnlockObj.empty())
      container->AddSkin_ForbuildCity(TemplateFor(_listGarannyUnlockObj, k++), _manGenatateSize, kMoverLayer,
                                      DecorMovableContainer::kHuman);
}

}  // namespace Vexlo
