// The preference keys of the saved records.
#pragma once

#include <string_view>

namespace DataLoader::Runtime::QuillfenLocalData {

// These strings are the names under which existing saves are stored: changing one makes its record
// miss the old text and start from its default. Each must stay distinct, or two records would
// overwrite each other, and none may equal another key plus ".corrupt", where unreadable text is
// kept.
struct LocalDataKey {
  static constexpr std::string_view SPEED_KEY = "speed";
  static constexpr std::string_view MINERS_KEY = "miners";
  // Holds the whole crew with ids and levels, not just a number.
  static constexpr std::string_view MINER_NUMBER_KEY = "MinerNumberKey";
  static constexpr std::string_view INCOME_KEY = "income";
  static constexpr std::string_view MONEY_KEY = "money";
  static constexpr std::string_view CURRENT_MAP_STATE_KEY = "CurrentMapState";
  static constexpr std::string_view LEVEL_KEY = "LevelKey";
  static constexpr std::string_view RESOURCE_KEY = "Resource";
  static constexpr std::string_view SAVE_SOLIDER = "SaveSolider";
  static constexpr std::string_view SOLIDER_UNLOCKED = "SoliderUnlocked";
  static constexpr std::string_view PICKAXE_UNLOCKED = "PickaxeUnlocked";
  static constexpr std::string_view SLOT_UNLOCKED = "SlotUnlocked";
  static constexpr std::string_view BOSS_COLLECTION_UNLOCKED = "BossCollectionUnlocked";
  static constexpr std::string_view ATTEMPT_COUNT = "AttemptCount";
  static constexpr std::string_view GAME_VERSION = "GameVersion";
};

}  // namespace DataLoader::Runtime::QuillfenLocalData
