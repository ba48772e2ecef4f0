// The beaten bosses and the skill each grants, saved under "BossCollectionUnlocked", with the
// list of their skill ids kept beside it in memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/save/LocalDataKey.h"
#include "game/save/PlayerPrefData.h"

namespace DataLoader::Runtime::LocalData {

struct BossCollectionData {
  ENGINE_FIELDS(bossId, skillId)
  std::string bossId;
  std::string skillId;
};

// All on the value in memory.
class BossCollectionLocalData final : public QuillfenLocalData::PlayerPrefData<std::vector<BossCollectionData>> {
 public:
  BossCollectionLocalData();
  std::vector<BossCollectionData> DefaultData() override { return {}; }
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::BOSS_COLLECTION_UNLOCKED; }

  bool IsCheckBossExist(std::string_view bossId) const;
  bool IsCheckSkillExist(std::string_view skillId) const;
  // Appends the boss and its skill and saves, unless the boss is collected already.
  void AddBossToCollection(const BossCollectionData& bossCollectionData);

 private:
  std::vector<std::string> skillIds;  // the skill of each collected boss, in collection order
};

}  // namespace DataLoader::Runtime::LocalData
