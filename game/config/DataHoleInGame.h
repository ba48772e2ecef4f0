// The saved hole levels of the size upgrade, kept under "holeData" in the preference store.
// Unreadable text is reported and the defaults are used; the stored text is left as it is.
#pragma once

#include <string_view>

#include "game/config/DataReader.h"
#include "game/config/LevelData.h"

namespace DataLoader::Runtime::Level {

class DataHoleInGame : public ILoad, public IGet, public ISave {
 public:
  static constexpr std::string_view KEY_DATA = "holeData";

  // Reads "holeData" (the argument is not used); {levelSize 1, levelPower 1} when absent or unreadable.
  void OnLoad(std::string_view path) override;
  const HoleInGame& GetData() const { return _data; }
  // Replaces the levels and stores them as {"levelPower":1,"levelSize":1}; false when not stored.
  bool Save(const HoleInGame& dataValue);

 private:
  HoleInGame _data;
};

}  // namespace DataLoader::Runtime::Level
