#pragma once
// The defines asset (assets/GameAssets/GameDefinesData.json) and the small {From, To} range record.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "core/ComplimentTaskItem.h"
#include "core/UITaskSetup.h"

namespace Vexlo {

/// An integer range {From, To}.
struct Range {
  int32_t From = 0;
  int32_t To = 0;
  /// A uniform random int between From and To, both included (either order), drawn from rng.
  int32_t GetRandomValue(engine::Rng& rng) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Range, From, To)
};

class GameDefinesData : public SingletonScriptObject<GameDefinesData> {
 public:
  /// Seconds a pedestrian needs per board cell.
  float _humanTimeMovePerBlock = 0.35f;
  /// Store links for rating the game.
  std::vector<std::string> _urlStoreRating;
  /// Length of the win-screen gift bar.
  int32_t _maxGiftProgress = 10;
  UITaskSetup _uiTaskData;
  std::vector<ComplimentTask::ComplimentTaskItemGameData> _listComplementTask;
  /// Tuning values kept in the asset and read by nothing.
  float OffsetMovingBack = 0.7f;
  float OffsetMovingForward = 0.1f;

  float HumanTimeMovePerBlock() const { return _humanTimeMovePerBlock; }
  int32_t MaxGiftProgress() const { return _maxGiftProgress; }
  /// The first store link; "" when there is none.
  std::string UrlStoreRating() const { return _urlStoreRating.empty() ? std::string() : _urlStoreRating.front(); }
  const UITaskSetup& GetTaskData() const { return _uiTaskData; }
  const std::vector<ComplimentTask::ComplimentTaskItemGameData>& GetListComplementTask() const {
    return _listComplementTask;
  }
  /// Drops the box contents the box panel could not pay as shown.
  void Init() { DropRefusedRewardData(_uiTaskData); }
  /// The first compliment-task definition with this id, or nullptr.
  const ComplimentTask::ComplimentTaskItemGameData* GetComplimentTask(const std::string& taskId) const;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GameDefinesData, _humanTimeMovePerBlock, _urlStoreRating,
                                              _maxGiftProgress, _uiTaskData, _listComplementTask, OffsetMovingBack,
                                              OffsetMovingForward)
};

}  // namespace Vexlo
