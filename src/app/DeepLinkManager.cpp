/*
 * Records the latest deep link and cuts its parameter out, fed by a listener and the launch
 * address.
 */
#include "app/DeepLinkManager.h"

#include "services/DeepLinks.h"

namespace Vexlo {

void DeepLinkManager::Awake() {
  SingletonMonoPersistent::Awake();
  // A duplicate stops here with token_ still 0, so its OnDestroy removes no listener.
  if (Instance() != this) return;
  engine::Ref<DeepLinkManager> self(this);
  token_ = services::DeepLinks::AddListener([self](const std::string& url) {
    if (DeepLinkManager* live = self.Get()) live->OnDeepLinkActivated(url);
  });
  std::string launch = services::DeepLinks::LaunchUrl();
  if (!launch.empty()) OnDeepLinkActivated(launch);
  else deeplinkURL = "[none]";
}

void DeepLinkManager::OnDestroy() {
  if (token_ != 0) services::DeepLinks::RemoveListener(token_);
}

void DeepLinkManager::OnDeepLinkActivated(const std::string& url) {
  deeplinkURL = url;
  size_t first = url.find('?');
  if (first == std::string::npos) return;
  size_t next = url.find('?', first + 1);
  parameterName = url.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
}

}  // namespace Vexlo
