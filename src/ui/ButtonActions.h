#pragma once
// Wires a button's click to a method of a component, through a weak reference so that a click
// after the component is gone does nothing.
#include "engine/Button.h"

namespace Vexlo {

template <class T>
void WireClick(const engine::Ref<engine::Button>& button, T* owner, void (T::*handler)()) {
  if (!button) return;
  engine::Ref<T> self(owner);
  button->onClick.AddListener([self, handler] {
    if (self) (self.Get()->*handler)();
  });
}

}  // namespace Vexlo
