#include "city/DecorData.h"

#include "app/FirebaseManager.h"
#include "core/RemoteDefines.h"

namespace Vexlo {

AssetIncome DecorData::DefaultConfig_AssetIncome() {
  // The client parses the default once and keeps it for the run.
  auto record = RemoteConfig::GetValueDefault<AssetIncome>(RemoteDefines::ASSET_INCOME);
  return record ? *record : AssetIncome{};
}

}  // namespace Vexlo
