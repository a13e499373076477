#pragma once
// The book of the swipe board's pedestrian hits that a variant controller keeps: each hit pedestrian
// with the cars that hit it, and each hitting car with the pedestrians it hit, both in first-hit
// order; the insertion-ordered map it is made of; and the steps the variants' hit revives share.
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "levels/SwipeLevel.h"

namespace engine {
class Component;
}

namespace Vexlo {

class HumanController;
class MovableController;

/// A map that remembers the order its keys were first added in.
template <class K, class V>
class QueueDictionary {
 public:
  /// A present key gets the value and keeps its place; a new key is queued last.
  void AddOrUpdate(const K& key, V value) {
    auto [it, added] = dictionary.insert_or_assign(key, std::move(value));
    if (added) queue.push_back(key);
  }
  void Clear() {
    dictionary.clear();
    queue.clear();
  }
  bool Contains(const K& key) const { return dictionary.find(key) != dictionary.end(); }
  /// The key's value; throws std::out_of_range "The key was not found in the dictionary." without it.
  const V& GetValue(const K& key) const {
    auto found = dictionary.find(key);
    if (found == dictionary.end()) throw std::out_of_range("The key was not found in the dictionary.");
    return found->second;
  }
  V& operator[](const K& key) { return const_cast<V&>(GetValue(key)); }
  const V& operator[](const K& key) const { return GetValue(key); }
  size_t Count() const { return queue.size(); }

  /// Walks the (key, value) pairs in first-added order, looking each value up as it goes.
  class Enumerator {
   public:
    explicit Enumerator(const QueueDictionary& owner) : owner_(&owner) {}
    /// Steps to the next pair; false past the last.
    bool MoveNext() { return ++index_ < owner_->queue.size(); }
    std::pair<const K&, const V&> Current() const {
      const K& key = owner_->queue.at(index_);
      return {key, owner_->GetValue(key)};
    }
    /// Refused: the sequence is walked once.
    [[noreturn]] void Reset() { throw std::logic_error("The enumerator cannot be reset."); }

   private:
    const QueueDictionary* owner_;
    size_t index_ = static_cast<size_t>(-1);
  };
  Enumerator GetEnumerator() const { return Enumerator(*this); }

  /// For range loops: the same lazy walk.
  class Iterator {
   public:
    Iterator(const QueueDictionary& owner, size_t index) : owner_(&owner), index_(index) {}
    std::pair<const K&, const V&> operator*() const {
      const K& key = owner_->queue[index_];
      return {key, owner_->GetValue(key)};
    }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return index_ != other.index_; }

   private:
    const QueueDictionary* owner_;
    size_t index_;
  };
  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, queue.size()); }

  std::unordered_map<K, V> dictionary;
  std::deque<K> queue;
};

/// Pieces are named by address, as the revive compares them with the board's live lists; the book
/// never reads through them, so a piece gone from the board leaves only a stale name.
class CollisionPair {
 public:
  using HumanBook = QueueDictionary<HumanController*, std::vector<MovableController*>>;
  using CarBook = QueueDictionary<MovableController*, std::vector<HumanController*>>;

  const HumanBook& Humans() const { return humans_; }
  const CarBook& Cars() const { return cars_; }
  /// Appends the pedestrian to the car's list (a new key for a car not yet in the book).
  void AddCar(MovableController* car, HumanController* human);
  /// Appends the car to the pedestrian's list.
  void AddHuman(HumanController* human, MovableController* car);
  /// AddCar, then AddHuman; nothing when either is missing.
  void AddPair(MovableController* car, HumanController* human);
  /// Empties both maps.
  void Clear() {
    humans_.Clear();
    cars_.Clear();
  }
  /// The first pedestrian the car hit, or null.
  HumanController* Partner(const MovableController* car) const;
  /// The first car that hit the pedestrian, or null.
  MovableController* Partner(const HumanController* human) const;
  /// The number of hits recorded.
  size_t Count() const;

 private:
  HumanBook humans_;
  CarBook cars_;
};

/// The steps the variants' revives after a pedestrian hit share. Every hit pedestrian leaves the
/// board at once, its record read first (a pool may hand the object on); the variant decides car by
/// car which hit car comes back to its placement, and with it the pedestrians it hit; at the end
/// those pedestrians re-spawn, every pedestrian walks again and the book is emptied.
class HitRevive {
 public:
  /// Takes the book's hit pedestrians that are still on the board off it.
  explicit HitRevive(const CollisionPair& book);
  /// The board's live pieces the book names; null once they have left the board.
  static MovableController* LiveCar(const MovableController* key);
  static HumanController* LiveHuman(const HumanController* key);
  /// The car back at its placement as a fresh piece; the hit piece leaves the board at once.
  static MovableController* Respawn(MovableController* car);
  /// Those pedestrians come back at the end, each once.
  void BringBack(const std::vector<HumanController*>& humans);
  /// The pedestrians brought back re-spawn on owner, every pedestrian walks again, the book empties.
  void Finish(engine::Component& owner, CollisionPair& book);

 private:
  std::vector<std::pair<const HumanController*, Dravolin::HumanData>> records_, back_;
};

}  // namespace Vexlo
