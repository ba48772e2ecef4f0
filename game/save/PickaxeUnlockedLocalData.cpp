// The default pickaxe comes from the configuration hub's pickaxe shop.
#include "game/save/PickaxeUnlockedLocalData.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/config/DataConfigLoader.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"

namespace DataLoader::Runtime::LocalData {

// The default is not saved here, so it is built again at each load until something is saved. A
// missing hub gives an empty list without a log line.
std::vector<PickaxeUnlockedData> PickaxeUnlockedLocalData::DefaultData() {
  auto* hub = DataConfigLoader::Instance();
  if (!hub) return {};
  const auto* first = hub->PickaxeShopReader().GetPickaxeShopData(kFirstPickaxe);
  if (!first) {
    Engine::CurrentLog().ErrorOnce("pickaxe shop without its first row",
                                   fmt::format("The pickaxe shop has no row \"{}\": the owned pickaxes start empty", kFirstPickaxe));
    return {};
  }
  // The values follow the field order of PickaxeUnlockedData. The damage figures are copied, so
  // once saved they no longer follow the shop table.
  return {PickaxeUnlockedData{first->name, first->damage, first->damageBoss, true}};
}

void PickaxeUnlockedLocalData::AddPickaxeUnlockedData(const PickaxeUnlockedData& pickaxeUnlockedData) {
  // An owned pickaxe keeps its stored damage and selection; the new data is dropped, not merged.
  if (CheckExistPickaxe(pickaxeUnlockedData.name)) return;
  // Edits a copy and hands it to Save, which updates memory and the store together.
  auto next = _data;
  next.push_back(pickaxeUnlockedData);
  Save(next);
}

bool PickaxeUnlockedLocalData::CheckExistPickaxe(std::string_view name) const { return GetPickaxeData(name).has_value(); }

std::optional<PickaxeUnlockedData> PickaxeUnlockedLocalData::GetPickaxeData(std::string_view name) const {
  auto it = std::find_if(_data.begin(), _data.end(), [&](const PickaxeUnlockedData& p) { return p.name == name; });
  if (it == _data.end()) return std::nullopt;
  return *it;
}

// Returns a copy of the first selected entry, so changing it does not touch the record.
std::optional<PickaxeUnlockedData> PickaxeUnlockedLocalData::GetPickaxeSelected() const {
  auto it = std::find_if(_data.begin(), _data.end(), [](const PickaxeUnlockedData& p) { return p.isSelected; });
  if (it == _data.end()) return std::nullopt;
  return *it;
}

void PickaxeUnlockedLocalData::SetPickaxeSelected(std::string_view name) {
  auto next = _data;
  for (auto& pickaxe : next) pickaxe.isSelected = pickaxe.name == name;
  Save(next);
  // Sent after the save so that observers already read the new selection, and sent even when the
  // store refused the write, as memory has changed anyway.
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(Const::ObserverKey::CHANGE_PICKAXE);
}

}  // namespace DataLoader::Runtime::LocalData
