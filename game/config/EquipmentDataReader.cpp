// Equipment assets in natural order of asset name; the lookup is a first match by id.
#include "game/config/EquipmentDataReader.h"

#include "engine/runtime/Runtime.h"

namespace DataLoader::Runtime {

void EquipmentDataReader::Load() {
  _equipments.clear();
  if (Engine::Runtime* rt = Engine::CurrentRuntime()) _equipments = rt->GetAssets().Folder<EquipmentData>(kFolder);
}

const EquipmentData* EquipmentDataReader::GetEquip(std::string_view itemName) const {
  for (const auto& equipment : _equipments)
    if (equipment->id == itemName) return equipment.get();
  return nullptr;
}

}  // namespace DataLoader::Runtime
