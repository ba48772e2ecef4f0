// Soldier lists are searched in stored order, the first match winning; adds append.
#include "game/save/SoliderRecords.h"

#include <algorithm>

#include "engine/core/Numbers.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"

namespace DataLoader::Runtime::LocalData {

// Soldiers are matched by name in a linear pass over the list in memory, and a lookup hands back a
// copy, so editing the result changes nothing stored. Each change is built first as a complete new
// value, then handed to Save.
bool SoliderUnlockedLocalData::CheckExistSolider(std::string_view name) const { return GetSoliderSaveData(name).has_value(); }

std::optional<SoliderSaveData> SoliderUnlockedLocalData::GetSoliderSaveData(std::string_view name) const {
  auto it = std::find_if(_data.begin(), _data.end(), [&](const SoliderSaveData& s) { return s.name == name; });
  if (it == _data.end()) return std::nullopt;
  return *it;
}

void SoliderUnlockedLocalData::AddSoliderInfo(const SoliderSaveData& saveData) {
  auto next = _data;
  auto it = std::find_if(next.begin(), next.end(), [&](const SoliderSaveData& s) { return s.name == saveData.name; });
  // Only the level is taken over: an owned soldier at level 2, tier 3 given level 5, tier 1 ends
  // at level 5, tier 3.
  if (it != next.end()) it->level = saveData.level;
  else next.push_back(saveData);
  Save(next);
}

int SoliderSlotLocalData::AddSlot() {
  // Saturating, so a count already at the largest int stays there instead of wrapping negative.
  Save(Engine::SaturatingAdd(_data, 1));
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(
      Const::ObserverKey::CHANGE_SOLIDER_SLOT_UNLOCKED);
  return _data;
}

}  // namespace DataLoader::Runtime::LocalData
