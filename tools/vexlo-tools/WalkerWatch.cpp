#include "WalkerWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/UserProfileData.h"
#include "core/GameConfig.h"
#include "engine/Collider.h"
#include "engine/Driver.h"
#include "engine/Physics.h"
#include "game/Layers.h"
#include "engine/Transform.h"
#include "engine/TweenPath.h"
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
/// A tap lands in the frame after it is given, and the drive's first step is taken there.
constexpr int kTapFrames = 0;
/// Slack on the walker's timing (the walk's frame steps add up) and on the reach between bodies.
constexpr float kTimeSlack = 0.12f, kReachSlack = 0.0f, kCrossingSlack = 0.05f;
/// Half the pedestrian body's side, half the car body's width and what its length lacks of its cells.
constexpr float kWalkerHalf = 0.25f, kCarHalfWidth = 0.4f, kCarLengthInset = 0.2f;
/// What the speed-up booster divides a drive's time by, and the samples per segment of a drive's curve.
constexpr float kSpeedUpFactor = 1.5f;
constexpr int kPathResolution = 10;

Vector3 Ground(Vector3 p) { return {p.x, 0.0f, p.z}; }

Vector3 BodyOf(const HumanControllerQZ& human) {
  const engine::Transform* body = human.movablePart ? human.movablePart->transform() : human.transform();
  return Ground(body->position());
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
  bool Touches(int frame, Vector3 walker) const {
    const Vector3 d = walker - At(frame);
    Vector3 dir = Facing(frame - 1);
    dir = dir / dir.Magnitude();
    const Vector3 side{dir.z, 0.0f, -dir.x};
    const float length = halfLength + kReachSlack, width = kCarHalfWidth + kReachSlack;
    // Separating axes of the car's box and of the walker's square (which stands square to the grid).
    return std::abs(Vector3::Dot(d, dir)) <= length + kWalkerHalf * (std::abs(dir.x) + std::abs(dir.z)) &&
           std::abs(Vector3::Dot(d, side)) <= width + kWalkerHalf * (std::abs(side.x) + std::abs(side.z)) &&
           std::abs(d.x) <= kWalkerHalf + length * std::abs(dir.x) + width * std::abs(side.x) &&
           std::abs(d.z) <= kWalkerHalf + length * std::abs(dir.z) + width * std::abs(side.z);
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
bool OnCrossing(const std::vector<engine::Bounds>& crossings, Vector3 walker) {
  return std::any_of(crossings.begin(), crossings.end(), [walker](const engine::Bounds& b) {
    return std::abs(walker.x - b.center.x) < b.extents.x + kWalkerHalf + kCrossingSlack &&
           std::abs(walker.z - b.center.z) < b.extents.z + kWalkerHalf + kCrossingSlack;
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

std::vector<Vector3> WalkerWatch::Forecast(const Seen& seen, int step, const CarObject& car, int frames) const {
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
    if (carBox) {
      const engine::Bounds b = carBox->bounds();
      if (std::abs(p.x - b.center.x) < b.extents.x && std::abs(p.z - b.center.z) < b.extents.z) return false;
    }
    return human.WillHitSomething(p);
  };
  const auto point = [&](int j) { return Ground(walk[static_cast<size_t>(j)].position); };

  std::vector<std::pair<float, Vector3>> keys{{0.0f, seen.at}};
  // A walker seen to stop on a cell sets off once its pause is over.
  float t = std::max(0.0f, idle + kDt - static_cast<float>(seen.standingFrames) * kDt);
  if (!Settled(seen, idle)) t = 0.0f;
  int cur = NearestIndex(walk, seen.at), dir = step;
  if (seen.velocity.SqrMagnitude() > 0.0f) {
    const int target = AheadIndex(walk, seen.at, seen.velocity);
    if (target >= 0) {
      cur = target;
      t = (point(target) - seen.at).Magnitude() / seen.velocity.Magnitude();
      keys.push_back({t, point(cur)});
      t += idle + kDt;
      keys.push_back({t, point(cur)});
    }
  }
  const float horizon = static_cast<float>(frames) * kDt;
  for (int bounces = 0; t < horizon && count > 1 && bounces < 2;) {
    int next = cur + dir;
    if (next < 0 || next >= count) {
      t += 2 * kDt;  // a frame at the end, a frame to skip its own cell
      dir = -dir;
      next = cur + dir;
    }
    if (taken(next)) {
      t += kDt + idle;
      dir = -dir;
      keys.push_back({t, point(cur)});
      ++bounces;
      continue;
    }
    bounces = 0;
    keys.push_back({t + kDt, point(cur)});
    t += kDt + walkTime;
    keys.push_back({t, point(next)});
    cur = next;
    t += idle + kDt;
    keys.push_back({t, point(cur)});
  }

  std::vector<Vector3> at(static_cast<size_t>(frames) + 1, keys.back().second);
  size_t k = 0;
  for (int f = 0; f <= frames; ++f) {
    const float time = static_cast<float>(f) * kDt;
    while (k + 1 < keys.size() && keys[k + 1].first <= time) ++k;
    if (k + 1 >= keys.size()) break;
    const auto& [t0, p0] = keys[k];
    const auto& [t1, p1] = keys[k + 1];
    at[static_cast<size_t>(f)] = t1 > t0 ? p0 + (p1 - p0) * ((time - t0) / (t1 - t0)) : p1;
  }
  return at;
}

bool WalkerWatch::Endangers(const CarObject& car) const {
  const Drive drive(car);
  const int driveFrames = static_cast<int>(std::ceil(drive.seconds / kDt));
  const int slack = static_cast<int>(std::ceil(kTimeSlack / kDt));
  const int frames = driveFrames + kTapFrames + slack + 1;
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
      const std::vector<Vector3> path = Forecast(seen, way, car, frames);
      if (std::getenv("WATCH_DEBUG")) {
        std::fprintf(stderr, "WATCH car %d walker at %.3f %.3f v %.3f %.3f standing %d step %d way %d unsure %d drive %.3f s frames %d\n", car.CarIdx(), seen.at.x, seen.at.z, seen.velocity.x, seen.velocity.z, seen.standingFrames, seen.step, way, unsure, drive.seconds, driveFrames);
        for (int f = 0; f <= driveFrames && f < 10; f += 1) { const Vector3 c = drive.At(f); const Vector3 w = path[static_cast<size_t>(std::min(frames, f + kTapFrames))]; std::fprintf(stderr, "  f %d car %.2f %.2f walker %.2f %.2f\n", f, c.x, c.z, w.x, w.z); }
      }
      for (int f = 0; f <= driveFrames; ++f) {
        const int from = std::max(0, f + kTapFrames - early - slack), to = std::min(frames, f + kTapFrames + slack);
        for (int w = from; w <= to; ++w)
          if (OnCrossing(crossings, path[static_cast<size_t>(w)]) && drive.Touches(f, path[static_cast<size_t>(w)])) {
            if (std::getenv("WATCH_DEBUG")) { const Vector3 c = drive.At(f), d = drive.Facing(f), d1 = drive.Facing(f - 1), p = path[static_cast<size_t>(w)]; std::fprintf(stderr, "  TOUCH f %d w %d car %.2f %.2f dir %.2f %.2f / %.2f %.2f walker %.2f %.2f\n", f, w, c.x, c.z, d.x, d.z, d1.x, d1.z, p.x, p.z); }
            return true;
          }
      }
    }
  }
  return false;
}

}  // namespace tools
