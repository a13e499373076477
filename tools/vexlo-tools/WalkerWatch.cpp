#include "WalkerWatch.h"

#include <algorithm>
#include <cmath>

#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Collider.h"
#include "engine/Driver.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/TweenPath.h"
#include "game/Layers.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/HumanControllerQZ.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TileItem.h"

namespace tools {
namespace {

using engine::Vector3;
using Quazzle::CarObject;
using Quazzle::HumanControllerQZ;
using Walk = std::vector<Vexlo::ObstacleController::MovementData>;

constexpr float kDt = engine::Driver::kFrameTime;
/// Slack on when a walker's touch of a crossing is told.
constexpr float kCrossingSlack = 0.05f;

/// Frames the walker may be ahead of or behind its forecast `frame` frames on: the frames its walk
/// waits between steps add up.
int Slack(int frame) { return 2 + frame / 15; }
/// Half the pedestrian body's side, half the car body's width and what its length lacks of its cells.
constexpr float kWalkerHalf = 0.25f, kCarHalfWidth = 0.4f, kCarLengthInset = 0.2f;
/// Half the side of the square a turning walker's body may cover: the body's own square, askew.
constexpr float kTurningHalf = kWalkerHalf * 1.4143f;
/// What the speed-up booster divides a drive's time by, and the samples per segment of a drive's curve.
constexpr float kSpeedUpFactor = 1.5f;
constexpr int kPathResolution = 10;

Vector3 Ground(Vector3 p) { return {p.x, 0.0f, p.z}; }

Vector3 BodyOf(const HumanControllerQZ& human) {
  const engine::Transform* body = human.movablePart ? human.movablePart->transform() : human.transform();
  return Ground(body->position());
}

/// The box stands over the point on the ground.
bool Covers(const engine::Bounds& box, Vector3 p) {
  return std::abs(p.x - box.center.x) < box.extents.x && std::abs(p.z - box.center.z) < box.extents.z;
}

bool SameCell(Vector3 a, Vector3 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.z - b.z) < 1e-3f; }

/// The walk point the walker heads for when it moves along `dir`: the nearest one ahead on its line.
int AheadIndex(const Walk& walk, Vector3 at, Vector3 dir) {
  int best = -1;
  float bestDist = 1e9f;
  for (size_t j = 0; j < walk.size(); ++j) {
    const Vector3 to = Ground(walk[j].position) - at;
    const float dist = to.Magnitude();
    if (dist < 1e-4f || Vector3::Dot(to, dir) < 0.99f * dist * dir.Magnitude()) continue;
    if (dist < bestDist) {
      bestDist = dist;
      best = static_cast<int>(j);
    }
  }
  return best;
}

/// +1 when the walker moving along `dir` came from the point before its target, -1 from the one after.
int StepOf(const Walk& walk, Vector3 at, Vector3 dir) {
  const int j = AheadIndex(walk, at, dir);
  if (j < 0) return 0;
  const auto behind = [&](int k) {
    return k >= 0 && k < static_cast<int>(walk.size()) && Vector3::Dot(Ground(walk[static_cast<size_t>(k)].position) - at, dir) <= 1e-4f;
  };
  if (behind(j - 1)) return 1;
  if (behind(j + 1)) return -1;
  return 0;
}

int NearestIndex(const Walk& walk, Vector3 at) {
  int best = 0;
  float bestDist = 1e9f;
  for (size_t j = 0; j < walk.size(); ++j)
    if (const float d = (Ground(walk[j].position) - at).SqrMagnitude(); d < bestDist) {
      bestDist = d;
      best = static_cast<int>(j);
    }
  return best;
}

/// The car's drive as the game runs it: a Catmull-Rom path from where it stands through its route,
/// eased out-quad over its length, the body facing the way it last moved.
struct Drive {
  engine::TweenPath path;
  std::vector<Vector3> cells;
  float seconds = 0.0f;
  float halfLength = 0.0f;
  Vector3 facing;

