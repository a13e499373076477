#pragma once
// The task reward box opening: a full-screen panel that grants every row of a box as one claim, then
// plays the opening (the box grows, shakes and bursts, the reward slots pop out under confetti) and
// waits for a tap to collect, when the coin counters count the box's coins up. A box that holds an
// environment skips the opening and goes straight to the environment offer.
//
// A box is one claim: the caller passes its id, the coins go into the profile first with the shop
// record's share (tickets, environments on the wait list) noted beside the id, the shop record takes
// its share under the same id, and the caller marks the box collected in its own record last.
// Transcript: "box open <RewardDataID> rows <n>" and "box collect".
#include <cstdint>
#include <string>
#include <vector>

#include "core/UITaskSetup.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Effects.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class UnBoxPanelController : public engine::Component {
 public:
  static constexpr const char* kTemplate = "UnBoxPanelController";

  /// A box is being opened: the tasks UI ignores further collect taps. The caller sets it before
  /// SetShowReward; the collect tap clears it, or, for an environment box, the offer's hide.
  static inline bool IsShowing = false;

  engine::Ref<engine::Image> _imageBox;
  engine::Ref<engine::CanvasGroup> _UnBoxPanelCanvasGroup;
  /// The reward slots in order; each slot's first child is an image, its second a text.
  std::vector<engine::Ref<engine::Transform>> _listSlotReward;
  /// Slot positions by the number of rows shown; each position's first child is its highlight.
  engine::Ref<engine::Transform> _transTargetForOneReward;
  std::vector<engine::Ref<engine::Transform>> _listTransTargetForTowReward;
  std::vector<engine::Ref<engine::Transform>> _listTransTargetForThreeReward;
  engine::Ref<engine::ParticleSystem> _particlePalperFlowerGun, _particlePalperFlowerRain;
  engine::Ref<engine::Button> _btnTapToCollect;
  engine::Ref<engine::CanvasGroup> _canvasGroupTapToCollect;
  engine::Ref<engine::CanvasGroup> _canvasGrCongratulationNewEnv;
  /// The rows of the box being opened that are paid and shown (Car rows are skipped).
  std::vector<BoxRewardBase> _listBoxRewardData;
  /// Highlights switched on for this box, switched off at the collect.
  std::vector<engine::Ref<engine::GameObject>> _listParticleIsHighlighting;
  bool _isEnviromentReward = false;
  /// Sum of the coin rows of this box.
  int32_t _coinEarn = 0;

  /// The claim id of a task box: "task:box:<daily|weekly>:<period start>:<n>".
  static std::string ClaimId(TaskType type, int64_t periodStart, int32_t box);
  /// The rows a box pays: every row but the Car rows (which nothing grants).
  static std::vector<BoxRewardBase> PaidRows(const RewardData& data);
  /// Pays the box's rows once under claimId: coin rows into the profile (with their task point and
  /// without "CoinChange", so no counter moves), tickets and environments into the shop record,
  /// each record written once; then the coin sources ("daily_task" or "weekly_task") and the
  /// "get_ticket" task points. False, and nothing paid, when the claim was paid before.
  static bool Grant(const std::string& claimId, const RewardData& data);

  /// The panel of the active scene, made from its template when there is none; hidden until a box
  /// is shown. Nullptr without the template.
  static UnBoxPanelController* Get();
  /// Grants the box and shows it: the opening and then the collect tap, or for an environment box
  /// the offer at once with the box's coins replayed on the counters. A claim paid before shows
  /// nothing and clears IsShowing; returns whether the box was granted.
  bool SetShowReward(const std::string& imgBoxUnbox, const RewardData& rewarData, const std::string& claimId);
  /// The collect tap: the panel fades out and the counters count the box's coins up.
  void OnClickCollect();
  /// Waiting for the collect tap.
  bool IsWaitingForCollect() const { return _btnTapToCollect && _btnTapToCollect->gameObject()->activeSelf(); }

  /// Wires the collect button.
  void Awake() override;
  /// A panel torn down mid-opening frees the tasks UI.
  void OnDestroy() override;
  /// Registers kTemplate: the box, three slots, the positions for 1, 2 and 3 rows with their
  /// highlights, the two confetti effects and the collect button.
  static void RegisterTemplate();

 private:
  static bool GrantRows(const std::string& claimId, TaskType type, const std::vector<BoxRewardBase>& rows);
  void ResetPanel(const std::string& imgBoxUnbox);
  void SwitchHighlightsOff();
  void FillSlots();
  void PlayOpening();
  void PopSlots();
  void OpenOffer(const std::vector<int32_t>& environments);
  static inline engine::Ref<UnBoxPanelController> instance_;
  engine::Sequence _seq;
  bool opening_ = false;
};

}  // namespace Vexlo
