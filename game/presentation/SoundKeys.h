// The sound keys the game plays, as paths below "Sound/". Every key listed here, and every key
// the templates and unit data name, must have a clip (the asset check makes sure).
#pragma once

#include <span>
#include <string_view>

namespace SoundKeys {

// music, looping
inline constexpr std::string_view kGameplayMusic = "UI Interface/Bg2-music_happy_bounce";
inline constexpr std::string_view kBossMusic = "New Music BG/BossBattlemusic";
inline constexpr std::string_view kLoadingMusic = "Missingsound/Intro Loading";
// effects
inline constexpr std::string_view kBossAppear = "Missingsound/Boss Appear";
inline constexpr std::string_view kBossDeath = "Missingsound/Boss Death";
inline constexpr std::string_view kItem = "Missingsound/Enter Pickaxeshop";
inline constexpr std::string_view kMeleeHit = "Missingsound/MeleeHit";
inline constexpr std::string_view kMoneyReward = "Missingsound/Money Reward";
inline constexpr std::string_view kRewardScreen = "Missingsound/Reward screen";
inline constexpr std::string_view kSkillBoss = "Missingsound/SkillBossSFX";
inline constexpr std::string_view kSpawnSoliders = "Missingsound/Spawn Soliders";
inline constexpr std::string_view kSpawnCube = "Missingsound/SpawnCube2";
inline constexpr std::string_view kExplosion = "Missingsound/explosion_large_03";
inline constexpr std::string_view kCountdown = "UI Interface/Countdown boss battle-collect_item_hurry_out_of_time_01";
inline constexpr std::string_view kMoneyCount = "UI Interface/Increase_Money_reward_after_Boss";
inline constexpr std::string_view kLoseBoss = "UI Interface/Lose Boss";
inline constexpr std::string_view kMergeSolider = "UI Interface/MergeSolider";
inline constexpr std::string_view kBossHorn = "UI Interface/Phat hien Boss-battle_viking_horn_call_far_03";
inline constexpr std::string_view kWinBoss = "UI Interface/Win Boss";

// Every key above, music first.
std::span<const std::string_view> All();

}  // namespace SoundKeys
