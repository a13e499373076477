/*
 * Shows a car's flames and decorations together for a short time, using one delayed call to end
 * both.
 */
#include "roadgrid/SpeedUpEffect.h"

namespace Quazzle {

void SpeedUpEffect::Awake() {
  StopEffect();
  SetRocketKetDecorVisibility(false);
}

void SpeedUpEffect::PlayEffect() {
  if (_particleSystem) _particleSystem->Play();
  SetRocketKetDecorVisibility(true);
  // A new start gets its own full 0.3 s.
  _hideCall.Kill();
  engine::Ref<SpeedUpEffect> self(this);
  _hideCall = engine::DelayedCall(kShowSeconds, [self] {
    if (!self) return;
    self->StopEffect();
    self->SetRocketKetDecorVisibility(false);
  }, true);
}

void SpeedUpEffect::StopEffect() {
  // The decorations and the pending hide call are left alone, so after an early stop the
  // decorations stay until that call fires.
  if (_particleSystem) _particleSystem->Stop();
}

void SpeedUpEffect::SetRocketKetDecorVisibility(bool status) {
  for (const engine::Ref<engine::GameObject>& decor : _rocketDecords)
    if (decor) decor->SetActive(status);
}

}  // namespace Quazzle
