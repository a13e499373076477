/*
 * Feeds the current screen's width-to-height ratio into the level rules, which turn it into the
 * extra cells on each axis.
 */
#include "busout/BusOutObstacleManager.h"

#include "busout/BusOutLevelRules.h"
#include "engine/Screen.h"

namespace Vexlo {

float BusOutObstacleManager::ScreenAspect() { return engine::Screen::aspect(); }

int32_t BusOutObstacleManager::GetHorizontalExtraCellsAmount() const { return HorizontalExtraCells(ScreenAspect()); }

int32_t BusOutObstacleManager::GetVerticalExtraCellsAmount() const { return VerticalExtraCells(ScreenAspect()); }

}  // namespace Vexlo
