#pragma once
// The dialog that opens a locked parking slot for one rewarded video.
#include "engine/Button.h"
#include "engine/Object.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

class BusSlot;

class UnlockParkingSlotDialog : public TitledDialog {
 public:
  /// The rewarded video's reason and the analytics event of an unlocked slot.
  static constexpr const char* kAdReason = "unlock_bus_slot";
  static constexpr const char* kUnlockEvent = "unlock_slot_bus";

  /// The watch-a-video button; the close button is the titled dialog's.
  engine::Ref<engine::Button> _freeBtn;
  /// The slot to open.
  engine::Ref<BusSlot> slotTarget;

  /// Wires the free button (the close button is wired by the base).
  void Awake() override;
  /// Dims the background, then the base show.
  void Show() override;
  /// Button sound, background undimmed, hidden.
  void OnClickClose() override;
  /// Button sound and a rewarded video; watched, the slot opens and the dialog closes; not
  /// watched, it stays open.
  void OnClickFree();
  /// The video's answer.
  void OnVideoResult(bool watched);
  /// Registers the dialog's template under its type name.
  static void RegisterTemplate();
};

}  // namespace Vexlo
