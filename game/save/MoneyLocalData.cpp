// Money additions saturate instead of wrapping; the topic goes out after every save.
#include "game/save/MoneyLocalData.h"

#include "engine/core/Numbers.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"

namespace DataLoader::Runtime::LocalData {

bool MoneyLocalData::Save(const Money& dataValue) {
  const bool saved = PlayerPrefData::Save(dataValue);
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(Const::ObserverKey::CHANGE_MONEY);
  return saved;
}

bool MoneyLocalData::AddMoney(int money) {
  Money next = _data;
  next.money = Engine::SaturatingAdd(next.money, money);
  return Save(next);
}

}  // namespace DataLoader::Runtime::LocalData
