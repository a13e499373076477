/*
 * Lends tap-hand markers to the HUD and takes them back for reuse. GetAvailableHint picks an idle
 * marker or has AddHint instantiate one, so the template must be registered before the first
 * request. IDTarget is left to the borrower to fill; the lookups search by it until ResetHint
 * clears it. IsUsing decides who is free, and visibility has no part in that.
 */
#include "ui/HintHandTouchPool.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/GameUIController.h"

namespace Vexlo {

void HintHandTouch::RegisterTemplate() {
  engine::RegisterTemplate(kTemplateName, [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateUi(kTemplateName, parent);
    TutorialHandTouch::Dress(root, *root->AddComponent<HintHandTouch>());
    return root;
  });
}

HintHandTouch* HintHandTouchPool::GetAvailableHint() {
  HintHandTouch* hint = nullptr;
  for (auto& marker : _hintHandTouches)
    if (marker && !marker->IsUsing) {
      hint = marker.Get();
      break;
    }
  if (hint == nullptr) hint = AddHint("");
  if (hint == nullptr) return nullptr;
  hint->IsUsing = true;
  hint->gameObject()->SetActive(true);
  return hint;
}

HintHandTouch* HintHandTouchPool::AddHint(const std::string&) {
  engine::GameObject* object = engine::Instantiate(_template, transform());
  // A failed instantiation and a template without the component end the same way: an error is
  // logged and nothing joins the pool.
  HintHandTouch* hint = object ? object->GetComponent<HintHandTouch>() : nullptr;
  if (hint == nullptr) {
    engine::Log::Error("[Hint] the marker template has no hint hand");
    return nullptr;
  }
  if (engine::RectOf(object) == nullptr) engine::Log::Info("[Hint] the marker template has no rectangle");
  object->transform()->SetLocalPosition(engine::Vector3::zero());
  _hintHandTouches.emplace_back(hint);
  object->SetActive(false);
  hint->IsUsing = false;
  return hint;
}

HintHandTouch* HintHandTouchPool::GetHintUsing(const std::string& idTarget) const {
  for (auto& marker : _hintHandTouches)
    if (marker && marker->IsUsing && marker->IDTarget == idTarget) return marker.Get();
  return nullptr;
}

HintHandTouch* HintHandTouchPool::GetUsingHintByTargetID(const std::string& id) const {
  // Idle markers have an empty id, so searching for an empty id can return one of them.
  for (auto& marker : _hintHandTouches)
    if (marker && marker->IDTarget == id) return marker.Get();
  return nullptr;
}

void HintHandTouchPool::ResetHint(HintHandTouch* hint) {
  if (hint == nullptr) return;
  hint->gameObject()->SetActive(false);
  hint->transform()->SetLocalPosition(engine::Vector3::zero());
  hint->IDTarget.clear();
  hint->IsUsing = false;
  // Checked after this marker's own flag is cleared, so the last one back finds none in use. With
  // three lent out, ReturnAllHintUsing therefore tells the HUD once, after the third.
  if (IsAnyHintUsing()) return;
  if (GameUIController* hud = GameUIController::Ins()) hud->HandleStopUsingHint();
}

void HintHandTouchPool::ReturnAllHintUsing() {
  for (auto& marker : _hintHandTouches)
    if (marker && marker->IsUsing) ResetHint(marker.Get());
}

void HintHandTouchPool::SetVisibleAllHintUsing(bool state) {
  for (auto& marker : _hintHandTouches)
    if (marker && marker->IsUsing) marker->gameObject()->SetActive(state);
}

bool HintHandTouchPool::IsAnyHintUsing() const {
  for (auto& marker : _hintHandTouches)
    if (marker && marker->IsUsing) return true;
  return false;
}

}  // namespace Vexlo