  explicit Drive(const CarObject& car) {
    const Quazzle::GridSystem::Tap route = car.PlanRoute();
    std::vector<Vector3> points{Ground(car.transform()->position())};
    for (const engine::Vector2& p : route.Points) cells.push_back({p.x, 0.0f, p.y});
    points.insert(points.end(), cells.begin(), cells.end());
    // A block ends the drive on the last road cell before it.
    if (route.Result == Quazzle::GridSystem::PathResult::HitWall && points.size() > 1) points.pop_back();
    path.Assign(points, engine::PathType::CatmullRom, kPathResolution);
    const Quazzle::MovableController* spawner = Quazzle::MovableController::Ins();
    const bool bumps = route.Result == Quazzle::GridSystem::PathResult::HitCar ||
                       route.Result == Quazzle::GridSystem::PathResult::HitBoulder;
    float perPoint = 0.0f;
    if (spawner && car.Size() == 3) perPoint = bumps ? spawner->SpeedCar1x3Fail : spawner->SpeedCar1x3Success;
    if (spawner && car.Size() == 2) perPoint = bumps ? spawner->SpeedCar1x2Fail : spawner->SpeedCar1x2Successs;
    seconds = std::max(kDt, perPoint * static_cast<float>(route.Points.size()));
    const Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
    if (profile && profile->GetSpeedUpTime() > 0) seconds /= kSpeedUpFactor;
    halfLength = (static_cast<float>(car.Size()) - kCarLengthInset) / 2.0f;
    facing = Ground(car.transform()->forward());
  }

  Vector3 At(int frame) const {
    const float u = std::clamp(static_cast<float>(frame) * kDt / seconds, 0.0f, 1.0f);
    return Ground(path.PointAtDistance(path.Length() * (1.0f - (1.0f - u) * (1.0f - u))));
  }

  /// Which way the body faces `frame` frames into the drive: the way it moved in that frame.
  Vector3 Facing(int frame) const {
    const Vector3 dir = frame > 0 ? At(frame) - At(frame - 1) : facing;
    return dir.SqrMagnitude() < 1e-10f ? facing : dir;
  }

  /// The car `frame` frames into the drive touches the walker. Contacts are found after the drive
  /// has moved the body in a frame and before the body turns to that move, so it still faces the
  /// way of the frame before.
  bool Touches(int frame, const WalkerWatch::Place& walker) const {
    const Vector3 d = walker.at - At(frame);
    Vector3 dir = Facing(frame - 1);
    dir = dir / dir.Magnitude();
    const Vector3 side{dir.z, 0.0f, -dir.x};
    const float length = halfLength, width = kCarHalfWidth, half = walker.half;
    // Separating axes of the car's box and of the square the walker covers on the grid.
    return std::abs(Vector3::Dot(d, dir)) <= length + half * (std::abs(dir.x) + std::abs(dir.z)) &&
           std::abs(Vector3::Dot(d, side)) <= width + half * (std::abs(side.x) + std::abs(side.z)) &&
           std::abs(d.x) <= half + length * std::abs(dir.x) + width * std::abs(side.x) &&
           std::abs(d.z) <= half + length * std::abs(dir.z) + width * std::abs(side.z);
  }

  bool Holds(Vector3 cell) const {
    return std::any_of(cells.begin(), cells.end(), [cell](Vector3 p) { return SameCell(p, cell); });
  }
};

/// The boxes of the crossings shown on the walk's road cells.
std::vector<engine::Bounds> CrossingsOf(const Walk& walk) {
  std::vector<engine::Bounds> boxes;
  const int32_t mask = Vexlo::Layers::MaskOf(Vexlo::Layers::kObstacle);
  for (const auto& step : walk)
    for (const engine::Collider* c : engine::Physics::OverlapBox(step.position, {0.05f, 1.0f, 0.05f}, engine::Quaternion::identity(), mask))
      if (c->enabled() && c->gameObject()->GetComponent<Quazzle::CrossRoad>()) boxes.push_back(c->bounds());
  return boxes;
}

/// A walker there touches a crossing, so a car can knock it over (with slack for the contact's news).
bool OnCrossing(const std::vector<engine::Bounds>& crossings, const WalkerWatch::Place& walker) {
  return std::any_of(crossings.begin(), crossings.end(), [&walker](const engine::Bounds& b) {
    return std::abs(walker.at.x - b.center.x) < b.extents.x + walker.half + kCrossingSlack &&
           std::abs(walker.at.z - b.center.z) < b.extents.z + walker.half + kCrossingSlack;
  });
}

/// The walker's next move is known: it walks, or it stands in the pause after a step it was seen to end.
bool Settled(const WalkerWatch::Seen& seen, float idle) {
  if (seen.step == 0) return false;
  return seen.velocity.SqrMagnitude() > 0.0f || static_cast<float>(seen.standingFrames) * kDt <= idle + 2 * kDt;
}

}  // namespace

