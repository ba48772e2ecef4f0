// The list of the game's sound keys, in the order they are declared.
#include "game/presentation/SoundKeys.h"

namespace SoundKeys {

std::span<const std::string_view> All() {
  static constexpr std::string_view keys[] = {
      kGameplayMusic, kBossMusic,    kLoadingMusic,   kBossAppear, kBossDeath, kItem,          kMeleeHit,
      kMoneyReward,   kRewardScreen, kSkillBoss,      kSpawnSoliders, kSpawnCube, kExplosion, kCountdown,
      kMoneyCount,    kLoseBoss,     kMergeSolider,   kBossHorn,   kWinBoss};
  return keys;
}

}  // namespace SoundKeys
