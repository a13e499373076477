/*
 * Installs the support SDK with identifiers from the settings asset and opens its screens. Both
 * openers raise the ads manager's interrupt flag before calling the SDK, and neither calls Init,
 * so the install has to be requested beforehand.
 */
#include "app/HelpShiftController.h"

#include "app/AdsManager.h"
#include "engine/JsonFields.h"
#include "engine/Resources.h"
#include "services/CustomerSupport.h"

namespace Vexlo {
namespace {

/// The app's support identifiers (assets/GameAssets/ServiceSettings.json).
struct SupportSettings {
  std::string supportAppId;
  std::string supportDomain;
  VEXLO_JSON_READ_FIELDS(SupportSettings, supportAppId, supportDomain)
};

}  // namespace

void HelpShiftController::Init() {
  if (_isInited) return;
  // Set before the settings are loaded: if the asset cannot be read, nothing is installed and
  // later calls still return at the guard.
  _isInited = true;
  auto settings = engine::Resources::Load<SupportSettings>("GameAssets/ServiceSettings");
  if (settings) services::CustomerSupport::Install(settings->supportAppId, settings->supportDomain, {});
}

void HelpShiftController::ShowHelp() {
  Dravolin::AdsManager::IsInterruptToShowAds = true;
  services::CustomerSupport::Show(services::SupportScreen::Faq, {});
}

void HelpShiftController::ShowContact() {
  Dravolin::AdsManager::IsInterruptToShowAds = true;
  services::CustomerSupport::Show(services::SupportScreen::Conversation, {});
}

}  // namespace Vexlo