void WalkerWatch::Observe() {
  const Quazzle::ObstacleManager* obstacles = Quazzle::ObstacleManager::Ins();
  if (!obstacles) {
    seen_.clear();
    return;
  }
  seen_.resize(obstacles->_lsHuman.size());
  for (size_t i = 0; i < seen_.size(); ++i) {
    const HumanControllerQZ* human = obstacles->_lsHuman[i].Get();
    Seen& seen = seen_[i];
    if (!human) {
      seen = {};
      continue;
    }
    const Vector3 at = BodyOf(*human);
    if (seen.human != human) {
      seen = {};
      seen.human = human;
      seen.at = at;
      continue;
    }
    const Vector3 moved = at - seen.at;
    if (moved.SqrMagnitude() > 1e-10f) {
      seen.velocity = moved / kDt;
      seen.standingFrames = 0;
      if (const int step = StepOf(human->Path(), at, moved); step != 0) seen.step = step;
    } else {
      seen.velocity = {};
      ++seen.standingFrames;
    }
    seen.at = at;
    ++seen.watchedFrames;
  }
}

std::vector<WalkerWatch::Place> WalkerWatch::Forecast(const Seen& seen, int step, const CarObject& car, int frames) const {
  const HumanControllerQZ& human = *seen.human;
  const Walk& walk = human.Path();
  const int count = static_cast<int>(walk.size());
  const float perCell = Vexlo::GameConfig::GetHumanTimeMovePerBlock();
  const float idle = human._idleDuration > 0.0f ? HumanControllerQZ::kIdleDuration : 0.0f;
  const float walkTime = human._idleDuration > 0.0f ? perCell : perCell + HumanControllerQZ::kIdleDuration;
  const engine::Collider* carBox = car.TapCollider();
  // The tapped car leaves its cells at once; every other standing car keeps the walker out of its cells.
  const auto taken = [&](int j) {
    const Vector3 p = walk[static_cast<size_t>(j)].position;
    if (carBox && Covers(carBox->bounds(), p)) return false;
    return human.WillHitSomething(p);
  };
  const auto point = [&](int j) { return Ground(walk[static_cast<size_t>(j)].position); };

  // Each key: a time, where the walker is then, and half the side of the square its body covers on
  // the way there (wider while it turns, the body standing askew).
  struct Key {
    float t;
    Vector3 at;
    float half;
  };
  const float yaw = human.transform()->eulerAngles().y * engine::Mathf::Deg2Rad;
  const float halfNow = kWalkerHalf * (std::abs(std::cos(yaw)) + std::abs(std::sin(yaw)));
  const bool turningNow = halfNow > kWalkerHalf + 1e-3f;
  std::vector<Key> keys{{0.0f, seen.at, halfNow}};
  // A walker seen to stop on a cell sets off once its pause is over.
  const bool settled = Settled(seen, idle);
  float t = settled ? std::max(0.0f, idle + kDt - static_cast<float>(seen.standingFrames) * kDt) : 0.0f;
  int cur = NearestIndex(walk, seen.at), dir = step, facing = settled ? seen.step : 0;
  // One that has just reached a cell pauses there like one seen standing; one between cells goes on.
  if (seen.velocity.SqrMagnitude() > 0.0f && !SameCell(point(cur), seen.at)) {
    const int target = AheadIndex(walk, seen.at, seen.velocity);
    if (target >= 0) {
      cur = target;
      t = (point(target) - seen.at).Magnitude() / seen.velocity.Magnitude();
      keys.push_back({t, point(cur), turningNow ? kTurningHalf : kWalkerHalf});
      t += idle + kDt;
    }
  }
  keys.push_back({t, point(cur), settled ? kWalkerHalf : kTurningHalf});
  const float horizon = static_cast<float>(frames) * kDt;
  for (int bounces = 0; t < horizon && count > 1 && bounces < 2;) {
    int next = cur + dir;
    if (next < 0 || next >= count) {
      t += 2 * kDt;  // a frame at the end, a frame to skip its own cell
      dir = -dir;
      next = cur + dir;
    }
    if (taken(next)) {
      // It starts to turn toward the taken cell, then back.
      t += kDt + idle;
      dir = -dir;
      keys.push_back({t, point(cur), kTurningHalf});
      facing = 0;
      ++bounces;
      continue;
    }
    bounces = 0;
    const float half = dir == facing ? kWalkerHalf : kTurningHalf;
    keys.push_back({t + kDt, point(cur), kWalkerHalf});
    t += kDt + walkTime;
    keys.push_back({t, point(next), half});
    cur = next;
    facing = dir;
    t += idle + kDt;
    keys.push_back({t, point(cur), kWalkerHalf});
  }

  std::vector<Place> at(static_cast<size_t>(frames) + 1, {keys.back().at, kWalkerHalf});
  size_t k = 0;
  for (int f = 0; f <= frames; ++f) {
    const float time = static_cast<float>(f) * kDt;
    while (k + 1 < keys.size() && keys[k + 1].t <= time) ++k;
    if (k + 1 >= keys.size()) break;
    const Key& from = keys[k];
    const Key& to = keys[k + 1];
    const Vector3 p = to.t > from.t ? from.at + (to.at - from.at) * ((time - from.t) / (to.t - from.t)) : to.at;
    at[static_cast<size_t>(f)] = {p, to.half};
  }
  return at;
}

