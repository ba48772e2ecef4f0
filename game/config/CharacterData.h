// Unit data, made by hand as JSON: one ObjectData per unit level (miners, soldiers, bosses),
// with the abilities, effects and sounds of that level; equipment and bomb data beside it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace DataLoader::Runtime {

struct Target {
  ENGINE_FIELDS(name, distance)
  std::string name;
  double distance = 0;  // attack or arrival distance
};

struct ObjectInfo {
  ENGINE_FIELDS(name, speed, dmg, hp)
  std::string name;
  double speed = 0;
  double dmg = 0;
  double hp = 0;
};

struct ResourcesInfo {
  ENGINE_FIELDS(pathSkin, pathWeaponSkin)
  std::string pathSkin;
  std::string pathWeaponSkin;
};

struct AppearInformation {
  ENGINE_FIELDS(position)
  Engine::Vec3 position;
};

struct RawDataParams {
  ENGINE_FIELDS(id)
  std::string id;
};

struct AbilityData {
  ENGINE_FIELDS(speed, speedAnim, dmg, animEventName, rawParams)
  double speed = 0;
  double speedAnim = 0;
  double dmg = 0;
  std::string animEventName;
  std::shared_ptr<RawDataParams> rawParams = std::make_shared<RawDataParams>();  // shared by clones

  // Copies the four values and shares rawParams.
  AbilityData Clone() const { return *this; }
};

struct ConditionInfo {
  ENGINE_FIELDS(name, rawParams)
  std::string name;
  std::shared_ptr<RawDataParams> rawParams = std::make_shared<RawDataParams>();
};

struct AbilityInfo {
  ENGINE_FIELDS(name, data, conditions)
  std::string name;
  AbilityData data;
  std::shared_ptr<std::vector<ConditionInfo>> conditions = std::make_shared<std::vector<ConditionInfo>>();  // shared by clones

  // Copies the name and the ability data; shares the condition list.
  AbilityInfo Clone() const { return *this; }
};

struct Info {
  ENGINE_FIELDS(pathResource, eventActive)
  std::string pathResource;
  std::string eventActive;
};

struct VFXInfo {
  ENGINE_FIELDS(name, data)
  std::string name;
  Info data;
};

using SoundInfo = Info;

struct ObjectData {
  ENGINE_FIELDS(target, info, resources, init, Abilities, vfxInfos, soundInfos)
  Target target;
  ObjectInfo info;
  ResourcesInfo resources;
  AppearInformation init;
  std::vector<AbilityInfo> Abilities;
  std::vector<VFXInfo> vfxInfos;
  std::vector<SoundInfo> soundInfos;
};

// A unit's data asset (miner, soldier, boss).
struct CharacterData {
  static constexpr std::string_view kKind = "unit data";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<CharacterData> Load(const Engine::AssetSource& source, Engine::Log& log);

  ENGINE_FIELDS(data)
  std::string name;  // the asset name
  std::vector<ObjectData> data;

  // The entry at `level` counting from 0, clamped to the list; nothing when the list is empty.
  const ObjectData* GetLevelData(int level) const;
};

struct EquipmentData {
  static constexpr std::string_view kKind = "equipment data";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<EquipmentData> Load(const Engine::AssetSource& source, Engine::Log& log);

  ENGINE_FIELDS(id, data)
  std::string id;
  std::vector<ObjectInfo> data;

  // Entry `level` counting from 1; nothing past the list.
  const ObjectInfo* GetDataLevel(int level) const;
};

struct BoomInfo {
  ENGINE_FIELDS(hp, dmg, radiusPower)
  int hp = 0;
  int dmg = 0;
  int radiusPower = 0;
};

struct BoomData {
  static constexpr std::string_view kKind = "bomb data";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<BoomData> Load(const Engine::AssetSource& source, Engine::Log& log);

  ENGINE_FIELDS(data)
  std::vector<BoomInfo> data;
};

}  // namespace DataLoader::Runtime
