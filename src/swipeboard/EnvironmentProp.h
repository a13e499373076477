#pragma once
// Tappable scenery of the swipe board (arrow sign, building sign, traffic light): a released touch
// over one calls its Tap.
namespace Vexlo {

class EnvironmentProp {
 public:
  virtual ~EnvironmentProp() = default;  ///< Props are components; their object owns them.
  /// The prop's tap reaction; it has no effect on play.
  virtual void Tap() = 0;
};

}  // namespace Vexlo