bool WalkerWatch::Endangers(const CarObject& car) const {
  const Drive drive(car);
  const int driveFrames = static_cast<int>(std::ceil(drive.seconds / kDt));
  const int frames = driveFrames + Slack(driveFrames) + 1;
  for (const Seen& seen : seen_) {
    const HumanControllerQZ* human = seen.human;
    if (!human || !human->gameObject()->activeInHierarchy() || human->State() != HumanControllerQZ::HumanState::Idle)
      continue;
    const auto& walk = human->Path();
    if (std::none_of(walk.begin(), walk.end(), [&](const auto& p) { return drive.Holds(Ground(p.position)); })) continue;
    if (seen.watchedFrames < 2) return true;  // not watched long enough to tell where it goes
    const std::vector<engine::Bounds> crossings = CrossingsOf(walk);
    // A walker that has stood longer than its pause (before a taken cell, or not yet off) may set off
    // at any moment, either way.
    const float idle = human->_idleDuration > 0.0f ? HumanControllerQZ::kIdleDuration : 0.0f;
    const bool unsure = !Settled(seen, idle);
    const int early = unsure ? static_cast<int>(std::ceil((HumanControllerQZ::kIdleDuration + 2 * kDt) / kDt)) : 0;
    std::vector<int> ways{seen.step};
    if (unsure) ways = {1, -1};
    for (const int way : ways) {
      const std::vector<Place> path = Forecast(seen, way, car, frames);
      // The tap lands in the next frame, which is also the drive's first step: frame f of the drive
      // is frame f of the forecast, give or take its slack.
      for (int f = 0; f <= driveFrames; ++f) {
        const int from = std::max(0, f - early - Slack(f)), to = std::min(frames, f + Slack(f));
        for (int w = from; w <= to; ++w) {
          const Place& place = path[static_cast<size_t>(w)];
          if (OnCrossing(crossings, place) && drive.Touches(f, place)) return true;
        }
      }
    }
  }
  return false;
}

bool WalkerWatch::ReleasesOutOfStep(const CarObject& car) const {
  const engine::Collider* carBox = car.TapCollider();
  if (!carBox) return false;
  const engine::Bounds box = carBox->bounds();
  const auto walking = [](const Seen& s) {
    return s.human && s.human->gameObject()->activeInHierarchy() &&
           s.human->State() == HumanControllerQZ::HumanState::Idle;
  };
  for (const Seen& held : seen_) {
    if (!walking(held) || held.watchedFrames < 2) continue;
    const HumanControllerQZ& human = *held.human;
    const float idle = human._idleDuration > 0.0f ? HumanControllerQZ::kIdleDuration : 0.0f;
    // Held: standing longer than its pause, or since it was put down.
    if (held.velocity.SqrMagnitude() > 0.0f || Settled(held, idle)) continue;
    const Walk& walk = human.Path();
    if (std::none_of(walk.begin(), walk.end(), [&](const auto& p) { return Covers(box, p.position); })) continue;
    const size_t at = static_cast<size_t>(NearestIndex(walk, held.at));
    for (const Seen& other : seen_) {
      if (&other == &held || !walking(other) || other.human->Path().size() != walk.size()) continue;
      const bool inStep = other.velocity.SqrMagnitude() == 0.0f && other.watchedFrames >= 2 &&
                          SameCell(Ground(other.human->Path()[at].position), other.at);
      if (!inStep) return true;
    }
  }
  return false;
}

}  // namespace tools
