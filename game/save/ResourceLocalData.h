// The count of each mined resource id, saved under "Resource"; every add publishes
// "ChangeResource" with the id.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "game/config/ShopData.h"
#include "game/save/LocalDataKey.h"
#include "game/save/PlayerPrefData.h"

namespace DataLoader::Runtime::LocalData {

struct ResourceSaveData {
  ENGINE_FIELDS(Resources)
  std::map<std::string, int, std::less<>> Resources;
};

class ResourceLocalData final : public QuillfenLocalData::PlayerPrefData<ResourceSaveData> {
 public:
  // Keeps the soldier shop table of the configuration hub (loaded before).
  ResourceLocalData();
  ResourceSaveData DefaultData() override { return {}; }
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::RESOURCE_KEY; }

  // On the value in memory: adds (saturating), saves, publishes the id.
  void AddResource(std::string_view key, int value);
  int GetResource(std::string_view key) const;

  std::shared_ptr<const ShopDataRemote> soliderData;
};

}  // namespace DataLoader::Runtime::LocalData
