#pragma once
// The level-complete dialog, as far as the level flow opens it: the environment unlocked by the
// gift bar or the coins paid at once, and the base coin reward of the mode.
#include <cstdint>

#include "game/GameMode.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class WinDialog : public UIDialogBase {
 public:
  bool isEnviUnlock = false;
  /// The environment unlocked by this win; -1 when none.
  int32_t enviUnlockID = -1;
  /// Coins already credited by this win (a gift paid in coins, or the mode's reward).
  int32_t coinGetImmediatelyAfterWin = 0;
  /// The base reward last stored by SetAndGetCoinBase.
  int32_t coinBase = 0;
  /// Whether Init ran for this showing (a Custom win shows without it).
  bool isInitialised = false;

  /// With an environment unlock: stores its id and no immediate coins; otherwise no unlock (-1) and the coins.
  void Init(bool isEnvUnlock, int32_t envUnlockID, int32_t coinsNow);
  /// The mode's base coin reward, stored and returned: Classic a random value of the remote range
  /// (ends included), Escapse the challenge's reward on its first win else 0, Boss and FindCar 50,
  /// BusOut the easy or hard free-the-bus reward; -1 for any other mode (not stored).
  int32_t SetAndGetCoinBase(EGameMode gameMode);
  /// The same reward without a dialog to store it in.
  static int32_t BaseCoinReward(EGameMode gameMode);
  /// Hides the banner while the dialog shows.
  void Show() override;
  /// Shows the banner again once hidden.
  void OnHideAction() override;
};

/// Registers the win dialog's template under its type name.
void RegisterWinDialogTemplate();

}  // namespace Vexlo
