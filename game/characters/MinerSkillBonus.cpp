// Skills are read from the hub's boss skill table, which answers only for collected ones.
#include "game/characters/MinerSkillBonus.h"

#include "game/config/DataConfigLoader.h"
#include "game/config/SkillBossData.h"

double MinerSkillBonus::CollectedSkillValue(std::string_view skillId) {
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  if (!config) return 0;
  const auto* skill = config->SkillBossConfigReader().GetBossSkillInCollection(skillId);
  return skill ? skill->value : 0;
}

double MinerSkillBonus::SpeedMinePercent() { return CollectedSkillValue(DataLoader::Runtime::SkillBossId::SPEED_MINE); }

double MinerSkillBonus::MineDamagePercent() {
  return CollectedSkillValue(DataLoader::Runtime::SkillBossId::MINE_DAMAGE);
}
