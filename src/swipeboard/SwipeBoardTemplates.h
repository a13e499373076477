#pragma once
// The swipe board's templates: one swipe car per car template name of the catalogue (shop index
// 0 a short car of 2 by 3 cells, 1 a medium of 2 by 4, 2 a long of 2 by 5), one obstacle per name
// of each environment's obstacle list (index 5, the bin, takes 2 by 1 cells) and the wrapper that
// puts a pedestrian skin on the board; and the free-the-emergency main cars (shop index 3 of the
// emergency sets, 2 by 5) with their driver, move bar and first-time hint.
#include <string>

#include "engine/GameObject.h"

namespace Vexlo {

/// Registers every swipe car and obstacle template the catalogue names.
void RegisterSwipeBoardTemplates();
/// A board pedestrian wearing the skin template: an obstacle on layer 9 with the skin under it.
engine::GameObject* BuildSwipePedestrian(const std::string& skinTemplate);

}  // namespace Vexlo
