/*
 * Solves a board by exhaustive search up to a depth limit. Each node drives out every car that can
 * leave; if cars remain, it makes a child for each car and direction that allows a slide.
 * RunHintOracle searches the nodes level by level, so the first solved one needs the fewest
 * slides, then reads steps and counts back along the parent links.
 */
#include "support/HintOracle.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace testsupport {
namespace {

using namespace Vexlo;

/// The first car of the list that can leave straight away, with its direction; (null, Left) when none.
std::pair<PCarPtr, EMoveDirection> FindCarCanExistRightAway(const PMap& map, const std::vector<PCarPtr>& cars) {
  for (const PCarPtr& car : cars) {
    const EMoveDirection first = car->IsHorizontalForward() ? EMoveDirection::Left : EMoveDirection::Up;
    for (EMoveDirection d : {first, OppositeOf(first)})
      if (!map.IsBlockedOnPath(*car, d)) return {car, d};
  }
  return {nullptr, EMoveDirection::Left};
}

class Node {
 public:
  static constexpr int32_t MaxDeep = PHintLogic::MaxDeep;

  // Board and cars are cloned, so removals in this node do not touch its parent or siblings. A
  // given focus car is the one just slid: that slide is the node's first step and counts as 1.
  Node(int32_t deep, Node* parent, const PMap& inMap, const std::vector<PCarPtr>& inCars, const PCarPtr& focusCar,
       EMoveDirection focusCarDir)
      : parent_(parent), deep_(deep), map_(inMap.Clone()) {
    for (const PCarPtr& car : inCars) initCars_.push_back(car->Clone());
    if (focusCar) {
      focusCar_ = focusCar->Clone();
      hintInfos_.push_back({focusCar_, focusCarDir});
      ctaCount_ = 1;
    }
  }

  /// Drives out every car that can leave, first in list order each time; true when none remains.
  bool FindCarCanExistRightAway() {
    if (!remainCars_) {
      remainCars_ = initCars_;
      if (focusCar_) remainCars_->push_back(focusCar_);
    }
    // The scan restarts from the front after each removal, since the freed cells may open the way
    // for a car passed over before. It ends because each round takes one car off the list.
    for (;;) {
      // The qualifier is needed: inside the class, the bare name would find the member itself.
      auto [car, dir] = testsupport::FindCarCanExistRightAway(map_, *remainCars_);
      if (!car) break;
      ++ctaCount_;
      remainCars_->erase(std::find(remainCars_->begin(), remainCars_->end(), car));
      map_.RemoveCar(*car);
      hintInfos_.push_back({car, dir});
    }
    return remainCars_->empty();
  }

  /// Checks the node and, below the depth limit, makes its children once (appended to newNodes).
  bool HSearch(std::vector<Node*>& newNodes, int64_t& nodes) {
    isSuccessNode_ = FindCarCanExistRightAway();
    if (isSuccessNode_) return true;
    if (deep_ + 1 >= MaxDeep || childrenMade_) return false;
    childrenMade_ = true;
    for (size_t i = 0; i < remainCars_->size(); ++i)
      for (bool isForward : {true, false})
        if (auto child = CreateNodeFrom(i, isForward)) {
          ++nodes;
          newNodes.push_back(child.get());
          children_.push_back(std::move(child));
        }
    return false;
  }

  // At most one node is marked solved, because the search stops at the first; this walk descends
  // through the children to it.
  Node* FindFirstSuccessNode() {
    if (isSuccessNode_) return this;
    for (auto& child : children_)
      if (Node* found = child->FindFirstSuccessNode()) return found;
    return nullptr;
  }

  /// From this node up to the root, each node's steps before the ones collected so far.
  std::vector<PHintInfo> TraceHint() const {
    std::vector<PHintInfo> order;
    for (const Node* n = this; n != nullptr; n = n->parent_) order.insert(order.begin(), n->hintInfos_.begin(), n->hintInfos_.end());
    return order;
  }
  int32_t TraceCtaCount() const { return ctaCount_ + (parent_ ? parent_->TraceCtaCount() : 0); }
  int32_t Deep() const { return deep_; }

 private:
  // Slides the car by the full step count, so stops along the way are not tried; a count of 0
  // gives no child. The slide is made on a clone because this node's own board serves the next car
  // too.
  std::unique_ptr<Node> CreateNodeFrom(size_t remainCarIndex, bool isForward) {
    const PCarPtr& car = (*remainCars_)[remainCarIndex];
    const EMoveDirection dir = isForward ? car->ForwardDirection : OppositeOf(car->ForwardDirection);
    PMap board = map_.Clone();
    PCarPtr moved = car->Clone();
    bool canExist = false;
    const int32_t steps = board.CountMovableStepAhead(*moved, dir, canExist);
    if (steps == 0) return nullptr;
    moved->SetMapPosition(board, moved->Position() + moved->GetMoveDirection(dir) * steps, false);
    std::vector<PCarPtr> others = *remainCars_;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(remainCarIndex));
    return std::make_unique<Node>(deep_ + 1, this, board, others, moved, dir);
  }

  Node* parent_;
  int32_t deep_;
  PMap map_;
  std::vector<PCarPtr> initCars_;
  PCarPtr focusCar_;
  int32_t ctaCount_ = 0;
  std::optional<std::vector<PCarPtr>> remainCars_;
  std::vector<PHintInfo> hintInfos_;
  std::vector<std::unique_ptr<Node>> children_;
  bool childrenMade_ = false;
  bool isSuccessNode_ = false;
};

}  // namespace

OracleAnswer RunHintOracle(const PMap& board, const std::vector<PCarPtr>& cars, bool isIgnoreHint) {
  OracleAnswer answer;
  answer.nodes = 1;
  Node root(0, nullptr, board, cars, nullptr, EMoveDirection::Left);
  // These pointers are borrowed: each node is owned by its parent's children_, so they stay valid
  // as long as root does.
  std::vector<Node*> next;
  bool found = root.HSearch(next, answer.nodes);
  for (int32_t depth = 1; !found && depth < Node::MaxDeep; ++depth, ++answer.passes) {
    std::vector<Node*> nodes;
    for (Node* n : next)
      if (n->HSearch(nodes, answer.nodes)) {
        found = true;
        break;
      }
    next = std::move(nodes);
  }
  // Without a solution the root is reported: slides is 0, and the steps are just the cars that
  // could leave without a slide.
  const Node* reported = found ? root.FindFirstSuccessNode() : &root;
  answer.result.success = found;
  answer.result.ctaCount = reported->TraceCtaCount();
  answer.result.slides = reported->Deep();
  if (!isIgnoreHint) answer.result.carHints = reported->TraceHint();
  return answer;
}

}  // namespace testsupport
