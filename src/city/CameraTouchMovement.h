#pragma once
// The city camera's flags that the panels over the city set.
#include "core/Singleton.h"

namespace Vexlo {

class CameraTouchMovement : public SingletonScene<CameraTouchMovement> {
 public:
  /// A panel covers the city: pan and pinch are off.
  bool showingUI = false;
  /// Zooming back to the size before a house was focused.
  bool zoomingOut = false;
};

}  // namespace Vexlo
