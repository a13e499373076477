#pragma once
// Holders of two platform facts: the consent state (UmpManager; the consent flow itself is not
// part of the game) and the analytics service's instance id of this installation, which becomes
// the player's user id (AdQualityManager). Both survive scene loads.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Vexlo {

class UmpManager : public engine::Component {
 public:
  /// The live instance.
  static inline engine::Ref<UmpManager> I;
  bool _popupLoaded = false;
  bool _needShowPopup = false;
  bool _consentInfoUpdated = false;
  bool _consentDone = false;

  /// Registers itself as I and survives scene loads.
  void Awake() override;
};

class AdQualityManager : public engine::Component {
 public:
  /// The live instance.
  static inline engine::Ref<AdQualityManager> I;

  /// The analytics instance id once known ("" before).
  const std::string& UserPseudoID() const { return _userPseudoID; }
  /// Registers itself as I, survives scene loads and asks for the id.
  void Awake() override;
  void OnDestroy() override;
  /// Loads the id now when the service platform is ready, else once it becomes ready.
  void SetExtraUserID();

 private:
  void LoadInstanceId();
  /// A non-empty id becomes the profile's userId (saved).
  void OnInstanceId(const std::string& id);
  std::string _userPseudoID;
  int readyToken_ = 0;
};

}  // namespace Vexlo
