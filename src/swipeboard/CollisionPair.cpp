/*
 * Keeps the swipe board's hits in two mirrored maps, one keyed by car and one by pedestrian, and
 * undoes hits through HitRevive. A revive has a fixed order: the constructor copies the data of
 * the hit pedestrians and takes them off the board, BringBack picks the records to restore, and
 * Finish re-spawns those and empties the book. The book holds bare addresses, so HitRevive matches
 * them against the spawner's live lists before using a pedestrian as an object.
 */
#include "swipeboard/CollisionPair.h"

#include <algorithm>

#include "swipeboard/HumanController.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/MovableController.h"

namespace Vexlo {

void CollisionPair::AddCar(MovableController* car, HumanController* human) {
  std::vector<HumanController*> list = cars_.Contains(car) ? cars_.GetValue(car) : std::vector<HumanController*>{};
  list.push_back(human);
  // A known key keeps its place in the queue, so a car's later hits do not change its rank.
  cars_.AddOrUpdate(car, std::move(list));
}

void CollisionPair::AddHuman(HumanController* human, MovableController* car) {
  std::vector<MovableController*> list = humans_.Contains(human) ? humans_.GetValue(human) : std::vector<MovableController*>{};
  list.push_back(car);
  humans_.AddOrUpdate(human, std::move(list));
}

void CollisionPair::AddPair(MovableController* car, HumanController* human) {
  if (car == nullptr || human == nullptr) return;
  AddCar(car, human);
  AddHuman(human, car);
}

HumanController* CollisionPair::Partner(const MovableController* car) const {
  auto* key = const_cast<MovableController*>(car);
  // front() has an element to return, because a key enters the map only with a piece already in
  // its list.
  return cars_.Contains(key) ? cars_.GetValue(key).front() : nullptr;
}

MovableController* CollisionPair::Partner(const HumanController* human) const {
  auto* key = const_cast<HumanController*>(human);
  return humans_.Contains(key) ? humans_.GetValue(key).front() : nullptr;
}

size_t CollisionPair::Count() const {
  size_t hits = 0;
  // AddPair files each hit in both maps, so summing both would double the count; the same pair
  // added twice counts as two.
  for (const auto& [car, pedestrians] : cars_) hits += pedestrians.size();
  return hits;
}

namespace {
/// The book names pieces by address: a piece counts while the board's live list holds it.
template <class T>
T* Live(const std::vector<engine::Ref<T>>& live, const T* key) {
  // Compares addresses without reading through key, so a stale name simply finds no match.
  for (const auto& ref : live)
    if (ref.Get() == key) return ref.Get();
  return nullptr;
}
}  // namespace

HitRevive::HitRevive(const CollisionPair& book) {
  for (const auto& [human, cars] : book.Humans())
    if (HumanController* hit = LiveHuman(human)) {
      records_.emplace_back(hit, hit->humanData);
      LevelObjectsSpawner::RemoveHuman(hit, false);
    }
}

MovableController* HitRevive::LiveCar(const MovableController* key) { return Live(LevelObjectsSpawner::movables, key); }

HumanController* HitRevive::LiveHuman(const HumanController* key) { return Live(LevelObjectsSpawner::humans, key); }

MovableController* HitRevive::Respawn(MovableController* car) {
  // The fresh car is made from the old one, so the old one must still be on the board here.
  MovableController* fresh = LevelObjectsSpawner::ResetCar(car);
  LevelObjectsSpawner::RemoveCar(car, false);
  return fresh;
}

void HitRevive::BringBack(const std::vector<HumanController*>& humans) {
  for (const HumanController* human : humans) {
    const auto known = [human](const auto& r) { return r.first == human; };
    const auto record = std::find_if(records_.begin(), records_.end(), known);
    // A pedestrian hit by two returning cars is queued once; one without a record was already gone
    // at construction and is skipped.
    if (record != records_.end() && std::none_of(back_.begin(), back_.end(), known)) back_.push_back(*record);
  }
}

void HitRevive::Finish(engine::Component& owner, CollisionPair& book) {
  for (const auto& [human, data] : back_) owner.StartRoutine(LevelObjectsSpawner::ResetHuman(data));
  for (const auto& ref : LevelObjectsSpawner::humans)
    if (HumanController* human = ref.Get()) human->StartMoving();
  book.Clear();
}

}  // namespace Vexlo
