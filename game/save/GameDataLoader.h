// The saved-progress hub: the scene singleton that creates every saved record, loads the
// soldiers' unit data from "Data/Soliders" and keeps the income multiplier of the collected
// income skill. Made after the configuration hub, whose tables the records read.
#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/config/CharacterData.h"
#include "game/core/SceneSingleton.h"

namespace DataLoader::Runtime::PowerUp {
// Forward declarations are enough here because the hub holds and returns the records by pointer
// only. Code that calls into a record must include that record's own header.
class SpeedLocalData;
class MinersLocalData;
class IncomeLocalData;
}  // namespace DataLoader::Runtime::PowerUp

namespace DataLoader::Runtime::Level {
class MapLocalData;
class LevelSaveData;
}  // namespace DataLoader::Runtime::Level

namespace DataLoader::Runtime::LocalData {
class MoneyLocalData;
class MinerInformationLocalData;
class ResourceLocalData;
class SoliderLocalData;
class SoliderUnlockedLocalData;
class PickaxeUnlockedLocalData;
class SoliderSlotLocalData;
class BossCollectionLocalData;
class AttemptLocalData;
class VersionLocalData;
}  // namespace DataLoader::Runtime::LocalData

namespace Controller {

// Owns the records for the whole scene and lends them out as raw pointers. OnCreated fills the
// members and OnDiscarded only ends the subscription; the records themselves go when the hub is
// destroyed.
class GameDataLoader : public Quillfen::DesignPattern::SceneSingleton<GameDataLoader> {
 public:
  GameDataLoader();
  // Must stay out of line: a body here would have to delete record types that are still incomplete
  // at this point.
  ~GameDataLoader() override;

  // The records (nothing before the hub is created).
  ::DataLoader::Runtime::PowerUp::SpeedLocalData* SpeedLocalData() const { return _speedLocalData.get(); }
  ::DataLoader::Runtime::PowerUp::MinersLocalData* MinersLocalData() const { return _minersLocalData.get(); }
  ::DataLoader::Runtime::PowerUp::IncomeLocalData* IncomeLocalData() const { return _incomeLocalData.get(); }
  ::DataLoader::Runtime::LocalData::MoneyLocalData* MoneyLocalData() const { return _moneyLocalData.get(); }
  ::DataLoader::Runtime::Level::MapLocalData* MapLocalData() const { return _mapLocalData.get(); }
  ::DataLoader::Runtime::Level::LevelSaveData* LevelSaveData() const { return _levelSaveData.get(); }
  ::DataLoader::Runtime::LocalData::ResourceLocalData* ResourceLocalData() const { return _resourceLocalData.get(); }
  ::DataLoader::Runtime::LocalData::MinerInformationLocalData* MinerInformationLocalData() const {
    // Lent, not owned: callers must not delete it, and must expect null when creating this record
    // failed. The return type is spelled with its full path because inside this class the bare
    // name means the method.
    return _minerInformationLocalData.get();
  }
  ::DataLoader::Runtime::LocalData::SoliderLocalData* SoliderLocalData() const { return _soliderLocalData.get(); }
  ::DataLoader::Runtime::LocalData::SoliderUnlockedLocalData* SoliderUnlockedLocalData() const {
    return _soliderUnlockedLocalData.get();
  }
  ::DataLoader::Runtime::LocalData::PickaxeUnlockedLocalData* PickaxeUnlockedLocalData() const {
    return _pickaxeUnlockedLocalData.get();
  }
  ::DataLoader::Runtime::LocalData::SoliderSlotLocalData* SoliderSlotLocalData() const { return _soliderSlotLocalData.get(); }
  ::DataLoader::Runtime::LocalData::BossCollectionLocalData* BossCollectionLocalData() const {
    return _bossCollectionLocalData.get();
  }
  ::DataLoader::Runtime::LocalData::AttemptLocalData* AttemptLocalData() const { return _attemptLocalData.get(); }
  ::DataLoader::Runtime::LocalData::VersionLocalData* VersionLocalData() const { return _versionLocalData.get(); }

