// The level record publishes the level change after every save.
#include "game/save/LevelRecords.h"

#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"

namespace DataLoader::Runtime::Level {

bool LevelSaveData::Save(const LevelSaveInformation& dataValue) {
  const bool saved = PlayerPrefData::Save(dataValue);
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(Const::ObserverKey::LEVEL_CHANGE);
  return saved;
}

}  // namespace DataLoader::Runtime::Level
