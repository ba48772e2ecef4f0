// Boss skills ("SKillBoss"): the ids the game looks up and one row of the table.
#pragma once

#include <string>
#include <string_view>

namespace DataLoader::Runtime {

struct SkillBossConfigData {
  std::string id;
  double value = 0;
  std::string description;
};

struct SkillBossId {
  static constexpr std::string_view SPEED_MINE = "Up_SpdMine_01";
  static constexpr std::string_view MINE_DAMAGE = "Up_MinerDmg_01";
  static constexpr std::string_view INCOME = "Up_Income_01";
  static constexpr std::string_view SOLIDER_DAMAGE = "Up_SoliderDmg_01";
  static constexpr std::string_view TAP_DAMAGE = "Up_TapDmg_01";
  static constexpr std::string_view BUY_HIGHER_MINER = "Up_BuyhigherMiner_01";
  static constexpr std::string_view COST_UPGRADE = "Up_CostUpgrade_01";
  static constexpr std::string_view WEAPON_DAMAGE = "Up_WeaponDmg_01";
};

}  // namespace DataLoader::Runtime