  // Returns the cached factor without looking up the skill, so it is as fresh as the last "Income"
  // notification.
  double GetIncomeMultiplier() const { return incomeMultiplier; }
  // The level data (position level from 0, clamped) of the first soldier unit data, in load
  // order, whose asset name contains soliderId; nothing if none does.
  const ::DataLoader::Runtime::ObjectData* GetSoliderConfigData(std::string_view soliderId, int level) const;
  // A reference to the hub's own list, in load order, valid only as long as the hub lives. It is
  // empty before OnCreated has run and after a failed load.
  const std::vector<Engine::Handle<::DataLoader::Runtime::CharacterData>>& SoliderConfigData() const {
    return _soliderConfigData;
  }

  // The asset folder that OnCreated loads in full; a unit placed elsewhere is not found by
  // GetSoliderConfigData.
  static constexpr std::string_view kSoliderFolder = "Data/Soliders";

 protected:
  // Creates the records first, then loads the units, and subscribes last, so a notification cannot
  // arrive before the records have been attempted.
  void OnCreated() override;
  // Does nothing unless OnCreated got as far as subscribing, and a second call is harmless because
  // the flag is cleared.
  void OnDiscarded() override;

 private:
  void CreateRecords();
  // On "Income" and once at start: 1 + the collected income skill's value / 100, else 1.
  void ChangeIncomeMultiplier(const std::any& data);

  // The slots start null and are filled in the order of CreateRecords, not in the order of
  // declaration. Reordering them here changes only the order of destruction, which runs from the
  // last member to the first.
  std::unique_ptr<::DataLoader::Runtime::PowerUp::SpeedLocalData> _speedLocalData;
  std::unique_ptr<::DataLoader::Runtime::PowerUp::MinersLocalData> _minersLocalData;
  std::unique_ptr<::DataLoader::Runtime::PowerUp::IncomeLocalData> _incomeLocalData;
  std::unique_ptr<::DataLoader::Runtime::LocalData::MoneyLocalData> _moneyLocalData;
  std::unique_ptr<::DataLoader::Runtime::LocalData::MinerInformationLocalData> _minerInformationLocalData;
  std::unique_ptr<::DataLoader::Runtime::Level::MapLocalData> _mapLocalData;
  std::unique_ptr<::DataLoader::Runtime::Level::LevelSaveData> _levelSaveData;
  std::unique_ptr<::DataLoader::Runtime::LocalData::ResourceLocalData> _resourceLocalData;
  std::unique_ptr<::DataLoader::Runtime::LocalData::SoliderLocalData> _soliderLocalData;
  std::unique_ptr<::DataLoader::Runtime::LocalData::SoliderUnlockedLocalData> _soliderUnlockedLocalData;
  std::unique_ptr<::DataLoader::Runtime::LocalData::PickaxeUnlockedLocalData> _pickaxeUnlockedLocalData;
  std::unique_ptr<::DataLoader::Runtime::LocalData::SoliderSlotLocalData> _soliderSlotLocalData;
  std::unique_ptr<::DataLoader::Runtime::LocalData::BossCollectionLocalData> _bossCollectionLocalData;
  std::unique_ptr<::DataLoader::Runtime::LocalData::AttemptLocalData> _attemptLocalData;
  std::unique_ptr<::DataLoader::Runtime::LocalData::VersionLocalData> _versionLocalData;
  // Load order matters, since a lookup by part of a name takes the first match.
  std::vector<Engine::Handle<::DataLoader::Runtime::CharacterData>> _soliderConfigData;
  // Starts at 1 so that income multiplied by it before OnCreated is unchanged.
  double incomeMultiplier = 1;
  // True between a completed AddObserver and the matching removal.
  bool _subscribed = false;
};

}  // namespace Controller
