// Every equipment data asset of the folder "Data/Equipment", loaded when the reader is made.
#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/config/CharacterData.h"

namespace DataLoader::Runtime {

class EquipmentDataReader {
 public:
  static constexpr std::string_view kFolder = "Data/Equipment";

  // Loads the folder (the hub calls it when it creates its readers).
  void Load();
  // The first equipment, in load order, with that id; nothing if none.
  const EquipmentData* GetEquip(std::string_view itemName) const;
  const std::vector<Engine::Handle<EquipmentData>>& GetData() const { return _equipments; }

 private:
  std::vector<Engine::Handle<EquipmentData>> _equipments;
};

}  // namespace DataLoader::Runtime
