// The boss skill table "SKillBoss", keyed by skill id, and the lookup of a skill the player's
// boss collection grants.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/DataReader.h"
#include "game/config/SkillBossData.h"

namespace DataLoader::Runtime {

class SkillBossConfigReader : public DataReader<Base::RowContainerData> {
 public:
  // "#id	value	description"
  static const std::vector<std::string_view>& Columns();

  // Loads the row table, then indexes it; a table with any bad row is logged and left empty.
  void OnLoad(std::string_view path) override;
  bool Initial();

  // The skill with that id, or nothing.
  const SkillBossConfigData* GetBossSkillConfig(std::string_view id) const;
  // The skill with that id only while a collected boss grants it (BossCollectionLocalData).
  const SkillBossConfigData* GetBossSkillInCollection(std::string_view id) const;

  const std::map<std::string, SkillBossConfigData, std::less<>>& SkillBossConfig() const { return _skills; }

 private:
  std::map<std::string, SkillBossConfigData, std::less<>> _skills;
};

}  // namespace DataLoader::Runtime
