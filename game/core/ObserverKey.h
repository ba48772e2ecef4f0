// The bus topics shared across the game.
#pragma once

#include <string_view>

namespace Const {

// Gives bus topics one shared spelling, so the code that subscribes and the code that notifies
// meet on the same text. The bus compares the string value, not the constant's name, exactly and
// with case; a mistyped literal would quietly become a separate topic with no subscribers. Two
// constants with equal text would share their subscribers, so each value here is distinct.
struct ObserverKey {
  static constexpr std::string_view SPEED_KEY = "speed";
  static constexpr std::string_view SPEED_TEMPORARY_KEY = "speedTemporary";
  static constexpr std::string_view MINERS_KEY = "Miners";
  static constexpr std::string_view INCOME_KEY = "Income";
  static constexpr std::string_view MERGE_MINER_KEY = "MergeMiner";
  static constexpr std::string_view CHANGE_MAP_STATE_KEY = "ChangeMapState";
  static constexpr std::string_view END_MAP = "EndMap";
  static constexpr std::string_view START_FIGHT_BOSS = "StartFightBoss";
  // Matching is on the whole string, so this topic does not reach subscribers of "StartFightBoss",
  // although that name begins with it.
  static constexpr std::string_view START_FIGHT = "StartFight";
  static constexpr std::string_view LEVEL_CHANGE = "LevelChange";
  static constexpr std::string_view SOLIDERS_MOVE = "SolidersMove";
  static constexpr std::string_view CHANGE_MONEY = "ChangeMoney";
  static constexpr std::string_view CHANGE_RESOURCE = "ChangeResource";
  static constexpr std::string_view BOSS_WIN = "BossWin";
  static constexpr std::string_view CHANGE_PICKAXE = "ChangePickaxe";
  static constexpr std::string_view CHANGE_SOLIDER_SLOT_UNLOCKED = "ChangeSoliderSlotUnlocked";
  static constexpr std::string_view CHANGE_MUSIC_SOUND = "ChangeMusicSound";
  static constexpr std::string_view CHANGE_VIBRATE = "ChangeVibrate";
  // The text has a lower-case "o" in "Timeout", unlike the word split in the constant; a literal
  // "LevelTimeOut" would not match.
  static constexpr std::string_view LEVEL_TIME_OUT = "LevelTimeout";
  static constexpr std::string_view END_LEVEL = "EndLevel";
  static constexpr std::string_view UN_CHOOSE_SOLIDER = "UnChooseSolider";
  static constexpr std::string_view CHOOSE_SOLIDER = "ChooseSolider";
  static constexpr std::string_view END_USE_ITEM = "EndUseItem";
  // The identifier has two lower-case letters "l", while its text is spelled regularly.
  static constexpr std::string_view FIll_ITEM_FIGHTBOSS = "FillItemFightBoss";
  static constexpr std::string_view END_FIGHT_BOSS = "EndFightBoss";
  static constexpr std::string_view SHOW_BOSS_COLLECTION = "ShowBossCollection";
  static constexpr std::string_view HIDE_BOSS_COLLECTION = "HideBossCollection";
  static constexpr std::string_view HAS_UPGRADE_SOLIDER = "HasUpgradeSolider";
  static constexpr std::string_view CHANGE_WEAPON_AMOUNT = "ChangeWeaponAmount";
  static constexpr std::string_view AUTO_FIGHT_BOSS = "AutoFightBoss";
  static constexpr std::string_view DRAG_DROP_CHARACTER = "DragDropCharacter";
  // The text lacks the "Start" that the constant's name carries, so search for both when tracing
  // its users.
  static constexpr std::string_view START_LOADING_GAME = "LoadingGame";
};

}  // namespace Const
