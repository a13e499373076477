/*
 * Draws uniform integers from an inclusive range whose ends may come in either order, and finds
 * task definitions by id.
 */
#include "core/GameDefinesData.h"

#include <algorithm>
#include <limits>

#include "engine/Random.h"

namespace Vexlo {

int32_t Range::GetRandomValue(engine::Rng& rng) const {
  const int32_t lo = std::min(From, To), hi = std::max(From, To);
  // The draw is [min, max): the upper bound + 1 must not overflow.
  if (hi < std::numeric_limits<int32_t>::max()) return rng.Range(lo, hi + 1);
  // With hi at the int32 maximum, the window moves down one and the result back up: {5, max} draws
  // [4, max) and adds 1.
  if (lo > std::numeric_limits<int32_t>::min()) return rng.Range(lo - 1, hi) + 1;
  return static_cast<int32_t>(rng.NextUInt());
}

const ComplimentTask::ComplimentTaskItemGameData* GameDefinesData::GetComplimentTask(const std::string& taskId) const {
  auto it = std::find_if(_listComplementTask.begin(), _listComplementTask.end(),
                         [&](const auto& task) { return task.TaskId == taskId; });
  // The pointer leads into the vector, so changing the list can leave it dangling.
  return it == _listComplementTask.end() ? nullptr : &*it;
}

}  // namespace Vexlo
