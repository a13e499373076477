#pragma once
// Counting one daily-task message: a compliment slot that listens for it with a far goal.
#include <gtest/gtest.h>

#include <string>

#include "core/GameDefinesData.h"
#include "live/ComplimentTaskSave.h"

namespace testsupport {

/// From now on the messages of that kind add to TaskCounted().
inline void CountTask(const std::string& message) {
  Vexlo::GameDefinesData* defines = Vexlo::GameDefinesData::Ins();
  ASSERT_NE(defines, nullptr);
  ComplimentTask::ComplimentTaskItemGameData task;
  task.TaskId = "count_" + message;
  task.RequestPoint = 1000;
  defines->_listComplementTask.push_back(task);
  ComplimentTask::ComplimentTaskSlotInfo slot;
  slot.TaskId = task.TaskId;
  slot.TaskMessage = message;
  ComplimentTask::ComplimentTaskSave::Ins()->ListTaskSlotInfors = {slot};
}

inline int TaskCounted() {
  return ComplimentTask::ComplimentTaskSave::Ins()->ListTaskSlotInfors.front().CurrentProgressPoint;
}

}  // namespace testsupport
