// The skill list is built from the saved bosses when the record is made and grows with each add.
#include "game/save/BossCollectionLocalData.h"

#include <algorithm>

namespace DataLoader::Runtime::LocalData {

BossCollectionLocalData::BossCollectionLocalData() {
  OnLoad({});
  for (const auto& boss : _data) skillIds.push_back(boss.skillId);
}

bool BossCollectionLocalData::IsCheckBossExist(std::string_view bossId) const {
  return std::any_of(_data.begin(), _data.end(), [&](const BossCollectionData& b) { return b.bossId == bossId; });
}

bool BossCollectionLocalData::IsCheckSkillExist(std::string_view skillId) const {
  return std::find(skillIds.begin(), skillIds.end(), skillId) != skillIds.end();
}

void BossCollectionLocalData::AddBossToCollection(const BossCollectionData& bossCollectionData) {
  if (IsCheckBossExist(bossCollectionData.bossId)) return;
  auto next = _data;
  next.push_back(bossCollectionData);
  skillIds.push_back(bossCollectionData.skillId);
  Save(next);
}

}  // namespace DataLoader::Runtime::LocalData
