// The boss-collection bonuses a miner works with: a collected skill's value (0 when not
// collected or not known), and one way of applying a percent to a value.
#pragma once

#include <string_view>

#include "game/core/Percent.h"

class MinerSkillBonus {
 public:
  MinerSkillBonus() = delete;

  // The value of the skill when a collected boss grants it; 0 otherwise, and 0 without the
  // configuration hub (whose accessor logs its absence).
  static double CollectedSkillValue(std::string_view skillId);
  // value x (100 + percent) / 100, in double: 4 with 25 gives exactly 5.
  static double WithPercent(double value, double percent) { return Percent::WithBonus(value, percent); }
  // The mining-speed and mining-damage bonuses, in percent.
  static double SpeedMinePercent();
  static double MineDamagePercent();
};
